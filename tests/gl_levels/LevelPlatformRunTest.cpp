// The scripted stones through the real main loop: each level that has them
// hands its script to the frame, so a bouncer turns at its bounds and the
// fifth level's stone leaves its start downwards. Without the script a
// bouncer would keep its first speed and slide on past its bound.
#include "LevelBed.h"

#include <cmath>

using namespace bed;

namespace
{
class LevelPlatformRun : public LevelRun
{
};

TEST_F(LevelPlatformRun, EachLevelsStonesFollowTheirScript)
{
	struct Case
	{
		u32         level;
		const char* file;
		int         platform;
		bool        vertical;
		f32         low, high;  // the bounds of its axis; the run must turn inside them
		bool        bounces;
	};
	const Case cases[] = {
	    {GS_LEVEL_3, "Level4.txt", 0, false, -350.0f, 109.0f, true},
	    {GS_LEVEL_3, "Level4.txt", 3, true, -450.0f, 0.0f, true},
	    {GS_LEVEL_4, "Level5.txt", 0, true, -320.0f, -30.0f, false},  // down its left edge first
	    {GS_LEVEL_5, "Level6.txt", 0, false, -350.0f, 109.0f, true},
	};
	constexpr int kFrames = 360;  // a bouncer's first run of 459 units takes 4.6 s
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.file + std::string(" platform ") + std::to_string(c.platform));
		S()        = Script{};
		R()        = Record{};
		S().level  = c.level;
		S().frames = kFrames;
		std::vector<f32> along;
		S().afterUpdate = [&](int) {
			const GameObjInst* platform = View(c.level).movingPlatforms[c.platform];
			ASSERT_NE(platform, nullptr);
			along.push_back(c.vertical ? platform->posCurr.y : platform->posCurr.x);
		};
		Run(Folder(c.file, {{c.file, LevelText(Room())}}));
		ASSERT_EQ(along.size(), static_cast<std::size_t>(kFrames));
		const auto [lowest, highest] = std::minmax_element(along.begin(), along.end());
		EXPECT_GT(*highest - *lowest, 50.0f) << "the stone never moved along its axis";
		// a velocity set in one frame moves the stone from the next, so it turns a little past its bound
		EXPECT_GE(*lowest, c.low - 5.0f);
		EXPECT_LE(*highest, c.high + 5.0f);
		if (c.bounces)
		{
			EXPECT_LT(along.back(), *highest - 5.0f) << "the stone did not turn back at its bound";
		}
	}
}
}  // namespace
