#include "editor/EditorPlayTest.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "RKMath.h"
#include "core/GameMain.h"
#include "core/RectTest.h"
#include "editor/EditorScene.h"
#include "editor/EditorTypes.h"
#include "physics/PlayerPhysics.h"

namespace
{
constexpr f32 kPi             = 3.1415925f;
constexpr f32 kFlipTime       = 1.0f;
constexpr f32 kCooldownTime   = 2.0f;
constexpr f32 kFlipSpeed      = 4.0f;
constexpr f32 kHandDrop       = 8.0f;
constexpr f32 kArrowStep      = 20.0f;
constexpr f32 kArrowTravel    = 1300.0f;
constexpr f32 kZoomStep       = 0.00015f;  // per zoomed object and frame
constexpr f32 kMirrorOffset   = 90.0f;

void ZoomStep(PlayTestState& play)
{
	if (!play.zoomReturning && play.zoomScale >= 0.5f)
		play.zoomScale -= kZoomStep;
	if (play.zoomScale >= 0.5f && play.zoomScale <= 0.52f)
		play.zoomReturning = true;
	if (play.zoomReturning && play.zoomScale <= 1.0f)
		play.zoomScale += kZoomStep;
	if (play.zoomReturning && play.zoomScale >= 0.98f)
	{
		play.zoomActive    = false;
		play.zoomReturning = false;
	}
}

// A flip leaves the player turned; it eases back by 0.1 a frame and comes to
// rest just above 0.
f32 PlayerEase(GameObjInst& player)
{
	if (player.dirCurr != 0.0f)
	{
		if (player.dirCurr > 0.0f)
			player.dirCurr -= 0.1f;
		if (player.dirCurr <= 0.0f && player.dirCurr != 0.0f)
			player.dirCurr += 0.1f;
	}
	return player.dirCurr;
}

void BuildTransforms(PlayTestState& play, const PlayTestObjects& objects, f32 aimDegrees)
{
	for (u32 slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
	{
		GameObjInst& inst = objects.slots[slot];
		if (!EditorInUse(inst))
			continue;
		const u32 type = EditorTypeOf(inst);
		RKMtx33   trans, rot, scale;
		RKMtx33Scale(&scale, inst.scale, inst.scale);
		if (type == TYPE_INVERT_UP || type == TYPE_INVERT_DOWN || type == TYPE_HUD_DESIGN)
		{
			RKMtx33Trans(&trans, inst.posCurr.x, inst.posCurr.y);
			RKMtx33Rot(&rot, inst.dirCurr);
			RKMtx33Concat(&rot, &rot, &scale);
			RKMtx33Concat(&inst.transform, &trans, &rot);
			continue;
		}
		if (gGravityInverted)
			RKMtx33Trans(&trans, inst.posCurr.x, -(inst.posCurr.y + kMirrorOffset));
		else
			RKMtx33Trans(&trans, inst.posCurr.x, inst.posCurr.y);
		f32 angle;
		if (type == TYPE_LIGHT_MASK || type == TYPE_TORCH)
			angle = aimDegrees * kPi / 180.0f;
		else if (type == TYPE_PLAYER)
			angle = PlayerEase(inst);
		else
			angle = gGravityInverted ? kPi : inst.dirCurr;
		RKMtx33Rot(&rot, angle);
		RKMtx33Concat(&rot, &rot, &scale);
		RKMtx33Concat(&inst.transform, &trans, &rot);
		if (play.zoomActive)
		{
			ZoomStep(play);
			RKMtx33 zoom;
			RKMtx33Scale(&zoom, play.zoomScale, play.zoomScale);
			RKMtx33Concat(&inst.transform, &zoom, &inst.transform);
		}
	}
}
}  // namespace

AABB PlayTestBox(u32 type, RKVec2 pos, f32 scale)
{
	f32 left, right, down, up;
	switch (type)
	{
	case TYPE_PLATFORM:
	case TYPE_PLATFORM_MOVING: left = right = 50.0f; down = up = 10.0f; break;
	case TYPE_PLATFORM_LONG: left = right = 75.0f; down = up = 10.0f; break;
	case TYPE_WALL:
	case TYPE_FALLING_BLOCK: left = right = 10.0f; down = up = 50.0f; break;
	case TYPE_SPIKE_UP: left = right = 5.5f; down = 11.5f; up = 0.0f; break;
	case TYPE_SPIKE_DOWN: left = right = 5.5f; down = 0.0f; up = 11.5f; break;
	case TYPE_SPIKES_UP: left = right = 60.5f; down = 11.5f; up = 0.0f; break;
	case TYPE_SPIKES_DOWN: left = right = 60.5f; down = 0.0f; up = 11.5f; break;
	default:
		left = right = scale / 6.0f;
		down = up = scale / 2.0f;
		break;
	}
	return AABB{RKVec2{pos.x - left, pos.y - down}, RKVec2{pos.x + right, pos.y + up}};
}

bool PlayTestFrame(PlayTestState& play, const PlayTestObjects& objects, RKVec2 savedCamera)
{
	GameObjInst* player = objects.player;
	if (!player || !objects.hand || !EditorInUse(*player))
	{
		PlayTestEnd(objects, savedCamera);
		return true;
	}
	const f32 dt = gFrameTime;

	RKGfxSetCamPosition(player->posCurr.x, player->posCurr.y);
	if (RKInputCheckTriggered('A'))
		play.facingLeft = true;
	else if (RKInputCheckTriggered('D'))
		play.facingLeft = false;
	objects.hand->posCurr = RKVec2{player->posCurr.x, player->posCurr.y + (gGravityInverted ? kHandDrop : -kHandDrop)};

	if (play.flipPhase)
	{
		play.flipTimer += dt;
		if (play.flipTimer >= kFlipTime)
		{
			play.flipTimer = 0.0f;
			play.flipPhase = false;
		}
		player->velCurr = RKVec2{0.0f, 0.0f};
	}
	if (play.flipCooldown)
	{
		play.flipCooldownTimer += dt;
		if (play.flipCooldownTimer > kCooldownTime)
		{
			play.flipCooldownTimer = 0.0f;
			play.flipCooldown      = false;
		}
	}
	PlayerMovementUpdate(player, dt, play.flipPhase);

	if (RKInputCheckTriggered(RK_VK_LBUTTON) && !play.flipCooldown)
	{
		player->dirCurr += kPi;
		player->velCurr.y = gGravityInverted ? -kFlipSpeed : kFlipSpeed;
		gGravityInverted  = !gGravityInverted;
		play.flipPhase    = true;
		play.flipCooldown = true;
		play.arrowsShown  = true;
	}
	const f32 aim = TorchAimUpdate(objects.lightMask, player, gGravityInverted);

	for (u32 slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
	{
		GameObjInst& inst = objects.slots[slot];
		inst.posCurr.x += inst.velCurr.x * dt;
		inst.posCurr.y += inst.velCurr.y * dt;
	}
	for (u32 slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
	{
		GameObjInst& inst = objects.slots[slot];
		if (EditorInUse(inst))
			inst.boundingBox = PlayTestBox(EditorTypeOf(inst), inst.posCurr, inst.scale);
	}

	// Only placed power-ups: the palette's item is no pickup.
	for (u32 slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
	{
		GameObjInst& inst = objects.slots[slot];
		if (EditorInUse(inst) && inst.isUI == 0 && EditorTypeOf(inst) == TYPE_ZOOM &&
		    TestRectToRectDynamic(&player->boundingBox, &player->velCurr, &inst.boundingBox, &inst.velCurr))
		{
			play.zoomActive = true;
			if (inst.dragged)
				*objects.dragging = false;
			gameObjInstDestroy(&inst);
		}
	}

	f32 cx = 0.0f, cy = 0.0f;
	RKGfxGetCamPosition(&cx, &cy);
	objects.arrowUp->posCurr   = RKVec2{cx - 100.0f, cy - 500.0f + play.arrowOffset};
	objects.arrowDown->posCurr = RKVec2{cx + 100.0f, cy + 500.0f - play.arrowOffset};
	if (play.arrowsShown)
	{
		if (play.arrowOffset > kArrowTravel)
		{
			play.arrowsShown = false;
			play.arrowOffset = 0.0f;
		}
		play.arrowOffset += kArrowStep;
	}

	if (!play.flipPhase && EditorInUse(*player) && !gGravityInverted)
		PlayerCollision(player, objects.slots, 10.0f, dt);
	else
		PlayerCollisionInverted(player, objects.slots, 10.0f, dt);

	BuildTransforms(play, objects, aim);

	if (RKInputCheckReleased(RK_VK_ESCAPE))
	{
		PlayTestEnd(objects, savedCamera);
		return true;
	}
	return false;
}

void PlayTestEnd(const PlayTestObjects& objects, RKVec2 savedCamera)
{
	// The player walked stops; whatever else moves goes on moving.
	if (objects.player)
		objects.player->velCurr = RKVec2{0.0f, 0.0f};
	RKGfxSetCamPosition(savedCamera.x, savedCamera.y);
	gGravityInverted = false;
}
