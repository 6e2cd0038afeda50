// The message pump: the window system's events (or a scripted pump), a
// signalled close and pending paints become queued messages.
#include "PlatformState.h"

#include <optional>
#include <utility>

namespace rkplat
{

using namespace detail;

namespace detail
{

void Post(RKPlatWindow* window, u32 message, RKWParam wParam, RKLParam lParam)
{
	S().queue.push_back(Message{window, message, wParam, lParam});
}

}  // namespace detail

namespace
{

// Turns the window system's pending events into queued messages.
void ReadNativeEvents()
{
	State& s = S();
	if (!s.videoStarted)
		return;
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
			if (!inputOn || vk < 0 || e.key.repeat)
				break;
			Post(w, e.type == SDL_KEYDOWN ? RK_MSG_KEYDOWN : RK_MSG_KEYUP, static_cast<RKWParam>(vk), 0);
			break;
		}
		case SDL_MOUSEMOTION:
			if (inputOn && Native(w) && e.motion.windowID == SDL_GetWindowID(w->native))
			{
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
				w->repaintPending = true;
				break;
			case SDL_WINDOWEVENT_MOVED:
				// the user (or the window manager) moved it
				w->info.x = e.window.data1;
				w->info.y = e.window.data2;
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
	if (cx != s.cursorX || cy != s.cursorY)
		Post(w, RK_MSG_MOUSEMOVE, 0, PackPoint(cx, cy));
}

// A close asked for by a signal waits for a window to close.
void PostSignalledClose()
{
	RKPlatWindow* w = S().gameWindow;
	if (!sCloseSignalled || !w || w->info.destroyed)
		return;
	sCloseSignalled = 0;
	Post(w, RK_MSG_CLOSE, 0, 0);
}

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

}  // namespace

bool PeekMessage(Message& message)
{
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
	if (!message.window || message.window->info.destroyed)
		return 0;
	return Send(message.window, message.message, message.wParam, message.lParam);
}

}  // namespace rkplat
