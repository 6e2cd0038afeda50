// The save folder, <documents>/Velmont/Inkwell/: the progress file and the
// user levels live there. One helper builds its paths, creates it and
// replaces its files, for every state that reads or writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The progress file's name in the save folder.
inline constexpr const char* kProgressFileName = "States.txt";

// <documents>/Velmont/Inkwell/. When no documents folder can be found, prints
// "Error: " and the lookup's code on the console and gives nothing: the
// caller skips its file work. The folder itself may not exist yet.
std::optional<std::filesystem::path> SaveFolderPath();

// The path of `fileName` in the save folder, or nothing as above.
std::optional<std::filesystem::path> SaveFilePath(std::string_view fileName);

// A user level's file name: the level name followed by ".txt".
std::string UserLevelFileName(std::string_view levelName);

// "States" in any case: a user level of that name would overwrite the
// progress file.
bool IsReservedLevelName(std::string_view levelName);

// True when `file` is a regular file that opens for reading.
bool SaveFileReadable(const std::filesystem::path& file);

// The whole file's bytes, or nothing when it is not a readable regular file.
std::optional<std::string> SaveFileRead(const std::filesystem::path& file);

// Replaces `file` (in the save folder) by `bytes` as a whole: creates the
// Velmont and Inkwell folders when missing, writes a temporary file beside
// it, reads it back, then renames it over `file`. On any failure the old
// file is kept, no temporary file is left, one console line says why, and
// the result is false. A path that exists but is no regular file is never
// replaced.
bool SaveFileReplace(const std::filesystem::path& file, std::string_view bytes);
