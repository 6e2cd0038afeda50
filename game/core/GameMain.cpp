#include "core/GameMain.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "Platform.h"
#include "audio/FmodSound.h"
#include "core/GameStateMgr.h"

#include <algorithm>
#include <cstdio>

f32 gFrameTime = 0.0f;

f64 CappedFrameTime()
{
	return std::min(RKFrameRateControllerGetFrameTime(), kFrameTimeMax);
}

bool GameStartUp()
{
	FmodSound::Init();
	if (!RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, 1, 60, nullptr))
	{
		// Every frame draws; without the renderer there is no game to run.
		std::printf("Gloam-Wend: the engine could not start its renderer or input; stopping.\n");
		std::fflush(stdout);
		return false;
	}
	RKSysSetWindowTitle("Gloam-Wend");
	RKToogleFullScreen(1);
	RKGfxSetBackgroundColor(0.0f, 0.0f, 0.0f);
	GameStateMgrInit(GS_SPLASH);
	return true;
}

void GameMainLoop()
{
	while (gGameStateCurr != GS_QUIT)
	{
		RKSysReset();
		FmodSound::Update();
		RKInputUpdate();

		// A restart keeps the state's pointers and everything its Load made.
		if (gGameStateCurr == GS_RESTART)
		{
			gGameStateCurr = gGameStatePrev;
			gGameStateNext = gGameStatePrev;
		}
		else
		{
			GameStateMgrUpdate();
			GameStateLoad();
		}

		GameStateInit();
		// Read input again so a key still held from the previous state is
		// not newly pressed in this state's first frame.
		RKInputUpdate();

		while (gGameStateCurr == gGameStateNext)
		{
			RKSysFrameStart();
			RKInputUpdate();
			if (RKInputCheckTriggered(RK_VK_F1))
				RKToogleFullScreen(gRKSysFullScreen == 0 ? 1 : 0);
			GameStateUpdate();
			GameStateDraw();
			RKSysFrameEnd();
			// The close box wins over any switch the state asked for this frame.
			if (RKSysDoesWindowExist() == 0)
				gGameStateNext = GS_QUIT;
			gFrameTime = static_cast<f32>(CappedFrameTime());
		}

		GameStateFree();
		if (gGameStateNext != GS_RESTART)
			GameStateUnload();

		gGameStatePrev = gGameStateCurr;
		gGameStateCurr = gGameStateNext;
	}
}

int GameMain()
{
	if (!GameStartUp())
		return 1;
	GameMainLoop();
	RKSysExit();
	return 0;
}
