// The level editor's own numbers: the size of its interface and the scales
// its palette gives the level objects (type ids: core/ObjectTypes.h).
#pragma once

#include "RKTypes.h"
#include "core/ObjectTypes.h"

// The interface the editor's Init creates.
constexpr u32 EDITOR_INTERFACE_ELEMENTS = 27;

// Scales the palette gives its items; a level file's reader gives the same.
constexpr f32 PLAYER_SCALE  = 50.0f;
constexpr f32 TORCH_SCALE   = 15.0f;
constexpr f32 PORTAL_SCALE  = 55.0f;
constexpr f32 ZOOM_SCALE    = 30.0f;
constexpr f32 BATTERY_SCALE = 40.0f;
