// Renderer set-up, frames, render and blend modes, camera, and the two fatal
// paths (GL error check, halt).
#include <cstdio>
#include <cstdlib>

#include <SDL_image.h>

#include "Platform.h"
#include "RKGfxInternal.h"
#include "RKSystem.h"

int gRKWinWidth  = 0;
int gRKWinHeight = 0;

f32 gRKCamPosX     = 0.0f;
f32 gRKCamPosY     = 0.0f;
f32 gRKCamDistance = 60.0f;

namespace
{
// Both blend modes weigh the source by its alpha and keep the destination
// whole when that alpha is 0.
bool sBlending = false;
}  // namespace

bool RKGfxDrawIsInvisible()
{
	const u32 program = gShader.GetCurrentProgram();
	return sBlending && (gShader.opacity[program] == 0.0f || gShader.tintOpacity[program] == 0.0f);
}

extern "C" {
f32 gRKWinMinX = 0.0f;
f32 gRKWinMaxX = 0.0f;
f32 gRKWinMinY = 0.0f;
f32 gRKWinMaxY = 0.0f;
}

namespace
{
bool gRKGfxHasContext = false;

void UpdateWinMinMax()
{
	gRKWinMinX = gRKCamPosX - static_cast<f32>(gRKWinWidth) * 0.5f;
	gRKWinMaxX = gRKCamPosX + static_cast<f32>(gRKWinWidth) * 0.5f;
	gRKWinMinY = gRKCamPosY - static_cast<f32>(gRKWinHeight) * 0.5f;
	gRKWinMaxY = gRKCamPosY + static_cast<f32>(gRKWinHeight) * 0.5f;
}

// Projection, scaled viewport and view for the program that has just become
// current. In full screen the 800x600 view is stretched over the screen.
void SetProjectionAndViewMatrices()
{
	const int scaledW = static_cast<int>(static_cast<f32>(gRKWinWidth) * gRKWinScaleX);
	const int scaledH = static_cast<int>(static_cast<f32>(gRKWinHeight) * gRKWinScaleY);

	RKGfxUploadMatrix("uPMatrix", Matrix4Orthographic(static_cast<f32>(scaledW),
	                                                  static_cast<f32>(scaledH), 1.0f, 1000.0f));
	glViewport(0, 0, scaledW, scaledH);
	RK_CHECK_GL_ERROR("SetProjectionAndViewMatrices");

	RKGfxUploadMatrix("uVMatrix", RKGfxViewMatrix(gRKWinScaleX, gRKWinScaleY));
	RK_CHECK_GL_ERROR("SetProjectionAndViewMatrices");
}
}  // namespace

Matrix4 RKGfxViewMatrix(f32 scaleX, f32 scaleY)
{
	Point4  eye(gRKCamPosX, gRKCamPosY, gRKCamDistance, 1.0f);
	Point4  target(gRKCamPosX, gRKCamPosY, 0.0f, 1.0f);
	Vector4 up(0.0f, 1.0f, 0.0f, 0.0f);
	Matrix4 scale = Matrix4Scale(scaleX, scaleY, 1.0f);
	return scale * Matrix4LookAt(eye, target, up);
}

[[noreturn]] void HaltAndExit()
{
	std::fflush(stdout);
	rkplat::ConsoleWaitKey();
	std::exit(1);
}

void RKGfxCheckGLError(int line, const char* pFunc, const char* pFile)
{
	bool any = false;
	for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
	{
		std::printf("CHECK_GL_ERROR:\nLine: %d\nFunc: %s\nFile: %s\n", line, pFunc, pFile);
		std::printf("Code: 0x%.8x\n", static_cast<unsigned>(error));
		std::printf("Mesg: ");
		std::printf("\n");
		any = true;
	}
	if (any)
		HaltAndExit();
}

void RKGfxHalt(int line, const char* pFunc, const char* pFile, const char* pMesg)
{
	std::printf("HALT:\nLine: %d\nFunc: %s\nFile: %s\n", line, pFunc, pFile);
	std::printf("%s", pMesg);
	std::printf("\n");
	HaltAndExit();
}

extern "C" {

int RKGfxInit(int width, int height)
{
	gRKWinWidth  = width;
	gRKWinHeight = height;
	std::printf("Graphics: OpenGL\n");
	gRKGfxHasContext = false;

	if (!rkplat::WindowValid())
		return 0;
	if (!rkplat::GLContextCreate())
		return 0;
	gRKGfxHasContext = true;

	if (glewInit() != GLEW_OK)
		RK_HALT("RKGfxInit", "Mesg: fail to initialize GLEW!!");
	// glewInit may leave an error behind on some drivers; it is not ours.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	if (!GLEW_VERSION_2_0)
		RK_HALT("RKGfxInit", "Mesg: OpenGL 2.0 is not supported!!");

	// the image decoder used by the texture loader
	IMG_Init(IMG_INIT_PNG);

	UpdateWinMinMax();
	sBlending         = false;  // a new context starts with blending off
	gShader.blendMode = RK_GFX_BM_NONE;
	gShader.Init();
	RKGfxQueueInit();
	rkplat::SetBeforeFrameBufferRead(RKGfxFlush);
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
	RKGfxSetTransparency(1.0f);
	glClearColor(1.0f, 1.0f, 1.0f, 1.0f);

	RK_CHECK_GL_ERROR("RKGfxInit");
	return 1;
}

void RKGfxExit()
{
	if (gRKGfxHasContext)
	{
		RKGfxFlush();
		RKGfxQueueExit();
		gShader.Destroy();
		rkplat::GLContextDestroy();
		gRKGfxHasContext = false;
	}
	IMG_Quit();
}

void RKGfxStart()
{
	// Depth and stencil share one buffer: clearing depth alone keeps every
	// stencil byte (a read and a write of the whole buffer in a software
	// driver), clearing both is a plain fill. Nothing reads the stencil.
	RKGfxFlush();  // draws made outside a frame come before its clear
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	RKGfxQueueFrameCleared();
	// unscaled here; the frame's first render-mode switch sets the scaled one
	glViewport(0, 0, gRKWinWidth, gRKWinHeight);
}

void RKGfxEnd()
{
	RKGfxFlush();
	RK_CHECK_GL_ERROR("RKGfxEnd");
	gShader.Unuse();
	RK_CHECK_GL_ERROR("RKGfxEnd");
	rkplat::GLSwapBuffers();  // finishes the frame first
}

void RKGfxSetBackgroundColor(f32 red, f32 green, f32 blue)
{
	glClearColor(red, green, blue, 1.0f);
}

void RKGfxSetRenderMode(u32 mode)
{
	if (mode == RK_GFX_RM_NONE)
		gShader.Use(0);
	else if (mode == RK_GFX_RM_COLOR || mode == RK_GFX_RM_TEXTURE)
	{
		if (gShader.Use(mode))
			SetProjectionAndViewMatrices();
	}
}

void RKGfxSetBlendMode(u32 mode)
{
	switch (mode)
	{
	case RK_GFX_BM_NONE:
		glDisable(GL_BLEND);
		sBlending         = false;
		gShader.blendMode = mode;
		break;
	case RK_GFX_BM_BLEND:
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		sBlending         = true;
		gShader.blendMode = mode;
		break;
	case RK_GFX_BM_ADD:
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		sBlending         = true;
		gShader.blendMode = mode;
		break;
	default:
		break;
	}
}

int RKGetWindowWidth()
{
	return gRKWinWidth;
}

int RKGetWindowHeight()
{
	return gRKWinHeight;
}

f32 RKGfxGetWinMinX()
{
	return gRKWinMinX;
}

f32 RKGfxGetWinMaxX()
{
	return gRKWinMaxX;
}

f32 RKGfxGetWinMinY()
{
	return gRKWinMinY;
}

f32 RKGfxGetWinMaxY()
{
	return gRKWinMaxY;
}

// The new camera reaches the programs at the next render-mode switch.
void RKGfxSetCamPosition(f32 x, f32 y)
{
	gRKCamPosX = x;
	gRKCamPosY = y;
	UpdateWinMinMax();
}

void RKGfxGetCamPosition(f32* pX, f32* pY)
{
	*pX = gRKCamPosX;
	*pY = gRKCamPosY;
}

}  // extern "C"
