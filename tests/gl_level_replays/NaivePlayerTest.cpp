// Naive players on every built-in level, each played from the level's first
// frame through the real level state on the virtual clock: hold a direction
// and jump at a steady rhythm, the same while flipping gravity at a steady
// rhythm, and flip at the start, walk the ceiling and flip down once past a
// given x. None of them may win levels 2 to 6 or reach the tutorial's portal
// before its three signs have shown, and none of their heroes may leave the
// level. A failed case prints the hero's track and the start of its script,
// and leaves the frame it failed on in test-output/replays/naive/.
#include "ReplayBed.h"

#include "core/ObjectTypes.h"
#include "levels/LevelFile.h"

#include <cmath>
#include <optional>
#include <set>
#include <tuple>

using namespace replay;

namespace
{
// Levels being redesigned turn their checks on once their file passes.
struct LevelRow
{
	const char* name;
	u32         state;
	bool        noShortcut;   // no naive player wins (the tutorial: not before its signs)
	bool        staysInside;  // no naive hero leaves the level
};

const LevelRow kLevels[] = {
	{"Level1", GS_LEVEL_0, true, true}, {"Level2", GS_LEVEL_1, true, true}, {"Level3", GS_LEVEL_2, true, true},
	{"Level4", GS_LEVEL_3, true, true}, {"Level5", GS_LEVEL_4, true, true}, {"Level6", GS_LEVEL_5, true, true},
};

constexpr int kJumpEvery = 40;   // frames: a jump on every landing of a running hero, about
constexpr int kTapFrames = 6;    // how long a key is held for one tap
constexpr int kFlipEvery = 150;  // the flip's cooldown is 2 s: each flip is taken
constexpr int kFlipFirst = 30;
// Three minutes of play, the battery's life without a pickup, at the most.
// A run also ends once the hero has reached no new place (a square of
// kPlace units) for kLoop frames: his input repeats every 10 s and each
// scripted stone's round takes at most 17 s, so by then he is going round
// in a loop for good.
constexpr int kFrames = 180 * 60;
constexpr int kLoop   = 20 * 60;
constexpr f32 kPlace  = 50.0f;

struct Naive
{
	std::string name;
	int         direction;     // +1 right (D), -1 left (A)
	bool        flipsInRhythm;
	bool        ceilingWalk;   // flips at the start and walks the ceiling ...
	f32         downAt = 0.0f;  // ... until past this x, then flips down once
};

// Where the level file puts the hero; nothing for a file without one.
std::optional<RKVec2> HeroStart(const LevelRow& level)
{
	GameObjInst     hero{}, other{}, freeSlot{};
	LevelFileResult read = LevelFileLoad(LevelFileRead{
		.file   = fs::path(GW_ASSET_DIR) / (std::string(level.name) + ".txt"),
		.scales = kLevelScales,
		.create = [&](u32 type, f32, const RKVec2& pos) {
			if (type != TYPE_PLAYER)
				return &other;
			hero.posCurr = pos;
			return &hero;
		},
		.slots = std::span(&freeSlot, 1),  // never full
	});
	if (!read.player)
		return std::nullopt;
	return hero.posCurr;
}

// Beyond the rectangle the camera can show (its centre kept in x -1155..1155,
// y -250..335, the view 800 by 600) by the hero's half size, the hero is out
// of sight for good: every level's closed shell lies inside that rectangle,
// so he has gone through it, and nothing out there can bring him back.
constexpr f32 kOutLeft = -1555.0f - 25.0f, kOutRight = 1555.0f + 25.0f;
constexpr f32 kOutBottom = -550.0f - 25.0f, kOutTop = 635.0f + 25.0f;

bool Outside(f32 x, f32 y)
{
	return x < kOutLeft || x > kOutRight || y < kOutBottom || y > kOutTop;
}

std::vector<Naive> NaivePlayers()
{
	std::vector<Naive> players = {
		{"RunRight", 1, false, false},
		{"RunLeft", -1, false, false},
		{"RunRightFlipping", 1, true, false},
		{"RunLeftFlipping", -1, true, false},
	};
	for (int x = -1350; x <= 1350; x += 300)
	{
		const std::string at = x < 0 ? "Minus" + std::to_string(-x) : std::to_string(x);
		players.push_back({"CeilingRightDownAt" + at, 1, false, true, static_cast<f32>(x)});
		players.push_back({"CeilingLeftDownAt" + at, -1, false, true, static_cast<f32>(x)});
	}
	return players;
}

using Case = std::tuple<LevelRow, Naive>;

// Every naive player on every level that is checked and built, but for a
// ceiling walker whose x lies behind the hero's start: he would flip down at
// once and repeat the runner's case. A level file without a hero keeps all of
// them, and each fails.
std::vector<Case> Cases()
{
	std::vector<Case> cases;
	for (const LevelRow& level : kLevels)
	{
		if ((!level.noShortcut && !level.staysInside) || !StateIsBuilt(level.state))
			continue;
		const std::optional<RKVec2> start = HeroStart(level);
		for (const Naive& naive : NaivePlayers())
			if (!naive.ceilingWalk || !start || (naive.downAt - start->x) * static_cast<f32>(naive.direction) > 0.0f)
				cases.emplace_back(level, naive);
	}
	return cases;
}

// The naive player's input as replay text: the reactive flip down of a
// ceiling walker is added while it plays.
std::string ScriptText(const Naive& naive)
{
	const char*        key = naive.direction > 0 ? "D" : "A";
	const int          aimX = naive.direction > 0 ? 700 : 100;  // ahead of the hero, level with him
	std::map<int, std::string> events;
	events[2] = std::string(" +") + key + " @" + std::to_string(aimX) + ",300";
	for (int frame = kJumpEvery; frame < kFrames; frame += kJumpEvery)
	{
		events[frame] += " +SPACE";
		events[frame + kTapFrames] += " -SPACE";
	}
	if (naive.ceilingWalk)
	{
		events[2] += " +LMB";
		events[2 + kTapFrames] += " -LMB";
	}
	if (naive.flipsInRhythm)
		for (int frame = kFlipFirst; frame < kFrames; frame += kFlipEvery)
		{
			events[frame] += " +LMB";
			events[frame + kTapFrames] += " -LMB";
		}
	std::string text;
	for (const auto& [frame, line] : events)
		text += std::to_string(frame) + line + "\n";
	return text;
}

struct Outcome
{
	bool won         = false;
	bool signs[3]    = {};
	int  failedAt    = 0;
	std::string why;
	std::set<std::pair<int, int>> places;  // where the hero has been
	int  newPlaceAt  = 0;
};
Outcome& Seen()
{
	static Outcome outcome;
	return outcome;
}

void PrintTo(const LevelRow& level, std::ostream* out)
{
	*out << level.name;
}
void PrintTo(const Naive& naive, std::ostream* out)
{
	*out << naive.name;
}

class NaivePlayer : public ProgramRun, public ::testing::WithParamInterface<Case>
{
};

TEST_P(NaivePlayer, NeitherWinsNorLeavesTheLevel)
{
	const LevelRow& level = std::get<0>(GetParam());
	const Naive&    naive = std::get<1>(GetParam());
	ASSERT_TRUE(HeroStart(level)) << level.name << ".txt has no hero";
	const std::string text  = ScriptText(naive);
	const ReplayParse parse = ReplayParseText(text);
	ASSERT_TRUE(parse.replay) << parse.error;

	const fs::path shot = OutputDir("naive") / (std::string(level.name) + "_" + naive.name + ".png");
	fs::remove(shot);
	Seen() = Outcome{};
	WriteProgress("000000\r\n0\r\n0");
	P().first    = level.state;
	P().real     = {level.state};
	P().input    = {parse.replay->Pumps()};
	P().frameCap = kFrames;
	int releaseAt = 0;  // the ceiling walker's click is down until then
	P().afterUpdate = [&, shot](int visit, int frame) {
		const LevelState* view = LevelView(gGameStateCurr);
		if (visit != 0 || !view || !view->player)
			return;
		Outcome&      seen = Seen();
		const RKVec2& p    = view->player->posCurr;
		if (seen.failedAt)
		{
			gGameStateNext = GS_QUIT;  // the failing frame is drawn and saved
			return;
		}
		const bool shown[3] = {gTutorialBox1Shown, gTutorialBox2Shown, gTutorialBox3Shown};
		for (int sign = 0; sign < 3; ++sign)
			seen.signs[sign] = seen.signs[sign] || shown[sign];
		seen.won = view->vars.won;
		const bool allSigns = seen.signs[0] && seen.signs[1] && seen.signs[2];
		if (level.staysInside && Outside(p.x, p.y))
			seen.why = "the hero left the level";
		else if (level.noShortcut && seen.won && !(level.state == GS_LEVEL_0 && allSigns))
			seen.why = level.state == GS_LEVEL_0 ? "reached the portal before the three signs" : "won the level";
		if (!seen.why.empty())
		{
			seen.failedAt = frame;
			P().captures  = {{{frame, shot}}};
			return;
		}
		const std::pair<int, int> place{static_cast<int>(std::floor(p.x / kPlace)),
		                                static_cast<int>(std::floor(p.y / kPlace))};
		if (seen.places.insert(place).second)
			seen.newPlaceAt = frame;
		if (view->vars.won || view->vars.lost || frame - seen.newPlaceAt > kLoop)
		{
			gGameStateNext = GS_QUIT;  // nothing more to see
			return;
		}
		// A ceiling walker past its x, the flip ready: one click down.
		const bool past = naive.direction > 0 ? p.x > naive.downAt : p.x < naive.downAt;
		auto&      input = P().input[0];
		if (frame == releaseAt)
			input[frame + 1].keys.push_back({RK_VK_LBUTTON, false});
		if (naive.ceilingWalk && gGravityInverted && past && !view->vars.flip.cooldown && frame > releaseAt)
		{
			input[frame + 1].keys.push_back({RK_VK_LBUTTON, true});
			releaseAt = frame + kTapFrames;
		}
	};
	Run();
	ASSERT_EQ(R().exitCode, 0) << R().console;
	EXPECT_TRUE(Seen().why.empty()) << naive.name << " on " << level.name << ": " << Seen().why << " at frame "
	                                << Seen().failedAt << " (picture: " << shot.string() << ")\n"
	                                << TrackText() << "its script begins:\n"
	                                << text.substr(0, text.find("\n240 "));
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
	return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, NaivePlayer, ::testing::ValuesIn(Cases()), CaseName);
}  // namespace
