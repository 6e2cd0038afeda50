// Texture handles shared between states. A handle is named for its use; every
// state that draws with one loads an image into it in its Load and unloads it
// in its Unload, so a handle may hold different pictures in different states.
// Each handle is declared here once, whichever group of states uses it.
#pragma once

#include "RKGraphics.h"

#include <span>

// --- levels (built-in levels, sixth level, user level, credits) ---
extern RKGfxTexture* charTEX;
extern RKGfxTexture* char_leftTEX;
extern RKGfxTexture* char_handTEX;
extern RKGfxTexture* horiTEX;
extern RKGfxTexture* verTEX;
extern RKGfxTexture* torchTEX;
extern RKGfxTexture* backgroundTEX;
extern RKGfxTexture* power1Tex;
extern RKGfxTexture* HealthTex;
extern RKGfxTexture* SideBarTex;
extern RKGfxTexture* SideBarBgTex;
extern RKGfxTexture* Exit_PORTAL_TEX;
extern RKGfxTexture* Winscreen_TEX;
extern RKGfxTexture* Losescreen_TEX;
extern RKGfxTexture* TYPE_BATTERYP_TEX;
extern RKGfxTexture* vert_drop_TEX;
extern RKGfxTexture* Compass_TEX;
extern RKGfxTexture* Invert_Up_TEX;
extern RKGfxTexture* Invert_Down_TEX;
extern RKGfxTexture* TEXTBOX_1_TEX;
extern RKGfxTexture* TEXTBOX_2_TEX;
extern RKGfxTexture* TEXTBOX_3_TEX;
extern RKGfxTexture* cursorTEX;
extern RKGfxTexture* EXIT_BTN_TEX;
extern RKGfxTexture* HELP_BTN_TEX;
extern RKGfxTexture* LEVELS_BTN_TEX;
extern RKGfxTexture* OPTION_BTN_TEX;
extern RKGfxTexture* RESUME_BTN_TEX;
extern RKGfxTexture* BlackScreen_TEX;
extern RKGfxTexture* BlackScreen2_TEX;
extern RKGfxTexture* PAUSE_TEX;
extern RKGfxTexture* HUD_Design_TEX;
extern RKGfxTexture* HELP_SCREEN_TEX;
extern RKGfxTexture* Yes_btn_TEX;
extern RKGfxTexture* No_btn_TEX;
extern RKGfxTexture* AreYouSureTEX;
extern RKGfxTexture* DamageFBTEX;
extern RKGfxTexture* GHOSTTEX;
extern RKGfxTexture* Moving_Wall_TEX;  // the sixth level's boulder
extern RKGfxTexture* Credits1_TEX;     // the sixth level's catch dimming; the credits' own picture there
extern RKGfxTexture* Compass_BG_TEX;

// --- front end (main menu, level select) ---
extern RKGfxTexture* font_TEX;
extern RKGfxTexture* TEX_INDCATOR_TEX;
extern RKGfxTexture* BACK_TEX;
extern RKGfxTexture* LVL1_TEX;
extern RKGfxTexture* LVL2_TEX;
extern RKGfxTexture* LVL3_TEX;
extern RKGfxTexture* LVL4_TEX;
extern RKGfxTexture* LVL5_TEX;
extern RKGfxTexture* LVL6_TEX;
extern RKGfxTexture* STAT_BAR_TEX;
extern RKGfxTexture* ATTRI_HP_TEX;
extern RKGfxTexture* ATTRI_BATT_TEX;
extern RKGfxTexture* Level_Sel_Btn_Inr_TEX;
extern RKGfxTexture* Level_Sel_Btn_Dcr_TEX;
extern RKGfxTexture* TEXT_ONLY_CHARATTR_TEX;
extern RKGfxTexture* GE_BTN;
extern RKGfxTexture* Level_Sel_BG_TEX;
extern RKGfxTexture* Level_Sel_Torch_TEX;
extern RKGfxTexture* SkillPoint_TEX;
extern RKGfxTexture* Level_Peektutorial_TEX;
extern RKGfxTexture* Level_Peek2_TEX;
extern RKGfxTexture* Level_Peek3_TEX;
extern RKGfxTexture* Level_Peek4_TEX;
extern RKGfxTexture* Level_Peek5_TEX;
extern RKGfxTexture* Level_Peek6_TEX;
extern RKGfxTexture* LevelSelBox_TEX;
extern RKGfxTexture* LevelSelLine_TEX;
extern RKGfxTexture* START_TEX;
extern RKGfxTexture* CONTROL_TEX;
extern RKGfxTexture* EXIT_TEX;
extern RKGfxTexture* Gloam_Main_TEX;
extern RKGfxTexture* Option_Menu_TEX;
extern RKGfxTexture* Option_FS_TEX;
extern RKGfxTexture* Option_VU_TEX;
extern RKGfxTexture* Option_VD_TEX;
extern RKGfxTexture* credit_btn_TEX;

// --- credits ---
extern RKGfxTexture* Credits2_TEX;
extern RKGfxTexture* Credits3_TEX;
extern RKGfxTexture* Credits4_TEX;
extern RKGfxTexture* ShimmerExit_TEX;
extern RKGfxTexture* ShimmerLight_TEX;
extern RKGfxTexture* CopyRight_TEX;
extern RKGfxTexture* CreditFmod_TEX;

// --- level editor ---
extern RKGfxTexture* saveTEX;
extern RKGfxTexture* loadTEX;
extern RKGfxTexture* clearTEX;
extern RKGfxTexture* playTEX;
extern RKGfxTexture* editorExitTEX;

// One image a state's Load puts into a handle; `name` is the handle's own
// name, for the report of a failed load.
struct TextureFile
{
	RKGfxTexture** handle;
	const char*    file;
	const char*    name;
};
#define TEXTURE_FILE(handle, file) TextureFile{&(handle), file, #handle}

// Loads each image into its handle in order; a null handle ends the program
// with the RK_ASSERT_MESG block naming the handle (at the caller's line,
// function and file) and "Failed to create texture1!!".
void TexturesLoad(std::span<const TextureFile> files, int line, const char* func, const char* sourceFile);
// Unloads each handle and sets it to null.
void TexturesUnload(std::span<const TextureFile> files);
