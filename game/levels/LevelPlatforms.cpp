// The scripted moving platforms: the fourth level's four bouncers, which
// stand still while gravity flips, and the fifth level's platform around a
// rectangle. A velocity set here moves the platform from the next frame on,
// so each turns a little past its bound.
#include "levels/LevelScripts.h"

#include <span>

namespace
{
constexpr f32 kSpeed = 100.0f;

// A platform going back and forth along one axis between two bounds.
struct Bouncer
{
	bool vertical;
	f32  low, high;
};

const Bouncer kFourthLevelBouncers[] = {
	{false, -350.0f, 109.0f},
	{false, 101.0f, 560.0f},
	{false, 715.0f, 980.0f},
	{true, -450.0f, 0.0f},
};

f32& Along(RKVec2& v, const Bouncer& b)
{
	return b.vertical ? v.y : v.x;
}

// Bounces the platforms, and carries out a freeze or a release the gravity
// flip has asked for; a release replaces what the bounds just set. Each
// platform keeps its own speed along its own axis while frozen.
void BouncePlatforms(LevelState& level, std::span<const Bouncer> bouncers)
{
	LevelVars& v = level.vars;
	for (std::size_t i = 0; i < bouncers.size(); ++i)
	{
		GameObjInst* platform = level.movingPlatforms[i];
		if (platform == nullptr || v.platformsFrozen)
			continue;
		const f32 at = Along(platform->posCurr, bouncers[i]);
		if (at > bouncers[i].high)
			Along(platform->velCurr, bouncers[i]) = -kSpeed;
		if (at < bouncers[i].low)
			Along(platform->velCurr, bouncers[i]) = kSpeed;
	}
	if (!v.platformFreezePending)
		return;
	for (std::size_t i = 0; i < bouncers.size(); ++i)
	{
		GameObjInst* platform = level.movingPlatforms[i];
		if (platform == nullptr)
			continue;
		f32& speed = Along(platform->velCurr, bouncers[i]);
		if (v.platformsFrozen)
		{
			v.platformSavedVel[i] = speed;
			speed                 = 0.0f;
		}
		else
			speed = v.platformSavedVel[i];
	}
	v.platformFreezePending = false;
}

// The fifth level's path: down the left side, right along the bottom, up the
// right side, left along the top. Each leg ends at a fixed coordinate, so
// the laps do not drift.
constexpr f32 kPathLeft = -200.0f, kPathRight = 318.0f, kPathBottom = -320.0f, kPathTop = -30.0f;
}  // namespace

void Level3PlatformScript(LevelState& level)
{
	BouncePlatforms(level, kFourthLevelBouncers);
}

void Level5PlatformScript(LevelState& level)
{
	// The sixth level's one platform is the fourth level's first.
	BouncePlatforms(level, std::span(kFourthLevelBouncers, 1));
}

void Level4PlatformScript(LevelState& level)
{
	GameObjInst* platform = level.movingPlatforms[0];
	if (platform == nullptr)
		return;
	int&          leg = level.vars.platformPathState;
	const RKVec2& p   = platform->posCurr;
	RKVec2&       vel = platform->velCurr;
	// The eight tests in order, each seeing what the one before changed, so a
	// leg that ends hands over to the next in the same frame.
	if (leg == 0 && p.y > kPathBottom)
		vel.y = -kSpeed;
	if (leg == 0 && p.y <= kPathBottom)
	{
		leg   = 1;
		vel.y = 0.0f;
	}
	if (leg == 1 && p.x < kPathRight)
		vel.x = kSpeed;
	if (leg == 1 && p.x >= kPathRight)
	{
		leg   = 2;
		vel.x = 0.0f;
	}
	if (leg == 2 && p.y < kPathTop)
		vel.y = kSpeed;
	if (leg == 2 && p.y >= kPathTop)
	{
		leg   = 3;
		vel.y = 0.0f;
	}
	if (leg == 3 && p.x > kPathLeft)
		vel.x = -kSpeed;
	if (leg == 3 && p.x <= kPathLeft)
	{
		leg   = 0;
		vel.x = 0.0f;
	}
}
