// Helpers shared by the physics sources only.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"
#include "core/ObjectTypes.h"

namespace physics
{

constexpr u8 kKeySpace = 0x20;
constexpr u8 kKeyA     = 0x41;
constexpr u8 kKeyD     = 0x44;
constexpr u8 kKeyEsc   = 0x1B;

inline bool isActive(const GameObjInst* inst)
{
	return (inst->flag & INST_FLAG_ACTIVE) != 0;
}

// An instance without a type entry takes part in nothing.
inline bool hasType(const GameObjInst* inst, u32 type)
{
	return inst->pObject != nullptr && inst->pObject->type == type;
}

inline bool isPlatform(const GameObjInst* inst)
{
	return hasType(inst, TYPE_PLATFORM) || hasType(inst, TYPE_PLATFORM_LONG) || hasType(inst, TYPE_PLATFORM_MOVING);
}

// The player's box as the states compute it, after a move in one axis.
inline void refreshX(GameObjInst* player)
{
	player->boundingBox.min.x = player->posCurr.x - player->scale / 6.0f;
	player->boundingBox.max.x = player->posCurr.x + player->scale / 6.0f;
}

inline void refreshY(GameObjInst* player)
{
	player->boundingBox.min.y = player->posCurr.y - player->scale / 2.0f;
	player->boundingBox.max.y = player->posCurr.y + player->scale / 2.0f;
}

// The gravity step: one frame of GRAVITY.y toward the current gravity side.
void gravityStep(RKVec2& vel, f32 frameTime);

// The rock sound of a falling block landing near the player.
void playRockSound();

}  // namespace physics
