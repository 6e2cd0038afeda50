// The shared level-file reader: what a file makes, and what bad input does.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/ObjectTypes.h"
#include "levels/LevelFile.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace
{

// One instance the reader made, as the tests see it; the defaulted == lets whole vectors of these
// be compared with EXPECT_EQ.
struct Made
{
	// Index of the instance's object in sGameObjList, found by pointer difference in MadeObjects,
	// not a field of the instance.
	u32 type;
	f32 x, y, scale;
	bool operator==(const Made&) const = default;
};

// Lets gtest print Made values in failure messages instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Made& m)
{
	return out << "{type " << m.type << " at (" << m.x << ", " << m.y << ") scale " << m.scale << "}";
}

// Each test runs with a fresh scratch folder as the working directory, so the relative names given
// to Write and Read land there, and TearDown puts the old directory back.
class LevelFileReader : public ::testing::Test
{
protected:
	// The current directory is saved before it is changed, so TearDown can restore it even after a
	// failing test.
	void SetUp() override
	{
		saved_  = fs::current_path();
		fs::current_path(folder_);
		// The tests rely on no instance being active after this reset; the empty-file case expects
		// nothing made.
		tables_ = std::make_unique<GameObjTables<GAME_OBJ_TYPE_MAX>>();
		gameObjTablesReset(*tables_);
	}
	void TearDown() override
	{
		fs::current_path(saved_);
	}

	// Binary mode writes CR LF and lone CR bytes exactly as given, with no line-end translation.
	static void Write(const fs::path& name, const std::string& bytes)
	{
		std::ofstream(name, std::ios::binary) << bytes;
	}

	// Builds the request the reader needs: the file, the type-to-scale table, a create callback,
	// the slot array it checks for room, and how many slots must stay free. Defaults are no
	// reserve and kLevelScales.
	LevelFileResult Read(const fs::path& file, u32 keepFree = 0,
	                     std::span<const LevelTypeScale> scales = kLevelScales)
	{
		LevelFileRead read;
		read.file   = file;
		read.scales = scales;
		// Captures this so each object is created in this fixture's tables; velocity and extras
		// are null and direction 0, which the at-rest checks below depend on.
		read.create = [this](u32 type, f32 scale, const RKVec2& pos) {
			return gameObjInstCreate(*tables_, type, scale, &pos, nullptr, 0.0f, nullptr);
		};
		read.slots           = tables_->sGameObjInstList;
		read.slotsToKeepFree = keepFree;
		return LevelFileLoad(read);
	}

	// Walks the slots in array order, so the list follows slot order, which for a fresh table is
	// file order.
	std::vector<Made> MadeObjects() const
	{
		std::vector<Made> made;
		for (const GameObjInst& inst : tables_->sGameObjInstList)
			if (inst.flag & INST_FLAG_ACTIVE)
				made.push_back({static_cast<u32>(inst.pObject - tables_->sGameObjList), inst.posCurr.x,
				                inst.posCurr.y, inst.scale});
		return made;
	}
	// A null player maps to -1, so "no player" can be compared like any slot index.
	int SlotOf(const GameObjInst* inst) const
	{
		return inst ? static_cast<int>(inst - tables_->sGameObjInstList) : -1;
	}

	ScratchFolder                                          scratch_{"gw_levelfile"};
	// folder_ is initialised from scratch_, which works only because scratch_ is declared first.
	fs::path                                          saved_, folder_ = scratch_.path();
	std::unique_ptr<GameObjTables<GAME_OBJ_TYPE_MAX>> tables_;
};

// The parser skips leading blanks and tabs, takes an optional sign, then digits up to the first
// non-digit, and clamps to the int range. "- 5" gives 0 because a space follows the sign, "3.9"
// stops at the dot, and any overflow clamps to INT_MAX or INT_MIN.
TEST(LevelFileLine, LeadingIntegerSaturates)
{
	struct Case
	{
		const char* line;
		int         value;
	};
	for (Case c : {Case{"-250", -250}, Case{"  \t40", 40}, Case{"12abc", 12}, Case{"", 0}, Case{"abc", 0},
	               Case{"+5", 5}, Case{"-", 0}, Case{"- 5", 0}, Case{"7\r", 7}, Case{"3.9", 3},
	               Case{"2147483647", INT_MAX}, Case{"2147483648", INT_MAX},
	               Case{"99999999999999999999999", INT_MAX}, Case{"-2147483648", INT_MIN},
	               Case{"-99999999999999999999999", INT_MIN}, Case{"000012", 12}})
		EXPECT_EQ(LevelFileLineValue(c.line), c.value) << "line \"" << c.line << "\"";
}

// Every three lines form one group of type, x and y. Any leftover lines are ignored, and the scale
// comes from the type via kLevelScales (8 gives 50, 10 gives 55, 12 gives 30, 32 gives 40, others
// here 1). Type 8 objects set the player, and the later one wins.
TEST_F(LevelFileReader, FilesMakeTheirObjectsAndChooseTheLastPlayer)
{
	// The 999 sevens clamp to INT_MAX as x and the leftover "7" becomes y, so "5" is a lone line
	// and is ignored.
	const std::string longLine = std::string(1000, '7');  // 999 sevens, then a line "7"
	struct Case
	{
		const char*       name;
		std::string       bytes;
		std::vector<Made> made;
		int               playerSlot;  // -1: none
	};
	// In the 999-character case the line "123" followed by 996 ones clamps to INT_MAX, "5" is y,
	// and the trailing "3" is an incomplete group. In the lone-CR case "8\r5" reads as 8 because
	// parsing stops at the CR.
	const std::vector<Case> cases = {
	    {"CR LF line ends", "8\r\n-100\r\n20\r\n3\r\n3\r\n-50\r\n",
	     {{8, -100, 20, 50}, {3, 3, -50, 1}}, 0},
	    {"bare LF line ends", "8\n-100\n20\n3\n3\n-50\n", {{8, -100, 20, 50}, {3, 3, -50, 1}}, 0},
	    {"no final line end", "10\r\n100\r\n-50", {{10, 100, -50, 55}}, -1},
	    {"seven lines: the last is ignored", "12\n1\n2\n32\n3\n4\n8\n", {{12, 1, 2, 30}, {32, 3, 4, 40}}, -1},
	    {"four lines: one object", "2\n5\n6\n8\n", {{2, 5, 6, 1}}, -1},
	    {"blank lines read 0 and shift the groups", "\n\n40\n2\n1\n1\n", {{0, 0, 40, 1}, {2, 1, 1, 1}}, -1},
	    {"signs and trailing letters", "+8\n-250abc\n  40 apples\n", {{8, -250, 40, 50}}, 0},
	    {"a number too large saturates", "2\n99999999999\n-99999999999\n",
	     {{2, static_cast<f32>(INT_MAX), static_cast<f32>(INT_MIN), 1}}, -1},
	    {"type ids outside 0..99 are skipped", "100\n1\n1\n-1\n2\n2\n99\n3\n3\n0\n4\n4\n",
	     {{99, 3, 3, 1}, {0, 4, 4, 1}}, -1},
	    {"two players: the later one", "8\n1\n1\n8\n2\n2\n", {{8, 1, 1, 50}, {8, 2, 2, 50}}, 1},
	    {"a 1000-character line is two lines", "2\n" + longLine + "\n5\n", {{2, static_cast<f32>(INT_MAX), 7, 1}},
	     -1},
	    {"a 999-character line is one line", "2\n" + std::string(999, '1').replace(0, 3, "123") + "\n5\n3\n",
	     {{2, static_cast<f32>(INT_MAX), 5, 1}}, -1},
	    {"an empty file", "", {}, -1},
	    {"a lone CR is no line end", "8\r5\n6\n7\n", {{8, 6, 7, 50}}, 0},
	};
	// Each case resets the tables, so slot numbers, and with them playerSlot, start from 0 again.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		gameObjTablesReset(*tables_);
		Write("case.txt", c.bytes);
		const LevelFileResult result = Read("case.txt");
		// An empty file still counts as opened; only a missing file reports otherwise.
		EXPECT_TRUE(result.opened);
		EXPECT_EQ(MadeObjects(), c.made);
		EXPECT_EQ(SlotOf(result.player), c.playerSlot);
		EXPECT_EQ(result.created, c.made.size());
		// Every made object must start at rest, matching the null velocity and zero direction the
		// create callback passes.
		for (const GameObjInst& inst : tables_->sGameObjInstList)
			if (inst.flag & INST_FLAG_ACTIVE)
			{
				EXPECT_EQ(inst.velCurr.x, 0.0f);
				EXPECT_EQ(inst.velCurr.y, 0.0f);
				EXPECT_EQ(inst.dirCurr, 0.0f);
			}
	}
}

// The two groups with types 100 and -5 are counted and reported together in one line naming the
// file as given. They take no slot, so the type 8 player lands in slot 0.
TEST_F(LevelFileReader, SkippedGroupsGiveOneLinePerFile)
{
	Write("Bad.txt", "100\n1\n1\n-5\n1\n1\n8\n0\n0\n");
	::testing::internal::CaptureStdout();
	const LevelFileResult result = Read("Bad.txt");
	const std::string     out    = ::testing::internal::GetCapturedStdout();
	EXPECT_EQ(result.skipped, 2u);
	EXPECT_EQ(out, "Bad.txt: 2 object(s) with a type id outside 0..99 skipped.\n");
	EXPECT_EQ(SlotOf(result.player), 0);
}

// Each group gets a different x from i, so the made objects are distinct. The trailing player
// comes after the limit and is never read.
TEST_F(LevelFileReader, ReadingStopsWithRoomForTheStatesOwnInstances)
{
	// 2048 slots, 30 to keep: 2018 objects fit, the player after them does not.
	std::string bytes;
	for (int i = 0; i < 2100; ++i)
		bytes += "2\n" + std::to_string(i) + "\n0\n";
	bytes += "8\n0\n0\n";
	Write("Full.txt", bytes);

	::testing::internal::CaptureStdout();
	const LevelFileResult result = Read("Full.txt", 30);
	const std::string     out    = ::testing::internal::GetCapturedStdout();
	// stoppedFull and the printed line report the stop; created counts only the objects actually
	// made.
	EXPECT_TRUE(result.stoppedFull);
	EXPECT_EQ(result.created, 2018u);
	EXPECT_EQ(MadeObjects().size(), 2018u);
	EXPECT_EQ(result.player, nullptr);
	EXPECT_EQ(out, "Full.txt: too many objects; reading stopped after 2018.\n");

	// the same count exactly fits: no stop, no line
	gameObjTablesReset(*tables_);
	// With exactly 2018 groups and nothing after them, the limit is reached but nothing is left to
	// refuse. So there is no stop flag and no message.
	bytes.clear();
	for (int i = 0; i < 2018; ++i)
		bytes += "2\n0\n0\n";
	Write("Exact.txt", bytes);
	::testing::internal::CaptureStdout();
	const LevelFileResult exact = Read("Exact.txt", 30);
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
	EXPECT_FALSE(exact.stoppedFull);
	EXPECT_EQ(exact.created, 2018u);
}

// The file is written as LEVEL1.TXT but asked for as Level1.txt, so the lookup must ignore case.
// An absolute path must work too.
TEST_F(LevelFileReader, FoundWithoutRegardToCaseOrByFullPath)
{
	Write("LEVEL1.TXT", "8\n1\n2\n");
	EXPECT_EQ(Read("Level1.txt").created, 1u);

	gameObjTablesReset(*tables_);
	fs::create_directories("saves");
	Write("saves/mine.txt", "10\n3\n4\n");
	// The path is built from folder_, so it is absolute rather than relative to the current
	// directory.
	const LevelFileResult byPath = Read(folder_ / "saves" / "mine.txt");
	EXPECT_TRUE(byPath.opened);
	EXPECT_EQ(MadeObjects(), (std::vector<Made>{{10, 3, 4, 55}}));
}

// A missing file gives opened false, no objects, no player and no output. A folder with the file's
// name is treated the same way.
TEST_F(LevelFileReader, MissingFileMakesNothingAndPrintsNothing)
{
	::testing::internal::CaptureStdout();
	const LevelFileResult result = Read("Nowhere.txt");
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
	EXPECT_FALSE(result.opened);
	EXPECT_EQ(result.created, 0u);
	EXPECT_EQ(result.player, nullptr);

	fs::create_directories("AFolder.txt");  // a folder in the file's place
	EXPECT_FALSE(Read("AFolder.txt").opened);
}

// kSceneScales gives type 32 scale 1 and type 12 scale 30, while kLevelScales gives type 32 scale
// 40.
TEST_F(LevelFileReader, SceneScalesKeepTheBatteryAtOne)
{
	Write("Scene.txt", "32\n0\n0\n12\n0\n0\n");
	Read("Scene.txt", 0, kSceneScales);
	EXPECT_EQ(MadeObjects(), (std::vector<Made>{{32, 0, 0, 1}, {12, 0, 0, 30}}));
}

}  // namespace
