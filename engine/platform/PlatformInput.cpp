// Keyboard and mouse: the virtual-key table, the cursor and its display
// counter.
#include "PlatformState.h"

#include <cstring>

namespace rkplat
{

using namespace detail;

namespace
{

// Only the Shift and Control pairs have a combined entry; other keys return false and leave the
// outputs unset.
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
		// The combined entry follows both sides: with both Shift keys down, releasing the right
		// one keeps SHIFT down because the left is still set.
		s.keys[generic] = any ? 0x80 : 0;
	}
}

}  // namespace

namespace detail
{

// Letters map to upper-case codes (SDLK_c gives 'C') and digits to their characters; keypad Enter
// counts as Return, and unmapped keys give -1 so the pump drops them.
int VirtualKeyOf(const SDL_Keysym& sym)
{
	SDL_Keycode k = sym.sym;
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

// Applied to each message as PeekMessage takes it from the queue, so the key table and the cursor
// reflect only messages taken so far.
void TakeInput(const Message& m)
{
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
		break;
	default:
		break;
	}
}

}  // namespace detail

void GetKeyboardState(u8 table[256])
{
	std::memcpy(table, S().keys, 256);
}

void GetCursorClientPos(int& x, int& y)
{
	x = S().cursorX;
	y = S().cursorY;
}

int ShowCursor(bool show)
{
	State& s = S();
	s.cursorCount += show ? 1 : -1;
	// Before video starts only the counter changes; the cursor itself follows once SDL is shown a
	// new count.
	if (s.videoStarted)
		SDL_ShowCursor(s.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
	return s.cursorCount;
}

bool CursorVisible()
{
	return S().cursorCount >= 0;
}

}  // namespace rkplat
