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
// The one state that the six functions defined at the bottom, and the test view, all act on.
LevelState sLevel;

constexpr u32 kBuildOrder[] = {TYPE_LIGHT_MASK, TYPE_CURSOR, TYPE_BLACKSCREEN, TYPE_FADE, TYPE_YES_BTN, TYPE_NO_BTN,
                               TYPE_CONFIRM_BOX, TYPE_PAUSE_TITLE, TYPE_WALL, TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK,
                               TYPE_TEXTBOX, TYPE_PLATFORM, TYPE_PLATFORM_LONG, TYPE_PLATFORM_MOVING, TYPE_SPIKES_UP,
                               TYPE_SPIKES_DOWN, TYPE_SPIKE_UP, TYPE_SPIKE_DOWN, TYPE_PLAYER, TYPE_TORCH, TYPE_HP_CELL,
                               TYPE_BACKGROUND, TYPE_PORTAL, TYPE_ZOOM, TYPE_BATTERYP, TYPE_SIDEBAR, TYPE_BATTERY_BG,
                               TYPE_COMPASS, TYPE_BATTERY_BAR, TYPE_WINSCREEN, TYPE_LOSESCREEN, TYPE_INVERT_UP,
                               TYPE_INVERT_DOWN, TYPE_EXIT_BTN, TYPE_HELP_BTN, TYPE_LEVELS_BTN, TYPE_OPTION_BTN,
                               TYPE_RESUME_BTN, TYPE_HUD_DESIGN, TYPE_HELP_SCREEN, TYPE_BACK_BTN, TYPE_OPTION_MENU,
                               TYPE_OPTION_FS, TYPE_OPTION_VU, TYPE_OPTION_VD};

// Also leaves pos at the third box's position, (-750, -200), for the caller.
void CreateExtras(LevelState& level, RKVec2& pos)
{
	// Kept in level.fallingBlock, which Level0FallingBlockTrigger reads every frame and skips
	// while it is null.
	level.fallingBlock = LevelCreate(level, TYPE_FALLING_BLOCK, 1.0f, RKVec2{-1014.0f, -495.0f});
	// The three globals are matched by address, both by the zones in LevelTutorial.cpp and by
	// TextBoxRow below.
	gTutorialBox1      = LevelCreate(level, TYPE_TEXTBOX, 0.4f, RKVec2{-1280.0f, -400.0f});
	gTutorialBox2      = LevelCreate(level, TYPE_TEXTBOX, 0.4f, RKVec2{-850.0f, -400.0f});
	pos                = RKVec2{-750.0f, -200.0f};
	gTutorialBox3      = LevelCreate(level, TYPE_TEXTBOX, 0.4f, pos);
}

void CreateBattery(LevelState& level)
{
	// Runs as the afterObjectFile hook, after the level file's objects, at scale 40 and with
	// GRAVITY passed in.
	LevelCreate(level, TYPE_BATTERYP, 40.0f, RKVec2{530.0f, -150.0f}, nullptr, &GRAVITY);
}

// A text box shows its own picture while its zone has the player.
bool TextBoxRow(const LevelState&, const GameObjInst& inst, LevelDrawRow& row)
{
	if (inst.pObject->type != TYPE_TEXTBOX)
		return false;
	// A box whose zone flag is off falls to the final else and returns false, like any instance
	// that is not a text box, leaving row untouched.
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
	// Starts from the reference data for GS_LEVEL_0; every field not set below keeps the reference
	// value.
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
	// Assigning the whole struct replaces every hook the reference data had; members left out,
	// such as beforeFrame and scriptedPlatforms, take their defaults, and the designated names
	// must keep the struct's declaration order.
	d.hooks = {.createExtras    = CreateExtras,
	           .afterObjectFile = CreateBattery,
	           .afterMovement   = Level0TutorialZones,
	           .afterTorchAim   = Level0FallingBlockTrigger,
	           .drawRow         = TextBoxRow};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

// Expands to GameStateLevel_0Load through GameStateLevel_0Unload and the two test views, each over
// sLevel and kLevelData.
LEVEL_STATE_DEFINE(GameStateLevel_0)
