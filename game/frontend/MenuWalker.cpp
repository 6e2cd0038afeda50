/*
 * Moves the menu's player and keeps it out of platforms and walls. MenuWalkerMove turns held keys
 * and the grounded state into a velocity; the caller then moves the player and rebuilds its box,
 * and MenuWalkerCollide pushes the player out of what it overlaps. The flags passed to both carry
 * the grounded, jumping and wall-blocked state from frame to frame. Platforms are resolved before
 * walls, and the wall pass stops at the first wall that pushes.
 */
#include "frontend/MenuWalker.h"

#include "RKInput.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"

namespace
{
// Gravity is scaled by dt, while drag, friction and steering are fixed amounts per frame whatever
// the frame time.
constexpr f32 MENU_GRAVITY    = 200.1f;
constexpr f32 GROUND_FRICTION = 0.15f;
constexpr f32 AIR_DRAG        = 0.05f;
constexpr f32 AIR_STEER       = 5.0f;
constexpr f32 GROUND_SPEED    = 150.0f;
constexpr f32 JUMP_SPEED      = 200.0f;
constexpr f32 JUMP_NUDGE      = 1.0f;

// Margins: fractions of the platforms' half thickness, in single precision.
constexpr f32 PLATFORM_HALF_THICKNESS = 10.0f;
constexpr f32 MARGIN       = PLATFORM_HALF_THICKNESS * 0.25f;  // 2.5
constexpr f32 LOW_MARGIN   = PLATFORM_HALF_THICKNESS * 0.3f;   // 3
constexpr f32 STOP_MARGIN  = PLATFORM_HALF_THICKNESS * 0.5f;   // 5
constexpr f32 SETTLE_DEPTH = PLATFORM_HALF_THICKNESS * 0.99f;  // 9.9

bool Overlap(const GameObjInst* a, const GameObjInst* b)
{
	return TestRectToRectDynamic(&a->boundingBox, &a->velCurr, &b->boundingBox, &b->velCurr);
}

// Settles the player on the platform's top (rules 9 and 10).
void SettleOnTop(GameObjInst* pPlayer, const AABB& P, const AABB& B, MenuWalkerFlags& flags)
{
	// Raises the player by the overlap: with the platform's top at 10 and the player's bottom at
	// 7, it moves up 3.
	pPlayer->posCurr.y += B.max.y - P.min.y;
	pPlayer->velCurr.y = 0.0f;
	flags.sGrounded = true;
	flags.sJumping = false;
}

void PushLeft(GameObjInst* pPlayer, const AABB& P, const AABB& B)
{
	// Moves the player so its right edge meets the box's left edge and stops its horizontal speed;
	// PushRight mirrors this.
	pPlayer->posCurr.x -= P.max.x - B.min.x;
	pPlayer->velCurr.x = 0.0f;
}
void PushRight(GameObjInst* pPlayer, const AABB& P, const AABB& B)
{
	pPlayer->posCurr.x += B.max.x - P.min.x;
	pPlayer->velCurr.x = 0.0f;
}

// Made anew for each MenuWalkerCollide call, so each call does at most one low-side push and one
// high-side push across all platforms.
struct PushesDone
{
	bool lowSide = false;
	bool highSide = false;
};

// Rules 1 to 8: the first that holds acts. False when none held.
bool PlatformRule(GameObjInst* pPlayer, const AABB& P, const AABB& B, MenuWalkerFlags& flags, PushesDone& done)
{
	const f32 m = MARGIN;
	const bool within = B.min.x <= P.min.x && P.max.x <= B.max.x;
	const bool overLeftEnd = P.min.x < B.min.x && B.min.x < P.max.x && P.max.x < B.max.x;
	const bool overRightEnd = B.min.x < P.min.x && P.min.x < B.max.x && B.max.x < P.max.x;
	// spans holds when the player covers the platform's thickness beyond the margin at both faces.
	// lowSide holds when only the player's top lies inside the platform, and highSide when only
	// its bottom does.
	const bool spans = P.max.y > B.max.y - m && P.min.y < B.min.y + m && P.max.y > B.min.y && P.min.y < B.max.y;
	const bool lowSide = B.min.y + m < P.max.y && P.max.y < B.max.y - m && P.min.y < B.min.y;
	const bool highSide = B.min.y + m < P.min.y && P.min.y < B.max.y - m && P.max.y > B.max.y;

	if (B.min.y < P.min.y && P.min.y < B.max.y && B.max.y < P.max.y && within)  // 1 land on top
	{
		SettleOnTop(pPlayer, P, B, flags);
		return true;
	}
	if (P.min.y < B.min.y && B.min.y < P.max.y && P.max.y < B.max.y && within)  // 2 head hit
	{
		pPlayer->posCurr.y -= P.max.y - B.min.y;
		pPlayer->velCurr.y = 0.0f;
		flags.sGrounded = false;
		return true;
	}
	if (lowSide && overLeftEnd && !done.lowSide)  // 3 low push left
	{
		PushLeft(pPlayer, P, B);
		flags.sGrounded = false;
		done.lowSide = true;
		return true;
	}
	if (spans && overLeftEnd)  // 4 span push left
	{
		PushLeft(pPlayer, P, B);
		flags.sGrounded = false;
		return true;
	}
	if (highSide && overLeftEnd && !done.highSide)  // 5 high push left
	{
		PushLeft(pPlayer, P, B);
		flags.sGrounded = false;
		done.highSide = true;
		return true;
	}
	if (highSide && overRightEnd && !done.highSide)  // 6 high push right
	{
		PushRight(pPlayer, P, B);
		flags.sGrounded = false;
		done.highSide = true;
		return true;
	}
	if (spans && overRightEnd)  // 7 span push right
	{
		PushRight(pPlayer, P, B);
		flags.sGrounded = false;
		return true;
	}
	// 8 low push right: its own margin of 3, and the grounded flag stays
	if (B.min.y + LOW_MARGIN < P.max.y && P.max.y < B.max.y - LOW_MARGIN && P.min.y < B.min.y && overRightEnd &&
	    !done.lowSide)
	{
		PushRight(pPlayer, P, B);
		done.lowSide = true;
		return true;
	}
	return false;
}

// Rules 9 to 11, each that holds, in order.
void PlatformSettle(GameObjInst* pPlayer, const AABB& P, const AABB& B, MenuWalkerFlags& flags)
{
	// Runs only when no rule from 1 to 8 held. For rule 9: with the top at 10 and the player's
	// bottom at 1, above 10 - 9.9, the player is lifted 9.
	if (P.min.y > B.max.y - SETTLE_DEPTH)  // 9 settle on top
		SettleOnTop(pPlayer, P, B, flags);
	// Edge contact counts only when the x edges are exactly equal.
	const bool atAnEdge = P.max.x == B.min.x || P.max.x == B.max.x || P.min.x == B.min.x || P.min.x == B.max.x;
	if (atAnEdge && P.min.y > B.max.y - MARGIN)  // 10 settle at an edge
		SettleOnTop(pPlayer, P, B, flags);
	if (P.max.y > B.min.y + STOP_MARGIN && !flags.sGrounded)  // 11 stop
	{
		pPlayer->velCurr.y = 0.0f;
		flags.sGrounded = false;
		flags.sJumping = false;
	}
}

bool IsPlatform(u32 type)
{
	return type == TYPE_PLATFORM || type == TYPE_PLATFORM_LONG;
}
}  // namespace

void MenuWalkerMove(GameObjInst* pPlayer, MenuWalkerFlags& flags, f32 dt)
{
	RKVec2& vel = pPlayer->velCurr;
	// While sWallBlocked is set, both walk keys are ignored, on the ground and in the air.
	const bool left = RKInputCheckCurr('A') && !flags.sWallBlocked;
	const bool right = RKInputCheckCurr('D') && !flags.sWallBlocked;

	// In the air: gravity, 5 % drag per frame and a steer of 5 per frame toward each held key.
	if (!flags.sGrounded)
	{
		vel.y += -1.0f;
		vel.y -= MENU_GRAVITY * dt;
		vel.x -= AIR_DRAG * vel.x;
		if (left)
			vel.x -= AIR_STEER;
		if (right)
			vel.x += AIR_STEER;
		vel.y += -1.0f;
	}
	if (flags.sGrounded)
	{
		flags.sJumping = false;
		// Ground friction takes 15 % per frame, so 100 becomes 85. Space sets the upward speed to
		// JUMP_SPEED; otherwise a held key sets the speed to 150 outright, and D wins when both
		// are held.
		vel.x -= GROUND_FRICTION * vel.x;
		if (RKInputCheckTriggered(RK_VK_SPACE))
		{
			if (left)
				vel.x -= JUMP_NUDGE;
			if (right)
				vel.x += JUMP_NUDGE;
			vel.y += 1.0f;
			vel.y = JUMP_SPEED;
			flags.sJumping = true;
			flags.sGrounded = false;
		}
		else
		{
			vel.y -= MENU_GRAVITY * dt;
			if (left)
				vel.x = -GROUND_SPEED;
			if (right)
				vel.x = GROUND_SPEED;
		}
	}
}

void MenuWalkerCollide(GameObjInst* pPlayer, std::span<GameObjInst> slots, MenuWalkerFlags& flags)
{
	// Nothing happens for a missing or inactive player.
	if (!pPlayer || (pPlayer->flag & INST_FLAG_ACTIVE) == 0)
		return;
	const AABB P = pPlayer->boundingBox;

	PushesDone done;
	for (GameObjInst& other : slots)
	{
		if ((other.flag & INST_FLAG_ACTIVE) == 0 || &other == pPlayer || !IsPlatform(other.pObject->type))
			continue;
		if (!Overlap(pPlayer, &other))
			continue;
		if (!PlatformRule(pPlayer, P, other.boundingBox, flags, done))
			PlatformSettle(pPlayer, P, other.boundingBox, flags);
	}

	for (GameObjInst& other : slots)
	{
		if ((other.flag & INST_FLAG_ACTIVE) == 0 || &other == pPlayer || other.pObject->type != TYPE_WALL)
			continue;
		const AABB& B = other.boundingBox;
		// Exact side contact is no touch here: a player that a push left
		// against a face would otherwise be carried through the wall.
		if (!Overlap(pPlayer, &other) || P.max.x == B.min.x || P.min.x == B.max.x)
		{
			// Each untouched wall clears sWallBlocked, and a push sets the flag and ends the loop.
			// After a push the flag therefore stays set until a later call finds the walls checked
			// before any push untouched.
			flags.sWallBlocked = false;
			continue;
		}
		// A wall whose left face lies inside the player from the right pushes the player left; any
		// other overlap pushes right. A player whose bottom is within MARGIN of the wall's top, or
		// above it, is not pushed, so it can stand on the wall.
		if (B.min.x < P.max.x && P.min.x < B.min.x && P.min.y < B.max.y - MARGIN)
			PushLeft(pPlayer, P, B);
		else if (P.min.x < B.max.x && P.min.y < B.max.y - MARGIN)
			PushRight(pPlayer, P, B);
		else
			continue;
		flags.sGrounded = false;
		flags.sWallBlocked = true;
		flags.sJumping = false;
		break;
	}
}
