// Globals that carry the player's progress between states: the attribute
// points the level select sets from the progress file and the levels read,
// and the user level's name typed in the level select or the editor.
#pragma once

#include <string>

extern int         gBatteryPoints;  // 0 to 3: each adds 10 s of battery
extern int         gHealthPoints;   // 0 to 3: each adds a life
extern std::string gUserLevelName;  // at most 19 characters of the glyph table
