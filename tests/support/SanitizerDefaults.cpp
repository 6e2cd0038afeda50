// Linked into every test program and the soak. In a build with the address
// sanitizer the leak check reads the suppressions of the system's libraries
// (lsan.supp beside this file), so does every program a test starts, and
// Mesa's driver stays loaded to the end, so its blocks keep a name.
#if defined(__SANITIZE_ADDRESS__)
#include <cstdlib>
#include <dlfcn.h>

#define GW_LSAN_SUPPRESSIONS "suppressions=" GW_SOURCE_DIR "/tests/support/lsan.supp"

extern "C" const char* __lsan_default_options()
{
	return GW_LSAN_SUPPRESSIONS;
}

namespace
{
[[maybe_unused]] const bool kSetUp = [] {
	// the game started by a test is built without this file
	setenv("LSAN_OPTIONS", GW_LSAN_SUPPRESSIONS, 0);
#ifdef GW_MESA_DRIVER
	// Mesa unloads its driver when a display closes; what the driver still
	// held is then reported at exit at addresses no library owns any more,
	// past any suppression. Held open here, it is never unloaded.
	dlopen(GW_MESA_DRIVER, RTLD_NOW | RTLD_NODELETE);
#endif
	return true;
}();
}  // namespace
#endif
