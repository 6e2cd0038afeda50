// The main menu through the real main loop: the torch bands, the mouse gates
// of the three buttons, Enter, the options pop-up and its lock, the exit
// confirmation, the credits button, and a scene file without a player.
//
// Frames are counted from the first frame of the run. The fade-in ends on
// frame 101; the first frame turns to mouse mode (the cursor moved from
// (0, 0)), and after more than 1 s of frame time without movement the menu is
// in keyboard mode again.
#include "FrontendBed.h"

#include "frontend/Fade.h"
#include "frontend/MainMenuTesting.h"

#include <cmath>

namespace
{
using namespace fe;

constexpr RKVec2 kStart{-300.0f, 150.0f}, kControl{0.0f, 150.0f}, kExit{300.0f, 150.0f};
constexpr RKVec2 kFullScreen{70.0f, 120.0f}, kVolumeUp{-150.0f, -70.0f}, kOptionsBack{150.0f, -100.0f};
constexpr RKVec2 kCredits{-105.0f, -135.0f}, kYes{-75.0f, 0.0f}, kNo{75.0f, 0.0f};
constexpr u8 KEY_F2 = 113;

KeyEvent Down(u8 key)
{
	return {key, true};
}
KeyEvent Up(u8 key)
{
	return {key, false};
}

std::vector<MainMenuView>& Views()
{
	static std::vector<MainMenuView> views;
	return views;
}

// Frame (from 1) at which the player is put at a point, before that frame's Update.
std::map<int, RKVec2>& Placements()
{
	static std::map<int, RKVec2> placements;
	return placements;
}

class MainMenu : public ProgramTest
{
protected:
	void SetUp() override
	{
		ProgramTest::SetUp();
		Views().clear();
		Placements().clear();
		S().first = GS_MENU;
		S().afterUpdate = [](int frame) {
			Views().push_back(MainMenuViewForTests());
			const auto place = Placements().find(frame + 1);
			if (place != Placements().end())
				MainMenuPlacePlayerForTests(place->second);
		};
	}
	void Press(int frame, u8 key)
	{
		S().input[frame].keys.push_back(Down(key));
		S().input[frame + 1].keys.push_back(Up(key));
	}
	// The cursor moves in the frame before the press: the menu tests hovering
	// with the boxes of the frame before.
	void ClickAt(int frame, RKVec2 at)
	{
		S().input[frame - 1].cursor = CursorOver(at.x, at.y);
		S().input[frame].keys.push_back(Down(RK_VK_LBUTTON));
		S().input[frame + 1].keys.push_back(Up(RK_VK_LBUTTON));
	}
	void RunMenu(const fs::path& dir = GW_ASSET_DIR)
	{
		Run({GS_MENU}, dir);
		ASSERT_EQ(R().exitCode, 0) << R().console;
	}
	const MainMenuView& At(int frame) { return Views().at(static_cast<size_t>(frame - 1)); }
};

TEST_F(MainMenu, AtRestTheTorchPointsUpAndStartIsLit)
{
	S().input[1] = MoveTo(200.0f, -20.0f);  // the cursor rests off every button
	S().captureAt[170] = OutputDir("menu") / "menu_at_rest.png";
	S().frameCap = 170;
	RunMenu();
	EXPECT_TRUE(At(1).mouseMode);
	EXPECT_EQ(At(40).startOpacity, 0.5f) << "mouse mode: not hovered";
	const MainMenuView& rest = At(170);
	EXPECT_FALSE(rest.mouseMode);
	EXPECT_TRUE(rest.walker.sGrounded);
	EXPECT_FLOAT_EQ(rest.playerPos.x, -288.0f);
	EXPECT_NEAR(rest.playerPos.y, -105.0f, 0.01f);
	EXPECT_FLOAT_EQ(rest.torchAngle, 90.0f);
	EXPECT_EQ(rest.menuItem, 1);
	EXPECT_EQ(rest.startOpacity, 1.0f);
	EXPECT_EQ(rest.fadeOpacity, 0.0f);
	EXPECT_EQ(rest.fadeState, FADE_STATE_IDLE);

	const Image shot = LoadPng(OutputDir("menu") / "menu_at_rest.png");
	ASSERT_EQ(shot.width, 800);
	// START lies in the torch's cone, EXIT in the dark
	EXPECT_GT(MeanBrightness(shot, 35, 125, 165, 175), MeanBrightness(shot, 635, 125, 765, 175) + 20.0);
}

struct BandCase
{
	const char* name;
	f32         x;
	f32         angle;
	int         item;
};

// The cursor never moved, so the menu is in keyboard mode from the start;
// the player put at x, the next frame aims the torch by the band. One run
// goes through the table, a case every other frame.
TEST_F(MainMenu, BandsAimTheTorchByThePlayersX)
{
	const BandCase cases[] = {
		{"LeftEnd", -370.667f, 73.0f, 1},
		{"Start", -288.0f, 90.0f, 1},
		// outside every band: along +x, the item kept from before
		{"BeyondLeft", -375.0f, 0.0f, 1},
		{"BeyondRight", 378.0f, 0.0f, 1},
		{"StartRightEnd", -141.0f, 118.0f, 1},
		{"ControlLeftEnd", -140.0f, 62.0f + 28.0f / 145.0f, 2},
		{"ControlMiddle", 4.0f, 90.0f, 2},
		{"ControlRightEnd", 144.0f, 118.0f, 2},
		{"ExitMiddle", 308.0f, 90.0f, 3},
		{"RightEnd", 373.667f, 103.0f, 3},
	};
	int frame = 3;
	for (const BandCase& c : cases)
	{
		Placements()[frame] = RKVec2{c.x, -105.0f};
		frame += 2;
	}
	S().frameCap = frame;
	RunMenu();
	frame = 3;
	for (const BandCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_FALSE(At(frame).mouseMode);
		EXPECT_NEAR(At(frame).torchAngle, c.angle, 1e-3f);
		EXPECT_EQ(At(frame).menuItem, c.item);
		frame += 2;
	}
}

struct GateCase
{
	const char* name;
	RKVec2      button;
	f32         playerX;
	bool        lit;
};

// Mouse mode: a button lights under the cursor only with the player in
// range. One run, a case every other frame: the player put at x and the
// cursor on the button, the next frame tests the button.
TEST_F(MainMenu, MouseGatesLightAButtonByCursorAndPlayer)
{
	const GateCase cases[] = {
		{"StartAtMinus80", kStart, -80.0f, true},       {"StartAtMinus79", kStart, -79.0f, false},
		{"ControlAtMinus250", kControl, -250.0f, false}, {"ControlAtMinus249", kControl, -249.0f, true},
		{"ControlAt240", kControl, 240.0f, true},        {"ControlAt241", kControl, 241.0f, false},
		{"ExitAt80", kExit, 80.0f, false},               {"ExitAt81", kExit, 81.0f, true},
	};
	int frame = 3;
	for (const GateCase& c : cases)
	{
		Placements()[frame] = RKVec2{c.playerX, -105.0f};
		S().input[frame] = MoveTo(c.button.x, c.button.y);
		frame += 2;
	}
	S().frameCap = frame;
	RunMenu();
	frame = 3;
	for (const GateCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const MainMenuView& view = At(frame + 1);
		ASSERT_TRUE(view.mouseMode);
		const f32 opacity = c.button.x < 0.0f    ? view.startOpacity
		                    : c.button.x == 0.0f ? view.controlOpacity
		                                         : view.exitOpacity;
		EXPECT_EQ(opacity, c.lit ? 1.0f : 0.5f);
		frame += 2;
	}
}

TEST_F(MainMenu, EnterOnStartFadesToTheLevelSelect)
{
	Press(105, RK_VK_RETURN);  // the fade-in is over; the cursor never moved
	RunMenu();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU, GS_LEVEL_SELECT}));
	EXPECT_EQ(R().frames, 105 + 101) << "the fade-out starts in the frame after Enter";
}

TEST_F(MainMenu, EnterBeforeAnyItemDoesNothing)
{
	S().input[1] = MoveTo(200.0f, -20.0f);  // mouse mode: no band chooses
	Press(3, RK_VK_RETURN);
	S().frameCap = 10;
	RunMenu();
	EXPECT_EQ(At(4).fadeState, 0);
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
}

TEST_F(MainMenu, EnterOnExitFadesOutAndQuitsWithoutTheBox)
{
	Placements()[3] = RKVec2{300.0f, -105.0f};
	Press(105, RK_VK_RETURN);
	RunMenu();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
	EXPECT_EQ(R().frames, 105 + 101) << "the program ended by the fade, not the frame cap";
	EXPECT_FALSE(Views().back().confirmOpen);
}

TEST_F(MainMenu, OptionsPopUpByEnterWithKeysWrapAndLock)
{
	Placements()[3] = RKVec2{0.0f, -105.0f};
	Press(110, RK_VK_RETURN);  // CONTROL: opens in the next frame, no fade
	Press(114, RK_VK_RETURN);  // locked: nothing
	Press(120, 'A');           // 0 -> 4
	Press(122, 'D');           // 4 -> 0
	Press(124, 'D');           // 1
	Press(126, 'D');           // 2: volume up
	Press(128, RK_VK_RETURN);
	S().captureAt[140] = OutputDir("menu") / "menu_options.png";
	Press(142, 'A');
	Press(144, 'A');
	Press(146, 'A');  // 4: back... 2 -> 1 -> 0 -> 4
	Press(148, RK_VK_RETURN);
	Press(152, RK_VK_RETURN);  // the lock after closing: the main menu ignores Enter
	S().frameCap = 180;
	RunMenu();
	EXPECT_TRUE(At(111).optionsOpen);
	EXPECT_TRUE(At(111).optionsLock);
	EXPECT_EQ(At(111).fadeOpacity, 0.0f);
	EXPECT_EQ(At(120).optionsItem, 4);
	EXPECT_EQ(At(122).optionsItem, 0);
	EXPECT_EQ(At(126).optionsItem, 2);
	EXPECT_EQ(At(126).volumeUpOpacity, 1.0f);
	EXPECT_EQ(At(126).fullScreenOpacity, 0.5f);
	EXPECT_TRUE(At(140).optionsOpen) << "volume up leaves it open";
	EXPECT_EQ(At(146).optionsItem, 4);
	EXPECT_FALSE(At(148).optionsOpen);
	EXPECT_EQ(At(148).optionsItem, 0) << "closed by Enter: the next opening starts at none";
	EXPECT_EQ(At(152).fadeState, 0) << "Enter during the lock does nothing";
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
}

TEST_F(MainMenu, CreditsButtonLeavesAtOnce)
{
	Placements()[3] = RKVec2{0.0f, -105.0f};
	Press(10, RK_VK_RETURN);
	ClickAt(12, kCredits);  // during the lock: the credits button works all the same
	RunMenu();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU, GS_CREDITS}));
	EXPECT_EQ(R().frames, 12);
}

TEST_F(MainMenu, OptionsByMouseAfterTheLock)
{
	Placements()[3] = RKVec2{0.0f, -105.0f};
	ClickAt(15, kControl);          // mouse mode, player in CONTROL's range
	ClickAt(20, kOptionsBack);      // still locked: ignored
	S().input[65] = MoveTo(kFullScreen.x, kFullScreen.y);
	ClickAt(70, kOptionsBack);      // closes
	S().frameCap = 75;
	RunMenu();
	EXPECT_TRUE(At(17).optionsOpen);
	EXPECT_TRUE(At(21).optionsOpen);
	EXPECT_EQ(At(67).fullScreenOpacity, 1.0f);
	EXPECT_EQ(At(67).backOpacity, 0.5f);
	EXPECT_FALSE(At(71).optionsOpen);
}

TEST_F(MainMenu, ExitByMouseOpensTheConfirmationAndYesQuits)
{
	Placements()[3] = RKVec2{300.0f, -105.0f};
	ClickAt(30, kExit);
	S().captureAt[105] = OutputDir("menu") / "menu_confirm.png";
	ClickAt(108, kExit);  // open already: stays open
	ClickAt(112, kNo);    // closes
	ClickAt(116, kExit);
	Press(120, KEY_F2);   // its release closes
	ClickAt(124, kExit);
	ClickAt(128, kYes);
	RunMenu();
	EXPECT_TRUE(At(32).confirmOpen);
	EXPECT_TRUE(At(110).confirmOpen);
	EXPECT_FALSE(At(114).confirmOpen);
	EXPECT_TRUE(At(118).confirmOpen);
	EXPECT_TRUE(At(120).confirmOpen);
	EXPECT_FALSE(At(122).confirmOpen);
	EXPECT_EQ(R().frames, 128) << "Yes quits in the frame it is clicked";
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
}

TEST_F(MainMenu, WalkingToTheWallsStopsAtTheirFaces)
{
	Placements()[3] = RKVec2{-330.0f, -105.0f};
	S().input[5].keys.push_back(Down('A'));
	S().input[65].keys.push_back(Up('A'));
	Placements()[70] = RKVec2{330.0f, -105.0f};
	S().input[72].keys.push_back(Down('D'));
	S().input[132].keys.push_back(Up('D'));
	S().frameCap = 135;
	RunMenu();
	EXPECT_NEAR(At(60).playerPos.x, -370.667f, 0.01f);
	EXPECT_TRUE(At(60).facingLeft);
	EXPECT_NEAR(At(128).playerPos.x, 373.667f, 0.01f);
	EXPECT_FALSE(At(128).facingLeft);
	for (const MainMenuView& view : Views())
		ASSERT_TRUE(view.playerPos.x > -371.0f && view.playerPos.x < 374.0f) << view.playerPos.x;
}

// A working directory with every asset but the menu's scene file.
TEST_F(MainMenu, NoSceneFileGivesOneLineAndAPlayerAtTheStart)
{
	const fs::path dir = home_ / "assets";
	fs::create_directories(dir);
	for (const fs::directory_entry& entry : fs::directory_iterator(GW_ASSET_DIR))
		if (entry.path().filename() != "Main_Menu.txt")
			fs::create_symlink(entry.path(), dir / entry.path().filename());
	S().frameCap = 5;
	RunMenu(dir);
	EXPECT_NE(R().console.find("Gloam-Wend: \"Main_Menu.txt\" gives the main menu no player"), std::string::npos)
		<< R().console;
	ASSERT_TRUE(At(1).hasPlayer);
	EXPECT_EQ(At(1).playerPos.x, -288.0f);
}

}  // namespace

namespace
{
using namespace fe;

// The game's own table from start-up, input queued one pump per frame end:
// the splash skipped by a click, START by Enter, the level select's BACK by
// D, D, Enter, the walk to EXIT and Enter: the program ends with exit code 0
// and the save folder holds the default progress file.
class WholeProgram : public ProgramTest
{
};

TEST_F(WholeProgram, SplashMenuLevelSelectMenuExit)
{
	std::vector<Pump> pumps(600);
	auto press = [&](size_t frame, u8 key) {
		pumps[frame - 1].keys.push_back({key, true});
		pumps[frame].keys.push_back({key, false});
	};
	press(1, RK_VK_LBUTTON);   // skips the splash screen
	press(20, RK_VK_RETURN);  // START (the cursor never moved: keyboard mode)
	press(60, 'D');
	press(62, 'D');
	press(64, RK_VK_RETURN);  // BACK
	pumps[69].keys.push_back({'D', true});   // walk to EXIT's band
	press(270, RK_VK_RETURN);                // EXIT: fade out and quit
	pumps[279].keys.push_back({'D', false});
	pumps.back().close = true;  // a run gone wrong ends here, with no pump left

	PreparePlatform();
	for (const Pump& pump : pumps)
		rkplat::testing::QueuePump(pump);
	GameStateMgrUseTable(gGameStateTable);
	ASSERT_EQ(chdir(GW_ASSET_DIR), 0);
	::testing::internal::CaptureStdout();
	const int code = GameMain();
	const std::string console = ::testing::internal::GetCapturedStdout();

	EXPECT_EQ(code, 0) << console;
	EXPECT_EQ(console.find("not in this build"), std::string::npos) << console;
	EXPECT_GT(rkplat::testing::QueuedPumps(), 0u) << "ended by EXIT, not by running out of input";
	EXPECT_EQ(ReadSave("States.txt"), "000000\r\n0\r\n0");
}
}  // namespace
