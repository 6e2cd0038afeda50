// The Rook Engine's system module: console, the game window, the frame
// bracket (start, end with buffer swap, frame cap and message pump) and the
// switch between window and full screen. Main thread only.
#pragma once

#include "RKTypes.h"
#include "RKWindowTypes.h"

extern "C"
{

extern RKInstanceHandle gRKSysInstance;      // the instance given to RKSysInit
extern RKWindowHandle   gRKSysWindowHandle;  // the game window; never cleared
extern int              gRKSysAppActive;     // 1 while the window is active
extern int              gRKSysWindowExist;   // 1 from the end of RKSysInit until the window is destroyed
extern u8               gRKSysFullScreen;    // 1 in full screen, 0 in the window
// full-screen scale factors: screen size / view size; 1.0 in the window
extern f32 gRKWinScaleX;
extern f32 gRKWinScaleY;

// Opens the console (createConsole non-zero), the window for a width by height
// view, then the renderer, input and frame-rate controller. windowProc null:
// RKSysWindowProc. Returns 1 when renderer and input are ready, else 0.
int  RKSysInit(RKInstanceHandle instance, int showCommand, int width, int height, int createConsole,
               u32 maxFrameRate, RKWindowProc windowProc);
void RKSysReset();
void RKSysFrameStart();
void RKSysFrameEnd();
void RKSysUpdate();
void RKSysExit();
void RKToogleFullScreen(u8 fullScreen);
void RKSysSetWindowTitle(const char* pTitle);
RKWindowHandle RKSysGetWindowHandle();
int  RKSysDoesWindowExist();
RKLResult RKSysWindowProc(RKWindowHandle window, u32 message, RKWParam wParam, RKLParam lParam);

}  // extern "C"
