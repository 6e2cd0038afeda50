// The Rook Engine renderer: OpenGL 2.0 through two shader programs, meshes,
// textures, bitmap fonts and debug shapes. Every function runs on the main
// thread with the renderer's context current (after RKGfxInit).
#pragma once

#include "RKMatrix4.h"
#include "RKTypes.h"

// Render modes: which shader program is in use.
#define RK_GFX_RM_NONE    0u
#define RK_GFX_RM_COLOR   1u
#define RK_GFX_RM_TEXTURE 2u

// Blend modes.
#define RK_GFX_BM_NONE  0u   // blending off
#define RK_GFX_BM_BLEND 1u   // source opacity / one minus source opacity
#define RK_GFX_BM_ADD   2u   // source opacity / one (additive)

// Mesh draw modes.
#define RK_GFX_MDM_POINTS      0u
#define RK_GFX_MDM_LINES       1u
#define RK_GFX_MDM_LINES_STRIP 2u
#define RK_GFX_MDM_TRIANGLES   3u

// Texture filtering modes.
#define RK_GFX_TM_NEAREST 0u
#define RK_GFX_TM_LINEAR  1u

// The mesh builder holds at most this many vertices between two RKGfxMeshEnd.
#define RK_GFX_VERTEX_MAX 24576

// One vertex of the mesh builder; colour is 0xAARRGGBB, v = 0 is the image's top row.
struct RKGfxVertex
{
	f32 x, y, z;
	u32 color;
	f32 u, v;
};

// A mesh: three GL buffers (positions 3 floats, colours 4 floats, texture
// coordinates 2 floats per vertex) and the vertex count.
struct RKGfxVertexList
{
	u32* vboIds;
	u32  vertexCount;
};

// A texture: the GL texture id (in its own cell) and the image file name.
struct RKGfxTexture
{
	u32* pId;
	char name[256];
};

extern "C"
{

// the visible world rectangle, kept in step with the camera
extern f32 gRKWinMinX;
extern f32 gRKWinMaxX;
extern f32 gRKWinMinY;
extern f32 gRKWinMaxY;

// set-up, frames, modes and camera
int  RKGfxInit(int width, int height);
void RKGfxExit();
void RKGfxStart();
void RKGfxEnd();
void RKGfxReset();
void RKGfxSetBackgroundColor(f32 red, f32 green, f32 blue);
void RKGfxSetRenderMode(u32 mode);
void RKGfxSetBlendMode(u32 mode);
int  RKGetWindowWidth();
int  RKGetWindowHeight();
f32  RKGfxGetWinMinX();
f32  RKGfxGetWinMaxX();
f32  RKGfxGetWinMinY();
f32  RKGfxGetWinMaxY();
void RKGfxSetCamPosition(f32 x, f32 y);
void RKGfxGetCamPosition(f32* pX, f32* pY);

// per-draw values of the current shader program
void RKGfxSetTransparency(f32 opacity);
void RKGfxSetBlendColor(f32 red, f32 green, f32 blue, f32 weight);
void RKGfxSetTintColor(f32 red, f32 green, f32 blue, f32 opacity);
void RKGfxSetPosition(f32 x, f32 y);
void RKGfxSetTransform(RKMtx33* pMtx);
void RKGfxSetTransform3D(Matrix4* pMtx);

// meshes
void             RKGfxMeshStart();
void             RKGfxVertexAdd(f32 x, f32 y, u32 color, f32 u, f32 v);
void             RKGfxTriAdd(f32 x0, f32 y0, u32 c0, f32 u0, f32 v0,
                             f32 x1, f32 y1, u32 c1, f32 u1, f32 v1,
                             f32 x2, f32 y2, u32 c2, f32 u2, f32 v2);
RKGfxVertexList* RKGfxMeshEnd();
void             RKGfxMeshDraw(RKGfxVertexList* pMesh, u32 mode);
void             RKGfxMeshFree(RKGfxVertexList* pMesh);
void             RKGfxTriListInitialize(RKGfxVertexList* pMesh);

// textures
RKGfxTexture* RKGfxTextureLoad(const char* pFileName);
void          RKGfxTextureSet(RKGfxTexture* pTexture, f32 offsetU, f32 offsetV);
void          RKGfxTextureUnload(RKGfxTexture* pTexture);
RKGfxTexture* RKGfxTextureLoadFromMemory(u8* pPixels, int width, int height);
void          RKGfxSetTextureMode(u32 mode);
void          RKGfxSaveTextureToFile(RKGfxTexture* pTexture, const char* pFileName);
void          RKGfxTextureInitialize(RKGfxTexture* pTexture);
// Loads count textures as RKGfxTextureLoad would, one after the other, but
// decodes the images on several threads. Not among the program's exported
// names, which stay the engine's published interface.
void          RKGfxTextureLoadMany(const char* const* pFileNames, RKGfxTexture** pTextures, u32 count);

// Mesh draws are kept until the frame buffer is needed; this draws the ones
// kept so far (RKGfxEnd does, and so does every engine call that reads or
// changes what they use), e.g. before reading pixels back. Not among the
// program's exported names either.
void RKGfxFlush();

// bitmap fonts and debug shapes
u32  RKGfxCreateFont(const char* pFaceName, int height, bool bold, bool italic);
void RKGfxDestroyFont(u32 font);
void RKGfxPrint(u32 font, const char* pFormat, int x, int y, f32 red, f32 green, f32 blue, ...);
void RKGfxPoint(f32 x, f32 y, f32 z, u32 color);
void RKGfxLine(f32 x0, f32 y0, f32 z0, f32 r0, f32 g0, f32 b0, f32 a0,
               f32 x1, f32 y1, f32 z1, f32 r1, f32 g1, f32 b1, f32 a1);
void RKGfxTri(f32 x0, f32 y0, f32 z0, u32 c0,
              f32 x1, f32 y1, f32 z1, u32 c1,
              f32 x2, f32 y2, f32 z2, u32 c2);
void RKGfxQuad(f32 x0, f32 y0, f32 z0, u32 c0,
               f32 x1, f32 y1, f32 z1, u32 c1,
               f32 x2, f32 y2, f32 z2, u32 c2,
               f32 x3, f32 y3, f32 z3, u32 c3);
void RKGfxBox(f32 x, f32 y, f32 z, f32 width, f32 height, f32 depth, u32 topColor, u32 bottomColor);
void RKGfxSphere(f32 x, f32 y, f32 z, f32 radius, u32 c0, u32 c1, u32 slices);
void RKGfxCone(f32 baseX, f32 baseY, f32 baseZ, f32 tipX, f32 tipY, f32 tipZ, f32 radius,
               u32 c0, u32 c1, u32 slices);
void RKGfxAxis(f32 length);
u32  RKGfxColInterp(u32 c0, u32 c1, f32 t);

}  // extern "C"
