// The level select through the real main loop: selection by keys and mouse,
// fades, skill points and the progress file, the name entry and LOAD.
//
// Frames are counted from the first frame of the run. A fade-in of 0.01 per
// frame from 1.0 ends on frame 101; a fade-out from 0 lasts 101 frames.
#include "FrontendBed.h"

#include "core/SharedProgress.h"
#include "frontend/LevelSelectTesting.h"
#include "frontend/GlyphText.h"
#include "frontend/Progress.h"

namespace
{
using namespace fe;

// World centres of the items (the view is fixed at the origin).
constexpr f32 kLevelX[6] = {-300.0f, -150.0f, 0.0f, -300.0f, -150.0f, 0.0f};
constexpr f32 kLevelY[6] = {150.0f, 150.0f, 150.0f, 50.0f, 50.0f, 50.0f};
constexpr RKVec2 kBattPlus{-50.0f, -95.0f}, kBattMinus{-50.0f, -130.0f};
constexpr RKVec2 kHpPlus{-50.0f, -230.0f}, kHpMinus{-50.0f, -265.0f};
constexpr RKVec2 kNameBox{225.0f, -215.0f}, kLoad{290.0f, -265.0f}, kBack{300.0f, 200.0f};
constexpr RKVec2 kNowhere{380.0f, -290.0f};

constexpr int ITEM_EDITOR = 10, ITEM_LOAD = 11, ITEM_BACK = 12;

KeyEvent Down(u8 key)
{
	return {key, true};
}
KeyEvent Up(u8 key)
{
	return {key, false};
}

// Views after each Update, frame k at k - 1.
std::vector<LevelSelectView>& Views()
{
	static std::vector<LevelSelectView> views;
	return views;
}

// The game's own lines on the console (the engine's start-up lines aside).
std::string GameLines(const std::string& console)
{
	std::string lines;
	std::size_t at = 0;
	while (at < console.size())
	{
		std::size_t end = console.find('\n', at);
		end = end == std::string::npos ? console.size() : end + 1;
		const std::string line = console.substr(at, end - at);
		if (line.rfind("Gloam-Wend:", 0) == 0 || line.rfind("Error:", 0) == 0)
			lines += line;
		at = end;
	}
	return lines;
}

class LevelSelect : public ProgramTest
{
protected:
	void SetUp() override
	{
		ProgramTest::SetUp();
		Views().clear();
		gBatteryPoints = gHealthPoints = 0;
		ProgressInMemory() = ProgressValues{};
		S().afterUpdate = [](int) { Views().push_back(LevelSelectViewForTests()); };
	}

	// A press in one frame and the release in the next, at a world point.
	void ClickAt(int frame, RKVec2 at)
	{
		S().input[frame] = MoveTo(at.x, at.y, {Down(RK_VK_LBUTTON)});
		S().input[frame + 1] = Keys({Up(RK_VK_LBUTTON)});
	}
	void Press(int frame, u8 key)
	{
		S().input[frame].keys.push_back(Down(key));
		S().input[frame + 1].keys.push_back(Up(key));
	}

	void RunLevelSelect()
	{
		Run({GS_LEVEL_SELECT});
		ASSERT_EQ(R().exitCode, 0) << R().console;
	}
};

TEST_F(LevelSelect, FirstVisitWritesTheDefaultFileSelectsTheEditorAndEnterOpensIt)
{
	S().input[1] = Keys({Down(RK_VK_RETURN)});
	RunLevelSelect();

	EXPECT_EQ(ReadSave("States.txt"), "000000\r\n0\r\n0");
	ASSERT_EQ(Views().size(), 1u);
	EXPECT_EQ(Views()[0].selectedItem, ITEM_EDITOR);
	EXPECT_EQ(Views()[0].skillPoints, 0);
	// Enter leaves at once, without a fade
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT, GS_EDITOR}));
	EXPECT_EQ(R().frames, 1);
	EXPECT_EQ(GameLines(R().console), "") << "a first run is silent";
}

TEST_F(LevelSelect, FirstVisitScreen)
{
	S().input[1] = MoveTo(kLevelX[2], kLevelY[2]);
	S().captureAt[110] = OutputDir("level_select") / "first_visit.png";
	S().frameCap = 110;
	RunLevelSelect();
	ASSERT_EQ(Views().size(), 110u);
	const LevelSelectView& last = Views().back();
	EXPECT_EQ(last.fadeState, 1);
	EXPECT_EQ(last.fadeOpacity, 0.0f);
	EXPECT_EQ(last.selectedItem, 2) << "the pointed level";
	EXPECT_EQ(last.peekLevel, 3);
	EXPECT_EQ(last.messageGlyphs, 1) << "the digit 0";

	const Image shot = LoadPng(OutputDir("level_select") / "first_visit.png");
	ASSERT_EQ(shot.width, 800);
	EXPECT_GT(MeanBrightness(shot, 0, 0, 800, 600), 40.0) << "the screen is no longer black";
}

TEST_F(LevelSelect, KeysStepWithoutWrapAndTheMouseTakesTheSelectionBack)
{
	// the cursor rests where nothing is; frame 1 selects the editor (10)
	S().input[1] = MoveTo(kNowhere.x, kNowhere.y);
	int frame = 3;
	for (int k = 0; k < 3; ++k, frame += 2)
		Press(frame, 'D');  // 11, 12, 12
	for (int k = 0; k < 14; ++k, frame += 2)
		Press(frame, 'A');  // down to 0 and no further
	const int afterKeys = frame;
	S().input[afterKeys] = MoveTo(kBack.x, kBack.y);  // the mouse points at BACK
	Press(afterKeys + 2, 'A');                         // cannot move it off
	S().frameCap = afterKeys + 4;
	RunLevelSelect();

	ASSERT_EQ(static_cast<int>(Views().size()), afterKeys + 4);
	EXPECT_EQ(Views()[0].selectedItem, ITEM_EDITOR);
	EXPECT_EQ(Views()[2].selectedItem, ITEM_LOAD);
	EXPECT_TRUE(Views()[2].keyboardMode);
	EXPECT_EQ(Views()[4].selectedItem, ITEM_BACK);
	EXPECT_EQ(Views()[6].selectedItem, ITEM_BACK) << "no wrap past BACK";
	EXPECT_EQ(Views()[afterKeys - 2].selectedItem, 0) << "no wrap below level 1";
	EXPECT_EQ(Views()[afterKeys - 2].peekLevel, 1);
	// in keyboard mode the highlight sits 85 left of and 80 above level 1
	EXPECT_EQ(Views()[afterKeys - 2].highlightPos.x, kLevelX[0] - 85.0f);
	EXPECT_EQ(Views()[afterKeys - 2].highlightPos.y, kLevelY[0] + 80.0f);
	// pointing tests the cursor's box of the frame before
	EXPECT_FALSE(Views()[afterKeys - 1].keyboardMode);
	EXPECT_EQ(Views()[afterKeys].selectedItem, ITEM_BACK);
	EXPECT_EQ(Views()[afterKeys + 1].selectedItem, ITEM_BACK) << "A cannot move off a pointed item";
}

TEST_F(LevelSelect, ClickOnALevelFadesOutThenStartsIt)
{
	// a click during the fade-in turns it into a fade-out from where it got
	ClickAt(30, RKVec2{kLevelX[1], kLevelY[1]});
	RunLevelSelect();
	ASSERT_GE(Views().size(), 30u);
	EXPECT_EQ(Views()[29].fadeState, 4);
	const f32 reached = Views()[28].fadeOpacity;
	EXPECT_NEAR(reached, 0.71f, 0.001f);
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT, GS_LEVEL_1}));
	EXPECT_NEAR(R().frames, 30 + 29, 1) << "back to black from 0.71";
}

TEST_F(LevelSelect, ClickAfterTheFadeTakesAHundredAndOneFrames)
{
	ClickAt(150, RKVec2{kLevelX[5], kLevelY[5]});
	RunLevelSelect();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT, GS_LEVEL_5}));
	EXPECT_EQ(R().frames, 150 + 101);
}

struct RuleCase
{
	const char* name;
	const char* file;
	RKVec2      button;
	int         battery, health, skillPoints;  // after one release over the button
};

class AttributeRules : public LevelSelect, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(AttributeRules, OneReleaseOverTheButton)
{
	const RuleCase& c = GetParam();
	WriteSave("States.txt", c.file);
	ClickAt(5, c.button);  // +/- work during the fade-in too
	S().frameCap = 10;
	RunLevelSelect();
	ASSERT_EQ(Views().size(), 10u);
	EXPECT_EQ(gBatteryPoints, c.battery);
	EXPECT_EQ(gHealthPoints, c.health);
	EXPECT_EQ(Views().back().skillPoints, c.skillPoints);
	const std::string expected =
		std::string(c.file).substr(0, 6) + "\r\n" + char('0' + c.battery) + "\r\n" + char('0' + c.health);
	EXPECT_EQ(ReadSave("States.txt"), expected) << "saved when the screen ends";
}

INSTANTIATE_TEST_SUITE_P(
	LevelSelect, AttributeRules,
	::testing::Values(
		RuleCase{"PlusWithoutPoints", "000000\r\n0\r\n0", kBattPlus, 0, 0, 0},
		RuleCase{"BatteryPlus", "111111\r\n0\r\n0", kBattPlus, 1, 0, 5},
		RuleCase{"HealthPlus", "110000\r\n1\r\n0", kHpPlus, 1, 1, 0},
		RuleCase{"PlusAtThree", "111111\r\n3\r\n0", kBattPlus, 3, 0, 3},
		RuleCase{"BatteryMinus", "111000\r\n2\r\n1", kBattMinus, 1, 1, 1},
		RuleCase{"HealthMinusAtZero", "111000\r\n2\r\n0", kHpMinus, 2, 0, 1},
		RuleCase{"HealthMinus", "111000\r\n0\r\n3", kHpMinus, 0, 2, 1},
		// more spent than earned: plus does nothing, minus gives one back
		RuleCase{"OverspentPlus", "100000\r\n2\r\n1", kHpPlus, 2, 1, -2},
		RuleCase{"OverspentMinus", "100000\r\n2\r\n1", kBattMinus, 1, 1, -1}),
	[](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSelect, PlusAndMinusActOnTheReleaseOverThem)
{
	WriteSave("States.txt", "111111\r\n0\r\n0");
	// press elsewhere, release over battery +: counts
	S().input[120] = MoveTo(kNowhere.x, kNowhere.y, {Down(RK_VK_LBUTTON)});
	S().input[121] = MoveTo(kBattPlus.x, kBattPlus.y);
	S().input[122] = Keys({Up(RK_VK_LBUTTON)});
	// press over health +, release elsewhere: does not
	S().input[130] = MoveTo(kHpPlus.x, kHpPlus.y, {Down(RK_VK_LBUTTON)});
	S().input[131] = MoveTo(kNowhere.x, kNowhere.y);
	S().input[132] = Keys({Up(RK_VK_LBUTTON)});
	// two more on battery +, one on health +, one taken back from battery
	ClickAt(140, kBattPlus);
	ClickAt(145, kBattPlus);
	ClickAt(150, kHpPlus);
	ClickAt(155, kBattMinus);
	S().captureAt[160] = OutputDir("level_select") / "points_spent.png";
	S().frameCap = 160;
	RunLevelSelect();
	EXPECT_EQ(Views()[121].skillPoints, 5);
	EXPECT_EQ(Views()[132].skillPoints, 5);
	EXPECT_EQ(Views().back().skillPoints, 3);
	EXPECT_EQ(ReadSave("States.txt"), "111111\r\n2\r\n1");
}

TEST_F(LevelSelect, EnterOnTheAttributeItems)
{
	WriteSave("States.txt", "111111\r\n0\r\n0");
	// from the editor (10) back to battery + (6), Enter twice; then battery - (7), Enter
	S().input[2] = MoveTo(kNowhere.x, kNowhere.y);
	for (int k = 0; k < 4; ++k)
		Press(4 + 2 * k, 'A');
	Press(14, RK_VK_RETURN);
	Press(16, RK_VK_RETURN);
	Press(18, 'D');
	Press(20, RK_VK_RETURN);
	// Enter on LOAD does nothing
	for (int k = 0; k < 4; ++k)
		Press(22 + 2 * k, 'D');
	Press(30, RK_VK_RETURN);
	S().frameCap = 32;
	RunLevelSelect();
	EXPECT_EQ(Views()[13].selectedItem, 6);
	EXPECT_EQ(Views()[14].skillPoints, 5);
	EXPECT_EQ(Views()[16].skillPoints, 4);
	EXPECT_EQ(Views()[20].skillPoints, 5);
	EXPECT_EQ(Views()[29].selectedItem, ITEM_LOAD);
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT}));
	EXPECT_EQ(ReadSave("States.txt"), "111111\r\n1\r\n0");
}

// Clicks the name box, types `keys` (capitals by their key), clicks LOAD.
void TypeAndLoad(std::map<int, Pump>& input, int frame, const std::string& keys)
{
	input[frame] = MoveTo(kNameBox.x, kNameBox.y, {Down(RK_VK_LBUTTON)});
	input[frame + 1] = Keys({Up(RK_VK_LBUTTON)});
	frame += 2;
	for (char key : keys)
	{
		input[frame].keys.push_back(Down(static_cast<u8>(key)));
		if (static_cast<u8>(key) != RK_VK_LSHIFT)  // Shift stays held
			input[frame + 1].keys.push_back(Up(static_cast<u8>(key)));
		frame += 2;
	}
	input[frame] = MoveTo(kLoad.x, kLoad.y, {Down(RK_VK_LBUTTON)});
	input[frame + 1] = Keys({Up(RK_VK_LBUTTON)});
}

struct LoadCase
{
	const char* name;
	std::string keys;       // typed into the box
	bool        found;      // the user level starts
};

class LoadButton : public LevelSelect, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadButton, FindsOnlyAnExistingUserLevel)
{
	WriteSave("RUINS.txt", "8\r\n0\r\n0\r\n");
	fs::create_directories(save_ / "Folder.txt");
	TypeAndLoad(S().input, 5, GetParam().keys);
	S().frameCap = GetParam().found ? 200 : 30;
	RunLevelSelect();
	if (GetParam().found)
	{
		EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT, GS_LEVEL_USER}));
		return;
	}
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT}));
	EXPECT_EQ(Views().back().messageGlyphs, 19 + 1) << "the message and the digit";
}

INSTANTIATE_TEST_SUITE_P(LevelSelect, LoadButton,
                         ::testing::Values(LoadCase{"Found", std::string{char(RK_VK_LSHIFT)} + "RUINS", true},
                                           LoadCase{"Missing", "RUINS", false},  // names match exactly
                                           LoadCase{"ProgressFile", "STATES", false},
                                           LoadCase{"Folder", "FOLDER", false},
                                           LoadCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSelect, RepeatedFailedLoadShowsOneMessageAndTypingGoesOn)
{
	TypeAndLoad(S().input, 110, "B");
	for (int k = 0; k < 5; ++k)
		ClickAt(130 + 2 * k, kLoad);
	// back into the box; type one more letter and see the caret move on
	ClickAt(150, kNameBox);
	Press(153, 'C');
	S().captureAt[160] = OutputDir("level_select") / "typed_name.png";
	S().frameCap = 160;
	RunLevelSelect();
	const LevelSelectView& last = Views().back();
	EXPECT_EQ(last.messageGlyphs, 20);
	EXPECT_EQ(gUserLevelName, "bc");
	EXPECT_EQ(last.typedCount, 2);
	EXPECT_EQ(last.nameGlyphs, 2);
	ASSERT_TRUE(last.caretShown);
	EXPECT_EQ(last.caretPos.x, kNameBox.x - 90.0f + 20.0f);
}

TEST_F(LevelSelect, LeavingWithEnterWhileTypingAndComingBack)
{
	ClickAt(5, kNameBox);
	Press(8, 'B');
	Press(10, RK_VK_RETURN);  // the editor is still selected: leave at once
	// the stand-in editor sends the player back once
	S().standInNext = [](u32) {
		static int visits = 0;
		return ++visits == 1 ? GS_LEVEL_SELECT : GS_QUIT;
	};
	Press(15, 'C');  // on the second visit: no focus, nothing typed
	S().frameCap = 20;
	RunLevelSelect();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_LEVEL_SELECT, GS_EDITOR, GS_LEVEL_SELECT}));
	const LevelSelectView& last = Views().back();
	EXPECT_FALSE(last.nameBoxActive);
	EXPECT_FALSE(last.caretShown);
	EXPECT_EQ(last.typedCount, 0);
	EXPECT_EQ(gUserLevelName, "");
	EXPECT_EQ(last.selectedItem, ITEM_EDITOR) << "every visit starts on the editor";
}

}  // namespace
