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

// the fragment shaders' sources, by render mode (RKShader.cpp)
extern const char* const gFragmentShaderSrc[3];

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

// Uploads a row-major matrix to "uPMatrix" or "uVMatrix" of the current program.
void RKGfxUploadMatrix(const char* pUniform, const Matrix4& m);

// Every uniform value a draw of either program reads, as last set on it
// (GL's initial zeros until then). Matrices in column order.
struct RKGfxUniforms
{
	GLfloat projection[16];
	GLfloat view[16];
	GLfloat world[16];
	GLfloat blendColor[4];
	GLfloat transparency;
	GLfloat tint[4];
	GLfloat textureOffset[2];
};

// The draw queue. A mesh draw is kept, with every value it reads, until
// something needs the frame buffer (the frame's end, a capture, text, a
// mesh or texture going away); then the kept draws are drawn, and pixels
// that a later opaque picture covers are left out (RKDrawQueue.cpp).
void RKGfxQueueMeshDraw(const RKGfxVertexList* pMesh, GLenum primitive);
void RKGfxQueueInit();
void RKGfxQueueExit();
// The frame's clear emptied the depth buffer the queue orders draws with.
void RKGfxQueueFrameCleared();
// The texture last given to RKGfxTextureSet, for the fill profile's names.
void RKGfxQueueNoteTexture(const RKGfxTexture* pTexture);
// What the queue knows of a mesh's extent and of a texture's opacity.
void RKGfxQueueNoteMesh(const RKGfxVertexList* pMesh, const RKGfxVertex* pVertices, u32 count);
void RKGfxQueueForgetMesh(const RKGfxVertexList* pMesh);
void RKGfxQueueNoteTextureOpacity(GLuint texture, f32 opaqueShare);
// A texture going away: kept draws that sample it are drawn first.
void RKGfxQueueForgetTexture(const RKGfxTexture* pTexture);
// Called around each draw the queue makes (after = false before it, true
// after it), e.g. to count its fragments; null stops it.
struct RKGfxDrawFacts
{
	const RKGfxTexture* texture;     // null for the colour program
	u32                 renderMode;  // RK_GFX_RM_COLOR or RK_GFX_RM_TEXTURE
	bool                opaquePart;  // the draw's opaque pixels, drawn ahead of the rest
};
using RKGfxDrawObserver = void (*)(const RKGfxDrawFacts& facts, bool after);
void RKGfxObserveDraws(RKGfxDrawObserver observer);
// The share of an RGBA image's pixels whose alpha is 255 (rows of pitch bytes).
f32 RKGfxOpaqueShare(const u8* pPixels, int width, int height, int pitch);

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
	// every uniform as last set on each program, for the draw queue
	RKGfxUniforms values[3];
	u32           blendMode;  // the last valid RKGfxSetBlendMode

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
