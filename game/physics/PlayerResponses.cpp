// The player against one platform (landing, head hits, side pushes, ledge
// steps, wall jumps off blocks, riding) and against the walls.
#include "physics/PlayerPhysics.h"
#include "physics/PhysicsCommon.h"

#include "RKInput.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"

using namespace physics;

namespace
{

// Vertical classes of a contact for a margin m; P the player's box, B the block's.
bool blockAtHead(const AABB& p, const AABB& b, f32 m)
{
	// The block overlaps the player's upper part: its bottom is above the player's bottom by more
	// than m, and the player's top stays more than m under the block's top. Example with m = 5: P
	// y 0..50 and B y 30..100 give 0 < 30, 35 < 50 and 50 < 95, so true.
	return p.min.y < b.min.y && b.min.y + m < p.max.y && p.max.y < b.max.y - m;
}

bool playerSpansBlock(const AABB& p, const AABB& b, f32 m)
{
	// The block lies inside the player's height, give or take m at each face, and the two boxes
	// still overlap in y. For a player taller than the block this is a head-on side contact.
	return p.max.y > b.max.y - m && p.min.y < b.min.y + m && p.max.y > b.min.y && p.min.y < b.max.y;
}

bool blockAtFeet(const AABB& p, const AABB& b, f32 m)
{
	// The block overlaps the player's lower part: the player's bottom sits more than m above the
	// block's bottom and more than m under its top, with the head above the top. This is a low
	// step beside the feet.
	return p.max.y > b.max.y && b.min.y + m < p.min.y && p.min.y < b.max.y - m;
}

// Horizontal classes.
bool fromLeft(const AABB& p, const AABB& b)
{
	// The player's right edge is inside the block and its left edge is outside to the left. The
	// comparisons are strict, so edges exactly level with the block's match neither side.
	return p.min.x < b.min.x && b.min.x < p.max.x && p.max.x < b.max.x;
}

bool fromRight(const AABB& p, const AABB& b)
{
	return b.min.x < p.min.x && p.min.x < b.max.x && b.max.x < p.max.x;
}

bool withinWidth(const AABB& p, const AABB& b)
{
	// Inclusive, so a player exactly as wide as the block, with both edges equal to the block's,
	// still counts as within.
	return b.min.x <= p.min.x && p.max.x <= b.max.x;
}

// The player's feet inside the block's top layer, head above it.
bool standsInTop(const AABB& p, const AABB& b)
{
	return b.min.y < p.min.y && p.min.y < b.max.y && b.max.y < p.max.y;
}

// The player's head inside the block's bottom layer, feet below it.
bool hangsInBottom(const AABB& p, const AABB& b)
{
	return p.min.y < b.min.y && b.min.y < p.max.y && p.max.y < b.max.y;
}

bool edgeAligned(const AABB& p, const AABB& b)
{
	// Exact float equality, so only an edge that lands precisely on one of the block's x edges
	// matches.
	return p.max.x == b.min.x || p.max.x == b.max.x || p.min.x == b.min.x || p.min.x == b.max.x;
}

void blockWallJump(GameObjInst* player)
{
	// Only a new Space press counts. Setting the lock makes later PlayerBlockResponse calls stop
	// after their landing check. The lock holds until the fall speed passes 10, or until a landing
	// sets gLanded.
	if (!RKInputCheckTriggered(kKeySpace))
		return;
	player->velCurr.y = gGravityInverted ? -200.0f : 200.0f;
	gWallJumpLock     = true;
	gJumping          = true;
}

// Off a wall only from a standstill in y (as a landing or head hit earlier in
// the same pass leaves it).
void wallJump(GameObjInst* player)
{
	// A y velocity of exactly zero is required, so a jump in mid-flight never fires.
	if (!RKInputCheckTriggered(kKeySpace) || player->velCurr.y != 0.0f)
		return;
	if (gGravityInverted)
	{
		player->velCurr.y = -200.0f;
		gJumping          = true;
	}
	else
	{
		player->velCurr.y = 200.0f;
	}
}

void pushX(GameObjInst* player, f32 dx)
{
	// The horizontal speed is zeroed along with the shift, so the keys' push does not carry the
	// player back in on the next integration. Every caller follows this with refreshX.
	player->posCurr.x = player->posCurr.x + dx;
	player->velCurr.x = 0.0f;
}

}  // namespace

void PlayerRideMovingPlatform(GameObjInst* player, GameObjInst* block, f32 tolerance)
{
	// Any block that is not a moving platform is ignored.
	if (player == nullptr || block == nullptr || !hasType(block, TYPE_PLATFORM_MOVING))
		return;
	const AABB& p = player->boundingBox;
	const AABB& b = block->boundingBox;

	if (standsInTop(p, b) && withinWidth(p, b))
	{
		// The x velocity is replaced, not added to, so the player's own x speed from this frame is
		// dropped while riding.
		player->velCurr.x = 1.15f * block->velCurr.x;
	}
	else if (blockAtFeet(p, b, 0.25f * tolerance) && fromLeft(p, b))
	{
		// The shift is exactly the overlap, leaving the right edge on the block's left edge. The
		// right-hand case below uses a wider 0.3 margin.
		pushX(player, -(p.max.x - b.min.x));
		gGrounded = false;
		refreshX(player);
	}
	else if (blockAtFeet(p, b, 0.3f * tolerance) && fromRight(p, b))
	{
		pushX(player, b.max.x - p.min.x);
		gGrounded = false;
		refreshX(player);
	}
}

void PlayerRideMovingPlatformInverted(GameObjInst* player, GameObjInst* block)
{
	if (player == nullptr || block == nullptr || !hasType(block, TYPE_PLATFORM_MOVING))
		return;
	// Unlike the normal-gravity ride, this version runs its own dynamic overlap test first.
	if (!TestRectToRectDynamic(&player->boundingBox, &player->velCurr, &block->boundingBox, &block->velCurr))
		return;
	const AABB& p = player->boundingBox;
	const AABB& b = block->boundingBox;
	if (hangsInBottom(p, b) && withinWidth(p, b))
		player->velCurr.x = 1.15f * block->velCurr.x;
}

void PlayerBlockResponse(GameObjInst* player, GameObjInst* block, f32 tolerance)
{
	if (player == nullptr || block == nullptr)
		return;
	RKVec2&     pos = player->posCurr;
	RKVec2&     vel = player->velCurr;
	const AABB& p   = player->boundingBox;  // refreshed in place as the player moves
	const AABB& b   = block->boundingBox;
	const f32   t   = tolerance;

	// The lock set by a block jump is released once the player falls faster than 10 units per
	// second. It is also released when the previous call left gLanded set.
	if (vel.y < -10.0f || gLanded)
		gWallJumpLock = false;

	// Landing on the top.
	if (standsInTop(p, b) && withinWidth(p, b))
	{
		// The player is lifted by the depth of the overlap. Example: feet at 95 and a top at 100
		// raise the player by 5, which puts the feet on the top.
		pos.y = pos.y + (b.max.y - p.min.y);
		vel.y = 0.0f;
		if (hasType(block, TYPE_PLATFORM_MOVING))
			vel.y = vel.y - GRAVITY.y;
		refreshY(player);
		gLanded   = true;
		gGrounded = true;
		gJumping  = false;
	}
	// With the lock set only the landing above runs, and gLanded survives to the next call, which
	// then clears the lock. Without the lock, gLanded is dropped here, so it lasts only until the
	// next call.
	if (gWallJumpLock)
		return;
	gLanded = false;

	// Head against the bottom.
	if (hangsInBottom(p, b) && withinWidth(p, b))
	{
		// Head hits end the call, so no side or ledge handling follows them.
		pos.y     = pos.y - (p.max.y - b.min.y);
		vel.y     = 0.0f;
		gGrounded = false;
		refreshY(player);
		return;
	}
	// Side pushes; a jump into a block's side may wall-jump off it.
	if (blockAtHead(p, b, 0.25f * t) && fromLeft(p, b))
	{
		pushX(player, -(p.max.x - b.min.x));
		gGrounded = false;
		refreshX(player);
		return;
	}
	if (playerSpansBlock(p, b, 0.25f * t) && fromLeft(p, b))
	{
		// This push leaves a gap of one unit. Only a player already jumping arms the lock here,
		// and then Space can jump off the side at once.
		pushX(player, -(p.max.x - b.min.x + 1.0f));
		gGrounded = false;
		if (gJumping)
			gWallJumpLock = true;
		blockWallJump(player);
		refreshX(player);
		return;
	}
	if (blockAtFeet(p, b, 0.25f * t) && fromLeft(p, b))
	{
		pushX(player, -(p.max.x - b.min.x));
		gGrounded = false;
		refreshX(player);
		return;
	}
	if (blockAtFeet(p, b, 0.25f * t) && fromRight(p, b))
	{
		pushX(player, b.max.x - p.min.x);
		gGrounded = false;
		blockWallJump(player);
		refreshX(player);
		return;
	}
	if (playerSpansBlock(p, b, 0.25f * t) && fromRight(p, b))
	{
		pushX(player, b.max.x - p.min.x);
		gGrounded = false;
		blockWallJump(player);
		refreshX(player);
		return;
	}
	if (blockAtHead(p, b, 0.3f * t) && fromRight(p, b))
	{
		// This is the only side case that keeps gGrounded, and it leaves a one-unit gap.
		pushX(player, b.max.x - p.min.x + 1.0f);
		refreshX(player);
		return;
	}
	// Ledge step: feet just under the top climb onto it.
	if (p.min.y > b.max.y - 0.99f * t)
	{
		pos.y     = pos.y + (b.max.y - p.min.y);
		vel.y     = 0.0f;
		gGrounded = true;
		gJumping  = false;
		refreshY(player);
	}
	// An x-edge exactly on the block's: onto the top.
	if (edgeAligned(p, b) && p.min.y > b.max.y - 0.25f * t)
	{
		pos.y     = pos.y + (b.max.y - p.min.y);
		vel.y     = 0.0f;
		gGrounded = true;
		gJumping  = false;
		refreshY(player);
	}
	// A fall of more than the block's thickness in one frame: below it.
	if (p.max.y > b.min.y + 0.5f * t && !gGrounded && vel.y < -200.0f)
	{
		pos.y     = pos.y - (p.max.y - b.min.y);
		vel.y     = 0.0f;
		gGrounded = false;
		gJumping  = false;
		refreshY(player);
	}
}

void PlayerBlockResponseInverted(GameObjInst* player, GameObjInst* block, f32 tolerance)
{
	if (player == nullptr || block == nullptr)
		return;
	RKVec2&     pos = player->posCurr;
	RKVec2&     vel = player->velCurr;
	const AABB& p   = player->boundingBox;
	const AABB& b   = block->boundingBox;
	const f32   t   = tolerance;

	// In the mirror of the normal pass, the lock is released once the player rises faster than 10.
	if (vel.y > 10.0f || gLanded)
		gWallJumpLock = false;

	// Landing under the block (the ground side while inverted).
	if (hangsInBottom(p, b) && withinWidth(p, b))
	{
		pos.y = pos.y - (p.max.y - b.min.y);
		vel.y = 0.0f;
		refreshY(player);
		gGrounded = true;
		gLanded   = true;
	}
	if (gWallJumpLock)
		return;
	gLanded = false;

	// Feet against the top (the head side while inverted).
	if (standsInTop(p, b) && withinWidth(p, b))
	{
		pos.y     = pos.y + (b.max.y - p.min.y);
		vel.y     = 0.0f;
		gGrounded = false;
		refreshY(player);
		return;
	}
	if (blockAtHead(p, b, 0.25f * t) && fromLeft(p, b))
	{
		pushX(player, -(p.max.x - b.min.x));
		gGrounded = false;
		refreshX(player);
		return;
	}
	if (playerSpansBlock(p, b, 0.25f * t) && fromLeft(p, b))
	{
		// Unlike the normal pass, this case adds no gap, keeps gGrounded and offers no jump. That
		// handling sits with the right-hand case below.
		pushX(player, -(p.max.x - b.min.x));
		refreshX(player);
		return;
	}
	if (blockAtFeet(p, b, 0.25f * t) && fromLeft(p, b))
	{
		pushX(player, -(p.max.x - b.min.x));
		gGrounded = false;
		refreshX(player);
		return;
	}
	if (blockAtFeet(p, b, 0.3f * t) && fromRight(p, b))
	{
		pushX(player, b.max.x - p.min.x);
		gGrounded = false;
		refreshX(player);
		return;
	}
	if (playerSpansBlock(p, b, 0.25f * t) && fromRight(p, b))
	{
		pushX(player, b.max.x - p.min.x);
		gGrounded = false;
		if (gJumping)
			gWallJumpLock = true;
		blockWallJump(player);
		refreshX(player);
		return;
	}
	if (blockAtHead(p, b, 0.3f * t) && fromRight(p, b))
	{
		pushX(player, b.max.x - p.min.x);
		refreshX(player);
		return;
	}
	// Ledge step under the block: hang from it.
	if (p.max.y > b.min.y - 0.99f * t && p.min.y < b.min.y - 0.99f * t)
	{
		pos.y     = pos.y + (b.min.y - p.max.y);
		vel.y     = 0.0f;
		gGrounded = true;
		gJumping  = false;
		refreshY(player);
	}
	// Moving up fast enough to pass the block: onto its top.
	if (p.min.y > b.max.y - 0.25f * t && !gGrounded && vel.y > 200.0f)
	{
		pos.y     = pos.y - (p.min.y - b.max.y);
		vel.y     = 0.0f;
		gGrounded = false;
		gJumping  = false;
		refreshY(player);
	}
}

void PlayerWallResponse(GameObjInst* player, GameObjInst* instances, f32 tolerance)
{
	if (player == nullptr || instances == nullptr)
		return;
	RKVec2&     pos = player->posCurr;
	RKVec2&     vel = player->velCurr;
	const AABB& p   = player->boundingBox;

	for (u32 i = 0; i < GAME_OBJ_INST_MAX; ++i)
	{
		GameObjInst* wall = &instances[i];
		if (!isActive(wall) || !hasType(wall, TYPE_WALL))
			continue;
		const AABB& b = wall->boundingBox;
		// Each wall that the dynamic test misses clears gWallBlocked. A push sets it and returns
		// at once, so a later wall cannot clear it in the same call.
		if (!TestRectToRectDynamic(&p, &vel, &b, &wall->velCurr))
		{
			gWallBlocked = false;
			continue;
		}
		// These use the player's centre x. Example with a wall at x 0..40: pos.x = -3 is near (2 >
		// 0) and outside (-3 <= 0).
		const bool near    = pos.x + 5.0f > b.min.x && pos.x - 5.0f < b.max.x;
		const bool outside = pos.x <= b.min.x || pos.x >= b.max.x;

		// The top and bottom snaps do not end this iteration, so the same wall can still push the
		// player sideways below.
		if (standsInTop(p, b) && near)
		{
			pos.y = pos.y + (b.max.y - p.min.y);
			vel.y = 0.0f;
			refreshY(player);
			gGrounded = true;
			gJumping  = false;
		}
		if (hangsInBottom(p, b) && near)
		{
			pos.y     = pos.y - (p.max.y - b.min.y);
			vel.y     = 0.0f;
			gGrounded = false;
			refreshY(player);
		}

		// A player standing on the wall, with feet within a quarter tolerance of its top, is not
		// pushed sideways off it.
		const bool belowTop = p.min.y < b.max.y - 0.25f * tolerance;
		f32        dx       = 0.0f;
		if (p.min.x < b.min.x && b.min.x < p.max.x && belowTop && outside)
			dx = -(p.max.x - b.min.x + 1.0f);
		else if (p.min.x < b.max.x && b.max.x < p.max.x && belowTop && outside)
			dx = b.max.x - p.min.x + 1.0f;
		else
			continue;

		pushX(player, dx);
		gGrounded    = false;
		gWallBlocked = true;
		gJumping     = false;
		refreshX(player);
		// A top or bottom snap earlier in this iteration leaves vel.y at zero, which is the
		// standstill wallJump needs.
		wallJump(player);
		return;
	}
}

void PlayerWallResponseInverted(GameObjInst* player, GameObjInst* instances, f32 tolerance)
{
	if (player == nullptr || instances == nullptr)
		return;
	RKVec2&     pos = player->posCurr;
	RKVec2&     vel = player->velCurr;
	const AABB& p   = player->boundingBox;

	for (u32 i = 0; i < GAME_OBJ_INST_MAX; ++i)
	{
		GameObjInst* wall = &instances[i];
		if (!isActive(wall) || !hasType(wall, TYPE_WALL))
			continue;
		const AABB& b = wall->boundingBox;
		if (!TestRectToRectDynamic(&p, &vel, &b, &wall->velCurr))
		{
			gWallBlocked = false;
			continue;
		}
		const bool near    = pos.x + 5.0f > b.min.x && pos.x - 5.0f < b.max.x;
		const bool outside = pos.x <= b.min.x || pos.x >= b.max.x;

		if (hangsInBottom(p, b) && near)
		{
			pos.y     = pos.y - (p.max.y - b.min.y);
			vel.y     = 0.0f;
			gGrounded = true;
			refreshY(player);
			// Here a snap moves on to the next wall, so that wall gets no side push, unlike the
			// normal pass.
			continue;
		}
		if (standsInTop(p, b) && near)
		{
			pos.y     = pos.y + (b.max.y - p.min.y);
			vel.y     = 0.0f;
			gGrounded = false;
			refreshY(player);
			continue;
		}

		const f32  reach      = b.min.y - 0.25f * tolerance;
		// Both of the player's y edges must lie above a line a quarter tolerance under the wall's
		// bottom. The sideways push leaves a gap of 0.1.
		const bool besideWall = p.max.y > reach && p.min.y > reach;
		f32        dx         = 0.0f;
		if (p.min.x < b.min.x && b.min.x < p.max.x && besideWall && outside)
			dx = -(p.max.x - b.min.x + 0.1f);
		else if (p.min.x < b.max.x && b.max.x < p.max.x && besideWall && outside)
			dx = b.max.x - p.min.x + 0.1f;
		else
			continue;

		pushX(player, dx);
		gGrounded    = false;
		gWallBlocked = true;
		gJumping     = false;
		refreshX(player);
		wallJump(player);
		return;
	}
}
