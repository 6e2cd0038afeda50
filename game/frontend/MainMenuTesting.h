// Test seams of the main menu: a copy of its statics as they are now, and a
// way to put the player anywhere. Only test programs call them.
#pragma once

#include "RKTypes.h"
#include "frontend/MenuWalker.h"

struct MainMenuView
{
	bool            hasPlayer;
	RKVec2          playerPos;
	RKVec2          playerVel;
	MenuWalkerFlags walker;
	bool            facingLeft;
	f32             torchAngle;  // degrees
	int             menuItem;    // 0 none, 1 START, 2 CONTROL, 3 EXIT
	bool            mouseMode;
	f32             startOpacity, controlOpacity, exitOpacity;
	f32             fadeOpacity;
	int             fadeState;
	bool            optionsOpen;
	int             optionsItem;
	bool            optionsLock;
	f32             fullScreenOpacity, volumeUpOpacity, volumeDownOpacity, backOpacity;
	bool            confirmOpen;
};

MainMenuView MainMenuViewForTests();

// Puts the player at a point, at rest.
void MainMenuPlacePlayerForTests(RKVec2 pos);
