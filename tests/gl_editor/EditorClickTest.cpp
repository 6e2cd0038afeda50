// What one click reaches in the editor run by the real program: a click that
// a button or the save confirmation used leaves the level behind it alone,
// and a copy on the cursor that something destroys ends the drag.
#include "EditorBed.h"

#include <algorithm>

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
}  // namespace
