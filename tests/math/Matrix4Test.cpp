/*
 * Tests the four-component Point4 and Vector4 and the Matrix4 builders. It covers defaults, how w
 * flows through arithmetic, the tolerance behind ==, product order, rotations, look-at, both
 * projections, the layout of the affine inverse, and the exact printed text. Exact element checks
 * go through ExpectExact, while checks that pass through trigonometry use the tolerant ==.
 * Printing runs in a child process so its output can be captured.
 */
#include "RKMatrix4.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Exact per-element check, unlike Matrix4's operator==, which allows a small difference.
void ExpectExact(const Matrix4& expected, const Matrix4& actual)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_EQ(expected.m[r][c], actual.m[r][c]) << "element [" << r << "][" << c << "]";
}

// The first four arguments are expected, the last four actual.
void Expect4(f32 x, f32 y, f32 z, f32 w, f32 ax, f32 ay, f32 az, f32 aw)
{
	EXPECT_EQ(x, ax);
	EXPECT_EQ(y, ay);
	EXPECT_EQ(z, az);
	EXPECT_EQ(w, aw);
}

// Needed because a default Matrix4 is all zeros, not the identity.
Matrix4 Identity()
{
	Matrix4 m;
	m.Identity();
	return m;
}

// A default Point4 has w 1 and a Vector4 has w 0. Zero() on a point resets w to 1 as well.
TEST(Matrix4Types, DefaultsDifferBetweenPointVectorAndMatrix)
{
	Point4 p;
	Expect4(0, 0, 0, 1, p.x, p.y, p.z, p.w);
	Vector4 v;
	Expect4(0, 0, 0, 0, v.x, v.y, v.z, v.w);
	ExpectExact(Matrix4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), Matrix4());

	p = Point4(4, 5, 6, 7);
	p.Zero();
	Expect4(0, 0, 0, 1, p.x, p.y, p.z, p.w);
}

// w takes part in arithmetic like any component, with no renormalising. Negation gives w -1, point
// minus point gives 1 - 1 = 0, and point plus a vector with w 1 gives w 2.
TEST(Point4, ArithmeticCarriesW)
{
	Point4 p(1, 2, 3, 1);
	Point4 n = -p;
	Expect4(-1, -2, -3, -1, n.x, n.y, n.z, n.w);

	Vector4 d = Point4(5, 7, 9, 1) - p;
	Expect4(4, 5, 6, 0, d.x, d.y, d.z, d.w);

	Point4 q = p + Vector4(1, 1, 1, 1);
	Expect4(2, 3, 4, 2, q.x, q.y, q.z, q.w);
	q -= Vector4(2, 3, 4, 2);
	Expect4(0, 0, 0, 0, q.x, q.y, q.z, q.w);
	(q += d) += d;
	Expect4(8, 10, 12, 0, q.x, q.y, q.z, q.w);
}

// Dot uses only x, y and z: 1 + 2 + 3 = 6, with w's 4 times 1 left out. Length and LengthSq
// include w: 1 + 4 + 9 + 16 = 30. Cross ignores both w values and returns w 0.
TEST(Vector4, DotIgnoresWButLengthUsesIt)
{
	Vector4 a(1, 2, 3, 4);
	EXPECT_EQ(6.0f, a.Dot(Vector4(1, 1, 1, 1)));
	EXPECT_EQ(2.0f, Vector4(0, 0, 0, 2).Length());
	EXPECT_EQ(30.0f, a.LengthSq());

	Vector4 c = Vector4(1, 0, 0, 5).Cross(Vector4(0, 1, 0, 7));
	Expect4(0, 0, 1, 0, c.x, c.y, c.z, c.w);
}

TEST(Vector4, DivisionMultipliesByTheReciprocal)
{
	// 9 * (1 / 10) and 9 / 10 round differently in single precision.
	Vector4 v(9, 9, 9, 9);
	Vector4 q = v / 10.0f;
	const f32 viaReciprocal = 9.0f * (1.0f / 10.0f);
	// Guards the test itself: if the two roundings agreed, the next check could not tell the
	// methods apart.
	ASSERT_NE(viaReciprocal, 9.0f / 10.0f);
	Expect4(viaReciprocal, viaReciprocal, viaReciprocal, viaReciprocal, q.x, q.y, q.z, q.w);
	v /= 10.0f;
	Expect4(viaReciprocal, viaReciprocal, viaReciprocal, viaReciprocal, v.x, v.y, v.z, v.w);
}

// (3,4) has length 5 and becomes (0.6, 0.8). A vector as short as 0.000005, and the zero vector,
// are left exactly as they were.
TEST(Vector4, NormalizeLeavesTinyVectorsAlone)
{
	Vector4 v(3, 4, 0, 0);
	v.Normalize();
	Expect4(0.6f, 0.8f, 0, 0, v.x, v.y, v.z, v.w);

	Vector4 tiny(0.000005f, 0, 0, 0);
	tiny.Normalize();
	Expect4(0.000005f, 0, 0, 0, tiny.x, tiny.y, tiny.z, tiny.w);

	Vector4 z;
	z.Normalize();
	Expect4(0, 0, 0, 0, z.x, z.y, z.z, z.w);
}

// A single component differing by 0.000009 still compares equal, while 0.00001 of either sign does
// not. The matrix case moves one anti-diagonal element, m[comp][3-comp], per pass.
TEST(Matrix4Types, EqualityToleranceIsStrictlyBelowEpsilon)
{
	struct Case
	{
		f32  diff;
		bool equal;
	};
	const Case cases[] = {{0.0f, true}, {0.000009f, true}, {0.00001f, false}, {-0.00001f, false}};
	for (const Case& c : cases)
	{
		for (int comp = 0; comp < 4; ++comp)
		{
			SCOPED_TRACE(testing::Message() << "diff " << c.diff << " in component " << comp);
			f32 d[4] = {0, 0, 0, 0};
			d[comp]  = c.diff;
			EXPECT_EQ(c.equal, Point4(0, 0, 0, 0) == Point4(d[0], d[1], d[2], d[3]));
			EXPECT_EQ(!c.equal, Point4(0, 0, 0, 0) != Point4(d[0], d[1], d[2], d[3]));
			EXPECT_EQ(c.equal, Vector4(0, 0, 0, 0) == Vector4(d[0], d[1], d[2], d[3]));
			EXPECT_EQ(!c.equal, Vector4(0, 0, 0, 0) != Vector4(d[0], d[1], d[2], d[3]));

			Matrix4 a, b;
			b.m[comp][3 - comp] = c.diff;
			EXPECT_EQ(c.equal, a == b);
			EXPECT_EQ(!c.equal, a != b);
		}
	}
	// Every component within the tolerance at once is still equal.
	EXPECT_TRUE(Point4(0, 0, 0, 0) == Point4(0.000009f, 0.000009f, 0.000009f, 0.000009f));
}

// Scale is applied first, then translation: (1,1,1) scales to (2,3,4) and moves to (12,23,34).
TEST(Matrix4, ProductAppliesTheRightOperandFirst)
{
	Matrix4 t = Matrix4Translate(10, 20, 30);
	Matrix4 s = Matrix4Scale(2, 3, 4);
	Point4  p = (t * s) * Point4(1, 1, 1, 1);
	Expect4(12, 23, 34, 1, p.x, p.y, p.z, p.w);

	Matrix4 m = t;
	m *= s;
	ExpectExact(t * s, m);

	// Points are not divided by w; directions ignore the translation.
	Point4 h = t * Point4(1, 1, 1, 2);
	// The translation is scaled by w, giving 1 + 10*2 = 21, and w 0 removes it.
	Expect4(21, 41, 61, 2, h.x, h.y, h.z, h.w);
	Vector4 v = t * Vector4(1, 1, 1, 0);
	Expect4(1, 1, 1, 0, v.x, v.y, v.z, v.w);
}

// Squaring gives row 0 (1, 2+2, 0, 0) and row 3 (1+1, 2, 0, 1). m *= m must match m * m, so the
// product reads the old values before writing.
TEST(Matrix4, SelfProductAndCompoundOperators)
{
	Matrix4 m(1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1);
	Matrix4 expected = m * m;
	ExpectExact(Matrix4(1, 4, 0, 0, 0, 1, 0, 0, 0, 0, 4, 0, 2, 2, 0, 1), expected);
	m *= m;
	ExpectExact(expected, m);

	Matrix4 a = Identity();
	a += Identity();
	a *= 3.0f;
	ExpectExact(Matrix4(6, 0, 0, 0, 0, 6, 0, 0, 0, 0, 6, 0, 0, 0, 0, 6), a);
	a -= Identity();
	a /= 5.0f;
	ExpectExact(Identity(), a);
	ExpectExact(Matrix4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f), Identity() / 2.0f);
}

TEST(Matrix4Builders, RotationsTurnCounterClockwiseAboutTheirAxis)
{
	struct Case
	{
		const char* name;
		Matrix4     rot;
		Vector4     from, to;
	};
	// The float closest to pi/2. The cosine residue is small enough for the tolerant == used
	// below.
	const f32  quarter = 1.5707964f;
	const Case cases[] = {
		{"X turns y to z", Matrix4RotationX(quarter), {0, 1, 0, 0}, {0, 0, 1, 0}},
		{"Y turns z to x", Matrix4RotationY(quarter), {0, 0, 1, 0}, {1, 0, 0, 0}},
		{"Z turns x to y", Matrix4RotationZ(quarter), {1, 0, 0, 0}, {0, 1, 0, 0}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Matrix4 r = c.rot;
		Vector4 from = c.from;
		EXPECT_TRUE(r * from == c.to);
		EXPECT_EQ(1.0f, r.m[3][3]);
	}
}

// Zero and tiny axes give the identity and stay untouched. A longer axis is normalised in place,
// (0,0,2) becoming (0,0,1), which then matches RotationZ.
TEST(Matrix4Builders, RotationAxisNormalisesTheCallersAxis)
{
	Vector4 zero;
	ExpectExact(Identity(), Matrix4RotationAxis(zero, 1.0f));

	Vector4 tiny(0, 0.000005f, 0, 0);
	ExpectExact(Identity(), Matrix4RotationAxis(tiny, 1.0f));
	Expect4(0, 0.000005f, 0, 0, tiny.x, tiny.y, tiny.z, tiny.w);

	Vector4 axis(0, 0, 2, 0);
	Matrix4 r = Matrix4RotationAxis(axis, 0.7f);
	Expect4(0, 0, 1, 0, axis.x, axis.y, axis.z, axis.w);
	EXPECT_TRUE(r == Matrix4RotationZ(0.7f));

	Vector4 diag(1, 1, 1, 0);
	Matrix4 third = Matrix4RotationAxis(diag, 2.0943952f);  // 120 degrees cycles the axes
	Vector4 x(1, 0, 0, 0);
	EXPECT_TRUE(third * x == Vector4(0, 1, 0, 0));
}

// a, b and c are normalised in place and stored as columns 0, 1 and 2, so c = (0,-4,0) becomes
// column 2 as (0,-1,0).
TEST(Matrix4Builders, BasisPutsNormalisedVectorsInColumns)
{
	Vector4 a(2, 0, 0, 0), b(0, 0, 3, 0), c(0, -4, 0, 0);
	Matrix4 m = Matrix4Basis(a, b, c);
	ExpectExact(Matrix4(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1), m);
	Expect4(0, 0, 1, 0, b.x, b.y, b.z, b.w);
	Expect4(0, -1, 0, 0, c.x, c.y, c.z, c.w);
	ExpectExact(Matrix4(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1), Matrix4Transpose(m));
}

// The shear is triangular with a unit diagonal, so its determinant is 1. The diagonal gives
// 2*3*4*5 = 120. For the blocks, 0*0 - 2*3 = -6 and 4*5 - 1*2 = 18. The second matrix moves the
// block rows, an even permutation, so the result stays -108.
TEST(Matrix4Builders, DeterminantTable)
{
	Matrix4 shear = Identity();
	shear.m[1][0] = 1.0f;
	EXPECT_EQ(1.0f, Matrix4Determinant(shear));
	EXPECT_EQ(0.0f, Matrix4Determinant(Matrix4()));
	Matrix4 diag = Matrix4Scale(2, 3, 4);
	diag.m[3][3] = 5.0f;
	EXPECT_EQ(120.0f, Matrix4Determinant(diag));
	// Blocks [[0 2][3 0]] and [[4 1][2 5]]: -6 x 18; exercises every sign.
	EXPECT_EQ(-108.0f, Matrix4Determinant(Matrix4(0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 4, 1, 0, 0, 2, 5)));
	EXPECT_EQ(-108.0f, Matrix4Determinant(Matrix4(0, 0, 4, 1, 0, 0, 2, 5, 0, 2, 0, 0, 3, 0, 0, 0)));
}

// Looking straight down -z with y up, the view is only a move by -eye. An up vector of length 2 is
// accepted and left as given.
TEST(Matrix4Builders, CameraLookAtIsATranslation)
{
	const Point4  eye(12.5f, -3.0f, 60.0f, 1.0f), target(12.5f, -3.0f, 0.0f, 1.0f);
	const Vector4 up(0, 2, 0, 0);
	ExpectExact(Matrix4Translate(-12.5f, 3.0f, -60.0f), Matrix4LookAt(eye, target, up));
	Expect4(0, 2, 0, 0, up.x, up.y, up.z, up.w);
}

// The eye maps to the origin, and the target, 10 units away, lands at z = -10.
TEST(Matrix4Builders, LookAtPutsTheTargetOnNegativeZ)
{
	Matrix4 view = Matrix4LookAt(Point4(10, 0, 0, 1), Point4(0, 0, 0, 1), Vector4(0, 1, 0, 0));
	EXPECT_TRUE(view * Point4(10, 0, 0, 1) == Point4(0, 0, 0, 1));
	EXPECT_TRUE(view * Point4(0, 0, 0, 1) == Point4(0, 0, -10, 1));
	EXPECT_TRUE(view * Point4(10, 3, 0, 1) == Point4(0, 3, 0, 1));
}

// With the arguments 800, 600, 1, 1000: 2/800 = 0.0025, 2/600, -2/(1000-1), and -(1000+1)/(1000-1)
// in column 3. For perspective 90, 2, 1, 3: m[1][1] is 1 because of 90, and m[0][0] = 1/2. Then
// (3+1)/(1-3) = -2, 2*3*1/(1-3) = -3, and m[3][2] = -1 carries -z into w.
TEST(Matrix4Builders, Projections)
{
	Matrix4 o = Matrix4Orthographic(800, 600, 1, 1000);
	EXPECT_EQ(0.0025f, o.m[0][0]);
	EXPECT_EQ(2.0f / 600.0f, o.m[1][1]);
	EXPECT_EQ(-2.0f / 999.0f, o.m[2][2]);
	EXPECT_EQ(-1001.0f / 999.0f, o.m[2][3]);
	EXPECT_EQ(1.0f, o.m[3][3]);
	EXPECT_EQ(0.0f, o.m[0][3]);

	Matrix4 p = Matrix4Perspective(90, 2, 1, 3);
	EXPECT_NEAR(1.0f, p.m[1][1], 1e-6f);
	EXPECT_NEAR(0.5f, p.m[0][0], 1e-6f);
	EXPECT_EQ(-2.0f, p.m[2][2]);
	EXPECT_EQ(-3.0f, p.m[2][3]);
	EXPECT_EQ(-1.0f, p.m[3][2]);
	EXPECT_EQ(0.0f, p.m[3][3]);
	EXPECT_EQ(0.0f, p.m[0][3]);
}

TEST(Matrix4Builders, AffineInverseIsLaidOutTransposed)
{
	Matrix4 m = Matrix4Translate(4, 0, 0) * Matrix4Scale(2, 2, 2);
	// The inverse of translate(4) times scale(2) is scale 0.5 with translation -4*0.5 = -2. It
	// comes back transposed, with -2 in row 3 rather than column 3.
	ExpectExact(Matrix4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, -2, 0, 0, 1), Matrix4AffineInverse(m));

	// Rotation, non-uniform scale and translation: transposed back it undoes m.
	Matrix4 a = Matrix4Translate(1, -2, 3) * Matrix4RotationZ(0.6f) * Matrix4Scale(2, 4, 0.5f);
	Matrix4 undo = Matrix4Transpose(Matrix4AffineInverse(a));
	EXPECT_TRUE(undo * a == Identity());
}

// Numbers print with three decimals (12.3456 as 12.346). Vectors are comma-separated on one line;
// a matrix prints space-separated rows between dashed rules.
TEST(Matrix4Print, ExactFormats)
{
	ChildResult r = RunInChild([] {
		Point4(1, -2.5f, 0, 1).Print();
		Vector4(12.3456f, 0, 0, 0).Print();
		Identity().Print();
	});
	EXPECT_EQ(0, r.exitCode);
	EXPECT_EQ("1.000, -2.500, 0.000, 1.000\n"
	          "12.346, 0.000, 0.000, 0.000\n"
	          "--------------------------\n"
	          "1.000 0.000 0.000 0.000\n"
	          "0.000 1.000 0.000 0.000\n"
	          "0.000 0.000 1.000 0.000\n"
	          "0.000 0.000 0.000 1.000\n"
	          "--------------------------\n",
	          r.out);
}

}  // namespace
