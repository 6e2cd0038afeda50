// Text without a font renderer, for the level select and the level editor:
// every character is one interface instance showing one cell of the glyph
// atlas "lucida_console_f_tex.png" (26 columns by 3 rows), and the name
// entry with which the player types gUserLevelName.
//
// A screen uses these through two records of its own:
// - GlyphScreen, a view of its instance table (GlyphScreenOf(sTables));
// - NameEntry, its typed count, name box, focus and caret.
// The screen builds the glyph and caret meshes (GlyphMeshCreate,
// CaretMeshCreate) for TYPE_NAME_GLYPH, TYPE_MSG_GLYPH and TYPE_CARET,
// draws them with font_TEX at each instance's texOffsetU / texOffsetV (the
// caret with TEX_INDCATOR_TEX), and rebuilds every transform after its
// name-entry step, so a glyph made in an Update is drawn in the same frame.
#pragma once

#include "RKGraphics.h"
#include "RKTypes.h"
#include "core/GameObject.h"

#include <span>
#include <string>
#include <vector>

constexpr int NAME_LENGTH_MAX  = 19;     // characters of gUserLevelName
constexpr f32 NAME_GLYPH_SIZE  = 10.0f;  // a typed glyph and the caret are 10 by 10
constexpr f32 NAME_LEFT_OFFSET = 100.0f; // the first glyph's slot begins this far left of the box centre

// A screen's instance table as the glyph functions see it.
struct GlyphScreen
{
	std::span<GameObjInst> slots;
	// Makes an interface instance (isUI 1, not dragged, no velocity, direction
	// 0) with a texture offset; null when every slot is in use.
	GameObjInst* (*create)(void* tables, u32 type, f32 scale, const RKVec2& pos, f32 u, f32 v);
	void* tables;
};

template <u32 TypeMax>
GlyphScreen GlyphScreenOf(GameObjTables<TypeMax>& tables)
{
	auto create = [](void* t, u32 type, f32 scale, const RKVec2& pos, f32 u, f32 v) {
		return gameObjInstCreate(*static_cast<GameObjTables<TypeMax>*>(t), type, scale, &pos, nullptr, 0.0f,
		                         nullptr, 0, 1, u, v);
	};
	return GlyphScreen{tables.sGameObjInstList, create, &tables};
}

// A screen's name entry.
struct NameEntry
{
	GlyphScreen  screen{};
	int          sTypedCount = 0;      // typed glyphs shown; the name's length
	GameObjInst* sNameBox = nullptr;   // 200 by 20, centred on its position
	bool         sNameBoxActive = false;  // the box has the typing focus
	bool         sCaretShown = false;  // a caret was made for this focus
	GameObjInst* sCaret = nullptr;     // null while none exists
	// The typed glyphs in typing order (null for one that found no slot), so
	// Backspace removes the last one typed whatever else came and went.
	std::vector<GameObjInst*> typedGlyphs;
};

// The atlas cell of a character: 'a'..'z' row 0, '1'..'9' and '0' row 1
// columns 0..9, ' ' row 1 column 23, '_' row 1 column 24, 'A'..'Z' row 2. The
// offset is (column / 26, row / 3). False for a character without a cell.
bool GlyphCell(char c, f32* pOffsetU, f32* pOffsetV);

// A unit square showing one atlas cell (u 0..1/26, v 0..1/3), and the caret's
// unit square showing its whole picture. The caller checks the result.
RKGfxVertexList* GlyphMeshCreate();
RKGfxVertexList* CaretMeshCreate();

// The decimal text of an int: "0", "-12".
std::string convertInt(int value);

// Prints `text` from `pos`, one TYPE_MSG_GLYPH of size by size per character
// with a cell, `size` apart; characters without a cell take no room. keep 0
// first removes every TYPE_MSG_GLYPH interface instance of the screen.
void PrintText(const GlyphScreen& screen, RKVec2 pos, std::string text, f32 size, int keep);
// The editor's form: the latest message only, at size 10.
void PrintMessage(const GlyphScreen& screen, RKVec2 pos, std::string text);

// A screen's Init: the name empty, nothing typed, no focus and no caret (a
// caret from the last visit was destroyed by Free and is forgotten here).
void NameEntryStart(NameEntry& entry, const GlyphScreen& screen, GameObjInst* nameBox);

// Takes at most one character from the keys newly pressed this frame, in this
// order: Shift + a letter (capital), a letter, '1'..'9', '0', Shift + minus
// ('_'), Space. Appends it to gUserLevelName, shows its glyph at the next
// slot of the box at `boxPos` and moves the caret on by one slot.
void TextInput(NameEntry& entry, RKVec2 boxPos, GameObjInst* caret);
// Removes the last typed character and its glyph and moves the caret back;
// nothing when nothing is typed.
void DeleteLastChar(NameEntry& entry, GameObjInst* caret);
// Unless `exists`, makes the caret on the slot of the next character:
// (box x - leftOffset + (typed + 1) * size, box y), size by size.
void createCaret(NameEntry& entry, RKVec2 boxPos, f32 leftOffset, f32 size, int exists);

// The name entry's frame step: the caret made when the focus was given or
// destroyed when it was taken, then typing (up to 19 characters) and
// Backspace while the box has the focus and a caret exists.
void NameEntryStep(NameEntry& entry);
