// Test seam of the splash screen: a read-only view of its statics. Only test
// programs call it.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

struct VelmontView
{
	int                phase;
	f32                studioOpacity;
	f32                teamOpacity;
	f32                studioHold;
	f32                teamHold;
	const GameObjInst* studio;
	const GameObjInst* team;
	const GameObj*     types;     // the type table
	u32                typeNum;   // sGameObjNum
};

VelmontView VelmontViewForTests();
