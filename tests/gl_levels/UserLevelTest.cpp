// The user level through the real main loop: its file from the save folder
// (HOME in a scratch folder), what it adds and how it differs from the
// reference level (level 4): nothing recorded, back to the level select,
// silent but for the jump, the pause dimming under the HUD; the restart that
// reads the file again; a missing or broken file.
//
// Frame 1 sees a frame time of 0, every later frame 1/60 s in f32.
#include "LevelBed.h"

#include <GL/glew.h>

#include "audio/FmodSound.h"
#include "audio/RecordingAudioLayer.h"
#include "physics/PlayerPhysics.h"

using namespace bed;

namespace
{
const char* const kName     = "Old Tomb_2";      // spaces and '_' are allowed in names
const char* const kFile     = "Old Tomb_2.txt";
const std::string kProgress = "101000\r\n2\r\n1";  // no line end after the last digit

u32 TypeOf(const GameObjInst& inst)
{
	return inst.pObject->type;
}

std::string Read(const fs::path& file)
{
	std::ifstream      in(file, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

class UserLevel : public SavedGameRun
{
protected:
	UserLevel() : SavedGameRun("gw_user_level", kProgress, kName) {}
	void SetUp() override
	{
		SavedGameRun::SetUp();
		S().level = GS_LEVEL_USER;
	}

	// The user level saved under its name; the working directory holds the
	// built-in levels and a decoy of the same name, the player elsewhere.
	fs::path Prepare(const std::vector<Obj>& objects)
	{
		std::ofstream(save_ / kFile, std::ios::binary) << LevelText(objects);
		std::map<std::string, std::string> files = RoomFiles(objects);
		files[kFile] = LevelText(Floor(900, -445));
		return Folder("user", files);
	}
	void Play(const std::vector<Obj>& objects, int frames)
	{
		S().level  = GS_LEVEL_USER;
		S().frames = frames;
		Run(Prepare(objects));
	}
	void Reset()
	{
		S()       = Script{};
		R()       = Record{};
		S().level = GS_LEVEL_USER;
	}
	static const LevelState& Level() { return View(GS_LEVEL_USER); }
};
}  // namespace

// ---- the file and what Init makes --------------------------------------------------

TEST_F(UserLevel, InitReadsTheSaveFolderFileAndAddsTheBlockAndZoomInItsOrder)
{
	gHealthPoints = 1;
	const std::vector<Obj> objects =
		Floor(-600, -445, {{TYPE_PORTAL, 1300, -442}, {TYPE_BATTERYP, 200, -300}, {TYPE_ZOOM, -150, 205}});
	std::vector<GameObjInst> slots;
	S().afterInit = [&] {
		for (const GameObjInst& inst : Level().tables.sGameObjInstList)
			if (inst.flag & INST_FLAG_ACTIVE)
				slots.push_back(inst);
	};
	Play(objects, 1);

	std::vector<u32> expected = {TYPE_BACKGROUND, TYPE_FALLING_BLOCK};
	for (const Obj& o : objects)
		expected.push_back(static_cast<u32>(o.type));
	expected.insert(expected.end(), {TYPE_TORCH, TYPE_ZOOM, TYPE_LIGHT_MASK, TYPE_BLACKSCREEN, TYPE_FADE,
	                                 TYPE_INVERT_UP, TYPE_INVERT_DOWN, TYPE_DAMAGE_FB, TYPE_BATTERY_BG,
	                                 TYPE_BATTERY_BAR, TYPE_SIDEBAR});
	expected.insert(expected.end(), 4, TYPE_HP_CELL);
	expected.insert(expected.end(), {TYPE_HUD_DESIGN, TYPE_COMPASS, TYPE_WINSCREEN, TYPE_LOSESCREEN, TYPE_RESUME_BTN,
	                                 TYPE_LEVELS_BTN, TYPE_OPTION_BTN, TYPE_HELP_BTN, TYPE_EXIT_BTN, TYPE_PAUSE_TITLE,
	                                 TYPE_HELP_SCREEN, TYPE_OPTION_MENU, TYPE_BACK_BTN, TYPE_OPTION_FS, TYPE_OPTION_VU,
	                                 TYPE_OPTION_VD, TYPE_CONFIRM_BOX, TYPE_YES_BTN, TYPE_NO_BTN, TYPE_CURSOR});
	std::vector<u32> types;
	for (const GameObjInst& inst : slots)
		types.push_back(TypeOf(inst));
	ASSERT_EQ(types, expected);

	// where and how large, by slot
	struct Made
	{
		size_t slot;
		f32    scale;
		RKVec2 pos;
	};
	const size_t file  = 2;                   // the file's first object
	const size_t after = file + objects.size();  // the torch
	const Made made[] = {
		{1, 1.0f, {-1014.0f, -495.0f}},              // the falling block
		{file + objects.size() - 4, 55.0f, {1300.0f, -442.0f}},  // the file's portal
		{file + objects.size() - 3, 40.0f, {200.0f, -300.0f}},   // the file's battery
		{file + objects.size() - 2, 30.0f, {-150.0f, 205.0f}},   // the file's zoom, besides the level's own
		{after - 1, 50.0f, {-600.0f, -445.0f}},      // the player, not the decoy's in the working directory
		{after, 15.0f, {-1014.0f, -495.0f}},         // the torch, at the block's point
		{after + 1, 30.0f, {-150.0f, 205.0f}},       // the zoom
		{after + 2, 3.5f, {-150.0f, 205.0f}},        // the small light mask
		{after + 3, 5.0f, {-150.0f, 205.0f}},        // the pause dimming
		{after + 4, 5.0f, {-150.0f, 205.0f}},        // the darkness
	};
	for (const Made& m : made)
	{
		SCOPED_TRACE("slot " + std::to_string(m.slot));
		EXPECT_EQ(slots[m.slot].scale, m.scale);
		EXPECT_EQ(slots[m.slot].posCurr.x, m.pos.x);
		EXPECT_EQ(slots[m.slot].posCurr.y, m.pos.y);
	}
	EXPECT_EQ(Level().player, &Level().tables.sGameObjInstList[after - 1]);
	for (const GameObjInst& inst : slots)
		if (TypeOf(inst) == TYPE_WINSCREEN || TypeOf(inst) == TYPE_LOSESCREEN)
		{
			EXPECT_EQ(inst.scale, 1.0f) << "not enlarged";
		}
	EXPECT_EQ(Level().lives, 4);
	EXPECT_EQ(R().next, GS_QUIT) << "played";
}

TEST_F(UserLevel, LoadBuildsTheReferenceMeshesWithTheSmallLightMaskAndNoFlickerScreen)
{
	u32         built = 0;
	bool        flickerMesh = true;
	int         blackscreens = 0;
	std::string music;
	S().afterLoad = [&] {
		for (const GameObj& obj : Level().tables.sGameObjList)
			built += obj.pMesh != nullptr;
		flickerMesh = Level().tables.sGameObjList[TYPE_BLACKSCREEN2].pMesh != nullptr;
		for (u8 n : Data(GS_LEVEL_USER).textures)
			blackscreens += std::string((*LevelTextureRowAt(n).handle)->name) == "Blackscreen.png";
		music = FmodSound::GetMusicName();
	};
	// the light mask's corners, read back from its position buffer (x, y, z)
	f32 maskHalfW = 0.0f, maskHalfH = 0.0f, maskScale = 0.0f;
	S().afterInit = [&] {
		maskScale                   = Level().lightMask->scale;
		const RKGfxVertexList* mesh = Level().tables.sGameObjList[TYPE_LIGHT_MASK].pMesh;
		std::vector<float>     xyz(mesh->vertexCount * 3u);
		glBindBuffer(GL_ARRAY_BUFFER, mesh->vboIds[0]);
		glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(xyz.size() * sizeof(float)), xyz.data());
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		for (size_t i = 0; i < xyz.size(); i += 3)
		{
			maskHalfW = std::max(maskHalfW, std::abs(xyz[i]));
			maskHalfH = std::max(maskHalfH, std::abs(xyz[i + 1]));
		}
	};
	Play(Floor(-600, -445), 1);
	EXPECT_EQ(built, 46u);
	EXPECT_FALSE(flickerMesh);
	EXPECT_EQ(blackscreens, 1);
	EXPECT_EQ(music, std::string("SCI-FI-AMBIENCE_GEN-HDF-20485.ogg"));
	EXPECT_EQ(maskHalfW, 400.0f);
	EXPECT_EQ(maskHalfH, 300.0f);
	EXPECT_EQ(maskScale, 3.5f);
}

// ---- the end of the level ----------------------------------------------------------

TEST_F(UserLevel, AWinOrALossLeadsBackToTheLevelSelectAfterThreeSecondsAndRecordsNothing)
{
	const fs::path progress = save_ / "States.txt";
	const auto     written  = fs::last_write_time(progress);
	struct Case
	{
		const char* name;
		bool        win;
	};
	// The second run enters the level anew after the first one's end: its end
	// screen gets its full 3 seconds too.
	const Case cases[] = {{"won", true}, {"lost", false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		// a portal on the player, or no lives left, in frame 1
		const std::vector<Obj> objects = c.win ? Floor(-600, -445, {{TYPE_PORTAL, -600, -442}}) : Floor(-600, -445);
		if (!c.win)
			S().beforeUpdate = [](int frame) {
				if (frame == 1)
					Writable(GS_LEVEL_USER).lives = 0;
			};
		bool ended = false;
		S().afterUpdate = [&](int frame) {
			if (frame == 1)
				ended = c.win ? Level().vars.won : Level().vars.lost;
		};
		S().captureAt[120] = OutputDir() / (std::string("user_level_") + (c.win ? "won" : "lost") + ".png");
		Play(objects, 400);
		EXPECT_TRUE(ended);
		EXPECT_EQ(R().next, GS_LEVEL_SELECT);
		EXPECT_EQ(R().nextAtFrame, 1 + FramesUntil(3.0f, false));
		EXPECT_EQ(Read(progress), kProgress);
		EXPECT_EQ(fs::last_write_time(progress), written) << "not even rewritten";
	}
	const Image won = LoadPng(OutputDir() / "user_level_won.png");
	EXPECT_GT(won.Mean(400, 300, 20), 40.0) << "the win screen shows";
}

// ---- sound -------------------------------------------------------------------------

class UserLevelSound : public UserLevel
{
protected:
	void SetUp() override
	{
		UserLevel::SetUp();
		FmodSoundResetForTests();
		recording::S() = recording::State{};
		AudLayerUse(&recording::kLayer);
	}
	void TearDown() override
	{
		FmodSoundResetForTests();  // the recorded sounds go back through the layer that made them
		AudLayerUse(nullptr);
		UserLevel::TearDown();
	}
	static std::vector<std::string> Played()
	{
		std::vector<std::string> plays;
		for (const recording::Call& call : recording::S().Of(recording::Op::Play))
			plays.push_back(call.file);
		return plays;
	}
};

TEST_F(UserLevelSound, AFlipAHitAndAPickupAreSilentAndTheAmbienceNeverStarts)
{
	gRockSoundArmed   = false;
	S().input[2] = Pump({{RK_VK_LBUTTON, true}});
	S().input[3] = Pump({{RK_VK_LBUTTON, false}});
	bool flipped = false, hit = false, picked = false;
	S().afterUpdate = [&](int) {
		flipped = flipped || gGravityInverted;
		hit     = hit || Level().lives < 3;
		picked  = picked || FirstOf(Level(), TYPE_BATTERYP) == nullptr;
	};
	Play(Floor(-600, -445, {{TYPE_BATTERYP, -600, -445}, {TYPE_SPIKES_UP, -600, -458}}), 4);
	ASSERT_TRUE(flipped && hit && picked);
	// the hit's bounce is a jump, the player's own sound
	EXPECT_EQ(Played(), std::vector<std::string>{"PopVocal CTE02_09.6.wav"});
	EXPECT_FALSE(gRockSoundArmed) << "the flip arms no rock sound";
	// the ambience was named, which stops the music before it
	const std::vector<recording::Call> streams = recording::S().Of(recording::Op::StreamCreate);
	ASSERT_EQ(streams.size(), 1u);
	EXPECT_EQ(streams[0].file, "SCI-FI-AMBIENCE_GEN-HDF-20485.ogg");
}

TEST_F(UserLevelSound, ThePauseMenuLeavesTheMusicAtFullVolume)
{
	// Music started by hand: the user level starts none of its own. The
	// reference level halves it while paused.
	struct Case
	{
		u32 state;
		f32 pausedVolume;
	};
	for (const Case c : {Case{GS_LEVEL_3, 0.25f}, Case{GS_LEVEL_USER, 0.5f}})
	{
		SCOPED_TRACE(c.state == GS_LEVEL_USER ? "user level" : "level 4");
		Reset();
		FmodSoundResetForTests();
		recording::S() = recording::State{};
		S().level      = c.state;
		S().frames     = 6;
		S().afterInit  = [] { FmodSound::PlayMusic(false); };
		S().input[3] = Pump({{RK_VK_ESCAPE, true}});
		std::map<int, f32> volume;  // the music's volume as each frame left it
		S().afterUpdate = [&](int frame) {
			for (const recording::Call& call : recording::S().Of(recording::Op::SetVolume))
				if (call.file == "SCI-FI-AMBIENCE_GEN-HDF-20485.ogg")
					volume[frame] = call.volume;
			recording::S().calls.clear();
		};
		Run(Prepare(Floor(-600, -445)));
		ASSERT_TRUE(View(c.state).paused);
		EXPECT_EQ(volume.at(2), 0.5f);
		EXPECT_EQ(volume.at(3), c.pausedVolume);
		EXPECT_EQ(volume.at(6), c.pausedVolume);
	}
}

// ---- restart -----------------------------------------------------------------------

TEST_F(UserLevel, TheRestartKeyReadsTheFileAgainAndGivesBackTheLives)
{
	gHealthPoints = 2;
	const fs::path dir = Prepare(Floor(-600, -445));
	S().frames         = 8;
	S().input[4]  = Pump({{'0', true}});
	S().beforeUpdate   = [&](int frame) {
        if (R().inits == 1 && frame == 2)
        {
            Writable(GS_LEVEL_USER).lives = 1;
            // the author saves the level again while it is played
            std::ofstream(save_ / kFile, std::ios::binary) << LevelText(Floor(300, -445));
        }
	};
	std::vector<f32> startX;
	std::vector<int> lives;
	std::vector<bool> extras;  // the falling block and the zoom back in place
	S().afterInit = [&] {
		startX.push_back(Level().player->posCurr.x);
		lives.push_back(Level().lives);
		const GameObjInst* block = FirstOf(Level(), TYPE_FALLING_BLOCK);
		const GameObjInst* zoom  = FirstOf(Level(), TYPE_ZOOM);
		extras.push_back(block && block->posCurr.x == -1014.0f && block->posCurr.y == -495.0f && zoom &&
		                 zoom->posCurr.x == -150.0f);
	};
	Run(dir);
	EXPECT_EQ(R().inits, 2);
	EXPECT_EQ(R().loads, 1) << "a restart loads nothing";
	EXPECT_EQ(startX, (std::vector<f32>{-600.0f, 300.0f}));
	EXPECT_EQ(lives, (std::vector<int>{5, 5}));
	EXPECT_EQ(extras, (std::vector<bool>{true, true}));
}

// ---- a missing or broken file --------------------------------------------------------

TEST_F(UserLevel, AMissingOrBrokenFileGoesBackToTheLevelSelectWithOneLine)
{
	const std::string cannotRead = std::string(kFile) + ": the level file cannot be read; back to the level select.\n";
	const std::string noPlayer   = std::string(kFile) + ": the level has no player; back to the level select.\n";
	struct Case
	{
		const char*  name;
		bool         file;    // a file of the name (else nothing, or a folder)
		bool         folder;  // a folder in its place
		std::string  bytes;
		std::string  line;
	};
	const Case cases[] = {
		{"no file", false, false, "", cannotRead},
		{"a folder of that name", false, true, "", cannotRead},
		{"an empty file", true, false, "", noPlayer},
		{"no player line", true, false, LevelText({{TYPE_PLATFORM, 0, 0}, {TYPE_PORTAL, 100, 0}}), noPlayer},
		{"the progress file's bytes", true, false, kProgress, noPlayer},
		{"bytes of no text", true, false, std::string("\x00\xff\x13zz\r\n\x7f\x80\n\x01", 12), noPlayer},
		{"a player line cut short", true, false, "3\r\n0\r\n0\r\n8\r\n-600\r\n", noPlayer},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const fs::path dir = Prepare(Floor(-600, -445));  // the decoy has a player
		fs::remove(save_ / kFile);
		if (c.file)
			std::ofstream(save_ / kFile, std::ios::binary) << c.bytes;
		if (c.folder)
			fs::create_directory(save_ / kFile);
		S().frames = 5;
		Run(dir);
		EXPECT_TRUE(R().levelSelect);
		EXPECT_EQ(R().frames, 0) << "no frame is played";
		EXPECT_EQ(R().unloads, 1);
		// the one line that says why
		EXPECT_NE(R().console.find(c.line), std::string::npos) << R().console;
		size_t lines = 0;
		for (size_t at = R().console.find("back to the level select"); at != std::string::npos;
		     at = R().console.find("back to the level select", at + 1))
			++lines;
		EXPECT_EQ(lines, 1u) << R().console;
		// nothing lost
		EXPECT_EQ(Read(save_ / "States.txt"), kProgress);
		if (c.file)
		{
			EXPECT_EQ(Read(save_ / kFile), c.bytes);
		}
		fs::remove_all(save_ / kFile);
	}
}

TEST_F(UserLevel, WithoutADocumentsFolderItSaysSoAndNeverReadsTheWorkingDirectory)
{
	// A file where the documents folder should be: the save folder cannot be.
	const fs::path dir = Prepare(Floor(-600, -445));  // the working directory's decoy has a player
	fs::remove_all(home_.path() / "Documents");
	std::ofstream(home_.path() / "Documents") << "not a folder";
	S().frames = 5;
	Run(dir);
	EXPECT_TRUE(R().levelSelect);
	EXPECT_EQ(R().frames, 0) << "no frame is played";
	EXPECT_NE(R().console.find("Error: "), std::string::npos) << R().console;
	EXPECT_NE(R().console.find(std::string(kFile) + ": the level file cannot be read; back to the level select.\n"),
	          std::string::npos)
		<< R().console;
}

// ---- pictures ------------------------------------------------------------------------

TEST_F(UserLevel, InThePauseMenuTheHudKeepsItsBrightnessWhileTheLevelDims)
{
	// The player on the floor at x = -600 is drawn at pixel (400, 495); the
	// HUD's leather strip runs along the top.
	struct Case
	{
		u32         state;
		const char* name;
		bool        hudDimmed;
	};
	const Case cases[] = {{GS_LEVEL_USER, "user_level", false}, {GS_LEVEL_3, "level4", true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::map<std::string, Image> shots;
		for (const bool paused : {false, true})
		{
			Reset();
			S().level  = c.state;
			S().frames = 4;
			const std::string shot = std::string(c.name) + (paused ? "_paused" : "_first_frame");
			S().captureAt[4]  = OutputDir() / (shot + ".png");
			for (int frame = 2; frame <= 4; ++frame)
				S().input[frame] = Pump({}, 600, 495);
			if (paused)
				S().input[3] = Pump({{RK_VK_ESCAPE, true}}, 600, 495);
			Run(Prepare(Floor(-600, -445, {{TYPE_PLATFORM, -450, -380}})));
			shots[paused ? "paused" : "playing"] = LoadPng(OutputDir() / (shot + ".png"));
		}
		const Image& playing = shots["playing"];
		const Image& paused  = shots["paused"];
		const double player  = playing.Mean(400, 495, 4);
		const double hud     = playing.Mean(100, 60, 6);
		ASSERT_GT(player, 40.0) << "the player in the torchlight";
		ASSERT_GT(hud, 40.0) << "the HUD strip";
		EXPECT_NEAR(paused.Mean(400, 495, 4) / player, 0.5, 0.1) << "the level dims";
		if (c.hudDimmed)
			EXPECT_NEAR(paused.Mean(100, 60, 6) / hud, 0.5, 0.1);
		else
			EXPECT_NEAR(paused.Mean(100, 60, 6) / hud, 1.0, 0.02);
	}
}
