// Level 4, the reference level: four platforms bounce between fixed bounds
// and stand still while gravity flips, and a falling block of its own.
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "levels/LevelScripts.h"
#include "levels/LevelStates.h"

namespace
{
LevelState sLevel;

void CreateExtras(LevelState& level, RKVec2& pos)
{
	const RKVec2 alongX{100.0f, 0.0f}, alongY{0.0f, 100.0f};
	level.movingPlatforms[0] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, RKVec2{-350.0f, -400.0f}, &alongX);
	level.movingPlatforms[1] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, RKVec2{560.0f, -200.0f}, &alongX);
	level.movingPlatforms[2] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, RKVec2{715.0f, -400.0f}, &alongX);
	level.movingPlatforms[3] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, RKVec2{1415.0f, -400.0f}, &alongY);
	pos                      = RKVec2{232.0f, 0.0f};
	LevelCreate(level, TYPE_FALLING_BLOCK, 1.0f, pos);
}

LevelData Data()
{
	LevelData d = LevelDataReference(GS_LEVEL_3);
	d.hooks     = {.createExtras = CreateExtras, .scriptedPlatforms = Level3PlatformScript};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_3)
