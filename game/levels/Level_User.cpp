// The user level: a level the editor saved, played as the reference level
// plays (level 4) without its platforms. Its file is the typed name's in the
// save folder, read again at every start; a falling block and a zoom
// power-up come with every level. Nothing is recorded, and a win leads back
// to the level select. It is silent but for the player's jump: the
// ambience is loaded, which stops the level select's music, and never
// started. The small light mask, no flicker screen, the pause dimming under
// the HUD, unenlarged end screens and an unblended falling block.
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "levels/LevelStates.h"

namespace
{
LevelState sLevel;

// The reference level's meshes without the flicker screen.
constexpr u32 kBuildOrder[] = {TYPE_LIGHT_MASK, TYPE_BLACKSCREEN, TYPE_FADE, TYPE_WALL, TYPE_FALLING_BLOCK,
                               TYPE_PUSH_BLOCK, TYPE_PLATFORM, TYPE_PLATFORM_LONG, TYPE_PLATFORM_MOVING, TYPE_SPIKES_UP,
                               TYPE_SPIKES_DOWN, TYPE_PAUSE_TITLE, TYPE_SPIKE_UP, TYPE_SPIKE_DOWN, TYPE_CURSOR,
                               TYPE_PLAYER, TYPE_TORCH, TYPE_HP_CELL, TYPE_BACKGROUND, TYPE_BACK_BTN, TYPE_PORTAL,
                               TYPE_ZOOM, TYPE_BATTERYP, TYPE_SIDEBAR, TYPE_BATTERY_BG, TYPE_COMPASS, TYPE_BATTERY_BAR,
                               TYPE_HUD_DESIGN, TYPE_WINSCREEN, TYPE_LOSESCREEN, TYPE_INVERT_UP, TYPE_INVERT_DOWN,
                               TYPE_EXIT_BTN, TYPE_HELP_BTN, TYPE_LEVELS_BTN, TYPE_OPTION_BTN, TYPE_RESUME_BTN,
                               TYPE_OPTION_MENU, TYPE_OPTION_FS, TYPE_OPTION_VU, TYPE_OPTION_VD, TYPE_HELP_SCREEN,
                               TYPE_YES_BTN, TYPE_NO_BTN, TYPE_CONFIRM_BOX, TYPE_DAMAGE_FB};
// The reference level's textures without the flicker screen's (row 30).
constexpr u8 kTextures[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23,
                            24, 25, 26, 27, 28, 29, 32, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};

void CreateFallingBlock(LevelState& level, RKVec2& pos)
{
	pos = RKVec2{-1014.0f, -495.0f};
	LevelCreate(level, TYPE_FALLING_BLOCK, 1.0f, pos);
}

// The zoom power-up; the light mask and the overlays follow at its place.
void CreateZoom(LevelState& level, RKVec2& pos)
{
	pos = RKVec2{-150.0f, 205.0f};
	LevelCreate(level, TYPE_ZOOM, 30.0f, pos);
}

LevelData Data()
{
	LevelData d              = LevelDataReference(GS_LEVEL_3);
	d.state                  = GS_LEVEL_USER;
	d.loadName               = "GameStateLevel_UserLoad";
	d.objectFile             = nullptr;
	d.objectFileInSaveFolder = true;
	d.buildOrder             = kBuildOrder;
	d.textures               = kTextures;
	d.bigLightMask           = false;
	d.lightMaskScale         = 3.5f;
	d.pauseDimmingEarly      = true;
	d.flickerScreen          = false;
	d.hidesSystemCursor      = false;
	d.progressIndex          = -1;
	d.nextStateOnWin         = GS_LEVEL_SELECT;
	d.objectsAfterFile       = 1;
	d.ownSounds              = false;
	d.audioFullWhilePaused   = true;
	d.fallingBlockBlended    = false;
	d.fadeScale              = 5.0f;
	d.endScreenScale         = 1.0f;
	d.hooks = {.createExtras = CreateFallingBlock, .afterTorch = CreateZoom};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_User)
