// Object types and instances: the two fixed tables every state owns, and the
// one creation and destruction code they all share.
#pragma once

#include "RKGraphics.h"
#include "RKTypes.h"
#include "core/Assert.h"
#include "core/ObjectTypes.h"

#include <algorithm>
#include <iterator>

constexpr u32 INST_FLAG_ACTIVE  = 0x1;     // slot holds a live instance
constexpr u32 GAME_OBJ_INST_MAX = 2048;    // instance slots of every state

// One object type: its id and mesh (null in an entry the state did not build).
struct GameObj
{
	u32              type;
	RKGfxVertexList* pMesh;
};

// One instance record; the field order is fixed.
struct GameObjInst
{
	GameObj* pObject;     // entry of the instance's type in the state's type table
	u32      flag;        // INST_FLAG_ACTIVE while the slot is in use
	f32      scale;
	RKVec2   posCurr;
	RKVec2   velCurr;     // world units per second
	RKVec2   posStart;    // position at creation
	f32      dirCurr;     // radians
	RKVec2   vecExtra;    // the creation's extra vector
	AABB     boundingBox;
	RKMtx33  transform;
	u8       dragged;     // follows the cursor (editor, level select, splash)
	u8       isUI;        // interface element
	f32      texOffsetU;  // texture offset, e.g. a glyph's cell
	f32      texOffsetV;
};

// A state's two tables. Each state keeps one of these as a file static;
// sGameObjNum is the bound on the type ids that creation accepts.
template <u32 TypeMax>
struct GameObjTables
{
	GameObj     sGameObjList[TypeMax];
	u32         sGameObjNum;
	GameObjInst sGameObjInstList[GAME_OBJ_INST_MAX];

	static constexpr u32 kTypeMax = TypeMax;
};

// Load's table set-up: every type entry and every slot cleared, the type
// bound set to 100.
template <u32 TypeMax>
void gameObjTablesReset(GameObjTables<TypeMax>& tables)
{
	std::fill(std::begin(tables.sGameObjList), std::end(tables.sGameObjList), GameObj{});
	tables.sGameObjNum = GAME_OBJ_TYPE_NUM;
	std::fill(std::begin(tables.sGameObjInstList), std::end(tables.sGameObjInstList), GameObjInst{});
}

// Takes the first free slot (whole flag word 0) and fills it; null when all
// slots are in use. A null vector argument reads as (0, 0). The bounding box,
// transform and (in the six-argument use) the last four fields keep what the
// slot last held. A type id not below sGameObjNum ends the program.
template <u32 TypeMax>
GameObjInst* gameObjInstCreate(GameObjTables<TypeMax>& tables, u32 type, f32 scale, const RKVec2* pPos,
                               const RKVec2* pVel, f32 dir, const RKVec2* pVecExtra)
{
	RK_ASSERT_PARM_TEXT(type < tables.sGameObjNum && type < TypeMax, "type < sGameObjNum");

	for (GameObjInst& inst : tables.sGameObjInstList)
	{
		if (inst.flag != 0)
			continue;
		inst.pObject  = &tables.sGameObjList[type];
		inst.flag     = INST_FLAG_ACTIVE;
		inst.scale    = scale;
		inst.posCurr  = pPos ? *pPos : RKVec2{0.0f, 0.0f};
		inst.velCurr  = pVel ? *pVel : RKVec2{0.0f, 0.0f};
		inst.dirCurr  = dir;
		inst.vecExtra = pVecExtra ? *pVecExtra : RKVec2{0.0f, 0.0f};
		inst.posStart = inst.posCurr;
		return &inst;
	}
	return nullptr;
}

// The ten-argument form of the editor, the level select and the splash screen.
template <u32 TypeMax>
GameObjInst* gameObjInstCreate(GameObjTables<TypeMax>& tables, u32 type, f32 scale, const RKVec2* pPos,
                               const RKVec2* pVel, f32 dir, const RKVec2* pVecExtra, u8 dragged, u8 isUI,
                               f32 texOffsetU, f32 texOffsetV)
{
	GameObjInst* inst = gameObjInstCreate(tables, type, scale, pPos, pVel, dir, pVecExtra);
	if (inst)
	{
		inst->dragged    = dragged;
		inst->isUI       = isUI;
		inst->texOffsetU = texOffsetU;
		inst->texOffsetV = texOffsetV;
	}
	return inst;
}

// Frees the slot; every other field keeps its value until the slot is reused.
inline void gameObjInstDestroy(GameObjInst* pInst)
{
	if (pInst->flag != 0)
		pInst->flag = 0;
}

// A state's Free: every slot destroyed, in slot order.
template <u32 TypeMax>
void gameObjInstDestroyAll(GameObjTables<TypeMax>& tables)
{
	for (GameObjInst& inst : tables.sGameObjInstList)
		gameObjInstDestroy(&inst);
}

// A state's Unload: every type's mesh freed.
template <u32 TypeMax>
void gameObjMeshesFree(GameObjTables<TypeMax>& tables)
{
	for (GameObj& obj : tables.sGameObjList)
	{
		if (obj.pMesh)
		{
			RKGfxMeshFree(obj.pMesh);
			obj.pMesh = nullptr;
		}
	}
}
