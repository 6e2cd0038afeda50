// Textures: images decoded to 32-bit RGBA and held as GL textures with
// nearest filtering; the image's top row is at v = 0.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>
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

// An image decoded to RGBA, or why it could not be. Decoding touches no GL
// state, so it may run on any thread.
struct DecodedImage
{
	SDL_Surface* pSurface = nullptr;
	std::string  error;
	f32          opaqueShare = 1.0f;  // the placeholder is opaque
};

DecodedImage Decode(const std::string& path)
{
	DecodedImage image;
	image.pSurface = IMG_Load(path.c_str());
	// an image with alpha decodes straight to RGBA; anything else is converted
	if (image.pSurface != nullptr && image.pSurface->format->format != SDL_PIXELFORMAT_RGBA32)
	{
		SDL_Surface* pRgba = SDL_ConvertSurfaceFormat(image.pSurface, SDL_PIXELFORMAT_RGBA32, 0);
		SDL_FreeSurface(image.pSurface);
		image.pSurface = pRgba;
	}
	if (image.pSurface != nullptr && (image.pSurface->w <= 0 || image.pSurface->h <= 0))
	{
		SDL_FreeSurface(image.pSurface);
		image.pSurface = nullptr;
	}
	if (image.pSurface == nullptr)
		image.error = IMG_GetError();
	else
	{
		SDL_LockSurface(image.pSurface);
		image.opaqueShare = RKGfxOpaqueShare(static_cast<const u8*>(image.pSurface->pixels), image.pSurface->w,
		                                     image.pSurface->h, image.pSurface->pitch);
		SDL_UnlockSurface(image.pSurface);
	}
	return image;
}

// The texture of a decoded image (the placeholder if it failed), made on the
// GL thread; frees the image. Leaves no texture bound.
RKGfxTexture* Upload(const char* pFileName, DecodedImage& image)
{
	if (image.pSurface == nullptr)
		std::fprintf(stderr, "RKGfxTextureLoad: cannot load image \"%s\" (%s); using a placeholder\n",
		             pFileName, image.error.c_str());
	RKGfxTexture* pTexture = NewTexture();
	std::memcpy(pTexture->name, pFileName, std::strlen(pFileName) + 1);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	if (image.pSurface != nullptr)
	{
		SDL_LockSurface(image.pSurface);
		glPixelStorei(GL_UNPACK_ROW_LENGTH, image.pSurface->pitch / 4);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.pSurface->w, image.pSurface->h, 0, GL_RGBA,
		             GL_UNSIGNED_BYTE, image.pSurface->pixels);
		glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
		SDL_UnlockSurface(image.pSurface);
		SDL_FreeSurface(image.pSurface);
		image.pSurface = nullptr;
	}
	else
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kPlaceholderPixel);
	glBindTexture(GL_TEXTURE_2D, 0);
	RKGfxQueueNoteTextureOpacity(*pTexture->pId, image.opaqueShare);
	return pTexture;
}

bool NameFits(const char* pFileName)
{
	return pFileName != nullptr && std::strlen(pFileName) <= 255;
}
}  // namespace

extern "C" {

void RKGfxTextureInitialize(RKGfxTexture* pTexture)
{
	pTexture->pId = new u32(0);
}

RKGfxTexture* RKGfxTextureLoad(const char* pFileName)
{
	if (!NameFits(pFileName))
		return nullptr;
	DecodedImage image = Decode(rkplat::FindAssetFile(pFileName).string());
	return Upload(pFileName, image);
}

void RKGfxTextureLoadMany(const char* const* pFileNames, RKGfxTexture** pTextures, u32 count)
{
	// found on this thread: the asset lookup's cache is not shared
	std::vector<std::string> paths(count);
	for (u32 i = 0; i < count; ++i)
		if (NameFits(pFileNames[i]))
			paths[i] = rkplat::FindAssetFile(pFileNames[i]).string();

	// Decoding is most of a texture's cost. The workers take the images in
	// order and this thread uploads each as soon as it is ready, so few
	// decoded images wait at a time.
	std::vector<std::promise<DecodedImage>> decoded(count);
	std::vector<std::future<DecodedImage>>  ready;
	for (std::promise<DecodedImage>& image : decoded)
		ready.push_back(image.get_future());
	std::atomic<u32> next{0};
	const auto       decodeNext = [&] {
		for (u32 i = next++; i < count; i = next++)
			decoded[i].set_value(NameFits(pFileNames[i]) ? Decode(paths[i]) : DecodedImage{});
		// SDL frees the error text of a thread it did not start only when
		// asked: a worker that met a missing image would leave it behind
		SDL_TLSCleanup();
	};
	const u32                workers = std::min(count, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
	std::vector<std::thread> threads;
	for (u32 k = 0; k < workers; ++k)
		threads.emplace_back(decodeNext);

	for (u32 i = 0; i < count; ++i)
	{
		DecodedImage image = ready[i].get();
		pTextures[i]       = NameFits(pFileNames[i]) ? Upload(pFileNames[i], image) : nullptr;
	}
	for (std::thread& thread : threads)
		thread.join();
}

void RKGfxTextureSet(RKGfxTexture* pTexture, f32 offsetU, f32 offsetV)
{
	RKGfxQueueNoteTexture(pTexture);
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
	{
		GLfloat* offset = gShader.values[gShader.current].textureOffset;
		offset[0]       = ReduceOffset(offsetU);
		offset[1]       = ReduceOffset(offsetV);
		glUniform2f(gShader.GetUniformLocation("uTextureOffset"), offset[0], offset[1]);
	}
	RK_CHECK_GL_ERROR("RKGfxTextureSet");
}

void RKGfxTextureUnload(RKGfxTexture* pTexture)
{
	if (pTexture == nullptr)
		return;
	RKGfxQueueForgetTexture(pTexture);  // a kept draw may still sample it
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
	if (pPixels != nullptr)
		RKGfxQueueNoteTextureOpacity(*pTexture->pId, RKGfxOpaqueShare(pPixels, width, height, width * 4));
	return pTexture;
}

void RKGfxSetTextureMode(u32 mode)
{
	RKGfxFlush();  // the kept draws sample with the filter they were made with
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
