// 2-D vectors and 3x3 matrices. Square roots, sines and cosines go through
// double and are rounded back, so results match across platforms.
#include "RKMath.h"

#include <cmath>

namespace
{
f32 SqrtF(f32 x)
{
	return static_cast<f32>(std::sqrt(static_cast<f64>(x)));
}
}  // namespace

extern "C" {

// ---------------------------------------------------------------- vectors

void RKVec2Zero(RKVec2* out)
{
	out->x = 0.0f;
	out->y = 0.0f;
}

void RKVec2Set(RKVec2* out, f32 x, f32 y)
{
	out->x = x;
	out->y = y;
}

void RKVec2Neg(RKVec2* out, const RKVec2* v)
{
	out->x = -v->x;
	out->y = -v->y;
}

void RKVec2Add(RKVec2* out, const RKVec2* a, const RKVec2* b)
{
	out->x = a->x + b->x;
	out->y = a->y + b->y;
}

void RKVec2Sub(RKVec2* out, const RKVec2* a, const RKVec2* b)
{
	out->x = a->x - b->x;
	out->y = a->y - b->y;
}

void RKVec2Normalize(RKVec2* out, const RKVec2* v)
{
	// No guard: a zero vector gives NaN, which callers may rely on seeing.
	f32 inv = 1.0f / RKVec2Length(v);
	out->x  = v->x * inv;
	out->y  = v->y * inv;
}

void RKVec2Scale(RKVec2* out, const RKVec2* v, f32 s)
{
	out->x = v->x * s;
	out->y = v->y * s;
}

void RKVec2ScaleAdd(RKVec2* out, const RKVec2* v, const RKVec2* a, f32 s)
{
	out->x = v->x * s + a->x;
	out->y = v->y * s + a->y;
}

void RKVec2ScaleSub(RKVec2* out, const RKVec2* v, const RKVec2* a, f32 s)
{
	out->x = v->x * s - a->x;
	out->y = v->y * s - a->y;
}

void RKVec2Project(RKVec2* out, const RKVec2* a, const RKVec2* b)
{
	RKVec2 n;
	RKVec2Normalize(&n, b);
	RKVec2Scale(out, &n, RKVec2DotProduct(a, &n));
}

void RKVec2ProjectPerp(RKVec2* out, const RKVec2* a, const RKVec2* b)
{
	// Project into a temporary: out may be a or b.
	RKVec2 p;
	RKVec2Project(&p, a, b);
	RKVec2Sub(out, a, &p);
}

void RKVec2Lerp(RKVec2* out, const RKVec2* a, const RKVec2* b, f32 t)
{
	out->x = (b->x - a->x) * t + a->x;
	out->y = (b->y - a->y) * t + a->y;
}

f32 RKVec2Length(const RKVec2* v)
{
	return SqrtF(RKVec2SquareLength(v));
}

f32 RKVec2SquareLength(const RKVec2* v)
{
	return v->x * v->x + v->y * v->y;
}

f32 RKVec2Distance(const RKVec2* a, const RKVec2* b)
{
	return SqrtF(RKVec2SquareDistance(a, b));
}

f32 RKVec2SquareDistance(const RKVec2* a, const RKVec2* b)
{
	f32 dx = a->x - b->x;
	f32 dy = a->y - b->y;
	return dx * dx + dy * dy;
}

f32 RKVec2DotProduct(const RKVec2* a, const RKVec2* b)
{
	return a->x * b->x + a->y * b->y;
}

f32 RKVec2CrossProductMag(const RKVec2* a, const RKVec2* b)
{
	return a->x * b->y - b->x * a->y;
}

void RKVec2FromAngle(RKVec2* out, f32 angle)
{
	out->x = static_cast<f32>(std::cos(static_cast<f64>(angle)));
	out->y = static_cast<f32>(std::sin(static_cast<f64>(angle)));
}

int RKVec2Test(int a, int b)
{
	// Wraps on overflow instead of the undefined signed overflow.
	return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// --------------------------------------------------------------- matrices

void RKMtx33Identity(RKMtx33* out)
{
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			out->m[r][c] = (r == c) ? 1.0f : 0.0f;
}

void RKMtx33Transpose(RKMtx33* out, const RKMtx33* m)
{
	if (out == m)
	{
		for (int r = 1; r < 3; ++r)
			for (int c = 0; c < r; ++c)
			{
				f32 t        = out->m[r][c];
				out->m[r][c] = out->m[c][r];
				out->m[c][r] = t;
			}
		return;
	}
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			out->m[r][c] = m->m[c][r];
}

f32 RKMtx33Inverse(RKMtx33* out, const RKMtx33* m)
{
	const f32(*a)[3] = m->m;

	f32 c0  = a[1][1] * a[2][2] - a[1][2] * a[2][1];
	f32 c1  = a[1][2] * a[2][0] - a[1][0] * a[2][2];
	f32 c2  = a[1][0] * a[2][1] - a[1][1] * a[2][0];
	f32 det = a[0][0] * c0 + a[0][1] * c1 + a[0][2] * c2;

	// The threshold is 1e-5 squared in single precision.
	if (det * det < 1e-5f * 1e-5f)
		return 0.0f;

	// Everything is read from m before out is written: out may be m.
	f32 adj[3][3] = {
		{c0, a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][1] * a[1][2] - a[0][2] * a[1][1]},
		{c1, a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][2] * a[1][0] - a[0][0] * a[1][2]},
		{c2, a[0][1] * a[2][0] - a[0][0] * a[2][1], a[0][0] * a[1][1] - a[0][1] * a[1][0]},
	};
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			out->m[r][c] = adj[r][c] / det;
	return det;
}

void RKMtx33InvTranspose(RKMtx33* out, const RKMtx33* m)
{
	// A singular m leaves out as it was, and that gets transposed.
	RKMtx33Inverse(out, m);
	RKMtx33Transpose(out, out);
}

void RKMtx33Concat(RKMtx33* out, const RKMtx33* a, const RKMtx33* b)
{
	// Through a temporary: out may be a or b.
	RKMtx33 t;
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			t.m[r][c] = (a->m[r][0] * b->m[0][c] + a->m[r][1] * b->m[1][c]) + a->m[r][2] * b->m[2][c];
	*out = t;
}

f32 RKMtx33Determinant(const RKMtx33* m)
{
	const f32(*a)[3] = m->m;
	return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
	     - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
	     + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

void RKMtx33Orthogonalize(RKMtx33* /*out*/, const RKMtx33* /*m*/)
{
	// Deliberately a no-op: nothing in the engine needs it.
}

// Indices outside 0..2 are ignored rather than written out of bounds.
void RKMtx33SetCol(RKMtx33* out, u32 column, const RKVec2* v)
{
	if (column > 2)
		return;
	out->m[0][column] = v->x;
	out->m[1][column] = v->y;
	out->m[2][column] = (column == 2) ? 1.0f : 0.0f;
}

void RKMtx33SetRow(RKMtx33* out, u32 row, const RKVec2* v)
{
	if (row > 2)
		return;
	out->m[row][0] = v->x;
	out->m[row][1] = v->y;
	out->m[row][2] = (row == 2) ? 1.0f : 0.0f;
}

void RKMtx33GetCol(RKVec2* out, const RKMtx33* m, u32 column)
{
	if (column > 2)
		return;
	out->x = m->m[0][column];
	out->y = m->m[1][column];
}

void RKMtx33GetRow(RKVec2* out, const RKMtx33* m, u32 row)
{
	if (row > 2)
		return;
	out->x = m->m[row][0];
	out->y = m->m[row][1];
}

void RKMtx33Trans(RKMtx33* out, f32 x, f32 y)
{
	RKMtx33Identity(out);
	out->m[0][2] = x;
	out->m[1][2] = y;
}

void RKMtx33TransApply(RKMtx33* out, const RKMtx33* m, f32 x, f32 y)
{
	if (out != m)
		*out = *m;
	out->m[0][2] += x;
	out->m[1][2] += y;
}

void RKMtx33Scale(RKMtx33* out, f32 sx, f32 sy)
{
	RKMtx33Identity(out);
	out->m[0][0] = sx;
	out->m[1][1] = sy;
}

void RKMtx33ScaleApply(RKMtx33* out, const RKMtx33* m, f32 sx, f32 sy)
{
	for (int c = 0; c < 3; ++c)
	{
		out->m[0][c] = m->m[0][c] * sx;
		out->m[1][c] = m->m[1][c] * sy;
		out->m[2][c] = m->m[2][c];
	}
}

void RKMtx33Rot(RKMtx33* out, f32 angle)
{
	f32 c = static_cast<f32>(std::cos(static_cast<f64>(angle)));
	f32 s = static_cast<f32>(std::sin(static_cast<f64>(angle)));
	RKMtx33Identity(out);
	out->m[0][0] = c;
	out->m[0][1] = -s;
	out->m[1][0] = s;
	out->m[1][1] = c;
}

void RKMtx33RotDeg(RKMtx33* out, f32 degrees)
{
	// pi is 3.1415 here: 90 degrees is a hair short of a quarter turn.
	RKMtx33Rot(out, (degrees * 3.1415f) / 180.0f);
}

void RKMtx33MultVec(RKVec2* out, const RKMtx33* m, const RKVec2* v)
{
	f32 x  = m->m[0][0] * v->x + m->m[0][1] * v->y + m->m[0][2];
	f32 y  = m->m[1][0] * v->x + m->m[1][1] * v->y + m->m[1][2];
	out->x = x;
	out->y = y;
}

void RKMtx33MultVecSR(RKVec2* out, const RKMtx33* m, const RKVec2* v)
{
	f32 x  = m->m[0][0] * v->x + m->m[0][1] * v->y;
	f32 y  = m->m[1][0] * v->x + m->m[1][1] * v->y;
	out->x = x;
	out->y = y;
}

void RKMtx33MultVecArray(RKVec2* out, const RKMtx33* m, const RKVec2* in, u32 count)
{
	for (u32 i = 0; i < count; ++i)
		RKMtx33MultVec(out + i, m, in + i);
}

void RKMtx33MultVecArraySR(RKVec2* out, const RKMtx33* m, const RKVec2* in, u32 count)
{
	for (u32 i = 0; i < count; ++i)
		RKMtx33MultVecSR(out + i, m, in + i);
}

}  // extern "C"
