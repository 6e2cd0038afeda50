#include "levels/PlayRules.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "RKMath.h"
#include "core/ObjectTypes.h"
#include "physics/PlayerPhysics.h"

#include <algorithm>

namespace
{
// Seconds, compared against the dt sums in GravityFlipTimers.
constexpr f32 kFlipPhase    = 1.0f;  // seconds the player hangs still
constexpr f32 kFlipCooldown = 2.0f;  // seconds before the next flip
// Pi in radians; PlayTransform also uses it to turn degrees into radians.
constexpr f32 kHalfTurn     = 3.1415925f;
constexpr f32 kFlipSpeed    = 4.0f;

// One step per FlipArrowsSlide call, so a full slide from 20 to past 1300 takes about 66 calls.
constexpr f32 kArrowStep     = 20.0f;  // units per frame
constexpr f32 kArrowSlideEnd = 1300.0f;

constexpr f32 kZoomLow    = 0.5f;
constexpr f32 kZoomHigh   = 1.0f;
// The window near each end that counts as arrived, so the scale need not hit 0.5 or 1.0 exactly.
constexpr f32 kZoomMargin = 0.02f;

constexpr f32 kEaseStep = 0.1f;

// The half turn a flip leaves eases back by 0.1 a frame; it comes to rest
// above 0, at most 0.1.
void PlayerEase(GameObjInst& player)
{
	if (player.dirCurr == 0.0f)
		return;
	// Worked example after a flip: 3.1415925 minus 31 steps is 0.0415925; the next frame subtracts
	// to -0.0584075 and adds back to 0.0415925, so it settles there for good.
	if (player.dirCurr > 0.0f)
		player.dirCurr -= kEaseStep;
	if (player.dirCurr < 0.0f)
		player.dirCurr += kEaseStep;
}
}  // namespace

bool GravityFlipTimers(GravityFlip& flip, GameObjInst& player, f32 dt)
{
	bool phaseEnded = false;
	// The velocity is zeroed inside this branch, so the ending frame still stops the player.
	if (flip.phase)
	{
		flip.phaseTimer += dt;
		if (flip.phaseTimer >= kFlipPhase)
		{
			flip.phaseTimer = 0.0f;
			flip.phase      = false;
			phaseEnded      = true;
		}
		player.velCurr = RKVec2{0.0f, 0.0f};
	}
	if (flip.cooldown)
	{
		flip.cooldownTimer += dt;
		// Strictly greater, so the cooldown must pass 2.0 seconds before clicks count again.
		if (flip.cooldownTimer > kFlipCooldown)
		{
			flip.cooldownTimer = 0.0f;
			flip.cooldown      = false;
		}
	}
	return phaseEnded;
}

bool GravityFlipOnClick(GravityFlip& flip, GameObjInst& player)
{
	// Only the press frame counts, not a held button, so one click makes at most one flip.
	if (!RKInputCheckTriggered(RK_VK_LBUTTON) || flip.cooldown)
		return false;
	player.dirCurr += kHalfTurn;
	// The push takes its sign from the gravity in force before the toggle: with normal gravity it
	// is +4, away from the floor being left.
	player.velCurr.y   = gGravityInverted ? -kFlipSpeed : kFlipSpeed;
	gGravityInverted   = !gGravityInverted;
	flip.phase         = true;
	flip.cooldown      = true;
	flip.arrowsSliding = true;
	return true;
}

void FlipArrowsSlide(GravityFlip& flip, GameObjInst& arrowUp, GameObjInst& arrowDown, RKVec2 camera)
{
	// The arrows follow the camera on every call, sliding or not; at offset 0 they sit 500 units
	// below and above it.
	arrowUp.posCurr   = RKVec2{camera.x - 100.0f, camera.y - 500.0f + flip.arrowOffset};
	arrowDown.posCurr = RKVec2{camera.x + 100.0f, camera.y + 500.0f - flip.arrowOffset};
	if (!flip.arrowsSliding)
		return;
	// Checked before the step, so the last drawn offset is 1320; then it wraps to 0 and gets 20.
	if (flip.arrowOffset > kArrowSlideEnd)
	{
		flip.arrowsSliding = false;
		flip.arrowOffset   = 0.0f;
	}
	flip.arrowOffset += kArrowStep;  // so every slide after the first starts from one step
}

void ZoomStep(ZoomEffect& zoom, f32 step)
{
	// Shrinking, reaching the low window and growing can all happen in the same call: the checks
	// run in sequence on the updated scale.
	if (!zoom.returning && zoom.scale >= kZoomLow)
		zoom.scale -= step;
	if (zoom.scale >= kZoomLow && zoom.scale <= kZoomLow + kZoomMargin)
		zoom.returning = true;
	if (zoom.returning && zoom.scale <= kZoomHigh)
		zoom.scale += step;
	// Ends at 0.98 or more; the scale stays where it landed rather than being reset to 1.0.
	if (zoom.returning && zoom.scale >= kZoomHigh - kZoomMargin)
	{
		zoom.active    = false;
		zoom.returning = false;
	}
}

void ZoomApply(ZoomEffect& zoom, f32 step, RKMtx33& transform)
{
	ZoomStep(zoom, step);
	RKMtx33 scale;
	RKMtx33Scale(&scale, zoom.scale, zoom.scale);
	// The scale is multiplied on the left, so it acts after the instance's own T x R x S: the
	// shrink is about the world origin, not the instance.
	RKMtx33Concat(&transform, &scale, &transform);
}

bool PlayerLeftTheLevel(RKVec2 pos, bool inverted)
{
	// The clamped camera shows half a view around its centre; a whole view
	// beyond that, the hero is out of the level for good.
	const AABB clamp  = CameraClamp();
	// 1.5 windows: half a view that the clamped camera shows, plus one whole view beyond it.
	const f32  reachX = 1.5f * static_cast<f32>(RKGetWindowWidth());
	const f32  reachY = 1.5f * static_cast<f32>(RKGetWindowHeight());
	// Under inverted gravity the clamp holds the mirrored camera: measure the
	// hero where he is drawn, mirrored back.
	const f32 y = inverted ? pos.y + kMirrorShift : pos.y;
	return pos.x < clamp.min.x - reachX || pos.x > clamp.max.x + reachX || y < clamp.min.y - reachY ||
	       y > clamp.max.y + reachY;
}

void PlayTransform(GameObjInst& inst, u32 type, bool upright, f32 aimDegrees, GameObjInst& eased)
{
	RKMtx33 scale, trans, rot;
	RKMtx33Scale(&scale, inst.scale, inst.scale);
	if (upright)
	{
		RKMtx33Trans(&trans, inst.posCurr.x, inst.posCurr.y);
		// The HUD keeps its stored position and direction with no mirroring.
		RKMtx33Rot(&rot, inst.dirCurr);
	}
	else
	{
		if (gGravityInverted)
			RKMtx33Trans(&trans, inst.posCurr.x, -(inst.posCurr.y + kMirrorShift));
		else
			RKMtx33Trans(&trans, inst.posCurr.x, inst.posCurr.y);
		// The torch and light mask ignore dirCurr. Other non-player types turn a half turn under
		// inverted gravity and use dirCurr otherwise.
		if (type == TYPE_TORCH || type == TYPE_LIGHT_MASK)
			RKMtx33Rot(&rot, aimDegrees * kHalfTurn / 180.0f);
		else if (type == TYPE_PLAYER)
		{
			// When `eased` is `inst`, the rotation below already uses the eased direction.
			PlayerEase(eased);
			RKMtx33Rot(&rot, inst.dirCurr);
		}
		else
			RKMtx33Rot(&rot, gGravityInverted ? kHalfTurn : inst.dirCurr);
	}
	// The order is rot = R x S, then the transform is T x (R x S).
	RKMtx33Concat(&rot, &rot, &scale);
	RKMtx33Concat(&inst.transform, &trans, &rot);
}

AABB BoxFromRows(std::initializer_list<std::span<const BoxRow>> tables, u32 type, RKVec2 pos, f32 scale)
{
	for (const std::span<const BoxRow> rows : tables)
	{
		// The projection matches on the type field only. Tables are searched in the order given,
		// and the first table with a row wins.
		const auto row = std::ranges::find(rows, type, &BoxRow::type);
		if (row != rows.end())
			return AABB{RKVec2{pos.x - row->halfW, pos.y - row->below}, RKVec2{pos.x + row->halfW, pos.y + row->above}};
	}
	// The same box refreshX and refreshY give the player: a third of the scale wide and the whole
	// scale high.
	const f32 halfW = scale / 6.0f, halfH = scale / 2.0f;
	return AABB{RKVec2{pos.x - halfW, pos.y - halfH}, RKVec2{pos.x + halfW, pos.y + halfH}};
}
