// The platform layer: everything the engine needs from the operating system,
// over SDL2. The engine's RK functions call these and never SDL or the OS
// directly. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "PlatformTypes.h"

namespace rkplat
{

// ---- process -----------------------------------------------------------------

// Once, first thing in the program: the console's lines go out as they are
// written, also to a file or a pipe, and Ctrl+C (SIGINT) and SIGTERM close the
// game as its close box does, at the next pump.
void ProcessStart();

// ---- module instance -------------------------------------------------------

// A non-null handle standing for the running program.
RKInstanceHandle ModuleInstance();

// ---- window classes and the window -----------------------------------------

// Registers a class name with its window procedure. False if the name is taken.
bool RegisterClass(const char* className, RKWindowProc proc, RKInstanceHandle instance);
// False if no such class (for that instance) is registered.
bool UnregisterClass(const char* className, RKInstanceHandle instance);

// Creates the window hidden at (x, y) with a client area of width by height
// pixels; sends RK_MSG_CREATE to the class's procedure. Null if the class is
// unknown or the window system cannot make the window. Only one window exists
// at a time.
RKWindowHandle CreateWindow(const char* className, const char* title, u32 style,
                            int x, int y, int width, int height, RKInstanceHandle instance);

// Marks the window destroyed (it disappears from the screen) and sends
// RK_MSG_DESTROY. Its native window and GL context stay alive until
// ReleaseWindow, so GL objects can still be freed.
void DestroyWindow(RKWindowHandle window);
// Frees the native window behind a handle (destroyed or not). The handle stays
// a valid key for the queries below, which then report the last known values.
void ReleaseWindow(RKWindowHandle window);

// The default handling of a message: RK_MSG_CLOSE destroys the window;
// everything else does nothing and yields 0.
RKLResult DefWindowProc(RKWindowHandle window, u32 message, RKWParam wParam, RKLParam lParam);

u32  GetWindowStyle(RKWindowHandle window);
void SetWindowStyle(RKWindowHandle window, u32 style);  // caption and frame follow the bits
void SetWindowTopmost(RKWindowHandle window);

// Adds the frame of a window style to a client rectangle. The window system
// draws title bar and border outside the client area, so the rectangle is
// unchanged: the size passed on is the client size.
void AdjustWindowRect(int& left, int& top, int& right, int& bottom, u32 style, u32 exStyle);

// Moves the window's top-left corner to (x, y) and sizes its client area.
// Sends RK_MSG_MOVE.
void MoveWindow(RKWindowHandle window, int x, int y, int width, int height, bool repaint);
// Shows, hides, minimises or restores (RK_SW_*). A shown window is activated
// (RK_MSG_ACTIVATE with 1).
void ShowWindow(RKWindowHandle window, int showCommand);
// Queues RK_MSG_PAINT when a repaint is pending (null window: every window).
void InvalidateWindow(RKWindowHandle window);
void UpdateWindow(RKWindowHandle window);
void SetWindowTitle(RKWindowHandle window, const char* title);

struct WindowInfo
{
	int         x = 0, y = 0;          // top-left corner on the screen
	int         width = 0, height = 0; // client area in pixels
	u32         style = 0;
	bool        topmost = false;
	bool        destroyed = false;
	std::string title;
};
WindowInfo GetWindowInfo(RKWindowHandle window);

// The window the layer made last, or null.
RKWindowHandle GameWindow();
// True while the game window's native window exists (from creation until
// ReleaseWindow; also after the close box, which only destroys it logically).
bool WindowValid();

// ---- OpenGL ------------------------------------------------------------------

// On the game window: compatibility context, RGBA8, depth 24, stencil 8,
// double buffer, swap interval 0, made current. False if there is no window or
// the context cannot be made.
bool GLContextCreate();
void GLContextDestroy();
void GLSwapBuffers();
// Called before the layer reads the frame buffer back (a capture), so that
// the renderer can draw what it still keeps; null for none.
void SetBeforeFrameBufferRead(void (*pDrawPending)());

// ---- message pump ------------------------------------------------------------

struct Message
{
	RKWindowHandle window = nullptr;
	u32            message = 0;
	RKWParam       wParam = 0;
	RKLParam       lParam = 0;
};

// Takes the next message from the queue; false when it is empty. Input
// messages update the key table and the cursor as they are taken. The first
// call after the queue ran empty reads the window system's events (or the next
// scripted pump) into the queue; it never waits.
bool PeekMessage(Message& message);
// Nothing to translate on this platform; kept so the pump reads as usual.
void TranslateMessage(const Message& message);
// Calls the message's window procedure.
RKLResult DispatchMessage(const Message& message);

// ---- keyboard, mouse, cursor ----------------------------------------------

// The 256-byte virtual-key table as the messages taken so far left it; bit 7
// set = down.
void GetKeyboardState(u8 table[256]);
// Cursor in client pixels of the game window; negative left of or above it.
void GetCursorClientPos(int& x, int& y);
// Display counter as usual: show +1, hide -1, visible while >= 0. Returns the
// new count.
int ShowCursor(bool show);
bool CursorVisible();

// ---- screen ------------------------------------------------------------------

void GetScreenSize(int& width, int& height);

// ---- clock -------------------------------------------------------------------

u64 ClockFrequency();
u64 ClockCounter();
// Lets time pass when `seconds` remain before a deadline the caller then spins
// for: sleeps until about 2 ms before it, never past it.
void ClockIdle(f64 seconds);
// The work of a frame is done (a virtual clock advances by its step here).
void ClockFrameEnd();

// ---- console -----------------------------------------------------------------

// The standard streams are the console. True when they lead to a terminal.
bool ConsoleOpen();
void ConsoleSetTitle(const char* title);
// Waits for one key press, but only when the standard input is a terminal.
void ConsoleWaitKey();

// ---- files -------------------------------------------------------------------

// The user's documents folder (XDG), created when missing. Empty on failure,
// with a non-zero code in *errorCode.
std::filesystem::path DocumentsFolder(int* errorCode = nullptr);
// Creates a directory and its parents; true if it exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);
// The file in the working directory whose name matches bareName without regard
// to case (an exact match first); bareName itself when nothing matches.
std::filesystem::path FindAssetFile(const std::string& bareName);

}  // namespace rkplat
