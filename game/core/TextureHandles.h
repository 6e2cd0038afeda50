// Texture handles shared between states. A handle is named for its use; every
// state that draws with one loads an image into it in its Load and unloads it
// in its Unload, so a handle may hold different pictures in different states.
// Each handle is declared here once, whichever group of states uses it.
#pragma once

#include "RKGraphics.h"

// --- levels (built-in levels, sixth level, user level, credits) ---
extern RKGfxTexture* charTEX;
extern RKGfxTexture* char_leftTEX;
extern RKGfxTexture* char_handTEX;
extern RKGfxTexture* horiTEX;
extern RKGfxTexture* verTEX;
extern RKGfxTexture* torchTEX;
extern RKGfxTexture* backgroundTEX;
extern RKGfxTexture* power1Tex;
extern RKGfxTexture* SideBarTex;
extern RKGfxTexture* SideBarBgTex;
extern RKGfxTexture* Exit_PORTAL_TEX;
extern RKGfxTexture* TYPE_BATTERYP_TEX;
extern RKGfxTexture* Invert_Up_TEX;
extern RKGfxTexture* Invert_Down_TEX;
extern RKGfxTexture* cursorTEX;
extern RKGfxTexture* BlackScreen_TEX;
extern RKGfxTexture* HUD_Design_TEX;
extern RKGfxTexture* Yes_btn_TEX;
extern RKGfxTexture* No_btn_TEX;
extern RKGfxTexture* AreYouSureTEX;

// --- front end (main menu, level select) ---
extern RKGfxTexture* font_TEX;
extern RKGfxTexture* TEX_INDCATOR_TEX;

// --- level editor ---
extern RKGfxTexture* saveTEX;
extern RKGfxTexture* loadTEX;
extern RKGfxTexture* clearTEX;
extern RKGfxTexture* playTEX;
extern RKGfxTexture* editorExitTEX;
