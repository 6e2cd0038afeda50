// Test seams of the platform layer. Only test programs call these; the game
// itself never does (it reads no command line and no environment variable).
#pragma once

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "Platform.h"

namespace rkplat::testing
{

// Puts the layer back as the program starts: frees the window, forgets the
// classes, the queue, the key table, the cursor and every seam below.
void Reset();

// Windows become records only: no display, no native window, no GL context
// (GLContextCreate fails). Set before the window is created.
void UseHeadlessWindows(bool on);

// A virtual clock: the counter only moves when told. A frame's end advances
// it by `frameStep` seconds and a wait jumps straight to its deadline, so
// frames run as fast as the machine allows. Its frequency makes 1/60 s an
// exact number of ticks that converts back to exactly 1.0 / 60.0.
void UseVirtualClock(bool on, f64 frameStep = 1.0 / 60.0);
void AdvanceVirtualClock(f64 seconds);

// Scripted input: while on, the window system's input, focus and close events
// are ignored and each pump (the run of PeekMessage calls until the queue is
// empty) takes the next scripted pump instead; with none queued the pump sees
// no input.
struct KeyEvent
{
	u8   key;   // virtual-key code (mouse buttons 1, 2 and 4 included)
	bool down;
};
struct ScriptedPump
{
	std::vector<KeyEvent>              keys;    // applied in this order
	std::optional<std::pair<int, int>> cursor;  // client pixels, after the keys
	std::optional<bool>                focus;   // gained (true) or lost
	bool                               close = false;  // the close box
};
void UseScriptedInput(bool on);
void QueuePump(const ScriptedPump& pump);
std::size_t QueuedPumps();

// The screen size the layer reports; cleared by ClearScreenSize.
void SetScreenSize(int width, int height);
void ClearScreenSize();

// Reads the current GL read buffer (the size of the game window's drawable)
// and saves it as PNG, top row first. False with a message on stderr when
// there is no context or the file cannot be written.
bool CaptureFrameBuffer(const std::filesystem::path& pngFile);
// Captures the back buffer at the next GLSwapBuffers, just before the swap.
void CaptureAtNextSwap(const std::filesystem::path& pngFile);
// While on, only a swap with a capture shows its frame; the others are
// skipped, so a run that looks at few of its frames does not pay for
// presenting the rest.
void SwapOnlyCaptures(bool on);
// Result of the last capture made at a swap (false until one ran).
bool LastSwapCaptureSaved();

}  // namespace rkplat::testing
