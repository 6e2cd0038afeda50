// A level's frame: the steps in their fixed order. While paused only the
// first two run, so nothing of the world moves or ages.
#include "RKGraphics.h"
#include "RKInput.h"
#include "audio/FmodSound.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "levels/LevelRules.h"
#include "physics/PlayerPhysics.h"

namespace
{
constexpr f32 kZoomStep = 1.5e-5f;  // per zoomed instance, so the speed follows the instance count

bool IsActive(const GameObjInst& inst)
{
	return (inst.flag & INST_FLAG_ACTIVE) != 0;
}

// The template's box rows; a type without one is x ± s / 6, y ± s / 2.
constexpr BoxRow kTemplateBoxes[] = {
	{TYPE_PLATFORM, 50.0f, 10.0f, 10.0f},
	{TYPE_PLATFORM_LONG, 75.0f, 10.0f, 10.0f},
	{TYPE_WALL, 10.0f, 50.0f, 50.0f},
	{TYPE_SPIKE_UP, 5.5f, 11.5f, 11.5f},
	{TYPE_SPIKE_DOWN, 5.5f, 11.5f, 11.5f},
	{TYPE_SPIKES_UP, 60.5f, 11.5f, 0.0f},
	{TYPE_SPIKES_DOWN, 60.5f, 0.0f, 11.5f},
};
// The movers' rows, for the levels that have them (LevelData::moverBoxes).
constexpr BoxRow kMoverBoxes[] = {
	{TYPE_PLATFORM_MOVING, 50.0f, 10.0f, 10.0f},
	{TYPE_FALLING_BLOCK, 10.0f, 50.0f, 50.0f},
	{TYPE_PUSH_BLOCK, 10.0f, 50.0f, 50.0f},
};
}  // namespace

// Frame step 13: every box from the new position, the type and the scale.
void LevelBoxesUpdate(LevelState& level, const LevelData& data)
{
	std::span<const BoxRow> movers;
	if (data.moverBoxes)
		movers = kMoverBoxes;
	for (GameObjInst& inst : level.tables.sGameObjInstList)
		if (IsActive(inst))
			inst.boundingBox =
			    BoxFromRows({data.boxes, kTemplateBoxes, movers}, inst.pObject->type, inst.posCurr, inst.scale);
}

namespace
{
// Drawn upright and unmirrored in either gravity.
bool IsHudType(u32 type)
{
	switch (type)
	{
	case TYPE_HP_CELL:
	case TYPE_SIDEBAR:
	case TYPE_BATTERY_BG:
	case TYPE_BATTERY_BAR:
	case TYPE_WINSCREEN:
	case TYPE_LOSESCREEN:
	case TYPE_COMPASS:
	case TYPE_INVERT_UP:
	case TYPE_INVERT_DOWN:
	case TYPE_HUD_DESIGN:
	case TYPE_DAMAGE_FB: return true;
	default: return false;
	}
}

// The HUD keeps its size while the zoom runs; the end screens are zoomed.
bool IsZoomed(u32 type)
{
	return !IsHudType(type) || type == TYPE_WINSCREEN || type == TYPE_LOSESCREEN;
}
}  // namespace

// Frame step 26: T x R x S per instance, the scene mirrored about y = -45
// under inverted gravity, then the zoom.
void LevelTransformsBuild(LevelState& level)
{
	for (GameObjInst& inst : level.tables.sGameObjInstList)
	{
		if (!IsActive(inst))
			continue;
		const u32 type = inst.pObject->type;
		// the level's one player eases, once for every player instance drawn
		PlayTransform(inst, type, IsHudType(type), level.aim, *level.player);
		if (level.vars.zoom.active && IsZoomed(type))
			ZoomApply(level.vars.zoom, kZoomStep, inst.transform);
	}
}

void LevelUpdate(LevelState& level, const LevelData& data)
{
	if (!level.started)
		return;
	if (data.hooks.beforeFrame)
		data.hooks.beforeFrame(level);
	const f32    dt     = gFrameTime;
	GameObjInst* player = level.player;
	if (data.audioFullWhilePaused)
		FmodSound::Update();

	LevelPauseMenuPlace(level, data);                                   // 1
	LevelDamageFlashPlace(level, data);
	if (level.paused)
	{
		LevelPauseMenuFrame(level, data);                               // 2
		return;
	}

	if (!data.audioFullWhilePaused)
		FmodSound::Update();                                            // 3
	RKGfxSetCamPosition(player->posCurr.x, player->posCurr.y);          // 4: step 11 clamps it

	if (RKInputCheckTriggered('A'))                                     // 5
		level.vars.facingLeft = true;
	else if (RKInputCheckTriggered('D'))
		level.vars.facingLeft = false;

	if (data.restartKey && RKInputCheckTriggered('0'))                  // 6
		gGameStateNext = GS_RESTART;

	// 7: the gravity and position of before this frame's flip and movement
	level.torch->posCurr.x = player->posCurr.x;
	level.torch->posCurr.y = gGravityInverted ? player->posCurr.y + 8.0f : player->posCurr.y - 8.0f;

	LevelFlipTimers(level, dt);                                         // 8
	PlayerMovementUpdate(player, dt, level.vars.flip.phase);            // 9
	if (data.hooks.afterMovement)
		data.hooks.afterMovement(level);
	LevelFlip(level, data);                                             // 10
	level.aim = TorchAimUpdate(level.lightMask, player, gGravityInverted);  // 11
	if (data.hooks.afterTorchAim)
		data.hooks.afterTorchAim(level);

	for (GameObjInst& inst : level.tables.sGameObjInstList)             // 12
	{
		inst.posCurr.x += inst.velCurr.x * dt;
		inst.posCurr.y += inst.velCurr.y * dt;
	}
	LevelBoxesUpdate(level, data);                                      // 13

	LevelEndScreensFollow(level);                                       // 14
	LevelInvulnerabilityTimers(level, dt);                              // 15
	LevelHits(level, data);                                             // 16
	LevelBlink(level);                                                  // 17
	if (data.hooks.beforeLoseCheck)
		data.hooks.beforeLoseCheck(level);
	LevelLoseCheck(level, data, dt);                                    // 18
	LevelBatteryTick(level, dt);                                        // 19
	LevelDamageFlash(level, data, dt);                                  // 20
	LevelHudPass(level, dt);                                            // 21
	LevelEnd(level, data, dt);                                          // 22
	LevelDarkness(level, data, dt);                                     // 23

	GameObjInst* instances = level.tables.sGameObjInstList;             // 24
	if (!level.vars.flip.phase && IsActive(*player) && !gGravityInverted)
		level.vars.pushedRight = PlayerCollision(player, instances, 10.0f, dt);
	else
		level.vars.pushedRight = PlayerCollisionInverted(player, instances, 10.0f, dt);

	if (data.hooks.scriptedPlatforms)                                   // 25
		data.hooks.scriptedPlatforms(level);
	LevelTransformsBuild(level);                                        // 26
}
