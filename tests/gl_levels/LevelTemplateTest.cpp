// The five built-in level states run by the real program: what Load builds
// and Unload frees, the slots Init fills, the frame's order, camera, torch,
// facing, restart key, boxes and mirrored transforms, and captured frames.
//
// Frame 1 sees a frame time of 0; every later frame 1/60 s.
#include "LevelBed.h"

#include <GL/glew.h>
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "physics/PlayerPhysics.h"

using namespace bed;

namespace
{
// Reads the type from the type entry the instance points at, not from the instance, so it always
// gives the entry's current type field.
u32 TypeOf(const GameObjInst& inst)
{
	return inst.pObject->type;
}

// Lists the types of active instances in table order and skips inactive slots; the tests compare
// this against the order Init is expected to fill slots.
std::vector<u32> SlotTypes(const LevelState& level)
{
	std::vector<u32> types;
	for (const GameObjInst& inst : level.tables.sGameObjInstList)
		if (inst.flag & INST_FLAG_ACTIVE)
			types.push_back(TypeOf(inst));
	return types;
}

// What Init creates after the file, by the level's differences.
std::vector<u32> ExpectedAfterFile(u32 state, int healthPoints)
{
	// GS_LEVEL_0 is treated as the tutorial; GS_LEVEL_1 to GS_LEVEL_3 add the second blackscreen
	// type, the flag that also decides has83 in the Load test.
	const bool tutorial = state == GS_LEVEL_0;
	const bool flicker  = state == GS_LEVEL_1 || state == GS_LEVEL_2 || state == GS_LEVEL_3;
	std::vector<u32> types;
	if (tutorial)
		types.push_back(TYPE_BATTERYP);
	types.insert(types.end(), {TYPE_TORCH, TYPE_LIGHT_MASK});
	// The tutorial's blackscreen comes right after the light mask, while every other level puts it
	// after the lose screen (see below), so the same type sits in a different slot.
	if (tutorial)
		types.push_back(TYPE_BLACKSCREEN);
	types.push_back(TYPE_FADE);
	if (flicker)
		types.push_back(TYPE_BLACKSCREEN2);
	types.insert(types.end(), {TYPE_INVERT_UP, TYPE_INVERT_DOWN});
	if (!tutorial)
		types.push_back(TYPE_DAMAGE_FB);
	types.insert(types.end(), {TYPE_BATTERY_BG, TYPE_BATTERY_BAR, TYPE_SIDEBAR});
	// One cell per life: with 0 health points three cells, with 3 health points six, the same 3 +
	// health the Init test expects in lives.
	types.insert(types.end(), static_cast<size_t>(3 + healthPoints), TYPE_HP_CELL);
	types.insert(types.end(), {TYPE_HUD_DESIGN, TYPE_COMPASS, TYPE_WINSCREEN, TYPE_LOSESCREEN});
	if (!tutorial)
		types.push_back(TYPE_BLACKSCREEN);
	types.insert(types.end(), {TYPE_RESUME_BTN, TYPE_LEVELS_BTN, TYPE_OPTION_BTN, TYPE_HELP_BTN, TYPE_EXIT_BTN,
	                           TYPE_PAUSE_TITLE, TYPE_HELP_SCREEN, TYPE_OPTION_MENU, TYPE_BACK_BTN, TYPE_OPTION_FS,
	                           TYPE_OPTION_VU, TYPE_OPTION_VD, TYPE_CONFIRM_BOX, TYPE_YES_BTN, TYPE_NO_BTN,
	                           TYPE_CURSOR});
	return types;
}

// Instances Init creates ahead of the file's objects: every level starts with the background, and
// only levels 0, 3 and 4 add their fixed extras.
std::vector<u32> ExpectedBeforeFile(u32 state)
{
	switch (state)
	{
	case GS_LEVEL_0: return {TYPE_BACKGROUND, TYPE_FALLING_BLOCK, TYPE_TEXTBOX, TYPE_TEXTBOX, TYPE_TEXTBOX};
	case GS_LEVEL_3:
		return {TYPE_BACKGROUND, TYPE_PLATFORM_MOVING, TYPE_PLATFORM_MOVING, TYPE_PLATFORM_MOVING,
		        TYPE_PLATFORM_MOVING, TYPE_FALLING_BLOCK};
	case GS_LEVEL_4: return {TYPE_BACKGROUND, TYPE_PLATFORM_MOVING};
	default: return {TYPE_BACKGROUND};
	}
}

const char* Name(u32 state)
{
	// Indexed by the state's value with no range check, so callers pass only the level states;
	// entry 0 is an empty name.
	static const char* names[] = {"", "Level_0", "Level_1", "Level_2", "Level_3", "Level_4"};
	return names[state];
}

}  // namespace

// ---- Load and Unload ------------------------------------------------------------

TEST_F(LevelRun, LoadBuildsTheLevelsTypesAndTexturesAndUnloadFreesEachOnce)
{
	// One folder serves all five cases, since each level reads its file from the same RoomFiles
	// set.
	const fs::path dir = Folder("load", RoomFiles());
	struct Expect
	{
		u32  state;
		u32  typeCount;
		u32  textureCount;
		bool has35, has83, has98;
		f32  maskHalfWidth;
	};
	// has35, has83 and has98 say whether TYPE_TEXTBOX, TYPE_BLACKSCREEN2 and TYPE_DAMAGE_FB get a
	// mesh; for example levels 1 to 3 build 47 types and level 4 only 46 with 39 textures.
	const Expect cases[] = {
		{GS_LEVEL_0, 46, 40, true, false, false, 400.0f}, {GS_LEVEL_1, 47, 40, false, true, true, 850.0f},
		{GS_LEVEL_2, 47, 40, false, true, true, 850.0f},  {GS_LEVEL_3, 47, 40, false, true, true, 850.0f},
		{GS_LEVEL_4, 46, 39, false, false, true, 400.0f},
	};
	for (const Expect& e : cases)
	{
		SCOPED_TRACE(Name(e.state));
		// Record and Script are reset per case so counts and hooks from the previous level cannot
		// leak into this one.
		R() = Record{};
		S() = Script{};
		S().level = e.state;
		S().frames = 1;
		std::vector<u32> buffers, textures;
		std::vector<std::string> files;
		// The GL ids are collected while Load's objects still exist, so afterUnload can ask GL
		// whether each one is gone.
		S().afterLoad = [&] {
			const LevelState& level = View(e.state);
			const LevelData&  data  = Data(e.state);
			u32               built = 0;
			// A type counts as built only when it has a mesh, and its type field must equal its
			// index in the table.
			for (u32 id = 0; id < GAME_OBJ_TYPE_MAX; ++id)
			{
				const GameObj& obj = level.tables.sGameObjList[id];
				if (!obj.pMesh)
					continue;
				++built;
				EXPECT_EQ(obj.type, id);
				for (int b = 0; b < 3; ++b)
					buffers.push_back(obj.pMesh->vboIds[b]);
			}
			EXPECT_EQ(built, e.typeCount);
			// The type count stays 100 however many meshes this level builds.
			EXPECT_EQ(level.tables.sGameObjNum, 100u);
			EXPECT_EQ(level.tables.sGameObjList[TYPE_TEXTBOX].pMesh != nullptr, e.has35);
			EXPECT_EQ(level.tables.sGameObjList[TYPE_BLACKSCREEN2].pMesh != nullptr, e.has83);
			EXPECT_EQ(level.tables.sGameObjList[TYPE_DAMAGE_FB].pMesh != nullptr, e.has98);
			ASSERT_EQ(data.textures.size(), e.textureCount);
			for (u8 n : data.textures)
			{
				// A row's handle points at the texture pointer shared with other states, so two
				// dereferences reach the GL texture id and its file name.
				const TextureFile& row = LevelTextureRowAt(n);
				ASSERT_NE(*row.handle, nullptr) << row.name;
				textures.push_back(*(*row.handle)->pId);
				files.push_back((*row.handle)->name);
				EXPECT_TRUE(glIsTexture(textures.back())) << row.name;
			}
		};
		// After Unload each buffer and texture id recorded above must no longer name a GL object.
		S().afterUnload = [&] {
			for (u32 id : buffers)
				EXPECT_FALSE(glIsBuffer(id));
			for (u32 id : textures)
				EXPECT_FALSE(glIsTexture(id));
		};
		Run(dir);
		EXPECT_EQ(R().loads, 1);
		EXPECT_EQ(R().unloads, 1);
		// every texture its own, loaded from its own file in the level's order
		EXPECT_EQ(std::set<u32>(textures.begin(), textures.end()).size(), textures.size());
		ASSERT_EQ(files.size(), e.textureCount);
		EXPECT_EQ(files.front(), "CHARACTER.png");
		// Gives the index of a file name, or files.size() when it is absent, which the next two
		// checks turn into a presence test.
		const auto at = [&](const char* file) {
			return std::find(files.begin(), files.end(), file) - files.begin();
		};
		// Levels with the second blackscreen type load Blackscreen.png twice; the rest load it
		// once.
		EXPECT_EQ(std::count(files.begin(), files.end(), "Blackscreen.png"), e.has83 ? 2 : 1);
		EXPECT_EQ(at("tutorial1.png") < static_cast<long>(files.size()), e.has35);
		EXPECT_EQ(at("ghost.png") < static_cast<long>(files.size()), e.has98);
		// levels 2 to 4 load the HUD strip right before the pause title
		if (e.has83)
			EXPECT_EQ(at("egypt_design.png") + 1, at("PauseFont.png"));
		else
			EXPECT_EQ(at("PauseFont.png") + 1, at("egypt_design.png"));
		// The load order ends with ghost.png wherever the damage feedback type is built, and
		// otherwise with the confirmation box.
		EXPECT_EQ(files.back(), e.has98 ? "ghost.png" : "ConfirmationBox.png");
	}
}

// The texture handles are shared with the states that follow: after Unload
// none may still point at what it freed, nor a type at its freed mesh.
TEST_F(LevelRun, UnloadLeavesNoHandleToWhatItFreed)
{
	std::map<std::string, std::string> files = RoomFiles();
	// Level6.txt is added because this test also runs GS_LEVEL_5, which reads that file.
	files["Level6.txt"]                       = LevelText(Room());
	const fs::path dir                        = Folder("unload", files);
	for (u32 state : {GS_LEVEL_0, GS_LEVEL_1, GS_LEVEL_2, GS_LEVEL_3, GS_LEVEL_4, GS_LEVEL_5})
	{
		SCOPED_TRACE(state);
		R()        = Record{};
		S()        = Script{};
		S().level  = state;
		S().frames = 1;
		int                      loaded = 0;
		std::vector<std::string> handlesLeft;
		std::vector<u32>         meshesLeft;
		S().afterLoad = [&] {
			// Counting handles set after Load shows that the empty handles found after Unload were
			// filled before it.
			for (u8 n : Data(state).textures)
				loaded += *LevelTextureRowAt(n).handle != nullptr;
		};
		S().afterUnload = [&] {
			// Any handle still set or type still holding a mesh is recorded by name or type, so a
			// failure shows which one was left.
			for (u8 n : Data(state).textures)
				if (*LevelTextureRowAt(n).handle)
					handlesLeft.push_back(LevelTextureRowAt(n).name);
			for (const GameObj& obj : View(state).tables.sGameObjList)
				if (obj.pMesh)
					meshesLeft.push_back(obj.type);
		};
		Run(dir);
		EXPECT_EQ(R().unloads, 1);
		EXPECT_EQ(loaded, static_cast<int>(Data(state).textures.size()));
		EXPECT_THAT(handlesLeft, testing::IsEmpty());
		EXPECT_THAT(meshesLeft, testing::IsEmpty());
	}
}

// ---- Init -----------------------------------------------------------------------

TEST_F(LevelRun, InitFillsTheSlotsInItsOrderForZeroAndThreeHealthPoints)
{
	const std::vector<Obj> room = Room();
	const fs::path dir = Folder("slots", RoomFiles(room));
	for (int health : {0, 3})
		for (u32 state : kLevels)
		{
			SCOPED_TRACE(std::string(Name(state)) + " with " + std::to_string(health) + " health points");
			R() = Record{};
			S() = Script{};
			S().level = state;
			S().frames = 1;
			// Init reads this global, so it is set before each Run.
			gHealthPoints = health;
			std::vector<u32> types;
			std::vector<GameObjInst> icons;
			// The cells are copied right after Init, so the later update cannot change the
			// positions checked below.
			S().afterInit = [&] {
				for (const GameObjInst& inst : View(state).tables.sGameObjInstList)
					if ((inst.flag & INST_FLAG_ACTIVE) && TypeOf(inst) == TYPE_HP_CELL)
						icons.push_back(inst);
			};
			S().afterUpdate = [&](int) { types = SlotTypes(View(state)); };
			Run(dir);

			// Expected order: the level's fixed extras, then the file's objects in file order,
			// then what Init adds after the file.
			std::vector<u32> expected = ExpectedBeforeFile(state);
			for (const Obj& o : room)
				expected.push_back(static_cast<u32>(o.type));
			const std::vector<u32> after = ExpectedAfterFile(state, health);
			expected.insert(expected.end(), after.begin(), after.end());
			// an id the level does not build reads type 0 through its cleared entry
			EXPECT_EQ(types, expected);

			const LevelState& level = View(state);
			EXPECT_EQ(level.lives, 3 + health);
			EXPECT_EQ(level.livesShown, 3 + health);
			std::vector<f32> iconX;
			for (const GameObjInst& inst : icons)
			{
				iconX.push_back(inst.posCurr.x);
				EXPECT_EQ(inst.posCurr.y, 230.0f);
				EXPECT_EQ(inst.scale, 25.0f);
			}
			ASSERT_EQ(iconX.size(), static_cast<size_t>(3 + health));
			// Cells step 40 units right from -360; with 3 health points the sixth sits at -360 +
			// 40 * 5 = -160.
			EXPECT_EQ(iconX.front(), -360.0f);
			EXPECT_EQ(iconX.back(), -360.0f + 40.0f * static_cast<f32>(2 + health));
			// The expected cursor slot is the number of active types minus one.
			EXPECT_EQ(level.cursor, &level.tables.sGameObjInstList[types.size() - 1]) << "cursor in the last slot";
			EXPECT_EQ(level.lightMask->scale, Data(state).lightMaskScale);
			EXPECT_EQ(level.vars.batteryLife, 180.0f);
			EXPECT_FALSE(level.paused);
		}
}

TEST_F(LevelRun, TheTutorialLeavesTheSystemCursorAsItWas)
{
	const fs::path dir = Folder("cursor", RoomFiles());
	for (u32 state : {GS_LEVEL_0, GS_LEVEL_1})
	{
		SCOPED_TRACE(Name(state));
		R() = Record{};
		S() = Script{};
		S().level = state;
		S().frames = 1;
		bool shown = false;
		// Sampled after the first update, after Init has had its chance to change the cursor.
		S().afterUpdate = [&](int) { shown = rkplat::CursorVisible(); };
		Run(dir);
		EXPECT_EQ(shown, state == GS_LEVEL_0);
	}
}

TEST_F(LevelRun, ARestartGivesTheSameSlotsWithoutALoad)
{
	const fs::path dir = Folder("restart", RoomFiles());
	S().level  = GS_LEVEL_3;
	S().frames = 6;
	// Pressing '0' in frame 3 restarts the level, so frame 1 comes twice and the hook below
	// records both times.
	S().input[3] = Pump({{'0', true}});
	std::vector<std::vector<u32>> typesAtFirstFrame;
	std::vector<const GameObjInst*> players;
	// Two battery points are expected to give 200 battery life and 160 low-battery time after the
	// restart.
	gBatteryPoints = 2;
	S().afterUpdate = [&](int frame) {
		if (frame == 1)
		{
			typesAtFirstFrame.push_back(SlotTypes(View(GS_LEVEL_3)));
			players.push_back(View(GS_LEVEL_3).player);
		}
	};
	Run(dir);
	EXPECT_EQ(R().loads, 1);
	EXPECT_EQ(R().inits, 2);
	EXPECT_EQ(R().frees, 2);
	EXPECT_EQ(R().unloads, 1);
	ASSERT_EQ(typesAtFirstFrame.size(), 2u);
	EXPECT_EQ(typesAtFirstFrame[0], typesAtFirstFrame[1]);
	// The restart puts the player back in the same slot, so the pointer matches.
	EXPECT_EQ(players[0], players[1]);
	EXPECT_EQ(View(GS_LEVEL_3).vars.batteryLife, 200.0f);
	EXPECT_EQ(View(GS_LEVEL_3).vars.lowBatteryTime, 160.0f);
}

TEST_F(LevelRun, ALevelWithoutAPlayerRunsNoFrame)
{
	std::vector<Obj> noPlayer = Room();
	// Room ends with the player, so dropping its last object leaves a room without one.
	noPlayer.pop_back();
	struct Case
	{
		const char*                        name;
		std::map<std::string, std::string> files;
		std::string                        line;
	};
	const Case cases[] = {
		{"no player group", {{"Level3.txt", LevelText(noPlayer)}},
		 "Level3.txt: the level has no player; back to the level select.\n"},
		{"no file", {}, "Level3.txt: the level file cannot be read; back to the level select.\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		R() = Record{};
		S() = Script{};
		S().level = GS_LEVEL_2;
		Run(Folder("noplayer", c.files));
		// Load and Unload still run once each, but the level plays no frame and returns to the
		// level select with its one message.
		EXPECT_EQ(R().frames, 0);
		EXPECT_TRUE(R().levelSelect);
		EXPECT_EQ(R().loads, 1);
		EXPECT_EQ(R().unloads, 1);
		EXPECT_NE(R().console.find(c.line), std::string::npos) << R().console;
		EXPECT_EQ(R().console.find("RK_ASSERT"), std::string::npos) << R().console;
	}
}

// ---- the frame ----------------------------------------------------------------

TEST_F(LevelRun, AFallingPlayerMovesBeforeIntegration)
{
	// In the air: each frame's gravity is already in the frame's move.
	S().frames = 3;
	// Without S().level set the run uses GS_LEVEL_2, the level read here.
	std::vector<RKVec2> pos, vel;
	S().afterUpdate = [&](int) {
		pos.push_back(View(GS_LEVEL_2).player->posCurr);
		vel.push_back(View(GS_LEVEL_2).player->velCurr);
	};
	Run(Folder("fall", RoomFiles(Room(-600, 0))));
	ASSERT_EQ(pos.size(), 3u);
	const f32 dt = static_cast<f32>(1.0 / 60.0);
	EXPECT_EQ(pos[0].y, 0.0f);  // frame 1: no time has passed
	// Velocity is updated before position: vel[1] = vel[0] - 250.1 / 60, about 4.17 lower, and
	// pos[1] then moves by that new velocity over 1/60 s.
	EXPECT_EQ(vel[1].y, vel[0].y - 250.1f * dt);
	EXPECT_EQ(pos[1].y, pos[0].y + vel[1].y * dt);
	EXPECT_LT(pos[2].y, pos[1].y);
}

// A frame stalled for half a second (the process stopped, a window dragged)
// must not carry the hero through a 20-unit platform, neither while he stands
// on it nor in the frame he would land on it after a fall from under a
// level's ceiling to its floor, the fastest fall a level has. The fall starts
// where the frame before the landing leaves his feet a hair above the
// platform, the longest way through it.
TEST_F(LevelRun, AHalfSecondFrameLeavesTheHeroOnThePlatform)
{
	// The platform is centred at -540 with its top at -530, so a standing hero's centre rests 25
	// above it.
	const f32 top = -530.0f;  // the platform at y -540, as a level's floor
	struct Case
	{
		const char* name;
		int         startY;
		int         stallFromLanding;  // the stalled frame, counted from his first landing
	};
	const Case cases[] = {
		{"standing on it", -505, 2},
		{"falling onto it from under the ceiling", 500, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const fs::path dir = Folder("stall", RoomFiles({{TYPE_PLATFORM, 0, -540}, {TYPE_PLAYER, 0, c.startY}}));
		// Standing means grounded, no vertical speed and a centre 25 above the top to within 0.01.
		const auto standing = [&] {
			const GameObjInst* player = View(GS_LEVEL_2).player;
			return gGrounded && player->velCurr.y == 0.0f && std::abs(player->posCurr.y - 25.0f - top) < 0.01f;
		};
		// in the air, as after a jump (the flag outlives a state)
		const auto start = [] { gGrounded = false; };

		// at 1/60 s a frame: the frame he first stands on it
		S() = Script{};
		R() = Record{};
		S().frames    = 400;
		S().afterInit = start;
		int landing   = 0;
		// The first pass only finds the landing frame, then quits by setting the next state.
		S().afterUpdate = [&](int frame) {
			if (landing == 0 && standing())
			{
				landing        = frame;
				gGameStateNext = GS_QUIT;
			}
		};
		Run(dir);
		ASSERT_GT(landing, 0);

		// again, with that frame (or one he stands through) lasting 0.5 s;
		// an Update sees the time of the frame before it
		S() = Script{};
		R() = Record{};
		// The second pass stalls the landing frame itself or a frame two later, then plays 30 more
		// frames that must all be standing.
		const int stalled = landing + c.stallFromLanding;
		S().frames        = stalled + 30;
		S().afterInit     = start;
		f32 speedBefore   = 0.0f;
		std::vector<int> notStanding;
		S().afterUpdate = [&](int frame) {
			if (frame == stalled - 1)
			{
				speedBefore = -View(GS_LEVEL_2).player->velCurr.y;
				// Adding 0.5 - 1/60 to the usual 1/60 makes the next Update see a 0.5 s frame
				// time.
				rkplat::testing::AdvanceVirtualClock(0.5 - 1.0 / 60.0);
			}
			if (frame >= stalled && !standing())
				notStanding.push_back(frame);
		};
		Run(dir);
		EXPECT_EQ(R().frames, stalled + 30);
		EXPECT_EQ(notStanding, std::vector<int>{}) << "stalled frame " << stalled;
		if (c.stallFromLanding == 0)
		{
			// Read in the frame before the landing, the fall's speed must exceed 800.
			EXPECT_GT(speedBefore, 800.0f) << "the speed of a fall from under the ceiling";
		}
	}
}

TEST_F(LevelRun, TheCameraFollowsThePlayerWithinTheLimits)
{
	struct Case
	{
		const char* name;
		int         x, y;
		bool        inverted;
		f32         camX, camY;
	};
	// The camera follows x within ±1155 and y within -250 to 335; under inverted gravity y is
	// mirrored, so 440 gives -335 and 100 gives -100.
	const Case cases[] = {
		{"inside", -600, -445, false, -600.0f, -250.0f},  {"left", -1450, 0, false, -1155.0f, 0.0f},
		{"right", 1450, 0, false, 1155.0f, 0.0f},         {"bottom", 0, -445, false, 0.0f, -250.0f},
		{"top", 0, 440, false, 0.0f, 335.0f},             {"inverted, top", 0, 440, true, 0.0f, -335.0f},
		{"inverted, middle", 0, 100, true, 0.0f, -100.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		S() = Script{};
		R() = Record{};
		S().frames = 1;
		f32 camX = 0, camY = 0;
		S().beforeUpdate = [&](int) { gGravityInverted = c.inverted; };
		S().afterUpdate  = [&](int) { RKGfxGetCamPosition(&camX, &camY); };
		Run(Folder("camera", RoomFiles(Room(c.x, c.y))));
		EXPECT_EQ(camX, c.camX);
		EXPECT_EQ(camY, c.camY);
	}
}

TEST_F(LevelRun, TheTorchHangsEightBelowThePlayerOrAboveUnderInvertedGravity)
{
	for (bool inverted : {false, true})
	{
		SCOPED_TRACE(inverted ? "inverted" : "normal");
		S() = Script{};
		R() = Record{};
		S().frames = 2;
		RKVec2 playerBefore{}, torch{};
		// The player's position is taken before the update, because the torch is placed from where
		// the player was before he moves.
		S().beforeUpdate = [&](int) {
			gGravityInverted = inverted;
			playerBefore     = View(GS_LEVEL_2).player->posCurr;
		};
		S().afterUpdate = [&](int) { torch = View(GS_LEVEL_2).torch->posCurr; };
		Run(Folder("torch", RoomFiles(Room(-600, 0))));
		EXPECT_EQ(torch.x, playerBefore.x);
		EXPECT_EQ(torch.y, playerBefore.y + (inverted ? 8.0f : -8.0f));
	}
}

TEST_F(LevelRun, FacingFollowsTheNewlyPressedKey)
{
	struct Case
	{
		const char*                            name;
		std::map<int, std::vector<KeyEvent>>   keys;
		std::vector<bool>                      facingLeft;  // after frames 1, 2, 3, 4
	};
	const Case cases[] = {
		{"A", {{2, {{'A', true}}}}, {false, true, true, true}},
		{"A then D", {{2, {{'A', true}}}, {3, {{'A', false}, {'D', true}}}}, {false, true, false, false}},
		{"D while A is held", {{2, {{'A', true}}}, {3, {{'D', true}}}}, {false, true, false, false}},
		{"A and D together", {{2, {{'A', true}, {'D', true}}}}, {false, true, true, true}},
		{"A held since before the level", {{1, {{'A', true}}}}, {false, false, false, false}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		S() = Script{};
		R() = Record{};
		S().frames = 4;
		for (const auto& [frame, keys] : c.keys)
			S().input[frame] = Pump(keys);
		if (c.keys.count(1))
			S().afterLoad = [&c] {  // held through Init's input read: never newly pressed
				rkplat::testing::QueuePump(Pump(c.keys.at(1)));
				RKSysUpdate();
			};
		if (c.keys.count(1))
			S().input.erase(1);
		std::vector<bool> facing;
		S().afterUpdate = [&](int) { facing.push_back(View(GS_LEVEL_2).vars.facingLeft); };
		Run(Folder("facing", RoomFiles()));
		EXPECT_EQ(facing, c.facingLeft);
	}
}

TEST_F(LevelRun, ZeroRestartsOnlyTheThirdAndFourthLevels)
{
	for (u32 state : kLevels)
	{
		SCOPED_TRACE(Name(state));
		S() = Script{};
		R() = Record{};
		S().level = state;
		S().frames = 4;
		S().input[2] = Pump({{'0', true}});
		Run(Folder("zero", RoomFiles()));
		// Only GS_LEVEL_2 and GS_LEVEL_3 restart on '0'; every level loads once either way.
		const bool restarts = state == GS_LEVEL_2 || state == GS_LEVEL_3;
		EXPECT_EQ(R().inits, restarts ? 2 : 1);
		EXPECT_EQ(R().loads, 1);
	}
}

TEST_F(LevelRun, BoxRowsOfEachLevel)
{
	for (u32 state : kLevels)
	{
		SCOPED_TRACE(Name(state));
		S() = Script{};
		R() = Record{};
		S().level = state;
		S().frames = 1;
		std::map<u32, AABB> boxes;
		S().afterUpdate = [&](int) {
			// the room's own instances of each type, from the end of the file back
			for (u32 type : {TYPE_PLATFORM_MOVING, TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK, TYPE_SPIKES_UP, TYPE_SPIKES_DOWN,
			                 TYPE_SPIKE_UP, TYPE_PLATFORM_LONG, TYPE_PORTAL, TYPE_PLAYER})
				for (const GameObjInst* p = View(state).player; p >= View(state).tables.sGameObjInstList; --p)
					if ((p->flag & INST_FLAG_ACTIVE) && TypeOf(*p) == type)
					{
						boxes[type] = p->boundingBox;
						break;
					}
		};
		Run(Folder("boxes", RoomFiles()));
		// In GS_LEVEL_1 and GS_LEVEL_2 these types get a box of ±1/6 by ±0.5 around the position;
		// the other levels use the sizes, such as ±50 by ±10 for the moving platform.
		const bool own = state != GS_LEVEL_1 && state != GS_LEVEL_2;
		// the moving platform at (-250, -150), the blocks at (600, -420) and (800, -420)
		const AABB mover = own ? AABB{{-300, -160}, {-200, -140}} : AABB{{-250 - 1 / 6.0f, -150.5f}, {-250 + 1 / 6.0f, -149.5f}};
		EXPECT_FLOAT_EQ(boxes[TYPE_PLATFORM_MOVING].min.x, mover.min.x);
		EXPECT_FLOAT_EQ(boxes[TYPE_PLATFORM_MOVING].max.y, mover.max.y);
		EXPECT_FLOAT_EQ(boxes[TYPE_PUSH_BLOCK].max.x, own ? 810.0f : 800.0f + 1 / 6.0f);
		EXPECT_FLOAT_EQ(boxes[TYPE_FALLING_BLOCK].min.x, own ? 590.0f : 600.0f - 1 / 6.0f);
		EXPECT_FLOAT_EQ(boxes[TYPE_SPIKES_UP].min.x, 60.0f - 60.5f);
		EXPECT_FLOAT_EQ(boxes[TYPE_SPIKES_UP].max.y, -470.0f);
		EXPECT_FLOAT_EQ(boxes[TYPE_SPIKES_DOWN].min.y, 470.0f);
		EXPECT_FLOAT_EQ(boxes[TYPE_SPIKE_UP].max.x, -200.0f + 5.5f);
		EXPECT_FLOAT_EQ(boxes[TYPE_PLATFORM_LONG].min.x, 1425.0f - 75.0f);
		EXPECT_FLOAT_EQ(boxes[TYPE_PORTAL].max.y, -442.0f + 27.5f);
		// The player's box is 50/3 wide in every level.
		EXPECT_NEAR(boxes[TYPE_PLAYER].max.x - boxes[TYPE_PLAYER].min.x, 50.0f / 3.0f, 1e-3f);
	}
}

TEST_F(LevelRun, UnderInvertedGravityTheSceneIsMirroredButNotTheHud)
{
	S().frames = 1;
	std::map<u32, RKMtx33> transforms;
	RKVec2                 iconPos{};
	S().beforeUpdate = [](int) { gGravityInverted = true; };
	S().afterUpdate  = [&](int) {
		for (u32 type : {TYPE_PLATFORM, TYPE_HP_CELL, TYPE_PLAYER})
			transforms[type] = FirstOf(View(GS_LEVEL_2), type)->transform;
		iconPos = FirstOf(View(GS_LEVEL_2), TYPE_HP_CELL)->posCurr;
	};
	std::vector<Obj> room = Room();
	room.insert(room.begin(), {TYPE_PLATFORM, 300, 100});
	Run(Folder("mirror", RoomFiles(room)));
	const RKMtx33& platform = transforms[TYPE_PLATFORM];
	EXPECT_FLOAT_EQ(platform.m[0][2], 300.0f);
	// The platform at y 100 is drawn at -190 and turned by half a turn, while the health cell
	// keeps its own position and scale 25.
	EXPECT_FLOAT_EQ(platform.m[1][2], -190.0f);
	EXPECT_NEAR(platform.m[0][0], -1.0f, 1e-6f);  // turned by half a turn
	EXPECT_NEAR(platform.m[1][1], -1.0f, 1e-6f);
	const RKMtx33& icon = transforms[TYPE_HP_CELL];
	EXPECT_GT(iconPos.y, 0.0f);
	EXPECT_FLOAT_EQ(icon.m[0][2], iconPos.x);
	EXPECT_FLOAT_EQ(icon.m[1][2], iconPos.y);
	EXPECT_FLOAT_EQ(icon.m[0][0], 25.0f);
	EXPECT_FLOAT_EQ(transforms[TYPE_PLAYER].m[0][0], 50.0f);  // the player keeps its own angle
}

TEST_F(LevelRun, ThePlayerEasesBackFromAHalfTurn)
{
	S().frames = 40;
	std::vector<f32> dir;
	S().beforeUpdate = [](int frame) {
		// The player starts near a half turn in frame 1's update, and every later frame is
		// expected to take 0.1 off it.
		if (frame == 1)
			Writable(View(GS_LEVEL_2).player).dirCurr = 3.1415925f;
	};
	S().afterUpdate = [&](int) { dir.push_back(View(GS_LEVEL_2).player->dirCurr); };
	Run(Folder("ease", RoomFiles()));
	ASSERT_EQ(dir.size(), 40u);
	EXPECT_FLOAT_EQ(dir[0], 3.1415925f - 0.1f);
	f32 expected = 3.1415925f;
	// The same f32 subtraction done 31 times matches bit for bit what dir[30] should hold: about
	// 3.1416 - 3.1 = 0.0416.
	for (int i = 0; i < 31; ++i)
		expected -= 0.1f;
	EXPECT_EQ(dir[30], expected);
	EXPECT_NEAR(dir[30], 0.0416f, 1e-3f);
	// from then on each frame steps below zero and back
	EXPECT_NEAR(dir[39], dir[30], 1e-6f);
}
