// Rook Engine math: 2-D vectors and 3x3 matrices, scalar helpers, static
// shape tests and moving point/circle collisions. Flat C interface, result
// argument first; every function is exported by name.
#pragma once

#include "RKTypes.h"

// A static line segment for the moving collision tests. The normal must be
// unit length and perpendicular to p1 - p0, and NdotP0 must equal
// normal . p0; nothing checks it. The side the normal points to is the front.
struct RKLineSegment2D
{
	RKVec2 p0;
	RKVec2 p1;
	RKVec2 normal;
	f32    NdotP0;
};

extern "C" {

// ---------------------------------------------------------------- vectors
void RKVec2Zero(RKVec2* out);
void RKVec2Set(RKVec2* out, f32 x, f32 y);
void RKVec2Neg(RKVec2* out, const RKVec2* v);
void RKVec2Add(RKVec2* out, const RKVec2* a, const RKVec2* b);
void RKVec2Sub(RKVec2* out, const RKVec2* a, const RKVec2* b);
void RKVec2Normalize(RKVec2* out, const RKVec2* v);
void RKVec2Scale(RKVec2* out, const RKVec2* v, f32 s);
void RKVec2ScaleAdd(RKVec2* out, const RKVec2* v, const RKVec2* a, f32 s);
void RKVec2ScaleSub(RKVec2* out, const RKVec2* v, const RKVec2* a, f32 s);
void RKVec2Project(RKVec2* out, const RKVec2* a, const RKVec2* b);
void RKVec2ProjectPerp(RKVec2* out, const RKVec2* a, const RKVec2* b);
void RKVec2Lerp(RKVec2* out, const RKVec2* a, const RKVec2* b, f32 t);
f32  RKVec2Length(const RKVec2* v);
f32  RKVec2SquareLength(const RKVec2* v);
f32  RKVec2Distance(const RKVec2* a, const RKVec2* b);
f32  RKVec2SquareDistance(const RKVec2* a, const RKVec2* b);
f32  RKVec2DotProduct(const RKVec2* a, const RKVec2* b);
f32  RKVec2CrossProductMag(const RKVec2* a, const RKVec2* b);
void RKVec2FromAngle(RKVec2* out, f32 angle);
int  RKVec2Test(int a, int b);

// --------------------------------------------------------------- matrices
void RKMtx33Identity(RKMtx33* out);
void RKMtx33Transpose(RKMtx33* out, const RKMtx33* m);
// Returns the determinant; a (nearly) singular m returns 0 and leaves out as it was.
f32  RKMtx33Inverse(RKMtx33* out, const RKMtx33* m);
void RKMtx33InvTranspose(RKMtx33* out, const RKMtx33* m);
void RKMtx33Concat(RKMtx33* out, const RKMtx33* a, const RKMtx33* b);
f32  RKMtx33Determinant(const RKMtx33* m);
void RKMtx33Orthogonalize(RKMtx33* out, const RKMtx33* m);
void RKMtx33SetCol(RKMtx33* out, u32 column, const RKVec2* v);
void RKMtx33SetRow(RKMtx33* out, u32 row, const RKVec2* v);
void RKMtx33GetCol(RKVec2* out, const RKMtx33* m, u32 column);
void RKMtx33GetRow(RKVec2* out, const RKMtx33* m, u32 row);
void RKMtx33Trans(RKMtx33* out, f32 x, f32 y);
void RKMtx33TransApply(RKMtx33* out, const RKMtx33* m, f32 x, f32 y);
void RKMtx33Scale(RKMtx33* out, f32 sx, f32 sy);
void RKMtx33ScaleApply(RKMtx33* out, const RKMtx33* m, f32 sx, f32 sy);
void RKMtx33Rot(RKMtx33* out, f32 angle);
void RKMtx33RotDeg(RKMtx33* out, f32 degrees);
void RKMtx33MultVec(RKVec2* out, const RKMtx33* m, const RKVec2* v);
void RKMtx33MultVecSR(RKVec2* out, const RKMtx33* m, const RKVec2* v);
void RKMtx33MultVecArray(RKVec2* out, const RKMtx33* m, const RKVec2* in, u32 count);
void RKMtx33MultVecArraySR(RKVec2* out, const RKMtx33* m, const RKVec2* in, u32 count);

// ----------------------------------------------------------------- scalars
f32 RKDegToRad(f32 degrees);
f32 RKRadToDeg(f32 radians);
f32 RKSin(f32 angle);
f32 RKCos(f32 angle);
f32 RKTan(f32 angle);
f32 RKASin(f32 x);
f32 RKACos(f32 x);
f32 RKATan(f32 x);
int RKIsPowOf2(u32 x);
u32 RKNextPowOf2(u32 x);
u32 RKLogBase2(u32 x);
f32 RKClamp(f32 x, f32 lo, f32 hi);
f32 RKWrap(f32 x, f32 lo, f32 hi);
f32 RKMin(f32 a, f32 b);
f32 RKMax(f32 a, f32 b);
int RKInRange(f32 x, f32 lo, f32 hi);

// -------------------------------------------- distances (negative = inside)
// Rectangles are given by centre, full width and full height; edges belong to them.
f32 RKCalcDistPointToCircle(const RKVec2* p, const RKVec2* c, f32 r);
f32 RKCalcDistCircleToCircle(const RKVec2* c0, f32 r0, const RKVec2* c1, f32 r1);
f32 RKCalcDistPointToRect(const RKVec2* p, const RKVec2* c, f32 w, f32 h);
f32 RKCalcDistCircleToRect(const RKVec2* c0, f32 r, const RKVec2* c1, f32 w, f32 h);
// normal may be null.
f32 RKCalcDistRectToRect(const RKVec2* c0, f32 w0, f32 h0,
                         const RKVec2* c1, f32 w1, f32 h1, RKVec2* normal);
f32 RKCalcDistPointToLineSeg(const RKVec2* p, const RKVec2* p0, const RKVec2* p1);
// Not implemented: reads nothing and returns -1.
f32 RKCalcDistPointToConvexPoly(const RKVec2* p, const RKVec2* vertices, u32 vertexCount);

// ------------------------------------------------------------ overlap tests
int RKTestPointToCircle(const RKVec2* p, const RKVec2* c, f32 r);
int RKTestPointToRect(const RKVec2* p, const RKVec2* c, f32 w, f32 h);
int RKTestCircleToCircle(const RKVec2* c0, f32 r0, const RKVec2* c1, f32 r1);
int RKTestCircleToRect(const RKVec2* c0, f32 r, const RKVec2* c1, f32 w, f32 h);
int RKTestRectToRect(const RKVec2* c0, f32 w0, f32 h0, const RKVec2* c1, f32 w1, f32 h1);

// ------------------------------------------------------- moving collisions
// Each returns the contact time as a fraction of pe - ps, or -1 for none.
f32 RKStaticPointToStaticLineSegment(const RKVec2* p, const RKLineSegment2D* seg);
f32 RKAnimatedPointToStaticLineSegment(const RKVec2* ps, const RKVec2* pe,
                                       const RKLineSegment2D* seg, RKVec2* contact);
f32 RKAnimatedCircleToStaticLineSegment(const RKVec2* ps, const RKVec2* pe, f32 radius,
                                        const RKLineSegment2D* seg, RKVec2* contact);
f32 RKReflectAnimatedPointOnStaticLineSegment(const RKVec2* ps, const RKVec2* pe,
                                              const RKLineSegment2D* seg,
                                              RKVec2* contact, RKVec2* reflected);
f32 RKReflectAnimatedCircleOnStaticLineSegment(const RKVec2* ps, const RKVec2* pe, f32 radius,
                                               const RKLineSegment2D* seg,
                                               RKVec2* contact, RKVec2* reflected);
// The circle tests may also return a negative time (a crossing behind ps).
f32 RKAnimatedPointToStaticCircle(const RKVec2* ps, const RKVec2* pe,
                                  const RKVec2* center, f32 radius, RKVec2* contact);
f32 RKReflectAnimatedPointOnStaticCircle(const RKVec2* ps, const RKVec2* pe,
                                         const RKVec2* center, f32 radius,
                                         RKVec2* contact, RKVec2* reflected);
f32 RKAnimatedCircleToStaticCircle(const RKVec2* ps, const RKVec2* pe, f32 radius,
                                   const RKVec2* center, f32 centerRadius, RKVec2* contact);
f32 RKReflectAnimatedCircleOnStaticCircle(const RKVec2* ps, const RKVec2* pe, f32 radius,
                                          const RKVec2* center, f32 centerRadius,
                                          RKVec2* contact, RKVec2* reflected);

} // extern "C"
