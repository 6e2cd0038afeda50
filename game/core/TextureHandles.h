// Texture handles shared between states. A handle is named for its use; every
// state that draws with one loads an image into it in its Load and unloads it
// in its Unload, so a handle may hold different pictures in different states.
// Each handle is declared here once, whichever group of states uses it.
#pragma once

#include "RKGraphics.h"

// --- levels (built-in levels, sixth level, user level, credits) ---

// --- front end (main menu, level select) ---

// --- level editor ---
