// The game's state table. A state takes its row when it lands: its header
// included here and GAME_STATE_ROW(stem) in place of GAME_STATE_NOT_BUILT.
#include "GameStateTable.h"

#include "editor/GameStateEditor.h"
#include "frontend/Credits.h"
#include "frontend/LevelSelect.h"
#include "frontend/MainMenu.h"
#include "levels/LevelStates.h"
#include "splash/Velmont.h"

const GameStateRow gGameStateTable[GS_STATE_NUM] = {
	/* GS_EDITOR       */ GAME_STATE_ROW(GameStateEditor),
	/* GS_LEVEL_0      */ GAME_STATE_ROW(GameStateLevel_0),
	/* GS_LEVEL_1      */ GAME_STATE_ROW(GameStateLevel_1),
	/* GS_LEVEL_2      */ GAME_STATE_ROW(GameStateLevel_2),
	/* GS_LEVEL_3      */ GAME_STATE_ROW(GameStateLevel_3),
	/* GS_LEVEL_4      */ GAME_STATE_ROW(GameStateLevel_4),
	/* GS_LEVEL_5      */ GAME_STATE_ROW(GameStateLevel_5),
	/* GS_LEVEL_USER   */ GAME_STATE_ROW(GameStateLevel_User),
	/* GS_MENU         */ GAME_STATE_ROW(GameStateMenu),
	/* GS_LEVEL_SELECT */ GAME_STATE_ROW(GameStateLS),
	/* GS_SPLASH       */ GAME_STATE_ROW(Velmont),
	/* GS_CREDITS      */ GAME_STATE_ROW(Credits),
};
