// What one click reaches in the editor run by the real program: a click that
// a button or the save confirmation used leaves the level behind it alone;
// a copy on the cursor that something destroys ends the drag, and a copied
// message glyph is a level object.
#include "EditorBed.h"

#include <algorithm>
#include <vector>

using namespace edbed;

namespace
{
int CountDragged()
{
	int n = 0;
	for (const GameObjInst& inst : EditorViewForTests().scene->tables.sGameObjInstList)
		n += EditorInUse(inst) && inst.dragged;
	return n;
}

// A platform lies behind every button and behind Yes and No; clicking each
// works the button and copies nothing, the confirmation's answers included.
TEST_F(Editor, AClickABoxOrButtonUsedCopiesNothingBehindIt)
{
	struct Case
	{
		const char* name;
		RKVec2      clicked;
		bool        escapeAfter;  // PLAY started a play-test
		bool        boxUpAfter;
	};
	const Case cases[] = {
		{"name box", kNameBox, false, false},
		{"PLAY", kPlay, true, false},
		{"SAVE", kSave, false, true},
		{"No", kNo, false, false},
		{"SAVE again", kSave, false, true},
		{"Yes", kYes, false, false},
	};
	// Each platform overlaps its button's spot without the drop's cursor
	// touching another button.
	const RKVec2 behind[] = {kNameBox, {-100, -275}, {-300, -275}, kNo, kYes};
	int f = Name(kStart, "hall");
	f = Place(f, kPalettePlayer, {200, 50});
	for (const RKVec2& spot : behind)
		f = Place(f, kPalettePlatform, spot);
	After(f - 1, [] { ASSERT_EQ(CountPlaced(TYPE_PLATFORM), 5); });

	for (const Case& c : cases)
	{
		f = Click(f, c.clicked);
		After(f - 1, [c] {
			EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 5) << c.name;
			EXPECT_EQ(CountDragged(), 0) << c.name;
			EXPECT_FALSE(View().scene->dragging) << c.name;
			EXPECT_EQ(View().scene->confirmUp, c.boxUpAfter) << c.name;
		});
		if (c.escapeAfter)
		{
			After(f, [c] { EXPECT_TRUE(View().playTest) << c.name; });
			f = Tap(f + 2, RK_VK_ESCAPE);
		}
	}
	After(f - 2, [] { EXPECT_EQ(View().message, "Save successful"); });
	S().lastFrame = f + 1;
	Run();
	const std::string saved = ReadFile(save_ / "hall.txt");
	EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 6 * 3) << "the player and five platforms";
}

// A zoom copy hung over PLAY is walked into in the play-test: it is gone and
// so is the drag, so the palette gives copies again after Esc.
TEST_F(Editor, APowerUpTakenOffTheCursorEndsTheDrag)
{
	int f = Place(kStart, kPalettePlayer, {-50, -150});  // above PLAY, with nothing below
	f = Click(f, kPaletteZoom);
	f = Click(f, kPlay);  // the copy stays on the cursor and the play-test starts
	After(f - 1, [] {
		EXPECT_TRUE(View().playTest);
		EXPECT_EQ(CountDragged(), 1);
	});
	f += 90;  // the player falls through the power-up
	After(f, [] {
		EXPECT_EQ(CountPlaced(TYPE_ZOOM), 0);
		EXPECT_TRUE(View().play->zoom.active);
		EXPECT_FALSE(View().scene->dragging);
	});
	f = Tap(f + 1, RK_VK_ESCAPE);
	// the zoom carries over to the next play-test, also another test's; he
	// would fall out of the level before it ran its course
	After(f - 1, [] {
		EXPECT_FALSE(View().playTest);
		EditorPlayTestResetForTests();
	});
	f = Click(f, kPalettePlatform);
	After(f - 1, [] { EXPECT_EQ(CountDragged(), 1) << "the palette gives a copy"; });
	f = Click(f, {200, 0});
	After(f - 1, [] { EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 1); });
	S().lastFrame = f;
	Run();
}

// A message glyph copied onto the cursor and held over SAVE survives the
// message SAVE prints; placed, it survives the next message and stays where
// it was put when the view scrolls, as the level's objects do.
TEST_F(Editor, ACopiedMessageGlyphIsALevelObject)
{
	auto placedGlyphs = [] {
		std::vector<const GameObjInst*> glyphs;
		for (const GameObjInst& inst : View().scene->tables.sGameObjInstList)
			if (EditorInUse(inst) && inst.isUI == 0 && EditorTypeOf(inst) == TYPE_MSG_GLYPH)
				glyphs.push_back(&inst);
		return glyphs;
	};
	int f = Click(kStart, kSave);  // "Required file name" at the bottom right
	f = Click(f, {100, -275});     // a copy of one of its glyphs
	After(f - 1, [] { EXPECT_EQ(CountDragged(), 1); });
	f = Click(f, kSave);  // kept on the cursor; the message is printed again
	After(f - 1, [placedGlyphs] {
		EXPECT_EQ(View().message, "Required file name");
		ASSERT_EQ(placedGlyphs().size(), 1u);
		EXPECT_EQ(placedGlyphs()[0]->dragged, 1);
		EXPECT_TRUE(View().scene->dragging);
	});
	f = Click(f, {200, 0});
	f = Click(f, kSave);
	After(f - 1, [placedGlyphs] {
		ASSERT_EQ(placedGlyphs().size(), 1u);
		EXPECT_EQ(placedGlyphs()[0]->dragged, 0);
		EXPECT_FALSE(View().scene->dragging);
	});
	// four frames at the left edge scroll the view 16 to the left
	PointPixel(f, 0, 300);
	PointPixel(f + 4, 400, 300);
	After(f + 3, [placedGlyphs] {
		ASSERT_EQ(placedGlyphs().size(), 1u);
		EXPECT_FLOAT_EQ(placedGlyphs()[0]->posCurr.x, 200.0f);
		EXPECT_FLOAT_EQ(placedGlyphs()[0]->posCurr.y, 0.0f);
		EXPECT_FLOAT_EQ(View().scene->saveButton->posCurr.x, kSave.x - 16.0f);
	});
	f = Click(f + 5, kPalettePlatform, RK_VK_LBUTTON, {-16, 0});
	After(f - 1, [] { EXPECT_EQ(CountDragged(), 1) << "the palette gives a copy"; });
	S().lastFrame = f;
	Run();
}
}  // namespace
