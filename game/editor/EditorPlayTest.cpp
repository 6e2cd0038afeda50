#include "editor/EditorPlayTest.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "core/GameMain.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "editor/EditorScene.h"
#include "editor/EditorTypes.h"
#include "physics/PlayerPhysics.h"

namespace
{
constexpr f32 kHandDrop = 8.0f;
constexpr f32 kZoomStep = 0.00015f;  // per zoomed object and frame: ten times the levels'

// The levels' rows and their movers' but the push block's; a single spike's box
// reaches one way only, as a row of spikes' does.
constexpr BoxRow kPlayTestBoxes[] = {
	{TYPE_PLATFORM, 50.0f, 10.0f, 10.0f},
	{TYPE_PLATFORM_MOVING, 50.0f, 10.0f, 10.0f},
	{TYPE_PLATFORM_LONG, 75.0f, 10.0f, 10.0f},
	{TYPE_WALL, 10.0f, 50.0f, 50.0f},
	{TYPE_FALLING_BLOCK, 10.0f, 50.0f, 50.0f},
	{TYPE_SPIKE_UP, 5.5f, 11.5f, 0.0f},
	{TYPE_SPIKE_DOWN, 5.5f, 0.0f, 11.5f},
	{TYPE_SPIKES_UP, 60.5f, 11.5f, 0.0f},
	{TYPE_SPIKES_DOWN, 60.5f, 0.0f, 11.5f},
};

// The flip arrows and the decorative strip stand upright and keep their size;
// every other instance is the world's and zoomed with it.
bool IsUpright(u32 type)
{
	return type == TYPE_INVERT_UP || type == TYPE_INVERT_DOWN || type == TYPE_HUD_DESIGN;
}

void BuildTransforms(PlayTestState& play, const PlayTestObjects& objects, f32 aimDegrees)
{
	for (u32 slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
	{
		GameObjInst& inst = objects.slots[slot];
		if (!EditorInUse(inst))
			continue;
		const u32  type    = EditorTypeOf(inst);
		const bool upright = IsUpright(type);
		// every player instance eases its own turn, the palette's too
		PlayTransform(inst, type, upright, aimDegrees, inst);
		if (!upright && play.zoom.active)
			ZoomApply(play.zoom, kZoomStep, inst.transform);
	}
}
}  // namespace

PlayTestStart PlayTestStartOf(const PlayTestObjects& objects)
{
	return PlayTestStart{objects.player ? objects.player->posCurr : RKVec2{},
	                     objects.hand ? objects.hand->posCurr : RKVec2{}};
}

AABB PlayTestBox(u32 type, RKVec2 pos, f32 scale)
{
	return BoxFromRows({kPlayTestBoxes}, type, pos, scale);
}

bool PlayTestFrame(PlayTestState& play, const PlayTestObjects& objects, const PlayTestStart& start,
                   RKVec2 savedCamera)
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

	GravityFlipTimers(play.flip, *player, dt);
	PlayerMovementUpdate(player, dt, play.flip.phase);
	GravityFlipOnClick(play.flip, *player);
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
			play.zoom.active = true;
			if (inst.dragged)
				*objects.dragging = false;
			gameObjInstDestroy(&inst);
		}
	}

	RKVec2 camera{};
	RKGfxGetCamPosition(&camera.x, &camera.y);
	FlipArrowsSlide(play.flip, *objects.arrowUp, *objects.arrowDown, camera);

	if (!play.flip.phase && EditorInUse(*player) && !gGravityInverted)
		PlayerCollision(player, objects.slots, 10.0f, dt);
	else
		PlayerCollisionInverted(player, objects.slots, 10.0f, dt);

	BuildTransforms(play, objects, aim);

	// Nothing here loses: a player out of the level would fall for ever and be
	// edited and saved down there. He goes back to where PLAY found him.
	if (PlayerLeftTheLevel(player->posCurr, gGravityInverted))
	{
		PlayTestEnd(objects, savedCamera);
		player->posCurr       = start.player;
		objects.hand->posCurr = start.hand;
		return true;
	}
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
