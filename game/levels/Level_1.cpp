// Level 2: the reference level without the restart key. Moving platforms,
// falling and push blocks from its file are neither drawn nor given their own
// boxes.
#include "core/GameStateMgr.h"
#include "levels/LevelStates.h"

namespace
{
LevelState sLevel;

LevelData Data()
{
	LevelData d   = LevelDataReference(GS_LEVEL_1);
	d.restartKey  = false;
	d.moverBoxes  = false;
	d.drawsMovers = false;
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_1)
