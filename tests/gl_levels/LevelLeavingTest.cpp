// A hero who leaves the level through the real main loop: more than a screen
// beyond the space the clamped camera can show, the level is lost at once, as
// an empty battery loses it, in every level state; the sixth level's safety
// floor still catches its own pit first.
//
// The camera's centre stays within x -1155..1155 and y -250..335 and shows
// 400 by 300 units around it, so a hero is lost left of -2355, right of 2355,
// below -1150 or above 1235 (under inverted gravity, where the world is drawn
// mirrored at y = -(y + 90), above 1145).
#include "LevelBed.h"

#include "core/SaveFolder.h"
#include "physics/PlayerPhysics.h"

using namespace bed;

namespace
{
const char* const kUserLevel = "Pitless";
const std::string kProgress  = "000000\r\n0\r\n0\r\n";

struct Sample
{
	RKVec2 pos;
	bool   lost;
	f32    loseOpacity;
};

class LeavingTheLevel : public SavedGameRun
{
protected:
	LeavingTheLevel() : SavedGameRun("gw_leaving", kProgress, kUserLevel) {}
	void TearDown() override
	{
		SavedGameRun::TearDown();
		gGravityInverted = false;
	}

	// Runs `state` on the objects (every built-in level's file and the user
	// level hold them) until it leads on, sampling every frame.
	// `script` adds to the fresh script: input, hooks.
	std::vector<Sample> Play(u32 state, const std::vector<Obj>& objects, int frames = 600,
	                         const std::function<void()>& script = {})
	{
		S()        = Script{};
		R()        = Record{};
		S().level  = state;
		S().frames = frames;
		if (script)
			script();
		std::vector<Sample> samples;
		S().afterUpdate = [&samples, state](int) {
			const LevelState& level = View(state);
			samples.push_back({level.player->posCurr, level.vars.lost, level.vars.loseOpacity});
		};
		std::map<std::string, std::string> files = RoomFiles(objects);
		files["Level6.txt"] = LevelText(objects);
		std::ofstream(save_ / (std::string(kUserLevel) + ".txt"), std::ios::binary) << LevelText(objects);
		Run(Folder("leaving", files));
		return samples;
	}

	// The first frame (from 1) that saw the level lost; 0 when none did.
	static int FirstLost(const std::vector<Sample>& samples)
	{
		for (size_t i = 0; i < samples.size(); ++i)
			if (samples[i].lost)
				return static_cast<int>(i) + 1;
		return 0;
	}
};

const char* Name(u32 state)
{
	switch (state)
	{
	case GS_LEVEL_USER: return "user level";
	case GS_LEVEL_5: return "level 6";
	default: return "a built-in level";
	}
}
}  // namespace

// A level without a floor: the hero falls out of it and the level is lost in
// the frame the fall passes a screen below the camera's reach; the lose screen
// comes up, the level select follows 3 s later and nothing is recorded. The
// whole end is followed in a built-in level and the user level.
TEST_F(LeavingTheLevel, AHeroFallingOutOfTheWorldLosesTheLevelAtOnce)
{
	const std::vector<Obj> floorless = {{TYPE_PLAYER, 0, -1000}};
	const int              endDelay  = FramesUntil(3.0f, false) - 1;
	for (u32 state : {GS_LEVEL_0, GS_LEVEL_1, GS_LEVEL_2, GS_LEVEL_3, GS_LEVEL_4, GS_LEVEL_USER})
	{
		SCOPED_TRACE(testing::Message() << Name(state) << " " << state);
		const bool                wholeEnd = state == GS_LEVEL_2 || state == GS_LEVEL_USER;
		const std::vector<Sample> samples  = Play(state, floorless, wholeEnd ? 600 : 100, [state] {
			if (state == GS_LEVEL_2)
				S().captureAt[150] = OutputDir() / "left_the_level.png";
		});
		const int lost = FirstLost(samples);
		ASSERT_GT(lost, 1) << "never lost";
		EXPECT_LT(samples[lost - 1].pos.y, -1150.0f);
		EXPECT_GE(samples[lost - 2].pos.y, -1150.0f) << "lost one frame too late";
		EXPECT_GT(samples.back().loseOpacity, 0.0f) << "the lose screen";
		if (!wholeEnd)
			continue;
		EXPECT_EQ(R().next, GS_LEVEL_SELECT);
		EXPECT_EQ(R().nextAtFrame, lost + endDelay);
		EXPECT_EQ(SaveFileRead(save_ / "States.txt"), kProgress) << "nothing recorded";
	}
}

// Up through a missing ceiling under inverted gravity, and off the end of the
// floor sideways.
TEST_F(LeavingTheLevel, RisingOrWalkingOutOfTheWorldLosesTheLevelToo)
{
	struct Case
	{
		const char*      what;
		std::vector<Obj> objects;
		bool             inverted;
		bool             (*beyond)(RKVec2 pos);
	};
	std::vector<Obj> longFloor = {{TYPE_PLATFORM_LONG, 2175, -480}, {TYPE_PLATFORM_LONG, 2325, -480},
	                              {TYPE_PLATFORM_LONG, 2475, -480}, {TYPE_PLATFORM_LONG, 2625, -480},
	                              {TYPE_PLAYER, 2200, -445}};
	const Case cases[] = {
		{"rising", {{TYPE_PLAYER, 0, 1000}}, true, [](RKVec2 pos) { return pos.y > 1145.0f; }},
		{"walking right", longFloor, false, [](RKVec2 pos) { return pos.x > 2355.0f; }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// D held from frame 2 on (it changes nothing while rising)
		const std::vector<Sample> run = Play(GS_LEVEL_2, c.objects, 100, [&c] {
			S().input[2]  = Pump({{'D', true}});
			S().beforeUpdate = [&c](int frame) {
				if (frame == 1)
					gGravityInverted = c.inverted;
			};
		});
		const int lost = FirstLost(run);
		ASSERT_GT(lost, 1) << "never lost";
		EXPECT_TRUE(c.beyond(run[lost - 1].pos));
		EXPECT_FALSE(c.beyond(run[lost - 2].pos)) << "lost one frame too late";
	}
}

// The sixth level's safety floor puts a falling hero back up before he could
// leave the level: never lost.
TEST_F(LeavingTheLevel, TheSixthLevelsSafetyFloorCatchesItsPitFirst)
{
	const std::vector<Sample> samples = Play(GS_LEVEL_5, {{TYPE_PLAYER, 200, 0}}, 200);
	ASSERT_EQ(samples.size(), 200u);
	EXPECT_EQ(FirstLost(samples), 0);
	const auto lowest = std::ranges::min(samples, {}, [](const Sample& s) { return s.pos.y; });
	EXPECT_GT(lowest.pos.y, -560.0f) << "held at the safety floor";
}
