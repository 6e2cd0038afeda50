// The level catalogue shared by the built-in levels: the texture rows with
// each level's load order, the build order of levels 2 to 4, and the data of
// the reference level that every level starts from.
#include "core/GameStateMgr.h"
#include "core/TextureHandles.h"
#include "levels/Level.h"

namespace
{
// Row n of the levels' texture table (from 1).
const LevelTextureRow kRows[] = {
	{&charTEX, "charTEX", "CHARACTER.png"},
	{&char_leftTEX, "char_leftTEX", "character_left.png"},
	{&char_handTEX, "char_handTEX", "torchlight.png"},
	{&horiTEX, "horiTEX", "HORIPLATFORMTEXT.png"},
	{&verTEX, "verTEX", "VERTPLATFORMTEXT.png"},
	{&torchTEX, "torchTEX", "VISIBILITY.png"},
	{&backgroundTEX, "backgroundTEX", "BACKGROUND.png"},
	{&power1Tex, "power1Tex", "POWERUP1.png"},
	{&HealthTex, "HealthTex", "ATTRI_HP_TEX.png"},
	{&SideBarTex, "SideBarTex", "LEATHER4.png"},
	{&SideBarBgTex, "SideBarBgTex", "BATTERY_BACKGROUND.png"},
	{&Exit_PORTAL_TEX, "Exit_PORTAL_TEX", "PORTAL_EXIT.png"},
	{&Winscreen_TEX, "Winscreen_TEX", "WINSCREEN.png"},
	{&Losescreen_TEX, "Losescreen_TEX", "LOSESCREEN.png"},
	{&TYPE_BATTERYP_TEX, "TYPE_BATTERYP_TEX", "Battery_pow.png"},
	{&vert_drop_TEX, "vert_drop_TEX", "DROPPING_PLATFORM.png"},
	{&Compass_TEX, "Compass_TEX", "COMPASS.png"},
	{&Invert_Up_TEX, "Invert_Up_TEX", "INVERTARROWUP.png"},
	{&Invert_Down_TEX, "Invert_Down_TEX", "INVERTARROWDOWN.png"},
	{&TEXTBOX_1_TEX, "TEXTBOX_1_TEX", "tutorial1.png"},
	{&TEXTBOX_2_TEX, "TEXTBOX_2_TEX", "tutorial2.png"},
	{&TEXTBOX_3_TEX, "TEXTBOX_3_TEX", "tutorial3.png"},
	{&cursorTEX, "cursorTEX", "CURSORTEX.png"},
	{&EXIT_BTN_TEX, "EXIT_BTN_TEX", "level_exit.png"},
	{&HELP_BTN_TEX, "HELP_BTN_TEX", "level_help.png"},
	{&LEVELS_BTN_TEX, "LEVELS_BTN_TEX", "level_levels.png"},
	{&OPTION_BTN_TEX, "OPTION_BTN_TEX", "level_options.png"},
	{&RESUME_BTN_TEX, "RESUME_BTN_TEX", "level_resume.png"},
	{&BlackScreen_TEX, "BlackScreen_TEX", "Blackscreen.png"},
	{&BlackScreen2_TEX, "BlackScreen2_TEX", "Blackscreen.png"},
	{&PAUSE_TEX, "PAUSE_TEX", "PauseFont.png"},
	{&HUD_Design_TEX, "HUD_Design_TEX", "egypt_design.png"},
	{&HELP_SCREEN_TEX, "HELP_SCREEN_TEX", "howtoplay_scroll.png"},
	{&BACK_TEX, "BACK_TEX", "BACK_TEX.png"},
	{&Option_Menu_TEX, "Option_Menu_TEX", "Options_menu.png"},
	{&Option_FS_TEX, "Option_FS_TEX", "Option_fullscreen.png"},
	{&Option_VU_TEX, "Option_VU_TEX", "Option_volumeup.png"},
	{&Option_VD_TEX, "Option_VD_TEX", "Option_volumedown.png"},
	{&Yes_btn_TEX, "Yes_btn_TEX", "ConfirmationYes.png"},
	{&No_btn_TEX, "No_btn_TEX", "ConfirmationNo.png"},
	{&AreYouSureTEX, "AreYouSureTEX", "ConfirmationBox.png"},
	{&DamageFBTEX, "DamageFBTEX", "damagefb.png"},
	{&GHOSTTEX, "GHOSTTEX", "ghost.png"},
	{&Moving_Wall_TEX, "Moving_Wall_TEX", "boulder.png"},
	{&Credits1_TEX, "Credits1_TEX", "Blackscreen.png"},
};

constexpr u8 kOrderTutorial[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
// Levels 2 to 4 load the HUD strip (32) right before the pause title (31).
constexpr u8 kOrderFlicker[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23,
                                24, 25, 26, 27, 28, 29, 30, 32, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};
constexpr u8 kOrderLast[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23,
                             24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};

constexpr u32 kBuildOrderFlicker[] = {11, 18, 83, 19, 2,  33, 34, 3,  4,  5,  27, 28, 80, 6,  7,  20,
                                      8,  9,  14, 13, 46, 10, 12, 32, 15, 16, 39, 17, 79, 29, 30, 40,
                                      41, 68, 69, 70, 71, 72, 75, 76, 77, 78, 82, 96, 97, 95, 98};
}  // namespace

const LevelTextureRow& LevelTextureRowAt(u8 row)
{
	return kRows[row - 1];
}

const std::span<const u8> kLevelTexturesTutorial = kOrderTutorial;
const std::span<const u8> kLevelTexturesFlicker  = kOrderFlicker;
const std::span<const u8> kLevelTexturesLast     = kOrderLast;

LevelData LevelDataReference(u32 state)
{
	static const char* const kLoadNames[] = {"GameStateLevel_0Load", "GameStateLevel_1Load", "GameStateLevel_2Load",
	                                         "GameStateLevel_3Load", "GameStateLevel_4Load", "GameStateLevel_5Load"};
	static const char* const kFiles[] = {"Level1.txt", "Level2.txt", "Level3.txt",
	                                     "Level4.txt", "Level5.txt", "Level6.txt"};
	const int index = static_cast<int>(state - GS_LEVEL_0);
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
		.escRefusedWhileConfirm = false,
		.progressIndex          = index,
		.nextStateOnWin         = state + 1,
		.objectsAfterFile       = 0,
		.hooks                  = {},
	};
}
