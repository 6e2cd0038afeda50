// A fresh folder for one test in the temporary directory, named after the
// process and the test, removed (with everything in it) when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// HOME becomes `home` (no XDG configuration): the save folder, which this
// returns, lies below it.
inline std::filesystem::path UseFolderAsHome(const std::filesystem::path& home)
{
	setenv("HOME", home.c_str(), 1);
	unsetenv("XDG_CONFIG_HOME");
	return home / "Documents" / "Velmont" / "Inkwell";
}

class ScratchFolder
{
public:
	explicit ScratchFolder(const std::string& prefix)
	    : path_(std::filesystem::temp_directory_path() /
	            (prefix + "_" + std::to_string(getpid()) + "_" + TestName()))
	{
		std::filesystem::remove_all(path_);
		std::filesystem::create_directories(path_);
	}
	~ScratchFolder()
	{
		std::error_code ec;
		std::filesystem::remove_all(path_, ec);
	}
	ScratchFolder(const ScratchFolder&) = delete;
	ScratchFolder& operator=(const ScratchFolder&) = delete;

	const std::filesystem::path& path() const { return path_; }

	// HOME becomes this folder; returns the save folder below it.
	std::filesystem::path UseAsHome() const { return UseFolderAsHome(path_); }

private:
	// A parameterised test is named "Name/3": the slash must not nest the
	// folder, or its parent would be left behind.
	static std::string TestName()
	{
		std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
		for (char& c : name)
			if (c == '/')
				c = '_';
		return name;
	}

	std::filesystem::path path_;
};
