// Pickups, hazards, lives and the level's end.
#include "RKGraphics.h"
#include "audio/FmodSound.h"
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "levels/LevelProgress.h"
#include "levels/LevelRules.h"
#include "physics/PlayerPhysics.h"

namespace
{
constexpr f32 kEndDelay        = 3.0f;   // seconds from a win or loss to the next state
constexpr f32 kBlinkHalf       = 0.2f;   // the player is hidden in the first half of each 0.4 s
constexpr f32 kBlinkPeriod     = 0.4f;
constexpr f32 kBatteryFifth    = 0.2f;   // what a battery pickup gives back
constexpr f32 kFlashTop        = 0.2f;
constexpr f32 kFlashStep       = 0.01f;
constexpr f32 kEndScreenStep   = 0.01f;

bool Touching(const GameObjInst& player, const GameObjInst& other)
{
	return TestRectToRectDynamic(&player.boundingBox, &player.velCurr, &other.boundingBox, &other.velCurr);
}

bool IsSpike(u32 type)
{
	return type == TYPE_SPIKE_UP || type == TYPE_SPIKE_DOWN || type == TYPE_SPIKES_UP || type == TYPE_SPIKES_DOWN;
}

void BatteryPickup(LevelState& level, const LevelData& data)
{
	LevelVars& v = level.vars;
	if (data.ownSounds)
	{
		gSparkSound = new FmodSound("Electricity_Spark_Activate.ogg");
		gSparkSound.PlaySound4(gVolumeSound.GetVolume());
	}
	if (data.pickupClearsDarkness)
		v.fadeOpacity = 0.0f;
	if (v.batteryElapsed > kBatteryFifth * v.batteryLife)
	{
		v.batteryBarOffset += kBatteryFifth * v.batteryBarWidth;
		v.batteryElapsed -= kBatteryFifth * v.batteryLife;
	}
	else
	{
		v.batteryBarOffset = v.batteryBarFull;
		v.batteryElapsed   = 0.0f;
	}
}

void SpikeHit(LevelState& level, const LevelData& data)
{
	if (data.ownSounds && data.hitSounds)
	{
		gScreamSound = new FmodSound("HUMAN-SCREAM_GEN-HDF-15252.wav");
		gScreamSound.PlaySound2(gVolumeSound.GetVolume());
	}
	level.lives -= 1;
	level.invulnerable             = true;
	level.vars.invulnerableElapsed = 0.0f;
	gBounceRequest                 = true;
	if (data.damageFlash)
		level.vars.damageFlashOn = true;
}
}  // namespace

void LevelDamageFlashPlace(LevelState& level, const LevelData& data)
{
	if (!data.damageFlash)
		return;
	RKGfxGetCamPosition(&level.damageFlash->posCurr.x, &level.damageFlash->posCurr.y);
}

void LevelEndScreensFollow(LevelState& level)
{
	f32 camX = 0.0f, camY = 0.0f;
	RKGfxGetCamPosition(&camX, &camY);
	level.winScreen->posCurr  = RKVec2{camX - 10.0f, camY - 10.0f};
	level.loseScreen->posCurr = RKVec2{camX - 10.0f, camY - 10.0f};
}

void LevelInvulnerabilityTimers(LevelState& level, f32 dt)
{
	level.vars.invulnerableElapsed += dt;
	level.blinkTimer += dt;
	if (level.vars.invulnerableElapsed > level.vars.invulnerableTime)
		level.invulnerable = false;
}

void LevelHits(LevelState& level, const LevelData& data)
{
	const GameObjInst& player = *level.player;
	if ((player.flag & INST_FLAG_ACTIVE) == 0)
		return;
	LevelVars& v = level.vars;
	for (GameObjInst& inst : level.tables.sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		const u32 type = inst.pObject->type;
		if (type == TYPE_PLAYER)
			continue;
		// the first of win and loss decides: a lost level's portal does nothing
		if (type == TYPE_PORTAL && !v.won && !v.lost && Touching(player, inst))
		{
			if (data.portalLeavesAtOnce)
				gGameStateNext = data.nextStateOnWin;
			else if (data.progressIndex >= 0)
				CompleteLevel(data.progressIndex);
			v.won = true;
		}
		else if (type == TYPE_ZOOM && data.pickups && Touching(player, inst))
		{
			v.zoom.active = true;
			gameObjInstDestroy(&inst);
		}
		else if (type == TYPE_BATTERYP && data.pickups && Touching(player, inst))
		{
			BatteryPickup(level, data);
			gameObjInstDestroy(&inst);
		}
		else if (IsSpike(type) && !v.flip.phase && Touching(player, inst) && !level.invulnerable)
			SpikeHit(level, data);
	}
}

void LevelBlink(LevelState& level)
{
	if (!level.invulnerable)
	{
		level.playerHidden = false;
		return;
	}
	if (level.blinkTimer < kBlinkHalf)
		level.playerHidden = true;
	else if (level.blinkTimer > kBlinkHalf)
		level.playerHidden = false;
	if (level.blinkTimer > kBlinkPeriod)
		level.blinkTimer = 0.0f;
}

void LevelLoseCheck(LevelState& level, const LevelData& data, f32 dt)
{
	LevelVars& v = level.vars;
	// A won level stays won, whatever befalls the hero before it leads on.
	if (v.won)
		return;
	// A hero out of the level (a fall through a platform, a user level without
	// a floor) would otherwise wait in the lit room for the battery to die.
	if (level.lives <= 0 || v.fadeOpacity >= 1.0f || PlayerLeftTheLevel(level.player->posCurr, gGravityInverted))
		v.lost = true;
	// Once lost, the end comes even if a pickup lifts the darkness again.
	if (!v.lost)
		return;
	v.endTimer += dt;
	if (v.endTimer > kEndDelay)
		gGameStateNext = GS_LEVEL_SELECT;
	if (data.damageFlash)
		v.playerDead = true;
}

void LevelDamageFlash(LevelState& level, const LevelData& data, f32)
{
	LevelVars& v = level.vars;
	if (!data.damageFlash)
		return;
	if (!v.damageFlashOn)
	{
		v.damageFlashOpacity = 0.0f;
		return;
	}
	if (v.damageFlashOpacity < kFlashTop && v.damageFlashFading == 0)
		v.damageFlashOpacity += kFlashStep;
	if (v.damageFlashFading == 0 && v.damageFlashOpacity >= kFlashTop)
		v.damageFlashFading = 1;
	if (v.damageFlashFading == 1 && v.damageFlashOpacity > 0.0f)
		v.damageFlashOpacity -= kFlashStep;
	if (v.damageFlashFading == 1 && v.damageFlashOpacity <= 0.0f)
	{
		v.damageFlashFading = 0;
		v.damageFlashOn     = false;
	}
}

void LevelEnd(LevelState& level, const LevelData& data, f32 dt)
{
	LevelVars& v = level.vars;
	if (v.lost)
		v.loseOpacity += kEndScreenStep;
	if (v.won)
	{
		v.endTimer += dt;
		if (v.endTimer > kEndDelay)
			gGameStateNext = data.nextStateOnWin;
		v.winOpacity += kEndScreenStep;
	}
}
