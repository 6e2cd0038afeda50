// Start-up and the renderer's fatal blocks. The fatal paths run in a child
// process that opens its own window; they come first so that no window is
// open yet in this process when the tests run as one program.
#include <filesystem>
#include <fstream>

#include "GfxTestSupport.h"
#include "support/ChildProcess.h"

using namespace gfxtest;

namespace
{
// Line of the first source line of an engine file that contains the text.
int LineOf(const std::string& file, const std::string& text)
{
	std::ifstream in(file);
	std::string   line;
	for (int number = 1; std::getline(in, line); ++number)
		if (line.find(text) != std::string::npos)
			return number;
	return -1;
}

std::string Block(const char* pKind, int line, const char* pFunc, const std::string& file)
{
	return std::string(pKind) + ":\nLine: " + std::to_string(line) + "\nFunc: " + pFunc + "\nFile: " + file + "\n";
}

// The file a block names as printed: the engine's own path, or the same file
// relative to the engine's build folder when a compiler cache rewrote the
// path the compiler saw (its __FILE__). Any other file stays `file`, so the
// comparison fails.
std::string FileAsPrinted(const std::string& output, const std::string& file)
{
	const std::string key = "\nFile: ";
	const size_t      at  = output.find(key);
	if (at == std::string::npos)
		return file;
	const size_t                start   = at + key.size();
	const std::string           printed = output.substr(start, output.find('\n', start) - start);
	const std::filesystem::path path(printed);
	const std::filesystem::path resolved = path.is_absolute() ? path : std::filesystem::path(GW_BINARY_DIR) / "engine" / path;
	std::error_code             ec;
	return std::filesystem::equivalent(resolved, file, ec) ? printed : file;
}

const std::string kShaderFile   = GW_SOURCE_DIR "/engine/graphics/RKShader.cpp";
const std::string kGraphicsFile = GW_SOURCE_DIR "/engine/graphics/RKGraphics.cpp";
const std::string kTextureFile   = GW_SOURCE_DIR "/engine/graphics/RKTexture.cpp";

#define NEEDS_FRESH_PROCESS()                                                         \
	do                                                                                \
	{                                                                                 \
		if (Opened())                                                                 \
			GTEST_SKIP() << "needs a process without a window (ctest runs each alone)"; \
	} while (false)
}  // namespace

// A GL error left pending is reported by the next check point under that
// point's name, with its code in eight hex digits, and ends the process.
TEST(RendererFatal, PendingGLErrorPrintsItsBlockAndExits)
{
	NEEDS_FRESH_PROCESS();
	struct Case
	{
		const char*  pFunc;
		std::string  file;
		std::string  marker;
		void (*raise)();
		unsigned     code;
		void (*checkPoint)();
	};
	const Case cases[] = {
		{"RKGfxSetBlendColor", kShaderFile, "RK_CHECK_GL_ERROR(\"RKGfxSetBlendColor\")",
		 [] { glEnable(0xFFFF); }, 0x500, [] { RKGfxSetBlendColor(0, 0, 0, 0); }},
		{"RKGfxEnd", kGraphicsFile, "RK_CHECK_GL_ERROR(\"RKGfxEnd\")",
		 [] { glLineWidth(-1.0f); }, 0x501, [] { RKGfxEnd(); }},
		// drawing with no program current: the attribute calls get location -1
		{"SetProjectionAndViewMatrices", kGraphicsFile, "RK_CHECK_GL_ERROR(\"SetProjectionAndViewMatrices\")",
		 [] {
			 RKGfxVertexList* pMesh = RKGfxMeshEnd();
			 RKGfxSetRenderMode(RK_GFX_RM_NONE);
			 RKGfxMeshDraw(pMesh, RK_GFX_MDM_TRIANGLES);
		 },
		 0x501, [] { RKGfxSetRenderMode(RK_GFX_RM_TEXTURE); }},
		{"RKGfxTextureSet", kTextureFile, "RK_CHECK_GL_ERROR(\"RKGfxTextureSet\")",
		 [] {
			 RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
			 glEnable(0xFFFF);
		 },
		 0x500,
		 [] {
			 u8 pixel[4] = {1, 2, 3, 4};
			 RKGfxTextureSet(RKGfxTextureLoadFromMemory(pixel, 1, 1), 0, 0);
		 }},
		// shutting down checks after each program it deletes
		{"Shader::Destroy", kShaderFile, "RK_CHECK_GL_ERROR(\"Shader::Destroy\")",
		 [] { glEnable(0xFFFF); }, 0x500, [] { RKGfxExit(); }},
	};
	for (const Case& c : cases)
	{
		ChildResult result = RunInChild([&c] {
			if (OpenRenderer() != 1)
				ExitChild(7);
			c.raise();
			c.checkPoint();
			std::printf("not reached\n");
		});
		const int line = LineOf(c.file, c.marker);
		ASSERT_GT(line, 0);
		char code[32];
		std::snprintf(code, sizeof code, "Code: 0x%.8x\n", c.code);
		EXPECT_EQ(result.out, "Graphics: OpenGL\n" + Block("CHECK_GL_ERROR", line, c.pFunc, FileAsPrinted(result.out, c.file)) +
		                          code + "Mesg: \n")
			<< c.pFunc;
		EXPECT_EQ(result.exitCode, 1) << c.pFunc;
		EXPECT_EQ(result.signal, 0) << c.pFunc;
	}
}

// The halt block of start-up (no GLEW, no OpenGL 2.0): exact text, exit code
// 1, and no wait for a key when stdin is not a terminal.
TEST(RendererFatal, HaltPrintsItsBlockAndExits)
{
	for (const char* pMesg : {"Mesg: fail to initialize GLEW!!", "Mesg: OpenGL 2.0 is not supported!!"})
	{
		ChildResult result = RunInChild([pMesg] { RKGfxHalt(42, "RKGfxInit", "x.cpp", pMesg); });
		EXPECT_EQ(result.out, "HALT:\nLine: 42\nFunc: RKGfxInit\nFile: x.cpp\n" + std::string(pMesg) + "\n");
		EXPECT_EQ(result.exitCode, 1);
		EXPECT_EQ(result.signal, 0);
	}
}

// With no window there is no context: only the console line, result 0.
TEST(RendererInit, NoWindowGivesZero)
{
	ChildResult result = RunInChild([] {
		rkplat::testing::Reset();
		const int result = RKGfxInit(800, 600);
		std::fflush(stdout);
		ExitChild(result == 0 ? 3 : 4);
	});
	EXPECT_EQ(result.out, "Graphics: OpenGL\n");
	EXPECT_EQ(result.exitCode, 3);
}

// What RKGfxInit leaves: the colour program current with projection, view,
// white tint and full opacity; the texture program still all zeros; clear
// colour white; blending off; the window rectangle of camera (0, 0).
TEST(RendererInit, LeavesTheColourProgramReadyAndTheTextureProgramZeroed)
{
	if (Opened())
		GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)";
	ASSERT_EQ(OpenRenderer(), 1);

	EXPECT_EQ(CurrentProgram(), static_cast<GLint>(gShader.programs[1]));
	EXPECT_EQ(gShader.GetCurrentProgram(), RK_GFX_RM_COLOR);
	ExpectMatrix(Uniform(1, "uPMatrix", 16), Columns(kOrtho800x600));
	ExpectMatrix(Uniform(1, "uVMatrix", 16), ViewColumns(1, 1, 0, 0));
	ExpectMatrix(Uniform(1, "uTintColor", 4), {1, 1, 1, 1});
	ExpectMatrix(Uniform(1, "uTransparencyValue", 1), {1});
	ExpectMatrix(Uniform(2, "uTintColor", 4), {0, 0, 0, 0});
	ExpectMatrix(Uniform(2, "uTransparencyValue", 1), {0});
	ExpectMatrix(Uniform(2, "uPMatrix", 16), std::vector<float>(16, 0.0f));

	GLfloat clear[4];
	glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
	EXPECT_EQ(std::vector<float>(clear, clear + 4), std::vector<float>({1, 1, 1, 1}));
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_EQ(Viewport(2), 800);
	EXPECT_EQ(Viewport(3), 600);
	EXPECT_EQ(RKGetWindowWidth(), 800);
	EXPECT_EQ(RKGetWindowHeight(), 600);
	EXPECT_EQ(std::vector<float>({RKGfxGetWinMinX(), RKGfxGetWinMaxX(), RKGfxGetWinMinY(), RKGfxGetWinMaxY()}),
	          std::vector<float>({-400, 400, -300, 300}));
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	// the first frame clears to white
	RKGfxStart();
	ExpectColor(Pixel(10, 10), {255, 255, 255, 255});
	RKGfxEnd();
}

