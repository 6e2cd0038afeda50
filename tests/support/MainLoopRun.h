// The platform set up for a run of the real main loop in a test, and put
// back afterwards: scripted input, the virtual clock, an 800 by 600 screen at
// scale 1 (view pixels are screen pixels), SDL's dummy audio.
#pragma once

#include "PlatformTesting.h"
#include "RKSystem.h"
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSoundTesting.h"
#include "GameStateTable.h"
#include "core/GameMain.h"

#include <cstdlib>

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
