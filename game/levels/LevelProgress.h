// A won level's mark in the progress file: line 1 holds one '0' or '1' per
// built-in level.
#pragma once

#include <string>
#include <string_view>

// The progress file's bytes with character `index` (0 to 5) of line 1 set to
// '1'. A line 1 shorter than six characters is first completed with '0'; CR,
// LF and CR LF end a line; every other byte is kept.
std::string ProgressWithLevelDone(std::string_view bytes, int index);

// Marks built-in level index + 1 as completed in the save folder's progress
// file. Writes nothing when the mark is already there; a missing or unreadable
// file, or a failed write, gets one console line and leaves the file as it
// was. The win goes on either way.
void CompleteLevel(int index);
