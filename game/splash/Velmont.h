// The splash screen, the game's first state: the studio's picture, then the
// logo, each fading in, staying and fading out on black, then the main menu.
// Enter, Esc, Space or a left click fade out the picture on screen and go on
// to the menu.
#pragma once

#include "RKGraphics.h"

// Shared texture handles, loaded by VelmontLoad and unloaded by VelmontUnload.
extern RKGfxTexture* Velmont_TEX;
extern RKGfxTexture* TeamLogoTEX;

void VelmontLoad();
void VelmontInit();
void VelmontUpdate();
void VelmontDraw();
void VelmontFree();
void VelmontUnload();
