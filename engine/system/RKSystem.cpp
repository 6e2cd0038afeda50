// The system module: console, window, frame bracket and full screen.
#include "RKSystem.h"

#include <cstdio>
#include <cstdlib>

#include "Platform.h"
#include "RKGraphics.h"
#include "RKInput.h"

extern "C"
{
RKInstanceHandle gRKSysInstance = nullptr;
RKWindowHandle   gRKSysWindowHandle = nullptr;
int              gRKSysAppActive = 0;
int              gRKSysWindowExist = 0;
u8               gRKSysFullScreen = 0;
f32              gRKWinScaleX = 1.0f;
f32              gRKWinScaleY = 1.0f;
}

namespace
{

const char* const kClassName = "Window Class";
const f64         kEngineVersion = 3.03;
// caption, system menu with close box, minimise box; no maximise box, fixed size
const u32 kWindowStyle = 0x06CA0000u;
const u32 kSizingExStyle = 0x00040000u;  // the extended style the frame arithmetic uses

// Frame of a width by height view: the rectangle 0, 0, width - 1, height - 1
// passed through the frame arithmetic, so the client area is one pixel
// narrower and lower than the view.
void FrameSize(int viewWidth, int viewHeight, int& outWidth, int& outHeight)
{
	int left = 0, top = 0, right = viewWidth - 1, bottom = viewHeight - 1;
	rkplat::AdjustWindowRect(left, top, right, bottom, kWindowStyle, kSizingExStyle);
	outWidth = right - left;
	outHeight = bottom - top;
}

}  // namespace

extern "C" int RKSysInit(RKInstanceHandle instance, int showCommand, int width, int height, int createConsole,
                         u32 maxFrameRate, RKWindowProc windowProc)
{
	gRKSysInstance = instance;

	// the standard streams already are the console; only its title is ours
	if (createConsole && rkplat::ConsoleOpen())
		rkplat::ConsoleSetTitle("Rook Engine - Console");

	std::printf("Rook Engine version: %2.2f\n\n", kEngineVersion);

	rkplat::RegisterClass(kClassName, windowProc ? windowProc : RKSysWindowProc, instance);

	int screenWidth = 0, screenHeight = 0;
	rkplat::GetScreenSize(screenWidth, screenHeight);
	int x = screenWidth / 2 - width / 2;
	int y = screenHeight / 2 - height / 2;

	gRKSysWindowHandle = rkplat::CreateWindow(kClassName, "Rook Engine", kWindowStyle, x, y, width, height, instance);
	if (!gRKSysWindowHandle)
	{
		// without a window nothing after this can run
		std::fflush(stdout);
		std::fprintf(stderr, "Rook Engine: cannot open the game window; is a display available?\n");
		std::exit(1);
	}
	rkplat::SetWindowStyle(gRKSysWindowHandle, kWindowStyle);

	int frameWidth = 0, frameHeight = 0;
	FrameSize(width, height, frameWidth, frameHeight);
	rkplat::MoveWindow(gRKSysWindowHandle, x, y, frameWidth, frameHeight, true);

	rkplat::ShowWindow(gRKSysWindowHandle, showCommand);
	rkplat::UpdateWindow(gRKSysWindowHandle);

	gRKSysWindowExist = 1;

	if (!RKGfxInit(width, height))
		return 0;
	if (!RKInputInit())
		return 0;
	RKFrameRateControllerInit(maxFrameRate);
	return 1;
}

extern "C" void RKSysReset()
{
	RKFrameRateControllerReset();
	RKInputReset();
}

extern "C" void RKSysFrameStart()
{
	RKFrameRateControllerStart();
	RKGfxStart();
}

extern "C" void RKSysFrameEnd()
{
	RKGfxEnd();
	RKFrameRateControllerEnd();
	RKSysUpdate();
}

extern "C" void RKSysUpdate()
{
	rkplat::Message message;
	while (rkplat::PeekMessage(message))
	{
		rkplat::TranslateMessage(message);
		rkplat::DispatchMessage(message);
	}
}

extern "C" void RKSysExit()
{
	RKInputExit();
	rkplat::UnregisterClass(kClassName, gRKSysInstance);
	RKGfxExit();
}

extern "C" void RKToogleFullScreen(u8 fullScreen)
{
	gRKSysFullScreen = fullScreen;
	int screenWidth = 0, screenHeight = 0;
	rkplat::GetScreenSize(screenWidth, screenHeight);

	if (fullScreen)
	{
		gRKWinScaleX = static_cast<f32>(screenWidth) / static_cast<f32>(RKGetWindowWidth());
		gRKWinScaleY = static_cast<f32>(screenHeight) / static_cast<f32>(RKGetWindowHeight());

		u32 style = rkplat::GetWindowStyle(gRKSysWindowHandle);
		style &= ~(RK_WS_CAPTION | RK_WS_THICKFRAME);
		rkplat::SetWindowStyle(gRKSysWindowHandle, style);
		rkplat::SetWindowTopmost(gRKSysWindowHandle);
		rkplat::MoveWindow(gRKSysWindowHandle, 0, 0, screenWidth, screenHeight, true);
		rkplat::InvalidateWindow(nullptr);
		rkplat::UpdateWindow(gRKSysWindowHandle);
		return;
	}

	gRKWinScaleX = 1.0f;
	gRKWinScaleY = 1.0f;
	rkplat::SetWindowStyle(gRKSysWindowHandle, kWindowStyle);
	int frameWidth = 0, frameHeight = 0;
	FrameSize(RKGetWindowWidth(), RKGetWindowHeight(), frameWidth, frameHeight);
	rkplat::MoveWindow(gRKSysWindowHandle, screenWidth / 2 - RKGetWindowWidth() / 2,
	                   screenHeight / 2 - RKGetWindowHeight() / 2, frameWidth, frameHeight, true);
	rkplat::InvalidateWindow(nullptr);
	rkplat::ShowWindow(gRKSysWindowHandle, RK_SW_SHOWNORMAL);
	rkplat::UpdateWindow(gRKSysWindowHandle);
	// the window stays topmost once it has been full screen
}

extern "C" void RKSysSetWindowTitle(const char* pTitle)
{
	rkplat::SetWindowTitle(gRKSysWindowHandle, pTitle);
}

extern "C" RKWindowHandle RKSysGetWindowHandle()
{
	return gRKSysWindowHandle;
}

extern "C" int RKSysDoesWindowExist()
{
	return gRKSysWindowExist;
}

extern "C" RKLResult RKSysWindowProc(RKWindowHandle window, u32 message, RKWParam wParam, RKLParam lParam)
{
	switch (message)
	{
	case RK_MSG_CREATE:
		return 0;
	case RK_MSG_DESTROY:
		gRKSysWindowExist = 0;
		return 0;
	case RK_MSG_MOVE:
		rkplat::InvalidateWindow(window);
		return 0;
	case RK_MSG_ACTIVATE:
		gRKSysAppActive = (wParam & 0xFFFF) ? 1 : 0;
		return 0;
	case RK_MSG_PAINT:
		// nothing to draw outside the frames; taking the message validates
		return 0;
	default:
		return rkplat::DefWindowProc(window, message, wParam, lParam);
	}
}
