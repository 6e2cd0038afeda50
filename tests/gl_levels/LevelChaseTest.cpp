// The sixth level through the real main loop: the boulder that waits, rolls
// once the player drops into the pit, stops at the end of its run, and the
// catch that dims the view, takes a life and puts player and boulder back.
// Frame 1 sees a frame time of 0, every later frame 1/60 s.
#include "LevelBed.h"

#include "audio/RecordingAudioLayer.h"
#include "core/SaveFolder.h"
#include "physics/PlayerPhysics.h"
#include "support/ScratchFolder.h"

using namespace bed;

namespace
{
// Runs the sixth level, the chase, through the real program with LevelBed and checks it frame by
// frame. LevelChaseRun::Play writes Level6.txt from a ChaseRoom layout and runs it for a set
// number of frames. Unless a test installs its own afterUpdate, Play stores one Snap per frame via
// Take, and At(frame) reads them back counting from 1. NextCase clears the shared script, record
// and snapshots so one test can run a table of cases in turn, and WallNear parks the boulder
// beside the player once Init has placed both. Tests change the level through Writable and Chase
// from callbacks that run after Init, while the player and boulder exist.
const f32 kDt = static_cast<f32>(1.0 / 60.0);
// File name of the chase music, compared with the recorded stream and play calls and removed in
// the case that runs without assets.
const char* const kChaseTrack = "ULTIMATE CHALLENGE - Corporate MSCSPR1_61.ogg";
// Where Init puts the boulder, as the Init test checks, and where a catch puts it back.
constexpr f32 kWallStartX = -1750.0f;

const LevelState& Six()
{
	return View(GS_LEVEL_5);
}
// Casts away const so tests can move the boulder, set triggered or set the fade timer between
// calls of the level's functions.
LevelChase& Chase()
{
	return const_cast<LevelChase&>(GameStateLevel_5ChaseForTests());
}

// The chase's ground: a floor with its top at -530 under the whole run, the
// ledge under the catch's restart point (top -208), the player at (x, y).
std::vector<Obj> ChaseRoom(int x, int y, std::vector<Obj> extra = {})
{
	std::vector<Obj> room;
	// Long platforms every 150 units from x -2025 to 1575, 25 pieces at y -540, lie under the
	// boulder's whole run.
	for (int fx = -2025; fx <= 1575; fx += 150)
		room.push_back({TYPE_PLATFORM_LONG, fx, -540});
	// A catch puts the player back on this ledge; tests that start the player there use (-1469,
	// -183).
	room.push_back({TYPE_PLATFORM, -1469, -218});
	room.insert(room.end(), extra.begin(), extra.end());
	// Extra objects go into the file before the player, so they come earlier in file order.
	room.push_back({TYPE_PLAYER, x, y});
	return room;
}
// On the floor, inside the trigger pit, about 190 units right of the boulder.
constexpr int kPitX = -1300, kFloorY = -505;

// Counts the slots LevelIsType reports as TYPE_HP_CELL, the HUD's life icons, which the tests
// compare with lives.
int IconCount(const LevelState& level)
{
	int icons = 0;
	for (const GameObjInst& inst : level.tables.sGameObjInstList)
		icons += LevelIsType(inst, TYPE_HP_CELL) ? 1 : 0;
	return icons;
}

// What a frame left behind.
struct Snap
{
	// Positions and the wall's velocity are copied by value, so a snapshot does not change when
	// later frames move the objects.
	RKVec2 player, wall, wallVel;
	// caught holds vars.pushedRight, which these tests read as the rolling boulder pushing the
	// player in that frame's collision pass.
	bool   triggered, caught, paused, lost, invulnerable;
	f32    timer;
	// phase 0 while the view dims with the timer rising, 1 while it brightens with the timer
	// falling.
	int    phase, lives, icons;
};
// Called from afterUpdate, so each Snap is the state a frame's Update left.
Snap Take()
{
	const LevelState& level = Six();
	const LevelChase& chase = Chase();
	return Snap{level.player->posCurr, chase.wall->posCurr, chase.wall->velCurr, chase.triggered,
	            level.vars.pushedRight, level.paused, level.vars.lost, level.invulnerable,
	            chase.fadeTimer, chase.fadePhase, level.lives, IconCount(level)};
}

class LevelChaseRun : public LevelRun
{
protected:
	void SetUp() override
	{
		LevelRun::SetUp();
		// HOME moves to a scratch folder per test, and the save folder it returns is created so
		// the win can write States.txt there.
		saves_ = home_.UseAsHome();
		fs::create_directories(saves_);
	}

	// Runs the sixth level on the objects, recording every frame of the run.
	void Play(const std::vector<Obj>& objects, int frames, const std::set<std::string>& leftOut = {})
	{
		// frames counts every frame of the whole run, across restarts, because the bed quits once
		// record.frames reaches it.
		S().level  = GS_LEVEL_5;
		S().frames = frames;
		// A test that sets its own afterUpdate replaces this recorder and pushes Take itself when
		// it still needs snaps_.
		if (!S().afterUpdate)
			S().afterUpdate = [this](int) { snaps_.push_back(Take()); };
		// Folder makes one directory per test and name, links every asset except the shipped level
		// files, and writes this level's file.
		const fs::path dir = Folder("chase", {{"Level6.txt", LevelText(objects)}});
		// Assets named here are removed after linking, so the run goes on without them.
		for (const std::string& file : leftOut)
			fs::remove(dir / file);
		Run(dir);
	}
	// A fresh script for the next case of a table; paused from frame 2 on when asked.
	void NextCase(bool paused = false)
	{
		// SetUp ran once for the whole test, so each case of a table clears what the previous case
		// left.
		S()    = Script{};
		R()    = Record{};
		snaps_ = {};
		if (paused)
		{
			// Escape goes down in frame 2's pump and up in frame 3's, a single press; the cases
			// read paused at frame 3.
			S().input[2] = Pump({{RK_VK_ESCAPE, true}});
			S().input[3] = Pump({{RK_VK_ESCAPE, false}});
		}
	}
	// The boulder put `gap` units left of the player's box at the start, so a
	// chase catches within a few frames.
	static void WallNear(f32 gap = 6.0f)
	{
		// Runs after Init, so this position overrides kWallStartX. The boulder's face is 253 units
		// right of its centre and scale/6 is taken as the player's half width. For a player at
		// -1300 with scale s and the default gap, the centre goes to -1300 - s/6 - 259.
		S().afterInit = [gap] {
			const GameObjInst& player = *Six().player;
			Chase().wall->posCurr.x   = player.posCurr.x - player.scale / 6.0f - 253.0f - gap;
		};
	}
	// The first frame (from 1) whose collision pass saw the rolling wall catch.
	int FirstCaught() const
	{
		// snaps_[i] is frame i + 1; 0 means no frame saw a catch, which callers reject with
		// ASSERT_GT.
		for (size_t i = 0; i < snaps_.size(); ++i)
			if (snaps_[i].caught)
				return static_cast<int>(i) + 1;
		return 0;
	}
	// .at throws for a frame past the run instead of reading beyond the vector.
	const Snap& At(int frame) const { return snaps_.at(static_cast<size_t>(frame - 1)); }

	ScratchFolder     home_{"gw_chase"};
	fs::path          saves_;
	// One per frame of the whole run, restarts included, in order.
	std::vector<Snap> snaps_;
};
}  // namespace

// ---- the trigger, the safety floor and the wall's run ------------------------------

TEST_F(LevelChaseRun, TheTriggerIsStrictAndActsWhilePausedWithoutMovingTheWall)
{
	struct Case
	{
		f32  x, y;
		bool paused, triggers;
	};
	// The cases pair points on each side of the pit's edges: x -1114 stays outside and -1114.5
	// triggers, y -390 stays outside and -390.5 triggers. So the bounds are strict and lie between
	// those halves. The last three repeat them paused, and the trigger still fires.
	const Case cases[] = {
		{-1114.0f, -505.0f, false, false}, {-1114.5f, -505.0f, false, true}, {-1300.0f, -390.0f, false, false},
		{-1300.0f, -390.5f, false, true},  {-1114.0f, -505.0f, true, false}, {-1114.5f, -505.0f, true, true},
		{-1300.0f, -390.5f, true, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << (c.paused ? ") paused" : ")"));
		NextCase(c.paused);
		// on the ledge, outside the pit, then held at the case's place from frame 3
		S().beforeUpdate = [&c](int frame) {
			if (frame < 3)
				return;
			Writable(Six().player).posCurr = RKVec2{c.x, c.y};
			Writable(Six().player).velCurr = RKVec2{0.0f, 0.0f};
		};
		// The player starts on the ledge, outside the pit, so frames 1 and 2 do not trigger.
		Play(ChaseRoom(-1469, -183), 4);
		EXPECT_FALSE(At(2).triggered);
		EXPECT_EQ(At(3).paused, c.paused);
		EXPECT_EQ(At(3).triggered, c.triggers);
		// 95 is the boulder's rolling speed; it is set in the trigger's frame even while paused.
		EXPECT_EQ(At(3).wallVel.x, c.triggers ? 95.0f : 0.0f);
		EXPECT_EQ(gMovingWallFrames, c.triggers ? 2 : 0);
		// Unpaused, frame 3 already rolls one step: -1750 + 95/60, about -1748.42.
		if (c.paused || !c.triggers)
			EXPECT_EQ(At(4).wall.x, kWallStartX) << "nothing moves while paused";
		else
			EXPECT_EQ(At(3).wall.x, kWallStartX + 95.0f * kDt) << "rolls from the trigger's frame on";
	}
}

TEST_F(LevelChaseRun, TheSafetyFloorPutsAFallingPlayerBackPausedOrNot)
{
	struct Case
	{
		f32  y;
		bool paused;
		f32  expected, tolerance;  // unpaused, the frame's own fall follows
	};
	// The lowest y kept is -545; half a unit below it, the player goes back to -505, the floor's
	// standing height.
	const Case cases[] = {
		{-545.0f, true, -545.0f, 0.0f},
		{-545.5f, true, -505.0f, 0.0f},
		{-545.0f, false, -545.0f, 1.0f},
		{-545.5f, false, -505.0f, 1.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.y << (c.paused ? " paused" : ""));
		NextCase(c.paused);
		// Set only before frame 3's Update, so that Update applies the floor's rule to the new y.
		S().beforeUpdate = [&c](int frame) {
			if (frame == 3)
				Writable(Six().player).posCurr = RKVec2{200.0f, c.y};
		};
		// nothing under the player: only the floor's rule holds it
		Play({{TYPE_PLAYER, 200, 0}}, 3);
		EXPECT_NEAR(At(3).player.y, c.expected, c.tolerance);
		EXPECT_EQ(At(3).player.x, 200.0f) << "x is kept";
		EXPECT_EQ(At(3).lives, 3) << "no life is lost";
	}
}

TEST_F(LevelChaseRun, TheTriggeredWallRollsAtItsSpeedAndStopsAtTheEndOfItsRun)
{
	// The boulder starts 18 units short of its stop at 1058. At 95/60, about 1.583 a frame, it
	// gets there in about 12 of the 30 frames.
	S().afterInit = [] { Chase().wall->posCurr.x = 1040.0f; };
	Play(ChaseRoom(kPitX, kFloorY), 30);
	// The player starts inside the pit, so frame 1 triggers; frame 1 has zero time, so the boulder
	// first moves in frame 2.
	ASSERT_TRUE(At(1).triggered) << "the player starts in the pit";
	int stop = 0;
	// Each frame advances exactly one step until x reaches 1058; the first frame at or past 1058
	// is the stop.
	for (int frame = 2; frame <= 30 && !stop; ++frame)
	{
		EXPECT_NEAR(At(frame).wall.x - At(frame - 1).wall.x, 95.0f * kDt, 1e-3f) << frame;
		if (At(frame).wall.x >= 1058.0f)
			stop = frame;
	}
	ASSERT_GT(stop, 0) << "reached the end of its run";
	// The last step overshoots 1058 by less than one step.
	EXPECT_LT(At(stop).wall.x, 1058.0f + 95.0f * kDt);
	for (int frame = stop + 1; frame <= 30; ++frame)
	{
		ASSERT_EQ(At(frame).wall.x, At(stop).wall.x) << "stopped, frame " << frame;
		ASSERT_EQ(At(frame).wallVel.x, 0.0f);
	}
	// The boulder's y stays at -380 the whole run.
	EXPECT_EQ(At(30).wall.y, -380.0f);
	EXPECT_FALSE(At(30).caught);
}

// ---- the catch ---------------------------------------------------------------------

TEST_F(LevelChaseRun, ACatchDimsTakesOneLifePutsBothBackAndBrightensAgain)
{
	// Six units of gap make the catch come within a few frames of the trigger in frame 1.
	WallNear();
	// Moves the cursor to view pixel (40, 480) from frame 2, so the capture shows the boulder's
	// face lit.
	S().input[2] = Pump({}, 40, 480);  // the torch on the boulder
	S().captureAt[6]  = OutputDir() / "chase_rolling.png";
	// At the first caught frame, a capture is scheduled six frames on, when the timer has reached
	// about 0.6, partway through the dimming.
	S().afterUpdate   = [this](int frame) {
		snaps_.push_back(Take());
		if (Take().caught && FirstCaught() == frame)
			S().captureAt[frame + 6] = OutputDir() / "chase_catch_dimming.png";
	};
	Play(ChaseRoom(kPitX, kFloorY), 120);
	const int first = FirstCaught();
	// The catch cannot come in frame 1, where the boulder has not moved yet.
	ASSERT_GT(first, 1) << "the rolling boulder reached the player";
	EXPECT_EQ(At(first).lives, 3);

	// the sequence's frame n is frame first + n
	for (int n = 1; n <= 19; ++n)
	{
		SCOPED_TRACE(n);
		// While the view dims, the timer rises 0.1 a frame, from 0.1 at n = 1 to 1.9 at n = 19,
		// and no life is taken yet.
		const Snap& s = At(first + n);
		EXPECT_EQ(s.phase, 0);
		EXPECT_NEAR(s.timer, 0.1f * static_cast<f32>(n), 1e-4f);
		EXPECT_EQ(s.lives, 3);
		EXPECT_TRUE(s.caught) << "pushed along by the boulder";
	}
	// At n = 20 the catch peaks: lives go from 3 to 2, phase turns to 1 with the timer held at
	// 1.9, and the boulder is back at its start.
	const Snap& reset = At(first + 20);
	EXPECT_EQ(reset.lives, 2);
	EXPECT_EQ(reset.icons, 2) << "the HUD follows";
	EXPECT_EQ(reset.phase, 1);
	EXPECT_NEAR(reset.timer, 1.9f, 1e-4f);
	EXPECT_EQ(reset.wall.x, kWallStartX);
	EXPECT_EQ(reset.wall.y, -380.0f);
	// the frame's collision pass still sees the boxes of before the reset
	EXPECT_NEAR(reset.player.x, -1469.0f, 2.0f);
	EXPECT_NEAR(reset.player.y, -183.0f, 1.0f);
	EXPECT_FALSE(reset.invulnerable) << "a catch gives no invulnerability";
	EXPECT_GT(At(first + 21).wall.x, kWallStartX) << "rolls on while the view brightens";

	// While the view brightens, phase stays 1 and the timer falls every frame for 18 frames.
	for (int n = 21; n <= 38; ++n)
	{
		EXPECT_EQ(At(first + n).phase, 1) << n;
		EXPECT_LT(At(first + n).timer, At(first + n - 1).timer) << n;
	}
	// At n = 39 the sequence ends with phase 0 and the timer at or just below 0.
	const Snap& end = At(first + 39);
	EXPECT_EQ(end.phase, 0);
	EXPECT_LE(end.timer, 0.0f);
	EXPECT_GT(end.timer, -0.05f) << "left where the last step put it";
	// The reset also clears triggered, so the boulder stops a frame later.
	EXPECT_FALSE(end.triggered);
	EXPECT_EQ(At(first + 40).wallVel.x, 0.0f);
	EXPECT_EQ(At(120).wall.x, end.wall.x) << "waits where it stopped";
	EXPECT_EQ(At(120).lives, 2);
	EXPECT_FALSE(At(120).triggered) << "the player waits on the ledge, out of the pit";

	// Both images were written during the run; the checks compare mean brightness around (120,
	// 430) and (300, 70).
	const Image rolling = LoadPng(OutputDir() / "chase_rolling.png");
	const Image dimmed  = LoadPng(OutputDir() / "chase_catch_dimming.png");
	// the boulder's face in the torchlight, and the HUD
	EXPECT_LT(dimmed.Mean(120, 430, 20), rolling.Mean(120, 430, 20) * 0.7) << "the view dims";
	EXPECT_LT(dimmed.Mean(300, 70, 20), rolling.Mean(300, 70, 20) * 0.7) << "the HUD dims too";
}

TEST_F(LevelChaseRun, ASpikeAndACatchInOneFrameTakeTwoIconsAndOneScream)
{
	// Sound state is reset and audio goes through the recording layer, so every play call is
	// logged.
	FmodSoundResetForTests();
	recording::S() = recording::State{};
	AudLayerUse(&recording::kLayer);
	// frame 3: the player on a spike while a catch reaches its peak
	S().beforeUpdate = [](int frame) {
		if (frame != 3)
			return;
		Writable(Six().player).posCurr       = RKVec2{600.0f, -505.0f};
		Writable(GS_LEVEL_5).vars.pushedRight = true;
		Chase().fadeTimer                     = 1.95f;
	};
	Play(ChaseRoom(0, kFloorY, {{TYPE_SPIKE_UP, 600, -518}}), 4);
	int screams = 0;
	for (const recording::Call& call : recording::S().Of(recording::Op::Play))
		screams += call.file == "HUMAN-SCREAM_GEN-HDF-15252.wav" ? 1 : 0;
	// Restored before the checks, so a failing check still leaves the default audio layer for
	// later tests.
	FmodSoundResetForTests();
	AudLayerUse(nullptr);

	// Two lives go in one frame, from 3 to 1, and icons and livesShown follow.
	EXPECT_EQ(At(3).lives, 1);
	EXPECT_EQ(At(3).icons, 1);
	EXPECT_EQ(Six().livesShown, 1);
	EXPECT_EQ(At(3).phase, 1);
	EXPECT_TRUE(At(3).invulnerable) << "from the spike";
	EXPECT_EQ(screams, 1) << "the catch is silent";
}

TEST_F(LevelChaseRun, TheLastLifeTakenByACatchLeavesTheViewBlackAndLosesTheLevel)
{
	WallNear();
	// Wraps WallNear's callback so the boulder is placed first; then lives and livesShown are cut
	// to one.
	S().afterInit = [inner = S().afterInit] {
		inner();
		Writable(GS_LEVEL_5).lives = Writable(GS_LEVEL_5).livesShown = 1;
	};
	Play(ChaseRoom(kPitX, kFloorY), 80);
	const int first = FirstCaught();
	ASSERT_GT(first, 0);
	// A catch before frame 40 leaves room in the 80 frames for the reset at first + 20 and the
	// frames after it.
	ASSERT_LT(first, 40);
	const Snap& reset = At(first + 20);
	EXPECT_EQ(reset.lives, 0);
	EXPECT_TRUE(reset.lost) << "lost as any other loss";
	// After the loss, phase stays 1 with the timer at 1.9, so the view never brightens.
	for (int frame = first + 21; frame <= 80; ++frame)
	{
		ASSERT_EQ(At(frame).phase, 1) << frame;
		ASSERT_NEAR(At(frame).timer, 1.9f, 1e-4f) << "stays dimmed, frame " << frame;
	}
}

TEST_F(LevelChaseRun, RunningAwayMidCatchKeepsTheDimmingReached)
{
	WallNear();
	int runFrom = 0;
	// At the first caught frame, D is scheduled five frames on. S().input is read as the run goes,
	// so the late entry still takes effect.
	S().afterUpdate = [&](int frame) {
		snaps_.push_back(Take());
		if (!runFrom && snaps_.back().caught)
		{
			runFrom                  = frame + 5;
			S().input[runFrom]  = Pump({{'D', true}});
		}
	};
	Play(ChaseRoom(kPitX, kFloorY), 80);
	ASSERT_GT(runFrom, 0);
	// Two frames after the press the player is clear, and the timer is frozen partway, between 0.3
	// and 1.0.
	const f32 reached = At(runFrom + 2).timer;
	EXPECT_GT(reached, 0.3f);
	EXPECT_LT(reached, 1.0f);
	// From then on the timer stays exactly where it stopped with phase 0, so the view neither
	// finishes dimming nor brightens.
	for (int frame = runFrom + 2; frame <= 80; ++frame)
	{
		ASSERT_EQ(At(frame).timer, reached) << frame;
		ASSERT_EQ(At(frame).phase, 0);
		ASSERT_FALSE(At(frame).caught);
	}
	EXPECT_EQ(At(80).lives, 3);
	EXPECT_GT(At(80).wall.x, At(runFrom).wall.x) << "the boulder rolls on behind";
}

TEST_F(LevelChaseRun, PausingMidCatchFreezesTheCatchAndTheBoulder)
{
	WallNear();
	int pauseAt = 0;
	S().input[2] = Pump({}, 60, 420);
	S().afterUpdate   = [&](int frame) {
		snaps_.push_back(Take());
		if (!pauseAt && snaps_.back().caught)
		{
			// Escape pressed and released from pauseAt pauses the level, and the same pair ten
			// frames later resumes it. The capture lands at pauseAt + 4 on the whole-run count,
			// inside the pause.
			pauseAt                     = frame + 4;
			S().input[pauseAt]     = Pump({{RK_VK_ESCAPE, true}}, 60, 420);
			S().input[pauseAt + 1] = Pump({{RK_VK_ESCAPE, false}}, 60, 420);
			S().input[pauseAt + 10] = Pump({{RK_VK_ESCAPE, true}}, 60, 420);
			S().input[pauseAt + 11] = Pump({{RK_VK_ESCAPE, false}}, 60, 420);
			S().captureAt[R().frames + 8] = OutputDir() / "chase_paused.png";
		}
	};
	Play(ChaseRoom(kPitX, kFloorY), 60);
	ASSERT_GT(pauseAt, 0);
	// Frames pauseAt + 1 to pauseAt + 9 are paused, and both timer and boulder hold their values.
	for (int frame = pauseAt + 1; frame < pauseAt + 10; ++frame)
	{
		ASSERT_TRUE(At(frame).paused) << frame;
		ASSERT_EQ(At(frame).timer, At(pauseAt).timer);
		ASSERT_EQ(At(frame).wall.x, At(pauseAt).wall.x);
		ASSERT_EQ(At(frame).wallVel.x, 95.0f) << "the wall's speed is still set";
	}
	EXPECT_FALSE(At(pauseAt + 11).paused);
	EXPECT_GT(At(pauseAt + 12).timer, At(pauseAt).timer) << "goes on after the pause";
}

TEST_F(LevelChaseRun, AWallAtRestBlocksThePlayerButNeverCatches)
{
	struct Case
	{
		const char* name;
		f32         wallX;
		bool        triggered;
		int         platformX;
	};
	const Case cases[] = {
		{"parked at its start", kWallStartX, false, -1440},
		{"stopped at the end of its run", 1058.0f, true, 1360},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		NextCase();
		// Set after Init, so the boulder sits at the case's x, triggered as given, for the whole
		// run.
		S().afterInit = [&c] {
			Chase().wall->posCurr.x = c.wallX;
			Chase().triggered       = c.triggered;
		};
		// A held from frame 2 walks the player left toward the boulder.
		S().input[2] = Pump({{'A', true}});
		// a step whose top (-320) lies inside the boulder's band, right of its face
		Play(ChaseRoom(c.platformX, -295, {{TYPE_PLATFORM, c.platformX, -330}}), 40);
		// The boulder's face is 253 units right of its centre: -1497 for the parked case, 1311 for
		// the stopped one.
		const f32 face = c.wallX + 253.0f;
		for (int frame = 2; frame <= 40; ++frame)
		{
			// The player's left edge, x less 50/6, never goes more than 3 units into the face.
			ASSERT_GE(At(frame).player.x - 50.0f / 6.0f, face - 3.0f) << "held at the face, frame " << frame;
			ASSERT_FALSE(At(frame).caught) << frame;
		}
		EXPECT_LT(At(40).player.x, static_cast<f32>(c.platformX) - 20.0f) << "walked up to the boulder";
		EXPECT_EQ(At(40).wall.x, c.wallX);
		// A timer of 0 means no catch sequence ever started.
		EXPECT_EQ(At(40).timer, 0.0f);
		EXPECT_EQ(At(40).lives, 3);
	}
}

TEST_F(LevelChaseRun, ThePlatformTurnsBackPastItsRightBound)
{
	// Starts the first moving platform at x 105, just short of its right bound near 109, so the
	// turn comes within the 12 frames.
	S().afterInit = [] { Writable(Six().movingPlatforms[0]).posCurr.x = 105.0f; };
	std::vector<f32> x;
	S().afterUpdate = [&x](int) { x.push_back(Six().movingPlatforms[0]->posCurr.x); };
	Play(ChaseRoom(-1469, -183), 12);
	const auto turn = std::max_element(x.begin(), x.end());
	EXPECT_GT(*turn, 109.0f);
	// At 100 units a second a frame moves about 1.67, so the highest x is at most two steps past
	// 109.
	EXPECT_LT(*turn, 109.0f + 2.0f * 100.0f * kDt) << "turns within a frame of its bound";
	EXPECT_LT(x.back(), *turn) << "and comes back";
	EXPECT_EQ(Six().movingPlatforms[0]->posCurr.y, -400.0f);
}

// ---- winning, restarting, the music ------------------------------------------------

TEST_F(LevelChaseRun, TheWinSetsTheSixthFlagAndLeadsToTheCredits)
{
	// Progress before the run; the win turns the first line from 110100 into 110101 and keeps the
	// other lines.
	std::ofstream(saves_ / "States.txt", std::ios::binary) << "110100\r\n1\r\n2";
	// A portal just under the player's start, so the level is won in the first frames.
	Play(ChaseRoom(0, kFloorY, {{TYPE_PORTAL, 0, -502}}), 200);
	EXPECT_EQ(SaveFileRead(saves_ / "States.txt"), "110101\r\n1\r\n2");
	EXPECT_EQ(R().next, static_cast<u32>(GS_CREDITS));
	// 180 frames of 1/60 s make the three seconds.
	EXPECT_GT(R().nextAtFrame, 180) << "three seconds after the win";
	EXPECT_FALSE(R().levelSelect);
}

TEST_F(LevelChaseRun, TheChaseTrackStartsOncePerVisitAndAgainAfterARestart)
{
	FmodSoundResetForTests();
	recording::S() = recording::State{};
	AudLayerUse(&recording::kLayer);
	WallNear();
	int              run = 0;
	std::vector<int> framesOfRun;
	// The restart calls Init again, so run reads 2 during the second run.
	S().afterInit    = [inner = S().afterInit, &run] {
		inner();
		++run;
	};
	S().beforeUpdate = [&](int frame) {
		// after the first catch, back into the pit for a second chase
		if (run == 1 && frame == 60)
			Writable(Six().player).posCurr = RKVec2{kPitX, kFloorY};
	};
	// '0' in frame 70 of the first run restarts the level, so the 75-frame run ends five frames
	// into the second run.
	S().input[70] = Pump({{'0', true}});
	S().afterUpdate    = [&](int frame) {
		snaps_.push_back(Take());
		framesOfRun.push_back(frame);
	};
	Play(ChaseRoom(kPitX, kFloorY), 75);
	std::vector<std::string> streams, plays;
	// Keeps stream creations and plays of .ogg files, leaving out names that contain SCI-FI-PASS.
	for (const recording::Call& call : recording::S().calls)
		if (call.op == recording::Op::StreamCreate)
			streams.push_back(call.file);
		else if (call.op == recording::Op::Play && call.file.find(".ogg") != std::string::npos &&
		         call.file.find("SCI-FI-PASS") == std::string::npos)
			plays.push_back(call.file);
	FmodSoundResetForTests();
	AudLayerUse(nullptr);

	ASSERT_EQ(R().inits, 2);
	const std::string ambience = "SCI-FI-AMBIENCE_GEN-HDF-20485.ogg";
	EXPECT_EQ(streams, (std::vector<std::string>{ambience, kChaseTrack, kChaseTrack}));
	// the restart's Init plays what is loaded then: the chase track
	EXPECT_EQ(plays, (std::vector<std::string>{ambience, kChaseTrack, kChaseTrack, kChaseTrack}));
	// The second run has five frames, so the fifth snapshot from the end is its first frame.
	ASSERT_EQ(framesOfRun.back(), 5);
	const Snap& restarted = snaps_.at(snaps_.size() - 5);
	EXPECT_TRUE(restarted.triggered) << "the file's player starts in the pit";
	EXPECT_EQ(restarted.lives, 3);
	EXPECT_EQ(restarted.timer, 0.0f);
	EXPECT_EQ(restarted.phase, 0);
}

// ---- bad input ---------------------------------------------------------------------

TEST_F(LevelChaseRun, AnId34InTheFileIsASecondBoulderThatNeverRolls)
{
	std::vector<GameObjInst> seconds;
	// Each frame copies every moving-wall instance other than Chase().wall; ten frames give ten
	// copies of the file's extra boulder.
	S().afterUpdate = [this, &seconds](int) {
		snaps_.push_back(Take());
		for (const GameObjInst& inst : Six().tables.sGameObjInstList)
			if (LevelIsType(inst, TYPE_MOVING_WALL) && &inst != Chase().wall)
				seconds.push_back(inst);
	};
	Play(ChaseRoom(kPitX, kFloorY, {{TYPE_MOVING_WALL, 0, -380}}), 10);
	ASSERT_EQ(seconds.size(), 10u) << "one a frame";
	EXPECT_TRUE(At(10).triggered);
	EXPECT_GT(At(10).wall.x, kWallStartX) << "the level's own boulder rolls";
	const GameObjInst& second = seconds.back();
	EXPECT_EQ(second.posCurr.x, 0.0f);
	EXPECT_EQ(second.velCurr.x, 0.0f);
	// Its box reaches from 253 left of its x of 0 to 149 above its y of -380, yet its speed stays
	// 0.
	EXPECT_EQ(second.boundingBox.min.x, -253.0f);
	EXPECT_EQ(second.boundingBox.max.y, -380.0f + 149.0f);
}

TEST_F(LevelChaseRun, WithoutTheBoulderPictureAndTheChaseTrackTheChaseStillRuns)
{
	Play(ChaseRoom(kPitX, kFloorY), 10, {"boulder.png", kChaseTrack});
	EXPECT_TRUE(At(10).triggered);
	EXPECT_GT(At(10).wall.x, kWallStartX);
	// The run ended by the frame limit, not by a change of state.
	EXPECT_EQ(R().next, static_cast<u32>(GS_QUIT)) << R().console;
}

TEST_F(LevelChaseRun, ALevelWithoutItsPlayerGoesBackToTheLevelSelect)
{
	// With no player in the file, the level hands over to the level select before any Update, so
	// no frame is counted.
	Play({{TYPE_PLATFORM, 0, -540}}, 10);
	EXPECT_TRUE(R().levelSelect);
	EXPECT_EQ(R().frames, 0);
	const std::string line = "Level6.txt: the level has no player; back to the level select.\n";
	ASSERT_NE(R().console.find(line), std::string::npos) << R().console;
	// No second mention of Level6.txt follows the message.
	EXPECT_EQ(R().console.find("Level6.txt", R().console.find(line) + 1), std::string::npos) << "one line";
}

TEST_F(LevelChaseRun, AFileTooLargeForTheTableStillLeavesRoomForTheBoulderAndTheCatchQuad)
{
	// GAME_OBJ_INST_MAX platforms plus the player overflow the table; they are laid in rows of 30,
	// from y 2000 up.
	std::vector<Obj> crowded = {{TYPE_PLAYER, kPitX, kFloorY}};
	for (int i = 0; i < static_cast<int>(GAME_OBJ_INST_MAX); ++i)
		crowded.push_back({TYPE_PLATFORM, -1500 + (i % 30) * 100, 2000 + (i / 30) * 20});
	bool wall = false, catchQuad = false;
	// Checked in afterInit, once Init has tried to make the boulder and the catch quad.
	S().afterInit = [&] {
		wall = Chase().wall != nullptr;
		catchQuad = FirstOf(Six(), TYPE_CATCH_FADE) != nullptr;
	};
	Play(crowded, 3);
	EXPECT_NE(R().console.find("Level6.txt: too many objects; reading stopped"), std::string::npos) << R().console;
	EXPECT_TRUE(wall);
	EXPECT_TRUE(catchQuad);
	EXPECT_TRUE(At(3).triggered) << "the chase runs";
}

// ---- Init ----------------------------------------------------------------------------

TEST_F(LevelChaseRun, InitMakesThePlatformFirstTheBoulderAfterTheFileAndTheCatchQuadAfterTheCompass)
{
	std::vector<u32>         types;
	std::vector<GameObjInst> made;  // platform, boulder, catch quad
	S().afterInit = [&] {
		for (const GameObjInst& inst : Six().tables.sGameObjInstList)
			if (inst.flag & INST_FLAG_ACTIVE)
				types.push_back(inst.pObject->type);
		for (u32 type : {TYPE_PLATFORM_MOVING, TYPE_MOVING_WALL, TYPE_CATCH_FADE})
			made.push_back(*FirstOf(Six(), type));
	};
	Play({{TYPE_PLATFORM, 0, -540}, {TYPE_PLAYER, 0, kFloorY}}, 1);
	ASSERT_GE(types.size(), 6u);
	// The first six active slots: background, moving platform, the file's two objects in file
	// order, boulder, torch.
	EXPECT_EQ(std::vector<u32>(types.begin(), types.begin() + 6),
	          (std::vector<u32>{TYPE_BACKGROUND, TYPE_PLATFORM_MOVING, TYPE_PLATFORM, TYPE_PLAYER, TYPE_MOVING_WALL, TYPE_TORCH}));
	// The catch quad comes right after the compass and before the win screen, and there is just
	// one.
	const auto compass = std::find(types.begin(), types.end(), TYPE_COMPASS);
	ASSERT_LT(compass + 2, types.end());
	EXPECT_EQ(*(compass + 1), TYPE_CATCH_FADE) << "over the HUD";
	EXPECT_EQ(*(compass + 2), TYPE_WINSCREEN) << "under the end screens";
	EXPECT_EQ(std::count(types.begin(), types.end(), TYPE_CATCH_FADE), 1);

	ASSERT_EQ(made.size(), 3u);
	// Init's moving platform starts at (-350, -400) moving right at 100.
	EXPECT_EQ(made[0].posCurr.x, -350.0f);
	EXPECT_EQ(made[0].posCurr.y, -400.0f);
	EXPECT_EQ(made[0].velCurr.x, 100.0f);
	EXPECT_EQ(made[1].posCurr.x, kWallStartX);
	EXPECT_EQ(made[1].posCurr.y, -380.0f);
	EXPECT_EQ(made[1].scale, 1.0f);
	// The catch quad's scale is 22, so it covers the whole level.
	EXPECT_EQ(made[2].scale, 22.0f) << "covers the whole level";
}

// ---- Load ----------------------------------------------------------------------------

TEST_F(LevelChaseRun, LoadBuildsTheBoulderAndTheCatchQuadAndLoadsTheirPictures)
{
	std::vector<std::string> files;
	u32                      built = 0;
	bool                     catchQuad = false;
	// After Load, counts object types that have a mesh and lists, in order, the texture files the
	// level's data names.
	S().afterLoad = [&] {
		for (const GameObj& obj : Six().tables.sGameObjList)
			built += obj.pMesh ? 1 : 0;
		catchQuad = Six().tables.sGameObjList[TYPE_CATCH_FADE].pMesh != nullptr;
		for (u8 n : Data(GS_LEVEL_5).textures)
			files.push_back(LevelTextureRowAt(n).file);
	};
	Play(ChaseRoom(kPitX, kFloorY), 1);
	EXPECT_EQ(built, 48u);
	EXPECT_TRUE(catchQuad);
	ASSERT_EQ(files.size(), 42u);
	const auto at = [&files](const std::string& file) { return std::find(files.begin(), files.end(), file) - files.begin(); };
	// boulder.png comes right after Option_volumedown.png, then Blackscreen.png, then
	// ConfirmationYes.png; Blackscreen.png appears three times in all.
	EXPECT_EQ(at("Option_volumedown.png") + 1, at("boulder.png"));
	EXPECT_EQ(files[static_cast<size_t>(at("boulder.png")) + 1], "Blackscreen.png");
	EXPECT_EQ(at("boulder.png") + 2, at("ConfirmationYes.png"));
	EXPECT_EQ(std::count(files.begin(), files.end(), "Blackscreen.png"), 3);
}
