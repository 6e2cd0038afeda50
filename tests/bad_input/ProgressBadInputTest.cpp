// The progress file as a player may break it: every length up to 20 bytes,
// bytes that are no digits, CR alone, and a save folder that takes no writes.
// Whatever the file, the values stay in range, only what the file holds well
// formed replaces what memory held, and the next save writes a sound file.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "frontend/Progress.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace
{
// Memory before each load holds the opposite of the file below, so every
// value read can be told from every value kept.
constexpr ProgressValues kMemory{{0, 1, 0, 0, 1, 0}, 3, 3};
// 20 bytes: a sound file (flags 101101, battery 2, health 1) and four line ends
constexpr std::string_view kTwentyBytes = "101101\r\n2\r\n1\r\n\r\n\r\n\r\n";

class BrokenProgressFile : public ::testing::Test
{
protected:
	void SetUp() override { fs::create_directories(save_); }

	// Loads `bytes` over kMemory; the console says whether it was reported.
	int Load(std::string_view bytes, std::string* console)
	{
		std::ofstream(save_ / "States.txt", std::ios::binary | std::ios::trunc) << bytes;
		ProgressInMemory() = kMemory;
		gBatteryPoints     = kMemory.batteryPoints;
		gHealthPoints      = kMemory.healthPoints;
		::testing::internal::CaptureStdout();
		const int completed = LoadProgress();
		*console            = ::testing::internal::GetCapturedStdout();
		return completed;
	}

	std::optional<std::string> Saved() const { return SaveFileRead(save_ / "States.txt"); }

	ScratchFolder home_{"gw_badprogress"};
	fs::path      save_ = home_.UseAsHome();
};

struct Expect
{
	const char* flags;  // as ProgressFormat writes them
	int         battery, health;
	bool        reported;
};

void CheckLoadAndSave(const Expect& e, int completed, const std::string& console,
                      const std::optional<std::string>& saved)
{
	ProgressValues expected;
	for (int k = 0; k < kProgressLevelCount; ++k)
		expected.levelFlags[k] = e.flags[k] - '0';
	expected.batteryPoints = e.battery;
	expected.healthPoints  = e.health;
	EXPECT_EQ(completed, ProgressLevelsCompleted(expected));
	EXPECT_EQ(gBatteryPoints, e.battery);
	EXPECT_EQ(gHealthPoints, e.health);
	EXPECT_EQ(!console.empty(), e.reported) << console;
	EXPECT_EQ(saved, ProgressFormat(expected));
}

TEST_F(BrokenProgressFile, EveryLengthUpToTwenty)
{
	// what each prefix of kTwentyBytes reads as; a CR at the very end is no
	// line end, so it spoils the line it ends
	const Expect expected[21] = {
	    {"010010", 3, 3, true},  {"110010", 3, 3, true},  {"100010", 3, 3, true},  {"101010", 3, 3, true},
	    {"101110", 3, 3, true},  {"101100", 3, 3, true},  {"101101", 3, 3, true},  {"101101", 3, 3, true},
	    {"101101", 3, 3, true},  {"101101", 2, 3, true},  {"101101", 3, 3, true},  {"101101", 2, 3, true},
	    {"101101", 2, 1, false}, {"101101", 2, 3, true},  {"101101", 2, 1, false}, {"101101", 2, 1, true},
	    {"101101", 2, 1, false}, {"101101", 2, 1, true},  {"101101", 2, 1, false}, {"101101", 2, 1, true},
	    {"101101", 2, 1, false},
	};
	for (std::size_t length = 0; length <= kTwentyBytes.size(); ++length)
	{
		SCOPED_TRACE("length " + std::to_string(length));
		std::string console;
		const int   completed = Load(kTwentyBytes.substr(0, length), &console);
		SaveProgress();
		CheckLoadAndSave(expected[length], completed, console, Saved());
	}
}

TEST_F(BrokenProgressFile, BytesThatAreNoDigits)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		Expect      expect;
	};
	const Case cases[] = {
	    {"NUL bytes", std::string("1\0" "1101\r\n\0\r\n1", 12), {"111101", 3, 1, true}},
	    {"high bytes", "\xff\xfe" "1101\r\n\xb2\r\n\xb1", {"011101", 3, 3, true}},
	    {"signs and spaces", "+10101\r\n 2\r\n-1", {"010101", 3, 3, true}},
	    {"two digits", "101101\r\n02\r\n10", {"101101", 3, 3, true}},
	    {"points past 3", "101101\r\n4\r\n9", {"101101", 3, 3, true}},
	    {"flags of 2", "222222\r\n1\r\n1", {"010010", 1, 1, true}},
	    // the original CR-only line ends: one line, of which six flags are read
	    {"CR only", "101101\r2\r1", {"101101", 3, 3, true}},
	    {"CR CR LF", "101101\r\r\n2\r\r\n1", {"101101", 3, 1, true}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::string console;
		const int   completed = Load(c.bytes, &console);
		SaveProgress();
		CheckLoadAndSave(c.expect, completed, console, Saved());
	}
}

// Runs `body` with the soft limit of `resource` lowered to `value`: a limit
// holds root too, unlike a folder's write permission.
template <typename Resource, typename Body>
void UnderLimit(Resource resource, rlim_t value, Body body)
{
	struct rlimit saved;
	ASSERT_EQ(getrlimit(resource, &saved), 0);
	struct rlimit lowered = saved;
	lowered.rlim_cur      = value;
	ASSERT_EQ(setrlimit(resource, &lowered), 0);
	body();
	ASSERT_EQ(setrlimit(resource, &saved), 0);
}

// The lowest file descriptor free: as the limit on their number, it leaves
// no file to be made or opened.
int LowestFreeDescriptor()
{
	const int fd = open("/dev/null", O_RDONLY);
	if (fd >= 0)
		close(fd);
	return fd;
}

// A disk that takes no bytes and a folder where no file can be made, both
// for any user: the save fails, says so, and the old file stays whole.
TEST_F(BrokenProgressFile, SaveThatCannotWriteKeepsTheOldFile)
{
	const std::string old = "111000\r\n1\r\n1";
	std::string       console;
	Load(old, &console);
	gBatteryPoints = 0;

	// no file may grow: writing the temporary file fails as on a full disk
	// (the console cannot be captured meanwhile: its capture is a file too)
	bool replaced = true;
	const auto previous = std::signal(SIGXFSZ, SIG_IGN);
	UnderLimit(RLIMIT_FSIZE, 0, [&] {
		replaced = SaveFileReplace(save_ / "States.txt", "000000\r\n0\r\n0");
		SaveProgress();
	});
	std::signal(SIGXFSZ, previous);
	EXPECT_FALSE(replaced);
	EXPECT_EQ(Saved(), old);
	EXPECT_FALSE(fs::exists(save_ / "States.txt.tmp"));

	// the temporary file cannot be made, and the old one not even read (the
	// console's capture was opened before)
	const int noneLeft = LowestFreeDescriptor();
	ASSERT_GE(noneLeft, 0);
	replaced = true;
	::testing::internal::CaptureStdout();
	UnderLimit(RLIMIT_NOFILE, static_cast<rlim_t>(noneLeft), [&] {
		replaced = SaveFileReplace(save_ / "States.txt", "000000\r\n0\r\n0");
		SaveProgress();
	});
	console = ::testing::internal::GetCapturedStdout();
	EXPECT_FALSE(replaced);
	EXPECT_NE(console.find("(the file cannot be written); the old file is kept"), std::string::npos) << console;
	EXPECT_NE(console.find("cannot be read; it is not replaced"), std::string::npos) << console;
	EXPECT_EQ(Saved(), old);
	EXPECT_FALSE(fs::exists(save_ / "States.txt.tmp"));

	// with no file at all, the first load cannot make one and still goes on
	fs::remove(save_ / "States.txt");
	int completed = -1;
	::testing::internal::CaptureStdout();
	UnderLimit(RLIMIT_NOFILE, static_cast<rlim_t>(noneLeft), [&] { completed = LoadProgress(); });
	console = ::testing::internal::GetCapturedStdout();
	EXPECT_EQ(completed, 3);
	EXPECT_NE(console.find("(the file cannot be written); the old file is kept"), std::string::npos) << console;
	EXPECT_FALSE(fs::exists(save_ / "States.txt"));
	EXPECT_FALSE(fs::exists(save_ / "States.txt.tmp"));
}

}  // namespace
