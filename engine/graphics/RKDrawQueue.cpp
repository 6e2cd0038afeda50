// The draw queue: a frame's mesh draws are kept with every value they read
// and drawn together when the frame buffer is needed, so that pixels a later
// opaque picture covers are never shaded.
//
// A pixel's colour does not depend on what was under it once a draw writes it
// with blending off, or blended (either mode weighs the destination by one
// minus the source's alpha, or by one for the additive mode, which is never
// taken) at an alpha of exactly 1. Such a draw is an occluder. Each kept draw
// gets a depth of its own, nearer for later draws. The occluders are drawn
// first, nearest first, each writing its depth where it is opaque: blending
// off, everywhere it covers; a blended picture only where its alpha is 1 (a
// program that discards the rest). Then every other draw, and the blended
// occluders' remaining pixels, are drawn in the order they were made, tested
// against those depths: a fragment is shaded only where no later occluder
// is opaque. What a pixel ends up with is the same as drawing everything in
// order, because everything that is left out would have been painted over
// without a trace.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "RKGfxInternal.h"

namespace
{
// A draw that is worth drawing ahead: a blended picture whose opaque pixels
// are at least this share of a screen, or an unblended one this large, over
// at least kMinCovered of a screen drawn before it. Smaller ones are drawn
// in order: their first pass would cost more than it saves.
constexpr f32 kMinOpaque  = 0.05f;
constexpr f32 kMinCovered = 0.05f;
// Depths count down from 1 in steps that a 24-bit depth buffer keeps apart.
constexpr u32    kDepthSteps = 65535;
constexpr double kDepthStep  = 1.0 / 65536.0;

// The screen rectangle a draw can touch, in normalised device coordinates.
struct Box
{
	f32 minX = 1.0f, minY = 1.0f, maxX = -1.0f, maxY = -1.0f;

	bool  Empty() const { return minX >= maxX || minY >= maxY; }
	f32   Area() const { return Empty() ? 0.0f : (maxX - minX) * (maxY - minY) * 0.25f; }  // in screens
	Box   Clipped() const { return Box{std::max(minX, -1.0f), std::max(minY, -1.0f), std::min(maxX, 1.0f), std::min(maxY, 1.0f)}; }
	Box   Meet(const Box& o) const { return Box{std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX), std::min(maxY, o.maxY)}; }
};

enum class Pass
{
	InOrder,        // drawn in order, tested against the occluders
	AheadWhole,     // unblended: drawn ahead, nothing left for the ordered pass
	AheadOpaquePart,  // blended: its opaque pixels ahead, the rest in order
};

struct QueuedDraw
{
	GLuint              buffers[3];
	GLsizei             count;
	GLenum              primitive;
	u32                 program;
	u32                 blendMode;
	GLuint              texture;
	const RKGfxTexture* pTexture;
	GLint               viewport[4];
	RKGfxUniforms       uniforms;
	Box                 box;   // empty when the mesh's extent is not known
	Pass                pass;
};

// The locations a program's draws use.
struct ProgramSlots
{
	GLuint program = 0;
	GLint  projection = -1, view = -1, world = -1, blendColor = -1, transparency = -1, tint = -1,
	       textureOffset = -1;
	GLint  position = -1, colour = -1, texCoord = -1;
};

struct Queue
{
	std::vector<QueuedDraw> draws;
	const RKGfxTexture*     lastTexture = nullptr;
	RKGfxDrawObserver       observer = nullptr;
	// the programs: 1 colour, 2 texture, 3 texture with its non-opaque fragments discarded
	ProgramSlots slots[4];
	// the uniform values each program has in the GL while the queue draws
	RKGfxUniforms uploaded[4];
	bool          uploadedKnown[4] = {false, false, false, false};
	u32           depthUsed = 0;  // depths handed out since the depth buffer was cleared
	std::unordered_map<GLuint, Box> meshExtent;   // by the mesh's position buffer
	std::unordered_map<GLuint, f32> opaqueShare;  // by GL texture
};

Queue& Q()
{
	static Queue queue;
	return queue;
}

// The texture shader, throwing away every fragment that would not cover its
// pixel completely.
std::string OpaqueFragmentSource()
{
	std::string source = gFragmentShaderSrc[2];
	source.insert(source.rfind('}'), "\tif (gl_FragColor.w < 1.0)\n\t\tdiscard;\n");
	return source;
}

void FindSlots(ProgramSlots& slots, GLuint program)
{
	slots.program       = program;
	slots.projection    = glGetUniformLocation(program, "uPMatrix");
	slots.view          = glGetUniformLocation(program, "uVMatrix");
	slots.world         = glGetUniformLocation(program, "uWorldMatrix");
	slots.blendColor    = glGetUniformLocation(program, "uBlendColor");
	slots.transparency  = glGetUniformLocation(program, "uTransparencyValue");
	slots.tint          = glGetUniformLocation(program, "uTintColor");
	slots.textureOffset = glGetUniformLocation(program, "uTextureOffset");
	slots.position      = glGetAttribLocation(program, "aPosition");
	slots.colour        = glGetAttribLocation(program, "aColor");
	slots.texCoord      = glGetAttribLocation(program, "aTextureCoordinate");
}

// The opaque-part program: the texture program's vertex shader with a
// fragment shader that computes the same colour and keeps alpha 1 only.
GLuint BuildOpaqueProgram(GLuint textureProgram)
{
	GLuint  shaders[3] = {0, 0, 0};
	GLsizei count      = 0;
	glGetAttachedShaders(textureProgram, 3, &count, shaders);
	GLuint vertex = 0;
	for (GLsizei i = 0; i < count; ++i)
	{
		GLint type = 0;
		glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
		if (type == GL_VERTEX_SHADER)
			vertex = shaders[i];
	}
	if (vertex == 0)
		return 0;
	const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
	const std::string sourceText = OpaqueFragmentSource();
	const char*       source     = sourceText.c_str();
	glShaderSource(fragment, 1, &source, nullptr);
	glCompileShader(fragment);
	GLint compiled = 0;
	glGetShaderiv(fragment, GL_COMPILE_STATUS, &compiled);
	const GLuint program = glCreateProgram();
	glAttachShader(program, vertex);
	glAttachShader(program, fragment);
	glLinkProgram(program);
	glDetachShader(program, vertex);
	glDeleteShader(fragment);  // freed with the program
	GLint linked = 0;
	glGetProgramiv(program, GL_LINK_STATUS, &linked);
	if (compiled != GL_TRUE || linked != GL_TRUE)
	{
		// without it every draw is drawn in order, as before
		glDeleteProgram(program);
		return 0;
	}
	return program;
}

// A column-order matrix times (x, y, 0, 1): x and y of the result.
void Transform(const GLfloat* m, f32 x, f32 y, f32& outX, f32& outY)
{
	outX = m[0] * x + m[4] * y + m[12];
	outY = m[1] * x + m[5] * y + m[13];
}

void Multiply(const GLfloat* a, const GLfloat* b, GLfloat* out)
{
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 4; ++r)
		{
			GLfloat sum = 0.0f;
			for (int k = 0; k < 4; ++k)
				sum += a[k * 4 + r] * b[c * 4 + k];
			out[c * 4 + r] = sum;
		}
}

// The screen box of a mesh's extent under the draw's matrices (the programs'
// projections are orthographic: w stays 1).
Box ScreenBox(const Box& extent, const RKGfxUniforms& u)
{
	GLfloat pv[16], pvw[16];
	Multiply(u.projection, u.view, pv);
	Multiply(pv, u.world, pvw);
	if (pvw[3] != 0.0f || pvw[7] != 0.0f || pvw[15] != 1.0f)
		return Box{};
	Box box;
	const f32 xs[2] = {extent.minX, extent.maxX}, ys[2] = {extent.minY, extent.maxY};
	for (f32 x : xs)
		for (f32 y : ys)
		{
			f32 sx = 0.0f, sy = 0.0f;
			Transform(pvw, x, y, sx, sy);
			box.minX = std::min(box.minX, sx), box.maxX = std::max(box.maxX, sx);
			box.minY = std::min(box.minY, sy), box.maxY = std::max(box.maxY, sy);
		}
	if (box.minX > box.maxX)
		return Box{};
	return box.Clipped();
}

template <typename T, size_t N>
bool Same(const T (&a)[N], const T (&b)[N])
{
	return std::memcmp(a, b, sizeof a) == 0;
}

// Makes the GL's uniforms of program slot `slot` what `want` holds.
void Upload(u32 slot, const RKGfxUniforms& want)
{
	Queue&              q    = Q();
	const ProgramSlots& s    = q.slots[slot];
	RKGfxUniforms&      have = q.uploaded[slot];
	const bool          all  = !q.uploadedKnown[slot];
	if (all || !Same(have.projection, want.projection))
		glUniformMatrix4fv(s.projection, 1, GL_FALSE, want.projection);
	if (all || !Same(have.view, want.view))
		glUniformMatrix4fv(s.view, 1, GL_FALSE, want.view);
	if (all || !Same(have.world, want.world))
		glUniformMatrix4fv(s.world, 1, GL_FALSE, want.world);
	if (all || !Same(have.blendColor, want.blendColor))
		glUniform4fv(s.blendColor, 1, want.blendColor);
	if (all || std::memcmp(&have.transparency, &want.transparency, sizeof want.transparency) != 0)
		glUniform1f(s.transparency, want.transparency);
	if (all || !Same(have.tint, want.tint))
		glUniform4fv(s.tint, 1, want.tint);
	if (s.textureOffset >= 0 && (all || !Same(have.textureOffset, want.textureOffset)))
		glUniform2fv(s.textureOffset, 1, want.textureOffset);
	have                   = want;
	q.uploadedKnown[slot] = true;
}

void SetBlend(u32 mode)
{
	if (mode == RK_GFX_BM_NONE)
		glDisable(GL_BLEND);
	else
	{
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, mode == RK_GFX_BM_ADD ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
	}
}

// The GL state the queue's draws change, as it was before they ran.
struct Restore
{
	GLint     program = 0, texture = 0, viewport[4] = {0, 0, 0, 0};
	GLboolean blending = GL_FALSE;
	GLint     blendSource = GL_ONE, blendDestination = GL_ZERO;
};

constexpr u32 kBlendUnknown = 0xFFFFFFFFu;

// Draws one kept draw with its own values, in program slot `slot`.
void Draw(const QueuedDraw& d, u32 slot, u32 blendMode, GLint& program, GLint& texture, GLint* viewport, u32& blend)
{
	Queue&              q = Q();
	const ProgramSlots& s = q.slots[slot];
	if (program != static_cast<GLint>(s.program))
	{
		glUseProgram(s.program);
		program = static_cast<GLint>(s.program);
	}
	Upload(slot, d.uniforms);
	if (!std::equal(d.viewport, d.viewport + 4, viewport))
	{
		glViewport(d.viewport[0], d.viewport[1], d.viewport[2], d.viewport[3]);
		std::copy(d.viewport, d.viewport + 4, viewport);
	}
	if (blend != blendMode)
	{
		SetBlend(blendMode);
		blend = blendMode;
	}
	if (texture != static_cast<GLint>(d.texture))
	{
		glBindTexture(GL_TEXTURE_2D, d.texture);
		texture = static_cast<GLint>(d.texture);
	}
	const RKGfxDrawFacts facts{d.program == RK_GFX_RM_TEXTURE ? d.pTexture : nullptr, d.program, slot == 3};
	if (q.observer != nullptr)
		q.observer(facts, false);

	const GLuint position = static_cast<GLuint>(s.position);
	glEnableVertexAttribArray(position);
	glBindBuffer(GL_ARRAY_BUFFER, d.buffers[0]);
	glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
	const bool   colour = d.program == RK_GFX_RM_COLOR;
	const GLuint other  = static_cast<GLuint>(colour ? s.colour : s.texCoord);
	glBindBuffer(GL_ARRAY_BUFFER, d.buffers[colour ? 1 : 2]);
	glEnableVertexAttribArray(other);
	glVertexAttribPointer(other, colour ? 4 : 2, GL_FLOAT, GL_FALSE, 0, nullptr);
	glDrawArrays(d.primitive, 0, d.count);
	glDisableVertexAttribArray(other);
	glDisableVertexAttribArray(position);
	glBindBuffer(GL_ARRAY_BUFFER, 0);

	if (q.observer != nullptr)
		q.observer(facts, true);
}

f32 OpaqueShareOf(GLuint texture)
{
	const auto found = Q().opaqueShare.find(texture);
	return found == Q().opaqueShare.end() ? 0.0f : found->second;
}

// Which draws go ahead; false when none does.
bool ChooseAhead(std::vector<QueuedDraw>& draws, bool haveOpaqueProgram)
{
	bool any = false;
	for (size_t i = 0; i < draws.size(); ++i)
	{
		QueuedDraw& d = draws[i];
		d.pass        = Pass::InOrder;
		if (d.primitive != GL_TRIANGLES || d.box.Empty())
			continue;
		f32  opaque = 0.0f;
		Pass pass   = Pass::InOrder;
		if (d.blendMode == RK_GFX_BM_NONE)
			opaque = d.box.Area(), pass = Pass::AheadWhole;
		else if (d.blendMode == RK_GFX_BM_BLEND && d.program == RK_GFX_RM_TEXTURE && haveOpaqueProgram &&
		         d.uniforms.transparency == 1.0f && d.uniforms.tint[3] == 1.0f)
			opaque = d.box.Area() * OpaqueShareOf(d.texture), pass = Pass::AheadOpaquePart;
		if (opaque < kMinOpaque)
			continue;
		f32 covered = 0.0f;
		for (size_t k = 0; k < i && covered < kMinCovered; ++k)
			covered += draws[k].box.Empty() ? d.box.Area() : draws[k].box.Meet(d.box).Area();
		if (covered < kMinCovered)
			continue;
		d.pass = pass;
		any    = true;
	}
	return any;
}
}  // namespace

void RKGfxQueueInit()
{
	Queue& q = Q();
	q.draws.clear();
	q.lastTexture = nullptr;
	q.depthUsed   = kDepthSteps;  // the first frame's clear comes first
	for (bool& known : q.uploadedKnown)
		known = false;
	FindSlots(q.slots[1], gShader.programs[1]);
	FindSlots(q.slots[2], gShader.programs[2]);
	FindSlots(q.slots[3], BuildOpaqueProgram(gShader.programs[2]));
	if (q.slots[3].program == 0)
		q.slots[3] = ProgramSlots{};
}

void RKGfxQueueExit()
{
	Queue& q = Q();
	q.draws.clear();
	if (q.slots[3].program != 0)
		glDeleteProgram(q.slots[3].program);
	q.slots[3] = ProgramSlots{};
	q.meshExtent.clear();
	q.opaqueShare.clear();
}

void RKGfxQueueNoteTexture(const RKGfxTexture* pTexture)
{
	Q().lastTexture = pTexture;
}

void RKGfxQueueNoteMesh(const RKGfxVertexList* pMesh, const RKGfxVertex* pVertices, u32 count)
{
	Box extent;
	for (u32 i = 0; i < count; ++i)
	{
		extent.minX = std::min(extent.minX, pVertices[i].x), extent.maxX = std::max(extent.maxX, pVertices[i].x);
		extent.minY = std::min(extent.minY, pVertices[i].y), extent.maxY = std::max(extent.maxY, pVertices[i].y);
	}
	if (count > 0)
		Q().meshExtent[pMesh->vboIds[0]] = extent;
}

void RKGfxQueueForgetMesh(const RKGfxVertexList* pMesh)
{
	RKGfxFlush();
	if (pMesh->vboIds != nullptr)
		Q().meshExtent.erase(pMesh->vboIds[0]);
}

void RKGfxQueueNoteTextureOpacity(GLuint texture, f32 opaqueShare)
{
	Q().opaqueShare[texture] = opaqueShare;
}

void RKGfxQueueForgetTexture(const RKGfxTexture* pTexture)
{
	RKGfxFlush();
	Queue& q = Q();
	q.opaqueShare.erase(*pTexture->pId);
	// the next draw compares its texture with the last one set
	if (q.lastTexture == pTexture)
		q.lastTexture = nullptr;
}

f32 RKGfxOpaqueShare(const u8* pPixels, int width, int height, int pitch)
{
	if (width <= 0 || height <= 0)
		return 0.0f;
	size_t opaque = 0;
	for (int y = 0; y < height; ++y)
	{
		const u8* row = pPixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
		for (int x = 0; x < width; ++x)
			opaque += row[x * 4 + 3] == 255;
	}
	return static_cast<f32>(static_cast<double>(opaque) / (static_cast<double>(width) * height));
}

void RKGfxObserveDraws(RKGfxDrawObserver observer)
{
	Q().observer = observer;
}

void RKGfxQueueMeshDraw(const RKGfxVertexList* pMesh, GLenum primitive)
{
	Queue&     q = Q();
	QueuedDraw d{};
	std::copy(pMesh->vboIds, pMesh->vboIds + 3, d.buffers);
	d.count     = static_cast<GLsizei>(pMesh->vertexCount);
	d.primitive = primitive;
	d.program   = gShader.GetCurrentProgram();
	d.blendMode = gShader.blendMode;
	GLint texture = 0;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
	d.texture  = static_cast<GLuint>(texture);
	d.pTexture = q.lastTexture != nullptr && *q.lastTexture->pId == d.texture ? q.lastTexture : nullptr;
	glGetIntegerv(GL_VIEWPORT, d.viewport);
	d.uniforms = gShader.values[d.program];
	const auto extent = q.meshExtent.find(d.buffers[0]);
	if (extent != q.meshExtent.end())
		d.box = ScreenBox(extent->second, d.uniforms);
	d.pass = Pass::InOrder;
	q.draws.push_back(d);
}

extern "C" void RKGfxFlush()
{
	Queue& q = Q();
	if (q.draws.empty())
		return;
	Restore before;
	glGetIntegerv(GL_CURRENT_PROGRAM, &before.program);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &before.texture);
	glGetIntegerv(GL_VIEWPORT, before.viewport);
	before.blending = glIsEnabled(GL_BLEND);
	glGetIntegerv(GL_BLEND_SRC_RGB, &before.blendSource);
	glGetIntegerv(GL_BLEND_DST_RGB, &before.blendDestination);
	// what the GL holds now is what the setters last sent
	q.uploaded[1] = gShader.values[1], q.uploadedKnown[1] = true;
	q.uploaded[2] = gShader.values[2], q.uploadedKnown[2] = true;

	GLint program = before.program, texture = before.texture, viewport[4];
	std::copy(before.viewport, before.viewport + 4, viewport);
	u32 blend = kBlendUnknown;

	std::vector<QueuedDraw>& draws = q.draws;
	const bool               ahead = ChooseAhead(draws, q.slots[3].program != 0);
	if (!ahead)
	{
		for (const QueuedDraw& d : draws)
			Draw(d, d.program, d.blendMode, program, texture, viewport, blend);
	}
	else
	{
		if (q.depthUsed + draws.size() > kDepthSteps)
		{
			glDepthMask(GL_TRUE);
			glClear(GL_DEPTH_BUFFER_BIT);
			q.depthUsed = 0;
		}
		const auto depthOf = [&](size_t i) { return 1.0 - static_cast<double>(q.depthUsed + i + 1) * kDepthStep; };
		glEnable(GL_DEPTH_TEST);
		glDepthFunc(GL_LESS);
		glDepthMask(GL_TRUE);
		// nearest first: a pixel an occluder has claimed is not written twice
		for (size_t i = draws.size(); i-- > 0;)
		{
			const QueuedDraw& d = draws[i];
			if (d.pass == Pass::InOrder)
				continue;
			glDepthRange(depthOf(i), depthOf(i));
			if (d.pass == Pass::AheadWhole)
				Draw(d, d.program, RK_GFX_BM_NONE, program, texture, viewport, blend);
			else  // alpha 1 blends to the source itself: no need to read the destination
				Draw(d, 3, RK_GFX_BM_NONE, program, texture, viewport, blend);
		}
		glDepthMask(GL_FALSE);
		for (size_t i = 0; i < draws.size(); ++i)
		{
			const QueuedDraw& d = draws[i];
			if (d.pass == Pass::AheadWhole)
				continue;
			glDepthRange(depthOf(i), depthOf(i));
			Draw(d, d.program, d.blendMode, program, texture, viewport, blend);
		}
		q.depthUsed += static_cast<u32>(draws.size());
		glDepthRange(0.0, 1.0);
		glDepthMask(GL_TRUE);
		glDisable(GL_DEPTH_TEST);
	}
	draws.clear();

	// the GL as the setters left it
	for (u32 slot = 1; slot <= 2; ++slot)
		if (q.uploadedKnown[slot] && std::memcmp(&q.uploaded[slot], &gShader.values[slot], sizeof(RKGfxUniforms)) != 0)
		{
			glUseProgram(q.slots[slot].program);
			program = static_cast<GLint>(q.slots[slot].program);
			Upload(slot, gShader.values[slot]);
		}
	if (program != before.program)
		glUseProgram(static_cast<GLuint>(before.program));
	if (texture != before.texture)
		glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(before.texture));
	if (!std::equal(viewport, viewport + 4, before.viewport))
		glViewport(before.viewport[0], before.viewport[1], before.viewport[2], before.viewport[3]);
	if (blend != kBlendUnknown)
	{
		glBlendFunc(static_cast<GLenum>(before.blendSource), static_cast<GLenum>(before.blendDestination));
		if (before.blending)
			glEnable(GL_BLEND);
		else
			glDisable(GL_BLEND);
	}
}

// A new frame's clear empties the depth buffer too.
void RKGfxQueueFrameCleared()
{
	Q().depthUsed = 0;
}
