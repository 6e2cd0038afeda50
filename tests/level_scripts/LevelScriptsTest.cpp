// The per-level scripts on a level's own state, stepped as the frame steps
// them: the tutorial's zones and lifting block, the fourth level's bouncers
// with their freeze, and the fifth level's platform around its rectangle.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "core/ObjectTypes.h"
#include "levels/Level.h"
#include "levels/LevelScripts.h"
#include "physics/PlayerPhysics.h"

namespace
{

constexpr f32 kDt       = 1.0f / 60.0f;
constexpr f32 kOneFrame = 100.0f / 60.0f;  // the platforms' movement in a frame

class LevelScripts : public ::testing::Test
{
protected:
	LevelScripts() : level(std::make_unique<LevelState>())
	{
		gameObjTablesReset(level->tables);
		for (u32 id = 0; id < GAME_OBJ_TYPE_NUM; ++id)
			level->tables.sGameObjList[id].type = id;
		gGravityInverted = false;
		gGrounded        = true;
	}

	GameObjInst* Platform(f32 x, f32 y, f32 vx, f32 vy)
	{
		const RKVec2 vel{vx, vy};
		return LevelCreate(*level, TYPE_PLATFORM_MOVING, 1.0f, RKVec2{x, y}, &vel);
	}

	// Frame step 12 for every instance, then the script (step 25).
	template <typename Script>
	void Frame(Script script, f32 dt = kDt)
	{
		for (GameObjInst& inst : level->tables.sGameObjInstList)
		{
			inst.posCurr.x = inst.posCurr.x + inst.velCurr.x * dt;
			inst.posCurr.y = inst.posCurr.y + inst.velCurr.y * dt;
		}
		script(*level);
	}

	// The fourth level's four platforms, as its Init makes them.
	void FourthLevelPlatforms()
	{
		level->movingPlatforms[0] = Platform(-350.0f, -400.0f, 100.0f, 0.0f);
		level->movingPlatforms[1] = Platform(560.0f, -200.0f, 100.0f, 0.0f);
		level->movingPlatforms[2] = Platform(715.0f, -400.0f, 100.0f, 0.0f);
		level->movingPlatforms[3] = Platform(1415.0f, -400.0f, 0.0f, 100.0f);
	}

	std::unique_ptr<LevelState> level;
};

TEST_F(LevelScripts, FourthLevelBouncersStayWithinTheirBoundsAndTurnPastThem)
{
	FourthLevelPlatforms();
	struct Axis
	{
		bool vertical;
		f32  low, high;
	};
	const Axis axes[] = {{false, -350.0f, 109.0f}, {false, 101.0f, 560.0f}, {false, 715.0f, 980.0f}, {true, -450.0f, 0.0f}};
	f32 lowest[4], highest[4];
	std::fill(std::begin(lowest), std::end(lowest), 1e9f);
	std::fill(std::begin(highest), std::end(highest), -1e9f);

	Frame(Level3PlatformScript);
	// The second starts on its upper bound moving up: one frame past it, it turns at once.
	EXPECT_EQ(level->movingPlatforms[1]->velCurr.x, -100.0f);
	EXPECT_EQ(level->movingPlatforms[0]->velCurr.x, 100.0f);

	for (int frame = 0; frame < 60 * 30; ++frame)
	{
		Frame(Level3PlatformScript);
		for (int i = 0; i < 4; ++i)
		{
			const GameObjInst& p  = *level->movingPlatforms[i];
			const f32          at = axes[i].vertical ? p.posCurr.y : p.posCurr.x;
			lowest[i]             = std::min(lowest[i], at);
			highest[i]            = std::max(highest[i], at);
			EXPECT_EQ(axes[i].vertical ? p.posCurr.x : p.posCurr.y, i == 3 ? 1415.0f : (i == 1 ? -200.0f : -400.0f));
		}
	}
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		// Each goes the whole way between its bounds, at most a frame past them.
		EXPECT_LT(lowest[i], axes[i].low);
		EXPECT_GE(lowest[i], axes[i].low - kOneFrame - 0.01f);
		EXPECT_GT(highest[i], axes[i].high);
		EXPECT_LE(highest[i], axes[i].high + kOneFrame + 0.01f);
	}
}

TEST_F(LevelScripts, AFourthLevelBouncerExactlyOnABoundKeepsGoing)
{
	FourthLevelPlatforms();
	level->movingPlatforms[0]->posCurr.x = 109.0f;   // upper bound, going up
	level->movingPlatforms[3]->posCurr.y = -450.0f;  // lower bound, going up
	level->movingPlatforms[3]->velCurr.y = -100.0f;
	Level3PlatformScript(*level);
	EXPECT_EQ(level->movingPlatforms[0]->velCurr.x, 100.0f);
	EXPECT_EQ(level->movingPlatforms[3]->velCurr.y, -100.0f);
}

TEST_F(LevelScripts, AFlipStopsAllFourBouncersAndTheyResumeTheirOwnDirections)
{
	FourthLevelPlatforms();
	for (int frame = 0; frame < 100; ++frame)
		Frame(Level3PlatformScript);
	const RKVec2 before[4] = {level->movingPlatforms[0]->velCurr, level->movingPlatforms[1]->velCurr,
	                          level->movingPlatforms[2]->velCurr, level->movingPlatforms[3]->velCurr};
	ASSERT_EQ(before[1].x, -100.0f);  // one of them going the other way
	ASSERT_EQ(before[3].y, 100.0f);   // and the vertical one

	// The flip's click (frame step 10) asks for the freeze.
	level->vars.platformsFrozen       = true;
	level->vars.platformFreezePending = true;
	Frame(Level3PlatformScript);
	RKVec2 frozenAt[4];
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(level->movingPlatforms[i]->velCurr.x, 0.0f);
		EXPECT_EQ(level->movingPlatforms[i]->velCurr.y, 0.0f);
		frozenAt[i] = level->movingPlatforms[i]->posCurr;
	}
	EXPECT_FALSE(level->vars.platformFreezePending);
	for (int frame = 0; frame < 60; ++frame)
		Frame(Level3PlatformScript);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(level->movingPlatforms[i]->posCurr.x, frozenAt[i].x);
		EXPECT_EQ(level->movingPlatforms[i]->posCurr.y, frozenAt[i].y);
	}

	// The phase's end asks for the release; a platform parked past a bound
	// still gets its own speed back, not the bound's.
	level->movingPlatforms[0]->posCurr.x = 200.0f;
	level->vars.platformsFrozen          = false;
	level->vars.platformFreezePending    = true;
	Frame(Level3PlatformScript);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(level->movingPlatforms[i]->velCurr.x, before[i].x) << i;
		EXPECT_EQ(level->movingPlatforms[i]->velCurr.y, before[i].y) << i;
	}
	Frame(Level3PlatformScript);
	EXPECT_EQ(level->movingPlatforms[0]->velCurr.x, -100.0f) << "bounced again once released";
}

TEST_F(LevelScripts, SixthLevelBouncerIsTheFourthLevelsFirst)
{
	level->movingPlatforms[0] = Platform(-350.0f, -400.0f, 100.0f, 0.0f);
	f32 lowest = 1e9f, highest = -1e9f;
	for (int frame = 0; frame < 60 * 12; ++frame)
	{
		Frame(Level5PlatformScript);
		lowest  = std::min(lowest, level->movingPlatforms[0]->posCurr.x);
		highest = std::max(highest, level->movingPlatforms[0]->posCurr.x);
	}
	EXPECT_GE(lowest, -350.0f - kOneFrame - 0.01f);
	EXPECT_GT(highest, 109.0f);
	EXPECT_LE(highest, 109.0f + kOneFrame + 0.01f);

	level->vars.platformsFrozen = level->vars.platformFreezePending = true;
	const f32 speed = level->movingPlatforms[0]->velCurr.x;
	Frame(Level5PlatformScript);
	EXPECT_EQ(level->movingPlatforms[0]->velCurr.x, 0.0f);
	EXPECT_EQ(level->vars.platformSavedVel[0], speed);
}

TEST_F(LevelScripts, FifthLevelPlatformGoesRoundItsRectangleWithoutDrifting)
{
	level->movingPlatforms[0] = Platform(-200.0f, -200.0f, 0.0f, 0.0f);
	GameObjInst& p            = *level->movingPlatforms[0];

	Frame(Level4PlatformScript, 0.0f);  // the level's first frame sees a frame time of 0
	EXPECT_EQ(p.posCurr.y, -200.0f);
	EXPECT_EQ(p.velCurr.y, -100.0f);
	Frame(Level4PlatformScript);
	EXPECT_LT(p.posCurr.y, -200.0f) << "down from the second frame";

	// Each corner hands over in the frame its leg ends (the last one a frame
	// later: the tests of the way down come before it), and every lap goes
	// round the same corners.
	const f32 lap = 2.0f * (518.0f + 290.0f) / 100.0f;
	for (int round = 0; round < 5; ++round)
	{
		f32 minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
		for (int frame = 0; frame < static_cast<int>(lap * 60.0f) + 2; ++frame)
		{
			const int legBefore = level->vars.platformPathState;
			Frame(Level4PlatformScript);
			const int leg = level->vars.platformPathState;
			if (leg != legBefore)
			{
				const RKVec2 v          = p.velCurr;
				const RKVec2 expected[] = {{0.0f, 0.0f}, {100.0f, 0.0f}, {0.0f, 100.0f}, {-100.0f, 0.0f}};
				EXPECT_EQ(v.x, expected[leg].x) << "leg " << leg;
				EXPECT_EQ(v.y, expected[leg].y) << "leg " << leg;
			}
			minX = std::min(minX, p.posCurr.x);
			maxX = std::max(maxX, p.posCurr.x);
			minY = std::min(minY, p.posCurr.y);
			maxY = std::max(maxY, p.posCurr.y);
		}
		SCOPED_TRACE(round);
		EXPECT_NEAR(minX, -200.0f, kOneFrame + 0.01f);
		EXPECT_NEAR(maxX, 318.0f, kOneFrame + 0.01f);
		EXPECT_NEAR(minY, -320.0f, kOneFrame + 0.01f);
		if (round > 0)
		{
			EXPECT_NEAR(maxY, -30.0f, kOneFrame + 0.01f);
		}
	}
	// A flip does not stop it.
	level->vars.platformsFrozen = level->vars.platformFreezePending = true;
	const RKVec2 v              = p.velCurr;
	Frame(Level4PlatformScript);
	EXPECT_TRUE(p.velCurr.x == v.x || p.velCurr.y == v.y);
	EXPECT_TRUE(p.velCurr.x != 0.0f || p.velCurr.y != 0.0f);
}

class TutorialScripts : public LevelScripts
{
protected:
	TutorialScripts()
	{
		level->fallingBlock = LevelCreate(*level, TYPE_FALLING_BLOCK, 1.0f, RKVec2{-1014.0f, -495.0f});
		gTutorialBox1       = LevelCreate(*level, TYPE_TEXTBOX, 0.4f, RKVec2{-1280.0f, -400.0f});
		gTutorialBox2       = LevelCreate(*level, TYPE_TEXTBOX, 0.4f, RKVec2{-850.0f, -400.0f});
		gTutorialBox3       = LevelCreate(*level, TYPE_TEXTBOX, 0.4f, RKVec2{-750.0f, -200.0f});
		level->player       = LevelCreate(*level, TYPE_PLAYER, 50.0f, RKVec2{-1450.0f, -505.0f});
	}
	~TutorialScripts() override { gTutorialBox1 = gTutorialBox2 = gTutorialBox3 = nullptr; }

	void PlayerAt(f32 x, f32 y) { level->player->posCurr = {x, y}; }
};

TEST_F(TutorialScripts, EachSignShowsOnlyStrictlyInsideItsZone)
{
	struct Case
	{
		f32  x, y;
		bool shown1, shown2, shown3;
	};
	const Case cases[] = {
		{-1450.0f, -505.0f, true, false, false},   // the start
		{-1150.0f, -505.0f, false, false, false},  // zone 1's right edge
		{-1151.0f, -400.0f, false, false, false},  // its top edge
		{-1151.0f, -401.0f, true, false, false},
		{-899.0f, -505.0f, false, true, false},    // past the gate
		{-900.0f, -505.0f, false, false, false},
		{-800.0f, -300.0f, false, false, false},   // where zones 2 and 3 meet
		{-801.0f, -299.0f, false, false, true},    // sign 3's ledge
		{-999.0f, -201.0f, false, false, true},
		{-1000.0f, -250.0f, false, false, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "player at (" << c.x << ", " << c.y << ")");
		PlayerAt(c.x, c.y);
		Level0TutorialZones(*level);
		EXPECT_EQ(gTutorialBox1Shown, c.shown1);
		EXPECT_EQ(gTutorialBox2Shown, c.shown2);
		EXPECT_EQ(gTutorialBox3Shown, c.shown3);
	}
}

TEST_F(TutorialScripts, TheBlockLiftsOnlyWhileThePlayerIsStrictlyBesideIt)
{
	struct Case
	{
		f32  x, y;
		bool lifts;
	};
	const Case cases[] = {
		{-1000.0f, -505.0f, true}, {-1079.0f, -514.0f, true}, {-901.0f, -456.0f, true},
		{-1080.0f, -505.0f, false}, {-900.0f, -505.0f, false}, {-1000.0f, -515.0f, false}, {-1000.0f, -455.0f, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "player at (" << c.x << ", " << c.y << ")");
		level->fallingBlock->velCurr.y = -3.0f;
		PlayerAt(c.x, c.y);
		Level0FallingBlockTrigger(*level);
		EXPECT_EQ(level->fallingBlock->velCurr.y, c.lifts ? 50.0f : -3.0f);
	}
}

TEST_F(TutorialScripts, TheGateRisesWhileThePlayerWaitsAndSettlesBackOnItsFloor)
{
	// The shipped floor under the gate: long platforms with their top at -530.
	LevelCreate(*level, TYPE_PLATFORM_LONG, 1.0f, RKVec2{-1025.0f, -540.0f});
	GameObjInst& block = *level->fallingBlock;
	auto frame = [&] {
		Level0FallingBlockTrigger(*level);
		for (GameObjInst& inst : level->tables.sGameObjInstList)
		{
			inst.posCurr.x = inst.posCurr.x + inst.velCurr.x * kDt;
			inst.posCurr.y = inst.posCurr.y + inst.velCurr.y * kDt;
		}
		for (GameObjInst& inst : level->tables.sGameObjInstList)
		{
			if (!(inst.flag & INST_FLAG_ACTIVE))
				continue;
			const RKVec2 c    = inst.posCurr;
			const u32    type = inst.pObject->type;
			const RKVec2 half = type == TYPE_PLATFORM_LONG    ? RKVec2{75.0f, 10.0f}
			                    : type == TYPE_FALLING_BLOCK ? RKVec2{10.0f, 50.0f}
			                                                   : RKVec2{inst.scale / 6.0f, inst.scale / 2.0f};
			inst.boundingBox = {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
		}
		PlayerCollision(level->player, level->tables.sGameObjInstList, 10.0f, kDt);
	};

	PlayerAt(-1300.0f, -505.0f);
	for (int i = 0; i < 30; ++i)
		frame();
	EXPECT_NEAR(block.posCurr.y, -480.0f, 0.01f) << "settled on the floor";
	// Beside it (out of its reach) for a second: it rises about 50.
	for (int i = 0; i < 60; ++i)
	{
		PlayerAt(-950.0f, -505.0f);
		frame();
	}
	EXPECT_NEAR(block.posCurr.y, -430.0f, 3.0f);
	// Gone: it rises a little further, then falls back onto its floor.
	PlayerAt(-1300.0f, -505.0f);
	f32 top = block.posCurr.y;
	for (int i = 0; i < 180; ++i)
	{
		frame();
		top = std::max(top, block.posCurr.y);
	}
	EXPECT_GT(top, -430.0f);
	EXPECT_LT(top, -420.0f);
	EXPECT_NEAR(block.posCurr.y, -480.0f, 0.01f);
	for (int i = 0; i < 60; ++i)
		frame();
	EXPECT_NEAR(block.posCurr.y, -480.0f, 0.01f) << "and stays there";
}

}  // namespace
