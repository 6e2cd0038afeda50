/*
 * Checks the 2D vector helpers: normalise, negate, projection, component-wise arithmetic,
 * cross-product sign, lengths, construction from an angle, and the integer RKVec2Test. A recurring
 * rule is that the output pointer may be one of the inputs. The aliasing checks run each operation
 * once into a separate vector and once into each operand in turn.
 */
#include "MathTestUtil.h"

#include <climits>
#include <cmath>
#include <string>

namespace
{

// The length is 5, giving (0.6, 0.8). The second call writes over its own input and must give the
// same result.
TEST(RKVec2Normalize, ThreeFourGivesExactUnitVectorAlsoInPlace)
{
	RKVec2 v{3.0f, 4.0f};
	RKVec2 out;
	RKVec2Normalize(&out, &v);
	ExpectVecEq(0.6f, 0.8f, out);

	RKVec2Normalize(&v, &v);
	ExpectVecEq(0.6f, 0.8f, v);
}

TEST(RKVec2Normalize, ZeroVectorGivesNaNInBothComponents)
{
	RKVec2 zero{0.0f, 0.0f};
	// out starts at 1,1, so a helper that skipped the zero case and left out alone would fail the
	// NaN checks.
	RKVec2 out{1.0f, 1.0f};
	RKVec2Normalize(&out, &zero);
	EXPECT_TRUE(std::isnan(out.x));
	EXPECT_TRUE(std::isnan(out.y));
}

TEST(RKVec2Neg, FlipsTheSignOfZero)
{
	RKVec2 v{0.0f, -2.0f};
	// Negating +0 must give -0, so signbit sees a change even though the values compare equal.
	RKVec2Neg(&v, &v);
	EXPECT_TRUE(std::signbit(v.x));
	EXPECT_EQ(2.0f, v.y);
}

// Projection of (2, 3) onto (5, 0), with the result in a separate vector
// and aliasing either argument.
enum class Alias { None, A, B };

// Out returns a, b or sep according to the parameter. (2,3) projected on (5,0) is 10/25 of b,
// giving (2,0); the perpendicular part is the rest of a, (0,3).
class ProjectAliasing : public ::testing::TestWithParam<Alias>
{
protected:
	RKVec2  a{2.0f, 3.0f};
	RKVec2  b{5.0f, 0.0f};
	RKVec2  sep{};
	RKVec2* Out()
	{
		switch (GetParam())
		{
		case Alias::A: return &a;
		case Alias::B: return &b;
		default: return &sep;
		}
	}
};

TEST_P(ProjectAliasing, ProjectGivesTheComponentAlongB)
{
	RKVec2* out = Out();
	RKVec2Project(out, &a, &b);
	ExpectVecEq(2.0f, 0.0f, *out);
}

TEST_P(ProjectAliasing, ProjectPerpGivesTheRestOfA)
{
	RKVec2* out = Out();
	RKVec2ProjectPerp(out, &a, &b);
	ExpectVecEq(0.0f, 3.0f, *out);
}

INSTANTIATE_TEST_SUITE_P(OutArgument, ProjectAliasing,
                         ::testing::Values(Alias::None, Alias::A, Alias::B),
                         [](const ::testing::TestParamInfo<Alias>& info) {
	                         // Each instance is named IntoA, IntoB or Separate so that a failure
	                         // shows which aliasing case broke.
	                         return info.param == Alias::A   ? std::string("IntoA")
	                                : info.param == Alias::B ? std::string("IntoB")
	                                                         : std::string("Separate");
                         });

// The component-wise operations must give the same result when the
// result is one of the operands.
TEST(RKVec2, ComponentWiseOperationsAllowResultToAliasAnOperand)
{
	const RKVec2 a0{1.5f, -2.0f};
	const RKVec2 b0{4.0f, 8.0f};

	struct Op
	{
		const char* name;
		void (*run)(RKVec2* out, const RKVec2* a, const RKVec2* b);
		RKVec2 expected;
	};
	// Traced with a0 (1.5,-2) and b0 (4,8): ScaleAdd is 2a+b = (7,4) and ScaleSub is 2a-b =
	// (-1,-12). Lerp at 0.25 moves a quarter of the way, 1.5+0.625 and -2+2.5, giving (2.125,
	// 0.5).
	const Op ops[] = {
		{"Add", [](RKVec2* o, const RKVec2* a, const RKVec2* b) { RKVec2Add(o, a, b); }, {5.5f, 6.0f}},
		{"Sub", [](RKVec2* o, const RKVec2* a, const RKVec2* b) { RKVec2Sub(o, a, b); }, {-2.5f, -10.0f}},
		{"ScaleAdd", [](RKVec2* o, const RKVec2* a, const RKVec2* b) { RKVec2ScaleAdd(o, a, b, 2.0f); }, {7.0f, 4.0f}},
		{"ScaleSub", [](RKVec2* o, const RKVec2* a, const RKVec2* b) { RKVec2ScaleSub(o, a, b, 2.0f); }, {-1.0f, -12.0f}},
		{"Lerp", [](RKVec2* o, const RKVec2* a, const RKVec2* b) { RKVec2Lerp(o, a, b, 0.25f); }, {2.125f, 0.5f}},
	};
	for (const Op& op : ops)
	{
		SCOPED_TRACE(op.name);
		for (int which = 0; which < 3; ++which)
		{
			// a and b are reset on each pass so that a write into an operand cannot carry over to
			// the next aliasing case.
			RKVec2  a = a0, b = b0, sep{};
			RKVec2* out = which == 0 ? &sep : which == 1 ? &a : &b;
			op.run(out, &a, &b);
			ExpectVecEq(op.expected.x, op.expected.y, *out);
		}
	}
}

TEST(RKVec2, CrossProductMagnitudeSignFollowsTheOrder)
{
	RKVec2 x{1.0f, 0.0f}, y{0.0f, 1.0f};
	// x cross y is +1 and y cross x is -1, so the result is a signed z value, not a magnitude.
	EXPECT_EQ(1.0f, RKVec2CrossProductMag(&x, &y));
	EXPECT_EQ(-1.0f, RKVec2CrossProductMag(&y, &x));
}

TEST(RKVec2, LengthsAndDistances)
{
	// The points differ by (3,4), so the distance is 5 and the square is 25.
	RKVec2 a{1.0f, 2.0f}, b{4.0f, 6.0f};
	EXPECT_EQ(5.0f, RKVec2Distance(&a, &b));
	EXPECT_EQ(25.0f, RKVec2SquareDistance(&a, &b));
	RKVec2 v{-3.0f, 4.0f};
	EXPECT_EQ(5.0f, RKVec2Length(&v));
	EXPECT_EQ(25.0f, RKVec2SquareLength(&v));
}

TEST(RKVec2FromAngle, QuarterTurnsPointAlongTheAxes)
{
	RKVec2 out;
	RKVec2FromAngle(&out, 0.0f);
	ExpectVecEq(1.0f, 0.0f, out);
	// The cosine of the float nearest pi/2 is not exactly zero, so x gets a tolerance while y must
	// be exactly 1.
	RKVec2FromAngle(&out, 1.5707964f);
	EXPECT_NEAR(0.0f, out.x, 1e-7f);
	EXPECT_EQ(1.0f, out.y);
}

TEST(RKVec2Test, AddsAndWrapsInsteadOfOverflowing)
{
	EXPECT_EQ(5, RKVec2Test(2, 3));
	// The sum wraps modulo 2^32, so INT_MAX+1 gives INT_MIN and INT_MIN-1 gives INT_MAX.
	EXPECT_EQ(INT_MIN, RKVec2Test(INT_MAX, 1));
	EXPECT_EQ(INT_MAX, RKVec2Test(INT_MIN, -1));
}

}  // namespace
