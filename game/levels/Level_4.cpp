// Level 5: one platform travels around a rectangle. The small light mask, no
// flicker screen, no restart key.
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "levels/LevelScripts.h"
#include "levels/LevelStates.h"

namespace
{
LevelState sLevel;

constexpr u32 kBuildOrder[] = {11, 20, 18, 19, 80, 2,  33, 34, 3,  4,  5,  27, 28, 6,  7,  8,  9,  14, 13, 10, 12, 32, 15,
                               16, 39, 17, 29, 30, 40, 41, 68, 69, 70, 71, 72, 79, 82, 46, 75, 76, 77, 78, 96, 97, 95, 98};

void CreateExtras(LevelState& level, RKVec2& pos)
{
	pos                      = RKVec2{-200.0f, -200.0f};
	level.movingPlatforms[0] = LevelCreate(level, TYPE_PLATFORM_MOVING, 1.0f, pos);
}

LevelData Data()
{
	LevelData d      = LevelDataReference(GS_LEVEL_4);
	d.buildOrder     = kBuildOrder;
	d.textures       = kLevelTexturesLast;
	d.bigLightMask   = false;
	d.lightMaskScale = 3.5f;
	d.flickerScreen  = false;
	d.restartKey     = false;
	d.hooks          = {.createExtras = CreateExtras, .scriptedPlatforms = Level4PlatformScript};
	return d;
}
const LevelData kLevelData = Data();
}  // namespace

LEVEL_STATE_DEFINE(GameStateLevel_4)
