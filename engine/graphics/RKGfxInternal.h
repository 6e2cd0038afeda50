// Renderer internals shared by the graphics module's sources (not exported).
#pragma once

#include <GL/glew.h>

#include "RKGraphics.h"

// view size given to RKGfxInit; full screen does not change it
extern int gRKWinWidth;
extern int gRKWinHeight;

// the camera: the world point shown at the centre of the view
extern f32 gRKCamPosX;
extern f32 gRKCamPosY;
extern f32 gRKCamDistance;

// the mesh builder
extern RKGfxVertex gRKGfxVertexBuffer[RK_GFX_VERTEX_MAX];
extern u32         gRKGfxVertexCount;

// Reads every pending GL error and prints one block per error; ends the
// process (after a key press on a terminal) when there was any.
void RKGfxCheckGLError(int line, const char* pFunc, const char* pFile);

// Prints the halt block with the message and ends the process.
[[noreturn]] void RKGfxHalt(int line, const char* pFunc, const char* pFile, const char* pMesg);

// Waits for a key press when stdin is a terminal, then exits with code 1.
[[noreturn]] void HaltAndExit();

#define RK_CHECK_GL_ERROR(func) RKGfxCheckGLError(__LINE__, func, __FILE__)
#define RK_HALT(func, mesg)     RKGfxHalt(__LINE__, func, __FILE__, mesg)

// The view matrix of the camera, scaled by (sx, sy) in x and y.
Matrix4 RKGfxViewMatrix(f32 scaleX, f32 scaleY);

// True while a shader program is current (uniforms can be set).
bool RKGfxHasProgram();

// True when the current blend mode and program leave the framebuffer as it is
// whatever is drawn: blending on, and a uniform opacity of exactly 0 (every
// fragment's alpha is then 0, and both blend modes keep the destination).
bool RKGfxDrawIsInvisible();

// Uploads a row-major matrix to a mat4 uniform of the current program.
void RKGfxUploadMatrix(const char* pUniform, const Matrix4& m);

// The holder of the two shader programs; its current index is the render mode.
class Shader
{
public:
	u32 programs[3];   // 0: none, 1: vertex colour, 2: texture
	u32 current;
	// The last opacity and tint opacity set on each program, NaN while not
	// known: a draw that blends with an alpha of exactly 0 cannot change a pixel.
	f32 opacity[3];
	f32 tintOpacity[3];

	Shader();
	~Shader();

	void Init();
	void CompileShader(u32 index, const char* pSource, GLenum type);
	bool Use(u32 index);
	void Unuse();
	void Destroy();
	void ForgetUniforms();
	int  GetAttribLocation(const char* pName);
	int  GetUniformLocation(const char* pName);
	u32  GetCurrentProgram();
};

extern Shader gShader;
