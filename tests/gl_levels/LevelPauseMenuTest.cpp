// The levels' pause menu through the real program: scripted keys and clicks,
// and what they leave in the level's flags, the selection, the volume, the
// full-screen flag and the next state; the music through a recording audio
// layer; captured frames of the menu, help, options and the confirmation.
//
// Every press lasts one frame and is released in the next, so presses are
// two frames apart.
#include "LevelBed.h"

#include "RKMath.h"
#include "audio/FmodSound.h"
#include "audio/RecordingAudioLayer.h"
#include "physics/PlayerPhysics.h"

#include <cmath>
#include <optional>
#include <set>

using namespace bed;

namespace
{
// The menu's places on the view, as offsets from the camera (y up).
struct Offset
{
	f32 x, y;
};
namespace spot
{
constexpr Offset resume{100, 150}, options{100, 75}, levels{100, 0}, help{100, -75}, exit{100, -150};
constexpr Offset back{315, 240}, fullScreen{75, 75}, volumeUp{-100, -150}, volumeDown{0, -150};
constexpr Offset yes{-75, -100}, no{75, -100};
constexpr Offset nowhere{-300, 200};  // on no button or panel control
}  // namespace spot

// The client pixel over a view offset: the window shows the 800 by 600 view at scale 1.
std::pair<int, int> Pixel(Offset at)
{
	return {static_cast<int>(400.0f + at.x), static_cast<int>(300.0f - at.y)};
}

// What a frame left behind.
struct Snap
{
	bool paused = false, help = false, options = false, confirm = false;
	int  selection = -1;
	u32  next = 0;
	u8   fullScreen = 0;
	f32  volume = 0.0f;
	std::optional<f32> musicVolume;  // the music channel's last volume setting in the frame
};

// The menu's flags in words, so that tables read like the screen: "paused help".
std::string Flags(const Snap& snap)
{
	std::string words;
	for (auto [on, word] : {std::pair{snap.paused, "paused"}, {snap.help, "help"}, {snap.options, "options"},
	                        {snap.confirm, "confirm"}})
		if (on)
			words.append(words.empty() ? "" : " ").append(word);
	return words.empty() ? "playing" : words;
}

// An input script: presses at chosen frames, the cursor moved at chosen frames
// and kept until the next move.
class Input
{
public:
	Input& Move(int frame, Offset at)
	{
		cursor_[frame] = Pixel(at);
		return *this;
	}
	Input& MoveToPixel(int frame, int x, int y)
	{
		cursor_[frame] = {x, y};
		return *this;
	}
	Input& Press(int frame, std::vector<u8> keys)
	{
		presses_[frame] = std::move(keys);
		return *this;
	}
	Input& Click(int frame, Offset at)
	{
		return Move(frame, at).Press(frame, {RK_VK_LBUTTON});
	}

	void Apply(int frames) const
	{
		std::pair<int, int> cursor = Pixel(spot::nowhere);
		for (int frame = 2; frame <= frames; ++frame)
		{
			std::vector<KeyEvent> keys;
			if (auto held = presses_.find(frame - 1); held != presses_.end())
				for (u8 key : held->second)
					keys.push_back({key, false});
			if (auto pressed = presses_.find(frame); pressed != presses_.end())
				for (u8 key : pressed->second)
					keys.push_back({key, true});
			if (auto moved = cursor_.find(frame); moved != cursor_.end())
				cursor = moved->second;
			S().input[frame] = Pump(keys, cursor.first, cursor.second);
		}
	}

private:
	std::map<int, std::vector<u8>>     presses_;
	std::map<int, std::pair<int, int>> cursor_;
};

const char* Name(u32 state)
{
	static const char* names[] = {"", "Level_0", "Level_1", "Level_2", "Level_3", "Level_4"};
	return names[state];
}

bool Same(const RKMtx33& a, const RKMtx33& b)
{
	return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

class PauseMenu : public LevelRun
{
protected:
	void SetUp() override
	{
		LevelRun::SetUp();
		recording::S() = recording::State{};
		AudLayerUse(&recording::kLayer);
		dir_ = Folder("pause", RoomFiles());
	}
	void TearDown() override
	{
		LevelRun::TearDown();
		AudLayerUse(nullptr);
	}

	// Runs `level` for `frames` frames under the input and returns each frame's
	// snapshot, numbered over all runs of the level (a restart included). A
	// turn to another state ends the run there.
	std::map<int, Snap> Play(u32 level, int frames, const Input& input)
	{
		S()        = Script{};
		R()        = Record{};
		S().level  = level;
		S().frames = frames;
		input.Apply(frames);
		std::map<int, Snap> snaps;
		size_t              callsSeen = 0;
		S().afterUpdate = [&, level](int) {
			const LevelState& view = View(level);
			Snap              snap;
			snap.paused     = view.paused;
			snap.help       = view.helpOpen;
			snap.options    = view.optionsOpen;
			snap.confirm    = view.confirmOpen;
			snap.selection  = view.menuSelection;
			snap.next       = gGameStateNext;
			snap.fullScreen = gRKSysFullScreen;
			snap.volume     = gVolumeSound.GetVolume();
			const std::vector<recording::Call>& calls = recording::S().calls;
			for (size_t i = callsSeen; i < calls.size(); ++i)
				if (calls[i].op == recording::Op::SetVolume && calls[i].file == Data(level).music)
					snap.musicVolume = calls[i].volume;
			callsSeen         = calls.size();
			snaps[R().frames] = snap;
		};
		RunIn(dir_);
		return snaps;
	}

	fs::path dir_;
};

// ---- Esc and the panels -----------------------------------------------------------

TEST_F(PauseMenu, EscTogglesTheMenuButNeverClosesAPanel)
{
	// Help, options and the confirmation opened in turn, Esc tried on each.
	Input input;
	input.Press(2, {RK_VK_ESCAPE})
		.Click(4, spot::help)
		.Press(6, {RK_VK_ESCAPE})
		.Click(8, spot::back)
		.Click(10, spot::options)
		.Press(12, {RK_VK_ESCAPE})
		.Click(14, spot::back)
		.Click(16, spot::exit)
		.Press(18, {RK_VK_ESCAPE})
		.Press(20, {RK_VK_ESCAPE})
		.Click(22, spot::no)
		.Press(24, {RK_VK_ESCAPE});
	struct Step
	{
		int         frame;
		std::string flags;
	};
	for (u32 level : kLevels)
	{
		SCOPED_TRACE(Name(level));
		const Step steps[] = {
			{1, "playing"},         {2, "paused"},          {4, "paused help"},
			{6, "paused help"},     {8, "paused"},          {10, "paused options"},
			{12, "paused options"}, {14, "paused"},         {16, "paused confirm"},
			{18, "paused confirm"}, {20, "paused confirm"},
			{22, "paused"},         {24, "playing"},
		};
		const std::map<int, Snap> snaps = Play(level, 24, input);
		for (const Step& step : steps)
		{
			EXPECT_EQ(Flags(snaps.at(step.frame)), step.flags) << "frame " << step.frame;
			EXPECT_EQ(snaps.at(step.frame).next, level);
		}
	}
}

TEST_F(PauseMenu, ExitAsksFirstAndYesLeavesForTheMainMenu)
{
	Input input;
	input.Press(2, {RK_VK_ESCAPE}).Click(4, spot::exit).Click(6, spot::yes);
	const std::map<int, Snap> snaps = Play(GS_LEVEL_3, 6, input);
	EXPECT_TRUE(snaps.at(4).confirm);
	EXPECT_EQ(snaps.at(4).next, GS_LEVEL_3) << "the mouse on EXIT asks first";
	EXPECT_EQ(snaps.at(6).next, GS_MENU);
}

// ---- Enter -----------------------------------------------------------------------------

TEST_F(PauseMenu, EnterActsOnTheButtonUnderTheCursor)
{
	// RESUME, OPTIONS and HELP in one visit, each chosen by the hover; LEVELS
	// ends it. EXIT by Enter leaves at once, with no confirmation.
	Input stay;
	stay.Move(2, spot::resume)
		.Press(2, {RK_VK_ESCAPE})
		.Press(4, {RK_VK_RETURN})
		.Move(6, spot::options)
		.Press(6, {RK_VK_ESCAPE})
		.Press(8, {RK_VK_RETURN})
		.Click(10, spot::back)
		.Move(12, spot::help)
		.Press(14, {RK_VK_RETURN})
		.Click(16, spot::back)
		.Move(18, spot::levels)
		.Press(20, {RK_VK_RETURN});
	struct Step
	{
		int         frame;
		int         selection;
		std::string flags;
		u32         next = GS_LEVEL_1;
	};
	const Step steps[] = {
		{2, 0, "paused"},          {4, 0, "playing"},     {6, 1, "paused"},
		{8, 1, "paused options"},  {12, 3, "paused"},     {14, 3, "paused help"},
		{18, 2, "paused"},         {20, 2, "paused", GS_LEVEL_SELECT},
	};
	const std::map<int, Snap> snaps = Play(GS_LEVEL_1, 21, stay);
	for (const Step& step : steps)
	{
		SCOPED_TRACE("frame " + std::to_string(step.frame));
		const Snap& snap = snaps.at(step.frame);
		EXPECT_EQ(snap.selection, step.selection);
		EXPECT_EQ(Flags(snap), step.flags);
		EXPECT_EQ(snap.next, step.next);
	}
	EXPECT_EQ(R().next, GS_LEVEL_SELECT);

	Input exit;
	exit.Move(2, spot::exit).Press(2, {RK_VK_ESCAPE}).Press(4, {RK_VK_RETURN});
	const Snap atExit = Play(GS_LEVEL_1, 5, exit).at(4);
	EXPECT_EQ(atExit.selection, 4);
	EXPECT_FALSE(atExit.confirm);
	EXPECT_EQ(atExit.next, GS_MENU);
}

TEST_F(PauseMenu, EnterDoesNothingWhileHelpOptionsOrTheConfirmationIsOpen)
{
	// The hover still moves the selection under a panel; Enter would resume
	// play under the help screen, open help over options, or leave from the box.
	Input input;
	input.Press(2, {RK_VK_ESCAPE})
		.Click(4, spot::help)
		.Move(6, spot::resume)
		.Press(8, {RK_VK_RETURN})
		.Click(10, spot::back)
		.Click(12, spot::options)
		.Move(14, spot::help)
		.Press(16, {RK_VK_RETURN})
		.Click(18, spot::back)
		.Click(20, spot::exit)
		.Press(22, {RK_VK_RETURN});
	const std::map<int, Snap> snaps = Play(GS_LEVEL_2, 22, input);

	EXPECT_EQ(snaps.at(6).selection, 0);
	EXPECT_TRUE(snaps.at(8).paused);
	EXPECT_TRUE(snaps.at(8).help);

	EXPECT_EQ(snaps.at(14).selection, 3);
	EXPECT_TRUE(snaps.at(16).options);
	EXPECT_FALSE(snaps.at(16).help);

	EXPECT_TRUE(snaps.at(22).confirm);
	EXPECT_EQ(snaps.at(22).selection, 4);
	EXPECT_EQ(snaps.at(22).next, GS_LEVEL_2);
}

// ---- the selection ---------------------------------------------------------------------

TEST_F(PauseMenu, KeysStepTheSelectionWithoutWrapping)
{
	// Four ups reach RESUME from wherever the last visit left the selection.
	struct Step
	{
		std::vector<u8> keys;
		int             selection;
	};
	const Step steps[] = {
		{{'W'}, -1}, {{'W'}, -1}, {{'W'}, -1}, {{'W'}, 0},
		{{'A'}, 0},                                        // the top end
		{{'S'}, 1},  {{'D'}, 2},  {{'S'}, 3},  {{'D'}, 4},
		{{'D'}, 4},  {{'S'}, 4},                           // the bottom end
		{{'W', 'S'}, 3},                                   // up and down together: up
		{{'A'}, 2},  {{'W'}, 1},  {{'A'}, 0},
		{{'A', 'D'}, 1},                                   // at the top the down key acts
		{{'W', 'D'}, 0},
	};
	Input input;
	input.Press(2, {RK_VK_ESCAPE});
	int frame = 4;
	for (const Step& step : steps)
	{
		input.Press(frame, step.keys);
		frame += 2;
	}
	const int last = frame - 2;
	const std::map<int, Snap> snaps = Play(GS_LEVEL_4, last, input);
	frame = 4;
	for (const Step& step : steps)
	{
		SCOPED_TRACE("frame " + std::to_string(frame));
		if (step.selection >= 0)
		{
			EXPECT_EQ(snaps.at(frame).selection, step.selection);
		}
		EXPECT_TRUE(snaps.at(frame).paused);
		frame += 2;
	}
}

TEST_F(PauseMenu, TheButtonUnderTheCursorOverridesTheKeys)
{
	Input input;
	input.Move(2, spot::levels).Press(2, {RK_VK_ESCAPE}).Press(4, {'S'}).Press(6, {'W'}).Press(8, {'A', 'D'});
	const std::map<int, Snap> snaps = Play(GS_LEVEL_1, 8, input);
	for (int frame : {2, 4, 6, 8})
		EXPECT_EQ(snaps.at(frame).selection, 2) << "frame " << frame;
}

TEST_F(PauseMenu, TheSelectionIsKeptAcrossVisitsAndRestartsPerLevel)
{
	// Level 4 left with EXIT chosen, level 3 with LEVELS.
	Input chooseExit;
	chooseExit.Move(2, spot::exit).Press(2, {RK_VK_ESCAPE});
	EXPECT_EQ(Play(GS_LEVEL_3, 2, chooseExit).at(2).selection, 4);
	Input leaveByLevels;
	leaveByLevels.Move(2, spot::levels).Press(2, {RK_VK_ESCAPE}).Click(4, spot::levels);
	EXPECT_EQ(Play(GS_LEVEL_2, 5, leaveByLevels).at(4).next, GS_LEVEL_SELECT);
	ASSERT_EQ(R().next, GS_LEVEL_SELECT);

	// Back in level 3: the menu closed, LEVELS still chosen, also after '0'.
	Input again;
	again.Press(2, {RK_VK_ESCAPE}).Press(4, {RK_VK_ESCAPE}).Press(6, {'0'});
	const std::map<int, Snap> snaps = Play(GS_LEVEL_2, 8, again);
	EXPECT_FALSE(snaps.at(1).paused);
	EXPECT_EQ(snaps.at(1).selection, 2);
	EXPECT_TRUE(snaps.at(2).paused);
	EXPECT_EQ(snaps.at(2).selection, 2);
	EXPECT_EQ(R().inits, 2) << "'0' restarted the level";
	EXPECT_EQ(snaps.at(8).selection, 2);

	// Level 4 kept its own.
	Input look;
	look.Press(2, {RK_VK_ESCAPE});
	EXPECT_EQ(Play(GS_LEVEL_3, 2, look).at(2).selection, 4);
}

// ---- options ---------------------------------------------------------------------------

TEST_F(PauseMenu, OptionsSwitchFullScreenAndStepTheVolumeWithinItsBounds)
{
	// The click that opens the panel lands on the full-screen button too, but
	// only a later click switches.
	Input input;
	input.Press(2, {RK_VK_ESCAPE}).Click(4, spot::options).Click(6, spot::fullScreen).Click(8, spot::fullScreen);
	int frame = 10;
	const int ups = 6, downs = 11;
	for (int i = 0; i < ups; ++i, frame += 2)
		input.Click(frame, spot::volumeUp);
	for (int i = 0; i < downs; ++i, frame += 2)
		input.Click(frame, spot::volumeDown);
	const int last = frame - 2;
	const std::map<int, Snap> snaps = Play(GS_LEVEL_1, last, input);

	EXPECT_EQ(snaps.at(2).fullScreen, 1) << "the game starts full screen";
	EXPECT_TRUE(snaps.at(4).options);
	EXPECT_EQ(snaps.at(4).fullScreen, 1);
	EXPECT_EQ(snaps.at(6).fullScreen, 0);
	EXPECT_EQ(snaps.at(8).fullScreen, 1);

	// 0.5 up by 0.1 to 0.9; a step past 1 is refused. Then down to 0, no further.
	const f32 upTo[ups]     = {0.6f, 0.7f, 0.8f, 0.9f, 0.9f, 0.9f};
	const f32 downTo[downs] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f};
	frame = 10;
	for (f32 volume : upTo)
	{
		EXPECT_NEAR(snaps.at(frame).volume, volume, 1e-6f) << "frame " << frame;
		frame += 2;
	}
	for (f32 volume : downTo)
	{
		EXPECT_NEAR(snaps.at(frame).volume, volume, 1e-6f) << "frame " << frame;
		EXPECT_GE(snaps.at(frame).volume, 0.0f);
		frame += 2;
	}
	// A step is heard at once; the frame after, the pause halves it again.
	ASSERT_TRUE(snaps.at(10).musicVolume.has_value());
	EXPECT_NEAR(*snaps.at(10).musicVolume, 0.6f, 1e-6f);
	ASSERT_TRUE(snaps.at(11).musicVolume.has_value());
	EXPECT_NEAR(*snaps.at(11).musicVolume, 0.3f, 1e-6f);
	EXPECT_TRUE(snaps.at(last).options);
	EXPECT_TRUE(snaps.at(last).paused);
}

TEST_F(PauseMenu, TheMusicPlaysAtHalfVolumeWhilePaused)
{
	Input input;
	input.Press(3, {RK_VK_ESCAPE}).Press(6, {RK_VK_ESCAPE});
	const std::map<int, Snap> snaps = Play(GS_LEVEL_0, 7, input);
	for (int frame = 1; frame <= 7; ++frame)
	{
		SCOPED_TRACE("frame " + std::to_string(frame));
		ASSERT_TRUE(snaps.at(frame).musicVolume.has_value());
		const bool paused = frame >= 3 && frame < 6;
		EXPECT_EQ(snaps.at(frame).paused, paused);
		EXPECT_FLOAT_EQ(*snaps.at(frame).musicVolume, paused ? 0.25f : 0.5f);
	}
}

// ---- what the paused frame moves ------------------------------------------------------

TEST_F(PauseMenu, APausedFrameMovesOnlyTheMenuAndDrawsItUpright)
{
	// Under inverted gravity, so that the menu's own transforms show: the world's
	// are mirrored, the menu's are not. Frame 2 plays, frame 3 opens the menu.
	struct Slot
	{
		bool    active, menu;
		u32     type;
		f32     scale;
		RKVec2  pos;
		AABB    box;
		RKMtx33 transform;
	};
	std::map<int, std::vector<Slot>> slots;
	f32                              camX = 0, camY = 0;
	RKVec2                           cursor{}, exitBtn{}, flash{};
	AABB                             fullScreenBox{};
	bool                             paused = false;
	const std::pair<int, int>        mouse{123, 456};

	S()        = Script{};
	R()        = Record{};
	S().level  = GS_LEVEL_2;
	S().frames = 3;
	Input input;
	input.Press(3, {RK_VK_ESCAPE}).MoveToPixel(3, mouse.first, mouse.second);
	input.Apply(3);
	S().beforeUpdate = [](int frame) {
		if (frame == 2)
			gGravityInverted = true;
	};
	S().afterUpdate = [&](int frame) {
		const LevelState& level = View(GS_LEVEL_2);
		const std::set<const GameObjInst*> menu = {
			level.resumeBtn,   level.levelsBtn,   level.optionBtn,  level.helpBtn, level.exitBtn,
			level.pauseTitle,  level.helpScreen,  level.optionMenu, level.backBtn, level.optionFsBtn,
			level.optionVuBtn, level.optionVdBtn, level.confirmBox, level.yesBtn,  level.noBtn,
			level.cursor,
		};
		for (const GameObjInst& inst : level.tables.sGameObjInstList)
		{
			const bool active = (inst.flag & INST_FLAG_ACTIVE) != 0;
			slots[frame].push_back({active, menu.count(&inst) != 0, active ? inst.pObject->type : 0u, inst.scale,
			                        inst.posCurr, inst.boundingBox, inst.transform});
		}
		if (frame == 2)
			RKGfxGetCamPosition(&camX, &camY);
		paused        = level.paused;
		cursor        = level.cursor->posCurr;
		exitBtn       = level.exitBtn->posCurr;
		flash         = level.damageFlash->posCurr;
		fullScreenBox = level.optionFsBtn->boundingBox;
	};
	RunIn(dir_);
	ASSERT_EQ(slots.size(), 3u);
	ASSERT_TRUE(paused);

	for (size_t slot = 0; slot < slots[3].size(); ++slot)
	{
		const Slot& now    = slots[3][slot];
		const Slot& before = slots[2][slot];
		if (!now.active)
			continue;
		SCOPED_TRACE("slot " + std::to_string(slot) + ", type " + std::to_string(now.type));
		if (now.menu)
		{
			// upright at its place, scaled: T x S
			RKMtx33 expected;
			RKMtx33Scale(&expected, now.scale, now.scale);
			expected.m[0][2] = now.pos.x;
			expected.m[1][2] = now.pos.y;
			EXPECT_TRUE(Same(now.transform, expected));
			continue;
		}
		if (now.type == TYPE_DAMAGE_FB)
			continue;  // put on the camera every frame; checked below
		EXPECT_TRUE(Same(now.transform, before.transform));
		EXPECT_EQ(now.pos.x, before.pos.x);
		EXPECT_EQ(now.pos.y, before.pos.y);
		EXPECT_EQ(std::memcmp(&now.box, &before.box, sizeof(AABB)), 0);
	}
	// the cursor at the mouse, the buttons and the damage flash on the view
	EXPECT_EQ(cursor.x, camX - 400.0f + static_cast<f32>(mouse.first));
	EXPECT_EQ(cursor.y, camY + 300.0f - static_cast<f32>(mouse.second));
	EXPECT_EQ(exitBtn.x, camX + 100.0f);
	EXPECT_EQ(exitBtn.y, camY - 150.0f);
	EXPECT_EQ(flash.x, camX);
	EXPECT_EQ(flash.y, camY);
	// the options' buttons react inside boxes measured with the back button's scale
	EXPECT_NEAR(fullScreenBox.max.x - fullScreenBox.min.x, 2.0f * 62.0f * 0.7f, 1e-3f);
	EXPECT_NEAR(fullScreenBox.max.y - fullScreenBox.min.y, 2.0f * 52.0f * 0.7f, 1e-3f);
}

TEST_F(PauseMenu, AClickOutsideTheWindowHitsNothing)
{
	// Above and left of the window: world points beside the menu, on no button.
	Input input;
	input.Press(2, {RK_VK_ESCAPE}).MoveToPixel(4, -40, -60).Press(4, {RK_VK_LBUTTON}).Press(6, {RK_VK_LBUTTON});
	const std::map<int, Snap> snaps = Play(GS_LEVEL_1, 6, input);
	for (int frame : {4, 6})
	{
		const Snap& snap = snaps.at(frame);
		EXPECT_TRUE(snap.paused);
		EXPECT_FALSE(snap.help || snap.options || snap.confirm);
		EXPECT_EQ(snap.next, GS_LEVEL_1);
	}
}

// ---- captured frames ------------------------------------------------------------------

TEST_F(PauseMenu, CapturedFramesShowTheMenuHelpOptionsAndTheConfirmation)
{
	// One visit of level 3: play, the menu with LEVELS chosen, help, options with
	// the cursor on the full-screen button, the exit confirmation.
	const fs::path out = OutputDir();
	const std::map<int, std::string> names = {
		{2, "pause_play"}, {4, "pause_menu"}, {6, "pause_help"}, {11, "pause_options"}, {15, "pause_confirm"},
	};
	Input input;
	input.Move(3, spot::levels)
		.Press(3, {RK_VK_ESCAPE})
		.Click(5, spot::help)
		.Click(7, spot::back)
		.Click(9, spot::options)
		.Move(10, spot::fullScreen)
		.Click(12, spot::back)
		.Click(14, spot::exit)
		.Move(15, spot::nowhere);
	S()        = Script{};
	R()        = Record{};
	S().level  = GS_LEVEL_2;
	S().frames = 15;
	input.Apply(15);
	for (const auto& [frame, name] : names)
	{
		fs::remove(out / (name + ".png"));
		S().captureAt[frame] = out / (name + ".png");
	}
	RunIn(dir_);
	std::map<std::string, Image> shot;
	for (const auto& [frame, name] : names)
	{
		shot[name] = LoadPng(out / (name + ".png"));
		ASSERT_EQ(shot[name].width, 800) << name;
	}
	auto at = [&shot](const char* name, Offset offset) {
		const std::pair<int, int> p = Pixel(offset);
		return shot[name].Mean(p.first, p.second, 6);
	};
	constexpr Offset player{0, -195}, areYouSure{0, 50};

	// the world dimmed to half, LEVELS lit, the others faint, the title shown
	EXPECT_NEAR(at("pause_menu", player) / at("pause_play", player), 0.5, 0.1);
	EXPECT_GT(at("pause_menu", spot::levels), at("pause_menu", spot::resume) + 50.0);
	EXPECT_GT(at("pause_menu", spot::levels), 80.0);
	EXPECT_GT(at("pause_menu", {-100, 0}), at("pause_play", {-100, 0}) + 30.0);
	// the help scroll over the view, with its back button
	EXPECT_GT(at("pause_help", {0, 0}), 150.0);
	EXPECT_GT(std::abs(at("pause_help", spot::back) - at("pause_menu", spot::back)), 8.0) << "back button";
	// the options panel: the button under the cursor lit, the others faint
	EXPECT_GT(at("pause_options", spot::fullScreen), at("pause_options", spot::volumeUp) + 25.0);
	EXPECT_GT(std::abs(at("pause_options", spot::back) - at("pause_menu", spot::back)), 8.0) << "back button";
	// the confirmation box's question
	EXPECT_GT(at("pause_confirm", areYouSure), 70.0);
	EXPECT_LT(at("pause_menu", areYouSure), 10.0);
}
