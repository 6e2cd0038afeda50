// Definitions of the shared texture handles (see TextureHandles.h); each is
// null until a state's Load fills it.
#include "core/TextureHandles.h"

#include <vector>

#include "core/Assert.h"

// --- levels (built-in levels, sixth level, user level, credits) ---
RKGfxTexture* charTEX = nullptr;
// Every handle starts null, and TexturesUnload sets it back to null, so a null handle means no
// image is loaded into it now.
RKGfxTexture* char_leftTEX = nullptr;
RKGfxTexture* char_handTEX = nullptr;
RKGfxTexture* horiTEX = nullptr;
RKGfxTexture* verTEX = nullptr;
RKGfxTexture* torchTEX = nullptr;
RKGfxTexture* backgroundTEX = nullptr;
RKGfxTexture* power1Tex = nullptr;
RKGfxTexture* HealthTex = nullptr;
RKGfxTexture* SideBarTex = nullptr;
RKGfxTexture* SideBarBgTex = nullptr;
RKGfxTexture* Exit_PORTAL_TEX = nullptr;
RKGfxTexture* Winscreen_TEX = nullptr;
RKGfxTexture* Losescreen_TEX = nullptr;
RKGfxTexture* TYPE_BATTERYP_TEX = nullptr;
RKGfxTexture* vert_drop_TEX = nullptr;
RKGfxTexture* Compass_TEX = nullptr;
RKGfxTexture* Invert_Up_TEX = nullptr;
RKGfxTexture* Invert_Down_TEX = nullptr;
RKGfxTexture* TEXTBOX_1_TEX = nullptr;
RKGfxTexture* TEXTBOX_2_TEX = nullptr;
RKGfxTexture* TEXTBOX_3_TEX = nullptr;
RKGfxTexture* cursorTEX = nullptr;
RKGfxTexture* EXIT_BTN_TEX = nullptr;
RKGfxTexture* HELP_BTN_TEX = nullptr;
RKGfxTexture* LEVELS_BTN_TEX = nullptr;
RKGfxTexture* OPTION_BTN_TEX = nullptr;
RKGfxTexture* RESUME_BTN_TEX = nullptr;
RKGfxTexture* BlackScreen_TEX = nullptr;
RKGfxTexture* BlackScreen2_TEX = nullptr;
RKGfxTexture* PAUSE_TEX = nullptr;
RKGfxTexture* HUD_Design_TEX = nullptr;
RKGfxTexture* HELP_SCREEN_TEX = nullptr;
RKGfxTexture* Yes_btn_TEX = nullptr;
RKGfxTexture* No_btn_TEX = nullptr;
RKGfxTexture* AreYouSureTEX = nullptr;
RKGfxTexture* DamageFBTEX = nullptr;
RKGfxTexture* GHOSTTEX = nullptr;
RKGfxTexture* Moving_Wall_TEX = nullptr;
RKGfxTexture* Compass_BG_TEX = nullptr;
RKGfxTexture* Credits1_TEX = nullptr;

// --- front end (main menu, level select) ---
RKGfxTexture* font_TEX = nullptr;
RKGfxTexture* TEX_INDCATOR_TEX = nullptr;
RKGfxTexture* BACK_TEX = nullptr;
RKGfxTexture* LVL1_TEX = nullptr;
RKGfxTexture* LVL2_TEX = nullptr;
RKGfxTexture* LVL3_TEX = nullptr;
RKGfxTexture* LVL4_TEX = nullptr;
RKGfxTexture* LVL5_TEX = nullptr;
RKGfxTexture* LVL6_TEX = nullptr;
RKGfxTexture* STAT_BAR_TEX = nullptr;
RKGfxTexture* ATTRI_HP_TEX = nullptr;
RKGfxTexture* ATTRI_BATT_TEX = nullptr;
RKGfxTexture* Level_Sel_Btn_Inr_TEX = nullptr;
RKGfxTexture* Level_Sel_Btn_Dcr_TEX = nullptr;
RKGfxTexture* TEXT_ONLY_CHARATTR_TEX = nullptr;
RKGfxTexture* GE_BTN = nullptr;
RKGfxTexture* Level_Sel_BG_TEX = nullptr;
RKGfxTexture* Level_Sel_Torch_TEX = nullptr;
RKGfxTexture* SkillPoint_TEX = nullptr;
RKGfxTexture* Level_Peektutorial_TEX = nullptr;
RKGfxTexture* Level_Peek2_TEX = nullptr;
RKGfxTexture* Level_Peek3_TEX = nullptr;
RKGfxTexture* Level_Peek4_TEX = nullptr;
RKGfxTexture* Level_Peek5_TEX = nullptr;
RKGfxTexture* Level_Peek6_TEX = nullptr;
RKGfxTexture* LevelSelBox_TEX = nullptr;
RKGfxTexture* LevelSelLine_TEX = nullptr;
RKGfxTexture* START_TEX = nullptr;
RKGfxTexture* CONTROL_TEX = nullptr;
RKGfxTexture* EXIT_TEX = nullptr;
RKGfxTexture* Gloam_Main_TEX = nullptr;
RKGfxTexture* Option_Menu_TEX = nullptr;
RKGfxTexture* Option_FS_TEX = nullptr;
RKGfxTexture* Option_VU_TEX = nullptr;
RKGfxTexture* Option_VD_TEX = nullptr;
RKGfxTexture* credit_btn_TEX = nullptr;

// --- credits ---
RKGfxTexture* Credits2_TEX = nullptr;
RKGfxTexture* Credits3_TEX = nullptr;
RKGfxTexture* Credits4_TEX = nullptr;
RKGfxTexture* ShimmerExit_TEX = nullptr;
RKGfxTexture* ShimmerLight_TEX = nullptr;
RKGfxTexture* CopyRight_TEX = nullptr;
RKGfxTexture* CreditFmod_TEX = nullptr;

// --- level editor ---
RKGfxTexture* saveTEX = nullptr;
RKGfxTexture* loadTEX = nullptr;
RKGfxTexture* clearTEX = nullptr;
RKGfxTexture* playTEX = nullptr;
RKGfxTexture* editorExitTEX = nullptr;

// The file names are gathered in order so that one RKGfxTextureLoadMany call loads the whole list.
// `loaded` starts all null, so any slot the call leaves unset reads as a failed load.
void TexturesLoad(std::span<const TextureFile> files, int line, const char* func, const char* sourceFile)
{
	std::vector<const char*> names;
	for (const TextureFile& texture : files)
		names.push_back(texture.file);
	std::vector<RKGfxTexture*> loaded(files.size(), nullptr);
	// Both arrays hold files.size() entries, which is the count passed, and entry i of each
	// belongs to files[i].
	RKGfxTextureLoadMany(names.data(), loaded.data(), static_cast<u32>(files.size()));
	for (std::size_t i = 0; i < files.size(); ++i)
	{
		*files[i].handle = loaded[i];
		if (!loaded[i])
			RKAssertMesgFail(files[i].name, line, func, sourceFile, RK_MESG_CREATE_TEXTURE);
	}
}

void TexturesUnload(std::span<const TextureFile> files)
{
	for (const TextureFile& texture : files)
	{
		// Each stored value is passed as it is. Setting the handle to null afterwards means a
		// later unload of the same list passes null instead of a texture that was already
		// unloaded.
		RKGfxTextureUnload(*texture.handle);
		*texture.handle = nullptr;
	}
}
