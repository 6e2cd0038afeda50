// Keyboard and mouse snapshots taken once per RKInputUpdate.
#include "RKInput.h"

#include <cstring>

#include "Platform.h"
#include "RKSystem.h"

extern "C"
{
// The tables are indexed by u8 key codes, so every possible key is in range.
u8  gRKInputKeyCurr[256] = {};
u8  gRKInputKeyPrev[256] = {};
int gRKInputCursorX = 0;
int gRKInputCursorY = 0;
int gRKInputCursorDeltaX = 0;
int gRKInputCursorDeltaY = 0;
}

extern "C" int RKInputInit()
{
	RKInputReset();
	return 1;
}

extern "C" void RKInputReset()
{
	std::memset(gRKInputKeyCurr, 0, sizeof gRKInputKeyCurr);
	std::memset(gRKInputKeyPrev, 0, sizeof gRKInputKeyPrev);
	gRKInputCursorX = gRKInputCursorY = 0;
	gRKInputCursorDeltaX = gRKInputCursorDeltaY = 0;
}

extern "C" void RKInputUpdate()
{
	// Previous is copied before the new snapshot is read, so Triggered and Released compare two
	// consecutive updates.
	std::memcpy(gRKInputKeyPrev, gRKInputKeyCurr, sizeof gRKInputKeyCurr);
	rkplat::GetKeyboardState(gRKInputKeyCurr);

	int x = 0, y = 0;
	rkplat::GetCursorClientPos(x, y);
	// Deltas are against the last update, and the first update after a reset measures from 0, 0. A
	// cursor at 300, 200 then reports a delta of 300, 200.
	gRKInputCursorDeltaX = x - gRKInputCursorX;
	gRKInputCursorDeltaY = y - gRKInputCursorY;
	gRKInputCursorX = x;
	gRKInputCursorY = y;
}

extern "C" void RKInputExit()
{
}

extern "C" u8 RKInputCheckCurr(u8 key)
{
	// A key counts as down when its high bit is set.
	return (gRKInputKeyCurr[key] & 0x80) ? 1 : 0;
}

extern "C" u8 RKInputCheckPrev(u8 key)
{
	return (gRKInputKeyPrev[key] & 0x80) ? 1 : 0;
}

extern "C" u8 RKInputCheckTriggered(u8 key)
{
	return ((gRKInputKeyCurr[key] & 0x80) && !(gRKInputKeyPrev[key] & 0x80)) ? 1 : 0;
}

extern "C" u8 RKInputCheckReleased(u8 key)
{
	return (!(gRKInputKeyCurr[key] & 0x80) && (gRKInputKeyPrev[key] & 0x80)) ? 1 : 0;
}

extern "C" void RKInputGetCursorPosition(int* pX, int* pY)
{
	// in full screen the client area is the whole screen; scale it back to the view
	if (pX)
		*pX = static_cast<int>(static_cast<f32>(gRKInputCursorX) / gRKWinScaleX);
	if (pY)
		*pY = static_cast<int>(static_cast<f32>(gRKInputCursorY) / gRKWinScaleY);
}

// Deltas use the same scale. In full screen at 1920 wide with an 800 wide window the scale is 2.4,
// so 960 pixels becomes 400, truncated toward zero.
extern "C" void RKInputGetCursorPositionDelta(int* pDeltaX, int* pDeltaY)
{
	if (pDeltaX)
		*pDeltaX = static_cast<int>(static_cast<f32>(gRKInputCursorDeltaX) / gRKWinScaleX);
	if (pDeltaY)
		*pDeltaY = static_cast<int>(static_cast<f32>(gRKInputCursorDeltaY) / gRKWinScaleY);
}

extern "C" void RKInputShowCursor(int show)
{
	rkplat::ShowCursor(show != 0);
}
