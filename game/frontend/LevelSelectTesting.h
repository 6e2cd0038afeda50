// Test seam of the level select: a copy of its statics as they are now. Only test
// programs call it.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

struct LevelSelectView
{
	int                selectedItem;
	bool               keyboardMode;
	int                peekLevel;
	int                levelsCompleted;
	int                skillPoints;
	f32                fadeOpacity;
	int                fadeState;
	bool               nameBoxActive;
	int                typedCount;
	bool               caretShown;  // a caret instance exists
	RKVec2             caretPos;
	RKVec2             highlightPos;
	RKVec2             cursorPos;
	int                messageGlyphs;  // TYPE_MSG_GLYPH instances
	int                nameGlyphs;     // TYPE_NAME_GLYPH instances
};

LevelSelectView LevelSelectViewForTests();
