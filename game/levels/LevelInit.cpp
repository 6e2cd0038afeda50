// Init of the level template: the variables, the lives, the music and every
// instance the level starts with, in the order that is also the draw order.
#include "RKInput.h"
#include "audio/FmodSound.h"
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "levels/Level.h"
#include "levels/LevelFile.h"
#include "physics/PlayerPhysics.h"

#include <cstdio>
#include <optional>
#include <string>

namespace
{
// Instances every level creates after its file, lives and per-level ones aside.
constexpr u32 kCommonAfterFile = 29;

// Resets the level's variables and the shared gravity and bounce flags, then derives the battery
// timings. For example, gBatteryPoints 2 gives a battery life of 180 + 20 = 200 seconds.
void LevelVarsInit(LevelState& level, const LevelData& data)
{
	level.vars = LevelVars{};
	gGravityInverted = false;
	gBounceRequest   = false;
	// Without this flag, the blink and invulnerability state carries over from the previous run of
	// the state.
	if (data.resetsInvulnerability)
	{
		level.playerHidden = false;
		level.blinkTimer   = 0.0f;
		level.invulnerable = false;
	}
	LevelVars& v     = level.vars;
	v.batteryLife    = 180.0f + 10.0f * static_cast<f32>(gBatteryPoints);
	// This reads `lowBatteryFraction` from the freshly reset vars, so it must come after the reset
	// above.
	v.lowBatteryTime = v.lowBatteryFraction * v.batteryLife;
	// The hook runs last, so it can override any value derived here.
	if (data.hooks.varsInit)
		data.hooks.varsInit(level);
}

// Must match what LevelInit creates after the file. For example, gHealthPoints 1, a flicker
// screen, no damage flash, exit confirmation on and objectsAfterFile 0 give 29 + 4 + 1 + 0 - 0 + 0
// = 34.
u32 SlotsNeededAfterFile(const LevelData& data)
{
	return kCommonAfterFile + static_cast<u32>(3 + gHealthPoints) + (data.flickerScreen ? 1u : 0u) +
	       (data.damageFlash ? 1u : 0u) - (data.pauseMenu.exitConfirmation ? 0u : 3u) + data.objectsAfterFile;
}

// The level's file: a bare name in the working directory, or the user
// level's in the save folder (nothing when there is no documents folder; the
// lookup said so).
std::optional<std::filesystem::path> ObjectFilePath(const LevelData& data, std::string& name)
{
	if (!data.objectFileInSaveFolder)
	{
		name = data.objectFile;
		return std::filesystem::path(data.objectFile);
	}
	// `name` is set in both branches, because the failure messages need it even when no path is
	// found.
	name = UserLevelFileName(gUserLevelName);
	return SaveFilePath(name);
}

// The level's objects from its file; false (with one console line) when the
// level cannot be played.
bool ObjectFileLoad(LevelState& level, const LevelData& data)
{
	std::string                                name;
	const std::optional<std::filesystem::path> file = ObjectFilePath(data, name);
	LevelFileResult                            result;
	// When no path exists, `result` keeps its defaults (`opened` false, no player), so the "cannot
	// be read" message is printed.
	if (file)
	{
		LevelFileRead read;
		read.file   = *file;
		read.scales = data.objectScales;
		read.create = [&level](u32 type, f32 scale, const RKVec2& pos) { return LevelCreate(level, type, scale, pos); };
		read.slots  = level.tables.sGameObjInstList;
		read.slotsToKeepFree = SlotsNeededAfterFile(data);
		result = LevelFileLoad(read);
	}
	// `player` is set even on failure, and is then null.
	level.player = result.player;

	if (!result.opened)
		std::printf("%s: the level file cannot be read; back to the level select.\n", name.c_str());
	else if (!result.player)
		std::printf("%s: the level has no player; back to the level select.\n", name.c_str());
	else
		return true;
	std::fflush(stdout);
	return false;
}
}  // namespace

GameObjInst* LevelCreate(LevelState& level, u32 type, f32 scale, const RKVec2& pos, const RKVec2* vel,
                         const RKVec2* extra)
{
	// Every level instance is created with direction 0.
	return gameObjInstCreate(level.tables, type, scale, &pos, vel, 0.0f, extra);
}

bool LevelIsType(const GameObjInst& inst, u32 type)
{
	// The owner pointer is checked before its type is read, so an inactive or ownerless slot
	// yields false.
	return (inst.flag & INST_FLAG_ACTIVE) != 0 && inst.pObject != nullptr && inst.pObject->type == type;
}

void LevelInit(LevelState& level, const LevelData& data)
{
	// The music starts either before or after the variables are reset, as `musicAfterVars`
	// chooses.
	if (data.ownSounds && !data.musicAfterVars)
		FmodSound::PlayMusic(false);
	LevelVarsInit(level, data);
	level.lives      = 3 + gHealthPoints;
	level.livesShown = level.lives;
	if (data.ownSounds && data.musicAfterVars)
		FmodSound::PlayMusic(false);

	RKVec2 pos{0.0f, 0.0f};
	// Created first, so it is drawn beneath everything else.
	LevelCreate(level, TYPE_BACKGROUND, 1.0f, pos);
	// These are cleared before the extras hook and the file, so a hook or the file's objects can
	// fill them in.
	for (GameObjInst*& platform : level.movingPlatforms)
		platform = nullptr;
	level.fallingBlock = nullptr;
	if (data.hooks.createExtras)
		data.hooks.createExtras(level, pos);

	level.started = ObjectFileLoad(level, data);
	// Returning here skips every later line that reads `level.player`. ObjectFileLoad returns true
	// only when a player exists.
	if (!level.started)
	{
		gGameStateNext = GS_LEVEL_SELECT;
		return;
	}
	if (data.hooks.afterObjectFile)
		data.hooks.afterObjectFile(level);

	// The torch gets GRAVITY as its extra vector.
	level.torch     = LevelCreate(level, TYPE_TORCH, 15.0f, pos, nullptr, &GRAVITY);
	if (data.hooks.afterTorch)
		data.hooks.afterTorch(level, pos);
	level.lightMask = LevelCreate(level, TYPE_LIGHT_MASK, data.lightMaskScale, pos);
	// Where the pause dimming screen is created decides its draw depth. Here it lies under the
	// fade and HUD; at the later position it lies above them.
	if (data.pauseDimmingEarly)
		LevelCreate(level, TYPE_BLACKSCREEN, 5.0f, pos);
	LevelCreate(level, TYPE_FADE, data.fadeScale, pos);

	pos = RKVec2{0.0f, 0.0f};
	if (data.flickerScreen)
		LevelCreate(level, TYPE_BLACKSCREEN2, 20.0f, pos);
	level.invertUp   = LevelCreate(level, TYPE_INVERT_UP, 0.5f, pos);
	level.invertDown = LevelCreate(level, TYPE_INVERT_DOWN, 0.5f, pos);
	level.damageFlash = data.damageFlash ? LevelCreate(level, TYPE_DAMAGE_FB, 1.0f, pos) : nullptr;

	LevelCreate(level, TYPE_BATTERY_BG, 1.0f, RKVec2{0.0f, 240.0f});
	LevelCreate(level, TYPE_BATTERY_BAR, 1.0f, RKVec2{292.0f, 231.0f});
	LevelCreate(level, TYPE_SIDEBAR, 1.0f, RKVec2{0.0f, 240.0f});

	pos = RKVec2{-400.0f, 230.0f};
	// The cells start at x -360 and go 40 apart: gHealthPoints 2 gives five cells from -360 to
	// -200. The count matches the `3 + gHealthPoints` in SlotsNeededAfterFile.
	for (int i = 0; i < 3 + gHealthPoints; ++i)
	{
		pos.x += 40.0f;
		LevelCreate(level, TYPE_HP_CELL, 25.0f, pos);
	}
	LevelCreate(level, TYPE_HUD_DESIGN, 1.0f, RKVec2{0.0f, 200.0f});

	pos               = RKVec2{0.0f, 0.0f};
	level.compass     = LevelCreate(level, TYPE_COMPASS, 50.0f, pos);
	if (data.hooks.afterCompass)
		data.hooks.afterCompass(level);
	level.winScreen   = LevelCreate(level, TYPE_WINSCREEN, data.endScreenScale, pos);
	level.loseScreen  = LevelCreate(level, TYPE_LOSESCREEN, data.endScreenScale, pos);
	if (!data.pauseDimmingEarly)
		LevelCreate(level, TYPE_BLACKSCREEN, 5.0f, pos);
	level.resumeBtn = LevelCreate(level, TYPE_RESUME_BTN, 1.0f, pos);
	level.levelsBtn = LevelCreate(level, TYPE_LEVELS_BTN, 1.0f, pos);
	level.optionBtn = LevelCreate(level, TYPE_OPTION_BTN, 1.0f, pos);
	level.helpBtn   = LevelCreate(level, TYPE_HELP_BTN, 1.0f, pos);
	level.exitBtn   = LevelCreate(level, TYPE_EXIT_BTN, 1.0f, pos);

	// These start at the player. The pause menu's placement then keeps them at offsets from the
	// camera each frame.
	pos               = level.player->posCurr;
	level.pauseTitle  = LevelCreate(level, TYPE_PAUSE_TITLE, 1.0f, pos);
	level.helpScreen  = LevelCreate(level, TYPE_HELP_SCREEN, 1.0f, pos);
	level.optionMenu  = LevelCreate(level, TYPE_OPTION_MENU, 0.9f, pos);
	level.backBtn     = LevelCreate(level, TYPE_BACK_BTN, 0.7f, pos);
	level.optionFsBtn = LevelCreate(level, TYPE_OPTION_FS, 0.9f, pos);
	level.optionVuBtn = LevelCreate(level, TYPE_OPTION_VU, 0.9f, pos);
	level.optionVdBtn = LevelCreate(level, TYPE_OPTION_VD, 0.9f, pos);
	// These stay null without exit confirmation; the pause menu skips null entries when placing
	// items and sizing their hit boxes.
	level.confirmBox  = nullptr;
	level.yesBtn      = nullptr;
	level.noBtn       = nullptr;
	// These are the three instances SlotsNeededAfterFile subtracts when confirmation is off.
	if (data.pauseMenu.exitConfirmation)
	{
		level.confirmBox = LevelCreate(level, TYPE_CONFIRM_BOX, 0.9f, pos);
		level.yesBtn     = LevelCreate(level, TYPE_YES_BTN, 0.9f, pos);
		level.noBtn      = LevelCreate(level, TYPE_NO_BTN, 0.9f, pos);
	}
	level.cursor      = LevelCreate(level, TYPE_CURSOR, 35.0f, pos);

	// The menu flags start closed, so the level begins in play.
	level.paused      = false;
	level.helpOpen    = false;
	level.optionsOpen = false;
	level.confirmOpen = false;

	if (data.hidesSystemCursor)
		RKInputShowCursor(0);
	RKGfxSetBackgroundColor(0.0f, 0.0f, 0.0f);
}
