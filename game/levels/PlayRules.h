// The rules of play that the levels and the editor's play-test share: the
// gravity flip with its arrows, the zoom power-up, the collision boxes by type,
// the transforms of the mirrored world and the level's bounds. Each state
// keeps its own variables and passes its own numbers (the zoom's speed, the
// box rows).
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

#include <initializer_list>
#include <span>

// One state's gravity flip: the phase in which the player hangs still, the
// cooldown before the next flip, and the two arrows that slide across the view.
struct GravityFlip
{
	bool phase         = false;
	f32  phaseTimer    = 0.0f;
	bool cooldown      = false;
	f32  cooldownTimer = 0.0f;
	bool arrowsSliding = false;
	f32  arrowOffset   = 0.0f;
};

// Ages the phase and the cooldown; the player is stopped in every frame the
// phase ran, its last included. True in the frame the phase ends.
bool GravityFlipTimers(GravityFlip& flip, GameObjInst& player, f32 dt);

// A left click out of the cooldown: the player half turned and pushed off the
// old floor, gravity inverted, the phase, cooldown and arrows started. True
// when it flipped.
bool GravityFlipOnClick(GravityFlip& flip, GameObjInst& player);

// The arrows put on the camera, then one step of their slide.
void FlipArrowsSlide(GravityFlip& flip, GameObjInst& arrowUp, GameObjInst& arrowDown, RKVec2 camera);

// The zoom power-up's effect: the view shrinks to half and grows back.
struct ZoomEffect
{
	bool active    = false;
	bool returning = false;
	f32  scale     = 1.0f;
};

// One step, taken once per zoomed instance and frame, so the more
// instances, the faster it runs.
void ZoomStep(ZoomEffect& zoom, f32 step);

// The finished transform of a zoomed instance: one zoom step, then the
// transform scaled about the world origin.
void ZoomApply(ZoomEffect& zoom, f32 step, RKMtx33& transform);

// Under inverted gravity the world is drawn mirrored: y at -(y + kMirrorShift).
constexpr f32 kMirrorShift = 90.0f;

// True when a player at `pos` is more than a screen beyond what the clamped
// camera can show: out of the level for good. `inverted`: gravity is, and the
// world is drawn mirrored.
bool PlayerLeftTheLevel(RKVec2 pos, bool inverted);

// An instance's T x R x S. An upright one (the HUD) as it is; any other
// mirrored under inverted gravity and half turned with the world, but for the
// torch and its light, turned by the aim (degrees), and the player, turned by
// its own direction after `eased` has eased back one step from its flip.
void PlayTransform(GameObjInst& inst, u32 type, bool upright, f32 aimDegrees, GameObjInst& eased);

// A collision box for a type: half its width, and its extent below and above
// its position.
struct BoxRow
{
	u32 type;
	f32 halfW, below, above;
};

// The box by the first of `tables` with a row for the type; one none has a
// row for: x ± scale / 6, y ± scale / 2.
AABB BoxFromRows(std::initializer_list<std::span<const BoxRow>> tables, u32 type, RKVec2 pos, f32 scale);
