/*
 * Tests the 3x3 affine matrix functions. It covers the inverse and its determinant threshold,
 * concatenation order, summation order and aliasing, radian and degree rotation, transpose and
 * determinant, row and column access with range checks, the apply helpers, and vector and array
 * multiplication. kSentinel, compared by bytes, shows when a function left its output alone. Most
 * functions are also run with the output aliasing an input.
 */
#include "MathTestUtil.h"

#include <cmath>

namespace
{

// Its values appear in none of the expected results, so an unwritten output is easy to spot.
const RKMtx33 kSentinel = Mtx(7, 7, 7, 7, 7, 7, 7, 7, 7);

// ------------------------------------------------------------ inverse

struct InverseCase
{
	const char* name;
	RKMtx33     m;
	// When inverts is false, the function returns 0, not the true determinant, and leaves out as
	// it was.
	f32         det;       // expected result
	bool        inverts;
};

const InverseCase kInverseCases[] = {
	{"scale 2 by 4", Mtx(2, 0, 0, 0, 4, 0, 0, 0, 1), 8.0f, true},
	{"determinant 1e-6", Mtx(1e-6f, 0, 0, 0, 1, 0, 0, 0, 1), 0.0f, false},
	{"determinant just below 1e-5", Mtx(9.99e-6f, 0, 0, 0, 1, 0, 0, 0, 1), 0.0f, false},
	{"determinant 1e-5", Mtx(1e-5f, 0, 0, 0, 1, 0, 0, 0, 1), 1e-5f, true},
	{"determinant -1e-5", Mtx(-1e-5f, 0, 0, 0, 1, 0, 0, 0, 1), -1e-5f, true},
	{"all zeros", Mtx(0, 0, 0, 0, 0, 0, 0, 0, 0), 0.0f, false},
};

// The cases show the inverse works only when the determinant's size is at least 1e-5: 9.99e-6
// fails, while 1e-5 and -1e-5 succeed. The byte comparison proves out was not even rewritten with
// equal values.
TEST(RKMtx33Inverse, ThresholdAndUntouchedResultOnFailure)
{
	for (const InverseCase& c : kInverseCases)
	{
		SCOPED_TRACE(c.name);
		RKMtx33 out = kSentinel;
		EXPECT_EQ(c.det, RKMtx33Inverse(&out, &c.m));
		if (!c.inverts)
		{
			EXPECT_TRUE(SameBits(&out, &kSentinel, sizeof out));
			continue;
		}
		RKMtx33 product;
		RKMtx33Concat(&product, &c.m, &out);
		for (int r = 0; r < 3; ++r)
			for (int k = 0; k < 3; ++k)
				EXPECT_NEAR(r == k ? 1.0f : 0.0f, product.m[r][k], 1e-6f);
	}
}

TEST(RKMtx33Inverse, ScaleInvertsExactlyAndInPlace)
{
	RKMtx33 m = Mtx(2, 0, 0, 0, 4, 0, 0, 0, 1);
	// The determinant returned is 2*4*1 = 8, and the in-place result is exactly the reciprocals.
	EXPECT_EQ(8.0f, RKMtx33Inverse(&m, &m));
	ExpectMtxEq(Mtx(0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 1), m);
}

TEST(RKMtx33Inverse, AffineTransformInPlaceUndoesItself)
{
	// translate(3, -2) x rotate(90 degrees) x scale(2, 4), exact in f32
	const RKMtx33 m = Mtx(0, -4, 3, 2, 0, -2, 0, 0, 1);
	RKMtx33       inv = m;
	// The determinant is 8 because the scale gives 2*4 and the quarter turn adds a factor of 1.
	EXPECT_EQ(8.0f, RKMtx33Inverse(&inv, &inv));

	RKVec2 p{5.0f, 7.0f};
	RKMtx33MultVec(&p, &m, &p);
	RKMtx33MultVec(&p, &inv, &p);
	ExpectVecEq(5.0f, 7.0f, p);
}

TEST(RKMtx33InvTranspose, TransposesTheInverseOrTheOldResult)
{
	RKMtx33 t;
	RKMtx33Trans(&t, 3.0f, 4.0f);
	RKMtx33 out;
	// Translate(3,4) inverts to (-3,-4), and transposing moves it from column 2 into the bottom
	// row.
	RKMtx33InvTranspose(&out, &t);
	ExpectMtxEq(Mtx(1, 0, 0, 0, 1, 0, -3, -4, 1), out);

	// Singular input: the inverse leaves out alone, the transpose still runs.
	RKMtx33 singular = Mtx(1, 2, 3, 2, 4, 6, 0, 0, 1);
	out              = Mtx(1, 2, 3, 4, 5, 6, 7, 8, 9);
	RKMtx33InvTranspose(&out, &singular);
	ExpectMtxEq(Mtx(1, 4, 7, 2, 5, 8, 3, 6, 9), out);
}

// ------------------------------------------------------------- concat

TEST(RKMtx33Concat, SquaresInPlace)
{
	// Row 0 of the square is 1*1+2*4+3*7 = 30, 1*2+2*5+3*8 = 36, 1*3+2*6+3*9 = 42.
	RKMtx33 m = Mtx(1, 2, 3, 4, 5, 6, 7, 8, 9);
	RKMtx33Concat(&m, &m, &m);
	ExpectMtxEq(Mtx(30, 36, 42, 66, 81, 96, 102, 126, 150), m);
}

// The result must be right whether it shares storage with the left or the right operand.
TEST(RKMtx33Concat, ResultMayAliasEitherOperand)
{
	const RKMtx33 a0 = Mtx(1, 2, 3, 4, 5, 6, 7, 8, 9);
	const RKMtx33 b0 = Mtx(0, 1, 0, -1, 0, 2, 3, 0, 1);
	RKMtx33       expected;
	RKMtx33Concat(&expected, &a0, &b0);

	RKMtx33 a = a0, b = b0;
	RKMtx33Concat(&a, &a, &b);
	ExpectMtxEq(expected, a);

	a = a0;
	RKMtx33Concat(&b, &a, &b);
	ExpectMtxEq(expected, b);
}

// Here out.m[0][0] = 1e8 + (-1e8) + 1, so it comes out 1 only when summed in that order.
TEST(RKMtx33Concat, SumsTheFirstTwoProductsFirst)
{
	// (1e8 - 1e8) + 1 is 1, while 1e8 + (-1e8 + 1) would round to 0.
	RKMtx33 a = Mtx(1, 1, 1, 0, 1, 0, 0, 0, 1);
	RKMtx33 b = Mtx(1e8f, 0, 0, -1e8f, 1, 0, 1, 0, 1);
	RKMtx33 out;
	RKMtx33Concat(&out, &a, &b);
	EXPECT_EQ(1.0f, out.m[0][0]);
}

TEST(RKMtx33Concat, InstanceTransformAppliesScaleThenRotationThenTranslation)
{
	RKMtx33 t, s, world;
	RKMtx33Trans(&t, 10.0f, 20.0f);
	RKMtx33Scale(&s, 2.0f, 3.0f);
	const RKMtx33 quarter = Mtx(0, -1, 0, 1, 0, 0, 0, 0, 1);  // exact 90 degrees
	RKMtx33Concat(&world, &quarter, &s);
	// The result also serves as the right operand here, building t * (quarter * s).
	RKMtx33Concat(&world, &t, &world);

	RKVec2 p{1.0f, 1.0f};
	RKMtx33MultVec(&p, &world, &p);
	// scaled (2, 3), rotated (-3, 2), moved (7, 22)
	ExpectVecEq(7.0f, 22.0f, p);
}

// ------------------------------------------------------------ rotation

TEST(RKMtx33Rot, QuarterTurnMapsXToY)
{
	RKMtx33 r;
	RKMtx33Rot(&r, 1.5707964f);
	RKVec2 p{1.0f, 0.0f};
	RKMtx33MultVec(&p, &r, &p);
	EXPECT_NEAR(0.0f, p.x, 1e-7f);
	EXPECT_EQ(1.0f, p.y);
}

// Besides the residue, the matrix keeps its rotation form: equal diagonal entries and negated
// off-diagonal ones.
TEST(RKMtx33RotDeg, UsesPiAs3Point1415)
{
	// 90 degrees is about 1.57075 radians, so the cosine is about 4.6e-5, not 0.
	RKMtx33 r;
	RKMtx33RotDeg(&r, 90.0f);
	EXPECT_NEAR(4.6448e-5f, r.m[0][0], 1e-8f);
	EXPECT_NEAR(-1.0f, r.m[0][1], 1e-7f);
	EXPECT_EQ(r.m[0][0], r.m[1][1]);
	EXPECT_EQ(-r.m[0][1], r.m[1][0]);

	RKMtx33RotDeg(&r, 180.0f);
	EXPECT_NEAR(-9.2896e-5f, r.m[0][1], 1e-8f);
}

// --------------------------------------------------- transpose, rows, columns

TEST(RKMtx33Transpose, SeparateAndInPlaceAgree)
{
	const RKMtx33 m = Mtx(1, 2, 3, 4, 5, 6, 7, 8, 9);
	const RKMtx33 t = Mtx(1, 4, 7, 2, 5, 8, 3, 6, 9);
	RKMtx33       out;
	// Separate and in-place transposes must give the same result.
	RKMtx33Transpose(&out, &m);
	ExpectMtxEq(t, out);
	RKMtx33 in = m;
	RKMtx33Transpose(&in, &in);
	ExpectMtxEq(t, in);
}

TEST(RKMtx33Determinant, ExpandsAlongTheFirstRow)
{
	// Expanding along the first row gives 2*(3*4 - 0*1) - 0 + 1*(1*1 - 3*0) = 24 + 1 = 25.
	// Swapping the first two rows flips the sign.
	RKMtx33 m = Mtx(2, 0, 1, 1, 3, 0, 0, 1, 4);
	EXPECT_EQ(25.0f, RKMtx33Determinant(&m));
	RKMtx33 swapped = Mtx(1, 3, 0, 2, 0, 1, 0, 1, 4);
	EXPECT_EQ(-25.0f, RKMtx33Determinant(&swapped));
}

TEST(RKMtx33SetRowCol, WriteTheHomogeneousEntry)
{
	RKMtx33 m;
	RKMtx33Trans(&m, 5.0f, 6.0f);
	RKVec2 v{8.0f, 9.0f};
	// SetRow and SetCol fill the third entry themselves: 0 for index 0 or 1, and 1 for index 2.
	RKMtx33SetRow(&m, 0, &v);  // clears the x translation
	ExpectMtxEq(Mtx(8, 9, 0, 0, 1, 6, 0, 0, 1), m);

	RKMtx33SetRow(&m, 2, &v);
	ExpectMtxEq(Mtx(8, 9, 0, 0, 1, 6, 8, 9, 1), m);

	RKMtx33SetCol(&m, 1, &v);
	ExpectMtxEq(Mtx(8, 8, 0, 0, 9, 6, 8, 0, 1), m);
	RKMtx33SetCol(&m, 2, &v);
	ExpectMtxEq(Mtx(8, 8, 8, 0, 9, 9, 8, 0, 1), m);

	RKVec2 got;
	// GetRow and GetCol return only the first two entries: row 1 is (0, 9, 9) and column 2 is (8,
	// 9, 1).
	RKMtx33GetRow(&got, &m, 1);
	ExpectVecEq(0.0f, 9.0f, got);
	RKMtx33GetCol(&got, &m, 2);
	ExpectVecEq(8.0f, 9.0f, got);
}

// Any index from 3 up, 0xFFFFFFFF included, leaves both the matrix and the output vector
// unwritten.
TEST(RKMtx33SetRowCol, IndexOutOfRangeTouchesNothing)
{
	RKMtx33 m = kSentinel;
	RKVec2  v{1.0f, 2.0f};
	RKMtx33SetRow(&m, 3, &v);
	RKMtx33SetCol(&m, 100, &v);
	EXPECT_TRUE(SameBits(&m, &kSentinel, sizeof m));

	RKVec2 got{4.0f, 5.0f};
	RKMtx33GetRow(&got, &m, 3);
	RKMtx33GetCol(&got, &m, 0xFFFFFFFFu);
	ExpectVecEq(4.0f, 5.0f, got);
}

// ----------------------------------------------------- apply and multiply

TEST(RKMtx33Apply, TranslationAndScaleApplyToAnExistingMatrix)
{
	const RKMtx33 m = Mtx(1, 2, 3, 4, 5, 6, 7, 8, 9);
	RKMtx33       out;
	RKMtx33TransApply(&out, &m, 10.0f, 20.0f);
	// TransApply adds 10 and 20 to m[0][2] and m[1][2] and changes nothing else, even with a
	// bottom row of 7, 8, 9. ScaleApply multiplies rows 0 and 1 by 2 and -1 and keeps row 2.
	ExpectMtxEq(Mtx(1, 2, 13, 4, 5, 26, 7, 8, 9), out);
	RKMtx33 in = m;
	RKMtx33TransApply(&in, &in, 10.0f, 20.0f);
	ExpectMtxEq(out, in);

	RKMtx33ScaleApply(&out, &m, 2.0f, -1.0f);
	ExpectMtxEq(Mtx(2, 4, 6, -4, -5, -6, 7, 8, 9), out);
	in = m;
	RKMtx33ScaleApply(&in, &in, 2.0f, -1.0f);
	ExpectMtxEq(out, in);
}

TEST(RKMtx33MultVec, WithAndWithoutTranslation)
{
	const RKMtx33 m = Mtx(2, 1, 10, -1, 3, 20, 0, 0, 1);
	RKVec2        v{1.0f, 2.0f};
	RKVec2        out;
	// The SR form uses only the 2x2 part: (2+2, -1+6) = (4,5). MultVec adds the translation,
	// giving (14,25), and it may write into its own input.
	RKMtx33MultVecSR(&out, &m, &v);
	ExpectVecEq(4.0f, 5.0f, out);
	RKMtx33MultVec(&v, &m, &v);  // result into its own argument
	ExpectVecEq(14.0f, 25.0f, v);
}

TEST(RKMtx33MultVecArray, InPlaceAndEmpty)
{
	const RKMtx33 m = Mtx(2, 0, 1, 0, 3, -1, 0, 0, 1);
	RKVec2        pts[3] = {{1, 1}, {0, 0}, {-1, 2}};
	// (1,1) becomes (2+1, 3-1) = (3,2), and (-1,2) becomes (-2+1, 6-1) = (-1,5). The SR form drops
	// the +1 and -1 shifts. A count of 0 writes nothing.
	RKMtx33MultVecArray(pts, &m, pts, 3);
	ExpectVecEq(3.0f, 2.0f, pts[0]);
	ExpectVecEq(1.0f, -1.0f, pts[1]);
	ExpectVecEq(-1.0f, 5.0f, pts[2]);

	RKVec2 sr[2] = {{1, 1}, {-1, 2}};
	RKMtx33MultVecArraySR(sr, &m, sr, 2);
	ExpectVecEq(2.0f, 3.0f, sr[0]);
	ExpectVecEq(-2.0f, 6.0f, sr[1]);

	RKVec2 untouched[1] = {{42.0f, 43.0f}};
	RKVec2 src[1]       = {{1.0f, 1.0f}};
	RKMtx33MultVecArray(untouched, &m, src, 0);
	RKMtx33MultVecArraySR(untouched, &m, src, 0);
	ExpectVecEq(42.0f, 43.0f, untouched[0]);
}

}  // namespace
