// Level 1, the tutorial: three picture text boxes shown in zones, a falling
// block that lifts beside the player and a battery pickup of its own; the
// world stays half visible outside the torch's cone. No damage flash, ghost,
// flicker screen or restart key.
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/TextureHandles.h"
#include "levels/LevelScripts.h"
#include "levels/LevelStates.h"
#include "physics/PlayerPhysics.h"

namespace
{
LevelState sLevel;

constexpr u32 kBuildOrder[] = {11, 20, 18, 19, 96, 97, 95, 80, 2,  33, 34, 35, 3,  4,  5,  27, 28, 6,  7,  8,  9,  14, 13,
                               10, 12, 32, 15, 16, 39, 17, 29, 30, 40, 41, 68, 69, 70, 71, 72, 79, 82, 46, 75, 76, 77, 78};

void CreateExtras(LevelState& level, RKVec2& pos)
{
	level.fallingBlock = LevelCreate(level, TYPE_FALLING_BLOCK, 1.0f, RKVec2{-1014.0f, -495.0f});
	gTutorialBox1      = LevelCreate(level, TYPE_TEXTBOX, 0.4f, RKVec2{-1280.0f, -400.0f});
	gTutorialBox2      = LevelCreate(level, TYPE_TEXTBOX, 0.4f, RKVec2{-850.0f, -400.0f});
	pos                = RKVec2{-750.0f, -200.0f};
	gTutorialBox3      = LevelCreate(level, TYPE_TEXTBOX, 0.4f, pos);
}

void CreateBattery(LevelState& level)
{
	LevelCreate(level, TYPE_BATTERYP, 40.0f, RKVec2{530.0f, -150.0f}, nullptr, &GRAVITY);
}

// A text box shows its own picture while its zone has the player.
bool TextBoxRow(const LevelState&, const GameObjInst& inst, LevelDrawRow& row)
{
	if (inst.pObject->type != TYPE_TEXTBOX)
		return false;
	if (&inst == gTutorialBox1 && gTutorialBox1Shown)
		row.texture = TEXTBOX_1_TEX;
	else if (&inst == gTutorialBox2 && gTutorialBox2Shown)
		row.texture = TEXTBOX_2_TEX;
	else if (&inst == gTutorialBox3 && gTutorialBox3Shown)
		row.texture = TEXTBOX_3_TEX;
	else
		return false;
	return true;
}

LevelData Data()
{
	LevelData d              = LevelDataReference(GS_LEVEL_0);
	d.buildOrder             = kBuildOrder;
	d.textures               = kLevelTexturesTutorial;
	d.bigLightMask           = false;
	d.lightMaskScale         = 3.5f;
	d.lightMaskOpacity       = 0.5f;
	d.musicAfterVars         = true;
	d.pauseDimmingEarly      = true;
	d.flickerScreen          = false;
	d.damageFlash            = false;
	d.hidesSystemCursor      = false;
	d.restartKey             = false;
	d.pickupClearsDarkness   = false;
	d.resetsInvulnerability  = true;
	d.objectsAfterFile       = 1;
	d.hooks = {.createExtras    = CreateExtras,
	           .afterObjectFile = CreateBattery,
	           .afterMovement   = Level0TutorialZones,
	           .afterTorchAim   = Level0FallingBlockTrigger,
	           .drawRow         = TextBoxRow};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_0)
