// The engine on a real window under the X server: frames, full screen,
// closing, and the window system's events folded into the key table.
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "PlatformTesting.h"
#include "RKGraphics.h"
#include "RKInput.h"
#include "RKSystem.h"

namespace fs = std::filesystem;

namespace
{

struct Rgb
{
	int r, g, b;
};

// A pixel of a saved PNG, counted from the top left.
Rgb PngPixel(SDL_Surface* image, int x, int y)
{
	// The row starts at y times the pitch, not the width, because rows can be padded; memcpy
	// copies only BytesPerPixel bytes into a zeroed value, and SDL_GetRGB decodes it with the
	// surface's own format, so any saved pixel layout reads the same.
	Uint32 value = 0;
	const u8* row = static_cast<const u8*>(image->pixels) + static_cast<size_t>(y) * static_cast<size_t>(image->pitch);
	std::memcpy(&value, row + static_cast<size_t>(x) * image->format->BytesPerPixel, image->format->BytesPerPixel);
	Uint8 r, g, b;
	SDL_GetRGB(value, image->format, &r, &g, &b);
	return {r, g, b};
}

::testing::AssertionResult Near(Rgb actual, Rgb expected)
{
	// Each channel may differ by up to 2, which absorbs rounding: a background green of 0.5 is
	// stored as 127 or 128, and either passes against 128.
	if (std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
	    std::abs(actual.b - expected.b) <= 2)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got " << actual.r << "," << actual.g << "," << actual.b << " expected "
	                                     << expected.r << "," << expected.g << "," << expected.b;
}

// Each test gets a fresh engine on an 800 by 600 window; SetUp and TearDown put back the globals
// the tests change.
class RealWindow : public ::testing::Test
{
protected:
	void SetUp() override
	{
		rkplat::testing::Reset();
		// The virtual clock makes every frame last exactly 1/60 s, which lets the frame-time check
		// compare doubles with EXPECT_EQ.
		rkplat::testing::UseVirtualClock(true);
		::testing::internal::CaptureStdout();
		// Standard output is captured around start-up alone, so the first test can compare the
		// engine's banner whole.
		initResult_ = RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, 1, 60, nullptr);
		printed_ = ::testing::internal::GetCapturedStdout();
		// If this assertion fails, the test stops but TearDown still runs, and it calls RKSysExit
		// only when init returned nonzero.
		ASSERT_EQ(initResult_, 1) << "no OpenGL 2.0 on this display";
		RKSysSetWindowTitle("Gloam-Wend");
		RKSysReset();
	}

	void TearDown() override
	{
		if (initResult_)
			RKSysExit();
		// The full-screen test changes the scale and full-screen globals, so the next test would
		// start stretched without this reset.
		gRKWinScaleX = gRKWinScaleY = 1.0f;
		gRKSysFullScreen = 0;
		rkplat::testing::Reset();
	}

	// The right half of the view (world x 0 to 400) in red.
	static RKGfxVertexList* RightHalf()
	{
		const u32 red = 0xFFFF0000u;
		RKGfxMeshStart();
		// World coordinates have their origin at the centre of the view, so two triangles from x 0
		// to 400 and y -300 to 300 cover its right half.
		RKGfxTriAdd(0, -300, red, 0, 0, 400, -300, red, 0, 0, 400, 300, red, 0, 0);
		RKGfxTriAdd(0, -300, red, 0, 0, 400, 300, red, 0, 0, 0, 300, red, 0, 0);
		return RKGfxMeshEnd();
	}

	// One engine frame in the order the game uses: start, read input, draw, then end; a capture
	// must be requested before RKSysFrameEnd because it is taken at that frame's swap.
	static void Frame(RKGfxVertexList* mesh, const fs::path& capture = {})
	{
		RKSysFrameStart();
		RKInputUpdate();
		if (mesh)
		{
			// The identity transform passes world coordinates to the view unchanged.
			RKMtx33 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
			RKGfxSetRenderMode(RK_GFX_RM_COLOR);
			RKGfxSetTransform(&identity);
			RKGfxMeshDraw(mesh, RK_GFX_MDM_TRIANGLES);
		}
		if (!capture.empty())
			rkplat::testing::CaptureAtNextSwap(capture);
		RKSysFrameEnd();
	}

	static fs::path Output(const std::string& name)
	{
		return fs::path(GW_TEST_OUTPUT_DIR) / name;
	}

	// Stays 0 when SetUp fails before init, so TearDown then skips RKSysExit.
	int         initResult_ = 0;
	std::string printed_;
};

TEST_F(RealWindow, RunsFramesCapturesOneAndKeepsGLAfterTheCloseBox)
{
	EXPECT_EQ(printed_, "Rook Engine version: 3.03\n\nGraphics: OpenGL\n");
	EXPECT_TRUE(rkplat::WindowValid());
	EXPECT_EQ(rkplat::GetWindowInfo(gRKSysWindowHandle).title, "Gloam-Wend");

	RKGfxSetBackgroundColor(0.0f, 0.5f, 1.0f);
	RKGfxVertexList* mesh = RightHalf();
	const fs::path   png = Output("system_window_frame.png");
	fs::remove(png);
	for (int i = 0; i < 3; ++i)
		Frame(mesh, i == 2 ? png : fs::path());
	EXPECT_EQ(RKFrameRateControllerGetFrameCount(), 3u);
	EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 1.0 / 60.0);
	ASSERT_TRUE(rkplat::testing::LastSwapCaptureSaved());

	SDL_Surface* image = IMG_Load(png.c_str());
	ASSERT_NE(image, nullptr) << IMG_GetError();
	// the client area is one pixel smaller than the view
	EXPECT_EQ(image->w, 799);
	EXPECT_EQ(image->h, 599);
	// The left half shows the background (0, 0.5, 1 gives 0, 128, 255); the right half shows the
	// mesh in red.
	EXPECT_TRUE(Near(PngPixel(image, 10, 10), {0, 128, 255}));
	EXPECT_TRUE(Near(PngPixel(image, 790, 10), {255, 0, 0}));
	SDL_FreeSurface(image);

	// Scripted input makes the queued close pump arrive in the next frame, without a real close
	// event from the window system.
	rkplat::testing::UseScriptedInput(true);
	rkplat::testing::ScriptedPump close;
	close.close = true;
	rkplat::testing::QueuePump(close);
	Frame(mesh);
	// The close box clears the engine's window flag, but the GL context stays valid, so the frame
	// that follows draws and frees with no GL error.
	EXPECT_EQ(RKSysDoesWindowExist(), 0);

	// Free and Unload still draw and free GL objects after the close
	EXPECT_TRUE(rkplat::WindowValid());
	Frame(mesh);
	RKGfxMeshFree(mesh);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RealWindow, FullScreenStretchesTheViewOverTheScreen)
{
	int screenW = 0, screenH = 0;
	rkplat::GetScreenSize(screenW, screenH);
	ASSERT_EQ(screenW, 1280) << "run under xvfb-run -s \"-screen 0 1280x1024x24\"";
	ASSERT_EQ(screenH, 1024);

	RKToogleFullScreen(1);
	// The view is stretched, not letterboxed: 1280 / 800 gives 1.6 across and 1024 / 600 about
	// 1.707 down.
	EXPECT_EQ(gRKWinScaleX, 1.6f);
	EXPECT_EQ(gRKWinScaleY, 1024.0f / 600.0f);

	RKGfxSetBackgroundColor(0.0f, 0.0f, 0.0f);
	RKGfxVertexList* mesh = RightHalf();
	const fs::path   png = Output("system_full_screen.png");
	fs::remove(png);
	Frame(mesh);
	Frame(mesh, png);
	ASSERT_TRUE(rkplat::testing::LastSwapCaptureSaved());

	SDL_Surface* image = IMG_Load(png.c_str());
	ASSERT_NE(image, nullptr) << IMG_GetError();
	EXPECT_EQ(image->w, 1280);
	EXPECT_EQ(image->h, 1024);
	EXPECT_TRUE(Near(PngPixel(image, 1279, 1023), {255, 0, 0}));
	// The view's centre line lands at screen x 640, so probes at 645 and 635 sit five pixels to
	// either side of where the red half begins.
	EXPECT_TRUE(Near(PngPixel(image, 645, 0), {255, 0, 0}));
	EXPECT_TRUE(Near(PngPixel(image, 635, 1023), {0, 0, 0}));
	SDL_FreeSurface(image);

	// and back to the centred window
	RKToogleFullScreen(0);
	const fs::path windowed = Output("system_back_to_window.png");
	Frame(mesh);
	Frame(mesh, windowed);
	image = IMG_Load(windowed.c_str());
	ASSERT_NE(image, nullptr) << IMG_GetError();
	// Back in a window, the capture again has the 799 by 599 client area.
	EXPECT_EQ(image->w, 799);
	EXPECT_EQ(image->h, 599);
	SDL_FreeSurface(image);
	RKGfxMeshFree(mesh);
}

// Events as the window system delivers them, read by the pump.
SDL_Event KeyEvent(SDL_Keycode key, bool down)
{
	// Only type, state and key are set; every other field is zero from the empty initializer.
	SDL_Event e{};
	e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
	e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
	e.key.keysym.sym = key;
	return e;
}

SDL_Event ButtonEvent(Uint8 button, bool down)
{
	SDL_Event e{};
	e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
	e.button.button = button;
	e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
	return e;
}

SDL_Event WindowEvent(Uint8 what)
{
	SDL_Event e{};
	e.type = SDL_WINDOWEVENT;
	e.window.event = what;
	return e;
}

// Lets the window system's own events of the new window (focus changes among
// them) go by, so they do not mix with the test's.
void Settle()
{
	// Waits up to 100 rounds of 20 ms and stops after five rounds in a row with an empty queue;
	// RKSysUpdate drains each round's events into the engine.
	int quiet = 0;
	for (int i = 0; i < 100 && quiet < 5; ++i)
	{
		SDL_Delay(20);
		SDL_PumpEvents();
		quiet = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ? 0 : quiet + 1;
		RKSysUpdate();
	}
}

TEST_F(RealWindow, WindowSystemKeysAndButtonsReachTheTableUnderTheirCodes)
{
	Settle();
	struct Case
	{
		SDL_Event press, release;
		u8        code;
		// Left and right Shift or Ctrl also set the generic code, so two table entries are down
		// for them.
		u8        generic;  // also down, or 0
	};
	const Case cases[] = {
	    {KeyEvent(SDLK_a, true), KeyEvent(SDLK_a, false), 'A', 0},
	    {KeyEvent(SDLK_z, true), KeyEvent(SDLK_z, false), 'Z', 0},
	    {KeyEvent(SDLK_0, true), KeyEvent(SDLK_0, false), '0', 0},
	    {KeyEvent(SDLK_9, true), KeyEvent(SDLK_9, false), '9', 0},
	    {KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_SPACE, false), RK_VK_SPACE, 0},
	    {KeyEvent(SDLK_RETURN, true), KeyEvent(SDLK_RETURN, false), RK_VK_RETURN, 0},
	    {KeyEvent(SDLK_KP_ENTER, true), KeyEvent(SDLK_KP_ENTER, false), RK_VK_RETURN, 0},
	    {KeyEvent(SDLK_ESCAPE, true), KeyEvent(SDLK_ESCAPE, false), RK_VK_ESCAPE, 0},
	    {KeyEvent(SDLK_BACKSPACE, true), KeyEvent(SDLK_BACKSPACE, false), RK_VK_BACK, 0},
	    {KeyEvent(SDLK_F1, true), KeyEvent(SDLK_F1, false), RK_VK_F1, 0},
	    {KeyEvent(SDLK_MINUS, true), KeyEvent(SDLK_MINUS, false), RK_VK_OEM_MINUS, 0},
	    {KeyEvent(SDLK_LSHIFT, true), KeyEvent(SDLK_LSHIFT, false), RK_VK_LSHIFT, RK_VK_SHIFT},
	    {KeyEvent(SDLK_RSHIFT, true), KeyEvent(SDLK_RSHIFT, false), RK_VK_RSHIFT, RK_VK_SHIFT},
	    {KeyEvent(SDLK_LCTRL, true), KeyEvent(SDLK_LCTRL, false), RK_VK_LCONTROL, RK_VK_CONTROL},
	    {KeyEvent(SDLK_RCTRL, true), KeyEvent(SDLK_RCTRL, false), RK_VK_RCONTROL, RK_VK_CONTROL},
	    {ButtonEvent(SDL_BUTTON_LEFT, true), ButtonEvent(SDL_BUTTON_LEFT, false), RK_VK_LBUTTON, 0},
	    {ButtonEvent(SDL_BUTTON_RIGHT, true), ButtonEvent(SDL_BUTTON_RIGHT, false), RK_VK_RBUTTON, 0},
	    {ButtonEvent(SDL_BUTTON_MIDDLE, true), ButtonEvent(SDL_BUTTON_MIDDLE, false), RK_VK_MBUTTON, 0},
	};
	for (const Case& c : cases)
	{
		// Copies are pushed because SDL_PushEvent takes a non-const pointer.
		SDL_Event press = c.press, release = c.release;
		SDL_PushEvent(&press);
		RKSysUpdate();
		RKInputUpdate();
		int down = 0;
		// Summing all 256 entries proves that no other code went down: the total is 1, or 2 when
		// there is a generic code.
		for (int k = 0; k < 256; ++k)
			down += RKInputCheckCurr(static_cast<u8>(k));
		EXPECT_EQ(RKInputCheckTriggered(c.code), 1) << int(c.code);
		EXPECT_EQ(down, c.generic ? 2 : 1) << int(c.code);
		if (c.generic)
		{
			EXPECT_EQ(RKInputCheckCurr(c.generic), 1) << int(c.code);
		}

		// The release also clears the key's entry, so the next case starts from an empty table.
		SDL_PushEvent(&release);
		RKSysUpdate();
		RKInputUpdate();
		EXPECT_EQ(RKInputCheckReleased(c.code), 1) << int(c.code);
	}

	// keys the game never reads stay out of the table
	SDL_Event other = KeyEvent(SDLK_CAPSLOCK, true);
	SDL_PushEvent(&other);
	RKSysUpdate();
	RKInputUpdate();
	for (int k = 0; k < 256; ++k)
		EXPECT_EQ(RKInputCheckCurr(static_cast<u8>(k)), 0) << k;
}

TEST_F(RealWindow, WindowSystemFocusAndCloseReachTheWindowProcedure)
{
	Settle();
	SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
	SDL_PushEvent(&lost);
	RKSysUpdate();
	EXPECT_EQ(gRKSysAppActive, 0);

	SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
	SDL_PushEvent(&gained);
	RKSysUpdate();
	EXPECT_EQ(gRKSysAppActive, 1);

	RKInputShowCursor(0);
	// Hiding the cursor through the engine must reach SDL's own cursor state.
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

	SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
	SDL_PushEvent(&close);
	// The close event is read during the frame's pump; the window flag drops while the GL window
	// stays valid.
	RKSysFrameStart();
	RKSysFrameEnd();
	EXPECT_EQ(RKSysDoesWindowExist(), 0);
	EXPECT_TRUE(rkplat::WindowValid());
}

SDL_Event MotionEvent(int x, int y)
{
	SDL_Event e{};
	e.type = SDL_MOUSEMOTION;
	// The motion carries the ID of the current GL window, so the event belongs to the test's
	// window.
	e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
	e.motion.x = x;
	e.motion.y = y;
	return e;
}

void Push(SDL_Event e)
{
	SDL_PushEvent(&e);
}

// Over the window the cursor follows the window's motion events: a pointer
// moved by a pointer tool, or by any mouse on an X server without raw input
// (Xvfb), sends nothing else.
TEST_F(RealWindow, CursorOverTheWindowFollowsItsMotionEvents)
{
	Settle();
	// The enter event comes first, so the pointer counts as over the window before any motion.
	Push(WindowEvent(SDL_WINDOWEVENT_ENTER));
	const struct
	{
		int x, y;
	} points[] = {{123, 45}, {700, 500}, {0, 598}, {798, 0}};
	int x = -1, y = -1;
	for (const auto& p : points)
	{
		Push(MotionEvent(p.x, p.y));
		RKSysUpdate();
		RKInputUpdate();
		RKInputGetCursorPosition(&x, &y);
		EXPECT_EQ(x, p.x) << p.x << "," << p.y;
		EXPECT_EQ(y, p.y) << p.x << "," << p.y;
	}

	// a click right after a move lands where the pointer went
	Push(MotionEvent(400, 300));
	Push(MotionEvent(410, 310));
	Push(ButtonEvent(SDL_BUTTON_LEFT, true));
	RKSysUpdate();
	RKInputUpdate();
	RKInputGetCursorPosition(&x, &y);
	EXPECT_EQ(RKInputCheckTriggered(RK_VK_LBUTTON), 1);
	EXPECT_EQ(x, 410);
	EXPECT_EQ(y, 310);

	// and the cursor stays there while the pointer rests
	RKSysUpdate();
	RKInputUpdate();
	RKInputGetCursorPosition(&x, &y);
	EXPECT_EQ(x, 410);
	EXPECT_EQ(y, 310);
}

}  // namespace
