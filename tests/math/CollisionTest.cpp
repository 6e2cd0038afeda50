/*
 * Tests swept points and circles against a fixed segment and a fixed circle, in plain and
 * reflecting variants run against the same tables. t is the hit's fraction of the movement, and -1
 * means no hit. Contact is the hit position, for a circle its centre, and the reflected vector is
 * what the bounce writes. The kUntouched sentinel shows which outputs a call leaves unwritten.
 * Further tests check that outputs may be the very vectors passed as the movement.
 */
#include "MathTestUtil.h"

#include <cmath>

namespace
{

// A value no case geometry produces, so an output still equal to it was never written.
const RKVec2 kUntouched{123.0f, 456.0f};

// The floor segment (0, 0)-(10, 0), front side up.
class FloorSegment : public ::testing::Test
{
protected:
	// The fields are start, end, unit normal, and the line's offset along that normal. The raised
	// segment at y = 2 uses 2.0f.
	RKLineSegment2D seg{{0, 0}, {10, 0}, {0, 1}, 0.0f};
	RKVec2          contact  = kUntouched;
	RKVec2          reflect  = kUntouched;
};

// For segments, reflected is the movement left after the contact, mirrored in the line. "point
// slanted" runs (2,4) to (6,-4), hits (4,0) at t 0.5, and leaves (2,-4), which becomes (2,4).
struct SegmentCase
{
	const char* name;
	RKVec2      ps, pe;
	f32         radius;  // 0: the point tests
	f32         t;
	RKVec2      contact;
	RKVec2      reflected;  // kUntouched when no bounce
};

// A circle of radius 1 stops with its centre 1 from the line. From (5,5) down to (5,-5) it reaches
// y = 1 after 4 of 10, so t is 0.4, and the leftover (0,-6) reflects to (0,6). Starting on the
// line gives t 0 and a contact but no bounce.
const SegmentCase kSegmentCases[] = {
	{"point straight down", {5, 5}, {5, -5}, 0, 0.5f, {5, 0}, {0, 5}},
	{"point from behind", {5, -5}, {5, 5}, 0, 0.5f, {5, 0}, {0, -5}},
	{"point slanted", {2, 4}, {6, -4}, 0, 0.5f, {4, 0}, {2, 4}},
	{"point exactly at the end", {10, 5}, {10, -5}, 0, 0.5f, {10, 0}, {0, 5}},
	{"point exactly at the start", {0, 5}, {0, -5}, 0, 0.5f, {0, 0}, {0, 5}},
	{"point past the end", {11, 5}, {11, -5}, 0, -1.0f, kUntouched, kUntouched},
	{"point short of the line", {5, 5}, {5, 1}, 0, -1.0f, kUntouched, kUntouched},
	{"point behind, moving away", {5, -1}, {5, -5}, 0, -1.0f, kUntouched, kUntouched},
	{"point along the line", {0, 0}, {10, 0}, 0, -1.0f, kUntouched, kUntouched},
	{"point starting on the line", {5, 0}, {5, -5}, 0, 0.0f, {5, 0}, kUntouched},
	{"point ending on the line", {5, 4}, {5, 0}, 0, 1.0f, {5, 0}, {0, 0}},
	{"circle from the front", {5, 5}, {5, -5}, 1, 0.4f, {5, 1}, {0, 6}},
	{"circle from behind", {5, -5}, {5, 5}, 1, 0.4f, {5, -1}, {0, -6}},
	{"circle stays out of reach", {5, 5}, {5, 1.5f}, 1, -1.0f, kUntouched, kUntouched},
	{"circle centre past the end", {11, 5}, {11, -5}, 1, -1.0f, kUntouched, kUntouched},
	{"circle sliding along", {0, 0.5f}, {10, 0.5f}, 1, -1.0f, kUntouched, kUntouched},
};

// Both functions must agree on t and contact for every case; radius 0 selects the point functions.
TEST_F(FloorSegment, PlainAndReflectingTestsTable)
{
	for (const SegmentCase& c : kSegmentCases)
	{
		SCOPED_TRACE(c.name);
		RKVec2 plain = kUntouched;
		contact      = kUntouched;
		reflect      = kUntouched;
		f32 tPlain, tReflect;
		if (c.radius == 0.0f)
		{
			tPlain   = RKAnimatedPointToStaticLineSegment(&c.ps, &c.pe, &seg, &plain);
			tReflect = RKReflectAnimatedPointOnStaticLineSegment(&c.ps, &c.pe, &seg, &contact, &reflect);
		}
		else
		{
			tPlain   = RKAnimatedCircleToStaticLineSegment(&c.ps, &c.pe, c.radius, &seg, &plain);
			tReflect = RKReflectAnimatedCircleOnStaticLineSegment(&c.ps, &c.pe, c.radius, &seg,
			                                                      &contact, &reflect);
		}
		// The comparison is exact, so t must come out bit-equal to the float literal in the table.
		EXPECT_EQ(c.t, tPlain);
		EXPECT_EQ(c.t, tReflect);
		ExpectVecEq(c.contact.x, c.contact.y, plain);
		ExpectVecEq(c.contact.x, c.contact.y, contact);
		ExpectVecEq(c.reflected.x, c.reflected.y, reflect);
	}
}

// Distance is signed by the normal: (3,5) lies 3 above y = 2 and (-40,-1) lies 3 below. x = -40 is
// far past the ends, so this is distance from the whole line.
TEST_F(FloorSegment, StaticPointIsSignedDistanceFromTheLine)
{
	RKLineSegment2D raised{{0, 2}, {10, 2}, {0, 1}, 2.0f};
	RKVec2          above{3, 5}, below{-40, -1};
	EXPECT_EQ(3.0f, RKStaticPointToStaticLineSegment(&above, &raised));
	EXPECT_EQ(-3.0f, RKStaticPointToStaticLineSegment(&below, &raised));
}

// With outputs aliasing the inputs, the results match the separate-output cases, so every input is
// read before any output is written.
TEST_F(FloorSegment, OutputsMayAliasTheMovement)
{
	RKVec2 ps{5, 5}, pe{5, -5};
	// contact written over pe, reflection over ps
	EXPECT_EQ(0.5f, RKReflectAnimatedPointOnStaticLineSegment(&ps, &pe, &seg, &pe, &ps));
	ExpectVecEq(5.0f, 0.0f, pe);
	ExpectVecEq(0.0f, 5.0f, ps);

	RKVec2 cs{5, 5}, ce{5, -5};
	EXPECT_EQ(0.4f, RKReflectAnimatedCircleOnStaticLineSegment(&cs, &ce, 1.0f, &seg, &ce, &cs));
	ExpectVecEq(5.0f, 1.0f, ce);
	ExpectVecEq(0.0f, 6.0f, cs);
}

// ---------------------------------------------------------------- circles

struct CircleCase
{
	const char* name;
	RKVec2      ps, pe;
	f32         radius;
	f32         t;
	// In the circle table a negative t other than -1 can come with a written contact. From (5,0)
	// to (10,0) the hit (-1,0) lies 6 back along a movement of 5, giving -1.2.
	RKVec2      contact;    // kUntouched when not written
	RKVec2      reflected;  // kUntouched when no bounce
};

// Against the circle at the origin.
const CircleCase kCircleCases[] = {
	{"head on", {-5, 0}, {5, 0}, 1, 0.4f, {-1, 0}, {-4, 0}},
	{"grazing the top", {-5, 1}, {5, 1}, 1, 0.5f, {0, 1}, {5, 0}},
	{"passing beside", {-5, 2}, {5, 2}, 1, -1.0f, kUntouched, kUntouched},
	{"outside, moving away", {5, 0}, {10, 0}, 1, -1.2f, {-1, 0}, kUntouched},
	{"from the centre", {0, 0}, {5, 0}, 1, -0.2f, {-1, 0}, kUntouched},
	{"inside, moving away", {0.5f, 0}, {5, 0}, 1, -1.0f, kUntouched, kUntouched},
	{"stopping short (contact still written)", {-5, 0}, {-3, 0}, 1, -1.0f, {-1, 0}, kUntouched},
	{"ending on the circle", {-5, 0}, {-1, 0}, 1, 1.0f, {-1, 0}, {-4, 0}},
	{"standing still outside", {-5, 0}, {-5, 0}, 1, -1.0f, kUntouched, kUntouched},
	{"standing still inside", {0.5f, 0}, {0.5f, 0}, 1, -1.0f, kUntouched, kUntouched},
};

// Runs every circle case through both the plain and the reflecting function.
TEST(RKAnimatedPointToStaticCircle, PlainAndReflectingTable)
{
	const RKVec2 centre{0, 0};
	for (const CircleCase& c : kCircleCases)
	{
		SCOPED_TRACE(c.name);
		RKVec2 plain = kUntouched, contact = kUntouched, reflect = kUntouched;
		EXPECT_EQ(c.t, RKAnimatedPointToStaticCircle(&c.ps, &c.pe, &centre, c.radius, &plain));
		EXPECT_EQ(c.t, RKReflectAnimatedPointOnStaticCircle(&c.ps, &c.pe, &centre, c.radius,
		                                                    &contact, &reflect));
		ExpectVecEq(c.contact.x, c.contact.y, plain);
		ExpectVecEq(c.contact.x, c.contact.y, contact);
		ExpectVecEq(c.reflected.x, c.reflected.y, reflect);
	}
}

// Two radii of 0.5 behave like a point against radius 1, giving the same numbers as the "head on"
// case. A start equal to the end returns -1 and writes neither output.
TEST(RKAnimatedCircleToStaticCircle, UsesTheSumOfTheRadii)
{
	const RKVec2 ps{-5, 0}, pe{5, 0}, centre{0, 0};
	RKVec2       contact = kUntouched, reflect = kUntouched;
	EXPECT_EQ(0.4f, RKAnimatedCircleToStaticCircle(&ps, &pe, 0.5f, &centre, 0.5f, &contact));
	ExpectVecEq(-1.0f, 0.0f, contact);

	contact = kUntouched;
	EXPECT_EQ(0.4f, RKReflectAnimatedCircleOnStaticCircle(&ps, &pe, 0.5f, &centre, 0.5f,
	                                                      &contact, &reflect));
	ExpectVecEq(-1.0f, 0.0f, contact);
	ExpectVecEq(-4.0f, 0.0f, reflect);

	// Standing still: no NaN, nothing written.
	contact = reflect = kUntouched;
	EXPECT_EQ(-1.0f, RKReflectAnimatedCircleOnStaticCircle(&ps, &ps, 0.5f, &centre, 0.5f,
	                                                       &contact, &reflect));
	ExpectVecEq(kUntouched.x, kUntouched.y, contact);
	ExpectVecEq(kUntouched.x, kUntouched.y, reflect);
}

// The contact goes into pe and the reflection into ps, yet the results match the "head on" row.
TEST(RKAnimatedPointToStaticCircle, OutputsMayAliasTheMovement)
{
	RKVec2       ps{-5, 0}, pe{5, 0};
	const RKVec2 centre{0, 0};
	EXPECT_EQ(0.4f, RKReflectAnimatedPointOnStaticCircle(&ps, &pe, &centre, 1.0f, &pe, &ps));
	ExpectVecEq(-1.0f, 0.0f, pe);
	ExpectVecEq(-4.0f, 0.0f, ps);
}

}  // namespace
