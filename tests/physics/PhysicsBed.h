// A small world for the player physics: one state's 2048 instance slots with
// a player and a few objects, stepped one frame at a time the way the levels
// step it (movement, integration, boxes by type, then the normal or inverted
// pass). Creating a bed resets every physics flag, the keys and the sounds.
#pragma once

#include "physics/PlayerPhysics.h"

#include "RKInput.h"
#include "core/GameObject.h"
#include "core/ObjectTypes.h"

#include <cstring>
#include <initializer_list>
#include <memory>

namespace bed
{

// Object type ids as the levels number them.
enum : u32
{
	WALL            = 2,
	PLATFORM        = 3,
	PLATFORM_LONG   = 4,
	PLATFORM_MOVING = 5,
	PLAYER          = 8,
	TEXTBOX         = 35,
	FALLING_BLOCK   = 33,
	PUSH_BLOCK      = 34,
};

constexpr u8 KEY_SPACE = 0x20;
constexpr u8 KEY_A     = 0x41;
constexpr u8 KEY_D     = 0x44;
constexpr u8 KEY_ESC   = 0x1B;

constexpr f32 kDt        = 1.0f / 60.0f;
constexpr f32 kTolerance = 10.0f;

// Every flag as the program starts, gravity normal.
inline void ResetPhysicsFlags()
{
	gGravityInverted = false;
	gGrounded        = true;
	gJumping         = false;
	gWallBlocked     = false;
	gLanded          = false;
	gWallJumpLock    = false;
	gPushedRight     = false;
	gBounceRequest   = false;
	gRockSoundArmed  = false;
}

// Keys as RKInputUpdate sees them: Input() sets what is held from now on;
// each frame the held set becomes current and the old current previous.
class Keys
{
public:
	Keys() { Clear(); }

	static void Clear()
	{
		std::memset(gRKInputKeyCurr, 0, sizeof gRKInputKeyCurr);
		std::memset(gRKInputKeyPrev, 0, sizeof gRKInputKeyPrev);
	}

	// One RKInputUpdate with exactly these keys down.
	static void Update(std::initializer_list<u8> held)
	{
		std::memcpy(gRKInputKeyPrev, gRKInputKeyCurr, sizeof gRKInputKeyCurr);
		std::memset(gRKInputKeyCurr, 0, sizeof gRKInputKeyCurr);
		for (u8 key : held)
			gRKInputKeyCurr[key] = 0x80;
	}
};

class PhysicsBed
{
public:
	using Tables = GameObjTables<GAME_OBJ_TYPE_MAX>;

	PhysicsBed() : mTables(std::make_unique<Tables>())
	{
		gameObjTablesReset(*mTables);
		for (u32 i = 0; i < GAME_OBJ_TYPE_MAX; ++i)
			mTables->sGameObjList[i].type = i;
		ResetPhysicsFlags();
		Keys::Clear();
	}

	GameObjInst* Instances() { return mTables->sGameObjInstList; }

	GameObjInst* Add(u32 type, f32 x, f32 y, f32 vx = 0.0f, f32 vy = 0.0f, f32 scale = 1.0f)
	{
		const RKVec2 pos = {x, y};
		const RKVec2 vel = {vx, vy};
		GameObjInst* inst = gameObjInstCreate(*mTables, type, scale, &pos, &vel, 0.0f, nullptr);
		ComputeBox(inst);
		return inst;
	}

	// The player at the levels' scale of 50: a box of +-8.33 by +-25.
	GameObjInst* AddPlayer(f32 x, f32 y, f32 vx = 0.0f, f32 vy = 0.0f)
	{
		mPlayer = Add(PLAYER, x, y, vx, vy, 50.0f);
		return mPlayer;
	}

	GameObjInst* Player() { return mPlayer; }

	// The levels' boxes by type.
	static void ComputeBox(GameObjInst* inst)
	{
		const f32 x = inst->posCurr.x;
		const f32 y = inst->posCurr.y;
		const f32 s = inst->scale;
		AABB&     b = inst->boundingBox;
		switch (inst->pObject->type)
		{
		case PLATFORM:
		case PLATFORM_MOVING:
			b = {{x - 50.0f, y - 10.0f}, {x + 50.0f, y + 10.0f}};
			break;
		case PLATFORM_LONG:
			b = {{x - 75.0f, y - 10.0f}, {x + 75.0f, y + 10.0f}};
			break;
		case WALL:
		case FALLING_BLOCK:
		case PUSH_BLOCK:
			b = {{x - 10.0f, y - 50.0f}, {x + 10.0f, y + 50.0f}};
			break;
		default:
			b = {{x - s / 6.0f, y - s / 2.0f}, {x + s / 6.0f, y + s / 2.0f}};
			break;
		}
	}

	void ComputeBoxes()
	{
		for (GameObjInst& inst : mTables->sGameObjInstList)
			if (inst.flag & INST_FLAG_ACTIVE)
				ComputeBox(&inst);
	}

	// One level frame. frozen stands for the flip phase, which also takes the
	// inverted pass. Returns the pass's result.
	bool Step(f32 dt = kDt, bool frozen = false)
	{
		PlayerMovementUpdate(mPlayer, dt, frozen);
		for (GameObjInst& inst : mTables->sGameObjInstList)
		{
			inst.posCurr.x = inst.posCurr.x + inst.velCurr.x * dt;
			inst.posCurr.y = inst.posCurr.y + inst.velCurr.y * dt;
		}
		ComputeBoxes();
		return Pass(dt, frozen);
	}

	// The collision pass alone, chosen as the levels choose it.
	bool Pass(f32 dt = kDt, bool frozen = false)
	{
		if (!frozen && (mPlayer->flag & INST_FLAG_ACTIVE) && !gGravityInverted)
			return PlayerCollision(mPlayer, Instances(), kTolerance, dt);
		return PlayerCollisionInverted(mPlayer, Instances(), kTolerance, dt);
	}

	// n frames with the same keys held (a key newly held counts as pressed in
	// the first of them only).
	void Run(int frames, std::initializer_list<u8> held = {}, f32 dt = kDt)
	{
		for (int i = 0; i < frames; ++i)
		{
			Keys::Update(held);
			Step(dt);
		}
	}

private:
	std::unique_ptr<Tables> mTables;
	GameObjInst*            mPlayer = nullptr;
};

}  // namespace bed
