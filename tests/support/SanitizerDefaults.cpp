// Linked into every test program and the soak. In a build with the address
// sanitizer:
//  - a sanitizer's report ends the program with GW_SANITIZER_EXIT_CODE, a
//    code no program of ours uses: the game's fatal exit is 1, and a test of
//    a fatal path must not take a report for it;
//  - the leak check reads lsan.supp beside this file;
//  - every program a test starts (the game itself is built without this
//    file) is handed both through the sanitizers' variables, in front of what
//    the caller set there, which still wins;
//  - Mesa's driver stays loaded to the end, so its blocks keep a name;
//  - there is no session bus, as on a machine without a desktop session.
#if defined(__SANITIZE_ADDRESS__)
#include <cstdlib>
#include <dlfcn.h>
#include <string>

#define GW_STRINGIFY_(x) #x
#define GW_STRINGIFY(x) GW_STRINGIFY_(x)
#define GW_SANITIZER_EXIT "exitcode=" GW_STRINGIFY(GW_SANITIZER_EXIT_CODE)
#define GW_LSAN_OPTIONS GW_SANITIZER_EXIT ":suppressions=" GW_SOURCE_DIR "/tests/support/lsan.supp"

// One runtime serves the three sanitizers and they share the exit code; each
// reads its own defaults, so each is given it.
extern "C" const char* __lsan_default_options()
{
	return GW_LSAN_OPTIONS;
}
extern "C" const char* __ubsan_default_options()
{
	return GW_SANITIZER_EXIT;
}

namespace
{
void HandOn(const char* variable, const std::string& ours)
{
	const char* caller = std::getenv(variable);
	const std::string value = caller != nullptr && caller[0] != '\0' ? ours + ":" + caller : ours;
	setenv(variable, value.c_str(), 1);
}

[[maybe_unused]] const bool kSetUp = [] {
	HandOn("ASAN_OPTIONS", GW_SANITIZER_EXIT);
	HandOn("LSAN_OPTIONS", GW_LSAN_OPTIONS);
	HandOn("UBSAN_OPTIONS", GW_SANITIZER_EXIT);
#ifdef GW_MESA_DRIVER
	// Mesa unloads its driver when a display closes; what the driver still
	// held is then reported at exit at addresses no library owns any more,
	// past any suppression. Held open here, it is never unloaded.
	dlopen(GW_MESA_DRIVER, RTLD_NOW | RTLD_NODELETE);
#endif
	// Under Xvfb no session bus runs. libdbus (which SDL's video start asks for
	// it) would then try to start one through X11, and that failed attempt
	// loses its 1 KB read buffer. Named as absent, the bus is not looked for.
	setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 0);
	return true;
}();
}  // namespace
#endif
