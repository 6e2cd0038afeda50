// What the platform layer's files share: the windows and their classes, the
// message queue, the input state and the switches the test seams set, with
// the helpers more than one of those files calls. Private to the layer.
#pragma once

#include <SDL.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"
#include "PlatformTesting.h"

struct RKPlatInstance
{
	int unused;
};

struct RKPlatWindow
{
	RKWindowProc       proc = nullptr;
	rkplat::WindowInfo info;
	SDL_Window*        native = nullptr;
	bool               repaintPending = false;
};

namespace rkplat::detail
{

struct WindowClass
{
	std::string      name;
	RKWindowProc     proc;
	RKInstanceHandle instance;
};

// The virtual clock's frequency: 60 * 2^20 ticks per second, so 1/60 s is
// 2^20 ticks and converts back to exactly 1.0 / 60.0.
constexpr u64 kVirtualFrequency = 60ull << 20;

struct State
{
	RKPlatInstance instance{};

	std::vector<WindowClass> classes;
	// every window ever made stays here so old handles remain safe keys
	std::vector<std::unique_ptr<RKPlatWindow>> windows;
	RKPlatWindow*                              gameWindow = nullptr;
	SDL_GLContext                              glContext = nullptr;
	bool                                       videoStarted = false;

	std::deque<Message> queue;
	bool                pumping = false;  // between the first PeekMessage and the empty queue

	u8   keys[256] = {};
	int  cursorX = 0, cursorY = 0;
	bool pointerInside = false;  // the window system's pointer is over the game window
	int  cursorCount = 0;

	bool headless = false;
	bool scripted = false;
	std::deque<testing::ScriptedPump> script;

	bool screenOverride = false;
	int  screenWidth = 0, screenHeight = 0;

	bool virtualClock = false;
	u64  virtualNow = 0;
	u64  virtualStep = 0;

	bool                  captureAtSwap = false;
	std::filesystem::path capturePath;
	bool                  lastSwapCaptureSaved = false;
	bool                  swapOnlyCaptures = false;
};

inline State& S()
{
	static State state;
	return state;
}

// Set by Ctrl+C (SIGINT) or SIGTERM; the next pump turns it into the close box.
extern volatile std::sig_atomic_t sCloseSignalled;

// What the renderer still keeps, drawn before the frame buffer is read back.
extern void (*sDrawPending)();

// ---- the window and its messages (PlatformWindow.cpp)

RKLParam  PackPoint(int x, int y);
void      UnpackPoint(RKLParam lParam, int& x, int& y);
RKLResult Send(RKPlatWindow* window, u32 message, RKWParam wParam, RKLParam lParam);
bool      StartVideo();
bool      Native(RKPlatWindow* window);

// ---- keyboard and mouse (PlatformInput.cpp)

// The key codes the game reads; every other key is left out of the table.
int  VirtualKeyOf(const SDL_Keysym& sym);
int  VirtualKeyOfButton(u8 button);
// What taking a message from the queue does to the input state.
void TakeInput(const Message& m);

// ---- message pump (PlatformPump.cpp)

void Post(RKPlatWindow* window, u32 message, RKWParam wParam, RKLParam lParam);

// ---- test seams (PlatformTesting.cpp)

// Queues the messages of the next scripted pump, if any.
void ReadScriptedPump();

}  // namespace rkplat::detail
