// Helpers shared by the physics sources only.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

namespace physics
{

// The object type ids the physics looks at (one numbering for the whole game).
constexpr u32 kTypeWall           = 2;
constexpr u32 kTypePlatform       = 3;
constexpr u32 kTypePlatformLong   = 4;
constexpr u32 kTypePlatformMoving = 5;
constexpr u32 kTypePlayer         = 8;
constexpr u32 kTypeFallingBlock   = 33;
constexpr u32 kTypePushBlock      = 34;  // the sixth level's moving wall has the same id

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
	return hasType(inst, kTypePlatform) || hasType(inst, kTypePlatformLong) || hasType(inst, kTypePlatformMoving);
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
