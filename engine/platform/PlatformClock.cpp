// The high-resolution clock (or the virtual one of the test seams) and the
// frame cap's idle wait.
#include "PlatformState.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace rkplat
{

using namespace detail;

u64 ClockFrequency()
{
	return S().virtualClock ? kVirtualFrequency : SDL_GetPerformanceFrequency();
}

u64 ClockCounter()
{
	return S().virtualClock ? S().virtualNow : SDL_GetPerformanceCounter();
}

void ClockIdle(f64 seconds)
{
	State& s = S();
	if (s.virtualClock)
	{
		if (seconds > 0.0)
		{
			f64 ticks = seconds * static_cast<f64>(kVirtualFrequency);
			u64 whole = static_cast<u64>(ticks);
			s.virtualNow += (static_cast<f64>(whole) < ticks) ? whole + 1 : std::max<u64>(whole, 1);
		}
		return;
	}
	// A sleep here wakes about 0.1 ms late (rarely 0.3 ms); the frame clock
	// spins the rest, so a margin of 0.5 ms keeps the frame's end exact
	// without burning a core.
	constexpr f64 kSpinMargin = 0.0005;
	if (seconds > kSpinMargin)
		std::this_thread::sleep_for(std::chrono::duration<f64>(seconds - kSpinMargin));
}

void ClockFrameEnd()
{
	State& s = S();
	if (s.virtualClock)
		s.virtualNow += s.virtualStep;
}

}  // namespace rkplat
