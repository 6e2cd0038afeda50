// Basic value types shared by the whole Rook Engine interface.
#pragma once

#include <cstdint>

typedef std::int8_t   s8;
typedef std::uint8_t  u8;
typedef std::int16_t  s16;
typedef std::uint16_t u16;
typedef std::int32_t  s32;
typedef std::uint32_t u32;
typedef std::int64_t  s64;
typedef std::uint64_t u64;
typedef float         f32;
typedef double        f64;

// A point or direction in the plane; y grows upward in the game's world.
struct RKVec2
{
	f32 x, y;
};

// 3 by 3 matrix stored row after row (m[row][column]); it acts on column
// vectors, so the translation sits in m[0][2] and m[1][2].
struct RKMtx33
{
	f32 m[3][3];
};

// Axis-aligned box: min is the corner with the smaller x and y.
struct AABB
{
	RKVec2 min;
	RKVec2 max;
};

// Renderer handles, defined by the graphics module.
struct RKGfxVertexList;
struct RKGfxTexture;
