// The main loop over recording fake states: the order of the state calls,
// restarts, the close box, input around a switch, F1 and the frame time.
#include "MainLoopBed.h"
#include "support/ChildProcess.h"

#include <GL/glew.h>

#include <string>
#include <vector>

using namespace bed;

namespace
{
using Strings = std::vector<std::string>;

Strings Frames(const char* state, int count)
{
	Strings out;
	for (int i = 0; i < count; ++i)
	{
		out.push_back(std::string(state) + ".Update");
		out.push_back(std::string(state) + ".Draw");
	}
	return out;
}

Strings Cat(std::initializer_list<Strings> parts)
{
	Strings out;
	for (const Strings& part : parts)
		out.insert(out.end(), part.begin(), part.end());
	return out;
}

// A state that writes an id beyond the table: its Free and Unload run, then
// the fatal line and exit code 1. Runs first and in a child, before this
// process has opened a window of its own.
TEST(MainLoopFatal, IdBeyondTheTableEndsTheProgramAfterFreeAndUnload)
{
	if (B().opened)
		GTEST_SKIP() << "needs a process without a window (ctest runs each test alone)";
	const ChildResult result = RunInChild([] {
		PreparePlatform();
		GameStateMgrUseTable(Table());
		B().echo = true;
		B().hooks[GS_SPLASH].update = LeaveAt(2, 14);
		GameMain();
		std::printf("returned");
	}, 60);
	EXPECT_EQ(result.exitCode, 1) << result.err;
	const std::string fatal = "RK_FATAL_ERROR: invalid state!!";
	ASSERT_GE(result.out.size(), fatal.size()) << result.out;
	EXPECT_EQ(result.out.substr(result.out.size() - fatal.size()), fatal) << result.out;
	EXPECT_EQ(result.out.find(fatal), result.out.size() - fatal.size());
	EXPECT_NE(result.err.find("splash.Update\nsplash.Draw\nsplash.Free\nsplash.Unload\n"), std::string::npos)
		<< result.err;
}

// Start-up leaves the first state a titled full-screen window cleared to
// black at half volume; after the loop the engine is shut down.
TEST_F(MainLoop, StartUpPreparesTheFirstStateAndTheEndShutsTheEngineDown)
{
	rkplat::testing::SetScreenSize(1280, 1024);
	rkplat::WindowInfo window;
	u8                 fullScreen = 0;
	f32                volume = 0.0f;
	GLubyte            pixel[4] = {255, 255, 255, 255};
	B().hooks[GS_SPLASH].load = [&] {
		window = rkplat::GetWindowInfo(gRKSysWindowHandle);
		fullScreen = gRKSysFullScreen;
		volume = gVolumeSound.GetVolume();
	};
	B().hooks[GS_SPLASH].update = [&](int) {
		glReadBuffer(GL_BACK);
		glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
		gGameStateNext = GS_QUIT;
	};
	EXPECT_EQ(Run(), 0);
	EXPECT_EQ(gGameStateInit, GS_SPLASH);
	EXPECT_EQ(window.title, "Gloam-Wend");
	EXPECT_EQ(fullScreen, 1);
	EXPECT_EQ(window.width, 1280);
	EXPECT_EQ(window.height, 1024);
	EXPECT_EQ(volume, 0.5f);
	EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0) << "background not black";
	EXPECT_FALSE(rkplat::UnregisterClass("Window Class", rkplat::ModuleInstance())) << "RKSysExit did not run";
}

// The audio is updated once per state entered, before its Load.
TEST_F(MainLoop, SwitchRunsFreeAndUnloadBeforeTheNextStatesLoad)
{
	std::vector<size_t> updatesAtLoad;
	B().hooks[GS_SPLASH].load = [&] { updatesAtLoad.push_back(AudioUpdates()); };
	B().hooks[GS_MENU].load = [&] { updatesAtLoad.push_back(AudioUpdates()); };
	B().hooks[GS_SPLASH].update = LeaveAt(2, GS_MENU);
	B().hooks[GS_MENU].update = LeaveAt(1, GS_QUIT);
	EXPECT_EQ(Run(), 0);
	EXPECT_EQ(updatesAtLoad, (std::vector<size_t>{1, 2}));
	EXPECT_EQ(Calls(), Cat({{"splash.Load", "splash.Init"}, Frames("splash", 2), {"splash.Free", "splash.Unload"},
	                        {"menu.Load", "menu.Init"}, Frames("menu", 1), {"menu.Free", "menu.Unload"}}));
	EXPECT_EQ(gGameStatePrev, GS_MENU);
	EXPECT_EQ(gGameStateCurr, GS_QUIT);
}

// A restart runs Free and Init again, never Unload and Load; the restarted
// state is the one that asked (here not the first state), however often.
TEST_F(MainLoop, RestartRunsInitAgainWithoutUnloadAndLoad)
{
	for (int restarts : {1, 2})
	{
		SCOPED_TRACE(restarts);
		B().calls.clear();
		PreparePlatform();
		std::vector<u32>    idsAtInit;
		std::vector<size_t> updatesAtInit;
		int                 runs = 0;
		B().hooks[GS_SPLASH].update = LeaveAt(1, GS_MENU);
		B().hooks[GS_MENU].init = [&] {
			idsAtInit.insert(idsAtInit.end(), {gGameStatePrev, gGameStateCurr, gGameStateNext});
			updatesAtInit.push_back(AudioUpdates());
			++runs;
		};
		B().hooks[GS_MENU].update = [&](int frame) {
			if (frame == 1)
				gGameStateNext = runs <= restarts ? GS_RESTART : GS_QUIT;
		};
		EXPECT_EQ(Run(), 0);

		Strings expected = Cat({{"splash.Load", "splash.Init"}, Frames("splash", 1), {"splash.Free", "splash.Unload"},
		                        {"menu.Load"}});
		for (int i = 0; i <= restarts; ++i)
			expected = Cat({expected, {"menu.Init"}, Frames("menu", 1), {"menu.Free"}});
		expected.push_back("menu.Unload");
		EXPECT_EQ(Calls(), expected);

		// First entry from the splash screen, then every restart: the state's own id.
		ASSERT_EQ(idsAtInit.size(), 3u * (restarts + 1));
		EXPECT_EQ(idsAtInit[0], GS_SPLASH);
		for (size_t i = 3; i < idsAtInit.size(); ++i)
			EXPECT_EQ(idsAtInit[i], GS_MENU) << i;
		// Every pass updates the audio, a restart's too.
		for (size_t i = 0; i < updatesAtInit.size(); ++i)
			EXPECT_EQ(updatesAtInit[i], i + 2) << i;
	}
}

TEST_F(MainLoop, InitThatSwitchesAtOnceRunsNoFrame)
{
	B().hooks[GS_SPLASH].init = [] { gGameStateNext = GS_LEVEL_2; };
	B().hooks[GS_LEVEL_2].init = [] { gGameStateNext = GS_QUIT; };
	EXPECT_EQ(Run(), 0);
	EXPECT_EQ(Calls(), (Strings{"splash.Load", "splash.Init", "splash.Free", "splash.Unload", "level.Load",
	                            "level.Init", "level.Free", "level.Unload"}));
}

// The close box is seen after the frame: the frame runs in full, and quitting
// replaces whatever the state asked for in it (a switch or a restart).
TEST_F(MainLoop, CloseDuringAFrameThatAskedForAnotherStateQuits)
{
	for (u32 asked : {GS_MENU, GS_RESTART})
	{
		SCOPED_TRACE(asked);
		B().calls.clear();
		PreparePlatform();
		B().hooks[GS_SPLASH].update = LeaveAt(2, asked);
		QueuePumps({Keys({}), Close()});  // the pumps at the ends of frames 1 and 2
		EXPECT_EQ(Run(), 0);
		EXPECT_EQ(Calls(), Cat({{"splash.Load", "splash.Init"}, Frames("splash", 2), {"splash.Free", "splash.Unload"}}));
		EXPECT_EQ(gGameStateCurr, GS_QUIT);
	}
}

// A key still held when the next state starts is down in its first frame but
// not newly pressed.
TEST_F(MainLoop, KeyHeldAcrossASwitchIsNotNewlyPressedInTheFirstFrame)
{
	std::vector<int> splashTriggered;
	int              menuDown = -1, menuTriggered = -1;
	B().hooks[GS_SPLASH].update = [&](int frame) {
		splashTriggered.push_back(RKInputCheckTriggered('A'));
		if (splashTriggered.back())
			gGameStateNext = GS_MENU;
		if (frame > 5)
			gGameStateNext = GS_QUIT;
	};
	B().hooks[GS_MENU].update = [&](int) {
		menuDown = RKInputCheckCurr('A');
		menuTriggered = RKInputCheckTriggered('A');
		gGameStateNext = GS_QUIT;
	};
	QueuePumps({Keys({{'A', true}})});  // pressed during the first frame, never released
	EXPECT_EQ(Run(), 0);
	EXPECT_EQ(splashTriggered, (std::vector<int>{0, 1}));
	EXPECT_EQ(menuDown, 1);
	EXPECT_EQ(menuTriggered, 0);
}

// F1 toggles full screen once per press, before the state's Update, which
// sees the same press; a press held across a switch does not toggle again.
TEST_F(MainLoop, HeldF1TogglesFullScreenOncePerPress)
{
	std::vector<int> splashFull, splashF1;
	std::vector<int> menuFull;
	B().hooks[GS_SPLASH].update = [&](int frame) {
		splashFull.push_back(gRKSysFullScreen);
		splashF1.push_back(RKInputCheckTriggered(RK_VK_F1));
		if (frame == 7)
			gGameStateNext = GS_MENU;
	};
	B().hooks[GS_MENU].update = [&](int frame) {
		menuFull.push_back(gRKSysFullScreen);
		if (frame == 3)
			gGameStateNext = GS_QUIT;
	};
	// Pumps at the ends of splash frames 1..7: F1 down, held, held, up, down
	// again (held through the switch into the menu).
	QueuePumps({Keys({{RK_VK_F1, true}}), Keys({}), Keys({}), Keys({{RK_VK_F1, false}}), Keys({{RK_VK_F1, true}})});
	EXPECT_EQ(Run(), 0);
	EXPECT_EQ(splashFull, (std::vector<int>{1, 0, 0, 0, 0, 1, 1}));
	EXPECT_EQ(splashF1, (std::vector<int>{0, 1, 0, 0, 0, 1, 0}));
	EXPECT_EQ(menuFull, (std::vector<int>{1, 1, 1}));
}

// Each Update sees the length of the frame before it: the program's first
// frame sees 0; a state's first frame sees the previous state's last frame,
// whatever its Load and Init took. A long frame is handed on cut to the
// longest step, while the frame controller still measures all of it.
TEST_F(MainLoop, FrameTimeIsThePreviousFramesLength)
{
	std::vector<f32> splashSeen, menuSeen;
	f32              splashLast = -1.0f;
	B().hooks[GS_SPLASH].update = [&](int frame) {
		splashSeen.push_back(gFrameTime);
		if (frame == 3)
		{
			rkplat::testing::AdvanceVirtualClock(0.25);  // a long last frame
			gGameStateNext = GS_MENU;
		}
	};
	B().hooks[GS_SPLASH].free = [&] { splashLast = static_cast<f32>(RKFrameRateControllerGetFrameTime()); };
	B().hooks[GS_MENU].load = [] { rkplat::testing::AdvanceVirtualClock(1.0); };
	B().hooks[GS_MENU].init = [] { rkplat::testing::AdvanceVirtualClock(1.0); };
	B().hooks[GS_MENU].update = [&](int frame) {
		menuSeen.push_back(gFrameTime);
		if (frame == 2)
			gGameStateNext = GS_QUIT;
	};
	EXPECT_EQ(Run(), 0);

	const f32 tick = static_cast<f32>(1.0 / 60.0);
	EXPECT_NEAR(splashLast, 0.25 + 1.0 / 60.0, 1e-6);
	EXPECT_EQ(splashSeen, (std::vector<f32>{0.0f, tick, tick}));
	EXPECT_EQ(menuSeen, (std::vector<f32>{static_cast<f32>(kFrameTimeMax), tick}));
}
}  // namespace
