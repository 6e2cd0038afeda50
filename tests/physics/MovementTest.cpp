// Walking, jumping and gravity, alone and stepped with a platform underfoot.
#include "PhysicsBed.h"
#include "SoundLog.h"

#include <gtest/gtest.h>

using namespace bed;

namespace
{

// The jump effect's file name; the tests count its plays in the SoundLog instead of reading any
// jump state.
const char* const kJumpFile = "PopVocal CTE02_09.6.wav";

// A platform at the origin (top at y 10) and the player standing on it.
class MovementTest : public ::testing::Test
{
protected:
	// PhysicsBed::ComputeBox makes a PLATFORM ±50 by ±10, so its top is y 10. The scale-50 player
	// is 25 high on each side of its centre, so a centre at 35 puts its feet exactly on that top
	// (35 − 25 = 10).
	MovementTest()
	{
		platform = world.Add(PLATFORM, 0.0f, 0.0f);
		player   = world.AddPlayer(0.0f, 35.0f);
	}

	// Declared before world, so the audio log is built before the bed and destroyed after it.
	SoundLog     sounds;
	PhysicsBed   world;
	GameObjInst* platform = nullptr;
	GameObjInst* player   = nullptr;
};

TEST_F(MovementTest, StandingStillStaysExactlyOnThePlatform)
{
	struct Case
	{
		u32 type;
		f32 dt;
	};
	// On a moving platform too the ledge step after the landing leaves speed 0.
	const Case cases[] = {
		{PLATFORM, 1.0f / 60.0f}, {PLATFORM, 1.0f / 30.0f},        {PLATFORM, 0.1f},
		{PLATFORM_LONG, 1.0f / 60.0f}, {PLATFORM_MOVING, 1.0f / 60.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "type " << c.type << " dt " << c.dt);
		// Each case gets its own bed, and building it resets the global flags and keys. One case's
		// end state therefore cannot leak into the next.
		PhysicsBed bed;
		bed.Add(c.type, 0.0f, 0.0f);
		GameObjInst* p = bed.AddPlayer(0.0f, 35.0f);
		for (int frame = 0; frame < 600; ++frame)
		{
			Keys::Update({});
			bed.Step(c.dt);
			// The ground branch pulls the player down every frame, and the pass must put it back
			// exactly. ASSERT stops at the first frame that drifts, so the trace names that frame.
			ASSERT_EQ(p->posCurr.y, 35.0f) << "frame " << frame;
		}
		EXPECT_EQ(p->posCurr.x, 0.0f);
		EXPECT_EQ(p->velCurr.y, 0.0f);
		EXPECT_EQ(p->boundingBox.min.y, 10.0f);
		EXPECT_TRUE(gGrounded);
		EXPECT_FALSE(gJumping);
	}
}

TEST_F(MovementTest, GroundBranchGravityPullsIntoTheSupportBeforeThePass)
{
	// gGrounded starts true, so only the ground branch runs: one gravity step from rest, with no
	// ±1 nudges and no collision pass.
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.y, 0.0f - 250.1f * kDt);  // about -4.17
}

TEST_F(MovementTest, WalkingSetsSpeedOutrightAndFrictionSlowsByFifteenPercent)
{
	Keys::Update({KEY_A});
	// Pressing A sets −150 at once, and holding it keeps that speed. With both keys D gives +150.
	// After release, friction takes 15% per frame: 150 → 127.5 → 108.375.
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, -150.0f);
	PlayerMovementUpdate(player, kDt, false);  // held: no ramp
	EXPECT_EQ(player->velCurr.x, -150.0f);

	Keys::Update({KEY_A, KEY_D});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 150.0f) << "with both held, D wins";

	Keys::Update({});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 127.5f);
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 127.5f - 0.15f * 127.5f);
}

TEST_F(MovementTest, AirControlTendsTowardOneHundred)
{
	// In the air D moves the speed from 0 to 5. The vertical part adds a one-unit nudge on each
	// side of the gravity step.
	gGrounded = false;
	Keys::Update({KEY_D});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 5.0f);
	// one unit toward the ground, the gravity step, another unit
	EXPECT_EQ(player->velCurr.y, (-1.0f - 250.1f * kDt) - 1.0f);

	f32 previous = player->velCurr.x;
	// Over 400 frames the speed may only rise and never pass 100, and it must end within 0.01 of
	// it.
	for (int i = 0; i < 400; ++i)
	{
		PlayerMovementUpdate(player, kDt, false);
		ASSERT_GE(player->velCurr.x, previous);
		ASSERT_LE(player->velCurr.x, 100.0f);
		previous = player->velCurr.x;
	}
	EXPECT_NEAR(player->velCurr.x, 100.0f, 0.01f);

	Keys::Update({KEY_A, KEY_D});  // both cancel out in the air; drag remains
	player->velCurr.x = 40.0f;
	// With both keys cancelling, only the 5% drag acts: 40 − 2 = 38.
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 38.0f);
}

TEST_F(MovementTest, InvertedGravityPullsTheOtherWay)
{
	// Inverted gravity mirrors the air step to +1, +gravity, +1. A grounded jump then gives −200,
	// the mirror of the normal +200.
	gGravityInverted = true;
	gGrounded        = false;
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.y, (1.0f + 250.1f * kDt) + 1.0f);

	gGrounded = true;
	player->velCurr.y = 0.0f;
	Keys::Update({KEY_SPACE});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.y, -200.0f);
}

TEST_F(MovementTest, JumpTakesTheSidewaysNudgeOnlyAboveMinusThreeHundred)
{
	struct Case
	{
		f32  velY;
		bool a, d, wallBlocked;
		f32  velX;  // after friction (from 0) and the nudge
	};
	// velX stays 0 unless the nudge of ±1 applies. That needs velY above −300, no wall block, and
	// only one of A or D held.
	const Case cases[] = {
		{0.0f, true, false, false, -1.0f},      {-299.0f, true, false, false, -1.0f},
		{-300.0f, true, false, false, 0.0f},    {-301.0f, true, false, false, 0.0f},
		{0.0f, false, true, false, 1.0f},       {0.0f, true, true, false, 0.0f},
		{0.0f, true, false, true, 0.0f},        {0.0f, false, true, true, 0.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "velY " << c.velY << " A " << c.a << " D " << c.d << " blocked "
		                                  << c.wallBlocked);
		// The jump before this cleared gGrounded and set gJumping, so the flags are reset each
		// case.
		ResetPhysicsFlags();
		gWallBlocked = c.wallBlocked;
		player->velCurr = {0.0f, c.velY};
		// Keys::Update copies the current keys into the previous ones. Clearing first keeps SPACE
		// out of the previous set, so every case sees a fresh press.
		Keys::Clear();
		if (c.a && c.d)
			Keys::Update({KEY_SPACE, KEY_A, KEY_D});
		else if (c.a)
			Keys::Update({KEY_SPACE, KEY_A});
		else
			Keys::Update({KEY_SPACE, KEY_D});
		PlayerMovementUpdate(player, kDt, false);
		EXPECT_EQ(player->velCurr.x, c.velX);
		EXPECT_EQ(player->velCurr.y, 200.0f);
		EXPECT_TRUE(gJumping);
		EXPECT_FALSE(gGrounded);
	}
}

TEST_F(MovementTest, WallBlockedIgnoresWalkingKeysButNotTheJump)
{
	gWallBlocked      = true;
	player->velCurr.x = 20.0f;
	Keys::Update({KEY_D});
	// While blocked, D is ignored and friction alone acts: 20 × 0.85 = 17. In the air A is ignored
	// and drag alone acts: 17 × 0.95 = 16.15.
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 17.0f);  // friction only

	gGrounded = false;
	Keys::Update({KEY_A});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.x, 17.0f - 0.05f * 17.0f);  // drag only

	gGrounded = true;
	Keys::Update({KEY_SPACE});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.y, 200.0f);
}

TEST_F(MovementTest, JumpRisesThenLandsExactlyOnTheTop)
{
	Keys::Update({KEY_SPACE});
	// Movement sets vy to 200 before integration, so this single frame already rises 200 × kDt ≈
	// 3.33.
	world.Step();
	EXPECT_EQ(player->velCurr.y, 200.0f);
	EXPECT_EQ(player->posCurr.y, 35.0f + 200.0f * kDt);
	EXPECT_TRUE(gJumping);
	EXPECT_FALSE(gGrounded);
	ASSERT_EQ(sounds.Count(kJumpFile), 1);
	EXPECT_EQ(sounds.effects[0].pick, AUD_PICK_REUSE);  // slot 1
	EXPECT_EQ(sounds.effects[0].volume, 0.5f);

	Keys::Update({});
	world.Step();
	// Each air frame takes 2 + 250.1 × kDt ≈ 6.17 off vy, so 200 − 6.17 ≈ 193.83 here.
	EXPECT_EQ(player->velCurr.y, ((200.0f - 1.0f) - 250.1f * kDt) - 1.0f);

	// Two frames have already run. The cap of 200 ends the loop if the player never lands.
	int frames = 2;
	while (!gGrounded && frames < 200)
	{
		ASSERT_GT(player->posCurr.y, 35.0f);
		Keys::Update({});
		world.Step();
		++frames;
	}
	EXPECT_TRUE(gGrounded);
	EXPECT_FALSE(gJumping);
	EXPECT_EQ(player->posCurr.y, 35.0f);
	EXPECT_EQ(player->velCurr.y, 0.0f);
	EXPECT_GT(frames, 60);
	EXPECT_LT(frames, 120);
}

TEST_F(MovementTest, HeldSpaceJumpsOnce)
{
	// After the first of these 300 frames SPACE is in both the current and previous keys, so only
	// that first frame counts as a press. One empty frame makes the next SPACE a fresh press.
	world.Run(300, {KEY_SPACE});
	EXPECT_EQ(sounds.Count(kJumpFile), 1);
	EXPECT_TRUE(gGrounded);
	EXPECT_EQ(player->posCurr.y, 35.0f);

	world.Run(1, {});
	world.Run(1, {KEY_SPACE});
	EXPECT_EQ(sounds.Count(kJumpFile), 2);
}

TEST_F(MovementTest, WalkingOffALedgeStaysGrounded)
{
	// Only a jump, a push or a hit ends the ground branch: off the edge the
	// player sinks by the ground branch's gravity step alone.
	world.Run(30, {KEY_D});
	// At 150 per second, 30 frames cover 75 units. The box's left side is then near 66.7, past the
	// platform's edge at 50.
	ASSERT_GT(player->boundingBox.min.x, 50.0f);
	EXPECT_TRUE(gGrounded);
	EXPECT_LT(player->posCurr.y, 35.0f);
	EXPECT_EQ(player->velCurr.x, 150.0f);
}

TEST_F(MovementTest, FrozenFrameChangesNothing)
{
	player->velCurr = {12.0f, -7.0f};
	gBounceRequest  = true;
	// A frozen frame must leave the speeds, gGrounded and the pending bounce untouched in both
	// branches, and play no sound.
	for (bool grounded : {true, false})
	{
		gGrounded = grounded;
		Keys::Update({KEY_SPACE, KEY_A});
		PlayerMovementUpdate(player, kDt, true);
		EXPECT_EQ(player->velCurr.x, 12.0f);
		EXPECT_EQ(player->velCurr.y, -7.0f);
		EXPECT_EQ(gGrounded, grounded);
		EXPECT_FALSE(gJumping);
		EXPECT_TRUE(gBounceRequest) << "stays pending";
	}
	EXPECT_EQ(sounds.effects.size(), 0u);
}

TEST_F(MovementTest, BounceRequestWaitsForTheGroundThenJumpsWhateverTheKeys)
{
	gBounceRequest = true;
	gGrounded      = false;
	// In the air the bounce request stays pending while gravity acts. Once grounded, it jumps even
	// with no key held and clears itself.
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_TRUE(gBounceRequest);
	EXPECT_LT(player->velCurr.y, 0.0f);

	gGrounded = true;
	Keys::Update({});
	PlayerMovementUpdate(player, kDt, false);
	EXPECT_EQ(player->velCurr.y, 200.0f);
	EXPECT_FALSE(gBounceRequest);
	EXPECT_TRUE(gJumping);
	EXPECT_EQ(sounds.Count(kJumpFile), 1);
}

TEST(MovementNull, NullPlayerIsIgnored)
{
	// This test has no fixture, so the bed below is its only world. Every call gets a null player
	// (or a null last argument) and must leave the instances and the reset gGrounded as they were.
	PlayerMovementUpdate(nullptr, kDt, false);
	EXPECT_FALSE(PlayerCollision(nullptr, nullptr, kTolerance, kDt));
	EXPECT_FALSE(PlayerCollisionInverted(nullptr, nullptr, kTolerance, kDt));
	PhysicsBed world;
	world.Add(PLATFORM, 0.0f, 0.0f);
	world.Add(WALL, 100.0f, 0.0f);
	world.Add(FALLING_BLOCK, 0.0f, 60.0f);
	PlayerCollision(nullptr, world.Instances(), kTolerance, kDt);
	PlayerCollisionInverted(nullptr, world.Instances(), kTolerance, kDt);
	FallingBlockUpdate(nullptr, world.Instances(), kTolerance, kDt);
	PlayerWallResponse(nullptr, world.Instances(), kTolerance);
	PlayerWallResponseInverted(nullptr, world.Instances(), kTolerance);
	PlayerBlockResponse(nullptr, &world.Instances()[0], kTolerance);
	PlayerBlockResponseInverted(nullptr, &world.Instances()[0], kTolerance);
	PlayerRideMovingPlatform(nullptr, &world.Instances()[0], kTolerance);
	PlayerRideMovingPlatformInverted(nullptr, &world.Instances()[0]);
	FallingBlockOnBlock(&world.Instances()[0], &world.Instances()[2], nullptr);
	FallingBlockOnBlockInverted(&world.Instances()[0], &world.Instances()[2], nullptr);
	// Index 2 is checked as the falling block added at y 60 with no velocity.
	EXPECT_EQ(world.Instances()[2].posCurr.y, 60.0f);
	EXPECT_EQ(world.Instances()[2].velCurr.y, 0.0f);
	EXPECT_TRUE(gGrounded);
}

}  // namespace
