// The level select (GS_LEVEL_SELECT): the six built-in levels, the skill
// points spent on battery and health, the level editor, the user level
// typed by name, and the way back to the main menu.
#pragma once

void GameStateLSLoad();
void GameStateLSInit();
void GameStateLSUpdate();
void GameStateLSDraw();
void GameStateLSFree();
void GameStateLSUnload();
