// Captured frames of the levels, saved under GW_TEST_OUTPUT_DIR/levels for a
// person to look at, each with the few pixel checks that tell it is right.
#include "LevelBed.h"

#include "physics/PlayerPhysics.h"

using namespace bed;

namespace
{
// The player on the room's floor at x = -600 is drawn at pixel (400, 495):
// the camera stops at y = -250.
constexpr int kPlayerPx = 400, kPlayerPy = 495;

Image Capture(u32 state, const std::string& name, const std::vector<Obj>& room, int frames,
              std::pair<int, int> cursor = {600, 495}, bool inverted = false)
{
	S()        = Script{};
	R()        = Record{};
	S().level  = state;
	S().frames = frames;
	const fs::path file = OutputDir() / (name + ".png");
	fs::remove(file);
	S().captureAt[frames] = file;
	for (int frame = 2; frame <= frames; ++frame)
		S().input[frame] = Pump({}, cursor.first, cursor.second);
	S().beforeUpdate = [inverted](int) { gGravityInverted = gGravityInverted || inverted; };
	LevelRun::RunIn(Folder(name, RoomFiles(room)));
	return LoadPng(file);
}
}  // namespace

class LevelPictures : public LevelRun
{
};

TEST_F(LevelPictures, EachLevelsFirstFrameShowsThePlayerInTheTorchlight)
{
	const char* names[] = {"", "first_level1", "first_level2", "first_level3", "first_level4", "first_level5"};
	for (u32 state : kLevels)
	{
		SCOPED_TRACE(names[state]);
		const Image image = Capture(state, names[state], Room(), 3);
		ASSERT_EQ(image.width, 800);
		EXPECT_GT(image.Mean(kPlayerPx, kPlayerPy, 4), 40.0) << "player not lit";
		EXPECT_GT(image.Mean(kPlayerPx + 120, kPlayerPy - 20, 6), 30.0) << "the cone toward the cursor not lit";
		// far from the torch: black, but half-dark in the tutorial
		const double far = image.Mean(300, 250, 10);
		if (state == GS_LEVEL_0)
			EXPECT_GT(far, 15.0);
		else
			EXPECT_LT(far, 3.0);
	}
}

TEST_F(LevelPictures, TheConeTurnsWithTheCursor)
{
	const Image right = Capture(GS_LEVEL_2, "cone_right", Room(), 3, {700, 495});
	const Image left  = Capture(GS_LEVEL_2, "cone_left", Room(), 3, {100, 495});
	EXPECT_GT(right.Mean(kPlayerPx + 150, kPlayerPy - 20), right.Mean(kPlayerPx - 150, kPlayerPy - 20) + 20.0);
	EXPECT_GT(left.Mean(kPlayerPx - 150, kPlayerPy - 20), left.Mean(kPlayerPx + 150, kPlayerPy - 20) + 20.0);
}

TEST_F(LevelPictures, Level2DoesNotDrawAPushBlock)
{
	// The player at x = 700, the push block at 800 in the cone; level 3 draws it.
	const Image level2 = Capture(GS_LEVEL_1, "pushblock_level2", Room(700), 3, {650, 470});
	const Image level3 = Capture(GS_LEVEL_2, "pushblock_level3", Room(700), 3, {650, 470});
	// the block's picture at 100 to the right of the player, 25 up
	const double with = level3.Mean(kPlayerPx + 100, kPlayerPy - 20, 4);
	const double without = level2.Mean(kPlayerPx + 100, kPlayerPy - 20, 4);
	EXPECT_GT(std::abs(with - without), 15.0) << "with " << with << ", without " << without;
}

TEST_F(LevelPictures, SpikesShowTheirVertexColourOpaque)
{
	// The row of spikes at (60, -470) just right of the player at x = -20.
	const Image image = Capture(GS_LEVEL_2, "spikes", Room(-20), 3, {600, 520});
	// the brightest pixel of the row's tips: lavender 0xE6E6FA at full strength
	std::array<int, 3> brightest{};
	for (int y = kPlayerPy + 10; y <= kPlayerPy + 25; ++y)
		for (int x = kPlayerPx + 20; x <= kPlayerPx + 130; ++x)
			if (image.Brightness(x, y) > std::max({brightest[0], brightest[1], brightest[2]}))
				brightest = image.At(x, y);
	EXPECT_EQ(brightest, (std::array<int, 3>{0xE6, 0xE6, 0xFA}));
}

TEST_F(LevelPictures, UnderInvertedGravityTheWorldIsMirrored)
{
	const Image image = Capture(GS_LEVEL_2, "mirrored", Room(-600, 0), 3, {600, 300}, true);
	ASSERT_EQ(image.width, 800);
	// the player at y = 0 is drawn at -90 with its light, not where y = 0 is
	EXPECT_GT(image.Mean(400, 390, 4), 40.0);
	EXPECT_LT(image.Mean(400, 300, 4), 3.0);
}
