// The level mechanics through the real main loop: the gravity flip and the
// zoom, pickups, spikes, lives and the level's end, the battery, darkness
// and HUD. Frame 1 sees a frame time of 0, every later frame 1/60 s in f32;
// expected frame numbers are worked out by the same f32 sums.
#include "LevelBed.h"

#include <unistd.h>

#include "audio/RecordingAudioLayer.h"
#include "core/SaveFolder.h"
#include "physics/PlayerPhysics.h"

using namespace bed;

namespace
{
// Worked out in double and rounded once to f32, so sums such as pos[0].y + 4.0f * kDt come out bit
// for bit like the game's own steps and can be checked with EXPECT_EQ.
const f32 kDt = static_cast<f32>(1.0 / 60.0);

// The left button down or up as one scripted pump; the flip tests press in frame 2 and let go in
// frame 3.
rkplat::testing::ScriptedPump Click(bool down)
{
	return Pump({{RK_VK_LBUTTON, down}});
}

// Each test gets its own HOME, so progress written on a win lands in a scratch States.txt that is
// read back and then deleted.
class LevelMechanics : public LevelRun
{
protected:
	void SetUp() override
	{
		LevelRun::SetUp();
		// The process id in the name keeps parallel test processes apart. The folder is removed
		// first so a leftover States.txt from an earlier run cannot change what a win records.
		// XDG_CONFIG_HOME is unset, leaving HOME as the only one of the two variables set.
		home_ = fs::temp_directory_path() / ("gw_mechanics_" + std::to_string(getpid()));
		fs::remove_all(home_);
		fs::create_directories(home_ / "Documents" / "Velmont" / "Inkwell");
		setenv("HOME", home_.c_str(), 1);
		unsetenv("XDG_CONFIG_HOME");
	}
	void TearDown() override
	{
		// The base teardown runs first; the scratch home is removed only after it.
		LevelRun::TearDown();
		fs::remove_all(home_);
	}
	// The progress file the portal tests seed before a run and compare byte for byte after it.
	fs::path Progress() const { return home_ / "Documents" / "Velmont" / "Inkwell" / "States.txt"; }

	// Runs `state` on the objects for `frames` frames.
	void Play(u32 state, const std::vector<Obj>& objects, int frames)
	{
		// Play does not clear the script, so input and hooks set before the call stay in effect.
		// Tests that loop over cases call Reset first.
		S().level  = state;
		S().frames = frames;
		Run(Folder("mechanics", RoomFiles(objects)));
	}
	void Reset()
	{
		// Clears the input, hooks and captures of the script and the record of the last run (next,
		// nextAtFrame, inits), so one case cannot see another's.
		S() = Script{};
		R() = Record{};
	}

	// Set in SetUp and removed in TearDown; Progress() builds its path from it.
	fs::path home_;
};
}  // namespace

// ---- gravity flip ------------------------------------------------------------

TEST_F(LevelMechanics, AFlipHoldsThePlayerForItsPhaseAndWaitsOutItsCooldown)
{
	// Counted from the click in frame 2: the phase holds frames 3 to 2 + phase - 1, and a click is
	// taken again from frame 2 + cooldown on.
	const int phase    = FramesUntil(1.0f, true);   // frames after the click's
	const int cooldown = FramesUntil(2.0f, false);
	struct Case
	{
		const char* name;
		int         secondClick;
		bool        flipsBack;
	};
	// The second click comes one frame before the cooldown ends, then in the very frame it ends:
	// the first must be ignored and the second must flip back.
	const Case cases[] = {
		{"a click inside the cooldown", 2 + cooldown - 1, false},
		{"a click in the frame the cooldown ends", 2 + cooldown, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		S().input[2]                 = Click(true);
		S().input[3]                 = Click(false);
		// Each press is let go in the following frame, and the run lasts secondClick + 2 frames so
		// the second click's frame is sampled.
		S().input[c.secondClick]     = Click(true);
		S().input[c.secondClick + 1] = Click(false);
		std::vector<bool>   inverted, inPhase;
		std::vector<RKVec2> vel, pos;
		S().afterUpdate = [&](int) {
			const LevelState& level = View(GS_LEVEL_2);
			inverted.push_back(gGravityInverted);
			inPhase.push_back(level.vars.flip.phase);
			vel.push_back(level.player->velCurr);
			pos.push_back(level.player->posCurr);
		};
		Play(GS_LEVEL_2, Floor(-600, 0), c.secondClick + 2);

		// frame k is at index k - 1
		EXPECT_FALSE(inverted[0]);
		EXPECT_TRUE(inverted[1]);
		// Frame 2 is the first with a non-zero step, so the flip's upward speed of 4 moves the
		// player by exactly 4 * kDt in that frame.
		EXPECT_EQ(vel[1].y, 4.0f) << "flipped from normal gravity";
		EXPECT_EQ(pos[1].y, pos[0].y + 4.0f * kDt);
		// Every frame of the phase must keep the y reached in frame 2.
		for (int frame = 3; frame <= 2 + phase - 1; ++frame)
		{
			ASSERT_TRUE(inPhase[frame - 1]) << frame;
			ASSERT_EQ(pos[frame - 1].y, pos[1].y) << "held still in frame " << frame;
		}
		// Index 2 + phase - 1 is frame 2 + phase, the first frame after the phase.
		EXPECT_FALSE(inPhase[2 + phase - 1]) << "the phase ends after " << phase << " frames";
		EXPECT_NE(pos[2 + phase].y, pos[1].y) << "falls again after the phase";
		// Index secondClick - 1 is the frame of the second click: still inverted when the click
		// was ignored, upright when it was taken.
		EXPECT_EQ(inverted[c.secondClick - 1], !c.flipsBack);
		if (c.flipsBack)
		{
			EXPECT_EQ(vel[c.secondClick - 1].y, -4.0f) << "flipped back from inverted gravity";
		}
	}
}

TEST_F(LevelMechanics, SpikesAreHarmlessInTheFlipPhaseAndHurtInTheFrameItEnds)
{
	const int phase = FramesUntil(1.0f, true);
	// The flip starts in frame 2, so the phase covers frames 3 to 2 + phase - 1.
	S().input[2] = Click(true);
	S().input[3] = Click(false);
	// from frame 3 on the player is held on a row of spikes
	S().beforeUpdate = [](int frame) {
		// Position and speed are reset before every update from frame 3 on, so the player cannot
		// fall away from the spikes at (0, 200).
		if (frame >= 3)
		{
			Writable(View(GS_LEVEL_2).player).posCurr = RKVec2{0.0f, 200.0f};
			Writable(View(GS_LEVEL_2).player).velCurr = RKVec2{0.0f, 0.0f};
		}
	};
	std::vector<int> lives;
	S().afterUpdate = [&](int) { lives.push_back(View(GS_LEVEL_2).lives); };
	Play(GS_LEVEL_2, Floor(-600, 0, {{TYPE_SPIKES_UP, 0, 200}}), 2 + phase + 1);
	// Index 2 + phase - 2 is frame 2 + phase - 1, the phase's last frame. The next index is frame
	// 2 + phase, where the spike first costs a life.
	EXPECT_EQ(lives[2 + phase - 2], 3) << "the last frame of the phase";
	EXPECT_EQ(lives[2 + phase - 1], 2) << "the frame the phase ends";
}

TEST_F(LevelMechanics, ARestartUnderInvertedGravityStartsUpright)
{
	S().input[2] = Click(true);
	// The '0' key comes with the release in frame 3. That frame is still inverted, and frame 4 is
	// the first upright frame after the restart. inits is 2: the start plus the restart.
	S().input[3] = Pump({{RK_VK_LBUTTON, false}, {'0', true}});
	std::vector<bool> inverted;
	S().afterUpdate = [&](int) { inverted.push_back(gGravityInverted); };
	Play(GS_LEVEL_2, Floor(-600, 0), 4);
	EXPECT_EQ(R().inits, 2);
	EXPECT_EQ(inverted, (std::vector<bool>{false, true, true, false}));
}

// ---- zoom --------------------------------------------------------------------

TEST_F(LevelMechanics, TheZoomLastsLongerWithFewerInstancesAndLeavesTheHudUnscaled)
{
	for (int extra : {0, 200})
	{
		SCOPED_TRACE(std::to_string(extra) + " extra platforms");
		Reset();
		std::vector<Obj> objects;
		// Up to 200 platforms along y = 400, at x -1400, -1390 and so on up to 590. More instances
		// means more zoom steps in each frame.
		for (int i = 0; i < extra; ++i)
			objects.push_back({TYPE_PLATFORM, -1400 + 10 * i, 400});
		objects.push_back({TYPE_ZOOM, -600, -445});
		int                zoomed = 0;  // instances the zoom scales, once the pickup is gone
		std::vector<bool>  active;
		std::vector<f32>   iconScale, platformScale;
		S().afterUpdate = [&](int frame) {
			const LevelState& level = View(GS_LEVEL_2);
			// The count is taken once, in frame 1. Types in the listed set are left out.
			if (frame == 1)
				for (const GameObjInst& inst : level.tables.sGameObjInstList)
					if ((inst.flag & INST_FLAG_ACTIVE) &&
					    !std::set<u32>{14, 15, 16, 17, 39, 40, 41, 79, 98}.count(inst.pObject->type))
						++zoomed;
			active.push_back(level.vars.zoom.active);
			for (const GameObjInst& inst : level.tables.sGameObjInstList)
				if ((inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == TYPE_HP_CELL)
				{
					iconScale.push_back(inst.transform.m[0][0]);
					break;
				}
			platformScale.push_back(FirstOf(level, TYPE_PLATFORM_LONG)->transform.m[0][0]);
			// Ending the run in the first frame the zoom is inactive makes the number of samples
			// equal to that frame's number.
			if (!level.vars.zoom.active)
				gGameStateNext = GS_QUIT;
		};
		if (extra == 200)
			S().captureAt[150] = OutputDir() / "mid_zoom.png";
		Play(GS_LEVEL_2, Floor(-600, -445, objects), 3000);

		// the same steps in f32, one per zoomed instance per frame
		f32  scale = 1.0f;
		bool returning = false;
		int  endFrame = 0;
		// The model takes one 1.5e-5 step per zoomed instance per frame. It shrinks until the
		// scale lands in 0.5..0.52, rising again in that same step, and ends once the scale
		// reaches 0.98. That is roughly 32000 steps down and 30700 back, so 100 instances would
		// take about 627 frames.
		for (int frame = 1; !endFrame; ++frame)
			for (int i = 0; i < zoomed && !endFrame; ++i)
			{
				if (!returning && scale >= 0.5f)
					scale -= 1.5e-5f;
				if (scale >= 0.5f && scale <= 0.5f + 0.02f)
					returning = true;
				if (returning && scale <= 1.0f)
					scale += 1.5e-5f;
				if (returning && scale >= 1.0f - 0.02f)
					endFrame = frame;
			}
		// active holds one entry per frame up to and including the first inactive one, so its size
		// is the end frame.
		ASSERT_EQ(static_cast<int>(active.size()), endFrame) << "the zoom ends in frame " << endFrame;
		EXPECT_TRUE(active[0]);
		EXPECT_TRUE(active[endFrame - 2]);
		const int middle = endFrame / 2;
		// Halfway through, the life icon keeps its matrix scale of 25 while a platform's drops
		// under 0.6.
		EXPECT_EQ(iconScale[middle], 25.0f) << "HUD unscaled";
		EXPECT_LT(platformScale[middle], 0.6f) << "the scene shrinks";
		if (extra == 0)
		{
			EXPECT_GT(endFrame, 500) << "few instances: a long zoom";
		}
	}
}

// ---- hits and the level's end --------------------------------------------------

TEST_F(LevelMechanics, ThePortalWinsOnceRecordsTheLevelAndLeadsOnThreeSecondsLater)
{
	// The portal is touched in frame 1, whose step is 0, so the 3 s timer needs FramesUntil(3.0f,
	// false) more frames.
	const int end = 1 + FramesUntil(3.0f, false);  // the timer starts in frame 1 with dt 0
	for (u32 state : kLevels)
	{
		SCOPED_TRACE(state);
		Reset();
		// Each run starts from the same progress. Only the played level's flag, at index state -
		// GS_LEVEL_0, may change; the other lines and the CR LF endings must survive.
		std::ofstream(Progress(), std::ios::binary) << "000000\r\n2\r\n1";
		int wonAt = 0;
		S().afterUpdate = [&](int frame) {
			if (View(state).vars.won && !wonAt)
				wonAt = frame;
		};
		if (state == GS_LEVEL_2)
			S().captureAt[120] = OutputDir() / "win.png";
		Play(state, Floor(-600, -445, {{TYPE_PORTAL, -600, -442}}), end + 5);
		EXPECT_EQ(wonAt, 1);
		EXPECT_EQ(R().next, Data(state).nextStateOnWin);
		EXPECT_EQ(R().nextAtFrame, end);
		std::string flags = "000000";
		flags[static_cast<size_t>(state - GS_LEVEL_0)] = '1';
		EXPECT_EQ(SaveFileRead(Progress()), flags + "\r\n2\r\n1") << "written once, CR LF kept";
	}
	// Checked once after every level has been won: no States.txt.tmp is left beside the file.
	EXPECT_FALSE(fs::exists(Progress().string() + ".tmp"));
}

TEST_F(LevelMechanics, WinningWithoutAProgressFileGoesOnAndSaysSo)
{
	// HOME holds the progress folder but no States.txt. The win still leads on, the console names
	// the file, and no file is created.
	Play(GS_LEVEL_1, Floor(-600, -445, {{TYPE_PORTAL, -600, -442}}), 300);
	EXPECT_EQ(R().next, GS_LEVEL_2);
	EXPECT_NE(R().console.find("States.txt"), std::string::npos) << R().console;
	EXPECT_FALSE(fs::exists(Progress()));
}

TEST_F(LevelMechanics, ABatteryPickupGivesBackAFifthOrFillsTheBattery)
{
	struct Case
	{
		const char* name;
		f32         elapsed;      // battery seconds used before the pickup
		int         pickups;      // at the player, taken in frame 1
		f32         elapsedAfter;
		f32         offsetAfter;  // from 500
	};
	// A fifth of the 180 s battery is 36 s and a fifth of the 114-unit bar is 22.8. For example,
	// 40 s used goes back to 4 s and the bar offset to 522.8. A pickup that would go below zero
	// fills the battery: elapsed 0, offset 690. Two pickups in one frame each count: 100 goes to
	// 28.
	const Case cases[] = {
		{"above a fifth", 40.0f, 1, 40.0f - 36.0f, 500.0f + 0.2f * 114.0f},
		{"at a fifth", 36.0f, 1, 0.0f, 690.0f},
		{"below a fifth", 10.0f, 1, 0.0f, 690.0f},
		{"two in one frame", 100.0f, 2, 100.0f - 36.0f - 36.0f, 500.0f + 0.2f * 114.0f + 0.2f * 114.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		std::vector<Obj> pickups(static_cast<size_t>(c.pickups), Obj{TYPE_BATTERYP, -600, -445});
		S().beforeUpdate = [&](int frame) {
			if (frame == 1)
			{
				// Set in frame 1 before the update that takes the pickups at the player's start,
				// so the one-frame run sees both.
				Writable(GS_LEVEL_2).vars.batteryElapsed   = c.elapsed;
				Writable(GS_LEVEL_2).vars.batteryBarOffset = 500.0f;
				Writable(GS_LEVEL_2).vars.fadeOpacity      = 0.5f;
			}
		};
		LevelVars after;
		int       left = -1;
		S().afterUpdate = [&](int) {
			after = View(GS_LEVEL_2).vars;
			// 1 while any battery pickup is still present after the frame.
			left  = FirstOf(View(GS_LEVEL_2), TYPE_BATTERYP) ? 1 : 0;
		};
		Play(GS_LEVEL_2, Floor(-600, -445, pickups), 1);
		EXPECT_FLOAT_EQ(after.batteryElapsed, c.elapsedAfter);
		EXPECT_FLOAT_EQ(after.batteryBarOffset, c.offsetAfter);
		EXPECT_EQ(after.fadeOpacity, 0.0f) << "the darkness lifts";
		EXPECT_EQ(left, 0) << "every pickup taken";
	}
}

TEST_F(LevelMechanics, InTheTutorialAPickupLeavesTheDarkness)
{
	LevelVars after;
	S().beforeUpdate = [](int frame) {
		if (frame == 1)
			Writable(GS_LEVEL_0).vars.fadeOpacity = 0.5f;
	};
	S().afterUpdate = [&](int) { after = View(GS_LEVEL_0).vars; };
	Play(GS_LEVEL_0, Floor(-600, -445, {{TYPE_BATTERYP, -600, -445}}), 1);
	// In GS_LEVEL_0 the darkness set in frame 1 stays at 0.5 after the pickup.
	EXPECT_EQ(after.fadeOpacity, 0.5f);
}

TEST_F(LevelMechanics, ASpikeCostsALifeThenThreeSecondsOfBlinkingInvulnerability)
{
	// The hit comes in frame 1, whose step is 0, so the lost life shows at index 0. The next hit
	// falls at index safe, which is frame safe + 1.
	const int safe = FramesUntil(3.0f, false);  // frames after the hit until the next can hurt
	std::vector<int>  lives;
	std::vector<bool> hidden;
	std::vector<f32>  flash;
	// held on the spikes the whole time
	S().beforeUpdate = [](int) {
		// The player is pinned on the spikes before every update, so only the invulnerability
		// timer decides each hit.
		Writable(View(GS_LEVEL_2).player).posCurr = RKVec2{-600.0f, -445.0f};
		Writable(View(GS_LEVEL_2).player).velCurr = RKVec2{0.0f, 0.0f};
	};
	S().afterUpdate = [&](int) {
		lives.push_back(View(GS_LEVEL_2).lives);
		hidden.push_back(View(GS_LEVEL_2).playerHidden);
		flash.push_back(View(GS_LEVEL_2).vars.damageFlashOpacity);
	};
	S().captureAt[6] = OutputDir() / "hit.png";
	Play(GS_LEVEL_2, Floor(-600, -445, {{TYPE_SPIKES_UP, -600, -458}}), 1 + safe + 1);
	EXPECT_EQ(lives[0], 2) << "hit in frame 1";
	EXPECT_EQ(lives[safe - 1], 2) << "still invulnerable just before 3 s";
	EXPECT_EQ(lives[safe], 1) << "hurt again just past 3 s";
	EXPECT_TRUE(hidden[0]) << "the blink hides the player first";
	// More than 30 of the sampled frames show the player; the blink leaves it visible in part.
	EXPECT_GT(std::count(hidden.begin(), hidden.end(), false), 30);
	EXPECT_NEAR(*std::max_element(flash.begin(), flash.end()), 0.19f, 0.011f) << "the damage flash";
	const Image hit = LoadPng(OutputDir() / "hit.png");
	EXPECT_EQ(hit.width, 800);
}

TEST_F(LevelMechanics, NoLivesLeftLosesWithAGhostAndLeadsToTheLevelSelect)
{
	// Frame 1 takes the last life, and its step of 0 makes the level select due in frame 1 +
	// FramesUntil(3.0f, false).
	const int end = 1 + FramesUntil(3.0f, false);
	for (u32 state : {GS_LEVEL_0, GS_LEVEL_2})
	{
		SCOPED_TRACE(state);
		Reset();
		bool dead = false;
		S().beforeUpdate = [&](int frame) {
			if (frame == 1)
				Writable(state).lives = 1;
		};
		S().afterUpdate = [&](int) { dead = View(state).vars.playerDead; };
		if (state == GS_LEVEL_2)
			S().captureAt[100] = OutputDir() / "lose_ghost.png";
		Play(state, Floor(-600, -445, {{TYPE_SPIKES_UP, -600, -458}}), end + 5);
		EXPECT_EQ(R().next, GS_LEVEL_SELECT);
		EXPECT_EQ(R().nextAtFrame, end);
		EXPECT_EQ(dead, state != GS_LEVEL_0) << "a ghost but in the tutorial";
		EXPECT_LT(View(state).lives, 1);
	}
}

TEST_F(LevelMechanics, ALossToTheDarknessEndsEvenIfAPickupLiftsIt)
{
	// full darkness in frame 2; a pickup reached in frame 3 lifts it again
	const int end = 2 + FramesUntil(3.0f, false) - 1;
	S().beforeUpdate = [](int frame) {
		if (frame == 2)
			Writable(GS_LEVEL_2).vars.fadeOpacity = 1.0f;
		if (frame == 3)
			Writable(View(GS_LEVEL_2).player).posCurr = RKVec2{0.0f, -445.0f};
	};
	Play(GS_LEVEL_2, Floor(-600, -445, {{TYPE_BATTERYP, 0, -445}}), end + 5);
	EXPECT_EQ(R().next, GS_LEVEL_SELECT);
	EXPECT_EQ(R().nextAtFrame, end);
}

TEST_F(LevelMechanics, APickupInTheFrameTheDarknessWouldLoseSavesTheLevel)
{
	// Starts as true, so a run whose hook never fires cannot pass.
	bool lost = true;
	S().beforeUpdate = [](int frame) {
		if (frame == 1)
			Writable(GS_LEVEL_2).vars.fadeOpacity = 1.0f;
	};
	S().afterUpdate = [&](int) { lost = View(GS_LEVEL_2).vars.lost; };
	// The darkness is full in frame 1 and the pickup is under the player in that same frame, so
	// the pickup is taken before the level can be lost.
	Play(GS_LEVEL_2, Floor(-600, -445, {{TYPE_BATTERYP, -600, -445}}), 3);
	EXPECT_FALSE(lost);
}

TEST_F(LevelMechanics, WonAndLostTogetherTheWinLeadsOn)
{
	bool lost = false;
	S().beforeUpdate = [](int frame) {
		if (frame == 1)
			Writable(GS_LEVEL_2).lives = 1;
	};
	// Or'ed over all frames, so a loss in any single frame is caught.
	S().afterUpdate = [&](int) { lost = lost || View(GS_LEVEL_2).vars.lost; };
	// the portal is touched before the loss is checked: the win decides, and
	// its end timer runs once a frame
	Play(GS_LEVEL_2, Floor(-600, -445, {{TYPE_PORTAL, -600, -442}, {TYPE_SPIKES_UP, -600, -458}}), 400);
	// The portal and the spike are both touched in frame 1. The win leads to GS_LEVEL_3 on the
	// frame-1 schedule while the lives still drop below 1.
	EXPECT_EQ(R().next, GS_LEVEL_3);
	EXPECT_EQ(R().nextAtFrame, 1 + FramesUntil(3.0f, false));
	EXPECT_LT(View(GS_LEVEL_2).lives, 1) << "the spike took the last life";
	EXPECT_FALSE(lost);
}

TEST_F(LevelMechanics, InvulnerabilityIsCarriedIntoTheLevelEnteredAgainButTheTutorials)
{
	for (u32 state : {GS_LEVEL_0, GS_LEVEL_1})
	{
		SCOPED_TRACE(state);
		Reset();
		// Two frames on the spikes leave the player invulnerable. The second run has no spikes and
		// only checks frame 1.
		Play(state, Floor(-600, -445, {{TYPE_SPIKES_UP, -600, -458}}), 2);
		ASSERT_TRUE(View(state).invulnerable);
		Reset();
		bool invulnerable = false;
		S().afterUpdate   = [&](int frame) {
			if (frame == 1)
				invulnerable = View(state).invulnerable;
		};
		Play(state, Floor(-600, -445), 2);
		EXPECT_EQ(invulnerable, state != GS_LEVEL_0);
	}
}

// ---- HUD, battery, darkness ------------------------------------------------------

TEST_F(LevelMechanics, ALostLifeTakesTheFirstIconAndTheRestCloseUpANextFrame)
{
	struct Case
	{
		const char* name;
		int         livesLost;  // in frame 3
		int         iconsLeft;
	};
	// Each case is a copy for the loop body; the hooks capture that copy by reference and only run
	// inside Play.
	for (Case c : {Case{"one life", 1, 2}, Case{"two lives in one frame", 2, 1}})
	{
		SCOPED_TRACE(c.name);
		Reset();
		S().beforeUpdate = [&](int frame) {
			if (frame == 3)
				Writable(GS_LEVEL_2).lives -= c.livesLost;
		};
		std::vector<std::vector<f32>> iconX;
		f32 designY = 0, camY = 0;
		S().afterUpdate = [&](int frame) {
			std::vector<f32> xs;
			for (const GameObjInst& inst : View(GS_LEVEL_2).tables.sGameObjInstList)
				if ((inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == TYPE_HP_CELL)
					xs.push_back(inst.posCurr.x);
			iconX.push_back(xs);
			if (frame == 2)
			{
				designY = FirstOf(View(GS_LEVEL_2), TYPE_HUD_DESIGN)->posCurr.y;
				f32 camX;
				RKGfxGetCamPosition(&camX, &camY);
			}
		};
		Play(GS_LEVEL_2, Floor(-600, -445), 4);
		// The icons start 380 units left of the player's start x of -600, 40 apart, as sampled in
		// frame 2.
		const f32 left = -600.0f - 380.0f;
		EXPECT_EQ(iconX[1], (std::vector<f32>{left, left + 40, left + 80}));
		EXPECT_EQ(iconX[2].size(), static_cast<size_t>(c.iconsLeft));
		// The frame the lives drop only removes icons; in the next frame the rest move up to the
		// first slot.
		EXPECT_EQ(iconX[3].front(), left) << "the rest close up in the next frame";
		EXPECT_EQ(View(GS_LEVEL_2).livesShown, 3 - c.livesLost);
		EXPECT_EQ(designY, camY + 280.0f);
	}
}

TEST_F(LevelMechanics, TheBatteryBarMovesOnceASecondAndTheBatteryIsLowAtFourFifths)
{
	// The first second is done only in frame 1 + FramesUntil(1.0f, false), because frame 1 adds
	// nothing.
	const int firstMove = 1 + FramesUntil(1.0f, false);
	std::vector<f32> offset;
	S().afterUpdate = [&](int) { offset.push_back(View(GS_LEVEL_2).vars.batteryBarOffset); };
	Play(GS_LEVEL_2, Floor(-600, -445), firstMove + 2);
	EXPECT_EQ(offset[firstMove - 2], 690.0f);
	// The bar crosses 114 units in 180 s, so it moves by 114/180 per second and stays put until
	// the next second.
	EXPECT_EQ(offset[firstMove - 1], 690.0f - 114.0f / 180.0f);
	EXPECT_EQ(offset[firstMove], offset[firstMove - 1]);

	for (int points = 0; points <= 3; ++points)
	{
		Reset();
		gBatteryPoints = points;
		f32 low = 0;
		S().afterUpdate = [&](int) { low = View(GS_LEVEL_1).vars.lowBatteryTime; };
		Play(GS_LEVEL_1, Floor(-600, -445), 1);
		// The battery lasts 180 s plus 10 s per point and turns low at four fifths: with 3 points,
		// 0.8 * 210 = 168 s.
		EXPECT_EQ(low, 0.8f * (180.0f + 10.0f * static_cast<f32>(points))) << points << " points";
	}
}

TEST_F(LevelMechanics, TheLowBatteryFlickersInItsPatternAndTheDarknessGrows)
{
	// low from frame 1: the flicker clock has run a while already
	S().beforeUpdate = [](int frame) {
		if (frame == 1)
		{
			// 150 s used is past 0.8 * 180 = 144, so the battery is low from frame 1.
			Writable(GS_LEVEL_2).vars.batteryElapsed = 150.0f;
			Writable(GS_LEVEL_2).vars.flickerTimer   = 10.0f;
			Writable(GS_LEVEL_2).vars.darkStepTimer  = 10.0f;
		}
	};
	std::string flicker;
	std::vector<f32> fade;
	S().afterUpdate = [&](int) {
		flicker += View(GS_LEVEL_2).vars.flickerOn ? '#' : '.';
		fade.push_back(View(GS_LEVEL_2).vars.fadeOpacity);
	};
	S().captureAt[100] = OutputDir() / "flicker_black.png";
	Play(GS_LEVEL_2, Floor(-600, -445), 300);
	// One flicker period is 99 frames. The first has a single lit frame because the preset timer
	// already passed its threshold.
	const std::string first   = std::string(1, '#') + std::string(7, '.') + "#" + std::string(89, '.');
	const std::string regular = std::string(2, '#') + std::string(7, '.') + "#" + std::string(89, '.');
	// the first blink lasts one frame: the clock was far past its threshold
	EXPECT_EQ(flicker.substr(0, 98 + 99 + 2), first.substr(0, 98) + regular + "##") << flicker;
	// the darkness steps in frame 1, then every 7th frame
	const f32 step = 0.1f / ((1.0f - 0.8f) * 180.0f);
	EXPECT_EQ(fade[0], step);
	EXPECT_EQ(fade[6], step);
	EXPECT_EQ(fade[7], step + step);
	EXPECT_EQ(fade[14], step + step + step);
}

TEST_F(LevelMechanics, APickupThatEndsTheLowBatteryClearsTheFlickerScreen)
{
	bool on = true, onBefore = false;
	S().beforeUpdate = [](int frame) {
		if (frame == 1)
		{
			Writable(GS_LEVEL_2).vars.batteryElapsed = 150.0f;
			Writable(GS_LEVEL_2).vars.flickerTimer   = 10.0f;
		}
		// In frame 3 the player is moved onto the pickup at (0, -445); by frame 4 the flicker must
		// be off.
		if (frame == 3)
			Writable(View(GS_LEVEL_2).player).posCurr = RKVec2{0.0f, -445.0f};
	};
	S().afterUpdate = [&](int frame) {
		if (frame == 1)
			onBefore = View(GS_LEVEL_2).vars.flickerOn;
		on = View(GS_LEVEL_2).vars.flickerOn;
	};
	Play(GS_LEVEL_2, Floor(-600, -445, {{TYPE_BATTERYP, 0, -445}}), 4);
	EXPECT_TRUE(onBefore);
	EXPECT_FALSE(on) << "the world is not left blacked out";
}

TEST_F(LevelMechanics, AFlipTurnsTheCompassAndSlidesTheArrows)
{
	S().input[2] = Click(true);
	S().input[3] = Click(false);
	std::vector<f32> angle, offset;
	S().afterUpdate = [&](int) {
		angle.push_back(View(GS_LEVEL_2).vars.compassAngle);
		offset.push_back(View(GS_LEVEL_2).vars.flip.arrowOffset);
	};
	S().captureAt[12] = OutputDir() / "after_flip.png";
	Play(GS_LEVEL_2, Floor(-600, 0), 80);
	EXPECT_EQ(angle[0], 0.0f);
	// The compass turns 5 degrees a frame from frame 2 and stops at -180 in frame 37.
	EXPECT_EQ(angle[1], -5.0f);
	EXPECT_EQ(angle[35], -175.0f);
	EXPECT_EQ(angle[36], -180.0f) << "half a turn in 36 frames";
	EXPECT_EQ(angle[60], -180.0f);
	// The arrows slide 20 units a frame: from 20 in frame 2 to 1320 in frame 67, 1300 over 65
	// frames.
	EXPECT_EQ(offset[1], 20.0f);
	EXPECT_EQ(offset[66], 1320.0f);
	EXPECT_EQ(offset[67], 20.0f) << "the slide ends past 1300 and rests at 20";
	EXPECT_EQ(offset[79], 20.0f);
}

TEST_F(LevelMechanics, HalfDarknessDimsTheLitWorld)
{
	S().beforeUpdate = [](int frame) {
		if (frame == 1)
			Writable(GS_LEVEL_2).vars.fadeOpacity = 0.5f;
	};
	// The same frame is captured with and without half darkness, and the two images are compared.
	S().captureAt[3] = OutputDir() / "half_darkness.png";
	Play(GS_LEVEL_2, Floor(-600, -445), 3);
	Reset();
	S().captureAt[3] = OutputDir() / "no_darkness.png";
	Play(GS_LEVEL_2, Floor(-600, -445), 3);
	const Image dark  = LoadPng(OutputDir() / "half_darkness.png");
	const Image light = LoadPng(OutputDir() / "no_darkness.png");
	// the player in the torchlight, at about half the brightness
	const double ratio = dark.Mean(400, 495, 4) / light.Mean(400, 495, 4);
	EXPECT_NEAR(ratio, 0.5, 0.1);
}

TEST_F(LevelMechanics, EffectsPlayTheirSoundsInTheirSlots)
{
	// Sound state is reset and the recording layer installed before the run, so only this run's
	// plays are recorded.
	FmodSoundResetForTests();
	recording::S() = recording::State{};
	AudLayerUse(&recording::kLayer);
	S().input[2] = Click(true);
	S().input[3] = Click(false);
	Play(GS_LEVEL_2, Floor(-600, -445, {{TYPE_BATTERYP, -600, -445}, {TYPE_SPIKES_UP, -600, -458}}), 4);
	std::vector<std::pair<std::string, AudPick>> plays;
	// Only .ogg and .wav plays are kept, minus the ambience. They must come in this order, each
	// with its slot choice.
	for (const recording::Call& call : recording::S().Of(recording::Op::Play))
		if (call.file.find(".ogg") != std::string::npos || call.file.find(".wav") != std::string::npos)
			if (call.file.find("AMBIENCE") == std::string::npos)
				plays.emplace_back(call.file, call.pick);
	FmodSoundResetForTests();  // the recorded sounds go back through the layer that made them
	AudLayerUse(nullptr);
	const std::vector<std::pair<std::string, AudPick>> expected = {
		{"Electricity_Spark_Activate.ogg", AUD_PICK_FREE},
		{"HUMAN-SCREAM_GEN-HDF-15252.wav", AUD_PICK_FREE},
		{"PopVocal CTE02_09.6.wav", AUD_PICK_REUSE},  // the hit's bounce is a jump
		{"SCI-FI-PASS-BY_GEN-HDF-20746.ogg", AUD_PICK_REUSE},
	};
	EXPECT_EQ(plays, expected);
}
