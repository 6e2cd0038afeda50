// The tutorial level's additions to the frame: its three text boxes, each
// shown while the player stands in its zone, and the falling block that
// lifts while the player stands beside it.
#include "levels/LevelScripts.h"

#include "physics/PlayerPhysics.h"

namespace
{
struct TutorialZone
{
	GameObjInst* const* box;
	RKVec2              min, max;
};

// The zones meet nowhere (2 and 3 only touch at y -300, which neither holds).
const TutorialZone kZones[] = {
	{&gTutorialBox1, {-1550.0f, -510.0f}, {-1150.0f, -400.0f}},
	{&gTutorialBox2, {-900.0f, -510.0f}, {-600.0f, -300.0f}},
	{&gTutorialBox3, {-1000.0f, -300.0f}, {-800.0f, -200.0f}},
};
constexpr int kShowWhileInside = 1;
constexpr u8  kUnusedKey       = '9';  // only the mode the tutorial never uses reads it

// While the player's centre is strictly inside, the block rises.
constexpr RKVec2 kLiftMin   = {-1080.0f, -515.0f};
constexpr RKVec2 kLiftMax   = {-900.0f, -455.0f};
constexpr f32    kLiftSpeed = 50.0f;
}  // namespace

void Level0TutorialZones(LevelState& level)
{
	for (const TutorialZone& zone : kZones)
		TutorialZoneCheck(*zone.box, zone.min, zone.max, kShowWhileInside, kUnusedKey, level.player);
}

void Level0FallingBlockTrigger(LevelState& level)
{
	const RKVec2& p = level.player->posCurr;
	// Set again every frame: gravity takes its share in between, and once the
	// player leaves, the upward speed it keeps turns into the fall back.
	if (level.fallingBlock && kLiftMin.x < p.x && p.x < kLiftMax.x && kLiftMin.y < p.y && p.y < kLiftMax.y)
		level.fallingBlock->velCurr.y = kLiftSpeed;
}
