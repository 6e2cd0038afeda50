// The main menu's walker on hand-built scenes, with scripted keys through the
// headless engine: each step is the menu's order (movement, positions by
// velocity, boxes, collision).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ObjectTypes.h"
#include "frontend/MenuWalker.h"
#include "system/SystemFixture.h"

namespace
{
using rkplat::testing::KeyEvent;

constexpr f32 DT = 1.0f / 60.0f;

GameObjTables<TYPE_MAX> sTables;

class Walker : public HeadlessSystem
{
protected:
	void SetUp() override
	{
		HeadlessSystem::SetUp();
		OpenWindow();
		gameObjTablesReset(sTables);
		for (u32 type : {TYPE_WALL, TYPE_PLATFORM, TYPE_PLATFORM_LONG, TYPE_PLAYER})
			sTables.sGameObjList[type].type = type;
	}

	GameObjInst* Add(u32 type, f32 x, f32 y, f32 scale = 1.0f)
	{
		const RKVec2 pos{x, y};
		GameObjInst* inst = gameObjInstCreate(sTables, type, scale, &pos, nullptr, 0.0f, nullptr);
		BoxOf(*inst);
		return inst;
	}
	GameObjInst* AddPlayer(f32 x, f32 y)
	{
		player_ = Add(TYPE_PLAYER, x, y, 50.0f);
		return player_;
	}

	static void BoxOf(GameObjInst& inst)
	{
		RKVec2 half{0.0f, 0.0f};
		switch (inst.pObject->type)
		{
		case TYPE_PLATFORM: half = {50.0f, 10.0f}; break;
		case TYPE_PLATFORM_LONG: half = {75.0f, 10.0f}; break;
		case TYPE_WALL: half = {10.0f, 50.0f}; break;
		case TYPE_PLAYER: half = {inst.scale / 6.0f, inst.scale / 2.0f}; break;
		default: break;
		}
		inst.boundingBox.min = RKVec2{inst.posCurr.x - half.x, inst.posCurr.y - half.y};
		inst.boundingBox.max = RKVec2{inst.posCurr.x + half.x, inst.posCurr.y + half.y};
	}

	// One menu frame with these key events in its pump.
	void Step(std::vector<KeyEvent> keys = {})
	{
		PumpAndUpdate(std::move(keys));
		MenuWalkerMove(player_, flags_, DT);
		for (GameObjInst& inst : sTables.sGameObjInstList)
			if (inst.flag & INST_FLAG_ACTIVE)
			{
				inst.posCurr.x += inst.velCurr.x * DT;
				inst.posCurr.y += inst.velCurr.y * DT;
				BoxOf(inst);
			}
		MenuWalkerCollide(player_, sTables.sGameObjInstList, flags_);
	}
	void Hold(u8 key, int frames)
	{
		Step({{key, true}});
		for (int k = 1; k < frames; ++k)
			Step();
		Step({{key, false}});
	}

	GameObjInst*    player_ = nullptr;
	MenuWalkerFlags flags_;
};

TEST_F(Walker, StandsOnAPlatformFrameAfterFrame)
{
	Add(TYPE_PLATFORM_LONG, 0.0f, -140.0f);
	AddPlayer(0.0f, -105.0f);  // its bottom on the top, -130
	for (int k = 0; k < 120; ++k)
	{
		Step();
		ASSERT_TRUE(flags_.sGrounded) << k;
		ASSERT_EQ(player_->velCurr.y, 0.0f) << k;
		ASSERT_NEAR(player_->posCurr.y, -105.0f, 1e-3f) << k;
	}
}

TEST_F(Walker, GroundAndAirVelocities)
{
	Add(TYPE_PLATFORM_LONG, 0.0f, -140.0f);
	AddPlayer(0.0f, -105.0f);
	Step();
	ASSERT_TRUE(flags_.sGrounded);

	Step({{'A', true}});
	EXPECT_EQ(player_->velCurr.x, -150.0f) << "no acceleration on the ground";
	Step({{'D', true}});
	EXPECT_EQ(player_->velCurr.x, 150.0f) << "A and D together: D wins";
	Step({{'A', false}, {'D', false}});
	EXPECT_FLOAT_EQ(player_->velCurr.x, 150.0f * 0.85f) << "15 percent friction per frame";
}

TEST_F(Walker, AirFrameAddsGravityAndTwoNudgesAndSteering)
{
	AddPlayer(0.0f, 100.0f);  // nothing below
	player_->velCurr = RKVec2{40.0f, 10.0f};
	Step({{'A', true}});
	EXPECT_FLOAT_EQ(player_->velCurr.y, 10.0f - 1.0f - 200.1f * DT - 1.0f);
	EXPECT_FLOAT_EQ(player_->velCurr.x, 40.0f - 0.05f * 40.0f - 5.0f);
	// A and D together cancel in the air
	const f32 vx = player_->velCurr.x;
	Step({{'D', true}});
	EXPECT_FLOAT_EQ(player_->velCurr.x, vx - 0.05f * vx);
	// Space in the air does nothing
	const f32 vy = player_->velCurr.y;
	Step({{' ', true}});
	EXPECT_FLOAT_EQ(player_->velCurr.y, vy - 2.0f - 200.1f * DT);
	EXPECT_FALSE(flags_.sJumping);
}

TEST_F(Walker, JumpSetsTwoHundredAndLandsAgain)
{
	Add(TYPE_PLATFORM_LONG, 0.0f, -140.0f);
	AddPlayer(0.0f, -105.0f);
	Step();
	player_->velCurr.y = -37.0f;
	PumpAndUpdate({{' ', true}});
	MenuWalkerMove(player_, flags_, DT);
	EXPECT_EQ(player_->velCurr.y, 200.0f);
	EXPECT_TRUE(flags_.sJumping);
	EXPECT_FALSE(flags_.sGrounded);

	f32 highest = -105.0f;
	for (int k = 0; k < 120 && !flags_.sGrounded; ++k)
	{
		Step({{' ', false}});
		highest = std::max(highest, player_->posCurr.y);
	}
	EXPECT_TRUE(flags_.sGrounded);
	EXPECT_FALSE(flags_.sJumping);
	EXPECT_NEAR(player_->posCurr.y, -105.0f, 1e-3f);
	EXPECT_NEAR(highest - -105.0f, 64.0f, 8.0f) << "a jump rises about 64";
}

TEST_F(Walker, WalkingOffAnEndStaysOnTopWhileOverlapping)
{
	Add(TYPE_PLATFORM, 0.0f, -140.0f);  // x -50..50
	AddPlayer(40.0f, -105.0f);
	Step();
	bool fell = false;
	for (int k = 0; k < 60 && !fell; ++k)
	{
		Step({{'D', true}});
		const bool overlapping = player_->boundingBox.min.x <= 50.0f;
		if (overlapping)
		{
			ASSERT_NEAR(player_->posCurr.y, -105.0f, 1e-3f) << "on top at x " << player_->posCurr.x;
		}
		fell = player_->posCurr.y < -106.0f;
	}
	EXPECT_TRUE(fell);
	EXPECT_GT(player_->posCurr.x - 50.0f / 6.0f, 50.0f - 4.0f) << "falls only past the end";
}

TEST_F(Walker, TwoPlatformsLiftTheSameOldBoxTwice)
{
	Add(TYPE_PLATFORM, -50.0f, -140.0f);
	Add(TYPE_PLATFORM, 50.0f, -140.0f);
	AddPlayer(0.0f, -106.0f);  // 1 below the top, straddling the seam
	player_->velCurr = RKVec2{0.0f, 0.0f};
	flags_.sGrounded = true;
	Step();
	// each platform lifts by the depth the old box sank
	EXPECT_GT(player_->posCurr.y, -105.0f);
	EXPECT_TRUE(flags_.sGrounded);
}

struct WallCase
{
	const char* name;
	u8          key;     // held toward the wall
	f32         wallX;   // the wall on the floor
	f32         limitX;  // where the player ends
};

class WallHold : public Walker, public ::testing::WithParamInterface<WallCase>
{
};

// Held for three seconds against a wall, the player stays at the face it can
// reach: never carried through.
TEST_P(WallHold, StaysAtTheReachableLimit)
{
	const WallCase& c = GetParam();
	for (f32 x = -450.0f; x <= 450.0f; x += 150.0f)
		Add(TYPE_PLATFORM_LONG, x, -140.0f);
	Add(TYPE_WALL, c.wallX, -80.0f);
	AddPlayer(0.0f, -105.0f);
	Step();
	Step({{c.key, true}});
	for (int k = 0; k < 180; ++k)
	{
		Step();
		if (c.key == 'D')
			ASSERT_LE(player_->posCurr.x, c.limitX + 1e-3f) << "frame " << k;
		else
			ASSERT_GE(player_->posCurr.x, c.limitX - 1e-3f) << "frame " << k;
	}
	EXPECT_NEAR(player_->posCurr.x, c.limitX, 2.0f);
	// each push drops it from the floor's top by a frame of gravity at most
	EXPECT_NEAR(player_->posCurr.y, -105.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Walker, WallHold,
                         ::testing::Values(WallCase{"LeftWall", 'A', -389.0f, -370.667f},
                                           WallCase{"RightWall", 'D', 392.0f, 373.667f}),
                         [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(Walker, ExactContactWithAWallFaceIsNoTouch)
{
	Add(TYPE_PLATFORM_LONG, 0.0f, -140.0f);
	GameObjInst* wall = Add(TYPE_WALL, 100.0f, -80.0f);  // left face at 90
	AddPlayer(90.0f - 50.0f / 6.0f, -105.0f);
	BoxOf(*player_);
	player_->boundingBox.max.x = wall->boundingBox.min.x;  // exactly on the face
	const f32 x = player_->posCurr.x;
	MenuWalkerCollide(player_, sTables.sGameObjInstList, flags_);
	EXPECT_EQ(player_->posCurr.x, x) << "not carried to the wall's right";
	EXPECT_FALSE(flags_.sWallBlocked);
}

// The push leaves the player exactly on the face: the next frame's move
// ignores D, and its wall test, finding no overlap, clears the block.
TEST_F(Walker, PressedAgainstAWallDDoesNothingUntilAWallTestFindsNoOverlap)
{
	Add(TYPE_PLATFORM_LONG, 0.0f, -140.0f);
	Add(TYPE_WALL, 60.0f, -80.0f);  // left face at 50
	AddPlayer(40.0f, -105.0f);
	Step();
	Step({{'D', true}});
	for (int k = 0; k < 10 && !flags_.sWallBlocked; ++k)
		Step();
	ASSERT_TRUE(flags_.sWallBlocked);
	const f32 x = player_->posCurr.x;
	EXPECT_FLOAT_EQ(x + 50.0f / 6.0f, 50.0f);
	Step();
	EXPECT_EQ(player_->posCurr.x, x) << "D held, but blocked";
	EXPECT_FALSE(flags_.sWallBlocked);
	Step();
	EXPECT_TRUE(flags_.sWallBlocked) << "D acted again and the wall pushed back";
}

// One collision pass of the player's box against platforms given by their
// boxes, in slot order. The player starts at (0, 0) moving at (30, -40).
struct PlatformCase
{
	const char*       name;
	AABB              player;
	std::vector<AABB> platforms;
	MenuWalkerFlags   before;
	RKVec2            push;  // where the player ends
	RKVec2            vel;
	MenuWalkerFlags   after;
};

class PlatformRule : public Walker, public ::testing::WithParamInterface<PlatformCase>
{
};

TEST_P(PlatformRule, PushesAndFlags)
{
	const PlatformCase& c = GetParam();
	for (const AABB& box : c.platforms)
		Add(TYPE_PLATFORM, 0.0f, 0.0f)->boundingBox = box;
	AddPlayer(0.0f, 0.0f);
	player_->boundingBox = c.player;
	player_->velCurr     = RKVec2{30.0f, -40.0f};
	flags_               = c.before;
	MenuWalkerCollide(player_, sTables.sGameObjInstList, flags_);
	EXPECT_FLOAT_EQ(player_->posCurr.x, c.push.x);
	EXPECT_FLOAT_EQ(player_->posCurr.y, c.push.y);
	EXPECT_FLOAT_EQ(player_->velCurr.x, c.vel.x);
	EXPECT_FLOAT_EQ(player_->velCurr.y, c.vel.y);
	EXPECT_EQ(flags_.sGrounded, c.after.sGrounded);
	EXPECT_EQ(flags_.sJumping, c.after.sJumping);
	EXPECT_EQ(flags_.sWallBlocked, c.after.sWallBlocked);
}

// A platform 100 by 20 on the origin; the player's box 16 by 50 over its
// middle, its left end (x -60..-44) or its right end (44..60).
constexpr AABB kPlatform{{-50.0f, -10.0f}, {50.0f, 10.0f}};
constexpr MenuWalkerFlags kGroundedJumping{true, true, false};
constexpr MenuWalkerFlags kGrounded{true, false, false};
constexpr MenuWalkerFlags kAirJumping{false, true, false};
constexpr MenuWalkerFlags kAir{false, false, false};

const PlatformCase kPlatformCases[] = {
	// the top inside the platform, the bottom below it
	{"HeadHit", {{-8, -45}, {8, 5}}, {kPlatform}, kGroundedJumping, {0, -15}, {30, 0}, kAirJumping},
	{"LowPushLeft", {{-60, -45}, {-44, 5}}, {kPlatform}, kGrounded, {-6, 0}, {0, -40}, kAir},
	{"LowPushLeftWithinTwoAndAHalfOfTheBottom", {{-60, -57.2f}, {-44, -7.2f}}, {kPlatform}, kGrounded, {-6, 0},
	 {0, -40}, kAir},
	{"LowPushRightLeavesGrounded", {{44, -45}, {60, 5}}, {kPlatform}, kGrounded, {6, 0}, {0, -40}, kGrounded},
	{"LowPushRightLeavesAirborne", {{44, -45}, {60, 5}}, {kPlatform}, kAirJumping, {6, 0}, {0, -40}, kAirJumping},
	{"LowPushRightNeedsThreeFromTheBottom", {{44, -57.2f}, {60, -7.2f}}, {kPlatform}, kAirJumping, {0, 0},
	 {30, -40}, kAirJumping},
	// across the whole thickness
	{"SpanPushLeft", {{-60, -30}, {-44, 20}}, {kPlatform}, kGrounded, {-6, 0}, {0, -40}, kAir},
	{"SpanPushRight", {{44, -30}, {60, 20}}, {kPlatform}, kGrounded, {6, 0}, {0, -40}, kAir},
	// the bottom inside, the top above
	{"HighPushLeft", {{-60, 5}, {-44, 55}}, {kPlatform}, kGrounded, {-6, 0}, {0, -40}, kAir},
	{"HighPushRight", {{44, 5}, {60, 55}}, {kPlatform}, kGrounded, {6, 0}, {0, -40}, kAir},
	// a second low push is refused and the second platform stops the fall
	{"OneLowPushAFrame", {{-60, -45}, {-44, 5}}, {kPlatform, {{-48, -12}, {52, 8}}}, kGroundedJumping, {-6, 0},
	 {0, 0}, kAir},
	// a second high push is refused and the second platform settles the player on it
	{"OneHighPushAFrame", {{-60, 5}, {-44, 55}}, {kPlatform, {{-48, -10}, {52, 10}}}, kAirJumping, {-6, 5},
	 {0, 0}, kGrounded},
	{"ALowAndAHighPushInOneFrame", {{-60, -45}, {-44, 5}}, {kPlatform, {{-48, -50}, {52, -40}}}, kAir, {-10, 0},
	 {0, -40}, kAir},
	// overlapping in a way no push handles: the fall stops in the air only
	{"StopInTheAir", {{-60, -30}, {60, 20}}, {kPlatform}, kAirJumping, {0, 0}, {30, 0}, kAir},
	{"NoStopOnTheGround", {{-60, -30}, {60, 20}}, {kPlatform}, kGroundedJumping, {0, 0}, {30, -40},
	 kGroundedJumping},
	{"NoStopUnlessMoreThanFiveIn", {{-60, -40}, {60, -5}}, {kPlatform}, kAirJumping, {0, 0}, {30, -40},
	 kAirJumping},
};

INSTANTIATE_TEST_SUITE_P(Walker, PlatformRule, ::testing::ValuesIn(kPlatformCases),
                         [](const ::testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

}  // namespace
