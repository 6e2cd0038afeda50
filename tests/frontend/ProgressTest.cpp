/*
 * Exercises loading and saving a progress file, which holds a line of six level flags, a battery
 * digit and a health digit separated by CRLF, inside a temporary home set up by SaveHomeTest. Each
 * test resets the progress in memory and the global points and name first, so values that a file
 * fails to supply come from a known state. The parameterized cases write a file, load it while
 * capturing stdout, then save and compare the exact bytes written. The remaining tests cover a
 * file deleted between loads, a directory using the file's name, a failed temporary write, the
 * replace helper, a HOME where no folder can be made, and user-level lookup.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "frontend/Progress.h"
#include "support/SaveHome.h"

namespace fs = std::filesystem;

namespace
{

class SaveFolderTest : public SaveHomeTest
{
protected:
	// The base class is given the home folder name, and every path the tests use lives below it.
	SaveFolderTest() : SaveHomeTest("gw_progress") {}

	void SetUp() override
	{
		// Clearing here matters: several cases expect values the file leaves out to keep memory's
		// zeros.
		ProgressInMemory() = ProgressValues{};
		gBatteryPoints = 0;
		gHealthPoints = 0;
		gUserLevelName.clear();
	}
};

// The default holds six zero flags, battery 0 and health 0, joined by CRLF with no trailing line
// end.
constexpr const char* kDefaultFile = "000000\r\n0\r\n0";

struct ProgressCase
{
	const char* name;
	std::optional<std::string> file;  // nothing: no file
	bool folders;                     // the save folders exist beforehand
	int completed, battery, health;
	// True means exactly one console line naming the file; false means the console must stay
	// empty.
	bool reported;            // one console line names the file
	const char* afterSave;    // the file after the next save
};

class ProgressFiles : public SaveFolderTest, public ::testing::WithParamInterface<ProgressCase>
{
};

TEST_P(ProgressFiles, LoadThenSave)
{
	const ProgressCase& c = GetParam();
	if (c.folders)
		fs::create_directories(save_);
	if (c.file)
		Write("States.txt", *c.file);

	::testing::internal::CaptureStdout();
	// The return value is the number of '1' flags; for example, "110100" gives 3.
	int completed = LoadProgress();
	std::string console = ::testing::internal::GetCapturedStdout();

	EXPECT_EQ(completed, c.completed);
	EXPECT_EQ(gBatteryPoints, c.battery);
	EXPECT_EQ(gHealthPoints, c.health);
	if (c.reported)
	{
		EXPECT_NE(console.find("States.txt"), std::string::npos) << console;
		// The only newline is the last character, so the output is a single line.
		EXPECT_EQ(console.find('\n'), console.size() - 1) << "one line: " << console;
	}
	else
		EXPECT_EQ(console, "");

	SaveProgress();
	// Save always writes the CRLF form, so for example a bare-LF file comes back with CRLF.
	EXPECT_EQ(Read("States.txt"), std::string(c.afterSave));
	// Save goes through States.txt.tmp, and none may be left behind once it succeeds.
	EXPECT_FALSE(fs::exists(save_ / "States.txt.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
	Progress, ProgressFiles,
	::testing::Values(
		// a first run: folders and the default file made from memory, silently
		ProgressCase{"NoFolders", std::nullopt, false, 0, 0, 0, false, kDefaultFile},
		ProgressCase{"NoFile", std::nullopt, true, 0, 0, 0, false, kDefaultFile},
		ProgressCase{"CrLf", "110100\r\n2\r\n1", true, 3, 2, 1, false, "110100\r\n2\r\n1"},
		ProgressCase{"BareLf", "111111\n3\n3", true, 6, 3, 3, false, "111111\r\n3\r\n3"},
		ProgressCase{"BlankLinesBeforeHealth", "111111\r\n1\r\n\r\n2\r\n", true, 6, 1, 2, false,
		             "111111\r\n1\r\n2"},
		// the flags not reached keep memory's zeros
		ProgressCase{"LineOneShort", "1101\r\n1\r\n0", true, 3, 1, 0, true, "110100\r\n1\r\n0"},
		// the seventh character is not counted
		ProgressCase{"LineOneLong", "1111111\r\n0\r\n0", true, 6, 0, 0, true, "111111\r\n0\r\n0"},
		ProgressCase{"BadFlag", "1x0100\r\n0\r\n0", true, 2, 0, 0, true, "100100\r\n0\r\n0"},
		ProgressCase{"BadDigits", "110000\r\n7\r\nh", true, 2, 0, 0, true, "110000\r\n0\r\n0"},
		// a blank line where the battery digit belongs
		ProgressCase{"BlankBatteryLine", "110000\r\n\r\n1", true, 2, 0, 1, true, "110000\r\n0\r\n1"},
		ProgressCase{"MissingDigits", "110000", true, 2, 0, 0, true, "110000\r\n0\r\n0"},
		ProgressCase{"Empty", "", true, 0, 0, 0, true, kDefaultFile},
		// a CR that is not a line end is no digit
		ProgressCase{"StrayCr", "110000\r\n\r1\r\n1", true, 2, 0, 1, true, "110000\r\n0\r\n1"},
		// allowed, and said: the level select lets them be taken back
		ProgressCase{"MorePointsThanLevels", "100000\r\n2\r\n1", true, 1, 2, 1, true, "100000\r\n2\r\n1"}),
	[](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFolderTest, MissingValuesKeepWhatMemoryHolds)
{
	Write("States.txt", "111111\r\n3\r\n3");
	EXPECT_EQ(LoadProgress(), 6);
	Write("States.txt", "000");
	::testing::internal::CaptureStdout();
	// "000" sets flags 1 to 3 to zero; flags 4 to 6 are still 1 from the first load, giving 3.
	EXPECT_EQ(LoadProgress(), 3) << "flags 4 to 6 and both points stay";
	::testing::internal::GetCapturedStdout();
	EXPECT_EQ(ProgressInMemory().levelFlags[0], 0);
	EXPECT_EQ(gBatteryPoints, 3);
	EXPECT_EQ(gHealthPoints, 3);
}

TEST_F(SaveFolderTest, FileDeletedWhileRunningIsRewrittenFromMemory)
{
	Write("States.txt", "101000\r\n1\r\n0");
	EXPECT_EQ(LoadProgress(), 2);
	fs::remove(save_ / "States.txt");
	// After a deletion, load reports the flags in memory and writes them back out as a file.
	EXPECT_EQ(LoadProgress(), 2) << "the levels in memory, not 0";
	EXPECT_EQ(Read("States.txt"), std::string("101000\r\n1\r\n0"));
}

TEST_F(SaveFolderTest, DirectoryNamedLikeTheFileIsLeftAlone)
{
	fs::create_directories(save_ / "States.txt" / "inside");
	gBatteryPoints = 1;
	::testing::internal::CaptureStdout();
	EXPECT_EQ(LoadProgress(), 0);
	std::string loadLine = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(loadLine.find("cannot be read"), std::string::npos) << loadLine;
	// An unreadable path leaves the battery points in memory untouched.
	EXPECT_EQ(gBatteryPoints, 1);

	::testing::internal::CaptureStdout();
	SaveProgress();
	std::string saveLine = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(saveLine.find("not replaced"), std::string::npos) << saveLine;
	// The save reports that it did not replace the file, and the directory and its contents
	// survive.
	EXPECT_TRUE(fs::is_directory(save_ / "States.txt" / "inside"));
}

TEST_F(SaveFolderTest, FailedSaveKeepsTheOldBytes)
{
	Write("States.txt", "110000\r\n1\r\n1");
	EXPECT_EQ(LoadProgress(), 2);
	// The health change means a save that succeeded would have altered the file, so identical
	// bytes prove it failed.
	gHealthPoints = 0;
	// the temporary file's name is held by a folder: nothing can be written
	fs::create_directories(save_ / "States.txt.tmp" / "x");
	::testing::internal::CaptureStdout();
	SaveProgress();
	std::string console = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(console.find("the old file is kept"), std::string::npos) << console;
	EXPECT_EQ(Read("States.txt"), std::string("110000\r\n1\r\n1"));
}

TEST_F(SaveFolderTest, ReplaceWritesWholeFileAndLeavesNoTemporary)
{
	fs::path file = save_ / "level.txt";
	EXPECT_TRUE(SaveFileReplace(file, "8\r\n-100\r\n20\r\n"));
	// The second call replaces the whole file rather than appending, so only its contents remain.
	EXPECT_TRUE(SaveFileReplace(file, "3\r\n0\r\n0\r\n"));
	EXPECT_EQ(Read("level.txt"), std::string("3\r\n0\r\n0\r\n"));
	EXPECT_FALSE(fs::exists(save_ / "level.txt.tmp"));
}

TEST_F(SaveFolderTest, NoDocumentsFolderPrintsTheErrorAndSkipsTheWork)
{
	// a HOME that is a file: no documents folder can be made below it
	fs::path file = home_ / "not_a_folder";
	std::ofstream(file) << "x";
	// The third argument, 1, overwrites the HOME already in the environment.
	setenv("HOME", file.c_str(), 1);
	gBatteryPoints = 2;

	::testing::internal::CaptureStdout();
	EXPECT_EQ(LoadProgress(), 0);
	SaveProgress();
	gUserLevelName = "level";
	EXPECT_FALSE(LookForUserLevel());
	std::string console = ::testing::internal::GetCapturedStdout();
	// Each of the three calls prints exactly one "Error:" line with a number, which may be
	// negative.
	EXPECT_TRUE(std::regex_match(console, std::regex("(Error: -?[0-9]+\n){3}"))) << console;
	EXPECT_EQ(gBatteryPoints, 2);
	EXPECT_FALSE(fs::exists(file.parent_path() / "Velmont"));
}

TEST_F(SaveFolderTest, UserLevelLookup)
{
	Write("States.txt", kDefaultFile);
	Write("Ruins 2.txt", "8\r\n0\r\n0\r\n");
	// An empty file named ".txt", so that an empty name is found.
	Write(".txt", "");
	// A directory with a level-like name must not count as a level.
	fs::create_directories(save_ / "Folder.txt");

	struct Case
	{
		const char* name;
		bool found;
	};
	for (Case c : {Case{"Ruins 2", true}, Case{"ruins 2", false}, Case{"Missing", false},
	               // the progress file is no user level, in any case
	               Case{"States", false}, Case{"STATES", false}, Case{"sTaTeS", false},
	               Case{"Folder", false},
	               // an empty name looks for ".txt"
	               Case{"", true}})
	{
		gUserLevelName = c.name;
		// Ordinary names match case-sensitively ("ruins 2" misses), while "States" is refused in
		// any case.
		EXPECT_EQ(LookForUserLevel(), c.found) << '"' << c.name << '"';
	}
	EXPECT_TRUE(IsReservedLevelName("States"));
	// The reserved check matches the whole word, not a prefix or a part of one.
	EXPECT_FALSE(IsReservedLevelName("States2"));
	EXPECT_FALSE(IsReservedLevelName("State"));
}

}  // namespace
