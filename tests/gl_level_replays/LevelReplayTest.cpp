// Each built-in level played from its first frame by its replay (LevelN.replay
// beside this file) with the shipped level file: the level is won, records
// its flag alone in a fresh progress file and leads on to the next state.
// Each replay also wins with every line moved by up to two frames, so no
// move depends on frame-exact timing. A failed run prints the hero's track;
// the runs leave it, their first frame, a frame every ten seconds and the win
// in test-output/replays/LevelN/.
#include "ReplayBed.h"

#include <sstream>

using namespace replay;

namespace
{
struct LevelCase
{
	const char* name;   // the replay and level file: LevelN
	u32         state;
	int         flag;   // its character in line 1 of the progress file
	u32         next;   // where a win leads
	int         flips;  // at least this many gravity flips on the way
	int         ride;   // a frame riding a moving platform, for a person to look at (0: none)
};

const LevelCase kLevels[] = {
	{"Level1", GS_LEVEL_0, 0, GS_LEVEL_1, 6, 0},    {"Level2", GS_LEVEL_1, 1, GS_LEVEL_2, 16, 0},
	{"Level3", GS_LEVEL_2, 2, GS_LEVEL_3, 30, 0},   {"Level4", GS_LEVEL_3, 3, GS_LEVEL_4, 8, 1050},
	{"Level5", GS_LEVEL_4, 4, GS_LEVEL_5, 4, 1300}, {"Level6", GS_LEVEL_5, 5, GS_CREDITS, 16, 0},
};

void PrintTo(const LevelCase& level, std::ostream* out)
{
	*out << level.name;
}

constexpr const char* kFreshProgress = "000000\r\n0\r\n0";
constexpr int         kFramesAfterLastLine = 1800;  // 30 s to finish the run once the input stops

// What the run showed along the way.
struct Seen
{
	int wonAt = 0;
	int flips = 0;
	std::vector<int> signOrder;  // tutorial signs, in the order they first showed
	int chaseAt = 0;             // the boulder was set rolling
	f32 boulderX = 0.0f;         // where it was in the last frame
};
Seen& Watch()
{
	static Seen seen;
	return seen;
}

class LevelReplay : public ProgramRun, public ::testing::WithParamInterface<LevelCase>
{
protected:
	// Plays the level with `script`; frames for a person go to `shots`.
	void Play(const Replay& script, const fs::path& shots)
	{
		const LevelCase& level = GetParam();
		Watch() = Seen{};
		fs::remove_all(shots);
		fs::create_directories(shots);
		WriteProgress(kFreshProgress);
		P().first    = level.state;
		P().real     = {level.state};
		P().input    = {script.Pumps()};
		P().frameCap = script.LastFrame() + kFramesAfterLastLine;
		P().captures = {{{1, shots / "first_frame.png"}}};
		for (int frame = 600; frame < P().frameCap; frame += 600)
			P().captures[0][frame] = shots / ("frame_" + std::to_string(frame) + ".png");
		P().captures[0][P().frameCap] = shots / "last_frame.png";
		if (level.ride)
			P().captures[0][level.ride] = shots / "ride.png";

		bool inverted = false;
		P().afterUpdate = [inverted, shots](int visit, int frame) mutable {
			const LevelState* view = LevelView(gGameStateCurr);
			if (visit != 0 || !view)
				return;
			if (gGravityInverted != inverted)
				++Watch().flips;
			inverted = gGravityInverted;
			if (view->vars.won && Watch().wonAt == 0)
			{
				Watch().wonAt = frame;
				P().captures[0][frame + 60] = shots / "won.png";
			}
			if (gGameStateCurr == GS_LEVEL_5)
			{
				const LevelChase& chase = GameStateLevel_5ChaseForTests();
				if (chase.triggered && Watch().chaseAt == 0)
				{
					Watch().chaseAt = frame;
					P().captures[0][frame + 60] = shots / "boulder_rolling.png";
				}
				if (chase.wall)
					Watch().boulderX = chase.wall->posCurr.x;
			}
			const bool shown[3] = {gTutorialBox1Shown, gTutorialBox2Shown, gTutorialBox3Shown};
			for (int sign = 0; sign < 3; ++sign)
				if (shown[sign] && std::find(Watch().signOrder.begin(), Watch().signOrder.end(), sign + 1) ==
				                       Watch().signOrder.end())
				{
					Watch().signOrder.push_back(sign + 1);
					P().captures[0][frame + 1] = shots / ("sign_" + std::to_string(sign + 1) + ".png");
				}
		};
		Run();
		std::ofstream(shots / "track.txt") << TrackText();
	}

	// The level's replay; nothing (the test skipped or failed) when it
	// cannot be played.
	std::optional<Replay> ShippedReplay()
	{
		const LevelCase& level = GetParam();
		if (!StateIsBuilt(level.state))
		{
			[&] { GTEST_SKIP() << level.name << "'s state is not in this build yet"; }();
			return std::nullopt;
		}
		std::string           error;
		std::optional<Replay> script = ReplayFile(level.name, error);
		EXPECT_TRUE(script) << error;
		return script;
	}

	void ExpectWon(const std::string& what)
	{
		const LevelCase& level = GetParam();
		ASSERT_EQ(R().exitCode, 0) << R().console;
		std::string expectedFlags = "000000";
		expectedFlags[static_cast<std::size_t>(level.flag)] = '1';
		const bool won = Watch().wonAt > 0 && VisitedStates() == std::vector<u32>{level.state, level.next};
		EXPECT_TRUE(won) << what << " did not win " << level.name << TrackText() << R().console;
		if (!won)
			return;
		EXPECT_EQ(Progress(), expectedFlags + "\r\n0\r\n0") << "the level's flag alone";
		EXPECT_GE(Watch().flips, level.flips) << what;
		if (level.state == GS_LEVEL_0)
		{
			EXPECT_EQ(Watch().signOrder, (std::vector<int>{1, 2, 3})) << "the signs show in turn";
		}
		if (level.state == GS_LEVEL_5)
		{
			EXPECT_GT(Watch().chaseAt, 0) << "the chase starts";
			EXPECT_GT(Watch().boulderX, -1700.0f) << "the boulder rolls";
		}
	}
};

TEST_P(LevelReplay, WinsTheLevel)
{
	const std::optional<Replay> script = ShippedReplay();
	if (!script)
		return;
	Play(*script, OutputDir(GetParam().name));
	ExpectWon("the replay");
}

TEST_P(LevelReplay, WinsWithEveryLineMovedByUpToTwoFrames)
{
	const std::optional<Replay> script = ShippedReplay();
	if (!script)
		return;
	const std::uint32_t seed = 7u + static_cast<std::uint32_t>(GetParam().flag);
	Play(ReplayShifted(*script, seed, 2), OutputDir(std::string(GetParam().name) + "_moved"));
	ExpectWon("the replay moved by seed " + std::to_string(seed));
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// '0' restarts the third level: the replay's frames go on counting through
// the restart and its later lines still arrive.
TEST_F(ProgramRun, ARestartKeepsTheReplaysTimeline)
{
	const ReplayParse parse = ReplayParseText("2 +D\n60 -D +0\n61 -0\n100 +D\n");
	ASSERT_TRUE(parse.replay) << parse.error;
	WriteProgress(kFreshProgress);
	P().first    = GS_LEVEL_2;
	P().real     = {GS_LEVEL_2};
	P().input    = {parse.replay->Pumps()};
	P().frameCap = 130;
	std::map<int, f32> heroX;
	P().afterUpdate = [&heroX](int, int frame) { heroX[frame] = LevelView(GS_LEVEL_2)->player->posCurr.x; };
	Run();
	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(R().visits.size(), 1u);
	EXPECT_EQ(R().visits[0].frames, 130);
	EXPECT_GT(heroX[59], heroX[1] + 40.0f) << "walked right";
	EXPECT_EQ(heroX[61], heroX[1]) << "back at the start after the restart";
	EXPECT_GT(heroX[130], heroX[99] + 40.0f) << "the line after the restart was played";
}

// ---- the replay format --------------------------------------------------------

struct BadReplay
{
	const char* name;
	const char* text;
	const char* error;
};

const BadReplay kBadReplays[] = {
	{"FrameNotANumber", "2 +D\nx2 -D\n", "line 2: \"x2\" is not a frame number"},
	{"FrameOne", "# comment\n1 +D\n", "line 2: frame 1: input arrives from frame 2 on"},
	{"FramesOutOfOrder", "10 +D\n\n10 -D\n", "line 3: frame 10 does not come after frame 10"},
	{"NoEvent", "2 +D\n5   # nothing\n", "line 2: frame 5 has no event"},
	{"UnknownKey", "2 +Q\n", "line 1: \"Q\" is not a key (A D W S SPACE ENTER ESC 0 LMB)"},
	{"LowerCaseKey", "2 +d\n", "line 1: \"d\" is not a key (A D W S SPACE ENTER ESC 0 LMB)"},
	{"PressedTwice", "2 +D\r\n4 +A\r\n6 +D\r\n", "line 3: D is already down"},
	{"ReleasedUnpressed", "2 -SPACE\n", "line 1: SPACE is not down"},
	{"NotAnEvent", "2 D\n", "line 1: \"D\" is not an event (+KEY, -KEY or @x,y)"},
	{"CursorWithoutComma", "2 @400\n", "line 1: \"@400\" is not a cursor position @x,y"},
	{"CursorOutsideView", "2 @800,10\n", "line 1: \"@800,10\" is outside the 800 by 600 view"},
	{"TwoCursors", "2 @1,1 @2,2\n", "line 1: two cursor positions in one frame"},
};

void PrintTo(const BadReplay& bad, std::ostream* out)
{
	*out << bad.name;
}

class ReplayFormat : public ::testing::TestWithParam<BadReplay>
{
};

TEST_P(ReplayFormat, BadLineFailsWithItsNumber)
{
	const ReplayParse parse = ReplayParseText(GetParam().text);
	EXPECT_FALSE(parse.replay);
	EXPECT_EQ(parse.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayFormat, ::testing::ValuesIn(kBadReplays),
                         [](const ::testing::TestParamInfo<BadReplay>& info) { return std::string(info.param.name); });

TEST(ReplayFormatGood, LinesBecomeOnePumpPerFrame)
{
	const ReplayParse parse = ReplayParseText("# a comment line\r\n"
	                                          "2 +D @10,20   # trailing comment\r\n"
	                                          "\r\n"
	                                          "7 -D +SPACE +LMB\n"
	                                          "9\t-SPACE -LMB @799,599\n");
	ASSERT_TRUE(parse.replay) << parse.error;
	const std::map<int, ScriptedPump> pumps = parse.replay->Pumps(3);
	ASSERT_EQ(pumps.size(), 3u);
	const ScriptedPump& first = pumps.at(5);
	ASSERT_EQ(first.keys.size(), 1u);
	EXPECT_EQ(first.keys[0].key, 'D');
	EXPECT_TRUE(first.keys[0].down);
	EXPECT_EQ(first.cursor, std::make_pair(10, 20));
	const ScriptedPump& second = pumps.at(10);
	ASSERT_EQ(second.keys.size(), 3u);
	EXPECT_EQ(second.keys[1].key, RK_VK_SPACE);
	EXPECT_EQ(second.keys[2].key, RK_VK_LBUTTON);
	EXPECT_FALSE(second.cursor);
	EXPECT_EQ(pumps.at(12).cursor, std::make_pair(799, 599));
	EXPECT_EQ(parse.replay->LastFrame(), 9);
}

TEST(ReplayFormatGood, MovedLinesKeepTheirOrderAndStayNearTheirFrames)
{
	const ReplayParse parse = ReplayParseText("2 +D\n3 -D\n4 +A\n100 -A\n101 +SPACE\n400 -SPACE\n");
	ASSERT_TRUE(parse.replay);
	for (std::uint32_t seed = 0; seed < 20; ++seed)
	{
		const Replay moved = ReplayShifted(*parse.replay, seed, 2);
		ASSERT_EQ(moved.lines.size(), parse.replay->lines.size());
		int previous = 1;
		for (std::size_t i = 0; i < moved.lines.size(); ++i)
		{
			EXPECT_GT(moved.lines[i].frame, previous) << "seed " << seed;
			EXPECT_LE(std::abs(moved.lines[i].frame - parse.replay->lines[i].frame), 4) << "seed " << seed;
			previous = moved.lines[i].frame;
		}
		EXPECT_NEAR(moved.lines[5].frame, 400, 2) << "a lone line moves by two at most";
	}
}
}  // namespace
