// The level file as the editor writes it, and LOAD then SAVE round trips
// through the game's one reader, with HOME in a fresh folder.
#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorScene.h"
#include "editor/EditorTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace
{
// Each test gets a fresh EditorScene whose object entries have type equal to their index, an empty
// user level name, and a scratch folder used as HOME; save_ is the folder where save and load look
// for level files.
class EditorLevelFile : public testing::Test
{
protected:
	// Members initialize in declaration order, so owned must come before s, which dereferences it,
	// and scratch_ before home_ and save_.
	std::unique_ptr<EditorScene> owned = std::make_unique<EditorScene>();
	EditorScene&                 s     = *owned;
	ScratchFolder                scratch_{"gw_editor"};
	fs::path                     home_ = scratch_.path();
	fs::path                     save_ = scratch_.UseAsHome();

	void SetUp() override
	{
		EditorSceneReset(s);
		// Each object entry names its own index, so an instance reports the type it was created
		// with.
		for (u32 t = 0; t < GAME_OBJ_TYPE_NUM; ++t)
			s.tables.sGameObjList[t].type = t;
		gUserLevelName.clear();
	}

	// Creates an interface instance: isUI 1, dragged 0, scale 1 and no velocity.
	GameObjInst* Ui(u32 type, RKVec2 pos)
	{
		return gameObjInstCreate(s.tables, type, 1.0f, &pos, nullptr, 0.0f, nullptr, 0, 1, 0.0f, 0.0f);
	}
	static std::string Read(const fs::path& file)
	{
		// Read in binary mode, so the \r\n line ends reach the comparison unchanged.
		std::ifstream      in(file, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		return bytes.str();
	}
	static void Write(const fs::path& file, const std::string& bytes)
	{
		fs::create_directories(file.parent_path());
		// The temporary stream writes and closes at the end of the statement, before the test
		// reads the file.
		std::ofstream(file, std::ios::binary) << bytes;
	}
};

TEST_F(EditorLevelFile, WritesTypeAndTruncatedPositionInSlotOrder)
{
	// Each object is three CRLF lines: type, x, y. The player writes 8, -100, 20, since -100.7
	// truncates to -100 and 20.2 to 20; the platform writes 3, 3, -50.
	EditorCreatePlayer(s, PLAYER_SCALE, {-100.7f, 20.2f}, 8.0f, 0);
	EditorCreateObject(s, TYPE_PLATFORM, 1, {3.9f, -50.0f}, 0);
	const std::string bytes = LevelFileBytes(s);
	EXPECT_EQ(bytes, "8\r\n-100\r\n20\r\n3\r\n3\r\n-50\r\n");
	// 3 + 6 + 4 + 3 + 3 + 5 bytes for the six lines gives 24.
	EXPECT_EQ(bytes.size(), 24u);
}

TEST_F(EditorLevelFile, AnEmptyLevelIsAnEmptyFile)
{
	// Interface instances are never written, so a scene holding only them saves an empty file.
	Ui(TYPE_BACKGROUND, {0, 0});
	Ui(TYPE_PLAYER, {-350, 210});  // a palette item
	EXPECT_EQ(LevelFileBytes(s), "");
}

TEST_F(EditorLevelFile, PositionsTruncateTowardZeroAndSaturate)
{
	struct Case
	{
		f32 value;
		int written;
	};
	// Values strictly between -1 and 1 become 0, values beyond the int range saturate to INT_MAX
	// or INT_MIN, and NaN writes 0; 2147483648.0f is one past INT_MAX.
	const Case cases[] = {{10.99f, 10}, {-0.5f, 0}, {0.9f, 0}, {-0.9f, 0}, {-1.5f, -1}, {-2.5f, -2},
	                      {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {2147483648.0f, INT_MAX}, {NAN, 0},
	                      {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}};
	for (const Case& c : cases)
		EXPECT_EQ(LevelFileCoordinate(c.value), c.written) << c.value;
}

TEST_F(EditorLevelFile, LeavesOutCursorHandAndInterfaceButKeepsAHangingCopy)
{
	Ui(TYPE_CURSOR, {1, 1});
	Ui(TYPE_MSG_GLYPH, {2, 2});
	EditorCreatePlayer(s, PLAYER_SCALE, {5, 6}, 8.0f, 0);  // its hand stays out
	EditorCreateObject(s, TYPE_CURSOR, 35, {7, 7}, 0);    // a stray cursor type too
	EditorCreateObject(s, TYPE_WALL, 1, {30.5f, 40.5f}, 1);  // still on the cursor
	EditorCreateObject(s, TYPE_FALLING_BLOCK, 1, {-1, -2}, 0);  // a type the palette lacks
	// Only three groups remain: the player, the wall still hanging on the cursor with 30.5 and
	// 40.5 truncated to 30 and 40, and the falling block.
	EXPECT_EQ(LevelFileBytes(s), "8\r\n5\r\n6\r\n2\r\n30\r\n40\r\n33\r\n-1\r\n-2\r\n");
}

TEST_F(EditorLevelFile, SaveWritesTheNamedFileAndCreatesTheFolders)
{
	EditorCreatePlayer(s, PLAYER_SCALE, {1, 2}, 8.0f, 0);
	gUserLevelName = "My level_1";
	// The save folder does not exist yet, so the save must create it.
	ASSERT_FALSE(fs::exists(save_));
	ASSERT_TRUE(SaveLevelFile(s));
	EXPECT_EQ(Read(save_ / "My level_1.txt"), "8\r\n1\r\n2\r\n");
	// No .tmp file may remain after a successful save.
	EXPECT_FALSE(fs::exists(save_ / "My level_1.txt.tmp"));
}

TEST_F(EditorLevelFile, SaveRefusesEmptyAndReservedNames)
{
	EditorCreatePlayer(s, PLAYER_SCALE, {1, 2}, 8.0f, 0);
	// A reserved name in any letter case is refused, and the existing States.txt must come through
	// byte for byte.
	Write(save_ / "States.txt", "000000\r\n0\r\n0");
	for (const char* name : {"", "States", "sTaTeS"})
	{
		gUserLevelName = name;
		EXPECT_FALSE(SaveLevelFile(s)) << name;
	}
	EXPECT_EQ(Read(save_ / "States.txt"), "000000\r\n0\r\n0");
}

TEST_F(EditorLevelFile, AFailedSaveKeepsWhatWasThere)
{
	gUserLevelName = "blocked";
	// A folder sitting at the file's path makes the write fail.
	fs::create_directories(save_ / "blocked.txt");  // a folder where the file goes
	EditorCreateObject(s, TYPE_WALL, 1, {0, 0}, 0);
	testing::internal::CaptureStdout();
	EXPECT_FALSE(SaveLevelFile(s));
	const std::string out = testing::internal::GetCapturedStdout();
	// The failure is reported on stdout with the file name in it.
	EXPECT_NE(out.find("blocked.txt"), std::string::npos) << out;
	EXPECT_TRUE(fs::is_directory(save_ / "blocked.txt"));
	EXPECT_FALSE(fs::exists(save_ / "blocked.txt.tmp"));
}

// LOAD then SAVE under another name gives back what the reader took.
struct RoundTrip
{
	// Test name used for the generated case name.
	const char* name;
	// Bytes written to in.txt before the load.
	std::string file;
	// Bytes the save must produce for out.txt after the load.
	std::string saved;
	// Whether the load must yield a player, its hand and the present flag.
	bool        player;
};

// IncompleteLastGroup drops the trailing 3, 5 because they lack a third line. DigitsThenLetters
// reads 12abc as 12, +5 as 5 and an empty line as 0. SkippedIds skips types 100 and -3 and keeps
// only 3. TwoPlayersKeepTheFirst keeps the player at (1,1).
const RoundTrip kRoundTrips[] = {
	{"Empty", "", "", false},
	{"BareLineFeeds", "3\n10\n-20\n", "3\r\n10\r\n-20\r\n", false},
	{"NoFinalLineEnd", "3\r\n10\r\n-20", "3\r\n10\r\n-20\r\n", false},
	{"IncompleteLastGroup", "2\r\n1\r\n1\r\n3\r\n5\r\n", "2\r\n1\r\n1\r\n", false},
	{"DigitsThenLetters", "12abc\r\n+5\r\n\r\n", "12\r\n5\r\n0\r\n", false},
	{"SkippedIds", "100\r\n1\r\n1\r\n-3\r\n2\r\n2\r\n3\r\n7\r\n8\r\n", "3\r\n7\r\n8\r\n", false},
	{"MeshlessTypeKept", "77\r\n4\r\n5\r\n", "77\r\n4\r\n5\r\n", false},
	{"TwoPlayersKeepTheFirst", "8\r\n1\r\n1\r\n8\r\n9\r\n9\r\n", "8\r\n1\r\n1\r\n", true},
};

class LoadThenSave : public EditorLevelFile, public testing::WithParamInterface<RoundTrip>
{
};

TEST_P(LoadThenSave, GivesBackWhatWasRead)
{
	const RoundTrip& c = GetParam();
	// The file is loaded as in and saved as out, so the input stays in place and the output is
	// compared on its own.
	Write(save_ / "in.txt", c.file);
	gUserLevelName = "in";
	// Notes the reader prints are captured, so they stay out of the test log.
	testing::internal::CaptureStdout();
	EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::Loaded);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(s.player != nullptr, c.player);
	EXPECT_EQ(s.hand != nullptr, c.player);
	EXPECT_EQ(s.playerPresent, c.player);
	gUserLevelName = "out";
	ASSERT_TRUE(SaveLevelFile(s));
	EXPECT_EQ(Read(save_ / "out.txt"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(ReaderEdges, LoadThenSave, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST_F(EditorLevelFile, LoadGivesTheEditorsScalesAndOnePlayerWithItsHandOnItsCentre)
{
	// Two player groups come first; the one at (50,60) is skipped with one note, and four more
	// groups follow at the origin.
	Write(save_ / "lvl.txt", "8\r\n5\r\n6\r\n8\r\n50\r\n60\r\n12\r\n0\r\n0\r\n10\r\n0\r\n0\r\n32\r\n0\r\n0\r\n3\r\n0\r\n0\r\n");
	gUserLevelName = "lvl";
	testing::internal::CaptureStdout();
	EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::Loaded);
	const std::string out = testing::internal::GetCapturedStdout();
	// the editor takes one player, as its palette gives one
	EXPECT_EQ(out, "lvl.txt: 1 more player(s) skipped; a level has one player.\n");
	ASSERT_NE(s.player, nullptr);
	EXPECT_FLOAT_EQ(s.player->posCurr.x, 5.0f);
	EXPECT_FLOAT_EQ(s.hand->posCurr.y, 6.0f);
	EXPECT_FLOAT_EQ(s.hand->scale, TORCH_SCALE);
	// Every instance from the load carries the editor's scale for its type, is not interface and
	// not dragged, and there is exactly one hand.
	int hands = 0;
	for (const GameObjInst& inst : s.tables.sGameObjInstList)
	{
		if (!EditorInUse(inst))
			continue;
		const u32 type = EditorTypeOf(inst);
		hands += type == TYPE_TORCH;
		const f32 expected = type == TYPE_PLAYER    ? PLAYER_SCALE
		                     : type == TYPE_ZOOM    ? ZOOM_SCALE
		                     : type == TYPE_PORTAL  ? PORTAL_SCALE
		                     : type == TYPE_BATTERYP ? BATTERY_SCALE
		                     : type == TYPE_TORCH   ? TORCH_SCALE
		                                            : 1.0f;
		EXPECT_FLOAT_EQ(inst.scale, expected) << type;
		EXPECT_EQ(inst.isUI, 0);
		EXPECT_EQ(inst.dragged, 0);
	}
	EXPECT_EQ(hands, 1);
	// Loading leaves the undo history empty.
	EXPECT_EQ(s.undoCount, 0u);
}

TEST_F(EditorLevelFile, LoadOfAMissingOrReservedNameFindsNothing)
{
	Write(save_ / "States.txt", "3\r\n1\r\n1\r\n");
	// The empty name, a missing file and the reserved name in any case all give NotFound, even
	// though States.txt exists.
	for (const char* name : {"", "nothere", "States", "STATES"})
	{
		gUserLevelName = name;
		EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::NotFound) << name;
	}
}

TEST_F(EditorLevelFile, ALoadTooLargeForTheTableStopsWithRoomToSpare)
{
	std::string big;
	// 3000 groups of type 3 are more than the instance table can take.
	for (int i = 0; i < 3000; ++i)
		big += "3\r\n" + std::to_string(i) + "\r\n0\r\n";
	Write(save_ / "big.txt", big);
	gUserLevelName = "big";
	testing::internal::CaptureStdout();
	EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::TooLarge);
	testing::internal::GetCapturedStdout();
	u32 free = 0;
	for (const GameObjInst& inst : s.tables.sGameObjInstList)
		free += !EditorInUse(inst);
	// The load stops while at least EDITOR_LOAD_SLOTS_KEPT slots are still free.
	EXPECT_GE(free, EDITOR_LOAD_SLOTS_KEPT);
}
}  // namespace

namespace
{
// No documents folder can be made (HOME is a file): the lookup's "Error: "
// line, and then the save reports nothing written and LOAD finds nothing.
TEST_F(EditorLevelFile, WithoutADocumentsFolderNothingIsWrittenOrRead)
{
	// HOME points at a regular file, so no documents folder can be made beneath it.
	const fs::path blocked = home_ / "not_a_folder";
	std::ofstream(blocked) << "x";
	// setenv changes HOME for this process only; the fixture's paths were taken before this call.
	setenv("HOME", blocked.c_str(), 1);
	EditorCreatePlayer(s, PLAYER_SCALE, {1, 2}, 8.0f, 0);
	gUserLevelName = "lost";
	testing::internal::CaptureStdout();
	EXPECT_FALSE(SaveLevelFile(s));
	EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::NotFound);
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Error: "), std::string::npos) << out;
}

// SAVE writes only what LOAD reads back whole, whatever the interface holds
// at the LOAD: the largest level it writes comes back whole beside the
// fullest interface; one object more is refused and the file kept.
TEST_F(EditorLevelFile, TheLargestLevelSaveWritesLoadsBackWhole)
{
	// The fullest interface comes first, then a player plus EDITOR_LEVEL_OBJECTS_MAX - 1
	// platforms. Since the loaded count must equal EDITOR_LEVEL_OBJECTS_MAX, the player's hand is
	// not counted.
	for (u32 i = 0; i < EDITOR_INTERFACE_SLOTS_MOST; ++i)
		Ui(TYPE_MSG_GLYPH, {0, 0});
	ASSERT_NE(EditorCreatePlayer(s, PLAYER_SCALE, {0, 0}, 8.0f, 0), nullptr);
	for (u32 i = 1; i < EDITOR_LEVEL_OBJECTS_MAX; ++i)
		ASSERT_NE(EditorCreateObject(s, TYPE_PLATFORM, 1, {static_cast<f32>(i), 0}, 0), nullptr);
	gUserLevelName = "full";
	ASSERT_TRUE(SaveLevelFile(s));
	const std::string written = Read(save_ / "full.txt");

	// The level objects are removed but the interface stays, so the load runs beside the fullest
	// interface.
	EditorDestroyLevelObjects(s);
	EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::Loaded);
	EXPECT_EQ(LevelFileObjectCount(s), EDITOR_LEVEL_OBJECTS_MAX);
	EXPECT_NE(s.player, nullptr);

	// One object beyond the largest level makes it not fit; the save is refused and full.txt keeps
	// its earlier bytes.
	EditorCreateObject(s, TYPE_WALL, 1, {0, 0}, 0);
	EXPECT_FALSE(LevelFileFits(s));
	EXPECT_FALSE(SaveLevelFile(s));
	EXPECT_EQ(Read(save_ / "full.txt"), written);
}

// A file too large for LOAD is cut short; the cut level is too large for
// SAVE, so the file is never overwritten with it. Beside the smallest and
// the fullest interface (where the cut comes soonest).
TEST_F(EditorLevelFile, ALevelLoadCutShortIsNeverSavedOverItsFile)
{
	std::string big;
	// 2100 groups are enough to be cut short beside either interface size.
	for (int i = 0; i < 2100; ++i)
		big += "3\r\n" + std::to_string(i) + "\r\n0\r\n";
	Write(save_ / "big.txt", big);
	gUserLevelName = "big";
	// One pass runs with the fewest interface elements and one with the most.
	for (u32 interface : {EDITOR_INTERFACE_ELEMENTS, EDITOR_INTERFACE_SLOTS_MOST})
	{
		// Each pass resets the scene, since the previous pass loaded objects into it.
		EditorSceneReset(s);
		for (u32 t = 0; t < GAME_OBJ_TYPE_NUM; ++t)
			s.tables.sGameObjList[t].type = t;
		for (u32 i = 0; i < interface; ++i)
			Ui(TYPE_MSG_GLYPH, {0, 0});
		testing::internal::CaptureStdout();
		EXPECT_EQ(LoadLevelFile(s), EditorLoadResult::TooLarge) << interface;
		testing::internal::GetCapturedStdout();
		EXPECT_FALSE(LevelFileFits(s)) << interface;
		EXPECT_FALSE(SaveLevelFile(s)) << interface;
		EXPECT_EQ(Read(save_ / "big.txt"), big) << interface;
	}
}
}  // namespace
