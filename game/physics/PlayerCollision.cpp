// The two collision passes and the falling blocks.
#include "physics/PlayerPhysics.h"
#include "physics/PhysicsCommon.h"

#include "core/ObjectTypes.h"
#include "core/RectTest.h"

using namespace physics;

namespace
{

// A swept test that uses both velocities, so a fast approach can count as a touch before the boxes
// overlap.
bool touches(const GameObjInst* player, const GameObjInst* other)
{
	return TestRectToRectDynamic(&player->boundingBox, &player->velCurr, &other->boundingBox, &other->velCurr);
}

// F within L's x range.
bool withinX(const AABB& f, const AABB& l)
{
	// This is containment, not overlap: a block that overhangs either edge of L gets no support
	// from it.
	return l.min.x <= f.min.x && f.max.x <= l.max.x;
}

// Gravity, stacking and the push against the player for every falling block.
// The first block that pushes the player ends the pass for this frame.
void fallingBlockPass(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime, bool invertedPass)
{
	for (u32 i = 0; i < GAME_OBJ_INST_MAX; ++i)
	{
		GameObjInst* block = &instances[i];
		if (!isActive(block) || !hasType(block, TYPE_FALLING_BLOCK))
			continue;

		// Only the velocity changes here; the block's position and box are left alone.
		gravityStep(block->velCurr, frameTime);
		const AABB& f = block->boundingBox;

		for (u32 j = 0; j < GAME_OBJ_INST_MAX; ++j)
		{
			GameObjInst* upper = &instances[j];
			if (!isActive(upper) || !hasType(upper, TYPE_FALLING_BLOCK))
				continue;
			const AABB& g = upper->boundingBox;
			// The same containment as withinX. The j == i pairing is inert because the strict y
			// comparisons fail on equal boxes.
			if (!(f.min.x <= g.min.x && g.max.x <= f.max.x))
				continue;
			// Example: f spans y 0 to 50 and g spans 40 to 90; g is lifted by 10 so its bottom
			// meets f's top, and it takes f's speed. Only posCurr changes, not g's box.
			if (!invertedPass && f.min.y < g.min.y && g.min.y < f.max.y && f.max.y < g.max.y)
			{
				upper->posCurr.y = upper->posCurr.y + (f.max.y - g.min.y);
				upper->velCurr.y = block->velCurr.y;
			}
			else if (invertedPass && g.min.y < f.min.y && f.min.y < g.max.y && g.max.y < f.max.y)
			{
				// The inverted mirror: g reaches into f from below and is pushed down by the
				// overlap.
				upper->posCurr.y = upper->posCurr.y - (g.max.y - f.min.y);
				upper->velCurr.y = block->velCurr.y;
			}
		}

		if (!touches(player, block))
		{
			// Every active block the player does not touch writes false here. In the upright pass
			// this runs after the wall response, so it can replace the value that response left.
			gWallBlocked = false;
			continue;
		}

		const AABB& p      = player->boundingBox;
		// With tolerance 20 and a block top at 100, the player's bottom must be below 95. A player
		// standing on the block is therefore not pushed sideways.
		const bool  belowTop = f.max.y - 0.25f * tolerance > p.min.y;
		bool        pushed = false;
		// The player's right edge is past the block's left edge: he is pushed left by the overlap,
		// with one extra unit of clearance only in the upright pass.
		if (p.min.x < f.min.x && f.min.x < p.max.x && belowTop)
		{
			if (invertedPass)
				player->posCurr.x = player->posCurr.x - (p.max.x - f.min.x);
			else
				player->posCurr.x = player->posCurr.x - (p.max.x - f.min.x + 1.0f);
			pushed = true;
		}
		else if (f.min.x < p.min.x && p.min.x < f.max.x && belowTop)
		{
			player->posCurr.x = player->posCurr.x + (f.max.x - p.min.x + 1.0f);
			pushed = true;
		}
		if (pushed)
		{
			player->velCurr.x = 0.0f;
			gGrounded         = false;
			gWallBlocked      = true;
			gJumping          = false;
			// The early return means blocks later in the array get no gravity step or stacking
			// this frame.
			return;
		}
	}
}

// F's rock sound: only when armed and the player lies strictly inside F's box
// (before its move) enlarged by 300 on every side.
void rockSoundIfNear(const AABB& f, const GameObjInst* player)
{
	// A one-shot: it plays once and disarms, and something else must re-arm it.
	if (!gRockSoundArmed)
		return;
	const RKVec2& pos = player->posCurr;
	// Tested against the player's centre, with strict comparisons.
	if (f.min.x - 300.0f < pos.x && pos.x < f.max.x + 300.0f && f.min.y - 300.0f < pos.y && pos.y < f.max.y + 300.0f)
	{
		playRockSound();
		gRockSoundArmed = false;
	}
}

// The block's box in y from its new position, keeping its own height, so the
// rest of the inverted pass sees the block where it now is.
void rebuildBoxY(GameObjInst* block, f32 halfHeight)
{
	block->boundingBox.min.y = block->posCurr.y - halfHeight;
	block->boundingBox.max.y = block->posCurr.y + halfHeight;
}

}  // namespace

bool PlayerCollision(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime)
{
	// These guards return the previous frame's gPushedRight without clearing it.
	if (player == nullptr || instances == nullptr)
		return gPushedRight;
	// The upright pass does nothing under inverted gravity; PlayerCollisionInverted handles that
	// case.
	if (!isActive(player) || gGravityInverted)
		return gPushedRight;

	gPushedRight = false;
	for (u32 i = 0; i < GAME_OBJ_INST_MAX; ++i)
	{
		GameObjInst* inst = &instances[i];
		// Untyped instances pass this check but match none of the branches below.
		if (!isActive(inst) || hasType(inst, TYPE_PLAYER))
			continue;

		if (hasType(inst, TYPE_PUSH_BLOCK))
		{
			if (touches(player, inst))
			{
				// Always out to the block's right edge, whichever side the player came from.
				player->posCurr.x = player->posCurr.x + (inst->boundingBox.max.x - player->boundingBox.min.x);
				// The one-unit lift is given only in the upright pass.
				player->posCurr.y = player->posCurr.y + 1.0f;
				if (inst->velCurr.x > 0.0f)
					gPushedRight = true;
			}
		}
		else if (isPlatform(inst))
		{
			if (touches(player, inst))
			{
				// The ride runs before the block response, so the response sees the position after
				// riding.
				PlayerRideMovingPlatform(player, inst, tolerance);
				PlayerBlockResponse(player, inst, tolerance);
			}
			// This runs for every platform, touched or not. FallingBlockOnBlock drops anything
			// that is not a falling block.
			for (u32 j = 0; j < GAME_OBJ_INST_MAX; ++j)
				if (isActive(&instances[j]))
					FallingBlockOnBlock(inst, &instances[j], player);
		}
	}

	// Upright order: walls first, then the falling blocks, which can still push the player or
	// clear gWallBlocked.
	PlayerWallResponse(player, instances, tolerance);
	FallingBlockUpdate(player, instances, tolerance, frameTime);
	return gPushedRight;
}

bool PlayerCollisionInverted(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime)
{
	if (player == nullptr || instances == nullptr)
		return gPushedRight;

	gPushedRight = false;
	for (u32 i = 0; i < GAME_OBJ_INST_MAX; ++i)
	{
		GameObjInst* inst = &instances[i];
		if (!isActive(inst) || hasType(inst, TYPE_PLAYER))
			continue;

		if (hasType(inst, TYPE_PUSH_BLOCK))
		{
			if (touches(player, inst))
			{
				// No one-unit lift here, unlike the upright pass.
				player->posCurr.x = player->posCurr.x + (inst->boundingBox.max.x - player->boundingBox.min.x);
				if (inst->velCurr.x > 0.0f)
					gPushedRight = true;
			}
		}
		else if (isPlatform(inst))
		{
			if (touches(player, inst))
			{
				PlayerRideMovingPlatformInverted(player, inst);
				PlayerBlockResponseInverted(player, inst, tolerance);
			}
			for (u32 j = 0; j < GAME_OBJ_INST_MAX; ++j)
				if (isActive(&instances[j]))
					FallingBlockOnBlockInverted(inst, &instances[j], player);
		}
	}

	// Under inverted gravity the walls have the last word on gWallBlocked.
	fallingBlockPass(player, instances, tolerance, frameTime, true);
	PlayerWallResponseInverted(player, instances, tolerance);
	return gPushedRight;
}

void FallingBlockUpdate(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime)
{
	if (player == nullptr || instances == nullptr)
		return;
	// Always the upright variant; the inverted pass calls fallingBlockPass itself.
	fallingBlockPass(player, instances, tolerance, frameTime, false);
}

void FallingBlockOnBlock(GameObjInst* platform, GameObjInst* other, GameObjInst* player)
{
	if (platform == nullptr || other == nullptr || player == nullptr || !hasType(other, TYPE_FALLING_BLOCK))
		return;
	// A copy, not a reference, so that rockSoundIfNear tests the box from before the block moves.
	const AABB f = other->boundingBox;
	const AABB& l = platform->boundingBox;
	if (!withinX(f, l))
		return;

	// The block's bottom is inside the platform and its top is above it: it lands on top. Example:
	// platform y 0 to 20, block 15 to 65, lift of 5.
	if (l.min.y < f.min.y && f.min.y < l.max.y && l.max.y < f.max.y)
	{
		other->posCurr.y = other->posCurr.y + (l.max.y - f.min.y);
		other->velCurr.y = 0.0f;
		// The landing sound plays only while gravity is normal.
		if (!gGravityInverted)
			rockSoundIfNear(f, player);
	}
	else if (f.min.y < l.min.y && l.min.y < f.max.y && f.max.y < l.max.y)
	{
		// The block rises into the platform's underside: it is pushed down and stopped, with no
		// sound.
		other->posCurr.y = other->posCurr.y - (f.max.y - l.min.y);
		other->velCurr.y = 0.0f;
	}
}

void FallingBlockOnBlockInverted(GameObjInst* platform, GameObjInst* other, GameObjInst* player)
{
	if (platform == nullptr || other == nullptr || player == nullptr || !hasType(other, TYPE_FALLING_BLOCK))
		return;
	const AABB f = other->boundingBox;
	const AABB& l = platform->boundingBox;
	if (!withinX(f, l))
		return;

	// Taken from the pre-move box, so the rebuilt box keeps the block's height.
	const f32 halfHeight = (f.max.y - f.min.y) / 2.0f;
	// Under inverted gravity blocks fall upward. A block whose top enters the platform's bottom
	// has landed, so it is pushed down by the overlap.
	if (f.min.y < l.min.y && l.min.y < f.max.y && f.max.y < l.max.y)
	{
		other->posCurr.y = other->posCurr.y - (f.max.y - l.min.y);
		other->velCurr.y = 0.0f;
		rebuildBoxY(other, halfHeight);
		if (gGravityInverted)
			rockSoundIfNear(f, player);
	}
	else if (l.min.y < f.min.y && f.min.y < l.max.y && l.max.y < f.max.y)
	{
		other->posCurr.y = other->posCurr.y + (l.max.y - f.min.y);
		other->velCurr.y = 0.0f;
		rebuildBoxY(other, halfHeight);
		// The block's bottom entered the platform's top: it is pushed up, and gGrounded is cleared
		// for the player.
		gGrounded = false;
	}
}
