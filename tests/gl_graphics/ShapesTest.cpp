// Bitmap fonts, RKGfxPrint, the debug shapes and the colour interpolation.
#include "GfxTestSupport.h"

using namespace gfxtest;

namespace
{
// Pixels of the given colour in a band of rows of the back buffer.
int CountColour(int x0, int y0, int x1, int y1, const Rgba& colour)
{
	std::vector<GLubyte> pixels(static_cast<size_t>((x1 - x0) * (y1 - y0) * 4));
	RKGfxFlush();
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	int count = 0;
	for (size_t i = 0; i < pixels.size(); i += 4)
		if (std::abs(pixels[i] - colour.r) < 8 && std::abs(pixels[i + 1] - colour.g) < 8 &&
		    std::abs(pixels[i + 2] - colour.b) < 8)
			++count;
	return count;
}

const Rgba kRed{255, 0, 0, 255};
}  // namespace

// Text lands at its world position in its colour; the state it touches is
// put back (blend colour cleared, viewport and view restored, world matrix
// at identity).
TEST_F(Renderer, PrintDrawsTextAtItsWorldPosition)
{
	const u32 font = RKGfxCreateFont("DejaVu Sans Mono", 24, false, false);
	ASSERT_NE(font, 0u);
	RKGfxSetCamPosition(100, 0);
	BeginMode(RK_GFX_RM_COLOR);

	RKGfxPrint(font, "%s%d", 0, 0, 1, 0, 0, "HELLO", 42);
	SaveFrame("print");
	// world (0, 0) is window (300, 300): the text starts there and rises
	EXPECT_GT(CountColour(300, 300, 420, 330, kRed), 40);
	EXPECT_EQ(CountColour(0, 0, 298, 600, kRed), 0);
	EXPECT_EQ(CountColour(300, 0, 800, 296, kRed), 0);

	ExpectMatrix(Uniform(1, "uBlendColor", 4), {0, 0, 0, 0});
	const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
	ExpectMatrix(Uniform(1, "uWorldMatrix", 16), Columns(identity));
	ExpectMatrix(Uniform(1, "uVMatrix", 16), ViewColumns(1, 1, 100, 0));
	EXPECT_EQ(Viewport(2), 800);
	EXPECT_EQ(Viewport(3), 600);
	EXPECT_EQ(CurrentProgram(), static_cast<GLint>(gShader.programs[1]));
	RKGfxDestroyFont(font);
}

// The visibility bounds, text too long for the buffer, and codes outside the
// font's 96 characters (which would otherwise reach the next font's lists).
TEST_F(Renderer, PrintBoundsAndBadText)
{
	const u32 font  = RKGfxCreateFont("DejaVu Sans Mono", 24, true, false);
	const u32 other = RKGfxCreateFont("DejaVu Sans Mono", 24, false, true);
	ASSERT_EQ(other, font + 96);  // lists follow each other
	BeginMode(RK_GFX_RM_COLOR);

	const std::string wide(1000, 'M');
	struct Case
	{
		int  x, y;
		const char* pText;
		bool drawn;
	};
	const Case cases[] = {
		{400, 0, "MMMM", false},          // right of the last visible column
		{399, 0, "MMMM", false},          // prints, but outside the window
		{-1200, 0, wide.c_str(), false},  // more than one view to the left
		{-1199, 0, wide.c_str(), true},   // its visible part shows
		{0, 300, "MMMM", false},
		{0, -900, "MMMM", false},
		{0, -280, "\x81\x82\x83\xC3\xA9", false},
		{0, -280, nullptr, false},
	};
	for (const Case& c : cases)
	{
		RKGfxEnd();
		RKGfxStart();
		BeginMode(RK_GFX_RM_COLOR);
		if (c.pText != nullptr)
			RKGfxPrint(font, "%s", c.x, c.y, 1, 0, 0, c.pText);
		else
			RKGfxPrint(font, nullptr, c.x, c.y, 1, 0, 0);
		EXPECT_EQ(CountColour(0, 0, 800, 600, kRed) > 0, c.drawn) << c.x << ", " << c.y;
	}
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	RKGfxDestroyFont(other);
	RKGfxDestroyFont(font);
}

TEST_F(Renderer, LinesDrawOnlyWithTheColourProgram)
{
	RKGfxSetBackgroundColor(0, 0, 0);
	RKGfxStart();
	BeginMode(RK_GFX_RM_COLOR);
	RKGfxSetPosition(0, 0);
	RKGfxLine(-100, 10, 0, 1, 0, 0, 1, 100, 10, 0, 1, 0, 0, 1);
	EXPECT_GT(CountColour(300, 308, 500, 313, kRed), 150);

	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	RKGfxSetPosition(0, 0);
	RKGfxLine(-100, -10, 0, 1, 0, 0, 1, 100, -10, 0, 1, 0, 0, 1);
	EXPECT_EQ(CountColour(0, 0, 800, 300, kRed), 0);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	// the axis cross: only its three lines appear (z points at the eye)
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	RKGfxAxis(200);
	EXPECT_GT(CountColour(402, 298, 560, 303, kRed), 100);
	EXPECT_GT(CountColour(398, 302, 403, 460, {0, 255, 0, 255}), 100);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(DebugShapes, ColourInterpolation)
{
	struct Case
	{
		u32 c0, c1;
		f32 t;
		u32 expected;
	};
	const f32  nan     = std::numeric_limits<f32>::quiet_NaN();
	const Case cases[] = {
		{0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF7F7F7F}, {0xFF000000, 0xFFFFFFFF, -1.0f, 0xFF000000},
		{0xFF000000, 0xFFFFFFFF, 2.0f, 0xFFFFFFFF}, {0x00FF8000, 0xFF00FF10, 0.25f, 0x3FBF9F04},
		{0x12345678, 0x9ABCDEF0, 1.0f, 0x9ABCDEF0}, {0x12345678, 0x9ABCDEF0, nan, 0x12345678},
	};
	for (const Case& c : cases)
		EXPECT_EQ(RKGfxColInterp(c.c0, c.c1, c.t), c.expected) << std::hex << c.c0 << " " << c.c1 << " " << c.t;
}

// The shapes that write builder entries write them from entry 0 and leave
// the builder's count alone.
TEST(DebugShapes, ShapesWriteBuilderEntries)
{
	RKGfxReset();
	RKGfxVertexAdd(9, 9, 0, 0.5f, 0.25f);
	RKGfxQuad(1, 0, 0, 0xA, 2, 0, 0, 0xB, 3, 0, 0, 0xC, 4, 0, 0, 0xD);
	EXPECT_EQ(gRKGfxVertexCount, 1u);
	const u32 quadOrder[4] = {0xA, 0xB, 0xD, 0xC};
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(gRKGfxVertexBuffer[i].color, quadOrder[i]);
	EXPECT_EQ(gRKGfxVertexBuffer[0].u, 0.5f);  // texture coordinates untouched

	RKGfxBox(0, 0, 0, 2, 4, 6, 0xFFFFFFFF, 0xFF000000);
	for (int i = 0; i < 8; ++i)
	{
		const RKGfxVertex& v = gRKGfxVertexBuffer[i];
		EXPECT_EQ(std::abs(v.x), 1.0f);
		EXPECT_EQ(std::abs(v.z), 3.0f);
		EXPECT_EQ(v.color, v.y > 0 ? 0xFFFFFFFFu : 0xFF000000u) << i;
	}
	EXPECT_EQ(gRKGfxVertexBuffer[1].x, -1.0f);
	EXPECT_EQ(gRKGfxVertexBuffer[3].z, -3.0f);

	// slices are clamped to 4..32: 2 builds as 4 (20 entries), 40 as 32 (1056)
	struct Case
	{
		u32 slices;
		int entries;
	};
	for (const Case& c : {Case{2, 20}, Case{4, 20}, Case{40, 1056}, Case{32, 1056}})
	{
		for (int i = 0; i < 1100; ++i)
			gRKGfxVertexBuffer[i].color = 0x11111111;
		RKGfxSphere(10, 20, 30, 5, 0xFF000000, 0xFFFFFFFF, c.slices);
		EXPECT_NE(gRKGfxVertexBuffer[c.entries - 1].color, 0x11111111u) << c.slices;
		EXPECT_EQ(gRKGfxVertexBuffer[c.entries].color, 0x11111111u) << c.slices;
		// the first entry of the first band is the south pole's row, the
		// second the row above it; c0 at the equator, c1 at the poles
		EXPECT_NEAR(gRKGfxVertexBuffer[1].y, 20 - 5, 1e-4);
		EXPECT_EQ(gRKGfxVertexBuffer[1].color, 0xFFFFFFFFu);
	}
	RKGfxPoint(1, 2, 3, 0x42);
	EXPECT_EQ(gRKGfxVertexBuffer[0].x, 1.0f);
	EXPECT_EQ(gRKGfxVertexBuffer[0].color, 0x42u);
	EXPECT_EQ(gRKGfxVertexCount, 1u);
	RKGfxReset();
}
