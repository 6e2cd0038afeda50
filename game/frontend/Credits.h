// The credits (GS_CREDITS): a small level through which the character walks
// on its own, left to right past the credit pictures, to a fade to black and
// the level select. Built on the level template (levels/Level.h).
#pragma once

void CreditsLoad();
void CreditsInit();
void CreditsUpdate();
void CreditsDraw();
void CreditsFree();
void CreditsUnload();
