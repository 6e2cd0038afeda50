// The platform layer's own types on top of the interface's window types:
// the window style bits, which only the engine sets.
#pragma once

#include "RKWindowTypes.h"

// Window style bits the layer acts on.
#define RK_WS_CAPTION     0x00C00000u  // title bar (with its frame)
#define RK_WS_SYSMENU     0x00080000u
#define RK_WS_THICKFRAME  0x00040000u  // resizable frame
#define RK_WS_MINIMIZEBOX 0x00020000u
#define RK_WS_MAXIMIZEBOX 0x00010000u
#define RK_WS_MINIMIZE    0x20000000u  // state bit: minimised
#define RK_WS_VISIBLE     0x10000000u  // state bit: shown
