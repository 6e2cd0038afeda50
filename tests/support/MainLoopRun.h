// A run of the real main loop in a test: the platform set up for it and put
// back afterwards (scripted input, the virtual clock, an 800 by 600 screen at
// scale 1 so view pixels are screen pixels, SDL's dummy audio), the scripted
// input and captures every test bed feeds it frame by frame, and the run.
#pragma once

#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "RKSystem.h"
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSoundTesting.h"
#include "core/GameMain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

inline void MainLoopRunPrepare()
{
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	rkplat::testing::Reset();
	rkplat::testing::UseScriptedInput(true);
	rkplat::testing::UseVirtualClock(true);
	rkplat::testing::SetScreenSize(800, 600);
	gRKSysFullScreen = 0;
	gRKWinScaleX = gRKWinScaleY = 1.0f;
	gFrameTime = 0.0f;
}

// The game's own state table, no audio system, the platform's seams off.
inline void MainLoopRunRestore()
{
	GameStateMgrUseTable(gGameStateTable);
	FmodSoundResetForTests();
	AudLayerSdlMixerCloseForTests();
	rkplat::testing::Reset();
	gRKSysFullScreen = 0;
	gRKWinScaleX = gRKWinScaleY = 1.0f;
}

// Puts a pump's key events and cursor into the key table at once: input a
// state's Init finds in place, before the first frame's read.
inline void MainLoopRunPumpNow(const rkplat::testing::ScriptedPump& pump)
{
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();
}

// Called after frame `frame`'s Update: the input scripted for the next frame
// arrives with this frame's closing pump, as a player's would.
inline void MainLoopRunQueueNext(const std::map<int, rkplat::testing::ScriptedPump>& input, int frame)
{
	if (const auto next = input.find(frame + 1); next != input.end())
		rkplat::testing::QueuePump(next->second);
}

// Called after frame `frame`'s Update: the frame is saved as drawn when the
// script asks for it. True when it is.
inline bool MainLoopRunCaptureIfAsked(const std::map<int, std::filesystem::path>& captureAt, int frame)
{
	const auto capture = captureAt.find(frame);
	if (capture == captureAt.end())
		return false;
	rkplat::testing::CaptureAtNextSwap(capture->second);
	return true;
}

// Runs the program (start-up, the main loop, the engine's end) in `dir` with
// the state table already given; what it printed is kept, not shown.
inline void MainLoopRunProgram(const std::filesystem::path& dir, int& exitCode, std::string& console)
{
	ASSERT_EQ(chdir(dir.c_str()), 0) << dir;
	::testing::internal::CaptureStdout();
	exitCode = GameMain();
	console  = ::testing::internal::GetCapturedStdout();
}
