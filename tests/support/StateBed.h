// The bed every test of the real program stands on: start-up, the main loop
// and the engine's end on a state table of the test's own. The start state
// hands over at once to the state a test names; the states under test are
// the game's own rows run through the bed, which may wrap each of their six
// calls (count frames, feed scripted input, capture frames, let a test look
// after an Update); the states around them stand in, noting their entry and
// going on at once; every other state is not built.
//
// A bed is one object whose virtual functions are what its states need; the
// table's rows call into the bed that made it.
#pragma once

#include "support/MainLoopRun.h"

#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "core/GameStateMgr.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace statebed
{
namespace fs = std::filesystem;
using Pump = rkplat::testing::ScriptedPump;

// What a script gives the watched states, by frame.
struct Script
{
	std::map<int, Pump>     input;      // seen by that frame's Update
	std::map<int, fs::path> captureAt;  // the frame as drawn
};

// How a run ended.
struct Record
{
	std::string console;  // what the program printed
	int         exitCode = -1;
};

// After a watched Update: the input of frame `inputFrame` + 1 is queued (it
// arrives with this frame's closing pump, as a player's would) and the frame
// is saved as drawn when `captureAt` names `captureFrame`. True when it is.
inline bool Feed(const std::map<int, Pump>& input, int inputFrame, const std::map<int, fs::path>& captureAt,
                 int captureFrame)
{
	MainLoopRunQueueNext(input, inputFrame);
	return MainLoopRunCaptureIfAsked(captureAt, captureFrame);
}

// Puts a frame's input in place before its first read: nothing pumps between
// a state's Init and its first frame. True when the script has input there.
inline bool PumpNow(const std::map<int, Pump>& input, int frame)
{
	const auto now = input.find(frame);
	if (now == input.end())
		return false;
	MainLoopRunPumpNow(now->second);
	return true;
}

// The cursor in the middle of the window, away from the scrolling edges.
inline void CentreCursor()
{
	Pump centre;
	centre.cursor = std::make_pair(400, 300);
	MainLoopRunPumpNow(centre);
}

class Bed
{
public:
	virtual ~Bed() = default;

	// The table of a run: the start state hands over to First(), the
	// `watched` states are the game's own rows run through this bed, the
	// `standIns` note their entry and go where StandInNext says, every other
	// state is not built.
	const GameStateRow* Table(const std::set<u32>& watched, const std::set<u32>& standIns)
	{
		Current() = this;
		for (u32 id = 0; id < GS_STATE_NUM; ++id)
		{
			if (watched.count(id))
				rows_[id] = GameStateRow{Load, Init, Update, Draw, Free, Unload};
			else if (standIns.count(id))
				rows_[id] = GameStateRow{StandInLoad, StandInInit, Nothing, Nothing, Nothing, Nothing};
			else
				rows_[id] = GAME_STATE_NOT_BUILT;
		}
		if (!watched.count(GS_SPLASH))
			rows_[GS_SPLASH] = GameStateRow{Nothing, StartInit, Nothing, Nothing, Nothing, Nothing};
		return rows_;
	}

	// Every state id but these.
	static std::set<u32> AllBut(const std::set<u32>& left)
	{
		std::set<u32> ids;
		for (u32 id = 0; id < GS_STATE_NUM; ++id)
			if (!left.count(id))
				ids.insert(id);
		return ids;
	}

	// Runs the program in `dir` on `table` with the platform as the game
	// finds it at start-up (no key, cursor or seam left from an earlier run).
	static void Run(const GameStateRow* table, const fs::path& dir, Record& record)
	{
		MainLoopRunPrepare();
		GameStateMgrUseTable(table);
		MainLoopRunProgram(dir, record.exitCode, record.console);
	}

protected:
	// The state being run, as the game's own table has it.
	static const GameStateRow& Own() { return gGameStateTable[gGameStateCurr]; }

	// Where the start state hands over, and what it does first.
	virtual u32  First() { return GS_QUIT; }
	virtual void AtStart() {}

	// A state standing in: its entry, and where it goes.
	virtual void OnStandInLoad() {}
	virtual u32  StandInNext() { return GS_QUIT; }

	// The six calls of a watched state, around its own.
	virtual void OnLoad() { Own().load(); }
	virtual void OnInit() { Own().init(); }
	virtual void OnUpdate() { Own().update(); }
	virtual void OnDraw() { Own().draw(); }
	virtual void OnFree() { Own().free(); }
	virtual void OnUnload() { Own().unload(); }

private:
	static Bed*& Current()
	{
		static Bed* bed = nullptr;
		return bed;
	}
	static void Load() { Current()->OnLoad(); }
	static void Init() { Current()->OnInit(); }
	static void Update() { Current()->OnUpdate(); }
	static void Draw() { Current()->OnDraw(); }
	static void Free() { Current()->OnFree(); }
	static void Unload() { Current()->OnUnload(); }
	static void StandInLoad() { Current()->OnStandInLoad(); }
	static void StandInInit() { gGameStateNext = Current()->StandInNext(); }
	static void StartInit()
	{
		Current()->AtStart();
		gGameStateNext = Current()->First();
	}
	static void Nothing() {}

	GameStateRow rows_[GS_STATE_NUM] = {};
};

// The one bed of type B in a test program, made on first use.
template <class B>
B& The()
{
	static B bed;
	return bed;
}
}  // namespace statebed
