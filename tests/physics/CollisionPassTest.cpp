// The passes as a whole: when they run, push blocks, walls, falling blocks
// and their stacking and landings, the rock sound, and the order in which
// walls and falling blocks decide gWallBlocked.
#include "PhysicsBed.h"
#include "SoundLog.h"

#include <gtest/gtest.h>

using namespace bed;

namespace
{

constexpr f32 kHalfW = 50.0f / 6.0f;
// The file name SoundLog counts to tell whether the rock impact played.
const char* const kRockFile = "RockImpact CTE02_24.1.wav";

// Each combination has either a freed player slot or inverted gravity. In both, the normal pass
// must return the earlier gPushedRight unchanged and leave the player in place, although a
// right-moving push block overlaps it.
TEST(CollisionPass, NormalPassSkipsAFreePlayerSlotAndInvertedGravity)
{
	for (bool previous : {false, true})
		for (bool inactive : {false, true})
		{
			const bool inverted = !inactive;
			SCOPED_TRACE(::testing::Message() << "previous " << previous << " inactive " << inactive);
			PhysicsBed world;
			world.Add(PUSH_BLOCK, 0.0f, 0.0f, 30.0f, 0.0f);
			GameObjInst* p   = world.AddPlayer(-5.0f, 0.0f);
			gPushedRight     = previous;
			gGravityInverted = inverted;
			if (inactive)
				gameObjInstDestroy(p);
			EXPECT_EQ(PlayerCollision(p, world.Instances(), kTolerance, kDt), previous);
			EXPECT_EQ(p->posCurr.x, -5.0f);
			EXPECT_EQ(gPushedRight, previous);
		}
}

TEST(CollisionPass, InvertedPassRunsForAFreePlayerSlot)
{
	PhysicsBed world;
	world.Add(PUSH_BLOCK, 0.0f, 0.0f, 30.0f, 0.0f);
	GameObjInst* p = world.AddPlayer(-5.0f, 0.0f);
	gameObjInstDestroy(p);
	// Unlike the normal pass, the inverted pass still acts on a freed slot and puts the player
	// against the block's right edge at 10.
	EXPECT_TRUE(PlayerCollisionInverted(p, world.Instances(), kTolerance, kDt));
	EXPECT_FLOAT_EQ(p->posCurr.x, 10.0f + kHalfW);
}

TEST(CollisionPass, PushBlockPutsThePlayerOnItsRightEdge)
{
	struct Case
	{
		f32  playerX;
		f32  blockVx;
		bool inverted;
		bool pushedRight;
	};
	// Every row ends with the player's left edge on the block's right edge at x 10, from either
	// side. The pass returns true only in the rows where the block moves right at 30 and the
	// player starts on its left. Under normal gravity the player is also lifted to y 1.
	const Case cases[] = {
		{-15.0f, 0.0f, false, false}, {15.0f, 0.0f, false, false}, {-15.0f, 30.0f, false, true},
		{15.0f, -30.0f, false, false}, {-15.0f, 30.0f, true, true}, {15.0f, 0.0f, true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "x " << c.playerX << " block vx " << c.blockVx << " inverted "
		                                  << c.inverted);
		PhysicsBed world;
		world.Add(PUSH_BLOCK, 0.0f, 0.0f, c.blockVx, 0.0f);
		GameObjInst* p   = world.AddPlayer(c.playerX, 0.0f);
		gGravityInverted = c.inverted;
		EXPECT_EQ(world.Pass(), c.pushedRight);
		EXPECT_FLOAT_EQ(p->posCurr.x - kHalfW, 10.0f);
		EXPECT_EQ(p->posCurr.y, c.inverted ? 0.0f : 1.0f);
	}

	PhysicsBed world;
	world.Add(PUSH_BLOCK, 0.0f, 0.0f, 30.0f, 0.0f);
	// With the boxes apart, the pass returns false even though gPushedRight was set beforehand,
	// and nothing moves.
	GameObjInst* p = world.AddPlayer(-30.0f, 0.0f);  // apart
	gPushedRight   = true;
	EXPECT_FALSE(world.Pass());
	EXPECT_EQ(p->posCurr.x, -30.0f);
}

// A wall at the origin: x -10..10, y -50..50.
TEST(WallResponse, SidesTopAndBottom)
{
	struct Case
	{
		const char* name;
		bool        inverted;
		f32         x, y, vy;
		f32         expX, expY;
		bool        expGrounded, expBlocked;
	};
	// Under normal gravity a side push leaves a 1 unit gap, and under inverted gravity a 0.1 gap.
	// Top and bottom contacts snap the centre to 50+25 = 75. Horizontal speed is zeroed only when
	// blocked, and grounding comes from the top normally and from the underside when inverted.
	const Case cases[] = {
		{"LeftSideOneClear", false, -15, 0, 0, -11 - kHalfW, 0, false, true},
		{"RightSideOneClear", false, 15, 0, 0, 11 + kHalfW, 0, false, true},
		{"InvertedLeftSideATenthClear", true, -15, 0, 0, -10.1f - kHalfW, 0, false, true},
		{"InvertedRightSideATenthClear", true, 15, 0, 0, 10.1f + kHalfW, 0, false, true},
		{"OnTop", false, 0, 72, -4, 0, 75, true, false},
		{"HeadUnder", false, 0, -72, 50, 0, -75, false, false},
		{"InvertedHangingUnder", true, 0, -72, 4, 0, -75, true, false},
		{"InvertedHeadOnTop", true, 0, 72, -50, 0, 75, false, false},
		// feet above the top minus 2.5: no side push under normal gravity
		{"FeetNearTheTopNotPushed", false, -15, 73, 0, -15, 73, true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		PhysicsBed world;
		world.Add(WALL, 0.0f, 0.0f);
		GameObjInst* p   = world.AddPlayer(c.x, c.y, 30.0f, c.vy);
		gGravityInverted = c.inverted;
		world.Pass();
		EXPECT_FLOAT_EQ(p->posCurr.x, c.expX);
		EXPECT_FLOAT_EQ(p->posCurr.y, c.expY);
		EXPECT_EQ(gGrounded, c.expGrounded);
		EXPECT_EQ(gWallBlocked, c.expBlocked);
		EXPECT_EQ(p->velCurr.x, c.expBlocked ? 0.0f : 30.0f);
	}
}

// With the box exactly on the wall face, there is no push and gWallBlocked stays false. gGrounded
// is expected to stay true.
TEST(WallResponse, TouchingTheLeftSideExactlyMovesNothing)
{
	PhysicsBed   world;
	world.Add(WALL, 0.0f, 0.0f);
	GameObjInst* p = world.AddPlayer(-10.0f - kHalfW, 0.0f);
	p->boundingBox = {{-10.0f - 2.0f * kHalfW, -25.0f}, {-10.0f, 25.0f}};
	PlayerWallResponse(p, world.Instances(), kTolerance);
	EXPECT_EQ(p->posCurr.x, -10.0f - kHalfW);
	EXPECT_FALSE(gWallBlocked);
	EXPECT_TRUE(gGrounded);
}

TEST(WallResponse, WallJumpOnlyFromAStandstillInY)
{
	struct Case
	{
		bool inverted;
		f32  vy;
		f32  expVy;
		bool expJumping;
	};
	// With space held and gJumping set, the wall sets y speed to 200 (or -200 inverted) only when
	// vy is 0. A moving player keeps its vy. gJumping clears under normal gravity but stays set
	// when inverted, and a wall never sets the lock.
	const Case cases[] = {
		{false, 0.0f, 200.0f, false},
		{false, -5.0f, -5.0f, false},
		{true, 0.0f, -200.0f, true},
		{true, 5.0f, 5.0f, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "inverted " << c.inverted << " vy " << c.vy);
		PhysicsBed world;
		world.Add(WALL, 0.0f, 0.0f);
		GameObjInst* p   = world.AddPlayer(-15.0f, 0.0f, 0.0f, c.vy);
		gGravityInverted = c.inverted;
		gJumping         = true;
		Keys::Update({KEY_SPACE});
		world.Pass();
		EXPECT_EQ(p->velCurr.y, c.expVy);
		EXPECT_EQ(gJumping, c.expJumping);
		EXPECT_FALSE(gWallJumpLock);
	}
}

TEST(WallResponse, WalkingIntoAWallStopsThePlayer)
{
	PhysicsBed world;
	world.Add(PLATFORM_LONG, 0.0f, 0.0f);
	// The wall's left face is at 30. After 120 frames of holding D, the player's right edge rests
	// 1 short of it at 29 and its feet stay on the platform top at 35.
	world.Add(WALL, 40.0f, 60.0f);  // standing on the platform
	GameObjInst* p = world.AddPlayer(0.0f, 35.0f);
	world.Run(120, {KEY_D});
	EXPECT_NEAR(p->boundingBox.max.x, 29.0f, 0.001f);  // one clear of the wall
	EXPECT_EQ(p->posCurr.y, 35.0f);
}

TEST(CollisionPass, FallingBlocksDecideWallBlockedUnderNormalGravityWallsUnderInverted)
{
	for (bool inverted : {false, true})
	{
		SCOPED_TRACE(inverted ? "inverted" : "normal");
		PhysicsBed world;
		world.Add(WALL, 0.0f, 0.0f);
		world.Add(FALLING_BLOCK, 500.0f, 0.0f);  // far from the player
		world.AddPlayer(-15.0f, 0.0f);
		// The wall touches the player in both runs, yet under normal gravity gWallBlocked ends
		// false, following the far falling block. Inverted, it ends true, following the wall.
		gGravityInverted = inverted;
		world.Pass();
		EXPECT_EQ(gWallBlocked, inverted);
	}
}

// Falling blocks: 20 by 100 about their position.
TEST(FallingBlocks, GravityAndStackingOnlyWhenContainedInX)
{
	struct Case
	{
		bool inverted;
		f32  upperX;  // the lower block sits at x 0
		bool stacks;
	};
	// Blocks stack only when the upper one lies exactly over the lower; an offset of 0.5 either
	// way does not. Both blocks get one frame of fall speed, 250.1*kDt. A stacked upper block sits
	// at 100, the lower block's 100 height above its centre.
	const Case cases[] = {
		{false, 0.0f, true}, {false, 0.5f, false}, {false, -0.5f, false},
		{true, 0.0f, true},  {true, 0.5f, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "inverted " << c.inverted << " upper x " << c.upperX);
		const f32  m = c.inverted ? -1.0f : 1.0f;
		PhysicsBed world;
		// the resting block in the later slot, so its push reaches the other after its own fall
		GameObjInst* upper = world.Add(FALLING_BLOCK, c.upperX, m * 95.0f);
		GameObjInst* lower = world.Add(FALLING_BLOCK, 0.0f, 0.0f);
		world.AddPlayer(500.0f, 0.0f);
		gGravityInverted = c.inverted;
		world.Pass();
		const f32 fall = (c.inverted ? 250.1f : -250.1f) * kDt;
		EXPECT_EQ(lower->velCurr.y, 0.0f + fall);
		EXPECT_EQ(upper->velCurr.y, 0.0f + fall);
		EXPECT_EQ(upper->posCurr.y, m * (c.stacks ? 100.0f : 95.0f));
	}
}

// The platform top is at 10 and each block's half height is 50, so the lower centre rests at 60
// and the upper at 160. The tolerances allow for one frame's sink.
TEST(FallingBlocks, StackRestsOnAPlatformOverManyFrames)
{
	for (bool inverted : {false, true})
	{
		SCOPED_TRACE(inverted ? "inverted" : "normal");
		const f32  m = inverted ? -1.0f : 1.0f;
		PhysicsBed world;
		world.Add(PLATFORM, 0.0f, 0.0f);
		GameObjInst* top    = world.Add(FALLING_BLOCK, 0.0f, m * 250.0f);
		GameObjInst* bottom = world.Add(FALLING_BLOCK, 0.0f, m * 120.0f);
		world.AddPlayer(500.0f, 0.0f);
		gGravityInverted = inverted;
		world.Run(600);
		// the lower block sits on the platform, the upper one on it (within one frame's sink)
		EXPECT_NEAR(bottom->posCurr.y, m * 60.0f, 0.1f);
		EXPECT_NEAR(top->posCurr.y, m * 160.0f, 0.2f);
	}
}

TEST(FallingBlocks, LandingOnAPlatformNeedsTheBlockWithinItsWidth)
{
	struct Case
	{
		const char* name;
		f32         x, y;
		f32         expY, expVy;
	};
	// platform at the origin: x -50..50, y -10..10
	const Case cases[] = {
		{"LandsOnTop", 0, 58, 60, 0},
		{"LandsAtTheLeftEdge", -40, 58, 60, 0},
		{"OverhangsByAHalf", 40.5f, 58, 58, 0},
		{"HitFromBelow", 0, -58, -60, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		PhysicsBed world;
		GameObjInst* platform = world.Add(PLATFORM, 0.0f, 0.0f);
		GameObjInst* block    = world.Add(FALLING_BLOCK, c.x, c.y, 0.0f, -30.0f);
		GameObjInst* player   = world.AddPlayer(500.0f, 0.0f);
		const f32    startVy  = block->velCurr.y;
		FallingBlockOnBlock(platform, block, player);
		EXPECT_EQ(block->posCurr.y, c.expY);
		EXPECT_EQ(block->velCurr.y, c.expY == c.y ? startVy : c.expVy);
		EXPECT_EQ(block->boundingBox.min.y, c.y - 50.0f) << "the normal routine leaves the box";
	}
}

TEST(FallingBlocks, InvertedLandingRebuildsTheBoxAtFullHeight)
{
	PhysicsBed world;
	GameObjInst* platform = world.Add(PLATFORM, 0.0f, 0.0f);
	GameObjInst* block    = world.Add(FALLING_BLOCK, 0.0f, -58.0f, 0.0f, 30.0f);
	GameObjInst* player   = world.AddPlayer(500.0f, 0.0f);
	gGravityInverted      = true;
	FallingBlockOnBlockInverted(platform, block, player);
	// Under the platform the centre goes to -60 and the box is rebuilt as -110..-10. Over it, the
	// centre goes to 60 with a box of 10..110.
	EXPECT_EQ(block->posCurr.y, -60.0f);
	EXPECT_EQ(block->velCurr.y, 0.0f);
	EXPECT_EQ(block->boundingBox.min.y, -110.0f);
	EXPECT_EQ(block->boundingBox.max.y, -10.0f);

	// the other side: from the top, which also clears gGrounded
	block->posCurr = {0.0f, 58.0f};
	PhysicsBed::ComputeBox(block);
	FallingBlockOnBlockInverted(platform, block, player);
	EXPECT_EQ(block->posCurr.y, 60.0f);
	EXPECT_EQ(block->boundingBox.min.y, 10.0f);
	EXPECT_EQ(block->boundingBox.max.y, 110.0f);
	EXPECT_FALSE(gGrounded);
}

TEST(FallingBlocks, HangingBlockPushesAHangingPlayerAside)
{
	PhysicsBed world;
	world.Add(PLATFORM, 0.0f, 0.0f);
	world.Add(FALLING_BLOCK, 0.0f, -58.0f);  // its top 2 units into the platform
	GameObjInst* p   = world.AddPlayer(-15.0f, -35.0f);
	gGravityInverted = true;
	// The block's top at -8 overlaps the platform bottom. The hanging player is pushed against the
	// block's left face at -10 with no gap, blocked and no longer grounded.
	world.Pass();
	EXPECT_FLOAT_EQ(p->posCurr.x, -10.0f - kHalfW);
	EXPECT_TRUE(gWallBlocked);
	EXPECT_FALSE(gGrounded);
}

TEST(FallingBlocks, PushesThePlayerOutAndEndsThePass)
{
	struct Case
	{
		bool inverted;
		f32  x;
		f32  expX;
	};
	// Normal gravity leaves a 1 unit gap on each side. Inverted leaves no gap on the left but 1 on
	// the right. In every row x speed, gGrounded and gJumping are cleared and gWallBlocked is set.
	const Case cases[] = {
		{false, -15.0f, -11.0f - kHalfW},
		{false, 15.0f, 11.0f + kHalfW},
		{true, -15.0f, -10.0f - kHalfW},
		{true, 15.0f, 11.0f + kHalfW},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "inverted " << c.inverted << " x " << c.x);
		PhysicsBed world;
		world.Add(FALLING_BLOCK, 0.0f, 0.0f);
		GameObjInst* later = world.Add(FALLING_BLOCK, 300.0f, 0.0f);
		GameObjInst* p     = world.AddPlayer(c.x, 0.0f, 150.0f, 0.0f);
		gGravityInverted   = c.inverted;
		gJumping           = true;
		world.Pass();
		EXPECT_FLOAT_EQ(p->posCurr.x, c.expX);
		EXPECT_EQ(p->velCurr.x, 0.0f);
		EXPECT_FALSE(gGrounded);
		EXPECT_FALSE(gJumping);
		EXPECT_TRUE(gWallBlocked);
		EXPECT_EQ(later->velCurr.y, 0.0f) << "a block in a later slot falls one frame later";
	}
}

TEST(FallingBlocks, PlayerOnTheBlockTopIsNotPushed)
{
	PhysicsBed world;
	world.Add(FALLING_BLOCK, 0.0f, 0.0f);
	// The player is 12 left of centre, overlapping the block's left edge at -10 by about 6, yet
	// the push is skipped.
	GameObjInst* p = world.AddPlayer(-12.0f, 73.0f);  // feet 2 below the top: above the top minus 2.5
	world.Pass();
	EXPECT_EQ(p->posCurr.x, -12.0f);
}

TEST(FallingBlocks, RockSoundWithinThreeHundredUnitsOnce)
{
	struct Case
	{
		const char* name;
		f32         px, py;
		bool        inverted;
		bool        plays;
	};
	// The block lands with its box at x -10..10, y 8..108 (before its move).
	const Case cases[] = {
		{"RightBy299", 10 + 299, 58, false, true},   {"RightBy300", 10 + 300, 58, false, false},
		{"LeftBy299", -10 - 299, 58, false, true},   {"LeftBy300", -10 - 300, 58, false, false},
		{"AboveBy299", 0, 108 + 299, false, true},   {"AboveBy300", 0, 108 + 300, false, false},
		{"BelowBy299", 0, 8 - 299, false, true},     {"BelowBy300", 0, 8 - 300, false, false},
		{"InvertedGravity", 0, 58, true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SoundLog     sounds;
		PhysicsBed   world;
		GameObjInst* platform = world.Add(PLATFORM, 0.0f, 0.0f);
		GameObjInst* block    = world.Add(FALLING_BLOCK, 0.0f, 58.0f);
		GameObjInst* player   = world.AddPlayer(c.px, c.py);
		gRockSoundArmed       = true;
		gGravityInverted      = c.inverted;
		FallingBlockOnBlock(platform, block, player);
		EXPECT_EQ(block->posCurr.y, 60.0f);
		EXPECT_EQ(sounds.Count(kRockFile), c.plays ? 1 : 0);
		EXPECT_EQ(gRockSoundArmed, !c.plays);
		if (c.plays)
		{
			// The effect is expected to use AUD_PICK_FREE at half volume.
			EXPECT_EQ(sounds.effects[0].pick, AUD_PICK_FREE);
			EXPECT_EQ(sounds.effects[0].volume, 0.5f);
		}
		// a second landing finds it disarmed (or still out of range)
		block->posCurr.y = 58.0f;
		PhysicsBed::ComputeBox(block);
		FallingBlockOnBlock(platform, block, player);
		EXPECT_EQ(sounds.Count(kRockFile), c.plays ? 1 : 0);
	}
}

TEST(FallingBlocks, InvertedRockSoundOnlyWhileGravityIsInverted)
{
	for (bool inverted : {false, true})
	{
		SCOPED_TRACE(inverted ? "inverted" : "normal");
		SoundLog     sounds;
		PhysicsBed   world;
		GameObjInst* platform = world.Add(PLATFORM, 0.0f, 0.0f);
		GameObjInst* block    = world.Add(FALLING_BLOCK, 0.0f, -58.0f);
		GameObjInst* player   = world.AddPlayer(0.0f, -150.0f);
		gRockSoundArmed       = true;
		gGravityInverted      = inverted;
		// The inverted routine plays the rock sound and disarms it only while gravity is inverted.
		FallingBlockOnBlockInverted(platform, block, player);
		EXPECT_EQ(sounds.Count(kRockFile), inverted ? 1 : 0);
		EXPECT_EQ(gRockSoundArmed, !inverted);
	}
}

TEST(FallingBlocks, OtherObjectsAreNotFallingBlocks)
{
	PhysicsBed   world;
	GameObjInst* platform = world.Add(PLATFORM, 0.0f, 0.0f);
	GameObjInst* push     = world.Add(PUSH_BLOCK, 0.0f, 58.0f);
	GameObjInst* player   = world.AddPlayer(500.0f, 0.0f);
	// A push block passed to either landing routine is left where it was.
	FallingBlockOnBlock(platform, push, player);
	FallingBlockOnBlockInverted(platform, push, player);
	EXPECT_EQ(push->posCurr.y, 58.0f);
}

}  // namespace
