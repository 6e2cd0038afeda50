// The sanitizers' verdict is only worth what reaches it: a block the game
// allocates through a system library and never frees is reported, a block
// given back is not, and every report ends the program with the sanitizers'
// own exit code, never 0 and never the game's fatal 1, also in a program
// started by a test that was built without the test defaults, as the game is,
// and in a forked child of a test that returns, which ends without the exit
// handlers the leak check would run in.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace
{
struct Probe
{
	const char* name;     // for the test's name
	const char* program;  // GW_PROBE, GW_PROBE_BARE, or kForked: this test's own child
	const char* what;     // the probe's argument
	int         exitCode;
	const char* report;   // a line of the report, or nullptr for none
	const char* naming;   // what the report names as the block's maker, or nullptr
};

constexpr int         kReport = GW_SANITIZER_EXIT_CODE;
constexpr const char* kForked = nullptr;

const Probe kProbes[] = {
	{"FontconfigPatternLeaked", GW_PROBE, "fontconfig-pattern-leaked", kReport, "ERROR: LeakSanitizer: detected memory leaks",
	 "libfontconfig.so"},
	{"FontconfigPatternFreed", GW_PROBE, "fontconfig-pattern-freed", 0, nullptr, nullptr},
	{"AddressError", GW_PROBE, "address-error", kReport, "ERROR: AddressSanitizer: heap-buffer-overflow", nullptr},
	{"UndefinedOperation", GW_PROBE, "undefined-operation", kReport, "runtime error: signed integer overflow",
	 nullptr},
	{"FatalExitWithALeak", GW_PROBE, "fatal-exit-with-a-leak", kReport, "ERROR: LeakSanitizer: detected memory leaks",
	 "Lose"},
	{"BareFontconfigPatternLeaked", GW_PROBE_BARE, "fontconfig-pattern-leaked", kReport,
	 "ERROR: LeakSanitizer: detected memory leaks", "libfontconfig.so"},
	{"BareFontconfigPatternFreed", GW_PROBE_BARE, "fontconfig-pattern-freed", 0, nullptr, nullptr},
	{"BareUndefinedOperation", GW_PROBE_BARE, "undefined-operation", kReport, "runtime error: signed integer overflow",
	 nullptr},
	{"BareFatalExitWithALeak", GW_PROBE_BARE, "fatal-exit-with-a-leak", kReport,
	 "ERROR: LeakSanitizer: detected memory leaks", "Lose"},
	{"ForkedChildLeaked", kForked, "block-leaked", kReport, "ERROR: LeakSanitizer: detected memory leaks",
	 "WriteABlock"},
	{"ForkedChildFreed", kForked, "block-freed", 0, nullptr, nullptr},
};

void PrintTo(const Probe& probe, std::ostream* out)
{
	*out << probe.name;
}

// A block of the forked child, lost when the function returns unless given
// back.
[[gnu::noinline]] void WriteABlock(bool giveBack)
{
	char* const block = static_cast<char*>(std::malloc(64));
	std::snprintf(block, 64, "in the child");
	std::puts(block);
	if (giveBack)
		std::free(block);
}

// What a kForked probe does in the child, which then returns, as a body given
// to RunInChild does.
int InTheChild(const char* what)
{
	if (std::strcmp(what, "block-leaked") == 0)
		WriteABlock(false);
	else if (std::strcmp(what, "block-freed") == 0)
		WriteABlock(true);
	else
	{
		std::fprintf(stderr, "probe: unknown probe \"%s\"\n", what);
		return 2;
	}
	std::fflush(stdout);
	return 0;
}

// Runs the probe and collects what it printed and how it ended.
ChildResult RunProbe(const Probe& probe)
{
	const ForkedChild child = ForkWithPipes([&] {
		if (probe.program == kForked)
			return InTheChild(probe.what);
		execl(probe.program, probe.program, probe.what, static_cast<char*>(nullptr));
		return 127;
	});
	if (child.pid < 0)
		return ChildResult{};
	return CollectChild(child);
}

class SanitizerProbe : public testing::TestWithParam<Probe>
{
};

TEST_P(SanitizerProbe, ReportsWhatIsWrongAndEndsWithItsOwnCode)
{
	ASSERT_NE(kReport, 0);
	ASSERT_NE(kReport, 1) << "the game's fatal exit";
	const Probe&      probe  = GetParam();
	const ChildResult result = RunProbe(probe);
	EXPECT_EQ(result.signal, 0) << result.err;
	EXPECT_EQ(result.exitCode, probe.exitCode) << result.err;
	if (probe.report == nullptr)
	{
		EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
		EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
		return;
	}
	EXPECT_NE(result.err.find(probe.report), std::string::npos) << result.err;
	if (probe.naming != nullptr)
	{
		EXPECT_NE(result.err.find(probe.naming), std::string::npos) << result.err;
	}
}

INSTANTIATE_TEST_SUITE_P(Probes, SanitizerProbe, testing::ValuesIn(kProbes),
                         [](const testing::TestParamInfo<Probe>& info) { return std::string(info.param.name); });
}  // namespace
