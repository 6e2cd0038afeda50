// Definitions of the shared texture handles (see TextureHandles.h); each is
// null until a state's Load fills it.
#include "core/TextureHandles.h"

// --- levels (built-in levels, sixth level, user level, credits) ---

// --- front end (main menu, level select) ---

// --- level editor ---
