// The main menu (GS_MENU): a small dark scene the player walks through to
// one of three buttons, START (the level select), CONTROL (the options
// pop-up, with the credits) and EXIT.
#pragma once

void GameStateMenuLoad();
void GameStateMenuInit();
void GameStateMenuUpdate();
void GameStateMenuDraw();
void GameStateMenuFree();
void GameStateMenuUnload();
