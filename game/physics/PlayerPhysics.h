// The player physics every walking state shares: movement under the keys and
// gravity, the collision passes for normal and inverted gravity, the falling
// blocks, and the responses to platforms and walls.
//
// A caller's frame: PlayerMovementUpdate, then the caller integrates every
// instance by velocity times the time step and recomputes every box, then
// PlayerCollision (normal gravity, no flip phase, player slot in use) or
// PlayerCollisionInverted. The physics never integrates positions itself.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

// Gravity acceleration of the player and of falling blocks is GRAVITY.y
// (world units per second squared); x is unused.
extern const RKVec2 GRAVITY;

// True while gravity is upside down. Toggled by the states on a left click;
// the physics only reads it.
extern bool gGravityInverted;

// Shared physics flags. They live for the whole run; only gBounceRequest and
// gGravityInverted are cleared when a level starts.
extern bool gGrounded;        // standing on something: ground or air handling
extern bool gJumping;         // jumped and not yet come down
extern bool gWallBlocked;     // held against a wall or falling block: A and D do nothing
extern bool gLanded;          // landed on a block while the wall-jump lock was set
extern bool gWallJumpLock;    // after a jump into a block's side the blocks only land the player
extern bool gPushedRight;     // a push block moving right touched the player in this pass
extern bool gBounceRequest;   // a forced jump on the next grounded frame (spike hit)
extern bool gRockSoundArmed;  // the next falling-block landing near the player plays the rock sound

// Walking, jumping and gravity for one frame. Does nothing while frozen
// (the flip phase) or without a player.
void PlayerMovementUpdate(GameObjInst* player, f32 frameTime, bool frozen);

// The normal-gravity pass over the caller's GAME_OBJ_INST_MAX instances.
// Does nothing when the player's slot is not in use or gravity is inverted.
// Returns gPushedRight.
bool PlayerCollision(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime);

// The inverted-gravity pass; also used during the flip phase and while the
// player's slot is not in use. Returns gPushedRight.
bool PlayerCollisionInverted(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime);

// The falling blocks of the normal pass: gravity, stacking, pushing the player.
void FallingBlockUpdate(GameObjInst* player, GameObjInst* instances, f32 tolerance, f32 frameTime);

// One falling block (other; anything else is ignored) against one platform.
void FallingBlockOnBlock(GameObjInst* platform, GameObjInst* other, GameObjInst* player);
void FallingBlockOnBlockInverted(GameObjInst* platform, GameObjInst* other, GameObjInst* player);

// The player against one platform whose box touches its own.
void PlayerRideMovingPlatform(GameObjInst* player, GameObjInst* block, f32 tolerance);
void PlayerRideMovingPlatformInverted(GameObjInst* player, GameObjInst* block);
void PlayerBlockResponse(GameObjInst* player, GameObjInst* block, f32 tolerance);
void PlayerBlockResponseInverted(GameObjInst* player, GameObjInst* block, f32 tolerance);

// The player against every wall of the instance array.
void PlayerWallResponse(GameObjInst* player, GameObjInst* instances, f32 tolerance);
void PlayerWallResponseInverted(GameObjInst* player, GameObjInst* instances, f32 tolerance);

// Puts the light mask on the player, clamps and sets the camera and returns
// the aim from the player to the cursor in degrees: 0 to 360 counter-clockwise
// from +x, negated while inverted. A cursor exactly on the player keeps the
// previous angle.
f32 TorchAimUpdate(GameObjInst* lightMask, GameObjInst* player, bool inverted);

// The box TorchAimUpdate holds the camera's centre in (under inverted gravity
// it holds the centre's y before the sign change).
AABB CameraClamp();

// Frames the chasing wall has spent inside its zone (the sixth level resets it).
extern int gMovingWallFrames;

// Runs the wall at speed while its x lies strictly inside the zone's x range,
// stops it outside; the first frame inside switches to the chase music.
void MovingWallZoneUpdate(GameObjInst* wall, f32 speed, RKVec2 zoneMin, RKVec2 zoneMax);

// The tutorial level's three text boxes and whether each is shown.
extern GameObjInst* gTutorialBox1;
extern GameObjInst* gTutorialBox2;
extern GameObjInst* gTutorialBox3;
extern bool gTutorialBox1Shown;
extern bool gTutorialBox2Shown;
extern bool gTutorialBox3Shown;

// Shows or hides one tutorial box. Mode 1: shown exactly while the player's
// position lies strictly inside the zone. Mode 0: shown when key is newly
// pressed. Any mode but 1: shown when Esc is newly pressed.
void TutorialZoneCheck(GameObjInst* box, RKVec2 zoneMin, RKVec2 zoneMax, int mode, u8 key, GameObjInst* player);
