// The real program (start-up, main loop, engine end) run on a window under
// Xvfb with the virtual clock and scripted input, entering one built-in level
// state straight from the first state. The level's own six functions run,
// wrapped so a test can script input, look at the level after each Update,
// capture frames and stop the run. The level select only records its turn.
#pragma once

#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "RKGraphics.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSoundTesting.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "levels/LevelStates.h"
#include "support/MainLoopRun.h"
#include "support/StateBed.h"
#include "support/PngImage.h"
#include "support/ScratchFolder.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using rkplat::testing::KeyEvent;

namespace bed
{

// The test view and data of each level state, by state id.
inline const LevelState& View(u32 state)
{
	switch (state)
	{
	case GS_LEVEL_0: return GameStateLevel_0StateForTests();
	case GS_LEVEL_1: return GameStateLevel_1StateForTests();
	case GS_LEVEL_2: return GameStateLevel_2StateForTests();
	case GS_LEVEL_3: return GameStateLevel_3StateForTests();
	case GS_LEVEL_4: return GameStateLevel_4StateForTests();
	case GS_LEVEL_USER: return GameStateLevel_UserStateForTests();
	default: return GameStateLevel_5StateForTests();
	}
}
inline const LevelData& Data(u32 state)
{
	switch (state)
	{
	case GS_LEVEL_0: return GameStateLevel_0DataForTests();
	case GS_LEVEL_1: return GameStateLevel_1DataForTests();
	case GS_LEVEL_2: return GameStateLevel_2DataForTests();
	case GS_LEVEL_3: return GameStateLevel_3DataForTests();
	case GS_LEVEL_4: return GameStateLevel_4DataForTests();
	case GS_LEVEL_USER: return GameStateLevel_UserDataForTests();
	default: return GameStateLevel_5DataForTests();
	}
}
// The levels of the shared tables of cases; the sixth level, a chase, has tests of its own.
constexpr u32 kLevels[] = {GS_LEVEL_0, GS_LEVEL_1, GS_LEVEL_2, GS_LEVEL_3, GS_LEVEL_4};

// The level's instance of a slot, for tests that must set up what the
// mechanics would (the view is read-only for everything else).
inline GameObjInst& Writable(const GameObjInst* inst)
{
	return *const_cast<GameObjInst*>(inst);
}
// The first live instance of a type, in slot order.
inline const GameObjInst* FirstOf(const LevelState& level, u32 type)
{
	for (const GameObjInst& inst : level.tables.sGameObjInstList)
		if ((inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == type)
			return &inst;
	return nullptr;
}
inline LevelState& Writable(u32 state)
{
	return const_cast<LevelState&>(View(state));
}

struct Script : statebed::Script
{
	u32                      level = GS_LEVEL_2;
	int                      frames = 3;      // the run stops after this many frames
	// input: seen by the Update of that frame of each run of the level, from
	// frame 2 (keys held from the start are pumped in afterLoad); captureAt:
	// by frame of the whole run.
	std::function<void(int)> beforeUpdate;    // frame number, from 1 in each run of the level
	std::function<void(int)> afterUpdate;
	std::function<void()>    afterLoad;
	std::function<void()>    afterInit;
	std::function<void()>    beforeUnload;
	std::function<void()>    afterUnload;
};

struct Record : statebed::Record
{
	int  loads = 0, inits = 0, frees = 0, unloads = 0;
	int  frames = 0;          // in all runs of the level
	int  frameInRun = 0;
	bool levelSelect = false;
	u32  next = GS_QUIT;      // a state the level asked for, other than a restart
	int  nextAtFrame = 0;
};

// The level states run for real, each call counted and open to the script;
// the level select only records its turn.
class LevelBed final : public statebed::Bed
{
public:
	Script script;
	Record record;

	const GameStateRow* Table()
	{
		std::set<u32> levels(std::begin(kLevels), std::end(kLevels));
		levels.insert({GS_LEVEL_5, GS_LEVEL_USER});
		return Bed::Table(levels, {GS_LEVEL_SELECT});
	}

protected:
	u32  First() override { return script.level; }
	void OnStandInLoad() override { record.levelSelect = true; }

	void OnLoad() override
	{
		++record.loads;
		Own().load();
		if (script.afterLoad)
			script.afterLoad();
	}
	void OnInit() override
	{
		++record.inits;
		record.frameInRun = 0;
		Own().init();
		if (script.afterInit)
			script.afterInit();
	}
	void OnUpdate() override
	{
		const int frame = ++record.frameInRun;
		++record.frames;
		if (script.beforeUpdate)
			script.beforeUpdate(frame);
		Own().update();
		if (script.afterUpdate)
			script.afterUpdate(frame);
		if (gGameStateNext != script.level && gGameStateNext != GS_RESTART && gGameStateNext != GS_QUIT)
		{
			// the level leads on: note where, and end the run there
			record.next        = gGameStateNext;
			record.nextAtFrame = record.frames;
			gGameStateNext     = GS_QUIT;
		}
		statebed::Feed(script.input, frame, script.captureAt, record.frames);
		if (record.frames >= script.frames)
			gGameStateNext = GS_QUIT;
	}
	void OnFree() override
	{
		++record.frees;
		Own().free();
	}
	void OnUnload() override
	{
		++record.unloads;
		if (script.beforeUnload)
			script.beforeUnload();
		Own().unload();
		if (script.afterUnload)
			script.afterUnload();
	}
};

inline Script& S()
{
	return statebed::The<LevelBed>().script;
}
inline Record& R()
{
	return statebed::The<LevelBed>().record;
}

inline fs::path OutputDir()
{
	return OutputFolder("levels");
}

// The object file's lines for a list of (type, x, y).
struct Obj
{
	int type, x, y;
};
inline std::string LevelText(const std::vector<Obj>& objects)
{
	std::string text;
	for (const Obj& o : objects)
		text += std::to_string(o.type) + "\r\n" + std::to_string(o.x) + "\r\n" + std::to_string(o.y) + "\r\n";
	return text;
}

// A closed room with every type a level file may hold, the player on the
// floor at (-600, -445): floor top at -470, ceiling bottom at 470, walls
// inside at x = +-1500.
inline std::vector<Obj> Room(int playerX = -600, int playerY = -445)
{
	std::vector<Obj> room;
	for (int x = -1425; x <= 1425; x += 150)
		room.push_back({TYPE_PLATFORM_LONG, x, -480});
	for (int x = -1450; x <= 1450; x += 100)
		room.push_back({TYPE_PLATFORM, x, 480});
	for (int y = -430; y <= 430; y += 100)
	{
		room.push_back({TYPE_WALL, -1510, y});
		room.push_back({TYPE_WALL, 1510, y});
	}
	const std::vector<Obj> things = {
		{TYPE_PLATFORM, -400, -250},     {TYPE_PLATFORM_MOVING, -250, -150}, {TYPE_WALL, -900, -300},
		{TYPE_SPIKE_UP, -200, -458},     {TYPE_SPIKE_DOWN, -100, 458},       {TYPE_SPIKES_UP, 60, -470},
		{TYPE_SPIKES_DOWN, 200, 470},    {TYPE_BATTERYP, 200, -300},         {TYPE_ZOOM, 400, -300},
		{TYPE_FALLING_BLOCK, 600, -420}, {TYPE_PUSH_BLOCK, 800, -420},       {TYPE_PORTAL, 1300, -442},
		{TYPE_PLAYER, playerX, playerY},
	};
	room.insert(room.end(), things.begin(), things.end());
	return room;
}

// A floor, the player at (x, y) and extra objects.
inline std::vector<Obj> Floor(int x, int y, std::vector<Obj> extra = {})
{
	std::vector<Obj> room;
	for (int fx = -1425; fx <= 1425; fx += 150)
		room.push_back({TYPE_PLATFORM_LONG, fx, -480});
	room.insert(room.end(), extra.begin(), extra.end());
	room.push_back({TYPE_PLAYER, x, y});
	return room;
}

// Frames of 1/60 s until an f32 sum from 0 first passes `limit` (or reaches
// it, with `orEqual`).
inline int FramesUntil(f32 limit, bool orEqual)
{
	const f32 frameTime = static_cast<f32>(1.0 / 60.0);
	f32       sum       = 0.0f;
	for (int n = 1;; ++n)
	{
		sum += frameTime;
		if (sum > limit || (orEqual && sum >= limit))
			return n;
	}
}

// A folder with links to every asset and the level files given.
inline fs::path Folder(const std::string& name, const std::map<std::string, std::string>& files)
{
	// one folder per test: ctest runs tests side by side
	const fs::path dir = OutputDir() / "run" / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + name);
	fs::remove_all(dir);
	fs::create_directories(dir);
	for (const fs::directory_entry& entry : fs::directory_iterator(GW_ASSET_DIR))
	{
		const std::string file = entry.path().filename().string();
		if (file.rfind("Level", 0) == 0 && file.size() == 10 && file.substr(6) == ".txt")
			continue;  // the shipped levels stay out: each test brings its own
		fs::create_symlink(entry.path(), dir / file);
	}
	for (const auto& [file, bytes] : files)
		std::ofstream(dir / file, std::ios::binary) << bytes;
	return dir;
}

// Every built-in level's file, the same room.
inline std::map<std::string, std::string> RoomFiles(const std::vector<Obj>& room = Room())
{
	std::map<std::string, std::string> files;
	for (int n = 1; n <= 5; ++n)
		files["Level" + std::to_string(n) + ".txt"] = LevelText(room);
	return files;
}

// A pump moving the cursor to a client pixel, with keys.
inline rkplat::testing::ScriptedPump Pump(std::vector<KeyEvent> keys, int cursorX = 391, int cursorY = 280)
{
	rkplat::testing::ScriptedPump pump;
	pump.keys   = std::move(keys);
	pump.cursor = std::make_pair(cursorX, cursorY);
	return pump;
}

class LevelRun : public ::testing::Test
{
protected:
	void SetUp() override
	{
		S() = Script{};
		R() = Record{};
		gHealthPoints  = 0;
		gBatteryPoints = 0;
		MainLoopRunPrepare();
		GameStateMgrUseTable(statebed::The<LevelBed>().Table());
	}
	void TearDown() override
	{
		MainLoopRunRestore();
		gHealthPoints = gBatteryPoints = 0;
	}

	// Runs the program in `dir` with the script set in S().
	static void Run(const fs::path& dir)
	{
		RunIn(dir);
	}

public:
	static void RunIn(const fs::path& dir)
	{
		LevelBed::Run(statebed::The<LevelBed>().Table(), dir, R());
		EXPECT_EQ(R().exitCode, 0) << R().console;
	}

	WorkingFolderKeeper workingFolder_;
};

// A run with HOME in a scratch folder whose save folder holds a progress
// file, and a user level named; the name is cleared after the test.
class SavedGameRun : public LevelRun
{
protected:
	SavedGameRun(const std::string& homePrefix, std::string progress, std::string userLevel)
	    : home_(homePrefix), progress_(std::move(progress)), userLevel_(std::move(userLevel))
	{
	}
	void SetUp() override
	{
		LevelRun::SetUp();
		save_ = home_.UseAsHome();
		fs::create_directories(save_);
		std::ofstream(save_ / "States.txt", std::ios::binary) << progress_;
		gUserLevelName = userLevel_;
	}
	void TearDown() override
	{
		LevelRun::TearDown();
		gUserLevelName.clear();
	}

	ScratchFolder home_;
	fs::path      save_;

private:
	std::string progress_, userLevel_;
};

// ---- captured frames ------------------------------------------------------------

// World point to view pixel, for a camera at (camX, camY) and the 800 by 600 view.
inline std::pair<int, int> Pixel(f32 worldX, f32 worldY, f32 camX, f32 camY)
{
	return {static_cast<int>(worldX - camX + 400.0f), static_cast<int>(300.0f - (worldY - camY))};
}
}  // namespace bed
