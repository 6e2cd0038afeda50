// The state manager on its own: binding rows by id, the pseudo-states, and
// the two ways an id can end the program.
#include "GameStateTable.h"
#include "core/GameStateMgr.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Every Recorder function appends its row id and phase here, so a test reads back which row was
// reached and in what order; it is cleared before each check.
std::vector<std::pair<u32, std::string>> gCalls;

// Each Id gets its own set of static functions, so every table row holds distinct function
// pointers.
template <u32 Id>
struct Recorder
{
	static void Load() { gCalls.emplace_back(Id, "Load"); }
	static void Init() { gCalls.emplace_back(Id, "Init"); }
	static void Update() { gCalls.emplace_back(Id, "Update"); }
	static void Draw() { gCalls.emplace_back(Id, "Draw"); }
	static void Free() { gCalls.emplace_back(Id, "Free"); }
	static void Unload() { gCalls.emplace_back(Id, "Unload"); }
};

#define ROW(id) GameStateRow{Recorder<id>::Load, Recorder<id>::Init, Recorder<id>::Update, \
                             Recorder<id>::Draw, Recorder<id>::Free, Recorder<id>::Unload}

// Row i is bound to Recorder<i>, so a recorded id of i means row i was the one called.
const GameStateRow kTable[GS_STATE_NUM] = {ROW(0), ROW(1), ROW(2), ROW(3), ROW(4),  ROW(5),
                                           ROW(6), ROW(7), ROW(8), ROW(9), ROW(10), ROW(11)};

class StateManager : public ::testing::Test
{
protected:
	void SetUp() override
	{
		gCalls.clear();
		// Each test starts on the recording table; TearDown puts back gGameStateTable so that
		// later tests see the real rows.
		GameStateMgrUseTable(kTable);
	}
	void TearDown() override { GameStateMgrUseTable(gGameStateTable); }

	static void CallAll()
	{
		// The six are called in the order of the phases vector, so the recorded order must match
		// it one to one.
		GameStateLoad();
		GameStateInit();
		GameStateUpdate();
		GameStateDraw();
		GameStateFree();
		GameStateUnload();
	}
};

TEST_F(StateManager, InitSetsAllFourIdsAndBindsTheStatesSixFunctions)
{
	const std::vector<std::string> phases = {"Load", "Init", "Update", "Draw", "Free", "Unload"};
	for (u32 id = 0; id < GS_STATE_NUM; ++id)
	{
		SCOPED_TRACE(id);
		gCalls.clear();
		GameStateMgrInit(id);
		EXPECT_EQ(gGameStateInit, id);
		EXPECT_EQ(gGameStateCurr, id);
		EXPECT_EQ(gGameStatePrev, id);
		EXPECT_EQ(gGameStateNext, id);
		CallAll();
		ASSERT_EQ(gCalls.size(), phases.size());
		for (size_t i = 0; i < phases.size(); ++i)
		{
			EXPECT_EQ(gCalls[i].first, id);
			EXPECT_EQ(gCalls[i].second, phases[i]);
		}
	}
}

TEST_F(StateManager, RestartAndQuitKeepTheBoundState)
{
	for (u32 pseudo : {GS_RESTART, GS_QUIT})
	{
		GameStateMgrInit(GS_MENU);
		// Writing a pseudo-state straight into gGameStateCurr and then updating shows that the
		// manager rebinds nothing for it.
		gGameStateCurr = pseudo;
		GameStateMgrUpdate();
		// Cleared after the update so that only CallAll's six calls are checked.
		gCalls.clear();
		CallAll();
		for (const auto& call : gCalls)
			EXPECT_EQ(call.first, GS_MENU) << "after " << pseudo;
	}
}

TEST(StateManagerFatal, IdBeyondQuitPrintsTheFatalLineAndExitsWithOne)
{
	// These ids lie past GS_QUIT, up to the largest u32.
	for (u32 id : {14u, 15u, 255u, 0xFFFFFFFFu})
	{
		// The fatal path ends the process, so it runs in a child; "returned" would only be printed
		// if Update came back, which would make the output comparison fail.
		const ChildResult result = RunInChild([id] {
			GameStateMgrUseTable(kTable);
			GameStateMgrInit(GS_MENU);
			gGameStateCurr = id;
			GameStateMgrUpdate();
			std::printf("returned");
		});
		EXPECT_EQ(result.exitCode, 1) << id;
		EXPECT_EQ(result.out, "RK_FATAL_ERROR: invalid state!!") << id;
	}
}

// Until a state lands, entering it stops the program with one line naming it;
// so does entering any state before a table is given.
TEST(StateManagerFatal, StateNotInThisBuildIsNamedAndExitsWithOne)
{
	GameStateRow table[GS_STATE_NUM];
	std::copy(std::begin(kTable), std::end(kTable), table);
	table[GS_CREDITS] = GAME_STATE_NOT_BUILT;
	table[GS_LEVEL_USER] = GAME_STATE_NOT_BUILT;
	struct Case
	{
		const GameStateRow* table;
		u32 id;
		std::string line;
	};
	const Case cases[] = {
		{table, GS_CREDITS, "Gloam-Wend: the state GS_CREDITS (credits) is not in this build; stopping.\n"},
		{table, GS_LEVEL_USER, "Gloam-Wend: the state GS_LEVEL_USER (user level) is not in this build; stopping.\n"},
		{nullptr, GS_SPLASH, "Gloam-Wend: the state GS_SPLASH (splash screen) is not in this build; stopping.\n"},
	};
	for (const auto& [rows, id, line] : cases)
	{
		// The lambda copies rows and id through init-captures, since C++17 lambdas cannot capture
		// structured bindings.
		const ChildResult result = RunInChild([rows = rows, id = id] {
			GameStateMgrUseTable(rows);
			GameStateMgrInit(id);
			std::printf("returned");
		});
		EXPECT_EQ(result.exitCode, 1);
		EXPECT_EQ(result.out, line);
	}
}

// A row is filled all at once when its state lands; half a row would call null.
TEST(GameStateTable, EveryRowIsWholeOrEmpty)
{
	for (u32 id = 0; id < GS_STATE_NUM; ++id)
	{
		const GameStateRow& row = gGameStateTable[id];
		// Each non-null pointer adds 1, so set counts the bound functions from 0 to 6.
		const int set = (row.load != nullptr) + (row.init != nullptr) + (row.update != nullptr) +
		                (row.draw != nullptr) + (row.free != nullptr) + (row.unload != nullptr);
		EXPECT_TRUE(set == 0 || set == 6) << "row " << id << " has " << set << " of 6 functions";
	}
}
}  // namespace
