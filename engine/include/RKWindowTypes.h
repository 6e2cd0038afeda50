// The handles, messages, show commands and virtual-key codes of the window
// the engine runs in, as the interface hands them to the game. The handles
// are opaque: only the platform layer knows what stands behind them.
#pragma once

#include <cstdint>

#include "RKTypes.h"

typedef struct RKPlatInstance* RKInstanceHandle;  // the program's module instance
typedef struct RKPlatWindow*   RKWindowHandle;    // one top-level window

typedef std::uintptr_t RKWParam;
typedef std::intptr_t  RKLParam;
typedef std::intptr_t  RKLResult;

// A window procedure: called for every message sent or dispatched to a window
// of its class.
typedef RKLResult (*RKWindowProc)(RKWindowHandle window, u32 message, RKWParam wParam, RKLParam lParam);

// Window messages.
#define RK_MSG_CREATE      0x0001u  // the window is being created
#define RK_MSG_DESTROY     0x0002u  // the window has been destroyed
#define RK_MSG_MOVE        0x0003u  // moved; lParam: x (low 16 bits), y (high 16 bits) on the screen
#define RK_MSG_ACTIVATE    0x0006u  // wParam low word: 0 inactive, 1 active
#define RK_MSG_PAINT       0x000Fu  // part of the window needs painting
#define RK_MSG_CLOSE       0x0010u  // the close box was used
#define RK_MSG_KEYDOWN     0x0100u  // wParam: virtual-key code
#define RK_MSG_KEYUP       0x0101u  // wParam: virtual-key code
#define RK_MSG_MOUSEMOVE   0x0200u  // lParam: client x (low 16 bits), y (high 16 bits)
#define RK_MSG_BUTTONDOWN  0x0201u  // wParam: virtual-key code of the button (1, 2 or 4)
#define RK_MSG_BUTTONUP    0x0202u  // wParam: virtual-key code of the button

// Show commands (how RKSysInit shows the window first).
#define RK_SW_HIDE           0
#define RK_SW_SHOWNORMAL     1
#define RK_SW_SHOWMINIMIZED  2
#define RK_SW_SHOW           5
#define RK_SW_MINIMIZE       6

// Virtual-key codes of the key table (the mouse buttons are keys too).
#define RK_VK_LBUTTON   0x01
#define RK_VK_RBUTTON   0x02
#define RK_VK_MBUTTON   0x04
#define RK_VK_BACK      0x08
#define RK_VK_RETURN    0x0D
#define RK_VK_SHIFT     0x10
#define RK_VK_CONTROL   0x11
#define RK_VK_ESCAPE    0x1B
#define RK_VK_SPACE     0x20
#define RK_VK_F1        0x70
#define RK_VK_LSHIFT    0xA0
#define RK_VK_RSHIFT    0xA1
#define RK_VK_LCONTROL  0xA2
#define RK_VK_RCONTROL  0xA3
#define RK_VK_OEM_MINUS 0xBD
// letters are their capital ASCII codes ('A' .. 'Z'), digits '0' .. '9'
