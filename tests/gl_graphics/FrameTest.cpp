// Set-up state, render and blend modes, camera, visible window rectangle and
// the full-screen scale.
#include "GfxTestSupport.h"

using namespace gfxtest;


TEST_F(Renderer, WindowRectangleFollowsTheCameraButNotTheScale)
{
	struct Case
	{
		f32 camX, camY, scaleX, scaleY;
		f32 minX, maxX, minY, maxY;
	};
	const Case cases[] = {
		{0, 0, 1, 1, -400, 400, -300, 300},
		{100, -50, 1, 1, -300, 500, -350, 250},
		{100, -50, 1.6f, 1.7066667f, -300, 500, -350, 250},
		{-1234.5f, 10.25f, 1, 1, -1634.5f, -834.5f, -289.75f, 310.25f},
	};
	for (const Case& c : cases)
	{
		gRKWinScaleX = c.scaleX;
		gRKWinScaleY = c.scaleY;
		RKGfxSetCamPosition(c.camX, c.camY);
		EXPECT_EQ(RKGfxGetWinMinX(), c.minX);
		EXPECT_EQ(RKGfxGetWinMaxX(), c.maxX);
		EXPECT_EQ(RKGfxGetWinMinY(), c.minY);
		EXPECT_EQ(RKGfxGetWinMaxY(), c.maxY);
		EXPECT_EQ(gRKWinMinX, c.minX);
		EXPECT_EQ(gRKWinMaxY, c.maxY);
		f32 x = 0, y = 0;
		RKGfxGetCamPosition(&x, &y);
		EXPECT_EQ(x, c.camX);
		EXPECT_EQ(y, c.camY);
	}
}

// The projection and view go to a program only when it becomes current, with
// the camera and scale of that moment.
TEST_F(Renderer, MatricesAreSentOnlyWhenTheProgramSwitches)
{
	RKGfxSetCamPosition(10, 20);
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	ExpectMatrix(Uniform(2, "uVMatrix", 16), ViewColumns(1, 1, 10, 20));
	ExpectMatrix(Uniform(2, "uPMatrix", 16), Columns(kOrtho800x600));

	RKGfxSetCamPosition(100, -50);
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);  // already current: nothing sent
	ExpectMatrix(Uniform(2, "uVMatrix", 16), ViewColumns(1, 1, 10, 20));

	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	ExpectMatrix(Uniform(1, "uVMatrix", 16), ViewColumns(1, 1, 100, -50));
	ExpectMatrix(Uniform(2, "uVMatrix", 16), ViewColumns(1, 1, 10, 20));
	EXPECT_EQ(CurrentProgram(), static_cast<GLint>(gShader.programs[1]));

	RKGfxSetRenderMode(3);  // not a mode: nothing changes
	EXPECT_EQ(CurrentProgram(), static_cast<GLint>(gShader.programs[1]));
	EXPECT_EQ(gShader.GetCurrentProgram(), RK_GFX_RM_COLOR);

	RKGfxSetRenderMode(RK_GFX_RM_NONE);
	EXPECT_EQ(CurrentProgram(), 0);
	EXPECT_EQ(gShader.GetCurrentProgram(), RK_GFX_RM_NONE);
}

TEST_F(Renderer, FullScreenScaleSetsTheViewportAndScalesTheView)
{
	struct Case
	{
		f32   scaleX, scaleY;
		GLint width, height;
	};
	// 800 x 2.0999999f is 1679.99992 in f32 and truncates to 1679
	const Case cases[] = {{1.0f, 1.0f, 800, 600},
	                      {1.6f, 1.7066667f, 1280, 1024},
	                      {1.7075f, 1.28f, 1366, 768},
	                      {2.0999999f, 1.75f, 1679, 1050}};
	for (const Case& c : cases)
	{
		RKGfxEnd();
		RKGfxStart();
		EXPECT_EQ(Viewport(2), 800);  // a frame starts unscaled
		gRKWinScaleX = c.scaleX;
		gRKWinScaleY = c.scaleY;
		RKGfxSetRenderMode(RK_GFX_RM_COLOR);
		EXPECT_EQ(Viewport(0), 0);
		EXPECT_EQ(Viewport(1), 0);
		EXPECT_EQ(Viewport(2), c.width);
		EXPECT_EQ(Viewport(3), c.height);
		const float ortho[16] = {2.0f / static_cast<float>(c.width), 0, 0, 0, 0, 2.0f / static_cast<float>(c.height), 0, 0,
		                         0, 0, -2.0f / 999, -1001.0f / 999, 0, 0, 0, 1};
		ExpectMatrix(Uniform(1, "uPMatrix", 16), Columns(ortho));
		ExpectMatrix(Uniform(1, "uVMatrix", 16), ViewColumns(c.scaleX, c.scaleY, 0, 0));
	}
}

TEST_F(Renderer, BlendModesSetTheBlendState)
{
	struct Case
	{
		u32   mode;
		bool  enabled;
		GLint source, destination;
	};
	const Case cases[] = {
		{RK_GFX_BM_BLEND, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
		{RK_GFX_BM_NONE, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
		{RK_GFX_BM_ADD, true, GL_SRC_ALPHA, GL_ONE},
		{3, true, GL_SRC_ALPHA, GL_ONE},  // not a mode: the previous state stays
	};
	for (const Case& c : cases)
	{
		RKGfxSetBlendMode(c.mode);
		GLint source = 0, destination = 0;
		glGetIntegerv(GL_BLEND_SRC_RGB, &source);
		glGetIntegerv(GL_BLEND_DST_RGB, &destination);
		EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.enabled) << "mode " << c.mode;
		EXPECT_EQ(source, c.source) << "mode " << c.mode;
		EXPECT_EQ(destination, c.destination) << "mode " << c.mode;
	}
}

// A frame starts from the background colour with depth and stencil cleared,
// whatever the last frame left in them.
TEST_F(Renderer, FrameStartClearsColourDepthAndStencil)
{
	RKGfxEnd();
	glClearColor(1, 0, 0, 1);
	glClearDepth(0.25);
	glClearStencil(0x5A);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	glClearDepth(1.0);
	glClearStencil(0);
	RKGfxSetBackgroundColor(0, 1, 0);
	RKGfxStart();

	ExpectColor(Pixel(400, 300), {0, 255, 0, 255});
	GLfloat depth   = -1.0f;
	GLubyte stencil = 0xFF;
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(400, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
	glReadPixels(400, 300, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
	EXPECT_EQ(depth, 1.0f);
	EXPECT_EQ(stencil, 0);
}

// A quad drawn at the world origin lands where the camera says; a camera set
// after the frame's first switch moves nothing until the program switches.
TEST_F(Renderer, CameraMovesWhatIsDrawn)
{
	RKGfxVertexList* pSquare = UnitSquare(0xFFFF0000);
	RKGfxSetBackgroundColor(0, 0, 1);
	RKGfxStart();

	RKGfxSetCamPosition(100, 50);
	BeginMode(RK_GFX_RM_COLOR);
	RKMtx33 place = Placement(0, 0, 40, 40);
	RKGfxSetTransform(&place);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	SaveFrame("camera");
	ExpectColor(Pixel(300, 250), {255, 0, 0, 255});   // origin at view (-100, -50)
	ExpectColor(Pixel(400, 300), {0, 0, 255, 255});
	ExpectColor(Pixel(321, 250), {0, 0, 255, 255});

	RKGfxSetCamPosition(0, 0);  // too late for this program
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	ExpectColor(Pixel(400, 300), {0, 0, 255, 255});

	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	ExpectColor(Pixel(400, 300), {255, 0, 0, 255});
	RKGfxMeshFree(pSquare);
}

// In full screen the 800 by 600 view is stretched over the whole window.
TEST_F(Renderer, FullScreenStretchesTheViewOverTheScreen)
{
	RKGfxEnd();
	ResizeWindow(1280, 1024);
	RKGfxVertexList* pSquare = UnitSquare(0xFF00FF00);
	RKGfxSetBackgroundColor(0, 0, 0);
	RKGfxStart();
	gRKWinScaleX = 1.6f;
	gRKWinScaleY = 1.7066667f;
	BeginMode(RK_GFX_RM_COLOR);
	// the top right quarter of the visible world: x 0..400, y 0..300
	RKMtx33 place = Placement(200, 150, 400, 300);
	RKGfxSetTransform(&place);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	SaveFrame("full_screen");
	ExpectColor(Pixel(1279, 1023), {0, 255, 0, 255});
	ExpectColor(Pixel(641, 513), {0, 255, 0, 255});
	ExpectColor(Pixel(638, 513), {0, 0, 0, 255});
	ExpectColor(Pixel(641, 510), {0, 0, 0, 255});
	RKGfxMeshFree(pSquare);

	RKGfxEnd();
	gRKWinScaleX = 1.0f;
	gRKWinScaleY = 1.0f;
	ResizeWindow(800, 600);
	RKGfxStart();
}
