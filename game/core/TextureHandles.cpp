// Definitions of the shared texture handles (see TextureHandles.h); each is
// null until a state's Load fills it.
#include "core/TextureHandles.h"

// --- levels (built-in levels, sixth level, user level, credits) ---
RKGfxTexture* charTEX = nullptr;
RKGfxTexture* char_leftTEX = nullptr;
RKGfxTexture* char_handTEX = nullptr;
RKGfxTexture* horiTEX = nullptr;
RKGfxTexture* verTEX = nullptr;
RKGfxTexture* torchTEX = nullptr;
RKGfxTexture* backgroundTEX = nullptr;
RKGfxTexture* power1Tex = nullptr;
RKGfxTexture* SideBarTex = nullptr;
RKGfxTexture* SideBarBgTex = nullptr;
RKGfxTexture* Exit_PORTAL_TEX = nullptr;
RKGfxTexture* TYPE_BATTERYP_TEX = nullptr;
RKGfxTexture* Invert_Up_TEX = nullptr;
RKGfxTexture* Invert_Down_TEX = nullptr;
RKGfxTexture* cursorTEX = nullptr;
RKGfxTexture* BlackScreen_TEX = nullptr;
RKGfxTexture* HUD_Design_TEX = nullptr;
RKGfxTexture* Yes_btn_TEX = nullptr;
RKGfxTexture* No_btn_TEX = nullptr;
RKGfxTexture* AreYouSureTEX = nullptr;

// --- front end (main menu, level select) ---
RKGfxTexture* font_TEX = nullptr;
RKGfxTexture* TEX_INDCATOR_TEX = nullptr;

// --- level editor ---
RKGfxTexture* saveTEX = nullptr;
RKGfxTexture* loadTEX = nullptr;
RKGfxTexture* clearTEX = nullptr;
RKGfxTexture* playTEX = nullptr;
RKGfxTexture* editorExitTEX = nullptr;
