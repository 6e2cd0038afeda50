// The mesh builder, the three buffers of a mesh, and drawing through the
// colour program.
#include "GfxTestSupport.h"

using namespace gfxtest;

namespace
{
std::vector<float> BufferContents(u32 buffer, size_t floats)
{
	std::vector<float> values(floats, -1.0f);
	glBindBuffer(GL_ARRAY_BUFFER, buffer);
	glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(floats * sizeof(float)), values.data());
	GLint size = -1;
	glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	EXPECT_EQ(size, static_cast<GLint>(floats * sizeof(float)));
	return values;
}
}  // namespace

// Colour words become four floats (red, green, blue, opacity) in the colour
// buffer; positions get z = 0; texture coordinates are kept.
TEST_F(Renderer, MeshEndFillsThreeBuffersInBuilderOrder)
{
	RKGfxMeshStart();
	RKGfxTriAdd(1, 2, 0x80FF0000, 0.25f, 0.5f, 3, 4, 0x00000000, 0, 1, -5, 6, 0xFF0080FF, 1, 0);
	RKGfxVertexAdd(7, 8, 0x12345678, 0.75f, 0.125f);
	RKGfxVertexList* pMesh = RKGfxMeshEnd();
	ASSERT_NE(pMesh, nullptr);
	ASSERT_EQ(pMesh->vertexCount, 4u);

	EXPECT_EQ(BufferContents(pMesh->vboIds[0], 12),
	          std::vector<float>({1, 2, 0, 3, 4, 0, -5, 6, 0, 7, 8, 0}));
	EXPECT_EQ(BufferContents(pMesh->vboIds[1], 16),
	          std::vector<float>({1.0f, 0.0f, 0.0f, 128.0f / 255.0f,
	                              0.0f, 0.0f, 0.0f, 0.0f,
	                              0.0f, 128.0f / 255.0f, 1.0f, 1.0f,
	                              0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f, 0x12 / 255.0f}));
	EXPECT_EQ(BufferContents(pMesh->vboIds[2], 8), std::vector<float>({0.25f, 0.5f, 0, 1, 1, 0, 0.75f, 0.125f}));
	EXPECT_EQ(gRKGfxVertexCount, 0u);
	RKGfxMeshFree(pMesh);
}

TEST_F(Renderer, BuilderIsEmptiedByMeshEndAndReset)
{
	// vertices added without RKGfxMeshStart go into the next mesh
	RKGfxVertexAdd(1, 1, 0xFFFFFFFF, 0, 0);
	RKGfxMeshStart();
	RKGfxVertexAdd(2, 2, 0xFFFFFFFF, 0, 0);
	RKGfxVertexList* pFirst = RKGfxMeshEnd();
	EXPECT_EQ(pFirst->vertexCount, 2u);

	RKGfxVertexAdd(3, 3, 0xFFFFFFFF, 0, 0);
	RKGfxReset();
	RKGfxVertexAdd(4, 4, 0xFFFFFFFF, 0, 0);
	RKGfxVertexList* pSecond = RKGfxMeshEnd();
	ASSERT_EQ(pSecond->vertexCount, 1u);
	EXPECT_EQ(BufferContents(pSecond->vboIds[0], 3), std::vector<float>({4, 4, 0}));

	// an empty mesh has empty buffers and draws nothing, without error
	RKGfxVertexList* pEmpty = RKGfxMeshEnd();
	EXPECT_EQ(pEmpty->vertexCount, 0u);
	BeginMode(RK_GFX_RM_COLOR);
	RKGfxMeshDraw(pEmpty, RK_GFX_MDM_TRIANGLES);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	ExpectColor(Pixel(400, 300), {255, 255, 255, 255});

	for (RKGfxVertexList* pMesh : {pFirst, pSecond, pEmpty})
		RKGfxMeshFree(pMesh);
}

// A full builder drops further vertices instead of writing past its end.
TEST_F(Renderer, BuilderKeepsAtMostItsCapacity)
{
	for (int i = 0; i < RK_GFX_VERTEX_MAX + 100; ++i)
		RKGfxVertexAdd(static_cast<f32>(i), 0, 0xFFFFFFFF, 0, 0);
	EXPECT_EQ(gRKGfxVertexCount, static_cast<u32>(RK_GFX_VERTEX_MAX));
	RKGfxTriAdd(-1, -1, 0, 0, 0, -1, -1, 0, 0, 0, -1, -1, 0, 0, 0);
	EXPECT_EQ(gRKGfxVertexBuffer[RK_GFX_VERTEX_MAX - 1].x, static_cast<f32>(RK_GFX_VERTEX_MAX - 1));

	RKGfxVertexList* pMesh = RKGfxMeshEnd();
	ASSERT_EQ(pMesh->vertexCount, static_cast<u32>(RK_GFX_VERTEX_MAX));
	EXPECT_EQ(BufferContents(pMesh->vboIds[0], RK_GFX_VERTEX_MAX * 3)[(RK_GFX_VERTEX_MAX - 1) * 3],
	          static_cast<f32>(RK_GFX_VERTEX_MAX - 1));
	RKGfxMeshFree(pMesh);
}

// The vertex colours through the colour program, and the draw modes.
TEST_F(Renderer, ColourProgramDrawsVertexColoursInEachMode)
{
	RKGfxVertexList* pSquare = UnitSquare(0xFF00FF00);
	RKGfxSetBackgroundColor(0, 0, 0);
	RKGfxStart();
	BeginMode(RK_GFX_RM_COLOR);
	RKMtx33 place = Placement(-200, 0, 100, 100);
	RKGfxSetTransform(&place);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);

	// as lines, the six vertices make three segments: 1-2, 3-4, 5-6; the
	// first runs along the bottom edge, the second is a diagonal, the third
	// runs along the top edge
	place = Placement(200, 0, 100, 100);
	RKGfxSetTransform(&place);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_LINES);

	testing::internal::CaptureStdout();
	RKGfxMeshDraw(pSquare, 4);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mesh Draw Mode 4 is invalid!\n");
	SaveFrame("mesh_modes");

	ExpectColor(Pixel(200, 300), {0, 255, 0, 255});   // filled square at x -200
	ExpectColor(Pixel(620, 300), {0, 0, 0, 255});     // off the segments: empty
	int lit = 0;
	for (int y = 246; y <= 254; ++y)
		lit += Pixel(600, y).g > 200 ? 1 : 0;
	EXPECT_GE(lit, 1);                                // bottom edge drawn
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	RKGfxMeshFree(pSquare);
}

// A colour word with opacity 0 is transparent under blending and opaque
// without it.
TEST_F(Renderer, VertexOpacityCountsOnlyWhenBlending)
{
	RKGfxVertexList* pSquare = UnitSquare(0x000000FF);
	RKGfxSetBackgroundColor(1, 1, 1);
	RKGfxStart();
	BeginMode(RK_GFX_RM_COLOR);
	RKMtx33 place = Placement(0, 0, 100, 100);
	RKGfxSetTransform(&place);
	RKGfxSetBlendMode(RK_GFX_BM_BLEND);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	ExpectColor(Pixel(400, 300), {255, 255, 255, 255});
	RKGfxSetBlendMode(RK_GFX_BM_NONE);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	ExpectColor(Pixel(400, 300), {0, 0, 255, 255});
	RKGfxMeshFree(pSquare);
}

// A blended draw at an opacity of exactly 0 is skipped: it could not change a
// pixel, and a closed panel or the unlit darkness would cost a full screen of
// fill. Without blending the same draw paints, and each program keeps its own
// opacity. The fragments are counted with an occlusion query.
TEST_F(Renderer, BlendedDrawsAtOpacityZeroAreSkippedAndOthersPaint)
{
	struct Case
	{
		const char* what;
		u32         blend;
		f32         opacity, tintOpacity;
		bool        paints;
	};
	const Case cases[] = {
	    {"blended, opacity 0", RK_GFX_BM_BLEND, 0.0f, 1.0f, false},
	    {"blended, tint opacity 0", RK_GFX_BM_BLEND, 1.0f, 0.0f, false},
	    {"added, opacity 0", RK_GFX_BM_ADD, 0.0f, 1.0f, false},
	    {"no blending, opacity 0", RK_GFX_BM_NONE, 0.0f, 0.0f, true},
	    {"blended, a sliver of opacity", RK_GFX_BM_BLEND, 0.004f, 1.0f, true},
	};
	RKGfxVertexList* pSquare = UnitSquare(0x0000FFFF);
	GLuint           query   = 0;
	glGenQueries(1, &query);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		RKGfxSetBackgroundColor(1, 1, 1);
		RKGfxStart();
		BeginMode(RK_GFX_RM_COLOR);
		RKMtx33 place = Placement(0, 0, 100, 100);
		RKGfxSetTransform(&place);
		RKGfxSetBlendMode(c.blend);
		RKGfxSetTransparency(c.opacity);
		RKGfxSetTintColor(1.0f, 1.0f, 1.0f, c.tintOpacity);
		glBeginQuery(GL_SAMPLES_PASSED, query);
		RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
		RKGfxFlush();
		glEndQuery(GL_SAMPLES_PASSED);
		GLuint samples = 0;
		glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
		EXPECT_EQ(samples > 0, c.paints) << samples;
		if (!c.paints)
			ExpectColor(Pixel(400, 300), {255, 255, 255, 255});
	}

	// the texture program at opacity 0 does not hide the colour program's draw
	BeginMode(RK_GFX_RM_TEXTURE);
	RKGfxSetTransparency(0.0f);
	BeginMode(RK_GFX_RM_COLOR);
	RKMtx33 place = Placement(0, 0, 100, 100);
	RKGfxSetTransform(&place);
	RKGfxSetBlendMode(RK_GFX_BM_BLEND);
	glBeginQuery(GL_SAMPLES_PASSED, query);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	RKGfxFlush();
	glEndQuery(GL_SAMPLES_PASSED);
	GLuint samples = 0;
	glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
	EXPECT_GT(samples, 0u);
	glDeleteQueries(1, &query);
	RKGfxMeshFree(pSquare);
}
