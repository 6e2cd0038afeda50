// The editor's side of the level file: the writer (the editor is the only
// one) and LOAD through the game's one reader with the editor's scales.
#pragma once

#include "RKTypes.h"
#include "editor/EditorScene.h"
#include "editor/EditorTypes.h"
#include "frontend/GlyphText.h"

#include <string>

// A position as the file stores it: truncated toward zero, saturated at the
// int range (NaN gives 0).
int LevelFileCoordinate(f32 value);

// The objects a level file of the scene holds: every placed object but the
// torch hand (and a stray cursor).
u32 LevelFileObjectCount(const EditorScene& scene);

// The file's bytes: every placed object (not the cursor, the torch hand or an
// interface element) in slot order, three CR LF lines each: type, x, y.
std::string LevelFileBytes(const EditorScene& scene);

// Whether LOAD reads the level back whole: at most EDITOR_LEVEL_OBJECTS_MAX.
bool LevelFileFits(const EditorScene& scene);

// Writes the level under gUserLevelName in the save folder, replacing the old
// file only once the new one is written whole. False when nothing was saved:
// the name may not be saved, the level does not fit, or the file could not
// be written (a console line says why).
bool SaveLevelFile(const EditorScene& scene);

enum class EditorLoadResult
{
	Loaded,
	NotFound,   // no file, an empty or reserved name, or no documents folder
	TooLarge,   // reading stopped to keep room for the interface
};

// Reads gUserLevelName's file from the save folder into new placed objects:
// the first player read becomes the editor's player with its torch hand on
// its centre; any other player is skipped, with one console line. Objects
// read are not in the undo history.
EditorLoadResult LoadLevelFile(EditorScene& scene);

// Slots LOAD leaves free for what the editor creates at run time: a message,
// a full name with its caret, a copy hanging on the cursor with its hand.
constexpr u32 EDITOR_LOAD_SLOTS_KEPT = 40;

// The most the interface holds when LOAD reads: its elements, a full name
// with its caret, and a message (none is longer than 40 characters).
constexpr u32 EDITOR_INTERFACE_SLOTS_MOST = EDITOR_INTERFACE_ELEMENTS + NAME_LENGTH_MAX + 1 + 40;

// The most objects a level may hold. With the fullest interface, LOAD reads
// such a level whole (its player's hand included) and still keeps its slots
// free; a file it had to cut short gave more objects than this. So SAVE never
// writes what LOAD cannot read back, nor a cut-short level over its file.
constexpr u32 EDITOR_LEVEL_OBJECTS_MAX = 1900;
static_assert(EDITOR_INTERFACE_SLOTS_MOST + EDITOR_LEVEL_OBJECTS_MAX + 1 + EDITOR_LOAD_SLOTS_KEPT < GAME_OBJ_INST_MAX);
