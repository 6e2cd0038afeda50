/*
 * Binds the current state's six callbacks from the table set by GameStateMgrUseTable, which must
 * be set before GameStateMgrInit. Init gives all four state ids one id and binds it. Update
 * rebinds for gGameStateCurr, leaves GS_RESTART and GS_QUIT alone, and ends the process with exit
 * code 1 on an id not below GS_STATE_NUM or a row with any null callback.
 */
#include "core/GameStateMgr.h"

#include <cstdio>
#include <cstdlib>

u32 gGameStateInit = 0;
u32 gGameStateCurr = 0;
u32 gGameStatePrev = 0;
u32 gGameStateNext = 0;

GameStateFn GameStateLoad   = nullptr;
GameStateFn GameStateInit   = nullptr;
GameStateFn GameStateUpdate = nullptr;
GameStateFn GameStateDraw   = nullptr;
GameStateFn GameStateFree   = nullptr;
GameStateFn GameStateUnload = nullptr;

namespace
{
const GameStateRow* sTable = nullptr;

struct StateNames
{
	const char* id;
	const char* what;
};

// Indexed by state id, so the order must follow the GS_ ids; used only in the stop message.
const StateNames kNames[GS_STATE_NUM] = {
	{"GS_EDITOR", "level editor"},
	{"GS_LEVEL_0", "built-in level 1"},
	{"GS_LEVEL_1", "built-in level 2"},
	{"GS_LEVEL_2", "built-in level 3"},
	{"GS_LEVEL_3", "built-in level 4"},
	{"GS_LEVEL_4", "built-in level 5"},
	{"GS_LEVEL_5", "built-in level 6"},
	{"GS_LEVEL_USER", "user level"},
	{"GS_MENU", "main menu"},
	{"GS_LEVEL_SELECT", "level select"},
	{"GS_SPLASH", "splash screen"},
	{"GS_CREDITS", "credits"},
};

// A row counts as built only when all six callbacks are set; a null table has no built rows.
bool RowBuilt(const GameStateRow* table, u32 id)
{
	if (!table)
		return false;
	const GameStateRow& row = table[id];
	return row.load && row.init && row.update && row.draw && row.free && row.unload;
}
}  // namespace

void GameStateMgrInit(u32 id)
{
	gGameStateInit = id;
	gGameStateNext = id;
	gGameStatePrev = id;
	gGameStateCurr = id;
	GameStateMgrUpdate();
}

void GameStateMgrUpdate()
{
	// A restart keeps the callbacks already bound, and quitting needs none.
	if (gGameStateCurr == GS_RESTART || gGameStateCurr == GS_QUIT)
		return;

	// Checked before RowBuilt, whose table[id] would otherwise read past the table.
	if (gGameStateCurr >= GS_STATE_NUM)
	{
		std::printf("RK_FATAL_ERROR: invalid state!!");
		std::fflush(stdout);
		std::exit(1);
	}

	if (!RowBuilt(sTable, gGameStateCurr))
	{
		// Better a plain stop than running a screen that does not exist yet.
		std::printf("Gloam-Wend: the state %s (%s) is not in this build; stopping.\n",
		            kNames[gGameStateCurr].id, kNames[gGameStateCurr].what);
		std::fflush(stdout);
		std::exit(1);
	}

	const GameStateRow& row = sTable[gGameStateCurr];
	GameStateLoad   = row.load;
	GameStateInit   = row.init;
	GameStateUpdate = row.update;
	GameStateDraw   = row.draw;
	GameStateFree   = row.free;
	GameStateUnload = row.unload;
}

void GameStateMgrUseTable(const GameStateRow* table)
{
	sTable = table;
}
