/*
 * Tests the platform layer's file and console helpers: asset lookup that ignores case, directory
 * creation, finding the documents folder, and console calls made without a terminal. Every
 * InFolder test runs in a fresh scratch folder that SetUp makes the working directory and TearDown
 * leaves, so relative names given to FindAssetFile resolve there. Documents-folder checks run in a
 * child through RunInChild, because they change HOME and XDG_CONFIG_HOME. The child prints its
 * result to stdout, and the parent compares that text.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace
{

// A fresh folder that is the working directory for the test's length.
class InFolder : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Saved before the switch so TearDown can return to it and later tests see the original
		// working directory.
		saved_ = fs::current_path();
		fs::current_path(folder_);
	}
	void TearDown() override
	{
		fs::current_path(saved_);
	}
	static void Touch(const std::string& name)
	{
		// The temporary stream writes one byte and closes at the end of the statement, so the file
		// exists before the next line runs.
		std::ofstream(name) << "x";
	}

	ScratchFolder scratch_{"gw_system"};
	// These are declared after scratch_, so scratch_ is built first and folder_ can copy its path;
	// reordering the members would read an unconstructed ScratchFolder.
	fs::path saved_, folder_ = scratch_.path();
};

TEST_F(InFolder, AssetNamesMatchWithoutRegardToCase)
{
	for (const char* name : {"Char.PNG", "level1.txt", "Pic.png", "pic.png"})
		Touch(name);

	struct Case
	{
		const char* asked;
		const char* found;
	};
	// For the mixed-case pair, 'P' sorts before 'p' in byte order, so "PIC.PNG" has no exact match
	// and gets "Pic.png".
	for (Case c : {Case{"char.png", "Char.PNG"}, Case{"CHAR.png", "Char.PNG"}, Case{"Char.PNG", "Char.PNG"},
	               Case{"Level1.txt", "level1.txt"},
	               // two names differing only in case: an exact match wins, else the first in byte order
	               Case{"pic.png", "pic.png"}, Case{"Pic.png", "Pic.png"}, Case{"PIC.PNG", "Pic.png"},
	               // nothing matches: the name comes back as given, for the caller's error message
	               Case{"missing.ogg", "missing.ogg"}, Case{"", ""}})
		EXPECT_EQ(rkplat::FindAssetFile(c.asked), fs::path(c.found)) << c.asked;
}

TEST_F(InFolder, AssetLookupFollowsTheWorkingDirectoryAndNewFiles)
{
	Touch("First.png");
	EXPECT_EQ(rkplat::FindAssetFile("first.png"), fs::path("First.png"));

	// Created after the first lookup and still found, so each lookup must see the directory as it
	// is now.
	Touch("Later.WAV");
	EXPECT_EQ(rkplat::FindAssetFile("later.wav"), fs::path("Later.WAV"));

	fs::create_directories("sub");
	fs::current_path("sub");
	// In the new empty folder nothing matches, so the asked name comes back unchanged.
	EXPECT_EQ(rkplat::FindAssetFile("first.png"), fs::path("first.png"));
	Touch("FIRST.png");
	EXPECT_EQ(rkplat::FindAssetFile("first.png"), fs::path("FIRST.png"));
}

TEST_F(InFolder, CreateDirectoriesMakesParentsAndReportsFailure)
{
	EXPECT_TRUE(rkplat::CreateDirectories(folder_ / "Velmont" / "Inkwell"));
	EXPECT_TRUE(fs::is_directory(folder_ / "Velmont" / "Inkwell"));
	EXPECT_TRUE(rkplat::CreateDirectories(folder_ / "Velmont"));  // already there
	Touch("plain");
	// A path below a regular file cannot be made, so failure must be reported as false.
	EXPECT_FALSE(rkplat::CreateDirectories(folder_ / "plain" / "below"));
}

// The documents folder is looked up in a child with the environment it needs.
struct DocumentsCase
{
	const char* name;
	const char* userDirs;   // content of user-dirs.dirs, or null for no file
	const char* expected;   // below the test folder; null: lookup fails
};

class DocumentsFolder : public InFolder, public ::testing::WithParamInterface<DocumentsCase>
{
};

TEST_P(DocumentsFolder, FollowsUserDirsElseHomeDocumentsAndIsCreated)
{
	const DocumentsCase c = GetParam();
	fs::path home = folder_ / "home";
	fs::create_directories(home / ".config");
	if (c.userDirs)
		std::ofstream(home / ".config" / "user-dirs.dirs") << c.userDirs;
	// A regular file for the BelowAFile case, whose documents path lies beneath it.
	std::ofstream(home / "afile") << "x";

	ChildResult r = RunInChild([&] {
		setenv("HOME", home.c_str(), 1);
		unsetenv("XDG_CONFIG_HOME");
		// Starts at -1 so a written code shows up; the child prints "path|code" for the parent to
		// split.
		int code = -1;
		fs::path found = rkplat::DocumentsFolder(&code);
		std::printf("%s|%d", found.c_str(), code);
	});
	ASSERT_EQ(r.exitCode, 0);
	if (c.expected)
	{
		EXPECT_EQ(r.out, (home / c.expected).string() + "|0");
		EXPECT_TRUE(fs::is_directory(home / c.expected));
	}
	else
	{
		// On failure the path is empty, so the output starts with the separator, and the code is
		// nonzero.
		EXPECT_EQ(r.out.substr(0, 1), "|");
		EXPECT_NE(r.out, "|0");
	}
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DocumentsFolder,
    ::testing::Values(DocumentsCase{"NoUserDirs", nullptr, "Documents"},
                      DocumentsCase{"HomeRelative", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                                    "Dokumente"},
                      DocumentsCase{"CrLfLine", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\r\n", "Docs"},
                      DocumentsCase{"NoDocumentsEntry", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "Documents"},
                      DocumentsCase{"UnquotedIsIgnored", "XDG_DOCUMENTS_DIR=$HOME/Odd\n", "Documents"},
                      DocumentsCase{"BelowAFile", "XDG_DOCUMENTS_DIR=\"$HOME/afile/docs\"\n", nullptr}),
    [](const ::testing::TestParamInfo<DocumentsCase>& info) { return std::string(info.param.name); });

TEST_F(InFolder, DocumentsFolderAbsoluteEntryAndConfigHome)
{
	fs::path home = folder_ / "home";
	fs::path config = folder_ / "cfg";
	fs::create_directories(home);
	fs::create_directories(config);
	// An absolute entry is used as it stands, and the file is read from XDG_CONFIG_HOME rather
	// than from HOME/.config.
	std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << (folder_ / "elsewhere").string() << "\"\n";

	ChildResult r = RunInChild([&] {
		setenv("HOME", home.c_str(), 1);
		setenv("XDG_CONFIG_HOME", config.c_str(), 1);
		std::printf("%s", rkplat::DocumentsFolder().c_str());
	});
	EXPECT_EQ(r.exitCode, 0) << r.err;
	EXPECT_EQ(r.out, (folder_ / "elsewhere").string());
}

TEST(Console, WaitForKeyReturnsAtOnceWithoutATerminal)
{
	// ConsoleWaitKey must return without input and ConsoleSetTitle must not fail; the child only
	// prints "done" if both return.
	ChildResult r = RunInChild([] {
		rkplat::ConsoleWaitKey();
		rkplat::ConsoleSetTitle("not a terminal");
		std::printf("done");
	}, 5);
	EXPECT_EQ(r.exitCode, 0);
	EXPECT_EQ(r.out, "done");
}

}  // namespace
