// HOME in a fresh folder for each test, the game's save folder below it, and
// files of the save folder written and read there as bytes.
#pragma once

#include "core/SaveFolder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class SaveHomeTest : public ::testing::Test
{
protected:
	explicit SaveHomeTest(const std::string& prefix) : scratch_(prefix) {}

	void Write(const std::string& name, const std::string& bytes)
	{
		std::filesystem::create_directories(save_);
		std::ofstream(save_ / name, std::ios::binary) << bytes;
	}
	std::optional<std::string> Read(const std::string& name) { return SaveFileRead(save_ / name); }

	ScratchFolder         scratch_;
	std::filesystem::path home_ = scratch_.path();
	std::filesystem::path save_ = scratch_.UseAsHome();
};
