/*
 * Builds the two-triangle textured quads that objects are drawn with, and each instance's world
 * matrix, which scales, then rotates, then translates.
 */
#include "core/InstanceDraw.h"

#include "RKMath.h"

RKGfxVertexList* QuadMeshCreate(f32 halfWidth, f32 halfHeight, u32 color)
{
	return QuadMeshCreateSpan(-halfWidth, halfWidth, -halfHeight, halfHeight, color);
}

RKGfxVertexList* QuadMeshCreateSpan(f32 left, f32 right, f32 bottom, f32 top, u32 color)
{
	RKGfxMeshStart();
	// Both triangles share the top-left and bottom-right corners, so the diagonal runs from (left,
	// top) to (right, bottom), and v grows downward to 1 on the bottom edge.
	RKGfxTriAdd(left, top, color, 0.0f, 0.0f,
	            left, bottom, color, 0.0f, 1.0f,
	            right, bottom, color, 1.0f, 1.0f);
	RKGfxTriAdd(left, top, color, 0.0f, 0.0f,
	            right, bottom, color, 1.0f, 1.0f,
	            right, top, color, 1.0f, 0.0f);
	return RKGfxMeshEnd();
}

void InstanceTransformBuild(GameObjInst* pInst)
{
	RKMtx33 trans, rot, scale;
	RKMtx33Trans(&trans, pInst->posCurr.x, pInst->posCurr.y);
	RKMtx33Rot(&rot, pInst->dirCurr);
	RKMtx33Scale(&scale, pInst->scale, pInst->scale);
	RKMtx33Concat(&rot, &rot, &scale);
	// With dirCurr 0, scale 2 and posCurr (10, 0), the model point (1, 0) becomes (2, 0) and then
	// (12, 0).
	RKMtx33Concat(&pInst->transform, &trans, &rot);
}
