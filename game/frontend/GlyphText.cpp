/*
 * Maps characters to cells of a 26-by-3 glyph atlas and turns text into one interface instance per
 * character, made through the screen's GlyphScreen create callback. PrintText lays message glyphs
 * out left to right. The name-entry functions keep NameEntry's typed count, typedGlyphs, the caret
 * position and gUserLevelName in step: each typed character adds one glyph, one character and one
 * caret slot, and each Backspace takes them back. NameEntryStart must run before NameEntryStep,
 * which each frame gives or takes the caret with the focus and then reads typing and Backspace.
 */
#include "frontend/GlyphText.h"

#include "RKInput.h"
#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"

#include <sstream>

namespace
{
// The atlas grid. GlyphCell divides a cell's column and row by these to get its texture offset,
// and the glyph mesh spans exactly one cell, 1/26 by 1/3.
constexpr int ATLAS_COLUMNS = 26;
constexpr int ATLAS_ROWS = 3;

bool ShiftDown()
{
	return RKInputCheckCurr(RK_VK_RSHIFT) || RKInputCheckCurr(RK_VK_LSHIFT);
}

// The character the keys newly pressed this frame type, or 0.
char TypedCharacter()
{
	// Shift is tested before the plain letter scan because the same letter keys serve both cases:
	// Shift + Q gives 'Q', Q alone gives 'q'. Only the first triggered key in scan order counts.
	if (ShiftDown())
		for (char key = 'A'; key <= 'Z'; ++key)
			if (RKInputCheckTriggered(static_cast<u8>(key)))
				return key;
	// The letter keys are queried by their capital character codes, so key - 'A' + 'a' turns the
	// code into the lower-case character.
	for (char key = 'A'; key <= 'Z'; ++key)
		if (RKInputCheckTriggered(static_cast<u8>(key)))
			return static_cast<char>(key - 'A' + 'a');
	for (char key : {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'})
		if (RKInputCheckTriggered(static_cast<u8>(key)))
			return key;
	// Shift + minus is the only way to type '_'; minus alone types nothing.
	if (ShiftDown() && RKInputCheckTriggered(RK_VK_OEM_MINUS))
		return '_';
	if (RKInputCheckTriggered(RK_VK_SPACE))
		return ' ';
	return 0;
}

// Two white triangles over -0.5..0.5 in x and y. u runs from 0 to uMax and v from vMax at the
// bottom edge to 0 at the top, so the mesh shows a uMax by vMax part of the texture, which each
// instance's offset then shifts.
RKGfxVertexList* UnitSquareCreate(f32 uMax, f32 vMax)
{
	RKGfxMeshStart();
	RKGfxTriAdd(-0.5f, -0.5f, 0xFFFFFFFF, 0.0f, vMax,
	            0.5f, -0.5f, 0xFFFFFFFF, uMax, vMax,
	            -0.5f, 0.5f, 0xFFFFFFFF, 0.0f, 0.0f);
	RKGfxTriAdd(0.5f, -0.5f, 0xFFFFFFFF, uMax, vMax,
	            0.5f, 0.5f, 0xFFFFFFFF, uMax, 0.0f,
	            -0.5f, 0.5f, 0xFFFFFFFF, 0.0f, 0.0f);
	return RKGfxMeshEnd();
}
}  // namespace

// Example: 'c' is column 2, row 0, offset (2/26, 0); '0' is column 9, row 1, offset (9/26, 1/3).
// The outputs are untouched when the result is false.
bool GlyphCell(char c, f32* pOffsetU, f32* pOffsetV)
{
	int column = 0, row = 0;
	if (c >= 'a' && c <= 'z')
		column = c - 'a', row = 0;
	else if (c >= '1' && c <= '9')
		column = c - '1', row = 1;
	else if (c == '0')
		column = 9, row = 1;
	else if (c == ' ')
		column = 23, row = 1;
	else if (c == '_')
		column = 24, row = 1;
	else if (c >= 'A' && c <= 'Z')
		column = c - 'A', row = 2;
	else
		return false;
	*pOffsetU = static_cast<f32>(column) / static_cast<f32>(ATLAS_COLUMNS);
	*pOffsetV = static_cast<f32>(row) / static_cast<f32>(ATLAS_ROWS);
	return true;
}

RKGfxVertexList* GlyphMeshCreate()
{
	return UnitSquareCreate(1.0f / static_cast<f32>(ATLAS_COLUMNS), 1.0f / static_cast<f32>(ATLAS_ROWS));
}

RKGfxVertexList* CaretMeshCreate()
{
	return UnitSquareCreate(1.0f, 1.0f);
}

std::string convertInt(int value)
{
	std::ostringstream text;
	text << value;
	return text.str();
}

void PrintText(const GlyphScreen& screen, RKVec2 pos, std::string text, f32 size, int keep)
{
	// Only the screen's own glyphs: a copy the editor took of one is a level
	// object now.
	if (keep == 0)
		for (GameObjInst& inst : screen.slots)
			if ((inst.flag & INST_FLAG_ACTIVE) && inst.isUI == 1 && inst.pObject->type == TYPE_MSG_GLYPH)
				gameObjInstDestroy(&inst);
	// Each character with a cell advances pos.x by size even when create finds no free slot. A
	// character without a cell advances nothing.
	for (char c : text)
	{
		f32 u = 0.0f, v = 0.0f;
		if (!GlyphCell(c, &u, &v))
			continue;
		// The result is not kept: message glyphs are found again by type and isUI when the next
		// keep-0 print removes them.
		screen.create(screen.tables, TYPE_MSG_GLYPH, size, pos, u, v);
		pos.x += size;
	}
}

void PrintMessage(const GlyphScreen& screen, RKVec2 pos, std::string text)
{
	PrintText(screen, pos, std::move(text), 10.0f, 0);
}

void NameEntryStart(NameEntry& entry, const GlyphScreen& screen, GameObjInst* nameBox)
{
	// Resetting to the defaults forgets the pointers of the last visit but destroys nothing.
	entry = NameEntry{};
	entry.screen = screen;
	entry.sNameBox = nameBox;
	gUserLevelName.clear();
}

void TextInput(NameEntry& entry, RKVec2 boxPos, GameObjInst* caret)
{
	const char c = TypedCharacter();
	if (c == 0)
		return;
	f32 u = 0.0f, v = 0.0f;
	// Every character TypedCharacter returns has a cell, so the result is not checked.
	GlyphCell(c, &u, &v);
	// Slot k (k = typed count) lies at box x - 100 + 10 + 10k. With the box at x 225 and nothing
	// typed, the glyph goes to 135, where createCaret had put the caret, and the caret then moves
	// to 145.
	const RKVec2 pos{boxPos.x - (NAME_LEFT_OFFSET - NAME_GLYPH_SIZE) + static_cast<f32>(entry.sTypedCount) * NAME_GLYPH_SIZE,
	                 boxPos.y};
	// A null from a full table is still pushed, so typedGlyphs stays as long as sTypedCount.
	entry.typedGlyphs.push_back(entry.screen.create(entry.screen.tables, TYPE_NAME_GLYPH, NAME_GLYPH_SIZE, pos, u, v));
	++entry.sTypedCount;
	gUserLevelName += c;
	caret->posCurr.x += NAME_GLYPH_SIZE;
}

void DeleteLastChar(NameEntry& entry, GameObjInst* caret)
{
	if (entry.sTypedCount <= 0 || entry.typedGlyphs.empty())
		return;
	// A null entry still gives back its character and its caret slot.
	if (GameObjInst* glyph = entry.typedGlyphs.back())
		gameObjInstDestroy(glyph);
	entry.typedGlyphs.pop_back();
	--entry.sTypedCount;
	if (!gUserLevelName.empty())
		gUserLevelName.pop_back();
	caret->posCurr.x -= NAME_GLYPH_SIZE;
}

void createCaret(NameEntry& entry, RKVec2 boxPos, f32 leftOffset, f32 size, int exists)
{
	if (exists != 0)
		return;
	// Example: box x 225, leftOffset 100, size 10 and 3 typed gives x 225 - 100 + 30 + 10 = 165.
	const RKVec2 pos{boxPos.x - leftOffset + static_cast<f32>(entry.sTypedCount) * size + size, boxPos.y};
	entry.sCaret = entry.screen.create(entry.screen.tables, TYPE_CARET, size, pos, 0.0f, 0.0f);
}

void NameEntryStep(NameEntry& entry)
{
	// Without a name box, the slots are measured from the origin.
	const RKVec2 boxPos = entry.sNameBox ? entry.sNameBox->posCurr : RKVec2{0.0f, 0.0f};
	if (entry.sNameBoxActive && !entry.sCaretShown)
	{
		createCaret(entry, boxPos, NAME_LEFT_OFFSET, NAME_GLYPH_SIZE, 0);
		entry.sCaretShown = true;
	}
	else if (!entry.sNameBoxActive && entry.sCaretShown)
	{
		if (entry.sCaret)
			gameObjInstDestroy(entry.sCaret);
		entry.sCaret = nullptr;
		entry.sCaretShown = false;
	}

	// Typing stops at NAME_LENGTH_MAX characters, but Backspace still works at the limit.
	if (static_cast<int>(gUserLevelName.size()) < NAME_LENGTH_MAX && entry.sNameBoxActive && entry.sCaret)
		TextInput(entry, boxPos, entry.sCaret);
	if (RKInputCheckTriggered(RK_VK_BACK) && entry.sNameBoxActive && entry.sCaret)
		DeleteLastChar(entry, entry.sCaret);
}
