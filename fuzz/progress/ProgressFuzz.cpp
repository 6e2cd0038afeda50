// The progress file as a player may leave it: any bytes in States.txt (or no
// file, or a folder in its place) marked by a level's win (CompleteLevel),
// then the same bytes read by LoadProgress over any values already in memory,
// written back by SaveProgress and marked by a win once more.
//
// Checks: no sanitizer report; every value in memory stays in its range; a
// value the file holds well formed is taken and any other keeps what memory
// held; the file read back after the save is well formed, holds exactly the
// values in memory and leaves no temporary file; a sound file keeps its values
// through the round trip. A win's mark changes only its own flag (line 1
// short of six flags is first completed with '0'), keeps every other byte,
// keeps a well-formed file well formed, creates no file, replaces no folder,
// and does not touch a file that already holds the mark.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "frontend/Progress.h"
#include "levels/LevelProgress.h"
#include "support/FuzzCheck.h"

namespace fs = std::filesystem;

namespace
{
bool WellFormed(const std::string& bytes)
{
	if (bytes.size() != 12 || bytes.substr(6, 2) != "\r\n" || bytes.substr(9, 2) != "\r\n")
		return false;
	for (int k = 0; k < 6; ++k)
		if (bytes[k] != '0' && bytes[k] != '1')
			return false;
	return bytes[8] >= '0' && bytes[8] <= '3' && bytes[11] >= '0' && bytes[11] <= '3';
}

bool SameValues(const ProgressValues& a, const ProgressValues& b)
{
	for (int k = 0; k < kProgressLevelCount; ++k)
		if (a.levelFlags[k] != b.levelFlags[k])
			return false;
	return a.batteryPoints == b.batteryPoints && a.healthPoints == b.healthPoints;
}

ino_t FileId(const fs::path& file)
{
	struct stat info{};
	return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// What a win's mark must leave of `before`, independent of how CompleteLevel
// builds it: line 1 (up to the first CR or LF) at least six long, '0' where it
// was short, '1' at `index`, every other byte where it was.
void CheckMarked(const std::string& before, const std::string& after, int index)
{
	const std::size_t lineEnd = std::min(before.find_first_of("\r\n"), before.size());
	const std::size_t newEnd  = std::max<std::size_t>(lineEnd, kProgressLevelCount);
	FUZZ_CHECK(after.size() == before.size() + (newEnd - lineEnd), "the mark made %zu bytes of %zu",
	           after.size(), before.size());
	for (std::size_t k = 0; k < newEnd; ++k)
	{
		const char expected = k == static_cast<std::size_t>(index) ? '1' : k < lineEnd ? before[k] : '0';
		FUZZ_CHECK(after[k] == expected, "line 1 byte %zu is %d, not %d", k, after[k], expected);
	}
	FUZZ_CHECK(after.compare(newEnd, std::string::npos, before, lineEnd) == 0, "the mark changed a later line");

	ProgressValues was;
	ProgressValues now;
	if (ProgressParse(before, was))
	{
		was.levelFlags[index] = 1;
		FUZZ_CHECK(ProgressParse(after, now) && SameValues(now, was),
		           "a well-formed file is not well formed, or holds other values, after the mark");
	}
	ProgressParse(after, now);
	FUZZ_CHECK(now.levelFlags[index] == 1, "the marked flag %d does not read back", index + 1);
}

// Writes `bytes` (or nothing, or a folder) as the progress file, marks level
// `index` won and checks what the mark left.
void MarkAndCheck(const fs::path& file, int index, int place, const std::string& bytes)
{
	std::error_code ec;
	fs::remove_all(file, ec);
	if (place == 1)
	{
		CompleteLevel(index);
		FUZZ_CHECK(!fs::exists(file), "a win created the progress file");
		return;
	}
	if (place == 2)
	{
		fs::create_directory(file);
		CompleteLevel(index);
		FUZZ_CHECK(fs::is_directory(file) && fs::is_empty(file), "a win touched the folder in the file's place");
		return;
	}
	std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
	const ino_t id = FileId(file);
	CompleteLevel(index);
	const std::optional<std::string> after = SaveFileRead(file);
	FUZZ_CHECK(after.has_value(), "no progress file after a win");
	CheckMarked(bytes, *after, index);
	FUZZ_CHECK((*after == bytes) == (FileId(file) == id),
	           "a win that changed nothing replaced the file, or one that changed it did not");
	FUZZ_CHECK(!fs::exists(file.string() + ".tmp"), "a win left a temporary file");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const fs::path home = FuzzScratchFolder("progress");
	static const fs::path save = [] {
		setenv("HOME", home.c_str(), 1);
		unsetenv("XDG_CONFIG_HOME");
		return *SaveFolderPath();
	}();
	const fs::path file = save / kProgressFileName;

	FuzzedDataProvider input(data, size);
	const uint8_t flagBits = input.ConsumeIntegral<uint8_t>();
	ProgressValues before;
	for (int k = 0; k < kProgressLevelCount; ++k)
		before.levelFlags[k] = (flagBits >> k) & 1;
	before.batteryPoints = input.ConsumeIntegralInRange(0, kProgressMaxPoints);
	before.healthPoints  = input.ConsumeIntegralInRange(0, kProgressMaxPoints);
	const uint8_t win        = input.ConsumeIntegral<uint8_t>();
	const int     winIndex   = win % kProgressLevelCount;
	const int     winPlace   = (win / kProgressLevelCount) % 3;  // 0 a file, 1 none, 2 a folder
	const std::string bytes = input.ConsumeRemainingBytesAsString();

	// the pure reader first: what it takes and what it keeps
	ProgressValues parsed = before;
	const bool     sound  = ProgressParse(bytes, parsed);
	for (int k = 0; k < kProgressLevelCount; ++k)
	{
		const int v = parsed.levelFlags[k];
		FUZZ_CHECK(v == 0 || v == 1, "flag %d is %d", k + 1, v);
		const bool fromFile = k < static_cast<int>(bytes.size()) && (bytes[k] == '0' || bytes[k] == '1') &&
		                      bytes.find('\n') >= static_cast<std::size_t>(k + 1);
		if (!fromFile)
			FUZZ_CHECK(v == before.levelFlags[k], "flag %d changed to %d without a flag in the file", k + 1, v);
		else
			FUZZ_CHECK(v == bytes[k] - '0', "flag %d is %d, the file says %c", k + 1, v, bytes[k]);
	}
	for (int points : {parsed.batteryPoints, parsed.healthPoints})
		FUZZ_CHECK(points >= 0 && points <= kProgressMaxPoints, "points %d", points);

	// a level won over the player's bytes
	fs::create_directories(save);
	MarkAndCheck(file, winIndex, winPlace, bytes);

	// then the level select's own load and save through the save folder
	fs::remove_all(file);
	std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
	ProgressInMemory() = before;
	gBatteryPoints     = before.batteryPoints;
	gHealthPoints      = before.healthPoints;
	const int completed = LoadProgress();
	const ProgressValues loaded = ProgressInMemory();
	FUZZ_CHECK(SameValues(loaded, parsed), "LoadProgress and ProgressParse read the file apart");
	FUZZ_CHECK(gBatteryPoints == loaded.batteryPoints && gHealthPoints == loaded.healthPoints,
	           "the points in memory differ from the globals");
	FUZZ_CHECK(completed == ProgressLevelsCompleted(loaded), "completed %d", completed);

	SaveProgress();
	const std::optional<std::string> written = SaveFileRead(file);
	FUZZ_CHECK(written.has_value(), "no progress file after the save");
	FUZZ_CHECK(WellFormed(*written), "the saved file is not well formed (%zu bytes)", written->size());
	FUZZ_CHECK(*written == ProgressFormat(ProgressInMemory()), "the saved file is not what memory holds");
	FUZZ_CHECK(SameValues(ProgressInMemory(), loaded), "saving changed the values in memory");
	FUZZ_CHECK(!fs::exists(save / "States.txt.tmp"), "a temporary file was left");

	ProgressValues reread;
	FUZZ_CHECK(ProgressParse(*written, reread) && SameValues(reread, loaded), "the saved file reads back apart");
	if (sound)
		FUZZ_CHECK(SameValues(loaded, parsed), "a sound file lost a value");

	// and a level won over the file the level select wrote
	MarkAndCheck(file, winIndex, 0, *written);
	return 0;
}
