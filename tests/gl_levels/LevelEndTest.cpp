// How a level ends, through the real main loop with a scratch progress file:
// the first of the win and the loss decides. A hero who has lost and then
// walks into the portal still gets the lose screen and the level select, with
// nothing recorded; a won level stays won whatever befalls the hero after.
//
// Frame 1 sees a frame time of 0, every later frame 1/60 s in f32.
#include "LevelBed.h"

#include "core/SaveFolder.h"

using namespace bed;

namespace
{
const std::string kProgress = "000000\r\n2\r\n1";

// A spike row and, a short walk east of it, the portal.
constexpr int kSpikeX  = -700;
constexpr int kPortalX = -500;
constexpr int kBetween = -600;  // touching neither
std::vector<Obj> SpikeBesideThePortal(int playerX)
{
	return Floor(playerX, -445, {{TYPE_SPIKES_UP, kSpikeX, -458}, {TYPE_PORTAL, kPortalX, -442}});
}

bool Overlap(const AABB& a, const AABB& b)
{
	return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The frame in which a win or loss seen first in frame `at` leads on: the end
// timer starts with that frame's time step, which is 0 in frame 1.
int EndFrame(int at)
{
	return at + FramesUntil(3.0f, false) - (at > 1 ? 1 : 0);
}

class LevelEnd : public SavedGameRun
{
protected:
	LevelEnd() : SavedGameRun("gw_level_end", kProgress, "") {}
};
}  // namespace

TEST_F(LevelEnd, TheFirstOfWinAndLossDecides)
{
	enum class Ender
	{
		LastLife,  // one life left: the spike takes it
		Battery,   // the battery empty and the darkness all but complete
	};
	struct Case
	{
		const char* what;
		u32         state;
		int         playerX;
		Ender       ender;
		u8          walkKey;  // held from frame 60, when the first end is settled
		bool        wonFirst;
	};
	const Case cases[] = {
		{"last life on the spike, then the portal", GS_LEVEL_2, kSpikeX, Ender::LastLife, 'D', false},
		{"tutorial: last life on the spike, then the portal", GS_LEVEL_0, kSpikeX, Ender::LastLife, 'D', false},
		{"battery out beside the portal, then the portal", GS_LEVEL_3, kBetween, Ender::Battery, 'D', false},
		{"won, then the battery runs out", GS_LEVEL_2, kPortalX, Ender::Battery, 0, true},
		{"won, then the last life on the spike", GS_LEVEL_1, kPortalX, Ender::LastLife, 'A', true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		S()        = Script{};
		R()        = Record{};
		S().level  = c.state;
		S().frames = 400;
		std::ofstream(save_ / "States.txt", std::ios::binary) << kProgress;
		if (c.walkKey)
			S().input[60] = Pump({{c.walkKey, true}});
		S().beforeUpdate = [&c](int frame) {
			if (frame != 1)
				return;
			LevelState& level = Writable(c.state);
			if (c.ender == Ender::LastLife)
				level.lives = 1;
			else
			{
				level.vars.batteryElapsed = level.vars.batteryLife;
				level.vars.fadeOpacity    = 0.99f;
			}
		};
		int  wonAt = 0, lostAt = 0, portalAt = 0;
		bool ended = false;  // the last life or the light gone
		S().afterUpdate = [&](int frame) {
			const LevelState& level = View(c.state);
			if (level.vars.won && !wonAt)
				wonAt = frame;
			if (level.vars.lost && !lostAt)
				lostAt = frame;
			if (Overlap(level.player->boundingBox, FirstOf(level, TYPE_PORTAL)->boundingBox) && !portalAt)
			{
				portalAt = frame;
				// for a person to look at: the end screen shown in the portal
				S().captureAt[frame + 2] = OutputDir() / (std::string("end_in_portal_") +
				                                          (c.wonFirst ? "won_" : "lost_") +
				                                          std::to_string(&c - cases) + ".png");
			}
			ended = ended || level.lives <= 0 || level.vars.fadeOpacity >= 1.0f;
		};
		Run(Folder("end", RoomFiles(SpikeBesideThePortal(c.playerX))));

		const LevelVars& v = View(c.state).vars;
		ASSERT_TRUE(ended) << "the life or the light ran out";
		ASSERT_GT(portalAt, 0) << "the hero reached the portal";
		std::string recorded = kProgress;
		if (c.wonFirst)
		{
			EXPECT_EQ(wonAt, 1);
			EXPECT_EQ(lostAt, 0) << "a won level is never lost";
			EXPECT_EQ(v.loseOpacity, 0.0f) << "no lose screen";
			EXPECT_EQ(R().next, Data(c.state).nextStateOnWin);
			EXPECT_EQ(R().nextAtFrame, EndFrame(wonAt));
			recorded[c.state - GS_LEVEL_0] = '1';
		}
		else
		{
			ASSERT_GT(lostAt, 0);
			EXPECT_LT(lostAt, portalAt) << "lost before the portal";
			EXPECT_EQ(wonAt, 0) << "a lost level is never won";
			EXPECT_EQ(v.winOpacity, 0.0f) << "no win screen";
			EXPECT_GT(v.loseOpacity, 1.0f) << "the lose screen, faded in";
			EXPECT_EQ(R().next, GS_LEVEL_SELECT);
			EXPECT_EQ(R().nextAtFrame, EndFrame(lostAt)) << "the end timer runs once a frame";
		}
		EXPECT_EQ(SaveFileRead(save_ / "States.txt"), recorded);
	}
}
