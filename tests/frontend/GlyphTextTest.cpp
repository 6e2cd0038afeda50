// The glyph printer and the name entry over a screen's own instance table,
// with scripted keys through the headless engine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "frontend/GlyphText.h"
#include "system/SystemFixture.h"

namespace
{
using rkplat::testing::KeyEvent;

// Shared by every test in this file; each SetUp resets it, so slots and counts never carry over
// from one test to the next.
GameObjTables<TYPE_MAX> sTables;

class GlyphScreenTest : public HeadlessSystem
{
protected:
	// The order matters: the engine and window come first, then the tables are emptied and the
	// object types stamped, and only then are the screen and the name box built on them. The box
	// sits at (225, -215), and its y is where the caret is expected.
	void SetUp() override
	{
		HeadlessSystem::SetUp();
		OpenWindow();
		gameObjTablesReset(sTables);
		// Each object entry gets its own index as its type, because OfType matches on
		// inst.pObject->type.
		for (u32 type : {TYPE_NAME_GLYPH, TYPE_MSG_GLYPH, TYPE_CARET, kBoxType})
			sTables.sGameObjList[type].type = type;
		screen_ = GlyphScreenOf(sTables);
		const RKVec2 boxPos{225.0f, -215.0f};
		GameObjInst* box = gameObjInstCreate(sTables, kBoxType, 1.0f, &boxPos, nullptr, 0.0f, nullptr);
		// A stale name, so that the test expecting "" after start shows that NameEntryStart
		// empties it.
		gUserLevelName = "left from before";
		NameEntryStart(entry_, screen_, box);
		// Focus is on by default so typing reaches the name; the focus test turns it off itself.
		entry_.sNameBoxActive = true;
	}

	// All active instances of a type, in slot order.
	static std::vector<const GameObjInst*> OfType(u32 type)
	{
		// The result follows table slot order, not creation order; a freed low slot is reused
		// before higher ones.
		std::vector<const GameObjInst*> found;
		for (const GameObjInst& inst : sTables.sGameObjInstList)
			if ((inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == type)
				found.push_back(&inst);
		return found;
	}

	// One frame: the pump's keys, then the screen's name-entry step.
	void Frame(std::vector<KeyEvent> keys)
	{
		// Keys are pumped first so that NameEntryStep reads this frame's pressed state.
		PumpAndUpdate(std::move(keys));
		NameEntryStep(entry_);
	}

	static constexpr u32 kBoxType = TYPE_NAME_BOX;
	GlyphScreen screen_{};
	NameEntry   entry_;
};

// Collects x positions so a whole row can be checked with one vector comparison.
std::vector<f32> Xs(const std::vector<const GameObjInst*>& glyphs)
{
	std::vector<f32> xs;
	for (const GameObjInst* glyph : glyphs)
		xs.push_back(glyph->posCurr.x);
	return xs;
}

TEST_F(GlyphScreenTest, PrintedTextTakesOneCellPerCharacterWithOne)
{
	// There are 19 characters at 10 per cell from x 135, so glyph k sits at 135 + 10k, with the
	// space at k = 4.
	PrintText(screen_, RKVec2{135.0f, -190.0f}, "File does not exist", 10.0f, 0);
	std::vector<const GameObjInst*> glyphs = OfType(TYPE_MSG_GLYPH);
	ASSERT_EQ(glyphs.size(), 19u) << "spaces have a cell";
	for (size_t k = 0; k < glyphs.size(); ++k)
	{
		EXPECT_FLOAT_EQ(glyphs[k]->posCurr.x, 135.0f + 10.0f * static_cast<f32>(k));
		EXPECT_FLOAT_EQ(glyphs[k]->posCurr.y, -190.0f);
		EXPECT_EQ(glyphs[k]->scale, 10.0f);
		EXPECT_EQ(glyphs[k]->isUI, 1);
	}
	// 'F' is row 2 column 5; the space row 1 column 23
	EXPECT_FLOAT_EQ(glyphs[0]->texOffsetU, 5.0f / 26.0f);
	// The atlas cell maps to U = column / 26 and V = row / 3, so 'F' at column 5, row 2 gives 5/26
	// and 2/3.
	EXPECT_FLOAT_EQ(glyphs[0]->texOffsetV, 2.0f / 3.0f);
	EXPECT_FLOAT_EQ(glyphs[4]->texOffsetU, 23.0f / 26.0f);
	EXPECT_FLOAT_EQ(glyphs[4]->texOffsetV, 1.0f / 3.0f);

	// a minus has no cell and takes no room
	PrintText(screen_, RKVec2{20.0f, -170.0f}, convertInt(-3), 20.0f, 0);
	glyphs = OfType(TYPE_MSG_GLYPH);
	ASSERT_EQ(glyphs.size(), 1u);
	EXPECT_FLOAT_EQ(glyphs[0]->posCurr.x, 20.0f);
	EXPECT_FLOAT_EQ(glyphs[0]->texOffsetU, 2.0f / 26.0f);
	EXPECT_FLOAT_EQ(glyphs[0]->texOffsetV, 1.0f / 3.0f);

	// keep 1 stacks a second copy; keep 0 clears both before printing
	PrintText(screen_, RKVec2{20.0f, -170.0f}, "3", 20.0f, 1);
	EXPECT_EQ(OfType(TYPE_MSG_GLYPH).size(), 2u);
	// Both x values show that only "ok" remains, drawn at 10 per cell from the origin.
	PrintMessage(screen_, RKVec2{0.0f, 0.0f}, "ok");
	EXPECT_EQ(Xs(OfType(TYPE_MSG_GLYPH)), (std::vector<f32>{0.0f, 10.0f}));
	EXPECT_EQ(convertInt(0), "0");
	EXPECT_EQ(convertInt(-12), "-12");
}

struct TypingCase
{
	const char*                        name;
	std::vector<std::vector<KeyEvent>> frames;  // the key events before each frame
	// The expected gUserLevelName after every frame has run.
	std::string                        typed;
};

class Typing : public GlyphScreenTest, public ::testing::WithParamInterface<TypingCase>
{
};

// Each character becomes two frames, key down and then key up, so each press is counted once.
std::vector<std::vector<KeyEvent>> Presses(const std::string& keys)
{
	std::vector<std::vector<KeyEvent>> frames;
	for (char c : keys)
	{
		// letters are typed by their capital's key code
		const u8 key = static_cast<u8>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
		frames.push_back({{key, true}});
		frames.push_back({{key, false}});
	}
	return frames;
}

TEST_P(Typing, NameGlyphsAndCaretFollowTheName)
{
	for (const std::vector<KeyEvent>& keys : GetParam().frames)
		Frame(keys);
	const std::string& typed = GetParam().typed;
	EXPECT_EQ(gUserLevelName, typed);
	// sTypedCount must track the name's length, including after backspaces.
	EXPECT_EQ(entry_.sTypedCount, static_cast<int>(typed.size()));
	std::vector<const GameObjInst*> glyphs = OfType(TYPE_NAME_GLYPH);
	ASSERT_EQ(glyphs.size(), typed.size());
	for (size_t k = 0; k < typed.size(); ++k)
	{
		f32 u, v;
		ASSERT_TRUE(GlyphCell(typed[k], &u, &v));
		EXPECT_EQ(glyphs[k]->texOffsetU, u) << k;
		EXPECT_EQ(glyphs[k]->texOffsetV, v) << k;
		EXPECT_FLOAT_EQ(glyphs[k]->posCurr.x, 135.0f + 10.0f * static_cast<f32>(k));
	}
	ASSERT_NE(entry_.sCaret, nullptr);
	// The caret sits one cell past the last glyph: for "PQ", x = 135 + 20 = 155.
	EXPECT_FLOAT_EQ(entry_.sCaret->posCurr.x, 135.0f + 10.0f * static_cast<f32>(typed.size()));
	EXPECT_FLOAT_EQ(entry_.sCaret->posCurr.y, -215.0f);
}

// Turns a braced list of frames into the vector that TypingCase holds.
std::vector<std::vector<KeyEvent>> Frames(std::initializer_list<std::vector<KeyEvent>> frames)
{
	return frames;
}

// There are nineteen lowercase presses, then 'T' as the twentieth; the expected name stops at
// nineteen, so the twentieth press is refused.
std::vector<std::vector<KeyEvent>> TwentyLetters()
{
	auto frames = Presses("abcdefghijklmnopqrs");
	auto more = Presses("T");
	frames.insert(frames.end(), more.begin(), more.end());
	return frames;
}

INSTANTIATE_TEST_SUITE_P(
	NameEntry, Typing,
	::testing::Values(
		TypingCase{"ShiftPThenQ", Frames({{{RK_VK_LSHIFT, true}, {'P', true}}, {{'P', false}, {'Q', true}}}), "PQ"},
		TypingCase{"RightShift", Frames({{{RK_VK_RSHIFT, true}, {'Z', true}}}), "Z"},
		TypingCase{"ShiftOneIsOne", Frames({{{RK_VK_LSHIFT, true}, {'1', true}}}), "1"},
		TypingCase{"DigitsAndSpace", Presses("90 1"), "90 1"},
		TypingCase{"MinusAloneTypesNothing", Frames({{{RK_VK_OEM_MINUS, true}}}), ""},
		TypingCase{"ShiftMinusIsUnderscore", Frames({{{RK_VK_RSHIFT, true}, {RK_VK_OEM_MINUS, true}}}), "_"},
		// the key nearer to 'A' wins, the other is lost
		TypingCase{"TwoLettersInOneFrame", Frames({{{'D', true}, {'B', true}}}), "b"},
		TypingCase{"NineteenthTakenTwentiethNot", TwentyLetters(), "abcdefghijklmnopqrs"},
		TypingCase{"BackspaceOnNothing", Frames({{{RK_VK_BACK, true}}, {{RK_VK_BACK, false}}}), ""},
		TypingCase{"BackspaceRemovesTheLast",
		           Frames({{{'A', true}}, {{'A', false}, {'B', true}}, {{'B', false}, {RK_VK_BACK, true}}}), "a"},
		// typed and removed in the same frame
		TypingCase{"KeyAndBackspaceTogether", Frames({{{'A', true}}, {{'B', true}, {RK_VK_BACK, true}}}), "a"}),
	[](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(GlyphScreenTest, NameStartsEmptyAndTheCaretComesWithTheFocus)
{
	EXPECT_EQ(gUserLevelName, "");
	// Without focus a key press types nothing and no caret is made.
	entry_.sNameBoxActive = false;
	Frame({{'A', true}});
	EXPECT_EQ(entry_.sCaret, nullptr);
	EXPECT_EQ(gUserLevelName, "");

	entry_.sNameBoxActive = true;
	// Regaining focus makes exactly one caret, at the start x of 135 because the name is still
	// empty.
	Frame({{'A', false}});
	ASSERT_NE(entry_.sCaret, nullptr);
	EXPECT_FLOAT_EQ(entry_.sCaret->posCurr.x, 135.0f);
	EXPECT_EQ(OfType(TYPE_CARET).size(), 1u);

	entry_.sNameBoxActive = false;
	// Losing focus destroys the caret instance as well as clearing the pointer.
	Frame({});
	EXPECT_EQ(entry_.sCaret, nullptr);
	EXPECT_TRUE(OfType(TYPE_CARET).empty());
}

TEST_F(GlyphScreenTest, BackspaceRemovesTheLastTypedAfterAMessageCameAndWent)
{
	// a message takes the low slots, a letter goes above it; once the message
	// is cleared the next letter takes a slot below the first one
	PrintText(screen_, RKVec2{0.0f, 0.0f}, "xy", 10.0f, 1);
	Frame({{'A', true}});
	// Keep 0 with an empty string only clears the message glyphs, which frees the low slots for
	// the next letter.
	PrintText(screen_, RKVec2{0.0f, 0.0f}, "", 10.0f, 0);
	Frame({{'A', false}, {'B', true}});
	Frame({{'B', false}, {RK_VK_BACK, true}});

	EXPECT_EQ(gUserLevelName, "a");
	std::vector<const GameObjInst*> glyphs = OfType(TYPE_NAME_GLYPH);
	ASSERT_EQ(glyphs.size(), 1u);
	// U = 0 is column 0, the cell of 'a': backspace removed 'b' even though 'b' held the lower
	// slot.
	EXPECT_FLOAT_EQ(glyphs[0]->texOffsetU, 0.0f) << "the glyph of 'a' stays";
	EXPECT_FLOAT_EQ(glyphs[0]->posCurr.x, 135.0f);
	// With one letter left, the caret is at 135 + 10 = 145.
	EXPECT_FLOAT_EQ(entry_.sCaret->posCurr.x, 145.0f);
}

TEST_F(GlyphScreenTest, FullTableStillTakesTheNameButShowsNoGlyph)
{
	// This frame creates the caret while slots are still free.
	Frame({});  // the caret
	// Fills every remaining slot; creation returns null once the table is full.
	while (gameObjInstCreate(sTables, TYPE_MSG_GLYPH, 1.0f, nullptr, nullptr, 0.0f, nullptr))
	{
	}
	Frame({{'A', true}});
	// The name takes the letter even though no glyph instance can be made.
	EXPECT_EQ(gUserLevelName, "a");
	EXPECT_TRUE(OfType(TYPE_NAME_GLYPH).empty());
	Frame({{'A', false}, {RK_VK_BACK, true}});
	EXPECT_EQ(gUserLevelName, "");
	// Backspace still shortens the name and the count with no glyph to remove.
	EXPECT_EQ(entry_.sTypedCount, 0);
}

}  // namespace
