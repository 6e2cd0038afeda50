// The game's state table: one row for each state, from the splash screen to
// the editor. It sits above every folder of states, which the manager in
// core/ knows nothing of; main() hands it over, tests pass tables of their own.
#pragma once

#include "core/GameStateMgr.h"

extern const GameStateRow gGameStateTable[GS_STATE_NUM];
