// Small helpers shared by the math tests.
#pragma once

#include "RKMath.h"

#include <gtest/gtest.h>

#include <cstring>

inline RKMtx33 Mtx(f32 a, f32 b, f32 c, f32 d, f32 e, f32 f, f32 g, f32 h, f32 i)
{
	return RKMtx33{{{a, b, c}, {d, e, f}, {g, h, i}}};
}

inline bool SameBits(const void* a, const void* b, std::size_t n)
{
	return std::memcmp(a, b, n) == 0;
}

// Exact element-wise comparison (so 0 and -0 count as equal).
inline void ExpectMtxEq(const RKMtx33& expected, const RKMtx33& actual)
{
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			EXPECT_EQ(expected.m[r][c], actual.m[r][c]) << "element [" << r << "][" << c << "]";
}

inline void ExpectVecEq(f32 x, f32 y, const RKVec2& v)
{
	EXPECT_EQ(x, v.x);
	EXPECT_EQ(y, v.y);
}
