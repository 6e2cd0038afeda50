// Object type ids the level editor uses: the level objects' shared numbering,
// the glyph types of the name entry, and the editor's own interface (35, for
// one, is the first level's tutorial box but the editor's name box).
#pragma once

#include "RKTypes.h"
#include "frontend/GlyphText.h"
#include "levels/LevelTypes.h"

constexpr u32 TYPE_TOPBAR          = 21;
constexpr u32 TYPE_SAVE_BTN        = 22;
constexpr u32 TYPE_LOAD_BTN        = 23;
constexpr u32 TYPE_CLEAR_BTN       = 24;
constexpr u32 TYPE_PLAY_BTN        = 25;
constexpr u32 TYPE_EDITOR_EXIT_BTN = 26;
constexpr u32 TYPE_NAME_BOX        = 35;
constexpr u32 TYPE_UNUSED_GLYPH    = 37;

// The interface the editor's Init creates.
constexpr u32 EDITOR_INTERFACE_ELEMENTS = 27;

// Scales the palette gives its items; a level file's reader gives the same.
constexpr f32 PLAYER_SCALE  = 50.0f;
constexpr f32 TORCH_SCALE   = 15.0f;
constexpr f32 PORTAL_SCALE  = 55.0f;
constexpr f32 ZOOM_SCALE    = 30.0f;
constexpr f32 BATTERY_SCALE = 40.0f;
