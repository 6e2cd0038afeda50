// The shader holder and the per-draw uniforms of the two programs.
#include "GfxTestSupport.h"

using namespace gfxtest;

TEST_F(Renderer, ShaderUseReportsOnlyRealSwitches)
{
	struct Step
	{
		u32   index;
		bool  switched;
		u32   current;
	};
	const Step steps[] = {{2, true, 2}, {2, false, 2}, {1, true, 1}, {0, false, 0}, {0, false, 0}, {2, true, 2}};
	for (const Step& s : steps)
	{
		EXPECT_EQ(gShader.Use(s.index), s.switched) << "Use(" << s.index << ")";
		EXPECT_EQ(gShader.GetCurrentProgram(), s.current);
		EXPECT_EQ(CurrentProgram(), static_cast<GLint>(gShader.programs[s.current]));
	}
	EXPECT_NE(gShader.GetAttribLocation("aTextureCoordinate"), -1);
	EXPECT_NE(gShader.GetUniformLocation("uTextureOffset"), -1);
	gShader.Unuse();
	EXPECT_EQ(gShader.GetAttribLocation("aPosition"), -1);
	EXPECT_EQ(gShader.GetUniformLocation("uTintColor"), -1);
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	EXPECT_EQ(gShader.GetUniformLocation("uTexture"), -1);  // the colour program has no sampler
}

// Each program keeps its own uniform values.
TEST_F(Renderer, SettersReachOnlyTheCurrentProgram)
{
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	RKGfxSetTintColor(0.1f, 0.2f, 0.3f, 0.4f);
	RKGfxSetTransparency(0.5f);
	RKGfxSetBlendColor(0.6f, 0.7f, 0.8f, 0.9f);
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	RKGfxSetTintColor(1, 0, 1, 0);
	RKGfxSetTransparency(0.25f);

	ExpectMatrix(Uniform(2, "uTintColor", 4), {0.1f, 0.2f, 0.3f, 0.4f});
	ExpectMatrix(Uniform(2, "uTransparencyValue", 1), {0.5f});
	ExpectMatrix(Uniform(2, "uBlendColor", 4), {0.6f, 0.7f, 0.8f, 0.9f});
	ExpectMatrix(Uniform(1, "uTintColor", 4), {1, 0, 1, 0});
	ExpectMatrix(Uniform(1, "uTransparencyValue", 1), {0.25f});
}

TEST_F(Renderer, WorldMatrixSetters)
{
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);

	RKGfxSetPosition(12.5f, -3);
	const float position[16] = {1, 0, 0, 12.5f, 0, 1, 0, -3, 0, 0, 1, 0, 0, 0, 0, 1};
	ExpectMatrix(Uniform(1, "uWorldMatrix", 16), Columns(position));

	// the third row of the 3x3 matrix is not read
	const float affine[16] = {2, 3, 0, 4, 5, 6, 0, 7, 0, 0, 1, 0, 0, 0, 0, 1};
	for (RKMtx33 m : {RKMtx33{{{2, 3, 4}, {5, 6, 7}, {0, 0, 1}}}, RKMtx33{{{2, 3, 4}, {5, 6, 7}, {9, 9, 9}}}})
	{
		RKGfxSetTransform(&m);
		ExpectMatrix(Uniform(1, "uWorldMatrix", 16), Columns(affine));
	}

	const float rows[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	Matrix4     m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
	RKGfxSetTransform3D(&m);
	ExpectMatrix(Uniform(1, "uWorldMatrix", 16), Columns(rows));
}

// The colour program's arithmetic, read from the frame: the blend colour
// replaces its weight of the vertex colour, the tint multiplies every channel,
// opacity included.
TEST_F(Renderer, ColourProgramCombinesBlendColourTintAndOpacity)
{
	struct Case
	{
		u32  vertexColor;
		f32  blend[4];
		f32  tint[4];
		f32  opacity;
		Rgba expected;   // over a white background, blend mode 1
	};
	const Case cases[] = {
		{0xFF00FF00, {1, 0, 0, 0.5f}, {1, 1, 1, 1}, 1.0f, {128, 128, 0, 255}},
		{0xFF0000FF, {0, 0, 0, 0}, {1, 1, 1, 0.5f}, 0.5f, {191, 191, 255, 255}},
		{0xFFFFFFFF, {0, 0, 0, 0}, {1, 0.5f, 0, 1}, 1.0f, {255, 128, 0, 255}},
		{0x80FF0000, {0, 0, 1, 1}, {1, 1, 1, 1}, 1.0f, {127, 127, 255, 255}},
	};
	int column = 0;
	for (const Case& c : cases)
	{
		RKGfxVertexList* pSquare = UnitSquare(c.vertexColor);
		RKGfxSetRenderMode(RK_GFX_RM_COLOR);
		RKGfxSetBlendMode(RK_GFX_BM_BLEND);
		RKGfxSetBlendColor(c.blend[0], c.blend[1], c.blend[2], c.blend[3]);
		RKGfxSetTintColor(c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
		RKGfxSetTransparency(c.opacity);
		const f32 x = -300.0f + 150.0f * static_cast<f32>(column);
		RKMtx33   place = Placement(x, 0, 100, 100);
		RKGfxSetTransform(&place);
		RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
		ExpectColor(Pixel(static_cast<int>(x) + 400, 300), c.expected);
		RKGfxMeshFree(pSquare);
		++column;
	}
	SaveFrame("colour_program");
}

// A shader that does not compile stays out of its program and its log goes to
// stderr.
TEST_F(Renderer, FailedCompilePrintsTheLogAndAttachesNothing)
{
	Shader shader;
	shader.programs[1] = glCreateProgram();
	testing::internal::CaptureStderr();
	shader.CompileShader(1, "#version 110\nvoid main() { this is not glsl; }\n", GL_FRAGMENT_SHADER);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("colour fragment shader failed to compile"), std::string::npos) << err;
	EXPECT_GT(err.size(), std::string("Shader: the colour fragment shader failed to compile:\n\n").size()) << err;
	GLint attached = -1;
	glGetProgramiv(shader.programs[1], GL_ATTACHED_SHADERS, &attached);
	EXPECT_EQ(attached, 0);
	glDeleteProgram(shader.programs[1]);
}

// With no program current the setters have nothing to set and raise no GL
// error (which would halt the program at the next check).
TEST_F(Renderer, SettersWithNoProgramLeaveTheGLAlone)
{
	RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	RKGfxSetTintColor(0.5f, 0.5f, 0.5f, 0.5f);
	RKGfxSetRenderMode(RK_GFX_RM_NONE);
	RKMtx33 m = Placement(1, 2, 3, 4);
	Matrix4 m4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
	u8      pixel[4] = {0, 0, 0, 0};
	RKGfxTexture* pTexture = RKGfxTextureLoadFromMemory(pixel, 1, 1);
	const u32     font     = RKGfxCreateFont("DejaVu Sans Mono", 12, false, false);

	RKGfxSetTransparency(0.5f);
	RKGfxSetBlendColor(1, 1, 1, 1);
	RKGfxSetTintColor(1, 0, 0, 1);
	RKGfxSetPosition(1, 2);
	RKGfxSetTransform(&m);
	RKGfxSetTransform3D(&m4);
	RKGfxTextureSet(pTexture, 0.5f, 0.5f);
	RKGfxPrint(font, "text", 0, 0, 1, 0, 0);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	EXPECT_EQ(CurrentProgram(), 0);
	ExpectMatrix(Uniform(1, "uTintColor", 4), {0.5f, 0.5f, 0.5f, 0.5f});

	RKGfxTextureSet(nullptr, 0, 0);
	RKGfxTextureUnload(pTexture);
	RKGfxDestroyFont(font);
}
