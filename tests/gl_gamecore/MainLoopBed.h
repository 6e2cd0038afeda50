// The real program (start-up, main loop, engine end) run with recording fake
// states on a window under Xvfb, with the virtual clock and scripted input.
// Three fake states stand in the rows of the splash screen (the first
// state), the main menu and the third level; each records its calls and runs
// the hooks a test gives it.
#pragma once

#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "audio/FmodSound.h"
#include "audio/FmodSoundTesting.h"
#include "audio/RecordingAudioLayer.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "support/StateBed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bed
{
struct Hooks
{
	std::function<void()>    load;
	std::function<void()>    init;
	std::function<void(int)> update;  // with the frame number in this pass, from 1
	std::function<void()>    free;
};

struct Bed
{
	std::vector<std::string> calls;
	Hooks                    hooks[GS_STATE_NUM];
	int                      frame[GS_STATE_NUM] = {};
	bool                     echo = false;  // also write each call to stderr (child processes)
	bool                     opened = false;
};

inline Bed& B()
{
	static Bed bed;
	return bed;
}

inline const char* Name(u32 id)
{
	switch (id)
	{
	case GS_SPLASH: return "splash";
	case GS_MENU: return "menu";
	case GS_LEVEL_2: return "level";
	default: return "?";
	}
}

inline void Record(u32 id, const char* phase)
{
	const std::string call = std::string(Name(id)) + "." + phase;
	B().calls.push_back(call);
	if (B().echo)
	{
		std::fprintf(stderr, "%s\n", call.c_str());
		std::fflush(stderr);
	}
}

// The three fake states: each call recorded, then the test's hook.
class FakeStates final : public statebed::Bed
{
public:
	const GameStateRow* Table() { return Bed::Table({GS_SPLASH, GS_MENU, GS_LEVEL_2}, {}); }

protected:
	void OnLoad() override
	{
		Record(gGameStateCurr, "Load");
		if (const auto& hook = B().hooks[gGameStateCurr].load)
			hook();
	}
	void OnInit() override
	{
		Record(gGameStateCurr, "Init");
		B().frame[gGameStateCurr] = 0;
		if (const auto& hook = B().hooks[gGameStateCurr].init)
			hook();
	}
	void OnUpdate() override
	{
		Record(gGameStateCurr, "Update");
		const int frame = ++B().frame[gGameStateCurr];
		if (const auto& hook = B().hooks[gGameStateCurr].update)
			hook(frame);
	}
	void OnDraw() override { Record(gGameStateCurr, "Draw"); }
	void OnFree() override
	{
		Record(gGameStateCurr, "Free");
		if (const auto& hook = B().hooks[gGameStateCurr].free)
			hook();
	}
	void OnUnload() override { Record(gGameStateCurr, "Unload"); }
};

inline const GameStateRow* Table()
{
	return statebed::The<FakeStates>().Table();
}

// The state's Update writes `next` in its given frame.
inline std::function<void(int)> LeaveAt(int atFrame, u32 next)
{
	return [=](int frame) {
		if (frame == atFrame)
			gGameStateNext = next;
	};
}

inline void QueuePumps(const std::vector<rkplat::testing::ScriptedPump>& pumps)
{
	for (const rkplat::testing::ScriptedPump& pump : pumps)
		rkplat::testing::QueuePump(pump);
}

inline rkplat::testing::ScriptedPump Keys(std::vector<rkplat::testing::KeyEvent> keys)
{
	rkplat::testing::ScriptedPump pump;
	pump.keys = std::move(keys);
	return pump;
}

inline rkplat::testing::ScriptedPump Close()
{
	rkplat::testing::ScriptedPump pump;
	pump.close = true;
	return pump;
}

// Audio system updates so far: the main loop makes one at every state change.
inline size_t AudioUpdates()
{
	return recording::S().Of(recording::Op::SystemUpdate).size();
}

// Prepares the platform as the program would find it, with the test seams
// on, and the audio wrapper over the recording layer.
inline void PreparePlatform()
{
	FmodSoundResetForTests();
	recording::S() = recording::State{};
	AudLayerUse(&recording::kLayer);
	rkplat::testing::Reset();
	rkplat::testing::UseScriptedInput(true);
	rkplat::testing::UseVirtualClock(true);
	gRKSysFullScreen = 0;
	gRKWinScaleX = gRKWinScaleY = 1.0f;
	gFrameTime = 0.0f;
}

class MainLoop : public ::testing::Test
{
protected:
	void SetUp() override
	{
		B().calls.clear();
		for (Hooks& hooks : B().hooks)
			hooks = Hooks{};
		PreparePlatform();
		GameStateMgrUseTable(Table());
	}

	void TearDown() override
	{
		GameStateMgrUseTable(gGameStateTable);
		FmodSoundResetForTests();
		AudLayerUse(nullptr);
		rkplat::testing::Reset();
		gRKSysFullScreen = 0;
		gRKWinScaleX = gRKWinScaleY = 1.0f;
	}

	// The whole program: start-up at the splash row, the loop, the engine's end.
	static int Run()
	{
		B().opened = true;
		::testing::internal::CaptureStdout();
		const int code = GameMain();
		::testing::internal::GetCapturedStdout();
		return code;
	}

	static const std::vector<std::string>& Calls() { return B().calls; }
};
}  // namespace bed
