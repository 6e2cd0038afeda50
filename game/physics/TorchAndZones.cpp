// Torch aim with the camera clamp, the chasing wall's zone and the tutorial
// text-box zones.
#include "physics/PlayerPhysics.h"
#include "physics/PhysicsCommon.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "audio/FmodSound.h"

#include <climits>
#include <cmath>

int gMovingWallFrames = 0;

GameObjInst* gTutorialBox1 = nullptr;
GameObjInst* gTutorialBox2 = nullptr;
GameObjInst* gTutorialBox3 = nullptr;
bool gTutorialBox1Shown = false;
bool gTutorialBox2Shown = false;
bool gTutorialBox3Shown = false;

using namespace physics;

namespace
{

// The level's camera limits (centre of the view).
constexpr f32 kCamMinX = -1155.0f;
constexpr f32 kCamMaxX = 1155.0f;
constexpr f32 kCamMinY = -250.0f;
constexpr f32 kCamMaxY = 335.0f;

// The cursor is measured from this pixel, not from the window's centre.
constexpr int kCursorOriginX = 391;
constexpr int kCursorOriginY = 280;

constexpr f32 kPi = 3.1415925f;

// Returned while the cursor sits exactly on the player (no direction).
f32 sLastAimAngle = 0.0f;

f32 clamp(f32 v, f32 lo, f32 hi)
{
	if (v < lo)
		v = lo;
	if (v > hi)
		v = hi;
	return v;
}

bool* tutorialFlagOf(const GameObjInst* box)
{
	if (box == nullptr)
		return nullptr;
	if (box == gTutorialBox1)
		return &gTutorialBox1Shown;
	if (box == gTutorialBox2)
		return &gTutorialBox2Shown;
	if (box == gTutorialBox3)
		return &gTutorialBox3Shown;
	return nullptr;
}

}  // namespace

AABB CameraClamp()
{
	return AABB{RKVec2{kCamMinX, kCamMinY}, RKVec2{kCamMaxX, kCamMaxY}};
}

f32 TorchAimUpdate(GameObjInst* lightMask, GameObjInst* player, bool inverted)
{
	if (player == nullptr)
		return sLastAimAngle;

	if (lightMask != nullptr)
		lightMask->posCurr = player->posCurr;

	int cx = 0;
	int cy = 0;
	RKInputGetCursorPosition(&cx, &cy);
	RKVec2 c = {static_cast<f32>(cx - kCursorOriginX), static_cast<f32>(-(cy - kCursorOriginY))};

	f32 camX = 0.0f;
	f32 camY = 0.0f;
	RKGfxGetCamPosition(&camX, &camY);
	camX = clamp(camX, kCamMinX, kCamMaxX);
	camY = clamp(camY, kCamMinY, kCamMaxY);

	// The inverted world is drawn mirrored in y, so is the camera.
	if (inverted)
	{
		camY = -camY;
		c.y  = -c.y;
	}
	RKGfxSetCamPosition(camX, camY);
	if (inverted)
		camY = -camY;

	const RKVec2 d   = {c.x - player->posCurr.x + camX, c.y - player->posCurr.y + camY};
	const f32    len = std::sqrt(d.x * d.x + d.y * d.y);
	if (!(len > 0.0f))
		return sLastAimAngle;
	const RKVec2 n = {d.x / len, d.y / len};

	f32 angle = std::acos(n.x) * 180.0f / kPi;
	if (n.y < 0.0f)
		angle = 360.0f - angle;
	if (inverted)
		angle = -angle;
	sLastAimAngle = angle;
	return angle;
}

void MovingWallZoneUpdate(GameObjInst* wall, f32 speed, RKVec2 zoneMin, RKVec2 zoneMax)
{
	if (wall == nullptr)
		return;
	if (zoneMin.x < wall->posCurr.x && wall->posCurr.x < zoneMax.x)
	{
		wall->velCurr.x = speed;
		// Stops at the top instead of wrapping, which would switch the music again.
		if (gMovingWallFrames < INT_MAX)
			++gMovingWallFrames;
		if (gMovingWallFrames == 1)
		{
			FmodSound::LoadMusic("ULTIMATE CHALLENGE - Corporate MSCSPR1_61.ogg");
			FmodSound::PlayMusic(false);
		}
	}
	else
	{
		wall->velCurr.x = 0.0f;
	}
}

void TutorialZoneCheck(GameObjInst* box, RKVec2 zoneMin, RKVec2 zoneMax, int mode, u8 key, GameObjInst* player)
{
	if (player == nullptr)
		return;
	bool* shown = tutorialFlagOf(box);
	if (shown == nullptr)
		return;

	const RKVec2& pos    = player->posCurr;
	const bool    inside = zoneMin.x < pos.x && pos.x < zoneMax.x && zoneMin.y < pos.y && pos.y < zoneMax.y;

	if (mode == 0 && RKInputCheckTriggered(key))
		*shown = true;
	if (mode == 1 && inside)
		*shown = true;
	if (mode != 1 && RKInputCheckTriggered(kKeyEsc))
		*shown = true;
	if (mode == 1 && !inside)
		*shown = false;
}
