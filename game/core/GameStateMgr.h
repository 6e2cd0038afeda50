// The game-state manager: state ids, the four id globals and the six
// function pointers of the state being run. Every screen is one state of six
// functions without arguments or result; a state leaves by writing the next
// id into gGameStateNext, and only the main loop moves between states.
#pragma once

#include "RKTypes.h"

// State ids. 0 to 11 are states; GS_RESTART and GS_QUIT only tell the main
// loop what to do.
constexpr u32 GS_EDITOR       = 0;
constexpr u32 GS_LEVEL_0      = 1;   // built-in level 1, the tutorial
constexpr u32 GS_LEVEL_1      = 2;
constexpr u32 GS_LEVEL_2      = 3;
constexpr u32 GS_LEVEL_3      = 4;
constexpr u32 GS_LEVEL_4      = 5;
constexpr u32 GS_LEVEL_5      = 6;   // built-in level 6, the last
constexpr u32 GS_LEVEL_USER   = 7;
constexpr u32 GS_MENU         = 8;
constexpr u32 GS_LEVEL_SELECT = 9;
constexpr u32 GS_SPLASH       = 10;  // the first state
constexpr u32 GS_CREDITS      = 11;
constexpr u32 GS_RESTART      = 12;  // the state that asked runs its Init again, without Unload and Load
constexpr u32 GS_QUIT         = 13;  // the main loop ends

constexpr u32 GS_STATE_NUM = 12;  // ids that have a row in a state table

typedef void (*GameStateFn)();

// One row of a state table: the six functions of one state.
struct GameStateRow
{
	GameStateFn load;
	GameStateFn init;
	GameStateFn update;
	GameStateFn draw;
	GameStateFn free;
	GameStateFn unload;
};

// The row of a state whose functions are stem + Load, Init, Update, Draw,
// Free and Unload, e.g. GAME_STATE_ROW(Velmont).
#define GAME_STATE_ROW(stem) \
	GameStateRow { stem##Load, stem##Init, stem##Update, stem##Draw, stem##Free, stem##Unload }

// The row of a state that is not in this build: entering it ends the program
// with a line that names it.
#define GAME_STATE_NOT_BUILT \
	GameStateRow { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr }

extern u32 gGameStateInit;  // the id given to GameStateMgrInit
extern u32 gGameStateCurr;  // the state being run
extern u32 gGameStatePrev;  // the state that ran before it (read by a restart)
extern u32 gGameStateNext;  // where the current state goes; equal to gGameStateCurr while it runs

extern GameStateFn GameStateLoad;
extern GameStateFn GameStateInit;
extern GameStateFn GameStateUpdate;
extern GameStateFn GameStateDraw;
extern GameStateFn GameStateFree;
extern GameStateFn GameStateUnload;

// All four ids become `id`, then the state's functions are bound.
void GameStateMgrInit(u32 id);

// Binds the six pointers to the functions of gGameStateCurr. GS_RESTART and
// GS_QUIT leave them; any other id beyond the table ends the program with
// "RK_FATAL_ERROR: invalid state!!" and exit code 1, and so (with its own
// line) does a state not in this build.
void GameStateMgrUpdate();

// The table GameStateMgrUpdate binds from, GS_STATE_NUM rows indexed by id:
// the game's own (GameStateTable.h) or a test's. Until one is given, every
// state is one not in this build.
void GameStateMgrUseTable(const GameStateRow* table);
