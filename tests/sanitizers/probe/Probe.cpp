// A program that does one thing the sanitizers must see (or must not), named
// by its argument; built as the test programs are, and once without their
// defaults, as the game is.
#include <fontconfig/fontconfig.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// What the engine does to find a font file, with or without giving back the
// pattern it made.
int LookUpAFont(bool freePattern)
{
	if (!FcInit())
		return 2;
	FcPattern* pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult   result;
	FcPattern* match = FcFontMatch(nullptr, pattern, &result);
	if (match != nullptr)
		FcPatternDestroy(match);
	if (freePattern)
		FcPatternDestroy(pattern);
	FcFini();
	return 0;
}

// The argument count keeps the compiler from deciding these at build time.
int ReadPastTheEnd(int argc)
{
	int* const four  = new int[4]();
	const int  value = four[argc + 2];  // argc is 2: one past the end
	delete[] four;
	return value;
}

int Overflow(int argc)
{
	int big = INT_MAX - 2 + argc;  // argc is 2: INT_MAX
	return big + 1;
}

// A block whose only pointer is gone when the function returns.
[[gnu::noinline]] void Lose(int argc)
{
	char* const lost = static_cast<char*>(std::malloc(static_cast<size_t>(32 * argc)));
	std::snprintf(lost, 64, "lost");
	std::puts(lost);
}

int FatalExitWithALeak(int argc)
{
	Lose(argc);
	std::puts("fatal: the probe gives up");
	std::fflush(stdout);
	std::exit(1);
}
}  // namespace

int main(int argc, char** argv)
{
	const char* what = argc == 2 ? argv[1] : "";
	if (std::strcmp(what, "fontconfig-pattern-leaked") == 0)
		return LookUpAFont(false);
	if (std::strcmp(what, "fontconfig-pattern-freed") == 0)
		return LookUpAFont(true);
	if (std::strcmp(what, "address-error") == 0)
		return ReadPastTheEnd(argc) == 0 ? 0 : 3;
	if (std::strcmp(what, "undefined-operation") == 0)
		return Overflow(argc) == 0 ? 0 : 3;
	if (std::strcmp(what, "fatal-exit-with-a-leak") == 0)
		return FatalExitWithALeak(argc);
	std::fprintf(stderr, "probe: unknown probe \"%s\"\n", what);
	return 2;
}
