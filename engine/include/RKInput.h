// Keyboard and mouse snapshots, and the frame-rate controller. Main thread only.
#pragma once

#include "RKTypes.h"
#include "RKWindowTypes.h"

extern "C"
{

// key tables indexed by virtual-key code; bit 7 set = down
extern u8  gRKInputKeyCurr[256];
extern u8  gRKInputKeyPrev[256];
extern int gRKInputCursorX;        // client pixels at the last RKInputUpdate
extern int gRKInputCursorY;
extern int gRKInputCursorDeltaX;   // movement between the last two updates
extern int gRKInputCursorDeltaY;

int  RKInputInit();
void RKInputReset();
void RKInputUpdate();
void RKInputExit();
u8   RKInputCheckCurr(u8 key);
u8   RKInputCheckPrev(u8 key);
u8   RKInputCheckTriggered(u8 key);
u8   RKInputCheckReleased(u8 key);
// in view pixels: divided by the full-screen scale factors
void RKInputGetCursorPosition(int* pX, int* pY);
void RKInputGetCursorPositionDelta(int* pDeltaX, int* pDeltaY);
void RKInputShowCursor(int show);

extern f64 gRKFrameRateMax;         // frames per second
extern f64 gRKFrameRate;            // 1 / frame time of the last frame
extern f64 gRKFrameTime;            // seconds of the last frame
extern f64 gRKFrameTimeMin;         // 1 / maximum rate (0: no cap)
extern u32 gRKFrameCounter;         // frames ended since the last init or reset
extern u64 gRKFrameTicksPerSecond;
extern f64 gRKFrameSecondsPerTick;
extern u64 gRKFrameStartTick;
extern u64 gRKFrameEndTick;

void RKFrameRateControllerInit(u32 maxFrameRate);
void RKFrameRateControllerReset();
void RKFrameRateControllerStart();
void RKFrameRateControllerEnd();
f64  RKFrameRateControllerGetFrameTime();
u32  RKFrameRateControllerGetFrameCount();

}  // extern "C"
