/*
 * Checks the scalar helpers against exact expected values. The power-of-two helpers and the range
 * helpers are driven by tables, and each loop checks every helper on every row. The angle, trig
 * and min/max helpers are checked with direct comparisons. Most checks use exact equality, so each
 * expected value is the single-precision result the helper must produce bit for bit.
 */
#include "MathTestUtil.h"

#include <cmath>

namespace
{

// One row gives an input and what RKIsPowOf2, RKNextPowOf2 and RKLogBase2 must return for it. The
// next power is strictly above x, so 8 gives 16 and not 8. The log is the floor, so 1023 gives 9.
struct BitCase
{
	u32 x;
	int isPow2;
	u32 next;
	u32 log2;
};

// Zero is expected to count as not a power, with next power 1 and log 0. The top two rows have no
// representable next power, and the log stays at 31.
const BitCase kBitCases[] = {
	{0u, 0, 1u, 0u},
	{1u, 1, 2u, 0u},
	{2u, 1, 4u, 1u},
	{3u, 0, 4u, 1u},
	{5u, 0, 8u, 2u},
	{8u, 1, 16u, 3u},
	{1023u, 0, 1024u, 9u},
	{1024u, 1, 2048u, 10u},
	{0x7FFFFFFFu, 0, 0x80000000u, 30u},
	{0x80000000u, 1, 0u, 31u},  // no larger u32 power: wraps to 0
	{0xFFFFFFFFu, 0, 0u, 31u},
};

TEST(RKPowerOfTwo, TableOfBitCases)
{
	for (const BitCase& c : kBitCases)
	{
		// The input is traced so that a failing row can be identified inside the loop.
		SCOPED_TRACE(c.x);
		EXPECT_EQ(c.isPow2, RKIsPowOf2(c.x));
		EXPECT_EQ(c.next, RKNextPowOf2(c.x));
		EXPECT_EQ(c.log2, RKLogBase2(c.x));
	}
}

TEST(RKAngles, ConversionConstantsGiveTheseValues)
{
	// The conversions must land on the float nearest pi and on 57.295784, which pins the rounding
	// of the conversion factor.
	EXPECT_EQ(3.1415927f, RKDegToRad(180.0f));
	EXPECT_EQ(57.295784f, RKRadToDeg(1.0f));
	EXPECT_EQ(0.0f, RKDegToRad(0.0f));
}

TEST(RKTrig, KnownValuesRoundedToSinglePrecision)
{
	EXPECT_EQ(0.0f, RKSin(0.0f));
	EXPECT_EQ(1.0f, RKCos(0.0f));
	// 1.5707964 is the float nearest pi/2, and its sine must round to exactly 1. Tangent gets a
	// tolerance because it is the only result here not pinned bit for bit.
	EXPECT_EQ(1.0f, RKSin(1.5707964f));
	EXPECT_NEAR(1.0f, RKTan(0.78539819f), 1e-7f);
	EXPECT_EQ(1.5707964f, RKASin(1.0f));
	EXPECT_EQ(3.1415927f, RKACos(-1.0f));
	EXPECT_EQ(0.78539819f, RKATan(1.0f));
}

struct RangeCase
{
	f32 x, lo, hi;
	f32 clamp;
	f32 wrap;
	int inRange;
};

// For the wrap column, a value above hi has one span of 360 taken off (370 gives 10), and a value
// below lo has one span added (-30 gives 330). Both 0 and 360 count as in range, so neither bound
// is excluded.
const RangeCase kRangeCases[] = {
	{370.0f, 0.0f, 360.0f, 360.0f, 10.0f, 0},
	{-30.0f, 0.0f, 360.0f, 0.0f, 330.0f, 0},
	{800.0f, 0.0f, 360.0f, 360.0f, 440.0f, 0},  // one step only
	{360.0f, 0.0f, 360.0f, 360.0f, 360.0f, 1},  // bounds are inside
	{0.0f, 0.0f, 360.0f, 0.0f, 0.0f, 1},
	{42.5f, 0.0f, 360.0f, 42.5f, 42.5f, 1},
};

TEST(RKRange, ClampWrapAndInRangeTable)
{
	for (const RangeCase& c : kRangeCases)
	{
		SCOPED_TRACE(c.x);
		EXPECT_EQ(c.clamp, RKClamp(c.x, c.lo, c.hi));
		EXPECT_EQ(c.wrap, RKWrap(c.x, c.lo, c.hi));
		EXPECT_EQ(c.inRange, RKInRange(c.x, c.lo, c.hi));
	}
}

TEST(RKMinMax, TiesReturnTheSecondForMinAndTheFirstForMax)
{
	EXPECT_EQ(1.0f, RKMin(1.0f, 2.0f));
	EXPECT_EQ(1.0f, RKMin(2.0f, 1.0f));
	EXPECT_EQ(2.0f, RKMax(1.0f, 2.0f));
	EXPECT_EQ(2.0f, RKMax(2.0f, 1.0f));
	// Signed zeros compare equal, so they show which argument a tie returns.
	EXPECT_TRUE(std::signbit(RKMin(0.0f, -0.0f)));
	// With the arguments swapped, min again returns its second argument (+0) and max its first. A
	// tie is therefore decided by position, not by value.
	EXPECT_FALSE(std::signbit(RKMin(-0.0f, 0.0f)));
	EXPECT_FALSE(std::signbit(RKMax(0.0f, -0.0f)));
	EXPECT_TRUE(std::signbit(RKMax(-0.0f, 0.0f)));
}

}  // namespace
