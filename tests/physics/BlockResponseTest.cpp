// The player against one platform: each contact case, riding, the wall-jump
// lock, and the inverted pass as the mirror of the normal one.
#include "PhysicsBed.h"
#include "SoundLog.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bed;

namespace
{

// A platform at the origin: x -50..50, y -10..10. The player is 16.67 by 50.
constexpr f32 kHalfW = 50.0f / 6.0f;

struct ContactCase
{
	const char* name;
	f32         x, y, vx, vy;  // the player, before the pass
	bool        grounded, jumping;
	// after the pass
	f32  expX, expY, expVx, expVy;
	bool expGrounded, expJumping;
};

void PrintTo(const ContactCase& c, std::ostream* os)
{
	*os << c.name;
}

class PlatformContact : public ::testing::TestWithParam<ContactCase>
{
};

// Runs one pass (no movement, no integration) against a platform of the given
// type; under inverted gravity the whole case is mirrored in y.
void RunContact(const ContactCase& c, u32 platformType, bool inverted)
{
	const f32   m = inverted ? -1.0f : 1.0f;
	SoundLog    sounds;
	PhysicsBed  world;
	world.Add(platformType, 0.0f, 0.0f);
	GameObjInst* p = world.AddPlayer(c.x, m * c.y, c.vx, m * c.vy);
	gGravityInverted = inverted;
	gGrounded        = c.grounded;
	gJumping         = c.jumping;
	world.Pass();

	EXPECT_FLOAT_EQ(p->posCurr.x, c.expX);
	EXPECT_FLOAT_EQ(p->posCurr.y, m * c.expY);
	EXPECT_EQ(p->velCurr.x, c.expVx);
	EXPECT_EQ(p->velCurr.y, m * c.expVy);
	EXPECT_EQ(gGrounded, c.expGrounded);
	EXPECT_EQ(gJumping, c.expJumping);
	// the box follows the player wherever a response moved it
	EXPECT_FLOAT_EQ(p->boundingBox.min.x, p->posCurr.x - kHalfW);
	EXPECT_FLOAT_EQ(p->boundingBox.min.y, p->posCurr.y - 25.0f);
}

TEST_P(PlatformContact, NormalGravity)
{
	RunContact(GetParam(), PLATFORM, false);
}

// Left edge at -50, right edge at 50; "clear by 1" means an edge 1 unit away.
const ContactCase kNormalCases[] = {
	{"LandsOnTopFromFourUnitsDeep", 0, 31, 0, -100, false, true, 0, 35, 0, 0, true, false},
	{"LandsOnTopAtTheRightEdge", 50 - kHalfW, 31, 0, -100, false, true, 50 - kHalfW, 35, 0, 0, true, false},
	{"HeadHitsTheBottom", 0, -31, 0, 150, false, true, 0, -35, 0, 0, false, true},
	{"BlockAtHeadFromLeftPushedOutTouching", -52, -25, 100, 0, true, false, -50 - kHalfW, -25, 0, 0, false, false},
	{"SpanningFromLeftPushedOutOneClear", -52, 0, 150, 0, true, false, -51 - kHalfW, 0, 0, 0, false, false},
	{"FeetFiveBelowTopFromLeftPushedOutTouching", -52, 30, 150, 0, true, false, -50 - kHalfW, 30, 0, 0, false, false},
	{"FeetFiveBelowTopFromRightPushedOutTouching", 52, 30, -150, 0, true, false, 50 + kHalfW, 30, 0, 0, false, false},
	{"SpanningFromRightPushedOutTouching", 52, 0, -150, 0, true, false, 50 + kHalfW, 0, 0, 0, false, false},
	{"BlockAtHeadFromRightOneClearKeepsGrounded", 52, -25, -150, 0, true, false, 51 + kHalfW, -25, 0, 0, true, false},
	{"FeetOneBelowTopFromLeftStepsUp", -52, 34, 150, -4, false, true, -52, 35, 150, 0, true, false},
	{"FeetOneBelowTopFromRightStepsUp", 52, 34, -150, -4, false, true, 52, 35, -150, 0, true, false},
	{"FastFallAcrossTheWholeBlockDropsBelow", 0, -12, 0, -250, false, true, 0, -35, 0, 0, false, false},
	{"FallAtTwoHundredStaysInside", 0, -12, 0, -200, false, true, 0, -12, 0, -200, false, true},
	{"GroundedFastFallStaysInside", 0, -12, 0, -250, true, false, 0, -12, 0, -250, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, PlatformContact, ::testing::ValuesIn(kNormalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The inverted twins agree with the normal rows where the geometry is a
// mirror: landing, head hit, the side pushes outside the spanning case.
class MirroredContact : public ::testing::TestWithParam<ContactCase>
{
};

TEST_P(MirroredContact, InvertedPassMirrorsTheNormalOne)
{
	RunContact(GetParam(), PLATFORM, true);
}

const ContactCase kMirroredCases[] = {
	{"LandsUnderFromFourUnitsDeep", 0, 31, 0, -100, false, true, 0, 35, 0, 0, true, false},
	{"HeadHitsTheTop", 0, -31, 0, 150, false, true, 0, -35, 0, 0, false, true},
	{"BlockAtHeadFromLeftPushedOutTouching", -52, -25, 100, 0, true, false, -50 - kHalfW, -25, 0, 0, false, false},
	{"FeetFiveFromEdgeFromLeftPushedOutTouching", -52, 30, 150, 0, true, false, -50 - kHalfW, 30, 0, 0, false, false},
	{"SpanningFromRightPushedOutTouching", 52, 0, -150, 0, true, false, 50 + kHalfW, 0, 0, 0, false, false},
	// where the twins differ: no one-unit margins, grounded kept or cleared the other way
	{"SpanningFromLeftPushedOutTouchingKeepsGrounded", -52, 0, 150, 0, true, false, -50 - kHalfW, 0, 0, 0, true, false},
	{"FeetFromRightPushedOutTouchingKeepsGrounded", 52, 30, -150, 0, true, false, 50 + kHalfW, 30, 0, 0, true, false},
	{"HeadFromRightPushedOutTouchingClearsGrounded", 52, -25, -150, 0, true, false, 50 + kHalfW, -25, 0, 0, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, MirroredContact, ::testing::ValuesIn(kMirroredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformContactEdges, InvertedLedgeAndFastRise)
{
	struct Case
	{
		const char* name;
		f32         x, y, vy;
		bool        grounded;
		f32         expY, expVy;
		bool        expGrounded;
	};
	// Inverted world, platform at the origin.
	const Case cases[] = {
		// head just inside the bottom beside the edge: hangs under the block
		{"HeadOneIntoTheBottomFromRightHangsUnder", 52, -34, 4, false, -35, 0, true},
		// moving up faster than 200 with the feet in the top layer: onto the top
		{"FastRiseEndsOnTop", -52, 33, 250, false, 35, 0, false},
		{"RiseAtTwoHundredStays", -52, 33, 200, false, 33, 200, false},
		{"GroundedFastRiseStays", -52, 33, 250, true, 33, 250, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		PhysicsBed world;
		world.Add(PLATFORM, 0.0f, 0.0f);
		GameObjInst* p   = world.AddPlayer(c.x, c.y, 0.0f, c.vy);
		gGravityInverted = true;
		gGrounded        = c.grounded;
		world.Pass();
		EXPECT_FLOAT_EQ(p->posCurr.y, c.expY);
		EXPECT_EQ(p->velCurr.y, c.expVy);
		EXPECT_EQ(gGrounded, c.expGrounded);
	}
}

TEST(PlatformContactEdges, StandingUnderAPlatformWhileInvertedStaysPut)
{
	PhysicsBed world;
	world.Add(PLATFORM, 0.0f, 0.0f);
	GameObjInst* p   = world.AddPlayer(0.0f, -35.0f);
	gGravityInverted = true;
	for (int frame = 0; frame < 600; ++frame)
	{
		Keys::Update({});
		world.Step();
		ASSERT_EQ(p->posCurr.y, -35.0f) << "frame " << frame;
	}
	EXPECT_EQ(p->velCurr.y, 0.0f);
	EXPECT_TRUE(gGrounded);
}

TEST(PlatformContactEdges, MovingPlatformCarriesThePlayer)
{
	for (bool inverted : {false, true})
	{
		SCOPED_TRACE(inverted ? "inverted" : "normal");
		const f32  m = inverted ? -1.0f : 1.0f;
		PhysicsBed world;
		world.Add(PLATFORM_MOVING, 0.0f, 0.0f, 40.0f, 0.0f);
		GameObjInst* p   = world.AddPlayer(0.0f, m * 31.0f);
		gGravityInverted = inverted;
		world.Pass();
		EXPECT_EQ(p->velCurr.x, 1.15f * 40.0f);
		EXPECT_EQ(p->posCurr.y, m * 35.0f);
		EXPECT_EQ(p->velCurr.y, 0.0f);
	}
}

TEST(PlatformContactEdges, EdgeAlignedPlayerOnATopIsNotCarriedBelowIt)
{
	// Inverted, the player's left edge exactly on the block's right edge and
	// its feet in the block's top layer: it stays where it is.
	PhysicsBed   world;
	GameObjInst* block = world.Add(PLATFORM, 0.0f, 0.0f);
	GameObjInst* p     = world.AddPlayer(50.0f + kHalfW, 33.0f);
	p->boundingBox     = {{50.0f, 8.0f}, {50.0f + 2.0f * kHalfW, 58.0f}};
	gGravityInverted   = true;
	gGrounded          = true;
	PlayerBlockResponseInverted(p, block, kTolerance);
	EXPECT_EQ(p->posCurr.y, 33.0f);
	EXPECT_EQ(p->boundingBox.min.y, 8.0f);
	EXPECT_TRUE(gGrounded);
}

// Wall jumps off a block's side, and the lock that follows a jump into it.
class BlockWallJump : public ::testing::Test
{
protected:
	BlockWallJump() { platform = world.Add(PLATFORM, 0.0f, 0.0f); }

	GameObjInst* Place(f32 x, f32 y, f32 vy)
	{
		if (player == nullptr)
			player = world.AddPlayer(x, y, 0.0f, vy);
		player->posCurr = {x, y};
		player->velCurr = {0.0f, vy};
		PhysicsBed::ComputeBox(player);
		return player;
	}

	SoundLog     sounds;
	PhysicsBed   world;
	GameObjInst* platform = nullptr;
	GameObjInst* player   = nullptr;
};

TEST_F(BlockWallJump, SpaceAtABlockSideJumpsEvenInTheAir)
{
	struct Case
	{
		const char* name;
		f32         x, y;
		bool        jumps;
	};
	const Case cases[] = {
		{"SpanningFromLeft", -52, 0, true},
		{"FeetFromRight", 52, 30, true},
		{"SpanningFromRight", 52, 0, true},
		{"FeetFromLeft", -52, 30, false},
		{"HeadFromLeft", -52, -25, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ResetPhysicsFlags();
		gGrounded = false;
		Place(c.x, c.y, -50.0f);
		Keys::Clear();
		Keys::Update({KEY_SPACE});
		world.Pass();
		EXPECT_EQ(player->velCurr.y, c.jumps ? 200.0f : -50.0f);
		EXPECT_EQ(gWallJumpLock, c.jumps);
		EXPECT_EQ(gJumping, c.jumps);
	}
}

TEST_F(BlockWallJump, JumpIntoASideLocksUntilFallingFastOrLanding)
{
	gJumping  = true;
	gGrounded = false;
	Place(-52.0f, 0.0f, 50.0f);
	world.Pass();
	ASSERT_TRUE(gWallJumpLock);

	// Locked: a side contact changes nothing.
	Place(-52.0f, 30.0f, -5.0f);
	world.Pass();
	EXPECT_EQ(player->posCurr.x, -52.0f);
	EXPECT_TRUE(gWallJumpLock);

	// Falling faster than 10 clears the lock and the side push works again.
	Place(-52.0f, 30.0f, -11.0f);
	world.Pass();
	EXPECT_FALSE(gWallJumpLock);
	EXPECT_FLOAT_EQ(player->posCurr.x, -50.0f - kHalfW);

	// Locked again; a landing on a top sets gLanded, the next contact unlocks.
	gJumping = true;
	Place(-52.0f, 0.0f, 50.0f);
	world.Pass();
	ASSERT_TRUE(gWallJumpLock);
	Place(0.0f, 31.0f, -5.0f);
	world.Pass();
	EXPECT_EQ(player->posCurr.y, 35.0f);
	EXPECT_TRUE(gLanded);
	EXPECT_TRUE(gWallJumpLock);
	Place(-52.0f, 30.0f, -5.0f);
	world.Pass();
	EXPECT_FALSE(gWallJumpLock);
	EXPECT_FALSE(gLanded);
	EXPECT_FLOAT_EQ(player->posCurr.x, -50.0f - kHalfW);
}

TEST_F(BlockWallJump, InvertedSpanningFromRightLocksWhenJumping)
{
	gGravityInverted = true;
	gJumping         = true;
	Place(52.0f, 0.0f, 0.0f);
	Keys::Update({KEY_SPACE});
	world.Pass();
	EXPECT_EQ(player->velCurr.y, -200.0f);
	EXPECT_TRUE(gWallJumpLock);
	// inverted lock clears when moving toward the ceiling side faster than 10
	Place(-52.0f, -30.0f, 11.0f);
	Keys::Update({});
	world.Pass();
	EXPECT_FALSE(gWallJumpLock);
}

}  // namespace
