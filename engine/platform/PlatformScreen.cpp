// The size of the screen (the desktop display mode).
#include "PlatformState.h"

namespace rkplat
{

using namespace detail;

void GetScreenSize(int& width, int& height)
{
	State& s = S();
	if (s.screenOverride)
	{
		width = s.screenWidth;
		height = s.screenHeight;
		return;
	}
	SDL_DisplayMode mode{};
	if (!s.headless && StartVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0)
	{
		width = mode.w;
		height = mode.h;
		return;
	}
	// no display: a common desktop size keeps the arithmetic meaningful
	width = 1920;
	height = 1080;
}

}  // namespace rkplat
