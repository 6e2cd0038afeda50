// A play-test has no loss, but a player more than a screen beyond what the
// clamped camera can show is out of the level for good: the play-test ends
// there as Esc ends it and he is put back, at rest, where PLAY found him, so
// SAVE writes him there. Inside that space nothing changes: Esc leaves him
// where he got to.
//
// The camera's centre stays within x -1155..1155 and y -250..335 and shows
// 400 by 300 units around it, so a player is out below -1150, or, under
// inverted gravity (the world drawn mirrored at y = -(y + 90)), above 1145.
#include "EditorBed.h"

#include "editor/EditorLevelFile.h"
#include "physics/PlayerPhysics.h"

using namespace edbed;

namespace
{
constexpr RKVec2 kStand{-200, -100};  // over the platform below

struct Walk
{
	const char* name;
	int         holdD;   // frames D is held from the fifth play-test frame
	bool        flip;    // a left click in the fifth play-test frame
	int         escAt;   // the play-test frame Esc is released in
	bool        lost;    // out of the level before Esc
	bool        (*beyond)(RKVec2 pos);
};

bool BelowTheLevel(RKVec2 pos)
{
	return pos.y < -1150.0f;
}
bool AboveTheMirroredLevel(RKVec2 pos)
{
	return pos.y > 1145.0f;
}

// D held 2.5 s walks him off the platform: he is below the view when D is
// released and out of the level about a second later; Esc comes after 8 s.
// Flipped, he rises off his platform.
const Walk kWalks[] = {
	{"WalkedOffHisPlatform", 150, false, 480, true, BelowTheLevel},
	{"FlippedUnderNoCeiling", 0, true, 480, true, AboveTheMirroredLevel},
	{"StoppedWhileStillInside", 150, false, 155, false, BelowTheLevel},
};

void PrintTo(const Walk& walk, std::ostream* out)
{
	*out << walk.name;
}

struct Sample
{
	bool   playTest;
	bool   inverted;
	RKVec2 pos, vel, hand, camera;
	f32    dt;
};

class PlayTestLeaving : public Editor, public testing::WithParamInterface<Walk>
{
};

TEST_P(PlayTestLeaving, OutOfTheLevelHeIsPutBackAndSavedWherePlayFoundHim)
{
	const Walk& walk = GetParam();
	int f = Place(kStart, kPalettePlatform, {-200, -140});
	f = Place(f, kPalettePlayer, kStand);
	f = Name(f, "Lost");
	After(f - 1, [] {
		// no other test's flip or jump carries into this one
		EditorPlayTestResetForTests();
		gGravityInverted = false;
		gGrounded = gJumping = gWallBlocked = gLanded = gWallJumpLock = false;
		gPushedRight = gBounceRequest = gRockSoundArmed = false;
	});
	static RKVec2 handAtPlay;
	After(f, [] { handAtPlay = View().scene->hand->posCurr; });
	f = Click(f, kPlay);
	const int first = f;  // the first play-test frame
	if (walk.holdD)
	{
		Key(first + 5, 'D', true);
		Key(first + 5 + walk.holdD, 'D', false);
	}
	if (walk.flip)
		Tap(first + 5, RK_VK_LBUTTON);
	Key(first + walk.escAt - 1, RK_VK_ESCAPE, true);
	Key(first + walk.escAt, RK_VK_ESCAPE, false);
	const int esc = first + walk.escAt;

	static std::vector<Sample> run;
	run.clear();
	for (int frame = first; frame <= esc; ++frame)
		After(frame, [] {
			const GameObjInst& player = *View().scene->player;
			Sample s{View().playTest, gGravityInverted, player.posCurr, player.velCurr, View().scene->hand->posCurr,
			         {}, gFrameTime};
			RKGfxGetCamPosition(&s.camera.x, &s.camera.y);
			run.push_back(s);
		});
	f = Click(esc + 2, kSave);
	Point(f, kYes);
	f = Click(f + 1, kYes);
	S().lastFrame = f + 2;
	Run();

	ASSERT_EQ(run.size(), static_cast<size_t>(walk.escAt + 1));
	size_t ended = 0;  // the frame the play-test ended in
	while (ended < run.size() && run[ended].playTest)
		++ended;
	ASSERT_LT(ended, run.size()) << "never ended";
	ASSERT_GT(ended, 0u);
	const Sample& last = run[ended - 1];  // his last frame in play
	const Sample& end  = run[ended];
	EXPECT_FALSE(end.inverted);
	EXPECT_EQ(end.camera.x, 0.0f) << "the editing view is back";
	EXPECT_EQ(end.camera.y, 0.0f);
	EXPECT_EQ(end.vel.x, 0.0f) << "at rest";
	EXPECT_EQ(end.vel.y, 0.0f);
	for (size_t i = ended; i < run.size(); ++i)
		EXPECT_FALSE(run[i].playTest) << "frame " << i;
	EXPECT_FALSE(walk.beyond(last.pos)) << "still in play out of the level: " << last.pos.y;

	const auto saved = [](RKVec2 pos) {
		return "3\r\n-200\r\n-140\r\n8\r\n" + std::to_string(LevelFileCoordinate(pos.x)) + "\r\n" +
		       std::to_string(LevelFileCoordinate(pos.y)) + "\r\n";
	};
	if (walk.lost)
	{
		EXPECT_LT(ended, run.size() - 1) << "out of the level, yet the play-test ran until Esc";
		// his next step would have taken him out: it ends in the frame he leaves
		const RKVec2 next{last.pos.x + last.vel.x * last.dt, last.pos.y + last.vel.y * last.dt};
		EXPECT_TRUE(walk.beyond(next)) << "ended before he left: " << last.pos.y;
		EXPECT_EQ(end.pos.x, kStand.x);
		EXPECT_EQ(end.pos.y, kStand.y);
		EXPECT_EQ(end.hand.x, handAtPlay.x) << "his hand comes back with him";
		EXPECT_EQ(end.hand.y, handAtPlay.y);
		EXPECT_EQ(ReadFile(save_ / "Lost.txt"), saved(kStand));
	}
	else
	{
		EXPECT_EQ(ended, run.size() - 1) << "ended by Esc";
		EXPECT_LT(end.pos.y, -550.0f) << "below all the camera can show";
		EXPECT_EQ(ReadFile(save_ / "Lost.txt"), saved(end.pos));
	}
}

INSTANTIATE_TEST_SUITE_P(Walks, PlayTestLeaving, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });
}  // namespace
