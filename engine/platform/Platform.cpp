// The platform layer over SDL2 (windows, GL context, message pump, input,
// clock and screen). Console and file services live in PlatformFiles.cpp.
#include "Platform.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "PlatformTesting.h"

// Only its address is used: ModuleInstance hands out a pointer to the one inside State, and window
// classes and windows are matched on that pointer.
struct RKPlatInstance
{
	int unused;
};

// The object behind a window handle. proc is copied from the class when the window is created, so
// later class changes do not reach it; native stays null for headless windows and after
// ReleaseWindow.
struct RKPlatWindow
{
	RKWindowProc       proc = nullptr;
	rkplat::WindowInfo info;
	SDL_Window*        native = nullptr;
	// Set by an expose event, MoveWindow with repaint, ShowWindow and InvalidateWindow; cleared
	// when QueuePaints posts a paint or UpdateWindow sends one, so at most one paint is pending
	// per window.
	bool               repaintPending = false;
};

namespace rkplat
{
namespace
{

// A class is keyed by name and instance together; the same name under another instance is a
// separate class.
struct WindowClass
{
	std::string      name;
	RKWindowProc     proc;
	RKInstanceHandle instance;
};

// The virtual clock's frequency: 60 * 2^20 ticks per second, so 1/60 s is
// 2^20 ticks and converts back to exactly 1.0 / 60.0.
constexpr u64 kVirtualFrequency = 60ull << 20;

// All platform state lives in the one State that S() returns; testing::Reset puts it back to its
// starting values.
struct State
{
	RKPlatInstance instance{};

	std::vector<WindowClass> classes;
	// every window ever made stays here so old handles remain safe keys
	std::vector<std::unique_ptr<RKPlatWindow>> windows;
	// The most recently created window. The pump, input, GL context and capture work only through
	// this window.
	RKPlatWindow*                              gameWindow = nullptr;
	SDL_GLContext                              glContext = nullptr;
	bool                                       videoStarted = false;

	// Filled by the pump and drained by PeekMessage; DestroyWindow removes a window's entries from
	// it.
	std::deque<Message> queue;
	bool                pumping = false;  // between the first PeekMessage and the empty queue

	// Indexed by virtual key code, with bit 0x80 meaning down. It changes when PeekMessage takes a
	// message, not when the message is posted.
	u8   keys[256] = {};
	int  cursorX = 0, cursorY = 0;
	bool pointerInside = false;  // the window system's pointer is over the game window
	// Starts at 0, which counts as visible; each ShowCursor call moves it by one, and the cursor
	// shows while it is at least 0.
	int  cursorCount = 0;

	// Headless windows get no SDL window, and each pump reads one scripted pump.
	bool headless = false;
	// Native key, button, motion, focus and close events are dropped; input comes from the script
	// instead.
	bool scripted = false;
	std::deque<testing::ScriptedPump> script;

	bool screenOverride = false;
	int  screenWidth = 0, screenHeight = 0;

	bool virtualClock = false;
	u64  virtualNow = 0;
	u64  virtualStep = 0;

	// captureAtSwap is a one-shot request for the next GLSwapBuffers. With swapOnlyCaptures on,
	// swaps that have no capture pending do nothing at all.
	bool                  captureAtSwap = false;
	std::filesystem::path capturePath;
	bool                  lastSwapCaptureSaved = false;
	bool                  swapOnlyCaptures = false;
};

// A function-local static, built on first use, so no code depends on the order in which globals
// are initialised.
State& S()
{
	static State state;
	return state;
}

// Set by Ctrl+C (SIGINT) or SIGTERM; the next pump turns it into the close box.
volatile std::sig_atomic_t sCloseSignalled = 0;

// Only stores to a sig_atomic_t, which is all a handler may do; PostSignalledClose turns it into a
// close message during a pump.
void OnCloseSignal(int)
{
	sCloseSignalled = 1;
}

// Each coordinate is cut to a signed 16-bit value, with x in the low half and y in the high half.
// For example, (-1, 2) packs to 0x0002FFFF. Values outside -32768..32767 wrap: 40000 comes back as
// -25536.
RKLParam PackPoint(int x, int y)
{
	u32 packed = static_cast<u16>(static_cast<s16>(x)) | (static_cast<u32>(static_cast<u16>(static_cast<s16>(y))) << 16);
	return static_cast<RKLParam>(packed);
}

// Reading each half through s16 restores the sign, so 0x0002FFFF gives x = -1 and y = 2.
void UnpackPoint(RKLParam lParam, int& x, int& y)
{
	u32 packed = static_cast<u32>(lParam);
	x = static_cast<s16>(packed & 0xFFFF);
	y = static_cast<s16>(packed >> 16);
}

// Calls the window procedure directly and at once, bypassing the queue and TakeInput. It returns 0
// when there is no window or no procedure.
RKLResult Send(RKPlatWindow* window, u32 message, RKWParam wParam, RKLParam lParam)
{
	if (!window || !window->proc)
		return 0;
	return window->proc(window, message, wParam, lParam);
}

// Runs only once per start. After a failure videoStarted stays false, so the next call tries
// again. The X11 driver is forced before the video subsystem starts.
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

// False for headless windows and for windows whose SDL window ReleaseWindow has destroyed.
bool Native(RKPlatWindow* window)
{
	return window && window->native;
}

void ApplyStyle(RKPlatWindow* window)
{
	if (!Native(window))
		return;
	u32 style = window->info.style;
	// A caption maps to a border and a thick frame to resizing; no other style bit reaches SDL
	// here.
	SDL_SetWindowBordered(window->native, (style & RK_WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
	SDL_SetWindowResizable(window->native, (style & RK_WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
}

// For a left or right Shift or Control key, fills in the generic code and both sides and returns
// true; any other key returns false.
bool IsLeftRight(u8 key, u8& generic, u8& left, u8& right)
{
	if (key == RK_VK_LSHIFT || key == RK_VK_RSHIFT)
	{
		generic = RK_VK_SHIFT, left = RK_VK_LSHIFT, right = RK_VK_RSHIFT;
		return true;
	}
	if (key == RK_VK_LCONTROL || key == RK_VK_RCONTROL)
	{
		generic = RK_VK_CONTROL, left = RK_VK_LCONTROL, right = RK_VK_RCONTROL;
		return true;
	}
	return false;
}

// The generic Shift or Control entry follows both sides. Example: left and right Shift are down,
// left goes up, and SHIFT stays 0x80 until right goes up too.
void SetKey(u8 key, bool down)
{
	State& s = S();
	if (down)
		s.keys[key] |= 0x80;
	else
		s.keys[key] &= static_cast<u8>(~0x80);
	u8 generic, left, right;
	if (IsLeftRight(key, generic, left, right))
	{
		bool any = (s.keys[left] & 0x80) || (s.keys[right] & 0x80);
		s.keys[generic] = any ? 0x80 : 0;
	}
}

// The key codes the game reads; every other key is left out of the table.
int VirtualKeyOf(const SDL_Keysym& sym)
{
	SDL_Keycode k = sym.sym;
	// SDL's letter, digit and F1 to F12 keycodes are contiguous ranges, so an offset into each
	// range maps straight onto 'A', '0' or RK_VK_F1.
	if (k >= SDLK_a && k <= SDLK_z)
		return 'A' + (k - SDLK_a);
	if (k >= SDLK_0 && k <= SDLK_9)
		return '0' + (k - SDLK_0);
	if (k >= SDLK_F1 && k <= SDLK_F12)
		return RK_VK_F1 + (k - SDLK_F1);
	switch (k)
	{
	case SDLK_SPACE: return RK_VK_SPACE;
	case SDLK_RETURN:
	case SDLK_KP_ENTER: return RK_VK_RETURN;
	case SDLK_ESCAPE: return RK_VK_ESCAPE;
	case SDLK_BACKSPACE: return RK_VK_BACK;
	case SDLK_MINUS: return RK_VK_OEM_MINUS;
	case SDLK_LSHIFT: return RK_VK_LSHIFT;
	case SDLK_RSHIFT: return RK_VK_RSHIFT;
	case SDLK_LCTRL: return RK_VK_LCONTROL;
	case SDLK_RCTRL: return RK_VK_RCONTROL;
	default: return -1;
	}
}

// Buttons other than left, right and middle give -1, and the caller drops them.
int VirtualKeyOfButton(u8 button)
{
	switch (button)
	{
	case SDL_BUTTON_LEFT: return RK_VK_LBUTTON;
	case SDL_BUTTON_RIGHT: return RK_VK_RBUTTON;
	case SDL_BUTTON_MIDDLE: return RK_VK_MBUTTON;
	default: return -1;
	}
}

void Post(RKPlatWindow* window, u32 message, RKWParam wParam, RKLParam lParam)
{
	S().queue.push_back(Message{window, message, wParam, lParam});
}

// Turns the window system's pending events into queued messages.
void ReadNativeEvents()
{
	State& s = S();
	if (!s.videoStarted)
		return;
	// Every event is put on the game window, whichever SDL window it came from; only motion is
	// checked by window ID. Events are still taken from SDL and dropped while no live game window
	// exists.
	RKPlatWindow* w = s.gameWindow;
	bool          inputOn = !s.scripted;
	// the last position the window's own motion events reported this pump
	std::optional<std::pair<int, int>> motion;
	SDL_Event                          e;
	while (SDL_PollEvent(&e))
	{
		if (!w || w->info.destroyed)
			continue;
		switch (e.type)
		{
		case SDL_KEYDOWN:
		case SDL_KEYUP:
		{
			int vk = VirtualKeyOf(e.key.keysym);
			// Auto-repeat is dropped, so each physical press gives one KEYDOWN.
			if (!inputOn || vk < 0 || e.key.repeat)
				break;
			Post(w, e.type == SDL_KEYDOWN ? RK_MSG_KEYDOWN : RK_MSG_KEYUP, static_cast<RKWParam>(vk), 0);
			break;
		}
		case SDL_MOUSEMOTION:
			if (inputOn && Native(w) && e.motion.windowID == SDL_GetWindowID(w->native))
			{
				// Only the last position of this pump is kept, so a whole burst of motion ends in
				// at most one MOUSEMOVE.
				motion = std::make_pair(e.motion.x, e.motion.y);
				s.pointerInside = true;
			}
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		{
			int vk = VirtualKeyOfButton(e.button.button);
			if (!inputOn || vk < 0)
				break;
			Post(w, e.type == SDL_MOUSEBUTTONDOWN ? RK_MSG_BUTTONDOWN : RK_MSG_BUTTONUP, static_cast<RKWParam>(vk),
			     PackPoint(e.button.x, e.button.y));
			break;
		}
		case SDL_WINDOWEVENT:
			switch (e.window.event)
			{
			case SDL_WINDOWEVENT_FOCUS_GAINED:
				if (inputOn)
					Post(w, RK_MSG_ACTIVATE, 1, 0);
				break;
			case SDL_WINDOWEVENT_FOCUS_LOST:
				if (inputOn)
					Post(w, RK_MSG_ACTIVATE, 0, 0);
				break;
			case SDL_WINDOWEVENT_CLOSE:
				if (inputOn)
					Post(w, RK_MSG_CLOSE, 0, 0);
				break;
			case SDL_WINDOWEVENT_ENTER:
				s.pointerInside = true;
				break;
			case SDL_WINDOWEVENT_LEAVE:
				s.pointerInside = false;
				break;
			case SDL_WINDOWEVENT_EXPOSED:
				// Only flagged; QueuePaints posts the paint later in the same pump.
				w->repaintPending = true;
				break;
			case SDL_WINDOWEVENT_MOVED:
				// the user (or the window manager) moved it
				w->info.x = e.window.data1;
				w->info.y = e.window.data2;
				// Moves, enter, leave and expose are handled even under scripted input; only
				// focus, close and input events are dropped.
				Post(w, RK_MSG_MOVE, 0, PackPoint(w->info.x, w->info.y));
				break;
			default:
				break;
			}
			break;
		default:
			break;
		}
	}

	if (!inputOn || !Native(w) || w->info.destroyed)
		return;
	// Over the window the cursor follows the window's motion events: SDL's
	// global mouse state only changes with raw input, which a pointer moved by
	// the X test extension or an X server without raw input never sends.
	// Elsewhere the global state is all there is; positions left of or above
	// the client area come out negative.
	int cx = 0, cy = 0;
	if (s.pointerInside)
	{
		// Over the window with no motion this pump: the cursor stays where it is.
		if (!motion)
			return;
		cx = motion->first;
		cy = motion->second;
	}
	else
	{
		int gx = 0, gy = 0, wx = 0, wy = 0;
		SDL_GetGlobalMouseState(&gx, &gy);
		SDL_GetWindowPosition(w->native, &wx, &wy);
		cx = gx - wx;
		cy = gy - wy;
	}
	// Compared with the position last taken from the queue, so a pump that finds the pointer where
	// it was posts nothing.
	if (cx != s.cursorX || cy != s.cursorY)
		Post(w, RK_MSG_MOUSEMOVE, 0, PackPoint(cx, cy));
}

// A close asked for by a signal waits for a window to close.
void PostSignalledClose()
{
	RKPlatWindow* w = S().gameWindow;
	if (!sCloseSignalled || !w || w->info.destroyed)
		return;
	// Cleared before posting, so one signal gives one CLOSE; while no live game window exists the
	// flag waits for one.
	sCloseSignalled = 0;
	Post(w, RK_MSG_CLOSE, 0, 0);
}

// Takes one scripted pump per pump cycle, and pops it even with no live window, so it is used up
// either way. Keys are posted first, then the cursor, focus and close. A scripted button carries
// the cursor position as last taken, not a cursor move from the same pump.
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
		bool button = k.key == RK_VK_LBUTTON || k.key == RK_VK_RBUTTON || k.key == RK_VK_MBUTTON;
		u32  msg = button ? (k.down ? RK_MSG_BUTTONDOWN : RK_MSG_BUTTONUP) : (k.down ? RK_MSG_KEYDOWN : RK_MSG_KEYUP);
		Post(w, msg, k.key, button ? PackPoint(s.cursorX, s.cursorY) : 0);
	}
	if (pump.cursor)
		Post(w, RK_MSG_MOUSEMOVE, 0, PackPoint(pump.cursor->first, pump.cursor->second));
	if (pump.focus)
		Post(w, RK_MSG_ACTIVATE, *pump.focus ? 1 : 0, 0);
	if (pump.close)
		Post(w, RK_MSG_CLOSE, 0, 0);
}

// Covers every window, not only the game window, and skips destroyed ones.
void QueuePaints()
{
	for (auto& w : S().windows)
	{
		if (w->repaintPending && !w->info.destroyed)
		{
			w->repaintPending = false;
			Post(w.get(), RK_MSG_PAINT, 0, 0);
		}
	}
}

// What taking a message from the queue does to the input state.
void TakeInput(const Message& m)
{
	// Runs as each message is taken, so GetKeyboardState and GetCursorClientPos reflect exactly
	// the messages taken so far.
	State& s = S();
	switch (m.message)
	{
	case RK_MSG_KEYDOWN:
	case RK_MSG_BUTTONDOWN:
		SetKey(static_cast<u8>(m.wParam), true);
		break;
	case RK_MSG_KEYUP:
	case RK_MSG_BUTTONUP:
		SetKey(static_cast<u8>(m.wParam), false);
		break;
	case RK_MSG_MOUSEMOVE:
		UnpackPoint(m.lParam, s.cursorX, s.cursorY);
		break;
	case RK_MSG_ACTIVATE:
		// keys released while another window had the focus never reach us
		if ((m.wParam & 0xFFFF) == 0)
			std::memset(s.keys, 0, sizeof s.keys);
		// Only a queued ACTIVATE clears the keys; the ones ShowWindow sends directly do not pass
		// through here.
		break;
	default:
		break;
	}
}

bool Minimising(int cmd)
{
	return cmd == RK_SW_SHOWMINIMIZED || cmd == RK_SW_MINIMIZE;
}

}  // namespace

// ---- process -----------------------------------------------------------------

void ProcessStart()
{
	// a line reaches a file or a pipe when it is written, not at the exit
	// (stderr is unbuffered already)
	std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);

	// SDL would turn these signals into a quit event the pump has no use for
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	struct sigaction action{};
	action.sa_handler = OnCloseSignal;
	sigemptyset(&action.sa_mask);
	// SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
	action.sa_flags = SA_RESTART;  // a write in progress goes on
	sigaction(SIGINT, &action, nullptr);
	sigaction(SIGTERM, &action, nullptr);
}

// ---- module instance -------------------------------------------------------

RKInstanceHandle ModuleInstance()
{
	return &S().instance;
}

// ---- window classes and the window -----------------------------------------

bool RegisterClass(const char* className, RKWindowProc proc, RKInstanceHandle instance)
{
	// A null name, or a name already registered for this instance, returns false. A null proc is
	// accepted; its windows then get no messages from Send.
	if (!className)
		return false;
	State& s = S();
	for (const WindowClass& c : s.classes)
		if (c.name == className && c.instance == instance)
			return false;
	s.classes.push_back(WindowClass{className, proc, instance});
	return true;
}

bool UnregisterClass(const char* className, RKInstanceHandle instance)
{
	if (!className)
		return false;
	State& s = S();
	// Windows already made from the class keep their copy of the procedure.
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
	// Duplicate name and instance pairs cannot be registered, so at most one class matches.
	for (const WindowClass& c : s.classes)
		if (className && c.name == className && c.instance == instance)
			cls = &c;
	if (!cls)
		return nullptr;

	auto window = std::make_unique<RKPlatWindow>();
	window->proc = cls->proc;
	window->info.x = x;
	window->info.y = y;
	window->info.width = std::max(width, 1);
	window->info.height = std::max(height, 1);
	// Visible and minimised are stripped; the window starts hidden, and ShowWindow sets them
	// again.
	window->info.style = style & ~(RK_WS_VISIBLE | RK_WS_MINIMIZE);
	window->info.title = title ? title : "";

	if (!s.headless)
	{
		if (!StartVideo())
		{
			std::fprintf(stderr, "platform: cannot open the display: %s\n", SDL_GetError());
			return nullptr;
		}
		// Reset first so GL attributes set earlier do not carry over, then ask for a compatibility
		// profile, RGBA8, 24-bit depth, 8-bit stencil and double buffering.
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
		// On failure the unique_ptr frees the window; nothing has been added to State yet.
		if (!window->native)
		{
			std::fprintf(stderr, "platform: cannot create the window: %s\n", SDL_GetError());
			return nullptr;
		}
	}

	RKPlatWindow* handle = window.get();
	s.windows.push_back(std::move(window));
	// The new window replaces any earlier game window. CREATE is sent at once, so its procedure
	// already sees the handle in windows and as the game window.
	s.gameWindow = handle;
	Send(handle, RK_MSG_CREATE, 0, 0);
	return handle;
}

// The window is marked destroyed and hidden, its queued messages are dropped, and then DESTROY is
// sent. The SDL window lives on until ReleaseWindow, and the object stays in windows. A second
// call does nothing.
void DestroyWindow(RKWindowHandle window)
{
	if (!window || window->info.destroyed)
		return;
	window->info.destroyed = true;
	window->info.style &= ~RK_WS_VISIBLE;
	if (Native(window))
		SDL_HideWindow(window->native);
	// nothing more reaches a destroyed window
	auto& q = S().queue;
	q.erase(std::remove_if(q.begin(), q.end(), [&](const Message& m) { return m.window == window; }), q.end());
	Send(window, RK_MSG_DESTROY, 0, 0);
}

// The GL context is destroyed before its window when the window is the game window. The object
// itself stays in windows, so the handle remains a valid key.
void ReleaseWindow(RKWindowHandle window)
{
	State& s = S();
	if (!window)
		return;
	if (window == s.gameWindow && s.glContext)
		GLContextDestroy();
	if (window->native)
	{
		SDL_DestroyWindow(window->native);
		window->native = nullptr;
	}
}

// CLOSE destroys the window; every other message is ignored and returns 0.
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

void AdjustWindowRect(int&, int&, int&, int&, u32, u32)
{
}

// info is clamped and stored even for headless windows. MOVE is sent directly here, whereas moves
// made by the window system are posted.
void MoveWindow(RKWindowHandle window, int x, int y, int width, int height, bool repaint)
{
	if (!window || window->info.destroyed)
		return;
	window->info.x = x;
	window->info.y = y;
	window->info.width = std::max(width, 1);
	window->info.height = std::max(height, 1);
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
	if (showCommand == RK_SW_HIDE)
	{
		style &= ~RK_WS_VISIBLE;
		if (Native(window))
			SDL_HideWindow(window->native);
		// Sent directly, so it bypasses TakeInput and leaves the key table as it is.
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
			// Shown before minimising so that a hidden window also ends up minimised.
			SDL_ShowWindow(window->native);
			SDL_MinimizeWindow(window->native);
		}
		Send(window, RK_MSG_ACTIVATE, 0, 0);
		return;
	}
	// Restoring: the window is shown only if it was hidden and restored only if it was minimised,
	// then raised, given a pending paint and sent ACTIVATE 1.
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
	// A null window marks every window, destroyed ones included; QueuePaints skips those.
	if (window)
	{
		window->repaintPending = true;
		return;
	}
	for (auto& w : S().windows)
		w->repaintPending = true;
}

// Sends the paint at once and clears the flag, so the next pump does not post a second one.
void UpdateWindow(RKWindowHandle window)
{
	if (!window || window->info.destroyed || !window->repaintPending)
		return;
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
	// Returns a copy; a null handle gives a default-constructed WindowInfo.
	return window ? window->info : WindowInfo{};
}

RKWindowHandle GameWindow()
{
	return S().gameWindow;
}

bool WindowValid()
{
	// False in headless mode and after ReleaseWindow, even before DestroyWindow.
	return Native(S().gameWindow);
}

// ---- OpenGL ------------------------------------------------------------------

bool GLContextCreate()
{
	State& s = S();
	RKPlatWindow* w = s.gameWindow;
	if (!Native(w))
		return false;
	// A second call replaces the existing context.
	if (s.glContext)
		GLContextDestroy();
	s.glContext = SDL_GL_CreateContext(w->native);
	if (!s.glContext)
	{
		std::fprintf(stderr, "platform: cannot create the OpenGL context: %s\n", SDL_GetError());
		return false;
	}
	SDL_GL_MakeCurrent(w->native, s.glContext);
	// An interval of 0 means a swap does not wait for vertical sync.
	SDL_GL_SetSwapInterval(0);
	return true;
}

void GLContextDestroy()
{
	State& s = S();
	if (!s.glContext)
		return;
	// Unbound from the window before it is deleted.
	if (Native(s.gameWindow))
		SDL_GL_MakeCurrent(s.gameWindow->native, nullptr);
	SDL_GL_DeleteContext(s.glContext);
	s.glContext = nullptr;
}

namespace
{
// Called by CaptureFrameBuffer before it reads pixels.
void (*sDrawPending)() = nullptr;
}

void SetBeforeFrameBufferRead(void (*pDrawPending)())
{
	sDrawPending = pDrawPending;
}

void GLSwapBuffers()
{
	State& s = S();
	if (!s.glContext || !Native(s.gameWindow))
		return;
	if (!s.captureAtSwap && s.swapOnlyCaptures)
		return;
	// glFinish makes sure all drawing is done before the back buffer is read or swapped.
	glFinish();
	if (s.captureAtSwap)
	{
		// Cleared before capturing, so a failed capture is not retried at the next swap. It reads
		// the back buffer, which holds the frame about to be shown.
		s.captureAtSwap = false;
		glReadBuffer(GL_BACK);
		s.lastSwapCaptureSaved = testing::CaptureFrameBuffer(s.capturePath);
	}
	SDL_GL_SwapWindow(s.gameWindow->native);
}

// ---- message pump ------------------------------------------------------------

bool PeekMessage(Message& message)
{
	// A cycle starts with the first call: native events, one scripted pump, a signalled close and
	// paints are queued in that order, so paints come last. It ends when the queue is empty. Until
	// callers drain to false, no new events are read.
	State& s = S();
	if (!s.pumping)
	{
		s.pumping = true;
		ReadNativeEvents();
		if (s.scripted || s.headless)
			ReadScriptedPump();
		PostSignalledClose();
		QueuePaints();
	}
	if (s.queue.empty())
	{
		s.pumping = false;
		return false;
	}
	message = s.queue.front();
	s.queue.pop_front();
	TakeInput(message);
	return true;
}

void TranslateMessage(const Message&)
{
}

RKLResult DispatchMessage(const Message& message)
{
	// Messages for destroyed windows are dropped and return 0.
	if (!message.window || message.window->info.destroyed)
		return 0;
	return Send(message.window, message.message, message.wParam, message.lParam);
}

// ---- keyboard, mouse, cursor ----------------------------------------------

void GetKeyboardState(u8 table[256])
{
	std::memcpy(table, S().keys, 256);
}

void GetCursorClientPos(int& x, int& y)
{
	x = S().cursorX;
	y = S().cursorY;
}

// Works as a counter: from 0, one hide gives -1, which hides the cursor, and one show brings it
// back to 0, which shows it. SDL is told only once video has started.
int ShowCursor(bool show)
{
	State& s = S();
	s.cursorCount += show ? 1 : -1;
	if (s.videoStarted)
		SDL_ShowCursor(s.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
	return s.cursorCount;
}

bool CursorVisible()
{
	return S().cursorCount >= 0;
}

// ---- screen ------------------------------------------------------------------

void GetScreenSize(int& width, int& height)
{
	// The test override comes first, then the desktop mode of display 0, which may start video,
	// then 1920x1080.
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

// ---- clock -------------------------------------------------------------------

u64 ClockFrequency()
{
	// The virtual clock and SDL's performance counter each pair their counter with their own
	// frequency, so elapsed seconds come out the same either way.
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
			// Rounds up to whole ticks with at least 1: 1/120 s is exactly 2^19 ticks, while 1e-9
			// s (about 0.06 ticks) becomes 1. A time of zero or less adds nothing.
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
	// At or under the margin it returns at once and the frame clock spins the whole wait.
	if (seconds > kSpinMargin)
		std::this_thread::sleep_for(std::chrono::duration<f64>(seconds - kSpinMargin));
}

void ClockFrameEnd()
{
	State& s = S();
	// Adds one frame step only; a virtual frame's length comes from virtualStep and any ClockIdle
	// calls.
	if (s.virtualClock)
		s.virtualNow += s.virtualStep;
}

// ---- test seams ---------------------------------------------------------------

namespace testing
{

void Reset()
{
	State& s = S();
	// Releasing the game window first takes down the GL context; releasing it again in the loop
	// finds no native window and does nothing.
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
	if (s.videoStarted)
	{
		SDL_ShowCursor(SDL_ENABLE);
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		// SDL_Quit runs only once no subsystem at all is still initialised.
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
	// Each enable restarts the virtual clock at 2^32 ticks.
	s.virtualNow = 1ull << 32;
	// Rounded to the nearest tick: a step of 1/60 s gives exactly 2^20.
	s.virtualStep = static_cast<u64>(frameStep * static_cast<f64>(kVirtualFrequency) + 0.5);
}

void AdvanceVirtualClock(f64 seconds)
{
	// Rounded to the nearest tick, so less than half a tick adds nothing, unlike ClockIdle.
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
	// Reads the current read buffer at the drawable size, which can differ from the window size;
	// GLSwapBuffers selects GL_BACK before calling it.
	if (!s.glContext || !Native(s.gameWindow))
	{
		std::fprintf(stderr, "capture: no OpenGL context to read from\n");
		return false;
	}
	if (sDrawPending != nullptr)
		sDrawPending();
	int w = 0, h = 0;
	SDL_GL_GetDrawableSize(s.gameWindow->native, &w, &h);
	std::vector<u8> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	// The window shows no alpha: blending leaves the buffer's alpha below 255
	// where translucent quads were drawn, which an image viewer would show faded.
	for (size_t alpha = 3; alpha < pixels.size(); alpha += 4)
		pixels[alpha] = 255;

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
	// Errors from creating directories are ignored here; they show up as the PNG failing to save.
	if (pngFile.has_parent_path())
		std::filesystem::create_directories(pngFile.parent_path(), ec);
	bool saved = IMG_SavePNG(surface, pngFile.c_str()) == 0;
	if (!saved)
		std::fprintf(stderr, "capture: cannot write %s: %s\n", pngFile.c_str(), IMG_GetError());
	SDL_FreeSurface(surface);
	return saved;
}

// One-shot; a second call before the swap replaces the path. The result is kept for
// LastSwapCaptureSaved.
void CaptureAtNextSwap(const std::filesystem::path& pngFile)
{
	State& s = S();
	s.captureAtSwap = true;
	s.capturePath = pngFile;
}

void SwapOnlyCaptures(bool on)
{
	S().swapOnlyCaptures = on;
}

// Holds the result of the most recent swap capture until the next one or Reset.
bool LastSwapCaptureSaved()
{
	return S().lastSwapCaptureSaved;
}

}  // namespace testing
}  // namespace rkplat
