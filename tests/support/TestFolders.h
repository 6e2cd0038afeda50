// Folders the tests work in: where a group of tests leaves what a person
// looks at, and the working folder a test started in.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

// The folder under the test output (made when missing) where a group of
// tests saves its pictures.
inline std::filesystem::path OutputFolder(const std::string& group)
{
	const std::filesystem::path dir = std::filesystem::path(GW_TEST_OUTPUT_DIR) / group;
	std::filesystem::create_directories(dir);
	return dir;
}

// Puts the working folder back when destroyed: a test that runs the game in
// a fixture folder leaves the next test where it started.
class WorkingFolderKeeper
{
public:
	WorkingFolderKeeper() : folder_(std::filesystem::current_path()) {}
	~WorkingFolderKeeper()
	{
		std::error_code ec;
		std::filesystem::current_path(folder_, ec);
		EXPECT_FALSE(ec) << "cannot go back to " << folder_;
	}
	WorkingFolderKeeper(const WorkingFolderKeeper&)            = delete;
	WorkingFolderKeeper& operator=(const WorkingFolderKeeper&) = delete;

private:
	std::filesystem::path folder_;
};
