// The game's one box test, shared by every state that has buttons or a
// walking character.
#pragma once

#include "RKTypes.h"

// True when the boxes overlap or touch (closed intervals on both axes).
// The velocities are part of the signature only: they never change the result.
bool TestRectToRectDynamic(const AABB* a, const RKVec2* velA, const AABB* b, const RKVec2* velB);
