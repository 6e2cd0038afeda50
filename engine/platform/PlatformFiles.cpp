// Console and file services of the platform layer.
#include <pwd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "Platform.h"

namespace fs = std::filesystem;

namespace rkplat
{
namespace
{

// Returns a copy with every byte lowered through `std::tolower` on its unsigned value, so bytes
// above 127 are never passed as negative numbers.
std::string Lower(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

// Prefers a non-empty HOME and falls back to the password entry of the current user; empty when
// neither gives a folder.
std::string HomeFolder()
{
	const char* home = std::getenv("HOME");
	if (home && *home)
		return home;
	if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
		return pw->pw_dir;
	return {};
}

// The documents entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
// Empty when the file or the entry is missing or not in the usual form.
std::string XdgDocumentsEntry(const std::string& home)
{
	fs::path config;
	const char* configHome = std::getenv("XDG_CONFIG_HOME");
	// Only an absolute XDG_CONFIG_HOME is used; a relative or empty one falls back to
	// `home/.config`.
	if (configHome && *configHome == '/')
		config = configHome;
	else
		config = fs::path(home) / ".config";
	std::ifstream in(config / "user-dirs.dirs");
	std::string   line;
	while (std::getline(in, line))
	{
		const std::string key = "XDG_DOCUMENTS_DIR=";
		// Leading spaces and tabs are skipped before the key is matched, and only the first line
		// carrying the key is looked at.
		size_t            start = line.find_first_not_of(" \t");
		if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
			continue;
		std::string value = line.substr(start + key.size());
		if (!value.empty() && value.back() == '\r')
			value.pop_back();
		// The value must be wrapped in double quotes; an unquoted entry yields empty, so the
		// caller falls back to `home/Documents`.
		if (value.size() < 2 || value.front() != '"' || value.back() != '"')
			return {};
		value = value.substr(1, value.size() - 2);
		// Only a leading "$HOME" is replaced: with home "/home/u", "$HOME/Docs" becomes
		// "/home/u/Docs"; other variables give empty.
		if (value.rfind("$HOME", 0) == 0)
			return home + value.substr(5);
		if (!value.empty() && value.front() == '/')
			return value;
		return {};
	}
	return {};
}

struct AssetListing
{
	fs::path                            folder;
	bool                                valid = false;
	std::map<std::string, std::string> byLowerName;  // lower-case name -> name on disk
};

// Rebuilds the listing for one folder. A read error ends the walk early and keeps the names read
// so far, and the listing still counts as valid.
void ListFolder(AssetListing& listing, const fs::path& folder)
{
	listing.folder = folder;
	listing.valid = true;
	listing.byLowerName.clear();
	std::error_code ec;
	std::vector<std::string> names;
	for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
		names.push_back(it->path().filename().string());
	// names that differ only in case: the first in byte order wins, every run
	std::sort(names.begin(), names.end());
	for (const std::string& name : names)
		listing.byLowerName.emplace(Lower(name), name);
}

}  // namespace

// ---- console -----------------------------------------------------------------

bool ConsoleOpen()
{
	return isatty(STDOUT_FILENO) == 1;
}

void ConsoleSetTitle(const char* title)
{
	if (!title || !ConsoleOpen())
		return;
	std::printf("\033]0;%s\007", title);
	std::fflush(stdout);
}

void ConsoleWaitKey()
{
	std::fflush(stdout);
	if (isatty(STDIN_FILENO) != 1)
		return;
	termios saved{};
	// If the terminal settings cannot be read, the read below runs in the terminal's current mode
	// unchanged.
	bool    raw = tcgetattr(STDIN_FILENO, &saved) == 0;
	if (raw)
	{
		termios oneKey = saved;
		// Ctrl+C is a key here: as a signal it would only ask the game's
		// window, which is gone by now, to close
		oneKey.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
		// With VMIN 1 and VTIME 0 the read blocks until exactly one byte arrives, with no timeout.
		oneKey.c_cc[VMIN] = 1;
		oneKey.c_cc[VTIME] = 0;
		tcsetattr(STDIN_FILENO, TCSANOW, &oneKey);
	}
	char key;
	ssize_t got = read(STDIN_FILENO, &key, 1);
	(void)got;
	// The saved settings are put back only when they were read, so the terminal is not left in raw
	// mode.
	if (raw)
		tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// ---- files -------------------------------------------------------------------

fs::path DocumentsFolder(int* errorCode)
{
	if (errorCode)
		*errorCode = 0;
	std::string home = HomeFolder();
	if (home.empty())
	{
		if (errorCode)
			*errorCode = ENOENT;
		return {};
	}
	std::string documents = XdgDocumentsEntry(home);
	fs::path    folder = documents.empty() ? fs::path(home) / "Documents" : fs::path(documents);
	std::error_code ec;
	fs::create_directories(folder, ec);
	// Creating a folder that already exists is not an error; the directory test decides.
	if (ec || !fs::is_directory(folder, ec))
	{
		if (errorCode)
			*errorCode = ec ? ec.value() : ENOTDIR;
		return {};
	}
	return folder;
}

bool CreateDirectories(const fs::path& path)
{
	std::error_code ec;
	fs::create_directories(path, ec);
	// A failed create is not reported on its own: the result is only whether a directory is there
	// afterwards.
	return fs::is_directory(path, ec);
}

fs::path FindAssetFile(const std::string& bareName)
{
	// The listing is cached across calls and is rebuilt when the working directory changes or a
	// lookup misses.
	static AssetListing listing;
	std::error_code     ec;
	// An empty name, a name with a path separator or a name that exists exactly is returned as
	// given, with no listing.
	if (bareName.empty() || bareName.find('/') != std::string::npos || fs::exists(bareName, ec))
		return bareName;

	fs::path here = fs::current_path(ec);
	if (ec)
		return bareName;
	const std::string key = Lower(bareName);
	if (!listing.valid || listing.folder != here)
		ListFolder(listing, here);
	auto found = listing.byLowerName.find(key);
	if (found == listing.byLowerName.end())
	{
		// a file may have appeared since the listing was made
		ListFolder(listing, here);
		found = listing.byLowerName.find(key);
		if (found == listing.byLowerName.end())
			return bareName;
	}
	// The name as spelled on disk: a request for "Level1.DAT" finds "level1.dat" when only that
	// file exists.
	return found->second;
}

}  // namespace rkplat
