// The editor's side of the level file: the writer (the editor is the only
// one) and LOAD through the game's one reader with the editor's scales.
#pragma once

#include "RKTypes.h"
#include "editor/EditorScene.h"

#include <string>

// A position as the file stores it: truncated toward zero, saturated at the
// int range (NaN gives 0).
int LevelFileCoordinate(f32 value);

// The file's bytes: every placed object (not the cursor, the torch hand or an
// interface element) in slot order, three CR LF lines each: type, x, y.
std::string LevelFileBytes(const EditorScene& scene);

// Writes the level under gUserLevelName in the save folder, replacing the old
// file only once the new one is written whole. False when nothing was saved
// (a console line says why).
bool SaveLevelFile(const EditorScene& scene);

enum class EditorLoadResult
{
	Loaded,
	NotFound,   // no file, an empty or reserved name, or no documents folder
	TooLarge,   // reading stopped to keep room for the interface
};

// Reads gUserLevelName's file from the save folder into new placed objects:
// the last player read becomes the editor's player with its torch hand on its
// centre. Objects read are not in the undo history.
EditorLoadResult LoadLevelFile(EditorScene& scene);

// Slots LOAD leaves free for what the editor creates at run time: a message,
// a full name with its caret, a copy hanging on the cursor with its hand.
constexpr u32 EDITOR_LOAD_SLOTS_KEPT = 40;
