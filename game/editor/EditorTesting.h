// Test seam of the level editor: a view of its statics. Only test programs
// call it.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"
#include "editor/EditorPlayTest.h"
#include "editor/EditorScene.h"

#include <string>

struct EditorView
{
	const EditorScene*   scene;
	bool                 playTest;
	int                  fadeState;
	f32                  fadeOpacity;
	RKVec2               savedCamera;
	const PlayTestState* play;
	std::string          message;  // the message shown last
	bool                 nameBoxActive;
	const GameObjInst*   caret;
	const GameObjInst*   lightMask;
};

EditorView EditorViewForTests();

// The play-test's carried-over flip, arrows, facing and zoom as the program
// starts them, for a test that must not inherit another test's.
void EditorPlayTestResetForTests();
