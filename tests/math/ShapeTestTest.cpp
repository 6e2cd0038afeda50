/*
 * Checks the signed distance and overlap helpers for points, circles, rectangles and line
 * segments, mostly through tables whose loops run every query on each row. A rectangle is passed
 * as a centre with a full width and height. Distances are negative inside, zero on the boundary
 * and positive outside. The paired Test functions fix where touching counts: yes for a point or
 * circle against a circle, a point against a rectangle, and rectangle against rectangle; no for a
 * circle against a rectangle.
 */
#include "MathTestUtil.h"

#include <cmath>

namespace
{

// dist is the signed distance from p to the box centred on c. Inside, it is minus the depth to the
// nearest edge: the centre of a 4 by 2 box is 1 from its top and bottom edges, giving -1.
struct PointRectCase
{
	const char* name;
	RKVec2      p;
	RKVec2      c;
	f32         w, h;
	f32         dist;
	int         inside;
};

// 1.0000001 is the next float above 1, so the point is outside by that one-step gap of
// 1.1920929e-7. Off a corner, (4,5) is 3 and 4 beyond the corner at (1,1), giving 5.
const PointRectCase kPointRectCases[] = {
	{"centre of 4 by 2", {0, 0}, {0, 0}, 4, 2, -1.0f, 1},
	{"3 right of centre of 2 by 2", {3, 0}, {0, 0}, 2, 2, 2.0f, 0},
	{"near right edge", {10.75f, 5}, {10, 5}, 2, 2, -0.25f, 1},
	{"near left edge, off centre", {9.25f, 5.5f}, {10, 5}, 2, 2, -0.25f, 1},
	{"near bottom edge", {0.5f, -0.75f}, {0, 0}, 2, 2, -0.25f, 1},
	{"on right edge", {1, 0.5f}, {0, 0}, 2, 2, 0.0f, 1},
	{"on a corner", {-1, -1}, {0, 0}, 2, 2, 0.0f, 1},
	{"off a corner", {4, 5}, {0, 0}, 2, 2, 5.0f, 0},
	{"just above the top", {0, 1.0000001f}, {0, 0}, 2, 2, 1.1920929e-7f, 0},
};

TEST(RKPointToRect, DistanceAndTestTable)
{
	for (const PointRectCase& c : kPointRectCases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.dist, RKCalcDistPointToRect(&c.p, &c.c, c.w, c.h));
		EXPECT_EQ(c.inside, RKTestPointToRect(&c.p, &c.c, c.w, c.h));
		// For every row, the circle distance is expected to equal the point distance minus the
		// radius, exactly.
		EXPECT_EQ(c.dist - 0.5f, RKCalcDistCircleToRect(&c.p, 0.5f, &c.c, c.w, c.h));
	}
}

TEST(RKCircleToRect, TouchingIsNotOverlapping)
{
	RKVec2 rc{0, 0};
	RKVec2 touching{3, 0};  // 2 from the right edge of a 2 by 2 box
	// The circle touches the box with distance 0, yet the test reports no overlap; only a radius
	// just larger counts. A zero-radius circle whose centre is inside still overlaps.
	EXPECT_EQ(0.0f, RKCalcDistCircleToRect(&touching, 2.0f, &rc, 2, 2));
	EXPECT_EQ(0, RKTestCircleToRect(&touching, 2.0f, &rc, 2, 2));
	EXPECT_EQ(1, RKTestCircleToRect(&touching, 2.0001f, &rc, 2, 2));
	RKVec2 inside{0.5f, 0};
	EXPECT_EQ(1, RKTestCircleToRect(&inside, 0.0f, &rc, 2, 2));
}

TEST(RKCircles, TouchingCountsAsOverlapping)
{
	// (3,4) is 5 from the origin, so radii 2 and 3 just touch and count as overlapping. Radii 3
	// and 3 overlap by 1, which gives -1.
	RKVec2 a{0, 0}, b{3, 4};
	EXPECT_EQ(0.0f, RKCalcDistCircleToCircle(&a, 2.0f, &b, 3.0f));
	EXPECT_EQ(1, RKTestCircleToCircle(&a, 2.0f, &b, 3.0f));
	EXPECT_EQ(0, RKTestCircleToCircle(&a, 2.0f, &b, 2.9999f));
	EXPECT_EQ(-1.0f, RKCalcDistCircleToCircle(&a, 3.0f, &b, 3.0f));

	EXPECT_EQ(0.0f, RKCalcDistPointToCircle(&b, &a, 5.0f));
	EXPECT_EQ(1, RKTestPointToCircle(&b, &a, 5.0f));
	EXPECT_EQ(0, RKTestPointToCircle(&b, &a, 4.9999f));
	EXPECT_EQ(-5.0f, RKCalcDistPointToCircle(&a, &a, 5.0f));
}

// A normal is written only when the boxes overlap with positive depth. Its distance is minus the
// depth along the shallower axis, and the normal points from the second box back toward the first
// on that axis.
struct RectRectCase
{
	const char* name;
	RKVec2      c0;
	f32         w0, h0;
	RKVec2      c1;
	f32         w1, h1;
	f32         dist;
	bool        writesNormal;
	RKVec2      normal;
	int         overlaps;
};

// For the tall thin pair, the x overlap is 0.5+0.5 = 1 and the y overlap is 10-6 = 4, so x wins
// with -1. For different sizes, x gives 3-2.5 = 0.5 against 4 on y, so the result is -0.5.
// Touching and apart rows both give 0 with no normal.
const RectRectCase kRectRectCases[] = {
	{"edges touching on x", {0, 0}, 2, 2, {2, 0}, 2, 2, 0.0f, false, {}, 1},
	{"edges touching on y", {0, 0}, 2, 2, {0.5f, -2}, 2, 2, 0.0f, false, {}, 1},
	{"apart", {0, 0}, 2, 2, {5, 0}, 2, 2, 0.0f, false, {}, 0},
	{"x shallower, to the right", {0, 0}, 2, 2, {1, 0.5f}, 2, 2, -1.0f, true, {-1, 0}, 1},
	{"x shallower, to the left", {0, 0}, 2, 2, {-1, -0.5f}, 2, 2, -1.0f, true, {1, 0}, 1},
	{"y shallower, above", {0, 0}, 2, 2, {0.5f, 1}, 2, 2, -1.0f, true, {0, -1}, 1},
	{"y shallower, below", {0, 0}, 2, 2, {0.5f, -1}, 2, 2, -1.0f, true, {0, 1}, 1},
	{"tie keeps x", {0, 0}, 2, 2, {1, 1}, 2, 2, -1.0f, true, {-1, 0}, 1},
	{"tall thin pair", {0, 0}, 1, 10, {0, 6}, 1, 10, -1.0f, true, {-1, 0}, 1},
	{"different sizes", {10, 10}, 4, 2, {12.5f, 10}, 2, 6, -0.5f, true, {-1, 0}, 1},
};

TEST(RKRectToRect, DistanceNormalAndTestTable)
{
	for (const RectRectCase& c : kRectRectCases)
	{
		SCOPED_TRACE(c.name);
		// The normal starts at 7,7 so that an untouched normal can be told apart from a written
		// zero.
		RKVec2 normal{7.0f, 7.0f};
		EXPECT_EQ(c.dist, RKCalcDistRectToRect(&c.c0, c.w0, c.h0, &c.c1, c.w1, c.h1, &normal));
		if (c.writesNormal)
			ExpectVecEq(c.normal.x, c.normal.y, normal);
		else
			ExpectVecEq(7.0f, 7.0f, normal);
		// A null normal pointer must be accepted and must give the same distance. The overlap test
		// must also agree when the boxes are swapped.
		EXPECT_EQ(c.dist, RKCalcDistRectToRect(&c.c0, c.w0, c.h0, &c.c1, c.w1, c.h1, nullptr));
		EXPECT_EQ(c.overlaps, RKTestRectToRect(&c.c0, c.w0, c.h0, &c.c1, c.w1, c.h1));
		EXPECT_EQ(c.overlaps, RKTestRectToRect(&c.c1, c.w1, c.h1, &c.c0, c.w0, c.h0));
	}
}

// dist is measured to the nearest point on the segment, so points past either end measure to that
// endpoint. (5,4) is 3 and 4 from (2,0), giving 5.
struct SegCase
{
	const char* name;
	RKVec2      p, p0, p1;
	f32         dist;
};

const SegCase kSegCases[] = {
	{"above the middle", {1, 1}, {0, 0}, {2, 0}, 1.0f},
	{"before the start", {-1, 0}, {0, 0}, {2, 0}, 1.0f},
	{"beyond the end", {5, 4}, {0, 0}, {2, 0}, 5.0f},
	{"on the segment", {1.5f, 0}, {0, 0}, {2, 0}, 0.0f},
	{"degenerate segment", {3, 4}, {0, 0}, {0.000001f, 0}, 5.0f},
};

TEST(RKPointToLineSeg, DistanceTable)
{
	for (const SegCase& c : kSegCases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.dist, RKCalcDistPointToLineSeg(&c.p, &c.p0, &c.p1));
	}
	RKVec2 p{0, 2}, p0{0, 0}, p1{2, 2};
	// (0,2) projects onto (1,1) on the diagonal segment, giving a distance of sqrt 2.
	EXPECT_NEAR(1.4142135f, RKCalcDistPointToLineSeg(&p, &p0, &p1), 1e-6f);
}

TEST(RKPointToConvexPoly, IsNotImplemented)
{
	// Null pointers with a zero count are expected to return -1.
	EXPECT_EQ(-1.0f, RKCalcDistPointToConvexPoly(nullptr, nullptr, 0));
}

}  // namespace
