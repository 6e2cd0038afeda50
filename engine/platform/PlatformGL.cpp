// The OpenGL context on the game window and its buffer swap.
#include "PlatformState.h"

#include <GL/glew.h>

#include <cstdio>

namespace rkplat
{

using namespace detail;

namespace detail
{

// The hook given to SetBeforeFrameBufferRead; null means none.
void (*sDrawPending)() = nullptr;

}  // namespace detail

bool GLContextCreate()
{
	State& s = S();
	RKPlatWindow* w = s.gameWindow;
	// A context needs the game window's native window; without one nothing changes.
	if (!Native(w))
		return false;
	// An existing context is destroyed first, so at most one exists.
	if (s.glContext)
		GLContextDestroy();
	s.glContext = SDL_GL_CreateContext(w->native);
	if (!s.glContext)
	{
		std::fprintf(stderr, "platform: cannot create the OpenGL context: %s\n", SDL_GetError());
		return false;
	}
	SDL_GL_MakeCurrent(w->native, s.glContext);
	// Interval 0 keeps the swap from waiting for the display's refresh.
	SDL_GL_SetSwapInterval(0);
	return true;
}

void GLContextDestroy()
{
	State& s = S();
	if (!s.glContext)
		return;
	// The context is unbound before deletion only while the native window still exists.
	if (Native(s.gameWindow))
		SDL_GL_MakeCurrent(s.gameWindow->native, nullptr);
	SDL_GL_DeleteContext(s.glContext);
	s.glContext = nullptr;
}

void SetBeforeFrameBufferRead(void (*pDrawPending)())
{
	sDrawPending = pDrawPending;
}

void GLSwapBuffers()
{
	State& s = S();
	if (!s.glContext || !Native(s.gameWindow))
		return;
	// In captures-only mode a swap that carries no capture is skipped entirely.
	if (!s.captureAtSwap && s.swapOnlyCaptures)
		return;
	glFinish();
	if (s.captureAtSwap)
	{
		s.captureAtSwap = false;
		// The frame is read from the back buffer because it has not been swapped yet.
		glReadBuffer(GL_BACK);
		s.lastSwapCaptureSaved = testing::CaptureFrameBuffer(s.capturePath);
	}
	SDL_GL_SwapWindow(s.gameWindow->native);
}

}  // namespace rkplat
