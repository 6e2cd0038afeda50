// The progress file "States.txt" in the save folder: which of the six
// built-in levels are completed, and the points spent on battery and health.
// Twelve bytes: six '0'/'1' flags, CR LF, the battery digit, CR LF, the
// health digit.
#pragma once

#include <string>
#include <string_view>

constexpr int kProgressLevelCount = 6;
constexpr int kProgressMaxPoints = 3;

struct ProgressValues
{
	int levelFlags[kProgressLevelCount] = {};  // 1: built-in level k + 1 completed
	int batteryPoints = 0;
	int healthPoints = 0;
};

// Reads the file's bytes into `values`. Line ends are CR LF or LF. Every
// value is checked (a flag '0' or '1', a point '0' to '3'); a missing or bad
// one keeps what `values` held. False when anything was not well formed.
bool ProgressParse(std::string_view bytes, ProgressValues& values);

// The file's bytes for `values`, every line end CR LF.
std::string ProgressFormat(const ProgressValues& values);

// Completed levels in `values`.
int ProgressLevelsCompleted(const ProgressValues& values);

// The level select's copy of the file, kept for the whole run.
ProgressValues& ProgressInMemory();

// Reads the progress file into memory (the flags, gBatteryPoints and
// gHealthPoints) and returns the number of completed levels. A missing file
// (or save folder) is created from the values in memory; a damaged one is
// read as far as it is sound and reported in one console line; one that
// exists but cannot be read is reported and left alone.
int LoadProgress();

// Writes the values in memory to the progress file, replacing it as a whole.
void SaveProgress();

// True when the user level named gUserLevelName exists in the save folder
// as a regular file that can be read. "States" (the progress file) is never
// a user level.
bool LookForUserLevel();
