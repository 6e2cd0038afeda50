// The tutorial level's additions to the frame.
#include "levels/LevelScripts.h"

void Level0TutorialZones(LevelState&)
{
	// The text boxes stay hidden until their zones are in.
}

void Level0FallingBlockTrigger(LevelState&) {}
