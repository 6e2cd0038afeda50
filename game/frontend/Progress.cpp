/*
 * Turns the progress file's bytes into ProgressValues and back, and keeps one in-memory copy for
 * the whole run. LoadProgress and SaveProgress copy the battery and health points between that
 * copy and gBatteryPoints and gHealthPoints, so both globals must hold the current spend before
 * either call; LoadProgress then writes the parsed points back to them. Read and format problems
 * are reported on the console, not returned.
 */
#include "frontend/Progress.h"

#include "core/SaveFolder.h"
#include "core/SharedProgress.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The file split at its line ends (CR LF or LF); a CR before LF is dropped.
std::vector<std::string_view> SplitLines(std::string_view bytes)
{
	std::vector<std::string_view> lines;
	while (!bytes.empty())
	{
		std::size_t end = bytes.find('\n');
		std::string_view line = bytes.substr(0, end);
		// A CR is dropped only before an LF, so a lone CR at the end of the last line stays and
		// makes that line fail its check. Input ending in LF yields no empty last line: "101\n"
		// gives just "101".
		if (!line.empty() && line.back() == '\r' && end != std::string_view::npos)
			line.remove_suffix(1);
		lines.push_back(line);
		if (end == std::string_view::npos)
			break;
		bytes.remove_prefix(end + 1);
	}
	return lines;
}

// A line that must be one digit from '0' to `highest`.
bool ParseDigit(std::string_view line, char highest, int& value)
{
	if (line.size() != 1 || line[0] < '0' || line[0] > highest)
		return false;
	value = line[0] - '0';
	return true;
}

void ReportDamaged(const fs::path& file, const char* what)
{
	std::printf("Gloam-Wend: the progress file \"%s\" %s.\n", file.string().c_str(), what);
	std::fflush(stdout);
}
}  // namespace

bool ProgressParse(std::string_view bytes, ProgressValues& values)
{
	std::vector<std::string_view> lines = SplitLines(bytes);
	bool sound = lines.size() >= 3;

	std::string_view flags = lines.empty() ? std::string_view{} : lines[0];
	// A flags line of the wrong length still has up to its first six characters read; only the
	// result turns false. For example, "1101" sets flags 0 to 3 and keeps flags 4 and 5 as they
	// were.
	if (flags.size() != kProgressLevelCount)
		sound = false;
	for (std::size_t k = 0; k < flags.size() && k < kProgressLevelCount; ++k)
	{
		if (flags[k] == '0' || flags[k] == '1')
			values.levelFlags[k] = flags[k] - '0';
		else
			sound = false;
	}

	// With fewer than two lines the battery keeps its old value; the line count check above has
	// already made the result false.
	if (lines.size() >= 2 && !ParseDigit(lines[1], '0' + kProgressMaxPoints, values.batteryPoints))
		sound = false;

	// blank lines before the health digit are harmless; anything after it is not
	std::size_t health = 2;
	while (health < lines.size() && lines[health].empty())
		++health;
	if (health < lines.size())
	{
		if (!ParseDigit(lines[health], '0' + kProgressMaxPoints, values.healthPoints))
			sound = false;
		// Empty lines after the health digit are accepted; any other text makes the result false
		// but keeps the digit already read.
		for (std::size_t rest = health + 1; rest < lines.size(); ++rest)
			if (!lines[rest].empty())
				sound = false;
	}
	else
		sound = false;
	return sound;
}

std::string ProgressFormat(const ProgressValues& values)
{
	std::string bytes;
	// No line end follows the health digit. Each value is written as '0' plus its number, so flags
	// are expected to be 0 or 1 and points a single digit.
	for (int flag : values.levelFlags)
		bytes += static_cast<char>('0' + flag);
	bytes += "\r\n";
	bytes += static_cast<char>('0' + values.batteryPoints);
	bytes += "\r\n";
	bytes += static_cast<char>('0' + values.healthPoints);
	return bytes;
}

int ProgressLevelsCompleted(const ProgressValues& values)
{
	int count = 0;
	for (int flag : values.levelFlags)
		count += flag == 1 ? 1 : 0;
	return count;
}

ProgressValues& ProgressInMemory()
{
	// A function-local static, created on the first call and shared by every caller for the rest
	// of the run.
	static ProgressValues sLevelFlagsAndPoints;
	return sLevelFlagsAndPoints;
}

int LoadProgress()
{
	std::optional<fs::path> file = SaveFilePath(kProgressFileName);
	if (!file)
		return 0;

	// The globals go into memory before parsing, so a missing or bad point line keeps the current
	// globals rather than zero, and a newly created file carries them.
	ProgressValues& memory = ProgressInMemory();
	memory.batteryPoints = gBatteryPoints;
	memory.healthPoints = gHealthPoints;

	// On an error fs::status reports no known type, which fs::exists treats as absent, so a status
	// that cannot be read leads to creating the file.
	std::error_code ec;
	fs::file_status status = fs::status(*file, ec);
	if (!fs::exists(status))
	{
		SaveProgress();
		return ProgressLevelsCompleted(memory);
	}
	std::optional<std::string> bytes = SaveFileRead(*file);
	if (!bytes)
	{
		std::printf("Gloam-Wend: the progress file \"%s\" cannot be read; it is left as it is.\n",
		            file->string().c_str());
		std::fflush(stdout);
		return ProgressLevelsCompleted(memory);
	}

	// The parsed points go to the globals even when the result is false, as far as they could be
	// read.
	bool sound = ProgressParse(*bytes, memory);
	gBatteryPoints = memory.batteryPoints;
	gHealthPoints = memory.healthPoints;
	int completed = ProgressLevelsCompleted(memory);
	// The overspend check runs only on a well-formed file; in both cases the points are kept as
	// read.
	if (!sound)
		ReportDamaged(*file, "is damaged; what could be read is used and the next save repairs it");
	else if (gBatteryPoints + gHealthPoints > completed)
		ReportDamaged(*file, "spends more points than levels are completed; take some back to spend them again");
	return completed;
}

void SaveProgress()
{
	std::optional<fs::path> file = SaveFilePath(kProgressFileName);
	if (!file)
		return;
	std::error_code ec;
	// An existing file that cannot be read is never replaced, so its contents are not overwritten
	// by the values in memory.
	if (fs::exists(fs::status(*file, ec)) && !SaveFileReadable(*file))
	{
		std::printf("Gloam-Wend: the progress file \"%s\" cannot be read; it is not replaced.\n",
		            file->string().c_str());
		std::fflush(stdout);
		return;
	}
	ProgressValues& memory = ProgressInMemory();
	memory.batteryPoints = gBatteryPoints;
	memory.healthPoints = gHealthPoints;
	SaveFileReplace(*file, ProgressFormat(memory));
}

bool LookForUserLevel()
{
	if (IsReservedLevelName(gUserLevelName))
		return false;
	std::optional<fs::path> file = SaveFilePath(UserLevelFileName(gUserLevelName));
	return file && SaveFileReadable(*file);
}
