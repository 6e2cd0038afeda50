// Shared set-up of the renderer tests: one window with the renderer on it per
// process, pixel probes of the back buffer and uniform read-back.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform.h"
#include "PlatformTesting.h"
#include "RKGraphics.h"
#include "RKSystem.h"
#include "../engine/graphics/RKGfxInternal.h"

namespace gfxtest
{

struct Rgba
{
	int r, g, b, a;
};

inline bool& Opened()
{
	static bool opened = false;
	return opened;
}

// Opens a shown window whose client area is width by height pixels and starts
// the renderer with the 800 by 600 view on it. Returns RKGfxInit's result.
inline int OpenRenderer(int width = 800, int height = 600)
{
	const RKInstanceHandle instance = rkplat::ModuleInstance();
	rkplat::RegisterClass("Gfx Test", rkplat::DefWindowProc, instance);
	RKWindowHandle window = rkplat::CreateWindow("Gfx Test", "Gfx Test", RK_WS_CAPTION, 0, 0, width, height, instance);
	if (window == nullptr)
		return 0;
	gRKSysWindowHandle = window;
	rkplat::ShowWindow(window, RK_SW_SHOW);
	gRKWinScaleX = 1.0f;
	gRKWinScaleY = 1.0f;
	Opened() = true;
	return RKGfxInit(800, 600);
}

// Window size in pixels, e.g. to pretend a full screen of another size.
inline void ResizeWindow(int width, int height)
{
	rkplat::MoveWindow(rkplat::GameWindow(), 0, 0, width, height, true);
	RKGfxStart();
	RKGfxEnd();
}

// The back buffer's pixel at x, y counted from the bottom left, with every
// draw made so far drawn.
inline Rgba Pixel(int x, int y)
{
	RKGfxFlush();
	GLubyte p[4] = {0, 0, 0, 0};
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
	return Rgba{p[0], p[1], p[2], p[3]};
}

// Saves the back buffer for a person to look at; never part of a check.
inline void SaveFrame(const std::string& name)
{
	std::filesystem::create_directories(GW_TEST_OUTPUT_DIR);
	glReadBuffer(GL_BACK);
	rkplat::testing::CaptureFrameBuffer(std::filesystem::path(GW_TEST_OUTPUT_DIR) / (name + ".png"));
}

inline std::vector<float> Uniform(u32 programIndex, const char* pName, int count)
{
	std::vector<float> values(16, -12345.0f);
	const GLuint program = gShader.programs[programIndex];
	glGetUniformfv(program, glGetUniformLocation(program, pName), values.data());
	values.resize(static_cast<size_t>(count));
	return values;
}

inline GLint CurrentProgram()
{
	GLint program = -1;
	glGetIntegerv(GL_CURRENT_PROGRAM, &program);
	return program;
}

// Column-order 4x4 of a row-major matrix given row by row.
inline std::vector<float> Columns(const float (&rows)[16])
{
	std::vector<float> out(16);
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			out[static_cast<size_t>(c * 4 + r)] = rows[r * 4 + c];
	return out;
}

// World transform: scale by (sx, sy), then move to (x, y).
inline RKMtx33 Placement(f32 x, f32 y, f32 sx, f32 sy)
{
	return RKMtx33{{{sx, 0, x}, {0, sy, y}, {0, 0, 1}}};
}

// A unit square centred on the origin, v = 0 along its top edge.
inline RKGfxVertexList* UnitSquare(u32 color)
{
	RKGfxMeshStart();
	RKGfxTriAdd(-0.5f, -0.5f, color, 0.0f, 1.0f, 0.5f, -0.5f, color, 1.0f, 1.0f, 0.5f, 0.5f, color, 1.0f, 0.0f);
	RKGfxTriAdd(-0.5f, -0.5f, color, 0.0f, 1.0f, 0.5f, 0.5f, color, 1.0f, 0.0f, -0.5f, 0.5f, color, 0.0f, 0.0f);
	return RKGfxMeshEnd();
}

inline void ExpectColor(const Rgba& got, const Rgba& want, int tolerance = 2)
{
	EXPECT_NEAR(got.r, want.r, tolerance);
	EXPECT_NEAR(got.g, want.g, tolerance);
	EXPECT_NEAR(got.b, want.b, tolerance);
}

inline const float kOrtho800x600[16] = {2.0f / 800, 0, 0, 0,  0, 2.0f / 600, 0, 0,
                                 0, 0, -2.0f / 999, -1001.0f / 999,  0, 0, 0, 1};

inline std::vector<float> ViewColumns(float sx, float sy, float camX, float camY)
{
	const float rows[16] = {sx, 0, 0, -sx * camX, 0, sy, 0, -sy * camY, 0, 0, 1, -60, 0, 0, 0, 1};
	return Columns(rows);
}

inline void ExpectMatrix(const std::vector<float>& got, const std::vector<float>& want)
{
	ASSERT_EQ(got.size(), want.size());
	for (size_t i = 0; i < got.size(); ++i)
		EXPECT_NEAR(got[i], want[i], 1e-6f) << "element " << i;
}

inline GLint Viewport(int index)
{
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	return viewport[index];
}

// Every test starts from the state RKGfxInit leaves, at the start of a frame.
class Renderer : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!Opened())
		{
			ASSERT_EQ(OpenRenderer(), 1);
			// start-up leaves the colour program current; a frame's end
			// releases it, as in the game's first frame
			RKGfxStart();
			RKGfxEnd();
		}
		gRKWinScaleX = 1.0f;
		gRKWinScaleY = 1.0f;
		RKGfxSetCamPosition(0.0f, 0.0f);
		RKGfxSetBlendMode(RK_GFX_BM_NONE);
		RKGfxSetBackgroundColor(1.0f, 1.0f, 1.0f);
		RKGfxReset();
		RKGfxStart();
	}

	void TearDown() override
	{
		RKGfxEnd();
		ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	}

	// The first render-mode switch of a frame with a tint and opacity that
	// draw the mesh as it is.
	static void BeginMode(u32 mode)
	{
		RKGfxSetRenderMode(mode);
		RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
		RKGfxSetTransparency(1.0f);
		RKGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
	}
};

}  // namespace gfxtest
