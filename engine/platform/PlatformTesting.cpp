// The test seams: headless windows, the virtual clock, scripted input, the
// reported screen size and frame captures. Only test programs call these.
#include "PlatformState.h"

#include <GL/glew.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <system_error>

namespace rkplat
{

using namespace detail;

namespace detail
{

// Consumes the front pump even when there is no live game window, so a pump queued before the
// window exists or after it is destroyed is dropped, not kept for later.
void ReadScriptedPump()
{
	State& s = S();
	if (s.script.empty())
		return;
	testing::ScriptedPump pump = s.script.front();
	s.script.pop_front();
	RKPlatWindow* w = s.gameWindow;
	if (!w || w->info.destroyed)
		return;
	for (const testing::KeyEvent& k : pump.keys)
	{
		// Mouse buttons go out as button messages that carry the cursor as the input state stands
		// now. That is before this pump's cursor move, which is posted after all the keys.
		bool button = k.key == RK_VK_LBUTTON || k.key == RK_VK_RBUTTON || k.key == RK_VK_MBUTTON;
		u32  msg = button ? (k.down ? RK_MSG_BUTTONDOWN : RK_MSG_BUTTONUP) : (k.down ? RK_MSG_KEYDOWN : RK_MSG_KEYUP);
		Post(w, msg, k.key, button ? PackPoint(s.cursorX, s.cursorY) : 0);
	}
	if (pump.cursor)
		Post(w, RK_MSG_MOUSEMOVE, 0, PackPoint(pump.cursor->first, pump.cursor->second));
	// wParam is 1 for gained and 0 for lost; RKSysWindowProc reads its low word as the active
	// flag.
	if (pump.focus)
		Post(w, RK_MSG_ACTIVATE, *pump.focus ? 1 : 0, 0);
	if (pump.close)
		Post(w, RK_MSG_CLOSE, 0, 0);
}

}  // namespace detail

namespace testing
{

// The game window is released before the loop. ReleaseWindow clears native, so meeting that window
// again in the list does not destroy its SDL window twice. Values gated by the cleared switches
// (virtual time, screen size, capture path) are left alone, since turning a seam back on sets them
// again.
void Reset()
{
	State& s = S();
	if (s.gameWindow)
		ReleaseWindow(s.gameWindow);
	for (auto& w : s.windows)
		ReleaseWindow(w.get());
	s.windows.clear();
	s.gameWindow = nullptr;
	s.classes.clear();
	s.queue.clear();
	s.pumping = false;
	std::memset(s.keys, 0, sizeof s.keys);
	s.cursorX = s.cursorY = 0;
	s.pointerInside = false;
	s.cursorCount = 0;
	// Video is shut down only if it was started, and SDL as a whole only once no other subsystem
	// is still up.
	if (s.videoStarted)
	{
		SDL_ShowCursor(SDL_ENABLE);
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
			SDL_Quit();  // also lets go of SDL's own helpers (its bus connection)
		s.videoStarted = false;
	}
	s.headless = false;
	s.scripted = false;
	s.script.clear();
	s.screenOverride = false;
	s.virtualClock = false;
	s.captureAtSwap = false;
	s.lastSwapCaptureSaved = false;
	s.swapOnlyCaptures = false;
	sCloseSignalled = 0;
}

void UseHeadlessWindows(bool on)
{
	S().headless = on;
}

void UseVirtualClock(bool on, f64 frameStep)
{
	State& s = S();
	s.virtualClock = on;
	s.virtualNow = 1ull << 32;
	// The step is rounded to the nearest tick: the default 1/60 s gives 60 * 2^20 / 60 = 2^20 =
	// 1048576 ticks. Turning the clock on also resets its current time.
	s.virtualStep = static_cast<u64>(frameStep * static_cast<f64>(kVirtualFrequency) + 0.5);
}

void AdvanceVirtualClock(f64 seconds)
{
	// The step is rounded the same way, so 0.5 s adds 31457280 ticks.
	S().virtualNow += static_cast<u64>(seconds * static_cast<f64>(kVirtualFrequency) + 0.5);
}

void UseScriptedInput(bool on)
{
	S().scripted = on;
}

void QueuePump(const ScriptedPump& pump)
{
	S().script.push_back(pump);
}

std::size_t QueuedPumps()
{
	return S().script.size();
}

void SetScreenSize(int width, int height)
{
	State& s = S();
	s.screenOverride = true;
	s.screenWidth = width;
	s.screenHeight = height;
}

void ClearScreenSize()
{
	S().screenOverride = false;
}

bool CaptureFrameBuffer(const std::filesystem::path& pngFile)
{
	State& s = S();
	if (!s.glContext || !Native(s.gameWindow))
	{
		std::fprintf(stderr, "capture: no OpenGL context to read from\n");
		return false;
	}
	// Lets the renderer flush what it still holds, so the readback includes the whole frame.
	if (sDrawPending != nullptr)
		sDrawPending();
	int w = 0, h = 0;
	SDL_GL_GetDrawableSize(s.gameWindow->native, &w, &h);
	// Each RGBA pixel takes four bytes, so an 800 by 600 drawable needs 1920000 bytes.
	std::vector<u8> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	// The window shows no alpha: blending leaves the buffer's alpha below 255
	// where translucent quads were drawn, which an image viewer would show faded.
	for (size_t alpha = 3; alpha < pixels.size(); alpha += 4)
		pixels[alpha] = 255;

	// The surface's pitch may exceed w * 4, so rows are copied one at a time using the pitch as
	// the destination stride.
	SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
	if (!surface)
	{
		std::fprintf(stderr, "capture: %s\n", SDL_GetError());
		return false;
	}
	// GL's rows run bottom to top; PNG's top to bottom
	for (int row = 0; row < h; ++row)
		std::memcpy(static_cast<u8*>(surface->pixels) + static_cast<size_t>(row) * static_cast<size_t>(surface->pitch),
		            pixels.data() + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) * 4,
		            static_cast<size_t>(w) * 4);
	std::error_code ec;
	// A failure to create the directory is only kept in ec; the save below then fails and reports
	// it.
	if (pngFile.has_parent_path())
		std::filesystem::create_directories(pngFile.parent_path(), ec);
	bool saved = IMG_SavePNG(surface, pngFile.c_str()) == 0;
	if (!saved)
		std::fprintf(stderr, "capture: cannot write %s: %s\n", pngFile.c_str(), IMG_GetError());
	SDL_FreeSurface(surface);
	return saved;
}

void CaptureAtNextSwap(const std::filesystem::path& pngFile)
{
	State& s = S();
	// Only records the request; a second call before the swap replaces the path.
	s.captureAtSwap = true;
	s.capturePath = pngFile;
}

void SwapOnlyCaptures(bool on)
{
	S().swapOnlyCaptures = on;
}

bool LastSwapCaptureSaved()
{
	return S().lastSwapCaptureSaved;
}

}  // namespace testing

}  // namespace rkplat
