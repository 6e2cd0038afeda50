// Drawing helpers every state shares: the textured quad each picture-like
// object type is drawn with, and an instance's world transform.
#pragma once

#include "RKGraphics.h"
#include "RKTypes.h"
#include "core/GameObject.h"

// A quad of 2 * halfWidth by 2 * halfHeight model units centred on the
// origin, two triangles carrying the whole texture with its top-left corner
// (u, v) = (0, 0) at (-halfWidth, halfHeight). Returns RKGfxMeshEnd's
// result; the caller checks it.
RKGfxVertexList* QuadMeshCreate(f32 halfWidth, f32 halfHeight, u32 color = 0xFFFFFFFF);

// A quad spanning left..right and bottom..top, for pictures whose origin is
// not their centre (buttons that reach higher above it than below).
RKGfxVertexList* QuadMeshCreateSpan(f32 left, f32 right, f32 bottom, f32 top, u32 color = 0xFFFFFFFF);

// transform = translation by posCurr * (rotation by dirCurr * uniform scale).
void InstanceTransformBuild(GameObjInst* pInst);
