// Swept point and circle tests against a static segment or circle. Inputs
// are copied first, so the outputs may point at ps or pe.
#include "RKMath.h"

#include <cmath>

namespace
{
const f32 kParallel = 1e-5f;

// Rejects a crossing point that lies beyond either end of the segment.
bool WithinEnds(const RKVec2* c, const RKLineSegment2D* seg)
{
	RKVec2 cp0, p1p0, cp1, p0p1;
	RKVec2Sub(&cp0, c, &seg->p0);
	RKVec2Sub(&p1p0, &seg->p1, &seg->p0);
	RKVec2Sub(&cp1, c, &seg->p1);
	RKVec2Sub(&p0p1, &seg->p0, &seg->p1);
	return !(RKVec2DotProduct(&cp0, &p1p0) < 0.0f || RKVec2DotProduct(&cp1, &p0p1) < 0.0f);
}

// The point at time t of the movement ps + v t: written to contact, with t
// returned, when it lies on the segment; -1 and nothing written otherwise.
f32 ContactOnSegment(const RKVec2* v, const RKVec2* ps, f32 t, const RKLineSegment2D* seg, RKVec2* contact)
{
	RKVec2 c;
	RKVec2ScaleAdd(&c, v, ps, t);
	if (!WithinEnds(&c, seg))
		return -1.0f;
	*contact = c;
	return t;
}

// The rest of the movement after the contact, mirrored on the segment's line.
void ReflectRemainder(const RKVec2* pe, const RKVec2* contact, const RKLineSegment2D* seg,
                      RKVec2* reflected)
{
	RKVec2 rest, along;
	RKVec2Sub(&rest, pe, contact);
	RKVec2Scale(&along, &seg->normal, RKVec2DotProduct(&rest, &seg->normal));
	RKVec2ScaleAdd(reflected, &along, &rest, -2.0f);
}
}  // namespace

extern "C" {

f32 RKStaticPointToStaticLineSegment(const RKVec2* p, const RKLineSegment2D* seg)
{
	return RKVec2DotProduct(&seg->normal, p) - seg->NdotP0;
}

f32 RKAnimatedPointToStaticLineSegment(const RKVec2* psIn, const RKVec2* peIn,
                                       const RKLineSegment2D* seg, RKVec2* contact)
{
	const RKVec2  ps = *psIn;
	const RKVec2  pe = *peIn;
	const RKVec2* n  = &seg->normal;

	f32 nps = RKVec2DotProduct(n, &ps);
	f32 npe = RKVec2DotProduct(n, &pe);
	// A position exactly on the line passes both side tests.
	if (nps < seg->NdotP0 && npe < seg->NdotP0)
		return -1.0f;
	if (nps > seg->NdotP0 && npe > seg->NdotP0)
		return -1.0f;

	RKVec2 v;
	RKVec2Sub(&v, &pe, &ps);
	f32 nv = RKVec2DotProduct(n, &v);
	if (std::fabs(nv) < kParallel)
		return -1.0f;

	f32 t = (RKVec2DotProduct(n, &seg->p0) - nps) / nv;
	return ContactOnSegment(&v, &ps, t, seg, contact);
}

f32 RKAnimatedCircleToStaticLineSegment(const RKVec2* psIn, const RKVec2* peIn, f32 radius,
                                        const RKLineSegment2D* seg, RKVec2* contact)
{
	const RKVec2  ps = *psIn;
	const RKVec2  pe = *peIn;
	const RKVec2* n  = &seg->normal;

	f32 ds = RKStaticPointToStaticLineSegment(&ps, seg);
	f32 de = RKStaticPointToStaticLineSegment(&pe, seg);
	if (ds < -radius && de < -radius)
		return -1.0f;
	if (ds > radius && de > radius)
		return -1.0f;

	RKVec2 v;
	RKVec2Sub(&v, &pe, &ps);
	f32 nv = RKVec2DotProduct(n, &v);
	if (std::fabs(nv) < kParallel)
		return -1.0f;

	// The circle touches the line from the side its centre started on.
	f32 offset = (ds >= 0.0f) ? radius : -radius;
	f32 t      = (RKVec2DotProduct(n, &seg->p0) - RKVec2DotProduct(n, &ps) + offset) / nv;
	return ContactOnSegment(&v, &ps, t, seg, contact);
}

f32 RKReflectAnimatedPointOnStaticLineSegment(const RKVec2* psIn, const RKVec2* peIn,
                                              const RKLineSegment2D* seg,
                                              RKVec2* contact, RKVec2* reflected)
{
	const RKVec2 ps = *psIn;
	const RKVec2 pe = *peIn;

	f32 t = RKAnimatedPointToStaticLineSegment(&ps, &pe, seg, contact);
	// A contact at t = 0 is reported but not bounced.
	if (t > 0.0f)
	{
		RKVec2 at = *contact;
		ReflectRemainder(&pe, &at, seg, reflected);
	}
	return t;
}

f32 RKReflectAnimatedCircleOnStaticLineSegment(const RKVec2* psIn, const RKVec2* peIn, f32 radius,
                                               const RKLineSegment2D* seg,
                                               RKVec2* contact, RKVec2* reflected)
{
	const RKVec2 ps = *psIn;
	const RKVec2 pe = *peIn;

	f32 t = RKAnimatedCircleToStaticLineSegment(&ps, &pe, radius, seg, contact);
	if (t > 0.0f)
	{
		RKVec2 at = *contact;
		ReflectRemainder(&pe, &at, seg, reflected);
	}
	return t;
}

f32 RKAnimatedPointToStaticCircle(const RKVec2* psIn, const RKVec2* peIn,
                                  const RKVec2* centerIn, f32 radius, RKVec2* contact)
{
	const RKVec2 ps = *psIn;
	const RKVec2 pe = *peIn;
	const RKVec2 cc = *centerIn;

	RKVec2 toC, v;
	RKVec2Sub(&toC, &cc, &ps);
	RKVec2Sub(&v, &pe, &ps);

	// A standing point has no direction to normalise: report no contact.
	f32 len = RKVec2Length(&v);
	if (len == 0.0f)
		return -1.0f;

	RKVec2 d;
	RKVec2Normalize(&d, &v);

	f32 m  = RKVec2DotProduct(&toC, &d);
	f32 d2 = RKVec2SquareDistance(&ps, &cc);
	f32 r2 = radius * radius;

	// Inside and heading away from the centre.
	if (m < 0.0f && r2 > d2)
		return -1.0f;

	// The line of movement passes beside the circle.
	f32 q = d2 - m * m;
	if (q > r2)
		return -1.0f;

	f32 s = static_cast<f32>(std::sqrt(static_cast<f64>(r2 - q)));
	f32 t = (m - s) / len;

	// Written before the far-end test: callers see it even on -1. The time
	// may be negative (a crossing behind ps); that is reported as is.
	RKVec2 c;
	RKVec2ScaleAdd(&c, &v, &ps, t);
	*contact = c;

	RKVec2 ce, se;
	RKVec2Sub(&ce, &c, &pe);
	RKVec2Sub(&se, &ps, &pe);
	if (RKVec2DotProduct(&ce, &se) < 0.0f)
		return -1.0f;
	return t;
}

f32 RKReflectAnimatedPointOnStaticCircle(const RKVec2* psIn, const RKVec2* peIn,
                                         const RKVec2* centerIn, f32 radius,
                                         RKVec2* contact, RKVec2* reflected)
{
	const RKVec2 ps = *psIn;
	const RKVec2 pe = *peIn;
	const RKVec2 cc = *centerIn;

	f32 t = RKAnimatedPointToStaticCircle(&ps, &pe, &cc, radius, contact);
	if (t > 0.0f)
	{
		// Mirrors the travelled part (contact back to ps), not the remainder.
		RKVec2 at = *contact;
		RKVec2 n, back;
		RKVec2Sub(&n, &at, &cc);
		RKVec2Normalize(&n, &n);
		RKVec2Sub(&back, &ps, &at);
		RKVec2ScaleSub(reflected, &n, &back, 2.0f * RKVec2DotProduct(&back, &n));
	}
	return t;
}

f32 RKAnimatedCircleToStaticCircle(const RKVec2* ps, const RKVec2* pe, f32 radius,
                                   const RKVec2* center, f32 centerRadius, RKVec2* contact)
{
	return RKAnimatedPointToStaticCircle(ps, pe, center, radius + centerRadius, contact);
}

f32 RKReflectAnimatedCircleOnStaticCircle(const RKVec2* ps, const RKVec2* pe, f32 radius,
                                          const RKVec2* center, f32 centerRadius,
                                          RKVec2* contact, RKVec2* reflected)
{
	return RKReflectAnimatedPointOnStaticCircle(ps, pe, center, radius + centerRadius,
	                                            contact, reflected);
}

}  // extern "C"
