// The battery, the low-battery flicker and darkness, and the HUD that keeps
// its place on the view.
#include "RKGraphics.h"
#include "core/ObjectTypes.h"
#include "levels/LevelRules.h"
#include "physics/PlayerPhysics.h"

namespace
{
constexpr f32 kBarStepEvery   = 1.0f;   // seconds between two moves of the bar
constexpr f32 kFlickerHalf    = 0.25f;  // one flicker cycle before its pause
constexpr f32 kFlickerPause   = 1.5f;
constexpr f32 kDarkStepEvery  = 0.1f;
constexpr f32 kCompassStep    = 5.0f;   // degrees per frame
constexpr f32 kHalfTurn       = 3.1415925f;

RKVec2 Camera()
{
	RKVec2 cam{};
	RKGfxGetCamPosition(&cam.x, &cam.y);
	return cam;
}

// The life icons from `first` on: the first `count` in slot order go.
void RemoveIcons(LevelState& level, GameObjInst* first, int count)
{
	GameObjInst* end = level.tables.sGameObjInstList + GAME_OBJ_INST_MAX;
	for (GameObjInst* inst = first; inst != end && count > 0; ++inst)
		if (LevelIsType(*inst, TYPE_HP_CELL))
		{
			gameObjInstDestroy(inst);
			--count;
		}
}
}  // namespace

void LevelBatteryTick(LevelState& level, f32 dt)
{
	LevelVars& v = level.vars;
	v.batteryBarTimer += dt;
	if (v.batteryBarTimer > kBarStepEvery)
	{
		v.batteryBarStep  = v.batteryBarWidth / v.batteryLife;
		v.batteryBarTimer = 0.0f;
	}
	else
		v.batteryBarStep = 0.0f;
}

void LevelHudPass(LevelState& level, f32 dt)
{
	LevelVars&   v   = level.vars;
	const RKVec2 cam = Camera();
	v.batteryElapsed += dt;
	f32 iconX = 20.0f;
	for (GameObjInst& inst : level.tables.sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		switch (inst.pObject->type)
		{
		case TYPE_HP_CELL:
			inst.posCurr = RKVec2{cam.x - 400.0f + iconX, cam.y + 230.0f};
			if (level.lives != level.livesShown)
			{
				// one icon per life lost, though two may go in one frame
				RemoveIcons(level, &inst, level.livesShown - level.lives);
				level.livesShown = level.lives;
				return;
			}
			iconX += 40.0f;
			break;
		case TYPE_BATTERY_BG:
		case TYPE_SIDEBAR: inst.posCurr = RKVec2{cam.x, cam.y + 230.0f}; break;
		case TYPE_BATTERY_BAR:
			v.batteryBarOffset -= v.batteryBarStep;
			inst.posCurr = RKVec2{cam.x - 400.0f + v.batteryBarOffset, cam.y + 230.0f};
			if (v.batteryElapsed > v.lowBatteryTime)
				v.lowBatteryFlicker = v.lowBatteryDark = true;
			else
			{
				// a pickup that ends the low state also ends a black flicker frame
				if (v.lowBatteryFlicker)
					v.flickerOn = false;
				v.lowBatteryFlicker = v.lowBatteryDark = false;
			}
			break;
		case TYPE_HUD_DESIGN: inst.posCurr = RKVec2{cam.x, cam.y + 280.0f}; break;
		default: break;
		}
	}
}

void LevelDarkness(LevelState& level, const LevelData&, f32 dt)
{
	LevelVars& v = level.vars;

	// flicker: two black frames, a short gap, one black frame, a long pause
	v.flickerTimer += dt;
	if (v.lowBatteryFlicker)
	{
		const f32 threshold = kFlickerHalf / 2.0f + v.flickerPause;
		if (v.flickerTimer > threshold)
		{
			v.flickerOn = true;
			++v.flickerCount;
		}
		else if (v.flickerTimer < threshold)
			v.flickerOn = false;
		if (v.flickerCount == 2)
			v.flickerPause = kFlickerPause;
		if (v.flickerTimer > kFlickerHalf + v.flickerPause)
			v.flickerTimer = 0.0f;
		if (v.flickerCount == 3)
		{
			v.flickerPause = 0.0f;
			v.flickerCount = 0;
		}
	}

	v.darkStepTimer += dt;
	if (v.lowBatteryDark && v.darkStepTimer > kDarkStepEvery)
	{
		v.fadeOpacity += 0.1f / ((1.0f - v.lowBatteryFraction) * v.batteryLife);
		v.darkStepTimer = 0.0f;
	}

	const RKVec2 cam = Camera();
	level.compass->posCurr = RKVec2{cam.x + 190.0f, cam.y + 230.0f};
	if (gGravityInverted)
	{
		v.compassAngle -= kCompassStep;
		if (v.compassAngle <= -180.0f)
			v.compassAngle = -180.0f;
	}
	else
	{
		v.compassAngle += kCompassStep;
		if (v.compassAngle >= 0.0f)
			v.compassAngle = 0.0f;
	}
	level.compass->dirCurr = v.compassAngle / 180.0f * kHalfTurn;

	FlipArrowsSlide(v.flip, *level.invertUp, *level.invertDown, cam);
}
