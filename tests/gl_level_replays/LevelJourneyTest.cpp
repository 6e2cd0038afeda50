// A level as a player reaches it: the real level select starts it, Esc
// pauses and resumes it, a win (the tutorial's replay) records the level in
// the progress file with its CR LF line ends and opens the next level three
// seconds later, and a loss leads back to the level select. Frames for a
// person go to test-output/replays/journey/.
#include "ReplayBed.h"

#include "support/PngImage.h"

using namespace replay;

namespace
{
// The level select's level buttons (world units; its view is fixed at the
// origin) and its drawn cursor tip, at (x - 390, 253 - y) of the mouse.
constexpr RKVec2 kLevelButton[6] = {{-300, 150}, {-150, 150}, {0, 150}, {-300, 50}, {-150, 50}, {0, 50}};
constexpr int    kLevelSelectFadeIn = 101;  // frames before a click starts a level after its fade-out
constexpr int    kEndFrames = 181;          // a win or loss leads on once 3 s have passed

std::pair<int, int> LevelSelectPixel(RKVec2 world)
{
	return {static_cast<int>(world.x + 390.0f), static_cast<int>(253.0f - world.y)};
}

void Key(std::map<int, ScriptedPump>& input, int frame, u8 key, bool down)
{
	input[frame].keys.push_back(KeyEvent{key, down});
}

// The level select's input: the cursor on a level's button, then a click.
std::map<int, ScriptedPump> ChooseLevel(int level)
{
	std::map<int, ScriptedPump> input;
	input[1].cursor = LevelSelectPixel(kLevelButton[level]);
	Key(input, kLevelSelectFadeIn + 10, RK_VK_LBUTTON, true);
	Key(input, kLevelSelectFadeIn + 11, RK_VK_LBUTTON, false);
	return input;
}

// Adds `more` to `input`, both by frame.
void Merge(std::map<int, ScriptedPump>& input, const std::map<int, ScriptedPump>& more)
{
	for (const auto& [frame, pump] : more)
	{
		ScriptedPump& into = input[frame];
		into.keys.insert(into.keys.end(), pump.keys.begin(), pump.keys.end());
		if (pump.cursor)
			into.cursor = pump.cursor;
	}
}

class LevelJourney : public ProgramRun
{
protected:
	fs::path Shot(const std::string& name) { return OutputDir("journey") / (name + ".png"); }

	// The level state's frames as the run saw them.
	int FramesOf(std::size_t visit) const
	{
		return visit < R().visits.size() ? R().visits[visit].frames : 0;
	}
};

struct LevelWatch
{
	int  wonAt = 0, lostAt = 0;
	bool pausedSeen = false;
	int  firstFrameAfterPause = 0;
};
LevelWatch& Seen()
{
	static LevelWatch seen;
	return seen;
}

TEST_F(LevelJourney, PauseResumeThenAWinRecordsTheLevelAndOpensTheNext)
{
	std::string                 error;
	const std::optional<Replay> tutorial = ReplayFile("Level1", error);
	ASSERT_TRUE(tutorial) << error;

	// Esc on frame 2 pauses; Esc on frame 40 resumes and that frame runs
	// again: the world stood still for 38 frames, so the replay starts later.
	constexpr int kPausedFrames = 38;
	std::map<int, ScriptedPump> level;
	Key(level, 2, RK_VK_ESCAPE, true);
	Key(level, 3, RK_VK_ESCAPE, false);
	Key(level, 40, RK_VK_ESCAPE, true);
	Key(level, 41, RK_VK_ESCAPE, false);
	Merge(level, tutorial->Pumps(kPausedFrames));

	Seen() = LevelWatch{};
	P().first    = GS_LEVEL_SELECT;
	P().real     = {GS_LEVEL_SELECT, GS_LEVEL_0, GS_LEVEL_1};
	P().input    = {ChooseLevel(0), level};
	P().frameCap = tutorial->LastFrame() + kPausedFrames + 1800;
	P().captures = {{{kLevelSelectFadeIn + 10, Shot("level_select")}},
	                {{1, Shot("tutorial_first_frame")}, {20, Shot("tutorial_paused")}, {60, Shot("tutorial_resumed")}},
	                {{2, Shot("next_level_first_frames")}}};
	P().afterUpdate = [this](int visit, int frame) {
		if (visit == 1)
		{
			const LevelState& view = *LevelView(GS_LEVEL_0);
			if (view.paused)
				Seen().pausedSeen = true;
			else if (Seen().pausedSeen && Seen().firstFrameAfterPause == 0)
				Seen().firstFrameAfterPause = frame;
			if (view.vars.won && Seen().wonAt == 0)
			{
				Seen().wonAt = frame;
				P().captures[1][frame + 90] = Shot("tutorial_won");
				EXPECT_EQ(Progress(), "100000\r\n0\r\n0") << "recorded in the frame of the win";
			}
		}
		if (visit == 2 && frame == 3)
			gGameStateNext = GS_QUIT;
	};
	Run();

	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(VisitedStates(), (std::vector<u32>{GS_LEVEL_SELECT, GS_LEVEL_0, GS_LEVEL_1}))
		<< TrackText() << R().console;
	EXPECT_EQ(Seen().firstFrameAfterPause, 40) << "Esc paused from frame 2 and resumed on frame 40";
	ASSERT_GT(Seen().wonAt, 0);
	EXPECT_EQ(FramesOf(1) - Seen().wonAt, kEndFrames - 1) << "the next level three seconds after the win";
	EXPECT_EQ(Progress(), "100000\r\n0\r\n0") << "line 1 set, every CR LF kept";

	// the pause dims the world as it stood and shows its title left of the
	// view's centre
	const Image before = LoadPng(Shot("tutorial_first_frame"));
	const Image paused = LoadPng(Shot("tutorial_paused"));
	ASSERT_EQ(before.width, 800);
	ASSERT_EQ(paused.width, 800);
	EXPECT_LT(paused.MeanOver(40, 140, 160, 260), 0.7 * before.MeanOver(40, 140, 160, 260));
	EXPECT_GT(paused.MeanOver(210, 285, 390, 318), before.MeanOver(210, 285, 390, 318) + 40.0);
}

TEST_F(LevelJourney, ALossLeadsBackToTheLevelSelect)
{
	// The spiked galleries: walk left from the start onto the tunnel's first
	// row of spikes and stand there until every life is gone.
	std::map<int, ScriptedPump> level;
	Key(level, 2, 'A', true);
	Key(level, 100, 'A', false);

	Seen() = LevelWatch{};
	P().first    = GS_LEVEL_SELECT;
	P().real     = {GS_LEVEL_SELECT, GS_LEVEL_2};
	P().input    = {ChooseLevel(2), level};
	P().frameCap = 3000;
	P().captures = {{}, {{1, Shot("gallery_first_frame")}}, {{30, Shot("level_select_after_loss")}}};
	P().afterUpdate = [this](int visit, int frame) {
		if (visit == 1)
		{
			const LevelState& view = *LevelView(GS_LEVEL_2);
			if (view.vars.lost && Seen().lostAt == 0)
			{
				Seen().lostAt = frame;
				P().captures[1][frame + 120] = Shot("gallery_lost");
			}
		}
		if (visit == 2 && frame == 30)
			gGameStateNext = GS_QUIT;
	};
	Run();

	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(VisitedStates(), (std::vector<u32>{GS_LEVEL_SELECT, GS_LEVEL_2, GS_LEVEL_SELECT}))
		<< TrackText() << R().console;
	ASSERT_GT(Seen().lostAt, 0);
	EXPECT_EQ(FramesOf(1) - Seen().lostAt, kEndFrames - 1) << "back three seconds after the loss";
	EXPECT_EQ(Progress(), "000000\r\n0\r\n0") << "a loss records nothing";
}
}  // namespace

namespace
{
struct ButtonCase
{
	const char* name;
	int         button;  // 0 for LEVEL 1
	u32         state;
};

void PrintTo(const ButtonCase& level, std::ostream* out)
{
	*out << level.name;
}

class LevelButton : public LevelJourney, public ::testing::WithParamInterface<ButtonCase>
{
};

// Each button starts its level with the shipped file: the hero is in and
// the level's frames run.
TEST_P(LevelButton, StartsItsLevel)
{
	const ButtonCase& level = GetParam();
	if (!StateIsBuilt(level.state))
		GTEST_SKIP() << level.name << "'s state is not in this build yet";
	P().first    = GS_LEVEL_SELECT;
	P().real     = {GS_LEVEL_SELECT, level.state};
	P().input    = {ChooseLevel(level.button)};
	P().captures = {{}, {{2, Shot(std::string(level.name) + "_from_its_button")}}};
	bool started = false;
	P().afterUpdate = [&started](int visit, int frame) {
		if (visit == 1 && frame == 2)
		{
			const LevelState* view = LevelView(gGameStateCurr);
			started = view == nullptr || view->started;
			gGameStateNext = GS_QUIT;
		}
	};
	Run();
	ASSERT_EQ(R().exitCode, 0) << R().console;
	EXPECT_EQ(VisitedStates(), (std::vector<u32>{GS_LEVEL_SELECT, level.state})) << R().console;
	EXPECT_TRUE(started) << R().console;
}

const ButtonCase kButtons[] = {
	{"Level1", 0, GS_LEVEL_0}, {"Level2", 1, GS_LEVEL_1}, {"Level3", 2, GS_LEVEL_2},
	{"Level4", 3, GS_LEVEL_3}, {"Level5", 4, GS_LEVEL_4}, {"Level6", 5, GS_LEVEL_5},
};
INSTANTIATE_TEST_SUITE_P(Shipped, LevelButton, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });
}  // namespace
