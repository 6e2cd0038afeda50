// Torch aim and camera clamp, the chasing wall's zone, the tutorial zones.
#include "PhysicsBed.h"
#include "SoundLog.h"

#include "RKGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace bed;

namespace
{

// The stream the moving wall zone is expected to start.
const char* const kChaseMusic = "ULTIMATE CHALLENGE - Corporate MSCSPR1_61.ogg";

// Sets the cursor globals that TorchAimUpdate reads. The fixture sets them back to 0 because no
// bed resets them.
void SetCursor(int x, int y)
{
	gRKInputCursorX = x;
	gRKInputCursorY = y;
}

struct Camera
{
	f32 x, y;
};

// Reads the camera back after TorchAimUpdate may have clamped it.
Camera GetCamera()
{
	Camera c{};
	RKGfxGetCamPosition(&c.x, &c.y);
	return c;
}

class TorchAim : public ::testing::Test
{
protected:
	TorchAim()
	{
		// The tests set the camera on the player at (100, 50). The cursor at the origin pixel then
		// points at the player itself.
		player = world.AddPlayer(100.0f, 50.0f);
		mask   = world.Add(11, 0.0f, 0.0f);
	}
	// The cursor and camera are globals that outlive the test, so both are put back to 0 here.
	~TorchAim() override
	{
		SetCursor(0, 0);
		RKGfxSetCamPosition(0.0f, 0.0f);
	}

	PhysicsBed   world;
	GameObjInst* player = nullptr;
	GameObjInst* mask   = nullptr;
};

TEST_F(TorchAim, FourAxisDirectionsInBothGravities)
{
	struct Case
	{
		int cx, cy;
		f32 normal, inverted;
	};
	// the cursor origin is the pixel (391, 280)
	const Case cases[] = {
		{392, 280, 0.0f, -0.0f},
		{391, 279, 90.0f, -270.0f},
		{391, 281, 270.0f, -90.0f},
		{390, 280, 180.0f, -180.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "cursor " << c.cx << ", " << c.cy);
		SetCursor(c.cx, c.cy);
		// Reset before each call, because TorchAimUpdate may move the camera when it clamps it.
		RKGfxSetCamPosition(100.0f, 50.0f);
		EXPECT_FLOAT_EQ(TorchAimUpdate(mask, player, false), c.normal);
		// the inverted aim uses the camera as the caller set it (on the player)
		RKGfxSetCamPosition(100.0f, 50.0f);
		EXPECT_FLOAT_EQ(TorchAimUpdate(mask, player, true), c.inverted);
	}
	// The mask is left on the player's position.
	EXPECT_EQ(mask->posCurr.x, 100.0f);
	EXPECT_EQ(mask->posCurr.y, 50.0f);
}

TEST_F(TorchAim, DiagonalAndFarCursor)
{
	RKGfxSetCamPosition(100.0f, 50.0f);
	// 100 pixels right and 100 up gives 45°. 100 left and 100 down gives 225°.
	SetCursor(391 + 100, 280 - 100);
	EXPECT_FLOAT_EQ(TorchAimUpdate(mask, player, false), 45.0f);
	RKGfxSetCamPosition(100.0f, 50.0f);
	SetCursor(391 - 100, 280 + 100);
	EXPECT_FLOAT_EQ(TorchAimUpdate(mask, player, false), 225.0f);
}

TEST_F(TorchAim, CameraHeldWithinTheLevelLimits)
{
	struct Case
	{
		Camera set;
		bool   inverted;
		Camera expected;
	};
	// Normal gravity clamps x to ±1155 and y to −250..335, and values on an edge or inside stay as
	// set. Inverted gravity mirrors y: 400 → −335, −400 → 250, 20 → −20.
	const Case cases[] = {
		{{2000.0f, 400.0f}, false, {1155.0f, 335.0f}},
		{{-2000.0f, -400.0f}, false, {-1155.0f, -250.0f}},
		{{1155.0f, 335.0f}, false, {1155.0f, 335.0f}},
		{{-1155.0f, -250.0f}, false, {-1155.0f, -250.0f}},
		{{10.0f, 20.0f}, false, {10.0f, 20.0f}},
		// mirrored with the inverted world
		{{0.0f, 400.0f}, true, {0.0f, -335.0f}},
		{{0.0f, -400.0f}, true, {0.0f, 250.0f}},
		{{10.0f, 20.0f}, true, {10.0f, -20.0f}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "camera " << c.set.x << ", " << c.set.y << " inverted " << c.inverted);
		RKGfxSetCamPosition(c.set.x, c.set.y);
		TorchAimUpdate(mask, player, c.inverted);
		const Camera cam = GetCamera();
		EXPECT_EQ(cam.x, c.expected.x);
		EXPECT_EQ(cam.y, c.expected.y);
	}
}

TEST_F(TorchAim, InvertedAimUsesTheClampedCameraHeight)
{
	// The player between the clamped camera height (335) and the camera as set
	// (400), the cursor at the origin: the aim points down from the player.
	player->posCurr = {0.0f, 360.0f};
	SetCursor(391, 280);
	RKGfxSetCamPosition(0.0f, 400.0f);
	EXPECT_FLOAT_EQ(TorchAimUpdate(mask, player, true), -270.0f);
	RKGfxSetCamPosition(0.0f, 400.0f);
	// Had the camera stayed at 400, the player at 360 would sit below the cursor and this call
	// would give 90. The expected 270 shows the aim is measured from the clamped 335.
	EXPECT_FLOAT_EQ(TorchAimUpdate(mask, player, false), 270.0f);
}

TEST_F(TorchAim, CursorOnThePlayerKeepsThePreviousAngle)
{
	RKGfxSetCamPosition(100.0f, 50.0f);
	SetCursor(391, 279);
	ASSERT_FLOAT_EQ(TorchAimUpdate(mask, player, false), 90.0f);
	RKGfxSetCamPosition(100.0f, 50.0f);
	// The cursor on the player gives a zero offset. The call returns the angle kept from the call
	// before, 90, and not a new one.
	SetCursor(391, 280);
	const f32 angle = TorchAimUpdate(mask, player, false);
	EXPECT_FALSE(std::isnan(angle));
	EXPECT_FLOAT_EQ(angle, 90.0f);

	// A null player or a null mask returns that same kept angle.
	EXPECT_FLOAT_EQ(TorchAimUpdate(mask, nullptr, false), 90.0f);  // no player: nothing moves
	const f32 noMask = TorchAimUpdate(nullptr, player, false);
	EXPECT_FLOAT_EQ(noMask, 90.0f);
}

class MovingWallZone : public ::testing::Test
{
protected:
	MovingWallZone()
	{
		// The frame counter is a global, so it is zeroed for each test.
		gMovingWallFrames = 0;
		// The vertical speed of 7 lets the tests check that the zone update leaves velCurr.y
		// alone.
		wall              = world.Add(PUSH_BLOCK, 0.0f, 0.0f, 0.0f, 7.0f);
	}

	void Update(f32 x, f32 zoneMin = -1751.0f, f32 zoneMax = 1058.0f)
	{
		wall->posCurr.x = x;
		MovingWallZoneUpdate(wall, 95.0f, {zoneMin, 11.0f}, {zoneMax, -11.0f});
	}

	SoundLog     sounds;
	PhysicsBed   world;
	GameObjInst* wall = nullptr;
};

TEST_F(MovingWallZone, RunsOnlyStrictlyInsideTheZone)
{
	struct Case
	{
		f32 x;
		f32 vx;
	};
	// The edges −1751 and 1058 count as outside, and vx stays 0 there. Only the three inside cases
	// set vx to 95 and add to the frame count.
	const Case cases[] = {{-1751.0f, 0.0f}, {-1750.9f, 95.0f}, {0.0f, 95.0f}, {1057.9f, 95.0f}, {1058.0f, 0.0f}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.x);
		Update(c.x);
		EXPECT_EQ(wall->velCurr.x, c.vx);
		EXPECT_EQ(wall->velCurr.y, 7.0f);
	}
	EXPECT_EQ(gMovingWallFrames, 3);

	// With min equal to max no x is strictly inside, so nothing starts.
	Update(-1751.0f, -1751.0f, -1751.0f);  // the empty zone before the trigger
	EXPECT_EQ(wall->velCurr.x, 0.0f);
}

TEST_F(MovingWallZone, MusicSwitchesOnceOnTheFirstFrameInside)
{
	// Outside the zone nothing plays. The first frame inside starts the chase music.
	Update(-1800.0f);
	EXPECT_TRUE(sounds.musicStarted.empty());
	Update(0.0f);
	ASSERT_EQ(sounds.musicStarted.size(), 1u);
	EXPECT_EQ(sounds.musicStarted[0], kChaseMusic);
	// Odd values of i put the wall inside 25 times. With the earlier frame that makes 26, and
	// leaving and coming back never restarts the music.
	for (int i = 0; i < 50; ++i)
		Update(i % 2 ? 0.0f : 2000.0f);  // out and back in
	EXPECT_EQ(sounds.musicStarted.size(), 1u);
	EXPECT_EQ(gMovingWallFrames, 26);

	// A null wall must simply return.
	MovingWallZoneUpdate(nullptr, 95.0f, {-1.0f, 0.0f}, {1.0f, 0.0f});
}

class TutorialZones : public ::testing::Test
{
protected:
	TutorialZones()
	{
		// The tutorial box pointers are globals. The destructor clears them so later tests do not
		// see a tutorial level running.
		player        = world.AddPlayer(0.0f, 0.0f);
		gTutorialBox1 = world.Add(TEXTBOX, 0.0f, 0.0f);
		gTutorialBox2 = world.Add(TEXTBOX, 0.0f, 0.0f);
		gTutorialBox3 = world.Add(TEXTBOX, 0.0f, 0.0f);
		gTutorialBox1Shown = gTutorialBox2Shown = gTutorialBox3Shown = false;
	}
	~TutorialZones() override
	{
		gTutorialBox1 = gTutorialBox2 = gTutorialBox3 = nullptr;
		gTutorialBox1Shown = gTutorialBox2Shown = gTutorialBox3Shown = false;
	}

	// The zone spans −100..100 by −50..50. Mode 1 and key '9' are the defaults.
	void Check(GameObjInst* box, f32 x, f32 y, int mode = 1, u8 key = '9')
	{
		player->posCurr = {x, y};
		TutorialZoneCheck(box, {-100.0f, -50.0f}, {100.0f, 50.0f}, mode, key, player);
	}

	PhysicsBed   world;
	GameObjInst* player = nullptr;
};

TEST_F(TutorialZones, ShownExactlyWhileStrictlyInside)
{
	struct Case
	{
		f32  x, y;
		bool shown;
	};
	const Case cases[] = {
		{0.0f, 0.0f, true},      {-100.0f, 0.0f, false}, {99.9f, 0.0f, true}, {100.0f, 0.0f, false},
		{0.0f, -50.0f, false},   {0.0f, 49.9f, true},    {0.0f, 50.0f, false}, {500.0f, 500.0f, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
		// The flag starts as the opposite of the expected result, so the check must write it.
		// Edges count as outside.
		gTutorialBox2Shown = !c.shown;
		Check(gTutorialBox2, c.x, c.y);
		EXPECT_EQ(gTutorialBox2Shown, c.shown);
		EXPECT_FALSE(gTutorialBox1Shown);
		EXPECT_FALSE(gTutorialBox3Shown);
	}
}

TEST_F(TutorialZones, KeysShowInOtherModesAndNothingHides)
{
	// In mode 0, holding '9' shows box 1 even outside the zone.
	Keys::Update({'9'});
	Check(gTutorialBox1, 500.0f, 0.0f, 0);
	EXPECT_TRUE(gTutorialBox1Shown);
	Keys::Update({});
	Check(gTutorialBox1, 500.0f, 0.0f, 0);
	EXPECT_TRUE(gTutorialBox1Shown) << "mode 0 never hides";

	// In mode 2 Esc shows box 3 from outside the zone. Box 2 stays shown inside the zone after the
	// keys are released.
	Keys::Update({KEY_ESC});
	Check(gTutorialBox3, 500.0f, 0.0f, 1);
	EXPECT_FALSE(gTutorialBox3Shown) << "Esc does nothing in mode 1";
	Check(gTutorialBox3, 500.0f, 0.0f, 2);
	EXPECT_TRUE(gTutorialBox3Shown);
	Check(gTutorialBox2, 0.0f, 0.0f, 2);
	EXPECT_TRUE(gTutorialBox2Shown);
	Keys::Update({});
	Check(gTutorialBox2, 0.0f, 0.0f, 2);
	EXPECT_TRUE(gTutorialBox2Shown);
}

TEST_F(TutorialZones, OtherBoxesChangeNoFlag)
{
	GameObjInst* other = world.Add(TEXTBOX, 0.0f, 0.0f);
	Keys::Update({KEY_ESC, '9'});
	for (int mode : {0, 1, 2})
	{
		// A box other than the three tutorial pointers, or a null box, changes no flag in any
		// mode.
		Check(other, 0.0f, 0.0f, mode);
		Check(nullptr, 0.0f, 0.0f, mode);
	}
	gTutorialBox1 = gTutorialBox2 = gTutorialBox3 = nullptr;  // the tutorial level is not running
	Check(nullptr, 0.0f, 0.0f, 1);
	EXPECT_FALSE(gTutorialBox1Shown);
	EXPECT_FALSE(gTutorialBox2Shown);
	EXPECT_FALSE(gTutorialBox3Shown);

	// A null player must be ignored.
	TutorialZoneCheck(other, {-1.0f, -1.0f}, {1.0f, 1.0f}, 1, '9', nullptr);
}

}  // namespace
