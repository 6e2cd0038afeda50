// The progress file as a player may leave it: any bytes in States.txt, read
// by LoadProgress over any values already in memory, then written back by
// SaveProgress.
//
// Checks: no sanitizer report; every value in memory stays in its range; a
// value the file holds well formed is taken and any other keeps what memory
// held; the file read back after the save is well formed, holds exactly the
// values in memory and leaves no temporary file; a sound file keeps its values
// through the round trip.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "frontend/Progress.h"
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

	// then the game's own load and save through the save folder
	fs::create_directories(save);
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
	return 0;
}
