// The level editor run by the real program with the mouse and keys: a level
// built, named, saved and undone; the save confirmation and its refusals;
// the play-test; EXIT; edge scrolling; what the captured frames show.
#include "EditorBed.h"

#include "physics/PlayerPhysics.h"

using namespace edbed;

namespace
{
// A player on a platform, a second platform snapped to its right, a row of
// spikes snapped onto the platforms and a portal.
int BuildLevel(int frame)
{
	frame = Place(frame, kPalettePlayer, {-200, -100});
	frame = Place(frame, kPalettePlatform, {-200, -140});
	frame = Place(frame, kPalettePlatform, {-140, -138});  // overlaps the first: θ about 2
	frame = Place(frame, kPaletteSpikesUp, {-100, -130});
	return Place(frame, kPalettePortal, {50, -110});
}

const std::string kBuiltLevel = "8\r\n-200\r\n-100\r\n"
                                "3\r\n-200\r\n-140\r\n"
                                "3\r\n-100\r\n-140\r\n"
                                "27\r\n-100\r\n-118\r\n"
                                "10\r\n50\r\n-110\r\n";

// A level built with the mouse, named, saved after the confirmation; the
// file holds its objects in CR LF lines; Left Ctrl + Z takes back the portal.
TEST_F(Editor, BuildNameSaveAndUndo)
{
	const fs::path out = OutputDir();
	int f = BuildLevel(kStart);
	f = Name(f, "Crypt_1");
	f = Click(f, kSave);
	const int confirm = f - 1;
	After(confirm, [] { EXPECT_TRUE(View().scene->confirmUp); });
	Point(f, kYes);
	S().captureAt[f] = out / "confirmation.png";
	f = Click(f + 1, kYes);
	const int saved = f - 2;  // the press answers
	After(saved, [this] {
		EXPECT_EQ(View().message, "Save successful");
		EXPECT_FALSE(View().scene->confirmUp);
		EXPECT_EQ(ReadFile(save_ / "Crypt_1.txt"), kBuiltLevel);
		EXPECT_EQ(gUserLevelName, "Crypt_1");
	});
	S().captureAt[f + 2] = out / "built_level.png";
	Key(f + 4, RK_VK_LCONTROL, true);
	f = Tap(f + 5, 'Z');
	Key(f, RK_VK_LCONTROL, false);
	After(f, [] {
		EXPECT_EQ(CountPlaced(TYPE_PORTAL), 0);
		EXPECT_EQ(CountPlaced(TYPE_SPIKES_UP), 1);
	});
	S().lastFrame = f + 2;
	Run();

	const Image built = LoadPng(out / "built_level.png");
	ASSERT_EQ(built.width, 800);
	// the placed platform and the palette's top bar are lit, the fade is over
	const auto [px, py] = ScreenOf({-200, -140});
	EXPECT_GT(built.Brightness(px, py), 40);
	EXPECT_GT(built.Brightness(400, 30), 150) << "top bar";
	const Image box = LoadPng(out / "confirmation.png");
	ASSERT_EQ(box.width, 800);
	const auto [bx, by] = ScreenOf({0, -50});
	EXPECT_GT(box.Brightness(bx, by), 20) << "confirmation box";
}

// SAVE refuses without a name, with the reserved name and without a player;
// No writes nothing; Yes after CLEAR or an emptied name refuses again.
TEST_F(Editor, SaveRefusalsAndTheConfirmation)
{
	struct Expect
	{
		int         frame;
		std::string message;
		bool        confirmUp;
	};
	std::vector<Expect> expects;
	int f = Click(kStart, kSave);
	expects.push_back({f - 1, "Required file name", false});
	f = Name(f, "States");
	f = Place(f, kPalettePlayer, {-200, -100});
	f = Click(f, kSave);
	expects.push_back({f - 1, "Name not allowed", false});
	f = Click(f, kNameBox);
	for (int i = 0; i < 6; ++i)
		f = Tap(f, RK_VK_BACK);
	f = Type(f, "crypt");
	f = Click(f, kSave);
	expects.push_back({f - 1, "Name not allowed", true});  // the box is up; the old message stays
	f = Click(f, kNo);
	expects.push_back({f - 2, "Name not allowed", false});
	// Yes after CLEAR: the player is gone
	f = Click(f, kSave);
	f = Click(f, kClear);
	expects.push_back({f - 1, "Name not allowed", true});
	f = Click(f, kYes);
	expects.push_back({f - 2, "Character is missing", false});
	f = Place(f, kPalettePlayer, {-200, -100});
	f = Click(f, kSave);
	// Yes after the name was emptied while the box was up
	f = Click(f, kNameBox);
	for (int i = 0; i < 5; ++i)
		f = Tap(f, RK_VK_BACK);
	f = Click(f, kYes);
	expects.push_back({f - 2, "Required file name", false});
	for (const Expect& e : expects)
		After(e.frame, [e] {
			EXPECT_EQ(View().message, e.message) << "frame " << e.frame;
			EXPECT_EQ(View().scene->confirmUp, e.confirmUp) << "frame " << e.frame;
		});
	S().lastFrame = f + 1;
	Run();
	EXPECT_FALSE(fs::exists(save_ / "crypt.txt"));
	EXPECT_FALSE(fs::exists(save_ / "States.txt"));
}

// A save that cannot replace its file says so, and keeps what was there.
TEST_F(Editor, AFailedSaveSaysSoAndKeepsTheOldFile)
{
	fs::create_directories(save_ / "vault.txt");  // a folder in the file's place
	int f = Name(kStart, "vault");
	f = Place(f, kPalettePlayer, {-200, -100});
	f = Click(f, kSave);
	f = Click(f, kYes);
	After(f - 2, [] { EXPECT_EQ(View().message, "Save failed"); });
	S().lastFrame = f;
	const std::string console = Run();
	EXPECT_NE(console.find("vault.txt"), std::string::npos) << console;
	EXPECT_TRUE(fs::is_directory(save_ / "vault.txt"));
	EXPECT_FALSE(fs::exists(save_ / "vault.txt.tmp"));
}

// LOAD reads a saved level back; LOAD of a missing name removes the level
// and says so; the name and messages stay.
TEST_F(Editor, LoadReadsTheFileAndSaysWhenItIsMissing)
{
	fs::create_directories(save_);
	std::ofstream(save_ / "hall.txt", std::ios::binary) << kBuiltLevel;
	int f = Name(kStart, "hall");
	f = Click(f, kLoad);
	After(f - 1, [] {
		EXPECT_EQ(View().message, "Load successful");
		EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 2);
		ASSERT_NE(View().scene->player, nullptr);
		EXPECT_FLOAT_EQ(View().scene->hand->posCurr.y, -100.0f);
	});
	// undo does not take back loaded objects
	Key(f, RK_VK_LCONTROL, true);
	f = Tap(f + 1, 'Z');
	Key(f, RK_VK_LCONTROL, false);
	After(f, [] { EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 2); });
	f = Click(f + 1, kNameBox);
	f = Tap(f, 'X');
	f = Click(f, kLoad);
	After(f - 1, [] {
		EXPECT_EQ(View().message, "File not found");
		EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 0);
		EXPECT_EQ(View().scene->player, nullptr);
		EXPECT_EQ(gUserLevelName, "hallx");
	});
	S().lastFrame = f;
	Run();
}

// PLAY walks the level: the camera follows the player, a click flips
// gravity (not again during the cooldown), Esc brings back the editing
// camera and normal gravity.
TEST_F(Editor, PlayTestWalksTheLevelAndEscReturns)
{
	const fs::path out = OutputDir();
	int f = BuildLevel(kStart);
	f = Click(f, kPlay);
	const int first = f;  // the first play-test frame
	After(f - 1, [] { EXPECT_TRUE(View().playTest); });
	S().captureAt[first + 30] = out / "play_test.png";
	Key(first + 40, 'D', true);
	Key(first + 70, 'D', false);
	Tap(first + 80, RK_VK_LBUTTON);
	After(first + 80, [] { EXPECT_TRUE(gGravityInverted); });
	Tap(first + 100, RK_VK_LBUTTON);  // inside the 2 s cooldown: no flip
	After(first + 100, [] { EXPECT_TRUE(gGravityInverted); });
	f = Tap(first + 120, RK_VK_ESCAPE);
	After(f - 1, [] {
		EXPECT_FALSE(View().playTest);
		EXPECT_FALSE(gGravityInverted);
		f32 cx = 1, cy = 1;
		RKGfxGetCamPosition(&cx, &cy);
		EXPECT_EQ(cx, 0.0f);
		EXPECT_EQ(cy, 0.0f);
		EXPECT_EQ(View().scene->player->velCurr.x, 0.0f);
		EXPECT_EQ(View().scene->player->velCurr.y, 0.0f);
	});
	S().captureAt[f + 1] = out / "after_play_test.png";
	S().lastFrame = f + 2;
	Run();

	const Image play = LoadPng(out / "play_test.png");
	ASSERT_EQ(play.width, 800);
	// the top bar is hidden and the light mask darkens the corners
	EXPECT_LT(play.Brightness(400, 30), 100);
	EXPECT_LT(play.Brightness(5, 595), 30);
	const Image back = LoadPng(out / "after_play_test.png");
	EXPECT_GT(back.Brightness(400, 30), 150) << "no light mask or black over edit mode";
}

// PLAY without a player does nothing; a placed zoom power-up is taken by the
// player (and gone for undo), the palette's never.
TEST_F(Editor, PlayNeedsAPlayerAndTakesOnlyPlacedZooms)
{
	int f = Click(kStart, kPlay);
	After(f - 1, [] { EXPECT_FALSE(View().playTest); });
	f = Place(f, kPalettePlatform, {-200, -140});
	f = Place(f, kPaletteZoom, {-200, -110});  // a zoom on the platform, then the player on it
	f = Place(f, kPalettePlayer, {-200, -60});
	f = Click(f, kPlay);
	f += 90;
	After(f, [] {
		EXPECT_TRUE(View().playTest);
		EXPECT_EQ(CountPlaced(TYPE_ZOOM), 0);
		EXPECT_TRUE(View().play->zoom.active);
		int paletteZooms = 0;
		for (const GameObjInst& inst : View().scene->tables.sGameObjInstList)
			paletteZooms += EditorInUse(inst) && inst.isUI == 1 && EditorTypeOf(inst) == TYPE_ZOOM;
		EXPECT_EQ(paletteZooms, 1);
	});
	f = Tap(f + 1, RK_VK_ESCAPE);
	// undo: the zoom's entry is gone, the next one (the platform... no: the
	// player, placed last) is taken back instead
	Key(f, RK_VK_LCONTROL, true);
	f = Tap(f + 1, 'Z');
	Key(f, RK_VK_LCONTROL, false);
	After(f, [] {
		EXPECT_EQ(CountPlaced(TYPE_PLAYER), 0);
		EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 1);
	});
	S().captureAt[f + 1] = OutputDir() / "after_zoom.png";
	S().lastFrame = f + 2;
	Run();
}

// EXIT fades out for 101 frames and then the level select is next; EXIT and
// then PLAY during the fade-out leave the next visit in edit mode.
TEST_F(Editor, ExitFadesToTheLevelSelectAndTheNextVisitStartsClean)
{
	S().visitsToLevelSelectBeforeQuit = 2;
	int f = BuildLevel(kStart);
	f = Click(f, kExit);
	const int exitFrame = f - 1;
	Click(f + 5, kPlay);  // a play-test begins during the fade-out
	After(f + 6, [] { EXPECT_TRUE(View().playTest); });
	S().lastFrame = 0;
	// the second visit: fade in, then quit through EXIT
	const int second = exitFrame + kFadeFrames;
	After(second + 1, [] {
		EXPECT_FALSE(View().playTest);
		EXPECT_FALSE(gGravityInverted);
		EXPECT_EQ(View().scene->undoCount, 0u);
		EXPECT_EQ(View().fadeState, 0);
		EXPECT_FLOAT_EQ(View().fadeOpacity, 0.99f);
		EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 0);
		EXPECT_TRUE(gUserLevelName.empty());
	});
	Click(second + kFadeFrames + 2, kExit);
	Run();
	ASSERT_EQ(R().levelSelectVisits, 2);
	EXPECT_EQ(R().levelSelectAtFrame[0], exitFrame + kFadeFrames);
	EXPECT_EQ(R().editorVisits, 2);
}

// The mouse at an edge scrolls the view 4 units a frame; the interface keeps
// its place on the screen; a corner scrolls both ways.
TEST_F(Editor, EdgeScrollMovesTheViewNotTheInterface)
{
	PointPixel(kStart, 790, 0);  // the top-right corner
	PointPixel(kStart + 10, 400, 300);
	After(kStart + 9, [] {
		f32 cx = 0, cy = 0;
		RKGfxGetCamPosition(&cx, &cy);
		EXPECT_FLOAT_EQ(cx, 40.0f);
		EXPECT_FLOAT_EQ(cy, 40.0f);
		const EditorScene& s = *View().scene;
		EXPECT_FLOAT_EQ(s.saveButton->posCurr.x, -350.0f + 40.0f);
		EXPECT_FLOAT_EQ(s.saveButton->posCurr.y, -275.0f + 40.0f);
		EXPECT_FLOAT_EQ(s.tables.sGameObjInstList[0].posCurr.x, 0.0f);  // the background stays
	});
	PointPixel(kStart + 20, 0, 599);  // the bottom-left corner
	After(kStart + 29, [] {
		f32 cx = 0, cy = 0;
		RKGfxGetCamPosition(&cx, &cy);
		EXPECT_FLOAT_EQ(cx, 0.0f);
		EXPECT_FLOAT_EQ(cy, 0.0f);
	});
	S().lastFrame = kStart + 30;
	Run();
}
}  // namespace

namespace
{
// Undo needs Left Ctrl down at the moment Z is released: Ctrl let go first,
// or Z alone, takes nothing back; Ctrl held over several releases takes one
// entry each.
TEST_F(Editor, UndoOnlyWithLeftCtrlHeldWhenZIsReleased)
{
	int f = Place(kStart, kPalettePlatform, {-200, -140});
	f = Place(f, kPaletteWall, {100, 0});
	f = Tap(f, 'Z');  // Z alone
	After(f - 1, [] { EXPECT_EQ(View().scene->undoCount, 2u); });
	Key(f, RK_VK_LCONTROL, true);
	Key(f, 'Z', true);
	Key(f + 1, RK_VK_LCONTROL, false);  // Ctrl up before Z, in the same frame
	Key(f + 1, 'Z', false);
	After(f + 1, [] { EXPECT_EQ(CountPlaced(TYPE_WALL), 1); });
	f += 2;
	Key(f, RK_VK_RCONTROL, true);  // the right Ctrl is not the undo key
	f = Tap(f + 1, 'Z');
	Key(f, RK_VK_RCONTROL, false);
	After(f - 1, [] { EXPECT_EQ(CountPlaced(TYPE_WALL), 1); });
	Key(f + 1, RK_VK_LCONTROL, true);
	f = Tap(f + 2, 'Z');
	f = Tap(f, 'Z');
	Key(f, RK_VK_LCONTROL, false);
	After(f, [] {
		EXPECT_EQ(CountPlaced(TYPE_WALL), 0);
		EXPECT_EQ(CountPlaced(TYPE_PLATFORM), 0);
	});
	S().lastFrame = f + 1;
	Run();
}
}  // namespace

namespace
{
// A hand-made file with two players: the first is the editor's, the second
// is skipped with one console line. Walked right and stopped by Esc with D
// still held, the player stays where it stopped and is saved there.
TEST_F(Editor, OnePlayerFromAFileIsWalkedAndStoppedByEsc)
{
	fs::create_directories(save_);
	std::ofstream(save_ / "pair.txt", std::ios::binary) << "3\r\n-200\r\n-140\r\n8\r\n-200\r\n-100\r\n"
	                                                        "3\r\n100\r\n-140\r\n8\r\n100\r\n-100\r\n";
	int f = Name(kStart, "pair");
	f = Click(f, kLoad);
	After(f - 1, [] {
		EXPECT_EQ(View().message, "Load successful");
		EXPECT_EQ(CountPlaced(TYPE_PLAYER), 1);
		ASSERT_NE(View().scene->player, nullptr);
		EXPECT_FLOAT_EQ(View().scene->player->posCurr.x, -200.0f);
	});
	f = Click(f, kPlay);
	Key(f + 20, 'D', true);
	Key(f + 40, RK_VK_ESCAPE, true);
	Key(f + 41, RK_VK_ESCAPE, false);  // the play-test ends in this frame
	static RKVec2 stoppedAt;
	After(f + 41, [] {
		EXPECT_FALSE(View().playTest);
		const GameObjInst& player = *View().scene->player;
		EXPECT_GT(player.posCurr.x, -190.0f) << "walked right";
		EXPECT_EQ(player.velCurr.x, 0.0f);
		EXPECT_EQ(player.velCurr.y, 0.0f);
		stoppedAt = player.posCurr;
	});
	Key(f + 45, 'D', false);
	After(f + 60, [] {
		EXPECT_EQ(View().scene->player->posCurr.x, stoppedAt.x) << "no drift in edit mode";
		EXPECT_EQ(View().scene->player->posCurr.y, stoppedAt.y);
	});
	S().lastFrame = f + 61;
	const std::string console = Run();
	EXPECT_NE(console.find("pair.txt: 1 more player(s) skipped"), std::string::npos) << console;
}
}  // namespace

namespace
{
// LOAD of a file too large for the editor stops with "Level too large";
// SAVE then refuses the cut-short level with the same words, opens no box
// and leaves the file as it was.
TEST_F(Editor, SaveRefusesALevelLoadCannotReadWhole)
{
	std::string big = "8\r\n-200\r\n-100\r\n";
	for (int i = 0; i < 2000; ++i)
		big += "3\r\n" + std::to_string(i % 40 * 100 - 2000) + "\r\n" + std::to_string(i / 40 * 30 - 1000) + "\r\n";
	fs::create_directories(save_);
	std::ofstream(save_ / "vast.txt", std::ios::binary) << big;
	int f = Name(kStart, "vast");
	f = Click(f, kLoad);
	After(f - 1, [] {
		EXPECT_EQ(View().message, "Level too large");
		EXPECT_NE(View().scene->player, nullptr);
	});
	f = Click(f, kSave);
	After(f - 1, [] {
		EXPECT_EQ(View().message, "Level too large");
		EXPECT_FALSE(View().scene->confirmUp);
	});
	S().lastFrame = f;
	const std::string console = Run();
	EXPECT_NE(console.find("vast.txt: too many objects"), std::string::npos) << console;
	EXPECT_EQ(ReadFile(save_ / "vast.txt"), big);
}
}  // namespace

namespace
{
// What a play-test leaves moving goes on moving in edit mode by the step the
// editor read as it started. A stalled frame just before (the process
// stopped, a window dragged) does not reach it: the frame clock starts each
// state at the full rate, and the step is capped as the states' is. A falling
// block a play-test let go of moves by 1/60 s a frame, not by the stall.
struct Stall
{
	const char* name;
	f64         seconds;  // added to the last frame before the second visit
};
const Stall kStalls[] = {
	{"NoStall", 0.0},
	{"OneSecondFrame", 1.0 - 1.0 / 60.0},
};
void PrintTo(const Stall& stall, std::ostream* out)
{
	*out << stall.name;
}

class EditStep : public Editor, public testing::WithParamInterface<Stall>
{
};

TEST_P(EditStep, WhatAPlayTestLeavesMovingMovesByOneFrameAtTheFullRate)
{
	fs::create_directories(save_);
	// a player on his platform and a falling block in the air, far from both
	std::ofstream(save_ / "drop.txt", std::ios::binary) << "8\r\n-200\r\n-100\r\n"
	                                                        "3\r\n-200\r\n-140\r\n"
	                                                        "33\r\n250\r\n100\r\n";
	S().visitsToLevelSelectBeforeQuit = 2;
	int f = Click(kStart, kExit);
	const int lastOfFirst = f - 1 + kFadeFrames;  // EXIT acts in f - 1
	static f64 stall;
	stall = GetParam().seconds;
	After(lastOfFirst, [] { rkplat::testing::AdvanceVirtualClock(stall); });

	f = Name(lastOfFirst + kFadeFrames + 4, "drop");
	f = Click(f, kLoad);
	f = Click(f, kPlay);
	f = Tap(f + 20, RK_VK_ESCAPE);  // the play-test ends in frame f - 1
	static std::vector<std::pair<f32, f32>> block;  // its height and speed, frame by frame
	block.clear();
	for (int frame = f; frame < f + 3; ++frame)
		After(frame, [] {
			for (const GameObjInst& inst : View().scene->tables.sGameObjInstList)
				if (EditorInUse(inst) && inst.isUI == 0 && EditorTypeOf(inst) == TYPE_FALLING_BLOCK)
					block.emplace_back(inst.posCurr.y, inst.velCurr.y);
		});
	After(f - 1, [] { EXPECT_FALSE(View().playTest); });
	S().lastFrame = f + 3;
	Run();

	ASSERT_EQ(R().editorVisits, 2);
	ASSERT_EQ(R().levelSelectAtFrame, std::vector<int>{lastOfFirst});
	ASSERT_EQ(block.size(), 3u);
	EXPECT_LT(block[0].second, -50.0f) << "the play-test let it fall";
	for (size_t i = 1; i < block.size(); ++i)
	{
		EXPECT_EQ(block[i].second, block[0].second) << "edit mode has no gravity";
		EXPECT_NEAR(block[i].first - block[i - 1].first, block[i].second / 60.0, 1e-3) << "frame " << i;
	}
}

INSTANTIATE_TEST_SUITE_P(Stalls, EditStep, testing::ValuesIn(kStalls),
                         [](const testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });
}  // namespace
