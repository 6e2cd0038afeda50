// The physics globals and the player's per-frame movement.
#include "physics/PlayerPhysics.h"
#include "physics/PhysicsCommon.h"

#include "RKInput.h"
#include "audio/FmodSound.h"

const RKVec2 GRAVITY = {0.0f, 250.1f};

bool gGravityInverted = false;

bool gGrounded       = true;
bool gJumping        = false;
bool gWallBlocked    = false;
bool gLanded         = false;
bool gWallJumpLock   = false;
bool gPushedRight    = false;
bool gBounceRequest  = false;
bool gRockSoundArmed = false;

namespace physics
{

void gravityStep(RKVec2& vel, f32 frameTime)
{
	if (gGravityInverted)
		vel.y = vel.y + GRAVITY.y * frameTime;
	else
		vel.y = vel.y - GRAVITY.y * frameTime;
}

void playRockSound()
{
	gRockSound = new FmodSound("RockImpact CTE02_24.1.wav");
	gRockSound.PlaySound3(gVolumeSound.GetVolume());
}

}  // namespace physics

using namespace physics;

void PlayerMovementUpdate(GameObjInst* player, f32 frameTime, bool frozen)
{
	if (player == nullptr || frozen)
		return;

	RKVec2&   vel   = player->velCurr;
	const f32 pullY = gGravityInverted ? 1.0f : -1.0f;  // one unit toward the gravity side
	const bool left  = RKInputCheckCurr(kKeyA) && !gWallBlocked;
	const bool right = RKInputCheckCurr(kKeyD) && !gWallBlocked;

	if (!gGrounded)
	{
		// The per-frame amounts here are deliberately not scaled by the time step.
		vel.y = vel.y + pullY;
		gravityStep(vel, frameTime);
		vel.x = vel.x - 0.05f * vel.x;
		if (left)
			vel.x = vel.x - 5.0f;
		if (right)
			vel.x = vel.x + 5.0f;
		vel.y = vel.y + pullY;
		return;
	}

	gJumping = false;
	vel.x    = vel.x - 0.15f * vel.x;

	if (!gBounceRequest && !RKInputCheckTriggered(kKeySpace))
	{
		// Gravity acts on the ground too; the collision pass puts the player back.
		gravityStep(vel, frameTime);
		if (left)
			vel.x = -150.0f;
		if (right)
			vel.x = 150.0f;
		return;
	}

	gJumpSound = new FmodSound("PopVocal CTE02_09.6.wav");
	gJumpSound.PlaySound1(gVolumeSound.GetVolume());

	if (vel.y > -300.0f)
	{
		if (left)
			vel.x = vel.x - 1.0f;
		if (right)
			vel.x = vel.x + 1.0f;
	}
	vel.y          = gGravityInverted ? -200.0f : 200.0f;
	gJumping       = true;
	gGrounded      = false;
	gBounceRequest = false;
}
