// Textures: images decoded to 32-bit RGBA and held as GL textures with
// nearest filtering; the image's top row is at v = 0.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "Platform.h"
#include "RKGfxInternal.h"

namespace
{
// Stands in for an image that is missing or cannot be decoded, so a level
// still loads; opaque magenta makes the gap easy to spot.
const u8 kPlaceholderPixel[4] = {0xFF, 0x00, 0xFF, 0xFF};

// Brings an offset above 1.0 into (0, 1] by whole steps of 1.0, as
// subtracting 1.0 until it is no more than 1.0 would, but in one step.
// Values of 1.0 or less stay as they are; a non-finite offset counts as 0.
f32 ReduceOffset(f32 offset)
{
	if (!std::isfinite(offset))
		return 0.0f;
	if (offset <= 1.0f)
		return offset;
	const f32 fraction = offset - std::floor(offset);
	return fraction == 0.0f ? 1.0f : fraction;
}

RKGfxTexture* NewTexture()
{
	RKGfxTexture* pTexture = new RKGfxTexture{};
	RKGfxTextureInitialize(pTexture);
	glGenTextures(1, pTexture->pId);
	glBindTexture(GL_TEXTURE_2D, *pTexture->pId);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	return pTexture;
}
}  // namespace

extern "C" {

void RKGfxTextureInitialize(RKGfxTexture* pTexture)
{
	pTexture->pId = new u32(0);
}

RKGfxTexture* RKGfxTextureLoad(const char* pFileName)
{
	if (pFileName == nullptr)
		return nullptr;
	const size_t length = std::strlen(pFileName);
	if (length > 255)
		return nullptr;

	// Decode first: a failure must leave no GL texture bound.
	std::vector<u8> pixels;
	int             width  = 1;
	int             height = 1;
	const std::string path = rkplat::FindAssetFile(pFileName).string();
	SDL_Surface*    pImage = IMG_Load(path.c_str());
	SDL_Surface*    pRgba  = pImage ? SDL_ConvertSurfaceFormat(pImage, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
	if (pRgba != nullptr && pRgba->w > 0 && pRgba->h > 0)
	{
		width  = pRgba->w;
		height = pRgba->h;
		pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
		SDL_LockSurface(pRgba);
		for (int row = 0; row < height; ++row)
			std::memcpy(&pixels[static_cast<size_t>(row) * static_cast<size_t>(width) * 4],
			            static_cast<const u8*>(pRgba->pixels) + static_cast<size_t>(row) * static_cast<size_t>(pRgba->pitch),
			            static_cast<size_t>(width) * 4);
		SDL_UnlockSurface(pRgba);
	}
	else
	{
		std::fprintf(stderr, "RKGfxTextureLoad: cannot load image \"%s\" (%s); using a placeholder\n",
		             pFileName, IMG_GetError());
		pixels.assign(kPlaceholderPixel, kPlaceholderPixel + 4);
	}
	if (pRgba != nullptr)
		SDL_FreeSurface(pRgba);
	if (pImage != nullptr)
		SDL_FreeSurface(pImage);

	RKGfxTexture* pTexture = NewTexture();
	std::memcpy(pTexture->name, pFileName, length + 1);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	glBindTexture(GL_TEXTURE_2D, 0);
	return pTexture;
}

void RKGfxTextureSet(RKGfxTexture* pTexture, f32 offsetU, f32 offsetV)
{
	if (pTexture == nullptr)
	{
		glBindTexture(GL_TEXTURE_2D, 0);
		return;
	}
	const int sampler = gShader.GetUniformLocation("uTexture");
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, *pTexture->pId);
	if (RKGfxHasProgram())
		glUniform1i(sampler, 0);
	RK_CHECK_GL_ERROR("RKGfxTextureSet");

	if (RKGfxHasProgram())
		glUniform2f(gShader.GetUniformLocation("uTextureOffset"), ReduceOffset(offsetU), ReduceOffset(offsetV));
	RK_CHECK_GL_ERROR("RKGfxTextureSet");
}

void RKGfxTextureUnload(RKGfxTexture* pTexture)
{
	if (pTexture == nullptr)
		return;
	glDeleteTextures(1, pTexture->pId);
	delete pTexture->pId;
	delete pTexture;
}

RKGfxTexture* RKGfxTextureLoadFromMemory(u8* pPixels, int width, int height)
{
	RKGfxTexture* pTexture = NewTexture();
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pPixels);
	glBindTexture(GL_TEXTURE_2D, 0);
	return pTexture;
}

void RKGfxSetTextureMode(u32 mode)
{
	GLint filter;
	if (mode == RK_GFX_TM_NEAREST)
		filter = GL_NEAREST;
	else if (mode == RK_GFX_TM_LINEAR)
		filter = GL_LINEAR;
	else
	{
		std::printf("Unsupported texture mode!\n");
		return;
	}
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void RKGfxSaveTextureToFile(RKGfxTexture* pTexture, const char* pFileName)
{
	if (pTexture != nullptr && pFileName != nullptr)
		std::printf("RKGfxSaveTextureToFile not supported in the OpenGL version of the Rook Engine!\n");
}

}  // extern "C"
