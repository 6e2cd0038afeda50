// Level 5: one platform travels around a rectangle. The small light mask, no
// flicker screen, no restart key.
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "levels/LevelScripts.h"
#include "levels/LevelStates.h"

namespace
{
LevelState sLevel;

constexpr u32 kBuildOrder[] = {TYPE_LIGHT_MASK, TYPE_CURSOR, TYPE_BLACKSCREEN, TYPE_FADE, TYPE_PAUSE_TITLE, TYPE_WALL,
                               TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK, TYPE_PLATFORM, TYPE_PLATFORM_LONG,
                               TYPE_PLATFORM_MOVING, TYPE_SPIKES_UP, TYPE_SPIKES_DOWN, TYPE_SPIKE_UP, TYPE_SPIKE_DOWN,
                               TYPE_PLAYER, TYPE_TORCH, TYPE_HP_CELL, TYPE_BACKGROUND, TYPE_PORTAL, TYPE_ZOOM,
                               TYPE_BATTERYP, TYPE_SIDEBAR, TYPE_BATTERY_BG, TYPE_COMPASS, TYPE_BATTERY_BAR,
                               TYPE_WINSCREEN, TYPE_LOSESCREEN, TYPE_INVERT_UP, TYPE_INVERT_DOWN, TYPE_EXIT_BTN,
                               TYPE_HELP_BTN, TYPE_LEVELS_BTN, TYPE_OPTION_BTN, TYPE_RESUME_BTN, TYPE_HUD_DESIGN,
                               TYPE_HELP_SCREEN, TYPE_BACK_BTN, TYPE_OPTION_MENU, TYPE_OPTION_FS, TYPE_OPTION_VU,
                               TYPE_OPTION_VD, TYPE_YES_BTN, TYPE_NO_BTN, TYPE_CONFIRM_BOX, TYPE_DAMAGE_FB};

void CreateExtras(LevelState& level, RKVec2& pos)
{
	pos                      = RKVec2{-200.0f, -200.0f};
	level.movingPlatforms[0] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, pos);
}

LevelData Data()
{
	LevelData d      = LevelDataReference(GS_LEVEL_4);
	d.buildOrder     = kBuildOrder;
	d.textures       = kLevelTexturesLast;
	d.bigLightMask   = false;
	d.lightMaskScale = 3.5f;
	d.flickerScreen  = false;
	d.restartKey     = false;
	d.hooks          = {.createExtras = CreateExtras, .scriptedPlatforms = Level4PlatformScript};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_4)
