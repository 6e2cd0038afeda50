// A won level's mark in the progress file: the exact bytes after a win, and
// what a missing, odd or unwritable file does.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/SaveFolder.h"
#include "levels/LevelProgress.h"
#include "support/SaveHome.h"

namespace fs = std::filesystem;

namespace
{
// Only the first line changes: it ends at the first CR or LF, and it is padded with '0' to six
// characters before the index's character is set to '1'. "01" with index 3 becomes "010100", and
// the empty first line of "\r\n\r\n" becomes "100000". Every other byte, including any tail past
// six characters, stays as it was.
TEST(ProgressWithLevelDone, SetsTheLevelsFlagAndKeepsEveryOtherByte)
{
	struct Case
	{
		const char* name;
		std::string before;
		int         index;
		std::string after;
	};
	const Case cases[] = {
		{"third level won", "000000\r\n0\r\n2", 2, "001000\r\n0\r\n2"},
		{"first and last", "000000\r\n3\r\n1", 0, "100000\r\n3\r\n1"},
		{"already set", "111111\r\n1\r\n1", 4, "111111\r\n1\r\n1"},
		{"bare LF", "000000\n0\n0", 5, "000001\n0\n0"},
		{"bare CR is a line end, not a flag", "000\r0\r0", 4, "000010\r0\r0"},
		{"short line completed with 0", "01\r\n2\r\n3", 3, "010100\r\n2\r\n3"},
		{"long line keeps its tail", "0000001x\r\n0\r\n0", 1, "0100001x\r\n0\r\n0"},
		{"other characters kept", "a?0000\r\n0\r\n0", 0, "1?0000\r\n0\r\n0"},
		{"empty file", "", 3, "000100"},
		{"only line ends", "\r\n\r\n", 0, "100000\r\n\r\n"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ProgressWithLevelDone(c.before, c.index), c.after) << c.name;
}

// The progress file in a save folder that is there from the start.
class CompleteLevelFile : public SaveHomeTest
{
protected:
	// Passes the folder name for this fixture's home to SaveHomeTest.
	CompleteLevelFile() : SaveHomeTest("gw_complete") {}

	// The save folder exists before every test; the progress file inside it is there only if a
	// test writes it.
	void SetUp() override { fs::create_directories(save_); }

	// Both helpers are bound to the one progress file name, States.txt.
	void Write(const std::string& bytes) { SaveHomeTest::Write("States.txt", bytes); }
	std::optional<std::string> Read() { return SaveHomeTest::Read("States.txt"); }

	// Wins `index` and returns what it printed.
	static std::string Win(int index)
	{
		::testing::internal::CaptureStdout();
		CompleteLevel(index);
		return ::testing::internal::GetCapturedStdout();
	}
};

// A second win of the same level must not rewrite the file, which the unchanged write time proves.
// A later win of level 5 changes only that flag. No States.txt.tmp may be left behind.
TEST_F(CompleteLevelFile, AWinRewritesLineOneAndAWinAgainChangesNothing)
{
	Write("000000\r\n0\r\n2");
	EXPECT_EQ(Win(2), "");
	EXPECT_EQ(Read(), "001000\r\n0\r\n2");
	const auto written = fs::last_write_time(save_ / "States.txt");
	EXPECT_EQ(Win(2), "");
	EXPECT_EQ(Read(), "001000\r\n0\r\n2");
	EXPECT_EQ(fs::last_write_time(save_ / "States.txt"), written) << "nothing to change: nothing written";
	EXPECT_EQ(Win(5), "");
	EXPECT_EQ(Read(), "001001\r\n0\r\n2");
	EXPECT_FALSE(fs::exists(save_ / "States.txt.tmp"));
}

// A win with no progress file prints exactly one line naming it. It creates neither the file nor
// the temporary.
TEST_F(CompleteLevelFile, AMissingFileIsNotCreated)
{
	const std::string out = Win(0);
	EXPECT_NE(out.find("States.txt"), std::string::npos) << out;
	EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
	EXPECT_FALSE(fs::exists(save_ / "States.txt"));
	EXPECT_FALSE(fs::exists(save_ / "States.txt.tmp"));
}

// The folder is reported in one line and is neither removed nor replaced.
TEST_F(CompleteLevelFile, AFolderInItsPlaceIsLeftAlone)
{
	fs::create_directories(save_ / "States.txt");
	const std::string out = Win(1);
	EXPECT_NE(out.find("States.txt"), std::string::npos) << out;
	EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
	EXPECT_TRUE(fs::is_directory(save_ / "States.txt"));
}

// The rewrite goes through States.txt.tmp; a folder in that place makes the write fail. The old
// contents must then survive byte for byte, with one line saying so.
TEST_F(CompleteLevelFile, AFailedWriteKeepsTheOldFile)
{
	Write("000000\r\n1\r\n1");
	fs::create_directories(save_ / "States.txt.tmp");  // the temporary file cannot be made
	const std::string out = Win(3);
	EXPECT_NE(out.find("the old file is kept"), std::string::npos) << out;
	EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
	EXPECT_EQ(Read(), "000000\r\n1\r\n1");
}

// HOME pointing at a plain file leaves no save folder to find, so the only output is "Error:"
// followed by an integer code.
TEST_F(CompleteLevelFile, NoDocumentsFolderPrintsTheErrorLine)
{
	const fs::path file = home_ / "not_a_folder";
	std::ofstream(file) << "x";
	setenv("HOME", file.c_str(), 1);
	const std::string out = Win(0);
	EXPECT_TRUE(std::regex_match(out, std::regex("Error: -?[0-9]+\n"))) << out;
}
}  // namespace
