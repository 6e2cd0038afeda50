// The two shader programs (vertex colour, texture) and the setters of their
// per-draw uniforms.
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "RKGfxInternal.h"

// The single shader state: program ids by index (0 meaning none), the current index, and a
// per-program copy of each uploaded uniform (values, opacity, tintOpacity). RKGfxDrawIsInvisible
// and the queue read these copies.
Shader gShader;

namespace
{
// Entry 0 stands for "no program".
const char* const gVertexShaderSrc[3] = {
	"",

	"#version 110\n"
	"uniform mat4 uPMatrix;\n"
	"uniform mat4 uVMatrix;\n"
	"uniform mat4 uWorldMatrix;\n"
	"attribute vec4 aPosition;\n"
	"attribute vec4 aColor;\n"
	"varying vec4 vColor;\n"
	"void main()\n"
	"{\n"
	"\tvColor = aColor;\n"
	"\tgl_Position = uPMatrix * uVMatrix * uWorldMatrix * aPosition;\n"
	"}\n",

	"#version 110\n"
	"uniform mat4 uPMatrix;\n"
	"uniform mat4 uVMatrix;\n"
	"uniform mat4 uWorldMatrix;\n"
	"attribute vec4 aPosition;\n"
	"attribute vec2 aTextureCoordinate;\n"
	"varying vec2 vTextureCoordinate;\n"
	"void main()\n"
	"{\n"
	"\tvTextureCoordinate = aTextureCoordinate;\n"
	"\tgl_Position = uPMatrix * uVMatrix * uWorldMatrix * aPosition;\n"
	"}\n",
};

}  // namespace

// The blend colour's fourth component is how much of its colour replaces the
// vertex or texel colour; the tint multiplies every channel.
const char* const gFragmentShaderSrc[3] = {
	"",

	"#version 110\n"
	"//precision mediump float;\n"
	"uniform vec4 uBlendColor;\n"
	"uniform float uTransparencyValue;\n"
	"uniform vec4 uTintColor;\n"
	"varying vec4 vColor;\n"
	"void main()\n"
	"{\n"
	"\tvec3 mixed = vColor.xyz * (1.0 - uBlendColor.w) + uBlendColor.xyz * uBlendColor.w;\n"
	"\tgl_FragColor.xyz = mixed * uTintColor.xyz;\n"
	"\tgl_FragColor.w = vColor.w * uTransparencyValue * uTintColor.w;\n"
	"}\n",

	"#version 110\n"
	"//precision mediump float;\n"
	"uniform sampler2D uTexture;\n"
	"uniform vec4 uBlendColor;\n"
	"uniform vec2 uTextureOffset;\n"
	"uniform float uTransparencyValue;\n"
	"uniform vec4 uTintColor;\n"
	"varying vec2 vTextureCoordinate;\n"
	"void main()\n"
	"{\n"
	"\tvec2 t = vTextureCoordinate + uTextureOffset;\n"
	"\tif (t.x > 1.0)\n"
	"\t\tt.x = t.x - 1.0;\n"
	"\tif (t.y > 1.0)\n"
	"\t\tt.y = t.y - 1.0;\n"
	"\tvec4 c = texture2D(uTexture, t);\n"
	"\tvec3 mixed = c.xyz * (1.0 - uBlendColor.w) + uBlendColor.xyz * uBlendColor.w;\n"
	"\tgl_FragColor.xyz = mixed * uTintColor.xyz;\n"
	"\tgl_FragColor.w = c.w * (uTransparencyValue * uTintColor.w);\n"
	"}\n",
};

namespace
{
// Names used in the log messages, indexed like the programs.
const char* const gProgramName[3] = {"", "colour", "texture"};

// Returns a shader's or program's info log, or an empty string when the reported length is 0 or
// less. The buffer has one spare zeroed byte, so the text is terminated even if the driver writes
// fewer characters.
std::string InfoLog(GLuint object, bool isProgram)
{
	GLint length = 0;
	if (isProgram)
		glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
	else
		glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
	if (length <= 0)
		return std::string();
	std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
	if (isProgram)
		glGetProgramInfoLog(object, length, nullptr, text.data());
	else
		glGetShaderInfoLog(object, length, nullptr, text.data());
	return std::string(text.data());
}
}  // namespace

// With no program current a uniform upload is a GL error; there is nothing
// to set then, so the setters leave the GL alone.
bool RKGfxHasProgram()
{
	// Index 0 means no program is current.
	return gShader.GetCurrentProgram() != 0;
}

// The program ids start at 0, so Destroy skips any program that Init never created.
Shader::Shader() : programs{0, 0, 0}, current(0)
{
	ForgetUniforms();
}

// The opacities start as NaN. Any comparison with NaN is false, so RKGfxDrawIsInvisible's test for
// 0.0 cannot skip a draw until a setter stores a real value.
void Shader::ForgetUniforms()
{
	for (u32 index = 0; index < 3; ++index)
	{
		opacity[index] = tintOpacity[index] = std::numeric_limits<f32>::quiet_NaN();
		values[index]  = RKGfxUniforms{};  // a new program's uniforms are zero
	}
}

// The programs are released by RKGfxExit, never at process exit (the
// context may be gone by then).
Shader::~Shader()
{
}

// Needs a current context with GLEW loaded; RKGfxInit calls it after glewInit. Only indices 1 and
// 2 get programs. A compile or link failure is logged to stderr, and no halt follows.
void Shader::Init()
{
	ForgetUniforms();
	for (u32 index = 1; index <= 2; ++index)
	{
		programs[index] = glCreateProgram();
		CompileShader(index, gVertexShaderSrc[index], GL_VERTEX_SHADER);
		CompileShader(index, gFragmentShaderSrc[index], GL_FRAGMENT_SHADER);
		glLinkProgram(programs[index]);

		// A program that failed to link shows up as a GL error once it is made
		// current; the log tells why.
		GLint linked = 0;
		glGetProgramiv(programs[index], GL_LINK_STATUS, &linked);
		if (linked != GL_TRUE)
			std::fprintf(stderr, "Shader: the %s program failed to link:\n%s\n", gProgramName[index],
			             InfoLog(programs[index], true).c_str());
	}
}

// On success the shader is attached and kept; Destroy later deletes it through
// glGetAttachedShaders. On failure it is deleted here and the program gets no shader of that type.
void Shader::CompileShader(u32 index, const char* pSource, GLenum type)
{
	GLuint shader = glCreateShader(type);
	glShaderSource(shader, 1, &pSource, nullptr);
	glCompileShader(shader);

	GLint compiled = 0;
	glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
	if (compiled == GL_TRUE)
	{
		glAttachShader(programs[index], shader);
		return;
	}
	std::fprintf(stderr, "Shader: the %s %s shader failed to compile:\n%s\n", gProgramName[index],
	             type == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false).c_str());
	glDeleteShader(shader);
}

// Returns true only when program 1 or 2 becomes newly current, which is when RKGfxSetRenderMode
// uploads the projection and view. Asking for the current index does nothing, index 0 unbinds, and
// any index above 2 is ignored without changing the current program.
bool Shader::Use(u32 index)
{
	if (index == current)
		return false;
	if (index == 0)
	{
		Unuse();
		return false;
	}
	if (index > 2)
		return false;
	glUseProgram(programs[index]);
	current = index;
	return true;
}

void Shader::Unuse()
{
	// Binding program 0 leaves the fixed pipeline active; the setters then skip their uniform
	// uploads.
	glUseProgram(0);
	current = 0;
}

// Deletes each created program and its attached shaders (two per program, so a room of three is
// enough). It then clears the current index and the uniform copies, so a later Init starts from
// scratch.
void Shader::Destroy()
{
	for (u32 index = 0; index < 3; ++index)
	{
		if (programs[index] == 0)
			continue;
		GLuint  shaders[3] = {0, 0, 0};
		GLsizei count      = 0;
		glGetAttachedShaders(programs[index], 3, &count, shaders);
		for (GLsizei i = 0; i < count; ++i)
			glDeleteShader(shaders[i]);
		glDeleteProgram(programs[index]);
		RK_CHECK_GL_ERROR("Shader::Destroy");
	}
	current = 0;
	ForgetUniforms();
}

// Returns -1 when no program is current, without asking GL.
int Shader::GetAttribLocation(const char* pName)
{
	if (current == 0)
		return -1;
	return glGetAttribLocation(programs[current], pName);
}

int Shader::GetUniformLocation(const char* pName)
{
	if (current == 0)
		return -1;
	return glGetUniformLocation(programs[current], pName);
}

u32 Shader::GetCurrentProgram()
{
	return current;
}

// Any name other than "uPMatrix" is stored as the view matrix. The row-major m.m[r][c] is
// transposed into the column-major order that GL expects with transpose GL_FALSE; for example,
// m.m[0][3] lands in columns[12].
void RKGfxUploadMatrix(const char* pUniform, const Matrix4& m)
{
	if (!RKGfxHasProgram())
		return;
	RKGfxUniforms& values = gShader.values[gShader.current];
	GLfloat*       columns = std::strcmp(pUniform, "uPMatrix") == 0 ? values.projection : values.view;
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 4; ++r)
			columns[c * 4 + r] = m.m[r][c];
	glUniformMatrix4fv(gShader.GetUniformLocation(pUniform), 1, GL_FALSE, columns);
}

extern "C" {

// The stored opacity is what RKGfxDrawIsInvisible tests for 0 on the current program.
void RKGfxSetTransparency(f32 opacity)
{
	if (!RKGfxHasProgram())
		return;
	glUniform1f(gShader.GetUniformLocation("uTransparencyValue"), opacity);
	gShader.opacity[gShader.current]             = opacity;
	gShader.values[gShader.current].transparency = opacity;
}

// A weight of 0 keeps the vertex or texel colour and a weight of 1 replaces it. The GL error check
// runs even when no program is current.
void RKGfxSetBlendColor(f32 red, f32 green, f32 blue, f32 weight)
{
	if (RKGfxHasProgram())
	{
		glUniform4f(gShader.GetUniformLocation("uBlendColor"), red, green, blue, weight);
		GLfloat* blend = gShader.values[gShader.current].blendColor;
		blend[0] = red, blend[1] = green, blend[2] = blue, blend[3] = weight;
	}
	RK_CHECK_GL_ERROR("RKGfxSetBlendColor");
}

void RKGfxSetTintColor(f32 red, f32 green, f32 blue, f32 opacity)
{
	if (!RKGfxHasProgram())
		return;
	glUniform4f(gShader.GetUniformLocation("uTintColor"), red, green, blue, opacity);
	// The tint's opacity is the second value RKGfxDrawIsInvisible tests for 0.
	gShader.tintOpacity[gShader.current] = opacity;
	GLfloat* tint = gShader.values[gShader.current].tint;
	tint[0] = red, tint[1] = green, tint[2] = blue, tint[3] = opacity;
}

void RKGfxSetPosition(f32 x, f32 y)
{
	if (!RKGfxHasProgram())
		return;
	// A column-major translation, with x and y in elements 12 and 13.
	const GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
	GLfloat* world = gShader.values[gShader.current].world;
	for (int i = 0; i < 16; ++i)
		world[i] = m[i];
	glUniformMatrix4fv(gShader.GetUniformLocation("uWorldMatrix"), 1, GL_FALSE, world);
}

void RKGfxSetTransform(RKMtx33* pMtx)
{
	if (!RKGfxHasProgram())
		return;
	// The 2-D affine matrix widened to 4x4; its third row is not read.
	const f32(*m)[3]  = pMtx->m;
	// Column-major: the 2x2 part is transposed into elements 0, 1, 4 and 5, and the third column
	// (m[0][2], m[1][2]) becomes the translation in elements 12 and 13.
	const GLfloat w[16] = {m[0][0], m[1][0], 0, 0, m[0][1], m[1][1], 0, 0,
	                       0,       0,       1, 0, m[0][2], m[1][2], 0, 1};
	GLfloat* world = gShader.values[gShader.current].world;
	for (int i = 0; i < 16; ++i)
		world[i] = w[i];
	glUniformMatrix4fv(gShader.GetUniformLocation("uWorldMatrix"), 1, GL_FALSE, world);
}

void RKGfxSetTransform3D(Matrix4* pMtx)
{
	if (!RKGfxHasProgram())
		return;
	GLfloat* world = gShader.values[gShader.current].world;
	// The same row-to-column transpose as RKGfxUploadMatrix.
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 4; ++r)
			world[c * 4 + r] = pMtx->m[r][c];
	glUniformMatrix4fv(gShader.GetUniformLocation("uWorldMatrix"), 1, GL_FALSE, world);
}

}  // extern "C"
