// Level 3: the reference level. Moving platforms, falling and push blocks
// from its file are drawn but keep the default box.
#include "core/GameStateMgr.h"
#include "levels/LevelStates.h"

namespace
{
LevelState sLevel;

LevelData Data()
{
	LevelData d  = LevelDataReference(GS_LEVEL_2);
	d.moverBoxes = false;
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_2)
