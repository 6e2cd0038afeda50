// The mesh builder and meshes held in three GL buffers.
#include <cstdio>
#include <vector>

#include "RKGfxInternal.h"

// The mesh builder: RKGfxVertexAdd appends here, RKGfxMeshEnd copies the first gRKGfxVertexCount
// entries into GL buffers, and RKGfxMeshEnd or RKGfxReset sets the count back to 0.
RKGfxVertex gRKGfxVertexBuffer[RK_GFX_VERTEX_MAX];
// The number of filled builder entries, from 0 up to RK_GFX_VERTEX_MAX.
u32         gRKGfxVertexCount = 0;

extern "C" {

// Opens a mesh; the builder is emptied by RKGfxMeshEnd and RKGfxReset only.
void RKGfxMeshStart()
{
}

// Builder vertices always get z = 0; the colour stays packed until RKGfxMeshEnd splits it.
void RKGfxVertexAdd(f32 x, f32 y, u32 color, f32 u, f32 v)
{
	// a full builder drops the vertex rather than write past its end
	if (gRKGfxVertexCount >= RK_GFX_VERTEX_MAX)
		return;
	gRKGfxVertexBuffer[gRKGfxVertexCount] = RKGfxVertex{x, y, 0.0f, color, u, v};
	++gRKGfxVertexCount;
}

// Three calls to RKGfxVertexAdd, so each of the three vertices passes the capacity check on its
// own.
void RKGfxTriAdd(f32 x0, f32 y0, u32 c0, f32 u0, f32 v0,
                 f32 x1, f32 y1, u32 c1, f32 u1, f32 v1,
                 f32 x2, f32 y2, u32 c2, f32 u2, f32 v2)
{
	RKGfxVertexAdd(x0, y0, c0, u0, v0);
	RKGfxVertexAdd(x1, y1, c1, u1, v1);
	RKGfxVertexAdd(x2, y2, c2, u2, v2);
}

// Allocates the three buffer ids zeroed; RKGfxMeshEnd fills them through glGenBuffers and
// RKGfxMeshFree releases the array.
void RKGfxTriListInitialize(RKGfxVertexList* pMesh)
{
	pMesh->vboIds = new u32[3]{0, 0, 0};
}

// Splits the builder's interleaved vertices into three flat float arrays, uploads each one to its
// own buffer, registers the mesh with the queue and empties the builder. An empty builder (n = 0)
// still yields a mesh, with zero-sized buffers.
RKGfxVertexList* RKGfxMeshEnd()
{
	RKGfxVertexList* pMesh = new RKGfxVertexList{nullptr, 0};
	RKGfxTriListInitialize(pMesh);
	const u32 n        = gRKGfxVertexCount;
	pMesh->vertexCount = n;
	// The ids are written into the array that RKGfxTriListInitialize allocated.
	glGenBuffers(3, pMesh->vboIds);

	std::vector<GLfloat> positions(static_cast<size_t>(n) * 3);
	std::vector<GLfloat> colors(static_cast<size_t>(n) * 4);
	std::vector<GLfloat> texCoords(static_cast<size_t>(n) * 2);
	for (u32 i = 0; i < n; ++i)
	{
		const RKGfxVertex& vertex = gRKGfxVertexBuffer[i];
		positions[i * 3 + 0]      = vertex.x;
		positions[i * 3 + 1]      = vertex.y;
		positions[i * 3 + 2]      = vertex.z;
		// Unpacks 0xAARRGGBB into RGBA floats in 0..1, with alpha last to match the shader's
		// aColor. For example, 0x80FF4000 gives r = 1.0, g = 64/255 ≈ 0.251, b = 0 and a = 128/255
		// ≈ 0.502.
		colors[i * 4 + 0]         = static_cast<f32>((vertex.color >> 16) & 0xFF) / 255.0f;
		colors[i * 4 + 1]         = static_cast<f32>((vertex.color >> 8) & 0xFF) / 255.0f;
		colors[i * 4 + 2]         = static_cast<f32>(vertex.color & 0xFF) / 255.0f;
		colors[i * 4 + 3]         = static_cast<f32>((vertex.color >> 24) & 0xFF) / 255.0f;
		texCoords[i * 2 + 0]      = vertex.u;
		texCoords[i * 2 + 1]      = vertex.v;
	}

	const std::vector<GLfloat>* arrays[3] = {&positions, &colors, &texCoords};
	for (int b = 0; b < 3; ++b)
	{
		glBindBuffer(GL_ARRAY_BUFFER, pMesh->vboIds[b]);
		glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(arrays[b]->size() * sizeof(GLfloat)),
		             arrays[b]->data(), GL_STATIC_DRAW);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		// glFinish blocks until every GL command issued so far, including this upload, has
		// completed.
		glFinish();
	}
	RK_CHECK_GL_ERROR("RKGfxMeshEnd");

	// Must come before the count is reset, while the builder still holds this mesh's n vertices.
	RKGfxQueueNoteMesh(pMesh, gRKGfxVertexBuffer, n);
	gRKGfxVertexCount = 0;
	return pMesh;
}

// Checks the mode, drops draws that would be invisible, and queues the rest while a program is
// current. Queued draws run at the next RKGfxFlush.
void RKGfxMeshDraw(RKGfxVertexList* pMesh, u32 mode)
{
	// Indexed by the RK_GFX_MDM_* values 0 to 3.
	static const GLenum primitives[4] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES};
	// The mode is unsigned, so only the upper bound needs a test.
	if (mode > RK_GFX_MDM_TRIANGLES)
	{
		std::printf("Mesh Draw Mode %u is invalid!\n", mode);
		return;
	}
	if (RKGfxDrawIsInvisible())
		return;  // an opacity-0 quad (a closed panel, the unlit darkness) costs a full screen of fill
	const GLenum  primitive = primitives[mode];
	// With a program in use the draw is only recorded; it reaches the frame buffer when the queue
	// is flushed.
	if (gShader.GetCurrentProgram() != 0)
	{
		RKGfxQueueMeshDraw(pMesh, primitive);
		return;
	}
	// no program: the attribute calls below raise the error the next check reports
	RKGfxFlush();
	// Reached only when the current program is 0.
	const GLsizei count     = static_cast<GLsizei>(pMesh->vertexCount);

	const GLuint position = static_cast<GLuint>(gShader.GetAttribLocation("aPosition"));
	glEnableVertexAttribArray(position);
	glBindBuffer(GL_ARRAY_BUFFER, pMesh->vboIds[0]);
	glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

	if (gShader.GetCurrentProgram() == RK_GFX_RM_COLOR)
	{
		glBindBuffer(GL_ARRAY_BUFFER, pMesh->vboIds[1]);
		const GLuint color = static_cast<GLuint>(gShader.GetAttribLocation("aColor"));
		glEnableVertexAttribArray(color);
		glVertexAttribPointer(color, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
		glDrawArrays(primitive, 0, count);
		glDisableVertexAttribArray(color);
	}
	if (gShader.GetCurrentProgram() == RK_GFX_RM_TEXTURE)
	{
		glBindBuffer(GL_ARRAY_BUFFER, pMesh->vboIds[2]);
		const GLuint texCoord = static_cast<GLuint>(gShader.GetAttribLocation("aTextureCoordinate"));
		glEnableVertexAttribArray(texCoord);
		glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
		glDrawArrays(primitive, 0, count);
		glDisableVertexAttribArray(texCoord);
	}

	glDisableVertexAttribArray(position);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Accepts a null mesh. The queue forgets the mesh before its buffers are deleted, so no kept draw
// refers to deleted ids.
void RKGfxMeshFree(RKGfxVertexList* pMesh)
{
	if (pMesh == nullptr)
		return;
	RKGfxQueueForgetMesh(pMesh);  // a kept draw may still use its buffers
	if (pMesh->vboIds != nullptr)
		glDeleteBuffers(3, pMesh->vboIds);
	// delete[] of a null pointer does nothing.
	delete[] pMesh->vboIds;
	delete pMesh;
}

// Throws away the builder's vertices without making a mesh; RKGfxMeshStart does not do this.
void RKGfxReset()
{
	gRKGfxVertexCount = 0;
}

}  // extern "C"
