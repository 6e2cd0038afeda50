// The level catalogue shared by the built-in levels: the texture rows with
// each level's load order, the build order of levels 2 to 4, and the data of
// the reference level that every level starts from.
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/TextureHandles.h"
#include "levels/Level.h"

namespace
{
// Row n of the levels' texture table (from 1).
const TextureFile kRows[] = {
	TEXTURE_FILE(charTEX, "CHARACTER.png"),
	TEXTURE_FILE(char_leftTEX, "character_left.png"),
	TEXTURE_FILE(char_handTEX, "torchlight.png"),
	TEXTURE_FILE(horiTEX, "HORIPLATFORMTEXT.png"),
	TEXTURE_FILE(verTEX, "VERTPLATFORMTEXT.png"),
	TEXTURE_FILE(torchTEX, "VISIBILITY.png"),
	TEXTURE_FILE(backgroundTEX, "BACKGROUND.png"),
	TEXTURE_FILE(power1Tex, "POWERUP1.png"),
	TEXTURE_FILE(HealthTex, "ATTRI_HP_TEX.png"),
	TEXTURE_FILE(SideBarTex, "LEATHER4.png"),
	TEXTURE_FILE(SideBarBgTex, "BATTERY_BACKGROUND.png"),
	TEXTURE_FILE(Exit_PORTAL_TEX, "PORTAL_EXIT.png"),
	TEXTURE_FILE(Winscreen_TEX, "WINSCREEN.png"),
	TEXTURE_FILE(Losescreen_TEX, "LOSESCREEN.png"),
	TEXTURE_FILE(TYPE_BATTERYP_TEX, "Battery_pow.png"),
	TEXTURE_FILE(vert_drop_TEX, "DROPPING_PLATFORM.png"),
	TEXTURE_FILE(Compass_TEX, "COMPASS.png"),
	TEXTURE_FILE(Invert_Up_TEX, "INVERTARROWUP.png"),
	TEXTURE_FILE(Invert_Down_TEX, "INVERTARROWDOWN.png"),
	TEXTURE_FILE(TEXTBOX_1_TEX, "tutorial1.png"),
	TEXTURE_FILE(TEXTBOX_2_TEX, "tutorial2.png"),
	TEXTURE_FILE(TEXTBOX_3_TEX, "tutorial3.png"),
	TEXTURE_FILE(cursorTEX, "CURSORTEX.png"),
	TEXTURE_FILE(EXIT_BTN_TEX, "level_exit.png"),
	TEXTURE_FILE(HELP_BTN_TEX, "level_help.png"),
	TEXTURE_FILE(LEVELS_BTN_TEX, "level_levels.png"),
	TEXTURE_FILE(OPTION_BTN_TEX, "level_options.png"),
	TEXTURE_FILE(RESUME_BTN_TEX, "level_resume.png"),
	TEXTURE_FILE(BlackScreen_TEX, "Blackscreen.png"),
	TEXTURE_FILE(BlackScreen2_TEX, "Blackscreen.png"),
	TEXTURE_FILE(PAUSE_TEX, "PauseFont.png"),
	TEXTURE_FILE(HUD_Design_TEX, "egypt_design.png"),
	TEXTURE_FILE(HELP_SCREEN_TEX, "howtoplay_scroll.png"),
	TEXTURE_FILE(BACK_TEX, "BACK_TEX.png"),
	TEXTURE_FILE(Option_Menu_TEX, "Options_menu.png"),
	TEXTURE_FILE(Option_FS_TEX, "Option_fullscreen.png"),
	TEXTURE_FILE(Option_VU_TEX, "Option_volumeup.png"),
	TEXTURE_FILE(Option_VD_TEX, "Option_volumedown.png"),
	TEXTURE_FILE(Yes_btn_TEX, "ConfirmationYes.png"),
	TEXTURE_FILE(No_btn_TEX, "ConfirmationNo.png"),
	TEXTURE_FILE(AreYouSureTEX, "ConfirmationBox.png"),
	TEXTURE_FILE(DamageFBTEX, "damagefb.png"),
	TEXTURE_FILE(GHOSTTEX, "ghost.png"),
	TEXTURE_FILE(Moving_Wall_TEX, "boulder.png"),
	TEXTURE_FILE(Credits1_TEX, "Blackscreen.png"),
};

// Row numbers into kRows in the order level 1's Load reads them: rows 1 to 29, then 31 to 41, 40
// entries. It leaves out row 30 (the second black screen), rows 42 and 43 (damage flash and ghost)
// and rows 44 and 45. It is the only order that loads the three tutorial text boxes, rows 20 to
// 22.
constexpr u8 kOrderTutorial[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
// Levels 2 to 4 load the HUD strip (32) right before the pause title (31).
constexpr u8 kOrderFlicker[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23,
                                24, 25, 26, 27, 28, 29, 30, 32, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};
// Level 5's order, 39 entries. Like the flicker order it skips rows 20 to 22 and loads rows 42 and
// 43. Unlike it, it leaves out row 30 and puts the pause title (31) back before the HUD strip
// (32). None of the three orders loads rows 44 or 45.
constexpr u8 kOrderLast[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23,
                             24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};

// The type ids of levels 2 to 4 in the order their Load builds them, 47 in all. The light mask and
// the screen overlays come first and the damage flash comes last.
constexpr u32 kBuildOrderFlicker[] = {TYPE_LIGHT_MASK, TYPE_BLACKSCREEN, TYPE_BLACKSCREEN2, TYPE_FADE, TYPE_WALL,
                                      TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK, TYPE_PLATFORM, TYPE_PLATFORM_LONG,
                                      TYPE_PLATFORM_MOVING, TYPE_SPIKES_UP, TYPE_SPIKES_DOWN, TYPE_PAUSE_TITLE,
                                      TYPE_SPIKE_UP, TYPE_SPIKE_DOWN, TYPE_CURSOR, TYPE_PLAYER, TYPE_TORCH,
                                      TYPE_HP_CELL, TYPE_BACKGROUND, TYPE_BACK_BTN, TYPE_PORTAL, TYPE_ZOOM,
                                      TYPE_BATTERYP, TYPE_SIDEBAR, TYPE_BATTERY_BG, TYPE_COMPASS, TYPE_BATTERY_BAR,
                                      TYPE_HUD_DESIGN, TYPE_WINSCREEN, TYPE_LOSESCREEN, TYPE_INVERT_UP,
                                      TYPE_INVERT_DOWN, TYPE_EXIT_BTN, TYPE_HELP_BTN, TYPE_LEVELS_BTN, TYPE_OPTION_BTN,
                                      TYPE_RESUME_BTN, TYPE_OPTION_MENU, TYPE_OPTION_FS, TYPE_OPTION_VU, TYPE_OPTION_VD,
                                      TYPE_HELP_SCREEN, TYPE_YES_BTN, TYPE_NO_BTN, TYPE_CONFIRM_BOX, TYPE_DAMAGE_FB};
}  // namespace

// Rows count from 1, so the caller keeps row within 1 to 45; row 1 is the character texture at
// kRows[0].
const TextureFile& LevelTextureRowAt(u8 row)
{
	return kRows[row - 1];
}

// Spans over the three constexpr arrays, each carrying its array's length, so a LevelData takes a
// load order without a separate count.
const std::span<const u8> kLevelTexturesTutorial = kOrderTutorial;
const std::span<const u8> kLevelTexturesFlicker  = kOrderFlicker;
const std::span<const u8> kLevelTexturesLast     = kOrderLast;

// Builds the reference data for one built-in level, returned by value so each state file can
// override what differs. Fields not named below keep LevelData's member defaults, for example
// objectFileInSaveFolder false and ownSounds true.
LevelData LevelDataReference(u32 state)
{
	// Both tables are indexed by the state's distance from GS_LEVEL_0, so they cover only the six
	// built-in levels. The load names count from 0 while the file names count from 1.
	static const char* const kLoadNames[] = {"GameStateLevel_0Load", "GameStateLevel_1Load", "GameStateLevel_2Load",
	                                         "GameStateLevel_3Load", "GameStateLevel_4Load", "GameStateLevel_5Load"};
	static const char* const kFiles[] = {"Level1.txt", "Level2.txt", "Level3.txt",
	                                     "Level4.txt", "Level5.txt", "Level6.txt"};
	// state must lie from GS_LEVEL_0 to GS_LEVEL_0 + 5. For example, GS_LEVEL_0 + 2 gives index 2,
	// "GameStateLevel_2Load", "Level3.txt", progress flag 2 and GS_LEVEL_0 + 3 as the next state
	// on a win.
	const int index = static_cast<int>(state - GS_LEVEL_0);
	// Designated initializers must follow LevelData's declaration order. The reference uses the
	// flicker build and texture orders and the large light mask at scale 1.5 and full opacity,
	// with no own box rows, no hooks and no objects after the file.
	return LevelData{
		.state                  = state,
		.loadName               = kLoadNames[index],
		.objectFile             = kFiles[index],
		.music                  = "SCI-FI-AMBIENCE_GEN-HDF-20485.ogg",
		.buildOrder             = kBuildOrderFlicker,
		.textures               = kOrderFlicker,
		.bigLightMask           = true,
		.lightMaskScale         = 1.5f,
		.lightMaskOpacity       = 1.0f,
		.musicAfterVars         = false,
		.pauseDimmingEarly      = false,
		.flickerScreen          = true,
		.damageFlash            = true,
		.hidesSystemCursor      = true,
		.restartKey             = true,
		.moverBoxes             = true,
		.boxes                  = {},
		.drawsMovers            = true,
		.pickupClearsDarkness   = true,
		.resetsInvulnerability  = false,
		.progressIndex          = index,
		.nextStateOnWin         = state + 1,
		.objectsAfterFile       = 0,
		.hooks                  = {},
	};
}
