// The main menu's own walker: a simpler movement and collision than the
// levels' player physics (gravity 200.1, no flip, no blocks, no wall jumps,
// no hazards), over the menu's player and its instance table.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

#include <span>

struct MenuWalkerFlags
{
	bool sGrounded = false;     // stands on a platform
	bool sJumping = false;      // in a jump
	bool sWallBlocked = false;  // a wall pushed the player: A and D do nothing
};

// The movement step, early in the frame: the velocity from A and D (held),
// Space (newly pressed), gravity, friction and drag. Positions advance later
// in the frame by velocity times dt.
void MenuWalkerMove(GameObjInst* pPlayer, MenuWalkerFlags& flags, f32 dt);

// The collision pass, after the positions advanced and the boxes were rebuilt:
// platforms (types 3 and 4) first, then walls (type 2). Every test sees the
// boxes of this frame; a push moves the player but not its box.
void MenuWalkerCollide(GameObjInst* pPlayer, std::span<GameObjInst> slots, MenuWalkerFlags& flags);
