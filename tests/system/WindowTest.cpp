/*
 * Tests the engine's window handling on the headless fixture: where the window starts and with
 * what style, the version banner, the exit when there is no display, titles, full-screen switching
 * and its scale factors, closing, focus and a game-supplied window procedure. Most tests open the
 * window with RKSysInit. They then feed scripted pumps that RKSysUpdate consumes, and read the
 * window record back through GetWindowInfo. Cases that check stdout or the exit code run in a
 * child through RunInChild, so a printed banner or an ended process does not touch the test
 * runner.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SystemFixture.h"
#include "support/ChildProcess.h"

namespace
{

// Expected style of a windowed window before the visible bit; tests OR RK_WS_VISIBLE in.
constexpr u32 kWindowStyle = 0x06CA0000u;

struct CentringCase
{
	int screenW, screenH, viewW, viewH;
	// Expected outer corner of the window.
	int x, y;
};

class WindowCentring : public HeadlessSystem, public ::testing::WithParamInterface<CentringCase>
{
};

// For 1920x1080 and an 800x600 view, x = 960 - 400 = 560 and y = 540 - 300 = 240, and the client
// area is 799x599.
TEST_P(WindowCentring, OuterCornerIsCentredUnframedViewAndClientIsOnePixelSmaller)
{
	const CentringCase c = GetParam();
	rkplat::testing::SetScreenSize(c.screenW, c.screenH);
	OpenWindow(c.viewW, c.viewH);

	rkplat::WindowInfo w = Window();
	EXPECT_EQ(w.x, c.x);
	EXPECT_EQ(w.y, c.y);
	EXPECT_EQ(w.width, c.viewW - 1);
	EXPECT_EQ(w.height, c.viewH - 1);
	EXPECT_EQ(w.style, kWindowStyle | RK_WS_VISIBLE);
	EXPECT_FALSE(w.topmost);
}

// For 1366x768 and a 601-row view, y = 768/2 - 601/2 = 384 - 300 = 84, where (768 - 601)/2 would
// give 83.
INSTANTIATE_TEST_SUITE_P(Screens, WindowCentring,
                         ::testing::Values(CentringCase{1920, 1080, 800, 600, 560, 240},
                                           CentringCase{1280, 1024, 800, 600, 240, 212},
                                           // each term halves on its own, truncating
                                           CentringCase{1023, 768, 801, 600, 111, 84},
                                           CentringCase{1366, 768, 800, 601, 283, 84},
                                           CentringCase{800, 600, 800, 600, 0, 0},
                                           // a screen smaller than the view puts the corner off screen
                                           CentringCase{640, 480, 800, 600, -80, -60}),
                         [](const ::testing::TestParamInfo<CentringCase>& i) {
	                         const CentringCase& c = i.param;
	                         // Names come from the sizes, so every case must differ in at least
	                         // one of them.
	                         return "Screen" + std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + "View" +
	                                std::to_string(c.viewW) + "x" + std::to_string(c.viewH);
                         });

TEST_F(HeadlessSystem, InitWithoutRendererReturnsZeroAndLeavesWindowUpButInputUntouched)
{
	gRKFrameRateMax = 12.0;  // would become 60 if the frame clock were initialised
	// Preset so the test can show that a failed init leaves key state as it was.
	gRKInputKeyCurr['A'] = 0x80;

	::testing::internal::CaptureStdout();
	// Console flag 0; the result is 0 because no GL renderer is available.
	int result = RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, 0, 60, nullptr);
	::testing::internal::GetCapturedStdout();

	EXPECT_EQ(result, 0);
	EXPECT_EQ(RKSysDoesWindowExist(), 1);
	EXPECT_EQ(RKSysGetWindowHandle(), gRKSysWindowHandle);
	EXPECT_TRUE(Window().style & RK_WS_VISIBLE);
	EXPECT_EQ(Window().title, "Rook Engine");
	EXPECT_EQ(gRKSysAppActive, 1);
	EXPECT_EQ(gRKFrameRateMax, 12.0);
	EXPECT_EQ(gRKInputKeyCurr['A'], 0x80);
	// Reset here because the fixture's SetUp does not touch gRKFrameRateMax.
	gRKFrameRateMax = 0.0;
}

TEST_F(HeadlessSystem, VersionLineIsPrintedWithOrWithoutConsole)
{
	// Both console settings must print the same banner.
	for (int console : {0, 1})
	{
		ChildResult r = RunInChild([console] {
			rkplat::testing::UseHeadlessWindows(true);
			RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, console, 60, nullptr);
		});
		EXPECT_EQ(r.exitCode, 0) << "console " << console;
		// not a terminal, so no console title escape comes first
		EXPECT_EQ(r.out, "Rook Engine version: 3.03\n\nGraphics: OpenGL\n") << "console " << console;
	}
}

TEST_F(HeadlessSystem, NoDisplayEndsTheProgramWithAMessage)
{
	ChildResult r = RunInChild([] {
		// With DISPLAY unset and the headless setting cleared by Reset, init must exit with status
		// 1 after the banner and before "still running".
		unsetenv("DISPLAY");
		rkplat::testing::Reset();
		RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, 0, 60, nullptr);
		std::printf("still running\n");
	});
	EXPECT_EQ(r.exitCode, 1);
	EXPECT_EQ(r.out, "Rook Engine version: 3.03\n\n");
	EXPECT_NE(r.err.find("cannot open the game window"), std::string::npos) << r.err;
}

TEST_F(HeadlessSystem, TitleIsSet)
{
	OpenWindow();
	RKSysSetWindowTitle("Gloam-Wend");
	EXPECT_EQ(Window().title, "Gloam-Wend");
}

struct FullScreenCase
{
	int screenW, screenH;
	f32 scaleX, scaleY;
};

class FullScreenSwitch : public HeadlessSystem, public ::testing::WithParamInterface<FullScreenCase>
{
};

TEST_P(FullScreenSwitch, CoversScreenWithoutFrameThenReturnsCentredAndStaysTopmost)
{
	const FullScreenCase c = GetParam();
	rkplat::testing::SetScreenSize(c.screenW, c.screenH);
	OpenWindow();

	// Scale is screen size over the 800x600 view, e.g. 1920/800 = 2.4 and 1080/600 = 1.8.
	RKToogleFullScreen(1);
	EXPECT_EQ(gRKSysFullScreen, 1);
	EXPECT_EQ(gRKWinScaleX, c.scaleX);
	EXPECT_EQ(gRKWinScaleY, c.scaleY);
	rkplat::WindowInfo full = Window();
	EXPECT_EQ(full.x, 0);
	EXPECT_EQ(full.y, 0);
	EXPECT_EQ(full.width, c.screenW);
	EXPECT_EQ(full.height, c.screenH);
	EXPECT_TRUE(full.topmost);
	EXPECT_EQ(full.style & (RK_WS_CAPTION | RK_WS_THICKFRAME), 0u);
	// everything else stays, the minimise box and the visible bit included
	EXPECT_EQ(full.style, (kWindowStyle | RK_WS_VISIBLE) & ~RK_WS_CAPTION);

	RKToogleFullScreen(0);
	EXPECT_EQ(gRKSysFullScreen, 0);
	EXPECT_EQ(gRKWinScaleX, 1.0f);
	EXPECT_EQ(gRKWinScaleY, 1.0f);
	rkplat::WindowInfo back = Window();
	// Returning recentres the 800x600 view, e.g. 1280x1024 gives 240,212. Unlike a freshly opened
	// window, it stays topmost.
	EXPECT_EQ(back.x, c.screenW / 2 - 400);
	EXPECT_EQ(back.y, c.screenH / 2 - 300);
	EXPECT_EQ(back.width, 799);
	EXPECT_EQ(back.height, 599);
	EXPECT_EQ(back.style, kWindowStyle | RK_WS_VISIBLE);
	EXPECT_TRUE(back.topmost);
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenSwitch,
                         ::testing::Values(FullScreenCase{1920, 1080, 2.4f, 1.8f},
                                           FullScreenCase{1280, 1024, 1.6f, 1024.0f / 600.0f},
                                           FullScreenCase{1680, 1050, 2.1f, 1.75f},
                                           FullScreenCase{800, 600, 1.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<FullScreenCase>& i) {
	                         return std::to_string(i.param.screenW) + "x" + std::to_string(i.param.screenH);
                         });

TEST_F(HeadlessSystem, SwitchToWindowWhileWindowedRecentresAndRestoresMinimised)
{
	OpenWindow();
	// Moved and minimised first, so the switch must undo both the placement and the minimised
	// state.
	rkplat::MoveWindow(gRKSysWindowHandle, 10, 20, 300, 200, true);
	rkplat::ShowWindow(gRKSysWindowHandle, RK_SW_MINIMIZE);
	ASSERT_TRUE(Window().style & RK_WS_MINIMIZE);

	RKToogleFullScreen(0);
	rkplat::WindowInfo w = Window();
	EXPECT_EQ(w.x, 560);
	EXPECT_EQ(w.y, 240);
	EXPECT_EQ(w.width, 799);
	EXPECT_EQ(w.height, 599);
	EXPECT_EQ(w.style, kWindowStyle | RK_WS_VISIBLE);
	EXPECT_FALSE(w.topmost);
	EXPECT_EQ(gRKSysAppActive, 1);
}

TEST_F(HeadlessSystem, CloseBoxDestroysWindowButPumpReturnsAndHandleStays)
{
	OpenWindow();
	RKWindowHandle handle = gRKSysWindowHandle;

	// A close pump destroys the window, yet the handle stays as it was.
	rkplat::testing::ScriptedPump pump;
	pump.close = true;
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();

	EXPECT_EQ(RKSysDoesWindowExist(), 0);
	EXPECT_EQ(RKSysGetWindowHandle(), handle);
	EXPECT_TRUE(Window().destroyed);
	EXPECT_FALSE(Window().style & RK_WS_VISIBLE);

	// later pumps, switches and title changes on the closed window are harmless
	pump.close = false;
	// A key pressed after the close is not seen by input.
	pump.keys = {{'A', true}};
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();
	RKInputUpdate();
	EXPECT_EQ(RKInputCheckCurr('A'), 0);
	RKToogleFullScreen(1);
	RKSysSetWindowTitle("after");
	EXPECT_EQ(RKSysDoesWindowExist(), 0);
}

TEST_F(HeadlessSystem, FocusChangesSetAppActiveAndNothingElse)
{
	OpenWindow();
	ASSERT_EQ(gRKSysAppActive, 1);
	// False, true, false checks both transitions and ends inactive.
	for (bool focus : {false, true, false})
	{
		rkplat::testing::ScriptedPump pump;
		pump.focus = focus;
		rkplat::testing::QueuePump(pump);
		RKSysUpdate();
		EXPECT_EQ(gRKSysAppActive, focus ? 1 : 0);
		EXPECT_EQ(RKSysDoesWindowExist(), 1);
	}
}

// A procedure of the game's own gets every message; what it passes on to the
// engine's procedure is handled as usual.
std::vector<u32> gSeen;
// gSeen collects message ids in order of arrival; tests clear it before each phase.
RKLResult RecordingProc(RKWindowHandle window, u32 message, RKWParam wParam, RKLParam lParam)
{
	gSeen.push_back(message);
	return RKSysWindowProc(window, message, wParam, lParam);
}

TEST_F(HeadlessSystem, GivenWindowProcedureReceivesCreationInputAndDestruction)
{
	gSeen.clear();
	::testing::internal::CaptureStdout();
	// The game's procedure is given here, so the first message it records must be the creation
	// message.
	RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, 0, 60, RecordingProc);
	::testing::internal::GetCapturedStdout();
	ASSERT_FALSE(gSeen.empty());
	EXPECT_EQ(gSeen.front(), RK_MSG_CREATE);

	gSeen.clear();
	rkplat::testing::ScriptedPump pump;
	pump.keys = {{'W', true}};
	pump.close = true;
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();
	// One pump with a key and a close yields exactly these three messages, in this order.
	EXPECT_EQ(gSeen, (std::vector<u32>{RK_MSG_KEYDOWN, RK_MSG_CLOSE, RK_MSG_DESTROY}));
	EXPECT_EQ(RKSysDoesWindowExist(), 0);
}

TEST_F(HeadlessSystem, PumpNeverWaitsWhenNothingIsQueued)
{
	OpenWindow();
	// With nothing queued, both updates must return at once and leave the window up.
	ASSERT_EQ(rkplat::testing::QueuedPumps(), 0u);
	RKSysUpdate();
	RKSysUpdate();
	EXPECT_EQ(RKSysDoesWindowExist(), 1);
}

}  // namespace
