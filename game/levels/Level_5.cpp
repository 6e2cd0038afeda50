// Level 6, the chase: a boulder (the moving wall, id 34) waits at the far
// left and rolls right once the player drops into the pit below it. Caught
// while it rolls, the player sees the view dim to black, loses a life and
// starts again on the ledge with the boulder back at its start. One bouncing
// platform, and a safety floor under the whole level. A win leads to the
// credits.
#include "core/GameStateMgr.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "core/TextureHandles.h"
#include "levels/LevelScripts.h"
#include "levels/LevelStates.h"
#include "physics/PlayerPhysics.h"

namespace
{
LevelState sLevel;
LevelChase sChase;

constexpr RKVec2 kWallStart{-1750.0f, -380.0f};  // also where a catch puts it back
constexpr f32    kWallSpeed     = 95.0f;
constexpr f32    kZoneLeft      = -1751.0f;
constexpr f32    kZoneRight     = 1058.0f;        // where a rolling wall stops
constexpr RKVec2 kCatchRestart{-1469.0f, -183.0f};  // where a catch puts the player
constexpr f32    kTriggerRight  = -1114.0f;       // the trigger pit: left of and below these
constexpr f32    kTriggerTop    = -390.0f;
constexpr f32    kSafetyFloor   = -545.0f;        // a player below it is put back up to kSafetyLift
constexpr f32    kSafetyLift    = -505.0f;
constexpr f32    kFadeStep      = 0.1f;           // per frame, so the catch lasts 39 frames
constexpr f32    kFadePeak      = 2.0f;

// The reference build order with the catch quad right after the flicker screen.
constexpr u32 kBuildOrder[] = {TYPE_LIGHT_MASK, TYPE_BLACKSCREEN, TYPE_BLACKSCREEN2, TYPE_CATCH_FADE, TYPE_FADE,
                               TYPE_WALL, TYPE_FALLING_BLOCK, TYPE_MOVING_WALL, TYPE_PLATFORM, TYPE_PLATFORM_LONG,
                               TYPE_PLATFORM_MOVING, TYPE_SPIKES_UP, TYPE_SPIKES_DOWN, TYPE_PAUSE_TITLE, TYPE_SPIKE_UP,
                               TYPE_SPIKE_DOWN, TYPE_CURSOR, TYPE_PLAYER, TYPE_TORCH, TYPE_HP_CELL, TYPE_BACKGROUND,
                               TYPE_BACK_BTN, TYPE_PORTAL, TYPE_ZOOM, TYPE_BATTERYP, TYPE_SIDEBAR, TYPE_BATTERY_BG,
                               TYPE_COMPASS, TYPE_BATTERY_BAR, TYPE_HUD_DESIGN, TYPE_WINSCREEN, TYPE_LOSESCREEN,
                               TYPE_INVERT_UP, TYPE_INVERT_DOWN, TYPE_EXIT_BTN, TYPE_HELP_BTN, TYPE_LEVELS_BTN,
                               TYPE_OPTION_BTN, TYPE_RESUME_BTN, TYPE_OPTION_MENU, TYPE_OPTION_FS, TYPE_OPTION_VU,
                               TYPE_OPTION_VD, TYPE_HELP_SCREEN, TYPE_YES_BTN, TYPE_NO_BTN, TYPE_CONFIRM_BOX,
                               TYPE_DAMAGE_FB};
// The reference textures with the boulder (44) and the catch's black (45)
// after the volume-down button (38).
constexpr u8 kTextures[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25,
                            26, 27, 28, 29, 30, 32, 31, 33, 34, 35, 36, 37, 38, 44, 45, 39, 40, 41, 42, 43};
constexpr BoxRow kBoxes[] = {{TYPE_MOVING_WALL, 253.0f, 149.0f, 149.0f}};

RKGfxVertexList* TypeMesh(u32 type)
{
	switch (type)
	{
	case TYPE_MOVING_WALL: return QuadMeshCreate(253.0f, 149.0f, 0x00F4A460);
	case TYPE_CATCH_FADE: return QuadMeshCreate(400.0f, 300.0f, 0xFF000000);
	default: return nullptr;
	}
}

void VarsInit(LevelState&)
{
	gMovingWallFrames = 0;  // so the first chase of every start switches the music
	sChase.wall       = nullptr;
	sChase.triggered  = false;
	sChase.fadeTimer  = 0.0f;
	sChase.fadePhase  = 0;
}

void CreatePlatform(LevelState& level, RKVec2&)
{
	const RKVec2 alongX{100.0f, 0.0f};
	level.movingPlatforms[0] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, RKVec2{-350.0f, -400.0f}, &alongX);
}

// Made after the file's objects, so drawn over them and under the darkness.
void CreateWall(LevelState& level)
{
	sChase.wall = LevelCreate(level, TYPE_MOVING_WALL, 1.0f, kWallStart);
}

// Large enough to cover the whole level wherever the camera is.
void CreateCatchQuad(LevelState& level)
{
	LevelCreate(level, TYPE_CATCH_FADE, 22.0f, RKVec2{0.0f, 0.0f});
}

// Paused or not: the safety floor, the trigger and the wall's zone.
void ChaseStep(LevelState& level)
{
	GameObjInst& player = *level.player;
	if (player.posCurr.y < kSafetyFloor)
		player.posCurr.y = kSafetyLift;
	if (player.posCurr.x < kTriggerRight && player.posCurr.y < kTriggerTop)
		sChase.triggered = true;
	const f32 zoneRight = sChase.triggered ? kZoneRight : kZoneLeft;
	MovingWallZoneUpdate(sChase.wall, kWallSpeed, RKVec2{kZoneLeft, kWallStart.y}, RKVec2{zoneRight, kWallStart.y});
}

// Dim to black while the rolling wall holds the player, take a life and put
// both back, then brighten again. Reads the previous frame's collision pass.
void CatchSequence(LevelState& level)
{
	bool& caught = level.vars.pushedRight;
	if (!(caught || sChase.fadePhase == 1) || level.lives <= 0)
		return;
	if (sChase.fadePhase == 0 && sChase.fadeTimer < kFadePeak)
		sChase.fadeTimer += kFadeStep;
	if (sChase.fadePhase == 0 && sChase.fadeTimer >= kFadePeak)
	{
		level.lives -= 1;
		level.player->posCurr = kCatchRestart;
		if (sChase.wall)
			sChase.wall->posCurr = kWallStart;
		sChase.fadePhase = 1;
	}
	if (sChase.fadePhase == 1 && sChase.fadeTimer > 0.0f)
		sChase.fadeTimer -= kFadeStep;
	if (sChase.fadePhase == 1 && sChase.fadeTimer <= 0.0f)
	{
		sChase.fadePhase = 0;
		caught           = false;
		sChase.triggered = false;
	}
}

bool DrawRow(const LevelState&, const GameObjInst& inst, LevelDrawRow& row)
{
	if (LevelIsType(inst, TYPE_MOVING_WALL))
	{
		row.texture = Moving_Wall_TEX;
		row.opacity = 1.0f;
		return true;
	}
	if (LevelIsType(inst, TYPE_CATCH_FADE))
	{
		row.texture = Credits1_TEX;
		row.opacity = sChase.fadeTimer;  // above 1 draws as fully black
		return true;
	}
	return false;
}

LevelData Data()
{
	LevelData d        = LevelDataReference(GS_LEVEL_5);
	d.buildOrder       = kBuildOrder;
	d.textures         = kTextures;
	d.boxes            = kBoxes;
	d.nextStateOnWin   = GS_CREDITS;
	d.objectsAfterFile = 2;  // the wall and the catch quad
	d.hooks            = {
		.varsInit          = VarsInit,
		.beforeFrame       = ChaseStep,
		.createExtras      = CreatePlatform,
		.afterObjectFile   = CreateWall,
		.beforeLoseCheck   = CatchSequence,
		.scriptedPlatforms = Level5PlatformScript,
		.afterCompass      = CreateCatchQuad,
		.typeMesh          = TypeMesh,
		.drawRow           = DrawRow,
	};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_5)

const LevelChase& GameStateLevel_5ChaseForTests()
{
	return sChase;
}
