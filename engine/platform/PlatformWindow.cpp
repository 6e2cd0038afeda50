// Window classes, the window and the messages it is sent.
#include "PlatformState.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace rkplat
{

using namespace detail;

namespace detail
{

// Each coordinate is cut to a signed 16-bit value, with x in the low half and y in the high half.
// For example, x = -1 and y = 2 pack to 0x0002FFFF, and 40000 wraps to -25536.
RKLParam PackPoint(int x, int y)
{
	u32 packed = static_cast<u16>(static_cast<s16>(x)) | (static_cast<u32>(static_cast<u16>(static_cast<s16>(y))) << 16);
	return static_cast<RKLParam>(packed);
}

// Sign-extends each half back, so 0x0002FFFF gives x = -1 and y = 2.
void UnpackPoint(RKLParam lParam, int& x, int& y)
{
	u32 packed = static_cast<u32>(lParam);
	x = static_cast<s16>(packed & 0xFFFF);
	y = static_cast<s16>(packed >> 16);
}

// A null window, or one whose class had no procedure, swallows the message and yields 0.
RKLResult Send(RKPlatWindow* window, u32 message, RKWParam wParam, RKLParam lParam)
{
	if (!window || !window->proc)
		return 0;
	return window->proc(window, message, wParam, lParam);
}

// Starts SDL video once and asks for the X11 driver; on failure the flag stays false, so the next
// call tries again.
bool StartVideo()
{
	State& s = S();
	if (s.videoStarted)
		return true;
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		return false;
	s.videoStarted = true;
	return true;
}

// False for headless windows and for released ones, whose native pointer has been cleared.
bool Native(RKPlatWindow* window)
{
	return window && window->native;
}

}  // namespace detail

namespace
{

// Only the caption and resizable-frame bits reach the native window; the other bits are kept in
// info alone.
void ApplyStyle(RKPlatWindow* window)
{
	if (!Native(window))
		return;
	u32 style = window->info.style;
	SDL_SetWindowBordered(window->native, (style & RK_WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
	SDL_SetWindowResizable(window->native, (style & RK_WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
}

bool Minimising(int cmd)
{
	return cmd == RK_SW_SHOWMINIMIZED || cmd == RK_SW_MINIMIZE;
}

}  // namespace

RKInstanceHandle ModuleInstance()
{
	return &S().instance;
}

// A class is keyed by name and instance together. The same name under another instance is a
// separate class, and registering an existing pair returns false.
bool RegisterClass(const char* className, RKWindowProc proc, RKInstanceHandle instance)
{
	if (!className)
		return false;
	State& s = S();
	for (const WindowClass& c : s.classes)
		if (c.name == className && c.instance == instance)
			return false;
	s.classes.push_back(WindowClass{className, proc, instance});
	return true;
}

// Windows already made keep the procedure they copied after their class is removed.
bool UnregisterClass(const char* className, RKInstanceHandle instance)
{
	if (!className)
		return false;
	State& s = S();
	auto it = std::find_if(s.classes.begin(), s.classes.end(),
	                       [&](const WindowClass& c) { return c.name == className && c.instance == instance; });
	if (it == s.classes.end())
		return false;
	s.classes.erase(it);
	return true;
}

RKWindowHandle CreateWindow(const char* className, const char* title, u32 style, int x, int y, int width,
                            int height, RKInstanceHandle instance)
{
	State& s = S();
	const WindowClass* cls = nullptr;
	for (const WindowClass& c : s.classes)
		if (className && c.name == className && c.instance == instance)
			cls = &c;
	if (!cls)
		return nullptr;

	auto window = std::make_unique<RKPlatWindow>();
	window->proc = cls->proc;
	window->info.x = x;
	window->info.y = y;
	// Sizes below 1 become 1. The visible and minimised bits are dropped, so every window starts
	// hidden until ShowWindow.
	window->info.width = std::max(width, 1);
	window->info.height = std::max(height, 1);
	window->info.style = style & ~(RK_WS_VISIBLE | RK_WS_MINIMIZE);
	window->info.title = title ? title : "";

	if (!s.headless)
	{
		if (!StartVideo())
		{
			std::fprintf(stderr, "platform: cannot open the display: %s\n", SDL_GetError());
			return nullptr;
		}
		// The GL attributes must be set before SDL_CreateWindow, which picks the pixel format from
		// them.
		SDL_GL_ResetAttributes();
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
		SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
		SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
		Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
		if (!(style & RK_WS_CAPTION))
			flags |= SDL_WINDOW_BORDERLESS;
		window->native = SDL_CreateWindow(window->info.title.c_str(), x, y, window->info.width,
		                                  window->info.height, flags);
		// On either failure the record is freed with the unique_ptr and never joins windows.
		if (!window->native)
		{
			std::fprintf(stderr, "platform: cannot create the window: %s\n", SDL_GetError());
			return nullptr;
		}
	}

	RKPlatWindow* handle = window.get();
	// The newest window becomes the game window. CREATE is sent only after it is listed, so the
	// procedure already sees it as GameWindow.
	s.windows.push_back(std::move(window));
	s.gameWindow = handle;
	Send(handle, RK_MSG_CREATE, 0, 0);
	return handle;
}

void DestroyWindow(RKWindowHandle window)
{
	if (!window || window->info.destroyed)
		return;
	// Destroying hides the native window without freeing it; ReleaseWindow frees it. The record
	// stays in windows, and repeat calls return early.
	window->info.destroyed = true;
	window->info.style &= ~RK_WS_VISIBLE;
	if (Native(window))
		SDL_HideWindow(window->native);
	// nothing more reaches a destroyed window
	auto& q = S().queue;
	q.erase(std::remove_if(q.begin(), q.end(), [&](const Message& m) { return m.window == window; }), q.end());
	// DESTROY is sent directly rather than queued, so it still arrives after the purge.
	Send(window, RK_MSG_DESTROY, 0, 0);
}

void ReleaseWindow(RKWindowHandle window)
{
	State& s = S();
	if (!window)
		return;
	// The GL context goes before the window it was made on.
	if (window == s.gameWindow && s.glContext)
		GLContextDestroy();
	if (window->native)
	{
		SDL_DestroyWindow(window->native);
		window->native = nullptr;
	}
}

// Only CLOSE has a default action, which destroys the window; every message returns 0.
RKLResult DefWindowProc(RKWindowHandle window, u32 message, RKWParam, RKLParam)
{
	if (message == RK_MSG_CLOSE)
		DestroyWindow(window);
	return 0;
}

u32 GetWindowStyle(RKWindowHandle window)
{
	return window ? window->info.style : 0;
}

void SetWindowStyle(RKWindowHandle window, u32 style)
{
	if (!window || window->info.destroyed)
		return;
	// All bits are stored as given, including the visible and minimised state bits.
	window->info.style = style;
	ApplyStyle(window);
}

void SetWindowTopmost(RKWindowHandle window)
{
	if (!window || window->info.destroyed)
		return;
	window->info.topmost = true;
	if (Native(window))
		SDL_SetWindowAlwaysOnTop(window->native, SDL_TRUE);
}

// Leaves the rectangle unchanged, so RKSystem's FrameSize of an 800 by 600 view yields 799 by 599.
void AdjustWindowRect(int&, int&, int&, int&, u32, u32)
{
}

void MoveWindow(RKWindowHandle window, int x, int y, int width, int height, bool repaint)
{
	if (!window || window->info.destroyed)
		return;
	window->info.x = x;
	window->info.y = y;
	window->info.width = std::max(width, 1);
	window->info.height = std::max(height, 1);
	// Size is applied before position. The repaint argument only marks the window; the PAINT comes
	// at UpdateWindow, and RKSysWindowProc answers the MOVE by invalidating anyway.
	if (Native(window))
	{
		SDL_SetWindowSize(window->native, window->info.width, window->info.height);
		SDL_SetWindowPosition(window->native, x, y);
	}
	if (repaint)
		window->repaintPending = true;
	Send(window, RK_MSG_MOVE, 0, PackPoint(x, y));
}

void ShowWindow(RKWindowHandle window, int showCommand)
{
	if (!window || window->info.destroyed)
		return;
	u32& style = window->info.style;
	// Hiding and minimising both report deactivation. Only a normal show reports activation,
	// raises the window and asks for a repaint.
	if (showCommand == RK_SW_HIDE)
	{
		style &= ~RK_WS_VISIBLE;
		if (Native(window))
			SDL_HideWindow(window->native);
		Send(window, RK_MSG_ACTIVATE, 0, 0);
		return;
	}
	bool wasHidden = !(style & RK_WS_VISIBLE);
	style |= RK_WS_VISIBLE;
	if (Minimising(showCommand))
	{
		style |= RK_WS_MINIMIZE;
		if (Native(window))
		{
			SDL_ShowWindow(window->native);
			SDL_MinimizeWindow(window->native);
		}
		Send(window, RK_MSG_ACTIVATE, 0, 0);
		return;
	}
	bool wasMinimised = style & RK_WS_MINIMIZE;
	style &= ~RK_WS_MINIMIZE;
	if (Native(window))
	{
		if (wasHidden)
			SDL_ShowWindow(window->native);
		if (wasMinimised)
			SDL_RestoreWindow(window->native);
		SDL_RaiseWindow(window->native);
	}
	window->repaintPending = true;
	Send(window, RK_MSG_ACTIVATE, 1, 0);
}

void InvalidateWindow(RKWindowHandle window)
{
	if (window)
	{
		window->repaintPending = true;
		return;
	}
	// A null window marks every window ever made, destroyed ones included; UpdateWindow skips
	// those.
	for (auto& w : S().windows)
		w->repaintPending = true;
}

void UpdateWindow(RKWindowHandle window)
{
	if (!window || window->info.destroyed || !window->repaintPending)
		return;
	// The flag is cleared before PAINT, so an invalidation made during painting stays pending.
	window->repaintPending = false;
	Send(window, RK_MSG_PAINT, 0, 0);
}

void SetWindowTitle(RKWindowHandle window, const char* title)
{
	if (!window || window->info.destroyed)
		return;
	window->info.title = title ? title : "";
	if (Native(window))
		SDL_SetWindowTitle(window->native, window->info.title.c_str());
}

WindowInfo GetWindowInfo(RKWindowHandle window)
{
	return window ? window->info : WindowInfo{};
}

RKWindowHandle GameWindow()
{
	return S().gameWindow;
}

// True while the game window has a native window, even after DestroyWindow; false when headless.
bool WindowValid()
{
	return Native(S().gameWindow);
}

}  // namespace rkplat
