// The gravity flip and the zoom power-up.
#include "RKInput.h"
#include "audio/FmodSound.h"
#include "levels/LevelRules.h"
#include "physics/PlayerPhysics.h"

namespace
{
constexpr f32 kFlipPhase    = 1.0f;  // seconds the player hangs still
constexpr f32 kFlipCooldown = 2.0f;  // seconds before the next flip
constexpr f32 kHalfTurn     = 3.1415925f;
constexpr f32 kFlipSpeed    = 4.0f;

constexpr f32 kZoomLow    = 0.5f;
constexpr f32 kZoomHigh   = 1.0f;
constexpr f32 kZoomMargin = 0.02f;
constexpr f32 kZoomStep   = 1.5e-5f;  // per zoomed instance, so the speed follows the instance count
}  // namespace

void LevelFlipTimers(LevelState& level, f32 dt)
{
	LevelVars& v = level.vars;
	if (v.flipPhase)
	{
		v.flipTimer += dt;
		if (v.flipTimer >= kFlipPhase)
		{
			v.flipTimer       = 0.0f;
			v.flipPhase       = false;
			// the platforms that stood still for the phase go on
			v.platformsFrozen       = false;
			v.platformFreezePending = true;
		}
		level.player->velCurr = RKVec2{0.0f, 0.0f};
	}
	if (v.flipCooldown)
	{
		v.flipCooldownTimer += dt;
		if (v.flipCooldownTimer > kFlipCooldown)
		{
			v.flipCooldownTimer = 0.0f;
			v.flipCooldown      = false;
		}
	}
}

void LevelFlip(LevelState& level, const LevelData& data)
{
	LevelVars& v = level.vars;
	if (!RKInputCheckTriggered(RK_VK_LBUTTON) || v.flipCooldown)
		return;
	if (data.ownSounds)
	{
		gFlipSound = new FmodSound("SCI-FI-PASS-BY_GEN-HDF-20746.ogg");
		gFlipSound.PlaySound1(gVolumeSound.GetVolume());
		gRockSoundArmed = true;
	}
	level.player->dirCurr += kHalfTurn;
	level.player->velCurr.y = gGravityInverted ? -kFlipSpeed : kFlipSpeed;
	gGravityInverted        = !gGravityInverted;
	v.flipPhase             = true;
	v.flipCooldown          = true;
	v.arrowsSliding         = true;
	v.platformsFrozen       = true;
	v.platformFreezePending = true;
}

void LevelZoomStep(LevelState& level)
{
	LevelVars& v = level.vars;
	if (!v.zoomReturning && v.zoomScale >= kZoomLow)
		v.zoomScale -= kZoomStep;
	if (v.zoomScale >= kZoomLow && v.zoomScale <= kZoomLow + kZoomMargin)
		v.zoomReturning = true;
	if (v.zoomReturning && v.zoomScale <= kZoomHigh)
		v.zoomScale += kZoomStep;
	if (v.zoomReturning && v.zoomScale >= kZoomHigh - kZoomMargin)
	{
		v.zoomActive    = false;
		v.zoomReturning = false;
	}
}
