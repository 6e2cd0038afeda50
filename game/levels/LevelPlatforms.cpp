// The scripted moving platforms of levels 4 and 5.
#include "levels/LevelScripts.h"

void Level3PlatformScript(LevelState&)
{
	// Until the script is in, the platforms drift at their start velocities.
}

void Level4PlatformScript(LevelState&) {}
