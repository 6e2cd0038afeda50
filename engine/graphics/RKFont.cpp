// Bitmap fonts (FreeType glyphs compiled into display lists) and the debug
// shapes.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "RKGfxInternal.h"
#include "RKMath.h"
#include "RKSystem.h"

namespace
{
// Glyphs are made for codes 32 through 127, one display list per code, so a font is a run of 96
// consecutive lists starting at the number RKGfxCreateFont returns.
const int  kFontFirstChar = 32;
const int  kFontCharCount = 96;
const char kFallbackFace[] = "DejaVu Sans Mono";
// The last candidate OpenFace tries: a fixed path used as it stands, without fontconfig, for when
// neither face name leads to a file.
const char kFallbackFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The font file fontconfig picks for a face name, weight and slant.
std::string MatchFontFile(const char* pFaceName, bool bold, bool italic)
{
	// Stays empty when fontconfig cannot start, finds no match, or the match names no file;
	// OpenFace skips empty candidates.
	std::string file;
	if (!FcInit())
		return file;
	FcPattern* pPattern = FcPatternCreate();
	FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pFaceName));
	FcPatternAddInteger(pPattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_THIN);
	FcPatternAddInteger(pPattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
	// Fontconfig's configured and default substitutions fill in the pattern's remaining properties
	// before the match, as FcFontMatch expects.
	FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
	FcDefaultSubstitute(pPattern);
	FcResult   result;
	FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
	if (pMatch != nullptr)
	{
		FcChar8* pFile = nullptr;
		if (FcPatternGetString(pMatch, FC_FILE, 0, &pFile) == FcResultMatch && pFile != nullptr)
			file = reinterpret_cast<const char*>(pFile);
		FcPatternDestroy(pMatch);
	}
	FcPatternDestroy(pPattern);
	return file;
}

FT_Face OpenFace(FT_Library library, const char* pFaceName, bool bold, bool italic)
{
	FT_Face                  face = nullptr;
	// Tried in order: the asked face, the fallback face through fontconfig, then the fixed
	// fallback path; the first file FreeType opens wins, and nullptr means none opened.
	std::vector<std::string> candidates;
	if (pFaceName != nullptr && pFaceName[0] != '\0')
		candidates.push_back(MatchFontFile(pFaceName, bold, italic));
	candidates.push_back(MatchFontFile(kFallbackFace, bold, italic));
	candidates.push_back(kFallbackFile);
	// Fontconfig only names the files: it is let go here, as FreeType is once
	// the font is made, so it keeps nothing (its configuration, its caches)
	// between fonts or at exit.
	FcFini();
	for (const std::string& file : candidates)
		if (!file.empty() && FT_New_Face(library, file.c_str(), 0, &face) == 0)
			return face;
	return nullptr;
}

// One glyph as a bitmap display list: drawn at the raster position, which it
// then advances.
void CompileGlyph(FT_Face face, u32 list, int code)
{
	glNewList(list, GL_COMPILE);
	if (face != nullptr && FT_Load_Char(face, static_cast<FT_ULong>(code),
	                                    FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) == 0)
	{
		const FT_GlyphSlot  slot   = face->glyph;
		const FT_Bitmap&    bitmap = slot->bitmap;
		const int           width  = static_cast<int>(bitmap.width);
		const int           rows   = static_cast<int>(bitmap.rows);
		// Monochrome rows hold one bit per pixel, rounded up to whole bytes: a glyph 10 pixels
		// wide takes 2 bytes a row.
		const int           stride = (width + 7) / 8;
		std::vector<GLubyte> bits(static_cast<size_t>(stride) * static_cast<size_t>(rows) + 1, 0);
		// FreeType gives the top row first; the bitmap wants the bottom row first.
		for (int row = 0; row < rows; ++row)
		{
			const unsigned char* pSource = bitmap.buffer + row * bitmap.pitch;
			// With a negative pitch FreeType's buffer starts at the bottom row, so the top row is
			// read from the far end instead.
			if (bitmap.pitch < 0)
				pSource = bitmap.buffer + (rows - 1 - row) * -bitmap.pitch;
			for (int b = 0; b < stride; ++b)
				bits[static_cast<size_t>((rows - 1 - row) * stride + b)] = pSource[b];
		}
		// glBitmap puts the bitmap's origin at the raster position minus (xorig, yorig): negating
		// bitmap_left shifts the glyph right by its bearing, and rows minus bitmap_top drops its
		// lower part below the baseline. The advance is in 26.6 fixed point, so 640 moves the
		// raster position 10 pixels right.
		glBitmap(width, rows, static_cast<GLfloat>(-slot->bitmap_left),
		         static_cast<GLfloat>(rows - slot->bitmap_top),
		         static_cast<GLfloat>(slot->advance.x) / 64.0f, 0.0f, bits.data());
	}
	// When the face is missing or the character fails to load, the list is still made, empty, so
	// every code from 32 to 127 has a list to call.
	glEndList();
}

void SetBuilderEntry(u32 index, f32 x, f32 y, f32 z, u32 color)
{
	gRKGfxVertexBuffer[index].x     = x;
	gRKGfxVertexBuffer[index].y     = y;
	gRKGfxVertexBuffer[index].z     = z;
	gRKGfxVertexBuffer[index].color = color;
}
}  // namespace

extern "C" {

u32 RKGfxCreateFont(const char* pFaceName, int height, bool bold, bool italic)
{
	// The lists are reserved before any font work, so a font number comes back even when no face
	// opens.
	const u32 font = glGenLists(kFontCharCount);

	FT_Library library = nullptr;
	FT_Face    face    = nullptr;
	if (FT_Init_FreeType(&library) == 0)
	{
		face = OpenFace(library, pFaceName, bold, italic);
		// A height of 0 asks for 16 pixels; a negative height uses its absolute value.
		const int pixels = height != 0 ? std::abs(height) : 16;
		if (face != nullptr && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
		{
			FT_Done_Face(face);
			face = nullptr;
		}
	}
	if (face == nullptr)
		std::fprintf(stderr, "RKGfxCreateFont: no font for \"%s\"; its text stays empty\n",
		             pFaceName != nullptr ? pFaceName : "");

	// Rows are read byte-packed, without padding and most significant bit first, which is how
	// CompileGlyph lays out the bits; the caller's unpack settings return at the pop.
	glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
	for (int i = 0; i < kFontCharCount; ++i)
		CompileGlyph(face, font + static_cast<u32>(i), kFontFirstChar + i);
	glPopClientAttrib();

	// Each compiled display list holds its own copy of the bitmap data, so the face and library
	// are freed once the glyphs are compiled.
	if (face != nullptr)
		FT_Done_Face(face);
	if (library != nullptr)
		FT_Done_FreeType(library);
	return font;
}

void RKGfxDestroyFont(u32 font)
{
	glDeleteLists(font, kFontCharCount);
}

void RKGfxPrint(u32 font, const char* pFormat, int x, int y, f32 red, f32 green, f32 blue, ...)
{
	RKGfxFlush();  // text is drawn at once, over what was drawn before it
	if (pFormat == nullptr)
		return;

	// Text may start up to one view left of and one view below the view.
	const int w      = gRKWinWidth;
	const int h      = gRKWinHeight;
	const int left   = static_cast<int>(gRKCamPosX - static_cast<f32>(w / 2) + 1.0f);
	const int right  = static_cast<int>(gRKCamPosX + static_cast<f32>(w / 2) - 1.0f);
	const int bottom = static_cast<int>(gRKCamPosY - static_cast<f32>(h / 2) + 1.0f);
	const int top    = static_cast<int>(gRKCamPosY + static_cast<f32>(h / 2) - 1.0f);
	// With an 800-wide view and the camera at x 0, left is -399 and right 399, so text is kept
	// when x lies between -1199 and 399; the vertical test works the same way with the height.
	if (x < left - w || x > right || y < bottom - h || y > top)
		return;

	const int scaledW = static_cast<int>(static_cast<f32>(w) * gRKWinScaleX);
	const int scaledH = static_cast<int>(static_cast<f32>(h) * gRKWinScaleY);

	RKGfxSetPosition(0.0f, 0.0f);
	RKGfxSetBlendColor(red, green, blue, 1.0f);

	// at most 255 characters; the font has lists for codes 32 to 127 only
	char    text[256];
	va_list args;
	va_start(args, blue);
	// Output longer than 255 characters is cut off, and the buffer always ends with a zero.
	std::vsnprintf(text, sizeof text, pFormat, args);
	va_end(args);
	GLubyte codes[256];
	GLsizei count = 0;
	for (const char* p = text; *p != '\0'; ++p)
	{
		const unsigned char code = static_cast<unsigned char>(*p);
		// Characters outside 32 to 127, including bytes above 127, are dropped rather than drawn.
		if (code >= kFontFirstChar && code < kFontFirstChar + kFontCharCount)
			codes[count++] = code;
	}

	// The glyphs are drawn without a program, in the text's own colour, from
	// the window position of the world point: text that starts outside the
	// window still shows its visible part.
	const f32 windowX = (static_cast<f32>(x) - gRKCamPosX) * gRKWinScaleX + static_cast<f32>(scaledW) * 0.5f;
	const f32 windowY = (static_cast<f32>(y) - gRKCamPosY) * gRKWinScaleY + static_cast<f32>(scaledH) * 0.5f;
	const u32 program = gShader.GetCurrentProgram();
	glUseProgram(0);
	// The list base and the current colour and raster position are put back by glPopAttrib, so the
	// text's own settings do not outlive the call.
	glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT);
	glColor4f(red, green, blue, 1.0f);
	// glWindowPos2f takes window pixels and skips the matrices: text at the camera's own point
	// starts at the centre, (scaledW / 2, scaledH / 2).
	glWindowPos2f(windowX, windowY);
	// With the base lowered by 32, each code c calls list font + c - 32, the glyph CompileGlyph
	// made for it.
	glListBase(font - static_cast<u32>(kFontFirstChar));
	glCallLists(count, GL_UNSIGNED_BYTE, codes);
	glPopAttrib();
	// Render mode 0 stands for no program, so only a program that was current before is made
	// current again.
	if (program != 0)
		glUseProgram(gShader.programs[program]);

	RKGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
	glViewport(0, 0, scaledW, scaledH);
	RKGfxUploadMatrix("uVMatrix", RKGfxViewMatrix(gRKWinScaleX, gRKWinScaleY));
}

void RKGfxPoint(f32 x, f32 y, f32 z, u32 color)
{
	// Only builder entry 0 is written; the builder's vertex count is left as it is.
	SetBuilderEntry(0, x, y, z, color);
}

void RKGfxLine(f32 x0, f32 y0, f32 z0, f32 r0, f32 g0, f32 b0, f32 a0,
               f32 x1, f32 y1, f32 z1, f32 r1, f32 g1, f32 b1, f32 a1)
{
	RKGfxFlush();
	const GLfloat positions[6] = {x0, y0, z0, x1, y1, z1};
	const GLfloat colors[8]    = {r0, g0, b0, a0, r1, g1, b1, a1};

	glBindBuffer(GL_ARRAY_BUFFER, 0);
	const GLuint position = static_cast<GLuint>(gShader.GetAttribLocation("aPosition"));
	glEnableVertexAttribArray(position);
	glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, positions);
	// The line is drawn only while the colour program is current, since its colours come from the
	// aColor attribute; otherwise only the position attribute is set and cleared.
	if (gShader.GetCurrentProgram() == RK_GFX_RM_COLOR)
	{
		const GLuint color = static_cast<GLuint>(gShader.GetAttribLocation("aColor"));
		glEnableVertexAttribArray(color);
		glVertexAttribPointer(color, 4, GL_FLOAT, GL_FALSE, 0, colors);
		glDrawArrays(GL_LINES, 0, 2);
		glDisableVertexAttribArray(color);
	}
	glDisableVertexAttribArray(position);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RKGfxTri(f32 x0, f32 y0, f32 z0, u32 c0,
              f32 x1, f32 y1, f32 z1, u32 c1,
              f32 x2, f32 y2, f32 z2, u32 c2)
{
	SetBuilderEntry(0, x0, y0, z0, c0);
	SetBuilderEntry(1, x1, y1, z1, c1);
	SetBuilderEntry(2, x2, y2, z2, c2);
}

void RKGfxQuad(f32 x0, f32 y0, f32 z0, u32 c0,
               f32 x1, f32 y1, f32 z1, u32 c1,
               f32 x2, f32 y2, f32 z2, u32 c2,
               f32 x3, f32 y3, f32 z3, u32 c3)
{
	// strip order: the third and fourth corners swap places
	SetBuilderEntry(0, x0, y0, z0, c0);
	// A quad given around its edge as 0, 1, 2, 3 becomes the strip 0, 1, 3, 2, whose two triangles
	// cover the same area.
	SetBuilderEntry(1, x1, y1, z1, c1);
	SetBuilderEntry(2, x3, y3, z3, c3);
	SetBuilderEntry(3, x2, y2, z2, c2);
}

void RKGfxBox(f32 x, f32 y, f32 z, f32 width, f32 height, f32 depth, u32 topColor, u32 bottomColor)
{
	const f32 a = width * 0.5f;
	const f32 b = height * 0.5f;
	const f32 d = depth * 0.5f;
	// Each entry is a corner half the given sizes from the centre on each axis; corners at y + b
	// take topColor and those at y - b bottomColor.
	SetBuilderEntry(0, x + a, y + b, z + d, topColor);
	SetBuilderEntry(1, x - a, y - b, z + d, bottomColor);
	SetBuilderEntry(2, x + a, y - b, z + d, bottomColor);
	SetBuilderEntry(3, x + a, y - b, z - d, bottomColor);
	SetBuilderEntry(4, x + a, y + b, z - d, topColor);
	SetBuilderEntry(5, x - a, y + b, z - d, topColor);
	SetBuilderEntry(6, x - a, y + b, z + d, topColor);
	SetBuilderEntry(7, x - a, y - b, z + d, bottomColor);
}

void RKGfxSphere(f32 x, f32 y, f32 z, f32 radius, u32 c0, u32 c1, u32 slices)
{
	// Slices are held between 4 and 32, and q = n / 4 bands lie on each side of the equator: 10
	// slices give q 2, so four latitude steps of pi/4 span pole to pole.
	const u32 n       = slices < 4 ? 4 : (slices > 32 ? 32 : slices);
	const int q       = static_cast<int>(n / 4);
	const f32 stepLat = 3.1415925f / static_cast<f32>(2 * q);
	const f32 stepLon = 6.283185f / static_cast<f32>(n);

	u32 entry = 0;
	// Each band writes a pair for every longitude 0 through n, the last closing the circle at 2
	// pi, upper row first: 8 slices give 4 bands of 9 pairs, 72 entries.
	for (int i = -q; i < q; ++i)
	{
		for (u32 j = 0; j <= n; ++j)
		{
			const f32 lon = static_cast<f32>(j) * stepLon;
			for (int row : {i + 1, i})
			{
				const f32 lat = static_cast<f32>(row) * stepLat;
				const f32 px  = x + radius * RKCos(lat) * RKSin(lon);
				const f32 py  = y + radius * RKSin(lat);
				const f32 pz  = z + radius * RKCos(lat) * RKCos(lon);
				// The colour runs from c0 at the equator (t 0) to c1 at either pole (t 1).
				const f32 t   = static_cast<f32>(std::abs(row)) / static_cast<f32>(q);
				SetBuilderEntry(entry++, px, py, pz, RKGfxColInterp(c0, c1, t));
			}
		}
	}
}

void RKGfxCone(f32, f32, f32, f32, f32, f32, f32, u32, u32, u32)
{
}

void RKGfxAxis(f32 length)
{
	// A sphere at the origin with three lines from it, red along x, green along y and blue along
	// z, each reaching 0.8 of length, with a cone call for each remaining tip.
	RKGfxSphere(0.0f, 0.0f, 0.0f, 0.1f * length, 0xFF808080u, 0xFFFFFFFFu, 8);
	const f32 tip = 0.8f * length;
	RKGfxLine(0, 0, 0, 1, 0, 0, 1, tip, 0, 0, 1, 0, 0, 1);
	RKGfxLine(0, 0, 0, 0, 1, 0, 1, 0, tip, 0, 0, 1, 0, 1);
	RKGfxLine(0, 0, 0, 0, 0, 1, 1, 0, 0, tip, 0, 0, 1, 1);
	const f32 r = 0.1f * length;
	RKGfxCone(tip, 0, 0, length, 0, 0, r, 0xFF808080u, 0xFFFFFFFFu, 8);
	RKGfxCone(0, tip, 0, 0, length, 0, r, 0xFF808080u, 0xFFFFFFFFu, 8);
	RKGfxCone(0, 0, tip, 0, 0, length, r, 0xFF808080u, 0xFFFFFFFFu, 8);
}

u32 RKGfxColInterp(u32 c0, u32 c1, f32 t)
{
	t = RKClamp(t, 0.0f, 1.0f);
	if (std::isnan(t))
		t = 0.0f;   // a NaN weight would make the byte conversion undefined
	u32 result = 0;
	// Each byte is mixed on its own, from the top byte at shift 24 down: 0xFF000000 and 0xFFFFFFFF
	// at t 0.5 give 127.5 in each lower byte, truncated to 0xFF7F7F7F.
	for (int shift = 24; shift >= 0; shift -= 8)
	{
		const int a     = static_cast<int>((c0 >> shift) & 0xFF);
		const int b     = static_cast<int>((c1 >> shift) & 0xFF);
		int       value = static_cast<int>(static_cast<f32>(a) + static_cast<f32>(b - a) * t);
		value           = value < 0 ? 0 : (value > 255 ? 255 : value);
		result |= static_cast<u32>(value) << shift;
	}
	return result;
}

}  // extern "C"
