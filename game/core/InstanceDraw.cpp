#include "core/InstanceDraw.h"

#include "RKMath.h"

RKGfxVertexList* QuadMeshCreate(f32 halfWidth, f32 halfHeight, u32 color)
{
	const f32 w = halfWidth;
	const f32 h = halfHeight;
	RKGfxMeshStart();
	RKGfxTriAdd(-w, h, color, 0.0f, 0.0f,
	            -w, -h, color, 0.0f, 1.0f,
	            w, -h, color, 1.0f, 1.0f);
	RKGfxTriAdd(-w, h, color, 0.0f, 0.0f,
	            w, -h, color, 1.0f, 1.0f,
	            w, h, color, 1.0f, 0.0f);
	return RKGfxMeshEnd();
}

void InstanceTransformBuild(GameObjInst* pInst)
{
	RKMtx33 trans, rot, scale;
	RKMtx33Trans(&trans, pInst->posCurr.x, pInst->posCurr.y);
	RKMtx33Rot(&rot, pInst->dirCurr);
	RKMtx33Scale(&scale, pInst->scale, pInst->scale);
	RKMtx33Concat(&rot, &rot, &scale);
	RKMtx33Concat(&pInst->transform, &trans, &rot);
}
