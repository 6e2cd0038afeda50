// Level files a player may hand-edit or break, through the shared reader as
// the user level reads them (a full path in the save folder, room kept for the
// state's own instances) and through the editor's LOAD.
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/ObjectTypes.h"
#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "editor/EditorLevelFile.h"
#include "levels/LevelFile.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace
{
constexpr u32 kKeepFree = 40;

class BrokenLevelFile : public ::testing::Test
{
protected:
	void SetUp() override
	{
		tables_ = std::make_unique<GameObjTables<GAME_OBJ_TYPE_MAX>>();
		gameObjTablesReset(*tables_);
	}

	LevelFileResult Read(const std::string& bytes)
	{
		const fs::path file = folder_.path() / "Broken.txt";
		std::ofstream(file, std::ios::binary) << bytes;
		LevelFileRead read;
		read.file   = file;
		read.scales = kLevelScales;
		read.create = [this](u32 type, f32 scale, const RKVec2& pos) {
			return gameObjInstCreate(*tables_, type, scale, &pos, nullptr, 0.0f, nullptr);
		};
		read.slots           = tables_->sGameObjInstList;
		read.slotsToKeepFree = kKeepFree;
		::testing::internal::CaptureStdout();
		const LevelFileResult result = LevelFileLoad(read);
		console_ = ::testing::internal::GetCapturedStdout();
		return result;
	}

	u32 Live() const
	{
		u32 count = 0;
		for (const GameObjInst& inst : tables_->sGameObjInstList)
			count += (inst.flag & INST_FLAG_ACTIVE) ? 1 : 0;
		return count;
	}

	ScratchFolder                                     folder_{"gw_badlevel"};
	std::unique_ptr<GameObjTables<GAME_OBJ_TYPE_MAX>> tables_;
	std::string                                       console_;
};

std::string Objects(int count, int type)
{
	std::string bytes;
	for (int k = 0; k < count; ++k)
		bytes += std::to_string(type) + "\r\n" + std::to_string(k) + "\r\n-5\r\n";
	return bytes;
}

TEST_F(BrokenLevelFile, EachMakesWhatItCanAndSaysWhatItSkipped)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		u32         created, skipped;
		bool        player, stopped;
		const char* console;  // "" for none
	};
	const std::vector<Case> cases = {
	    // one line, its leading integer only: no complete group
	    {"no line ends", "8-1450-505 4 -1450 -540", 0, 0, false, false, ""},
	    // a bare CR is no line end: the whole file is one line
	    {"CR only", "8\r-1450\r-505\r4\r-1450\r-540\r", 0, 0, false, false, ""},
	    {"no player", "4\r\n-1450\r\n-540\r\n10\r\n0\r\n0\r\n", 2, 0, false, false, ""},
	    {"only a player", "8\r\n-1450\r\n-505\r\n", 1, 0, true, false, ""},
	    {"type ids past the int range and far below it",
	     "2147483648\r\n0\r\n0\r\n-2147483649\r\n0\r\n0\r\n99999999999999999999\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n"
	     "100\r\n0\r\n0\r\n8\r\n0\r\n0\r\n",
	     1, 5, true, false, "Broken.txt: 5 object(s) with a type id outside 0..99 skipped.\n"},
	    // 2048 slots, 40 kept: 2008 of 5,000 objects; the player at the end is lost
	    {"5,000 objects", Objects(5000, 2) + "8\r\n0\r\n0\r\n", 2008, 0, false, true,
	     "Broken.txt: too many objects; reading stopped after 2008.\n"},
	    // a 10 MB line of digits is 10,011 pieces of 999: 3,337 groups of
	    // saturated values, type INT_MAX, all skipped; then the player
	    {"a 10 MB line", std::string(10'000'000, '9') + "\r\n8\r\n1\r\n2\r\n", 1, 3337, true, false,
	     "Broken.txt: 3337 object(s) with a type id outside 0..99 skipped.\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		gameObjTablesReset(*tables_);
		const LevelFileResult result = Read(c.bytes);
		EXPECT_TRUE(result.opened);
		EXPECT_EQ(result.created, c.created);
		EXPECT_EQ(Live(), c.created);
		EXPECT_EQ(result.skipped, c.skipped);
		EXPECT_EQ(result.player != nullptr, c.player);
		EXPECT_EQ(result.stoppedFull, c.stopped);
		EXPECT_GE(GAME_OBJ_INST_MAX - Live(), kKeepFree);
		EXPECT_EQ(console_, c.console);
	}
}

TEST_F(BrokenLevelFile, BinaryGarbageMakesOnlyObjectsWithTypeIdsInRange)
{
	// every byte value, in a fixed scrambled order, with some line ends
	std::string bytes;
	u32         state = 12345;
	for (int k = 0; k < 200'000; ++k)
	{
		state = state * 1664525u + 1013904223u;
		bytes += static_cast<char>(state >> 24);
	}
	const LevelFileResult result = Read(bytes);
	EXPECT_TRUE(result.opened);
	EXPECT_GT(result.created + result.skipped, 0u) << "the garbage holds line ends";
	EXPECT_EQ(Live(), result.created);
	for (const GameObjInst& inst : tables_->sGameObjInstList)
		EXPECT_TRUE(!(inst.flag & INST_FLAG_ACTIVE) ||
		            static_cast<u32>(inst.pObject - tables_->sGameObjList) < GAME_OBJ_TYPE_NUM);
	EXPECT_GE(GAME_OBJ_INST_MAX - Live(), kKeepFree);
}

// The editor's LOAD of a broken user level: the objects it could read, a
// player always with its hand, room left for the interface.
TEST_F(BrokenLevelFile, EditorLoadKeepsItsPlayerWholeAndRoomForItsInterface)
{
	auto scene = std::make_unique<EditorScene>();
	const fs::path save = folder_.UseAsHome();
	fs::create_directories(save);
	gUserLevelName = "Broken";

	struct Case
	{
		const char*      name;
		std::string      bytes;
		EditorLoadResult result;
		bool             player;
	};
	// a player near the end of a file too large: read, with its hand
	const std::string nearlyFull = Objects(2048 - kKeepFree - 1, 3) + "8\r\n0\r\n0\r\n" + Objects(10, 3);
	for (const Case& c : {Case{"no player", Objects(3, 2), EditorLoadResult::Loaded, false},
	                      Case{"two players", "8\r\n1\r\n1\r\n8\r\n2\r\n2\r\n", EditorLoadResult::Loaded, true},
	                      Case{"5,000 objects", Objects(5000, 4), EditorLoadResult::TooLarge, false},
	                      Case{"a player as the last object that fits", nearlyFull, EditorLoadResult::TooLarge, true}})
	{
		SCOPED_TRACE(c.name);
		EditorSceneReset(*scene);
		for (u32 type = 0; type < GAME_OBJ_TYPE_NUM; ++type)
			scene->tables.sGameObjList[type].type = type;
		std::ofstream(save / "Broken.txt", std::ios::binary | std::ios::trunc) << c.bytes;
		::testing::internal::CaptureStdout();
		EXPECT_EQ(LoadLevelFile(*scene), c.result);
		::testing::internal::GetCapturedStdout();
		EXPECT_EQ(scene->player != nullptr, c.player);
		EXPECT_EQ(scene->hand != nullptr, c.player);
		u32 free = 0;
		for (const GameObjInst& inst : scene->tables.sGameObjInstList)
			free += inst.flag == 0 ? 1 : 0;
		// the last player's hand may take one slot past the reader's stop
		EXPECT_GE(free + 1, EDITOR_LOAD_SLOTS_KEPT);
	}
}

}  // namespace
