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
	int         item;  // 0: the item kept from before (START)
};

class Bands : public MainMenu, public ::testing::WithParamInterface<BandCase>
{
};

// The player put at x once the menu is in keyboard mode: the next frame
// aims the torch by the band.
TEST_P(Bands, AngleAndItemByThePlayersX)
{
	const BandCase& c = GetParam();
	S().input[1] = MoveTo(200.0f, -20.0f);
	Placements()[170] = RKVec2{c.x, -105.0f};
	S().frameCap = 170;
	RunMenu();
	EXPECT_NEAR(At(170).torchAngle, c.angle, 1e-3f);
	EXPECT_EQ(At(170).menuItem, c.item == 0 ? 1 : c.item);
}

INSTANTIATE_TEST_SUITE_P(
	MainMenu, Bands,
	::testing::Values(BandCase{"LeftEnd", -370.667f, 73.0f, 1}, BandCase{"Start", -288.0f, 90.0f, 1},
	                  BandCase{"StartRightEnd", -141.0f, 118.0f, 1}, BandCase{"ControlLeftEnd", -140.0f, 62.0f + 28.0f / 145.0f, 2},
	                  BandCase{"ControlMiddle", 4.0f, 90.0f, 2}, BandCase{"ControlRightEnd", 144.0f, 118.0f, 2},
	                  BandCase{"ExitMiddle", 308.0f, 90.0f, 3}, BandCase{"RightEnd", 373.667f, 103.0f, 3},
	                  // outside every band: along +x, the item kept
	                  BandCase{"BeyondLeft", -375.0f, 0.0f, 0}, BandCase{"BeyondRight", 378.0f, 0.0f, 0}),
	[](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

struct GateCase
{
	const char* name;
	RKVec2      button;
	f32         playerX;
	bool        lit;
};

class MouseGates : public MainMenu, public ::testing::WithParamInterface<GateCase>
{
};

// Mouse mode: a button lights under the cursor only with the player in range.
TEST_P(MouseGates, ButtonLitByCursorAndPlayer)
{
	const GateCase& c = GetParam();
	Placements()[120] = RKVec2{c.playerX, -105.0f};
	S().input[120] = MoveTo(c.button.x, c.button.y);
	S().frameCap = 122;
	RunMenu();
	const MainMenuView& view = At(122);
	ASSERT_TRUE(view.mouseMode);
	const f32 opacity = c.button.x < 0.0f ? view.startOpacity : c.button.x == 0.0f ? view.controlOpacity : view.exitOpacity;
	EXPECT_EQ(opacity, c.lit ? 1.0f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
	MainMenu, MouseGates,
	::testing::Values(GateCase{"StartAtMinus80", kStart, -80.0f, true}, GateCase{"StartAtMinus79", kStart, -79.0f, false},
	                  GateCase{"ControlAtMinus250", kControl, -250.0f, false},
	                  GateCase{"ControlAtMinus249", kControl, -249.0f, true},
	                  GateCase{"ControlAt240", kControl, 240.0f, true}, GateCase{"ControlAt241", kControl, 241.0f, false},
	                  GateCase{"ExitAt80", kExit, 80.0f, false}, GateCase{"ExitAt81", kExit, 81.0f, true}),
	[](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenu, EnterOnStartFadesToTheLevelSelect)
{
	S().input[1] = MoveTo(200.0f, -20.0f);
	Press(170, RK_VK_RETURN);
	RunMenu();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU, GS_LEVEL_SELECT}));
	EXPECT_EQ(R().frames, 170 + 101) << "the fade-out starts in the frame after Enter";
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
	S().input[1] = MoveTo(200.0f, -20.0f);
	Placements()[165] = RKVec2{300.0f, -105.0f};
	Press(170, RK_VK_RETURN);
	RunMenu();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
	EXPECT_LT(R().frames, 400) << "the program ended by the fade, not the frame cap";
	EXPECT_FALSE(Views().back().confirmOpen);
}

TEST_F(MainMenu, OptionsPopUpByEnterWithKeysWrapAndLock)
{
	S().input[1] = MoveTo(200.0f, -20.0f);
	Placements()[165] = RKVec2{0.0f, -105.0f};
	Press(170, RK_VK_RETURN);  // CONTROL: opens in the next frame, no fade
	Press(174, RK_VK_RETURN);  // locked: nothing
	Press(180, 'A');           // 0 -> 4
	Press(182, 'D');           // 4 -> 0
	Press(184, 'D');           // 1
	Press(186, 'D');           // 2: volume up
	Press(188, RK_VK_RETURN);
	S().captureAt[200] = OutputDir("menu") / "menu_options.png";
	Press(202, 'A');
	Press(204, 'A');
	Press(206, 'A');  // 4: back... 2 -> 1 -> 0 -> 4
	Press(208, RK_VK_RETURN);
	Press(212, RK_VK_RETURN);  // the lock after closing: the main menu ignores Enter
	S().frameCap = 240;
	RunMenu();
	EXPECT_TRUE(At(171).optionsOpen);
	EXPECT_TRUE(At(171).optionsLock);
	EXPECT_EQ(At(171).fadeOpacity, 0.0f);
	EXPECT_EQ(At(180).optionsItem, 4);
	EXPECT_EQ(At(182).optionsItem, 0);
	EXPECT_EQ(At(186).optionsItem, 2);
	EXPECT_EQ(At(186).volumeUpOpacity, 1.0f);
	EXPECT_EQ(At(186).fullScreenOpacity, 0.5f);
	EXPECT_TRUE(At(200).optionsOpen) << "volume up leaves it open";
	EXPECT_EQ(At(206).optionsItem, 4);
	EXPECT_FALSE(At(208).optionsOpen);
	EXPECT_EQ(At(208).optionsItem, 0) << "closed by Enter: the next opening starts at none";
	EXPECT_EQ(At(212).fadeState, 0) << "Enter during the lock does nothing";
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
}

TEST_F(MainMenu, CreditsButtonLeavesAtOnce)
{
	S().input[1] = MoveTo(200.0f, -20.0f);
	Placements()[165] = RKVec2{0.0f, -105.0f};
	Press(170, RK_VK_RETURN);
	ClickAt(172, kCredits);  // during the lock: the credits button works all the same
	RunMenu();
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU, GS_CREDITS}));
	EXPECT_EQ(R().frames, 172);
}

TEST_F(MainMenu, OptionsByMouseAfterTheLock)
{
	Placements()[100] = RKVec2{0.0f, -105.0f};
	ClickAt(110, kControl);          // mouse mode, player in CONTROL's range
	ClickAt(115, kOptionsBack);      // still locked: ignored
	S().input[160] = MoveTo(kFullScreen.x, kFullScreen.y);
	ClickAt(165, kOptionsBack);      // closes
	S().frameCap = 170;
	RunMenu();
	EXPECT_TRUE(At(112).optionsOpen);
	EXPECT_TRUE(At(116).optionsOpen);
	EXPECT_EQ(At(162).fullScreenOpacity, 1.0f);
	EXPECT_EQ(At(162).backOpacity, 0.5f);
	EXPECT_FALSE(At(166).optionsOpen);
}

TEST_F(MainMenu, ExitByMouseOpensTheConfirmationAndYesQuits)
{
	Placements()[100] = RKVec2{300.0f, -105.0f};
	ClickAt(110, kExit);
	S().captureAt[130] = OutputDir("menu") / "menu_confirm.png";
	ClickAt(140, kExit);   // open already: stays open
	ClickAt(150, kNo);     // closes
	ClickAt(160, kExit);
	Press(170, KEY_F2);    // its release closes
	ClickAt(180, kExit);
	ClickAt(190, kYes);
	RunMenu();
	EXPECT_TRUE(At(112).confirmOpen);
	EXPECT_TRUE(At(142).confirmOpen);
	EXPECT_FALSE(At(152).confirmOpen);
	EXPECT_TRUE(At(162).confirmOpen);
	EXPECT_TRUE(At(170).confirmOpen);
	EXPECT_FALSE(At(172).confirmOpen);
	EXPECT_EQ(R().frames, 190) << "Yes quits in the frame it is clicked";
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_MENU}));
}

TEST_F(MainMenu, WalkingToTheWallsStopsAtTheirFaces)
{
	S().input[1] = MoveTo(200.0f, -20.0f);
	S().input[110].keys.push_back(Down('A'));
	S().input[350].keys.push_back(Up('A'));
	S().input[360].keys.push_back(Down('D'));
	S().input[700].keys.push_back(Up('D'));
	S().frameCap = 710;
	RunMenu();
	EXPECT_NEAR(At(340).playerPos.x, -370.667f, 0.01f);
	EXPECT_TRUE(At(340).facingLeft);
	EXPECT_NEAR(At(690).playerPos.x, 373.667f, 0.01f);
	EXPECT_FALSE(At(690).facingLeft);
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
	std::vector<Pump> pumps(1000);
	auto press = [&](size_t frame, u8 key) {
		pumps[frame - 1].keys.push_back({key, true});
		pumps[frame].keys.push_back({key, false});
	};
	press(1, RK_VK_LBUTTON);   // skips the splash screen
	press(150, RK_VK_RETURN);  // START (the cursor never moved: keyboard mode)
	press(330, 'D');
	press(332, 'D');
	press(334, RK_VK_RETURN);  // BACK
	pumps[449].keys.push_back({'D', true});
	pumps[749].keys.push_back({'D', false});
	press(780, RK_VK_RETURN);  // EXIT: fade out and quit
	pumps.back().close = true;  // a run gone wrong ends here, with no pump left

	PreparePlatform();
	for (const Pump& pump : pumps)
		rkplat::testing::QueuePump(pump);
	GameStateMgrUseTable(nullptr);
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
