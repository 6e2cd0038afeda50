// The editor's play-test: the level being built walked in place with the
// shared player physics, the gravity flip and the zoom power-up. It moves the
// real objects; Esc released ends it.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

// Carried over from one play-test to the next (and one visit to the next):
// a flip, cooldown, facing or zoom still running at Esc goes on next time.
struct PlayTestState
{
	bool facingLeft        = false;
	bool flipPhase         = false;  // 1 s: the player is frozen and stopped
	f32  flipTimer         = 0.0f;
	bool flipCooldown      = false;  // 2 s from a flip
	f32  flipCooldownTimer = 0.0f;
	bool arrowsShown       = false;
	f32  arrowOffset       = 0.0f;
	bool zoomActive        = false;
	bool zoomReturning     = false;
	f32  zoomScale         = 1.0f;
};

struct PlayTestObjects
{
	GameObjInst* slots;  // the editor's GAME_OBJ_INST_MAX instances
	GameObjInst* player;
	GameObjInst* hand;
	GameObjInst* lightMask;
	GameObjInst* arrowUp;
	GameObjInst* arrowDown;
	bool*        dragging;  // the editor's: a power-up taken off the cursor ends the drag
};

// The play-test box of an instance (the levels' boxes, not the editor's).
AABB PlayTestBox(u32 type, RKVec2 pos, f32 scale);

// One frame. True when it ended (Esc released, or no player to walk).
bool PlayTestFrame(PlayTestState& play, const PlayTestObjects& objects, RKVec2 savedCamera);

// The end, as Esc: the player walked stops, the editing view and normal
// gravity return.
void PlayTestEnd(const PlayTestObjects& objects, RKVec2 savedCamera);
