// The level editor state (GS_EDITOR): reached from the level select, back
// there by EXIT.
#pragma once

void GameStateEditorLoad();
void GameStateEditorInit();
void GameStateEditorUpdate();
void GameStateEditorDraw();
void GameStateEditorFree();
void GameStateEditorUnload();
