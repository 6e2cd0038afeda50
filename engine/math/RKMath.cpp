// Scalar helpers and static distance/overlap tests. Comparisons are chosen
// case by case (strict or not) and the tests depend on them: keep them.
#include "RKMath.h"

#include <cmath>

namespace
{
f32 ViaDouble(f64 (*fn)(f64), f32 x)
{
	return static_cast<f32>(fn(static_cast<f64>(x)));
}

f64 Sin(f64 x) { return std::sin(x); }
f64 Cos(f64 x) { return std::cos(x); }
f64 Tan(f64 x) { return std::tan(x); }
f64 ASin(f64 x) { return std::asin(x); }
f64 ACos(f64 x) { return std::acos(x); }
f64 ATan(f64 x) { return std::atan(x); }
}  // namespace

extern "C" {

// ----------------------------------------------------------------- scalars

f32 RKDegToRad(f32 degrees)
{
	return degrees * 0.017453292f;
}

f32 RKRadToDeg(f32 radians)
{
	return radians * 57.295784f;
}

f32 RKSin(f32 angle) { return ViaDouble(Sin, angle); }
f32 RKCos(f32 angle) { return ViaDouble(Cos, angle); }
f32 RKTan(f32 angle) { return ViaDouble(Tan, angle); }
f32 RKASin(f32 x) { return ViaDouble(ASin, x); }
f32 RKACos(f32 x) { return ViaDouble(ACos, x); }
f32 RKATan(f32 x) { return ViaDouble(ATan, x); }

int RKIsPowOf2(u32 x)
{
	if (x == 0)
		return 0;
	return (x & (x - 1)) == 0 ? 1 : 0;
}

u32 RKNextPowOf2(u32 x)
{
	// Smear the highest bit downward, then step past it; wraps to 0 from 2^31 up.
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	return x + 1;
}

u32 RKLogBase2(u32 x)
{
	u32 bit = 0;
	while (x >>= 1)
		++bit;
	return bit;
}

f32 RKClamp(f32 x, f32 lo, f32 hi)
{
	if (lo > x)
		return lo;
	if (x > hi)
		return hi;
	return x;
}

f32 RKWrap(f32 x, f32 lo, f32 hi)
{
	// One step only, not a modulo.
	if (lo > x)
		return (hi - lo) + x;
	if (x > hi)
		return x - (hi - lo);
	return x;
}

f32 RKMin(f32 a, f32 b)
{
	return b > a ? a : b;
}

f32 RKMax(f32 a, f32 b)
{
	return b > a ? b : a;
}

int RKInRange(f32 x, f32 lo, f32 hi)
{
	return (x >= lo && hi >= x) ? 1 : 0;
}

// ---------------------------------------------------------------- distances

f32 RKCalcDistPointToCircle(const RKVec2* p, const RKVec2* c, f32 r)
{
	return RKVec2Distance(p, c) - r;
}

f32 RKCalcDistCircleToCircle(const RKVec2* c0, f32 r0, const RKVec2* c1, f32 r1)
{
	return RKVec2Distance(c0, c1) - r0 - r1;
}

f32 RKCalcDistPointToRect(const RKVec2* p, const RKVec2* c, f32 w, f32 h)
{
	RKVec2 d;
	RKVec2Sub(&d, p, c);
	f32 hw = w * 0.5f;
	f32 hh = h * 0.5f;

	if (std::fabs(d.x) <= hw && std::fabs(d.y) <= hh)
	{
		// Inside: the nearer of the nearest vertical and horizontal edges.
		f32 ex = (d.x >= 0.0f) ? hw - d.x : hw + d.x;
		f32 ey = (d.y >= 0.0f) ? hh - d.y : hh + d.y;
		return -(ey > ex ? ex : ey);
	}

	RKVec2 q;
	q.x = RKClamp(d.x, -hw, hw);
	q.y = RKClamp(d.y, -hh, hh);
	return RKVec2Distance(&d, &q);
}

f32 RKCalcDistCircleToRect(const RKVec2* c0, f32 r, const RKVec2* c1, f32 w, f32 h)
{
	return RKCalcDistPointToRect(c0, c1, w, h) - r;
}

f32 RKCalcDistRectToRect(const RKVec2* c0, f32 w0, f32 h0,
                         const RKVec2* c1, f32 w1, f32 h1, RKVec2* normal)
{
	RKVec2 d;
	RKVec2Sub(&d, c1, c0);

	// Touching is not overlapping here, unlike RKTestRectToRect.
	if (std::fabs(d.x) >= (w0 + w1) * 0.5f || std::fabs(d.y) >= (h0 + h1) * 0.5f)
		return 0.0f;

	f32    depth;
	RKVec2 n;
	if (d.x >= 0.0f)
	{
		depth = d.x - w0 * 0.5f - w1 * 0.5f;
		RKVec2Set(&n, -1.0f, 0.0f);
	}
	else
	{
		depth = -d.x - w0 * 0.5f - w1 * 0.5f;
		RKVec2Set(&n, 1.0f, 0.0f);
	}

	f32    py;
	RKVec2 ny;
	if (d.y >= 0.0f)
	{
		py = d.y - h0 * 0.5f - h1 * 0.5f;
		RKVec2Set(&ny, 0.0f, -1.0f);
	}
	else
	{
		py = -d.y - h0 * 0.5f - h1 * 0.5f;
		RKVec2Set(&ny, 0.0f, 1.0f);
	}

	// The shallower overlap wins; on a tie the x axis stays.
	if (py > depth)
	{
		depth = py;
		n     = ny;
	}

	if (normal)
		*normal = n;
	return depth;
}

f32 RKCalcDistPointToLineSeg(const RKVec2* p, const RKVec2* p0, const RKVec2* p1)
{
	RKVec2 s, r;
	RKVec2Sub(&s, p1, p0);
	RKVec2Sub(&r, p, p0);
	f32 len = RKVec2Length(&s);

	if (len < 1e-5f)
		return RKVec2Distance(p, p0);

	f32 t = RKVec2DotProduct(&s, &r) / len;
	if (t <= 0.0f)
		return RKVec2Length(&r);
	if (t >= len)
		return RKVec2Distance(p, p1);

	// Rounding can push the squared distance just below zero on the line.
	f32 q = RKVec2SquareLength(&r) - t * t;
	return q > 0.0f ? static_cast<f32>(std::sqrt(static_cast<f64>(q))) : 0.0f;
}

f32 RKCalcDistPointToConvexPoly(const RKVec2* /*p*/, const RKVec2* /*vertices*/, u32 /*vertexCount*/)
{
	return -1.0f;
}

// ------------------------------------------------------------ overlap tests

int RKTestPointToCircle(const RKVec2* p, const RKVec2* c, f32 r)
{
	return r >= RKVec2Distance(p, c) ? 1 : 0;
}

int RKTestPointToRect(const RKVec2* p, const RKVec2* c, f32 w, f32 h)
{
	RKVec2 d;
	RKVec2Sub(&d, p, c);
	f32 hw = w * 0.5f;
	f32 hh = h * 0.5f;
	return (-hw <= d.x && d.x <= hw && -hh <= d.y && d.y <= hh) ? 1 : 0;
}

int RKTestCircleToCircle(const RKVec2* c0, f32 r0, const RKVec2* c1, f32 r1)
{
	return r0 + r1 >= RKVec2Distance(c0, c1) ? 1 : 0;
}

int RKTestCircleToRect(const RKVec2* c0, f32 r, const RKVec2* c1, f32 w, f32 h)
{
	// Strict: a circle that only touches the rectangle does not overlap it.
	return r > RKCalcDistPointToRect(c0, c1, w, h) ? 1 : 0;
}

int RKTestRectToRect(const RKVec2* c0, f32 w0, f32 h0, const RKVec2* c1, f32 w1, f32 h1)
{
	RKVec2 d;
	RKVec2Sub(&d, c1, c0);
	f32 sx = w0 * 0.5f + w1 * 0.5f;
	f32 sy = h0 * 0.5f + h1 * 0.5f;
	return (-sx <= d.x && d.x <= sx && -sy <= d.y && d.y <= sy) ? 1 : 0;
}

}  // extern "C"
