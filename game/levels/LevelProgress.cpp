/*
 * CompleteLevel locates the progress file through the save-folder helpers, reads it whole, passes
 * the bytes through ProgressWithLevelDone and writes the result back only when it differs from
 * what was read.
 */
#include "levels/LevelProgress.h"

#include "core/SaveFolder.h"

#include <cstdio>
#include <filesystem>

std::string ProgressWithLevelDone(std::string_view bytes, int index)
{
	constexpr std::size_t kFlags = 6;
	std::size_t           lineEnd = bytes.find_first_of("\r\n");
	if (lineEnd == std::string_view::npos)
		lineEnd = bytes.size();
	std::string line(bytes.substr(0, lineEnd));
	if (line.size() < kFlags)
		line.append(kFlags - line.size(), '0');
	// The padding guarantees at least six characters, so an index from 0 to 5 lands inside the
	// line.
	line[static_cast<std::size_t>(index)] = '1';
	// For index 3, "010" followed by CR LF and "x" pads to "010000", becomes "010100", then gets
	// CR LF and "x" back unchanged.
	return line + std::string(bytes.substr(lineEnd));
}

void CompleteLevel(int index)
{
	const std::optional<std::filesystem::path> path = SaveFilePath(kProgressFileName);
	if (!path)
		return;  // no documents folder: the helper said so
	std::error_code ec;
	if (!std::filesystem::exists(*path, ec))
	{
		std::printf("Gloam-Wend: no progress file \"%s\"; this win is not recorded.\n", path->string().c_str());
		std::fflush(stdout);
		return;
	}
	const std::optional<std::string> bytes = SaveFileRead(*path);
	if (!bytes)
	{
		std::printf("Gloam-Wend: cannot read the progress file \"%s\"; this win is not recorded.\n",
		            path->string().c_str());
		std::fflush(stdout);
		return;
	}
	const std::string updated = ProgressWithLevelDone(*bytes, index);
	if (updated != *bytes)
		SaveFileReplace(*path, updated);  // a failure is reported there and keeps the old file
}
