/*
 * Builds paths in the save folder from the platform's documents folder, reads whole files, and
 * replaces a file by writing a temporary file beside it, reading that back and renaming it over
 * the target. A failure gives an empty optional or false; the lookup and each replace failure also
 * print one console line.
 */
#include "core/SaveFolder.h"

#include "Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> SaveFolderPath()
{
	int      code = 0;
	fs::path documents = rkplat::DocumentsFolder(&code);
	if (documents.empty())
	{
		// A lookup that fails without giving a code still prints a nonzero value, -1.
		std::printf("Error: %d\n", code != 0 ? code : -1);
		std::fflush(stdout);
		return std::nullopt;
	}
	return documents / "Velmont" / "Inkwell";
}

std::optional<fs::path> SaveFilePath(std::string_view fileName)
{
	std::optional<fs::path> folder = SaveFolderPath();
	if (!folder)
		return std::nullopt;
	return *folder / fs::path(fileName);
}

std::string UserLevelFileName(std::string_view levelName)
{
	return std::string(levelName) + ".txt";
}

bool IsReservedLevelName(std::string_view levelName)
{
	constexpr std::string_view kReserved = "states";
	// Only the level name is lowered, because kReserved is already lowercase. The four-iterator
	// form also requires equal lengths, so "STATES" matches but "state" and "states2" do not.
	return std::equal(levelName.begin(), levelName.end(), kReserved.begin(), kReserved.end(),
	                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool SaveFileReadable(const fs::path& file)
{
	std::error_code ec;
	// The error_code overload turns a missing file or an access error into false instead of an
	// exception.
	if (!fs::is_regular_file(file, ec))
		return false;
	std::ifstream in(file, std::ios::binary);
	return in.is_open();
}

std::optional<std::string> SaveFileRead(const fs::path& file)
{
	if (!SaveFileReadable(file))
		return std::nullopt;
	std::ifstream in(file, std::ios::binary);
	std::string   bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// An empty file gives an empty string, not nothing. Only a stream error that sets bad gives
	// nothing.
	if (in.bad())
		return std::nullopt;
	return bytes;
}

namespace
{
void SaveFailed(const fs::path& file, const char* why)
{
	std::printf("Gloam-Wend: could not save \"%s\" (%s); the old file is kept.\n", file.string().c_str(), why);
	std::fflush(stdout);
}

bool WriteAndCheck(const fs::path& temp, std::string_view bytes)
{
	{
		// The inner scope closes the stream before the read-back reopens the same file. close
		// flushes the data, so a failed final write shows as !out.
		std::ofstream out(temp, std::ios::binary | std::ios::trunc);
		if (!out.is_open())
			return false;
		out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
		out.close();
		if (!out)
			return false;
	}
	std::optional<std::string> back = SaveFileRead(temp);
	return back && *back == bytes;
}
}  // namespace

bool SaveFileReplace(const fs::path& file, std::string_view bytes)
{
	std::error_code ec;
	if (!rkplat::CreateDirectories(file.parent_path()))
	{
		SaveFailed(file, "the save folder cannot be created");
		return false;
	}
	// symlink_status makes even a dangling link count as existing, while is_regular_file follows
	// links, so a link to a regular file is still replaced.
	if (fs::exists(fs::symlink_status(file, ec)) && !fs::is_regular_file(file, ec))
	{
		SaveFailed(file, "a folder or other non-file is in the way");
		return false;
	}
	// user-level names hold no '.', so this name never meets another save file
	fs::path temp = file;
	temp += ".tmp";
	// Both tests use symlink_status here, so any link named like the temporary file is refused
	// rather than written through.
	if (fs::exists(fs::symlink_status(temp, ec)) && !fs::is_regular_file(fs::symlink_status(temp, ec)))
	{
		SaveFailed(file, "the temporary file's name is taken");
		return false;
	}
	if (!WriteAndCheck(temp, bytes))
	{
		fs::remove(temp, ec);
		SaveFailed(file, "the file cannot be written");
		return false;
	}
	// fs::rename replaces an existing file at the target, so the old save stays until this one
	// step succeeds.
	fs::rename(temp, file, ec);
	if (ec)
	{
		fs::remove(temp, ec);
		SaveFailed(file, "the file cannot be replaced");
		return false;
	}
	return true;
}
