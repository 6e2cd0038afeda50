// A captured frame read back from its PNG, for tests that look at what a
// screen showed.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

struct Image
{
	int                width = 0, height = 0;
	std::vector<Uint8> rgba;  // top row first

	std::array<int, 3> At(int x, int y) const
	{
		const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
		return {rgba[i], rgba[i + 1], rgba[i + 2]};
	}
	// The brightest of the three channels.
	int Brightness(int x, int y) const
	{
		const std::array<int, 3> c = At(x, y);
		return std::max({c[0], c[1], c[2]});
	}
	bool Lit(int x, int y, int above = 8) const { return Brightness(x, y) > above; }
	// Mean brightness (0..255) of the pixels x0..x1-1 by y0..y1-1.
	double MeanOver(int x0, int y0, int x1, int y1) const
	{
		double sum   = 0.0;
		long   count = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x, ++count)
				sum += Brightness(x, y);
		return count ? sum / static_cast<double>(count) : 0.0;
	}
	// Mean brightness of the square of 2r + 1 pixels around (cx, cy).
	double Mean(int cx, int cy, int r = 6) const
	{
		double sum = 0;
		int    n   = 0;
		for (int y = std::max(0, cy - r); y <= std::min(height - 1, cy + r); ++y)
			for (int x = std::max(0, cx - r); x <= std::min(width - 1, cx + r); ++x, ++n)
				sum += Brightness(x, y);
		return n ? sum / n : 0.0;
	}
};

// An empty image when the file cannot be read.
inline Image LoadPng(const std::filesystem::path& file)
{
	Image        image;
	SDL_Surface* loaded = IMG_Load(file.c_str());
	if (!loaded)
		return image;
	SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
	SDL_FreeSurface(loaded);
	if (!rgba)
		return image;
	image.width  = rgba->w;
	image.height = rgba->h;
	image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
	for (int row = 0; row < rgba->h; ++row)
		std::memcpy(&image.rgba[static_cast<size_t>(row) * static_cast<size_t>(rgba->w) * 4],
		            static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch),
		            static_cast<size_t>(rgba->w) * 4);
	SDL_FreeSurface(rgba);
	return image;
}
