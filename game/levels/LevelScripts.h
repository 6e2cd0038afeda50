// The per-level scripts of the frame: the tutorial's zones and falling-block
// trigger, and the scripted moving platforms.
#pragma once

#include "levels/Level.h"

void Level0TutorialZones(LevelState& level);        // after the player's movement
void Level0FallingBlockTrigger(LevelState& level);  // after the torch aim
void Level3PlatformScript(LevelState& level);       // bouncing platforms, frozen while flipping
void Level4PlatformScript(LevelState& level);       // one platform around a rectangle
void Level5PlatformScript(LevelState& level);       // the sixth level's one bouncer
