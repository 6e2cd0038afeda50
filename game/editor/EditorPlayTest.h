// The editor's play-test: the level being built walked in place with the
// shared player physics, the gravity flip and the zoom power-up. It moves the
// real objects; Esc released ends it, and so does a player lost off the level.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"
#include "levels/PlayRules.h"

// Carried over from one play-test to the next (and one visit to the next):
// a flip, cooldown, facing or zoom still running at Esc goes on next time.
struct PlayTestState
{
	bool        facingLeft = false;
	GravityFlip flip;
	ZoomEffect  zoom;  // its scale is never reset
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

// Where the player and his hand stood when PLAY started.
struct PlayTestStart
{
	RKVec2 player;
	RKVec2 hand;
};

PlayTestStart PlayTestStartOf(const PlayTestObjects& objects);

// The play-test box of an instance (the levels' boxes, not the editor's).
AABB PlayTestBox(u32 type, RKVec2 pos, f32 scale);

// One frame. True when it ended: Esc released, no player to walk, or the
// player out of the level, who is then put back where `start` has him.
bool PlayTestFrame(PlayTestState& play, const PlayTestObjects& objects, const PlayTestStart& start,
                   RKVec2 savedCamera);

// The end, as Esc: the player walked stops, the editing view and normal
// gravity return.
void PlayTestEnd(const PlayTestObjects& objects, RKVec2 savedCamera);
