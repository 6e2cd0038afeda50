// Object type ids the level editor uses. The level objects share the game's
// one numbering; the interface ids are the editor's own (35, for one, is the
// tutorial box in the first level).
#pragma once

#include "RKTypes.h"

// level objects
constexpr u32 TYPE_WALL            = 2;
constexpr u32 TYPE_PLATFORM        = 3;
constexpr u32 TYPE_PLATFORM_LONG   = 4;
constexpr u32 TYPE_PLATFORM_MOVING = 5;
constexpr u32 TYPE_SPIKE_UP        = 6;
constexpr u32 TYPE_SPIKE_DOWN      = 7;
constexpr u32 TYPE_PLAYER          = 8;
constexpr u32 TYPE_TORCH           = 9;
constexpr u32 TYPE_PORTAL          = 10;
constexpr u32 TYPE_LIGHT_MASK      = 11;
constexpr u32 TYPE_ZOOM            = 12;
constexpr u32 TYPE_BACKGROUND      = 13;
constexpr u32 TYPE_SIDEBAR         = 15;
constexpr u32 TYPE_BATTERY_BG      = 16;
constexpr u32 TYPE_BATTERY_BAR     = 17;
constexpr u32 TYPE_BLACKSCREEN     = 18;
constexpr u32 TYPE_FADE            = 19;
constexpr u32 TYPE_SPIKES_UP       = 27;
constexpr u32 TYPE_SPIKES_DOWN     = 28;
constexpr u32 TYPE_WINSCREEN       = 29;
constexpr u32 TYPE_LOSESCREEN      = 30;
constexpr u32 TYPE_BATTERYP        = 32;
constexpr u32 TYPE_FALLING_BLOCK   = 33;
constexpr u32 TYPE_INVERT_UP       = 40;
constexpr u32 TYPE_INVERT_DOWN     = 41;
constexpr u32 TYPE_HUD_DESIGN      = 79;
constexpr u32 TYPE_HELP_SCREEN     = 82;
constexpr u32 TYPE_CONFIRM_BOX     = 95;
constexpr u32 TYPE_YES_BTN         = 96;
constexpr u32 TYPE_NO_BTN          = 97;

// the editor's interface
constexpr u32 TYPE_CURSOR          = 20;
constexpr u32 TYPE_TOPBAR          = 21;
constexpr u32 TYPE_SAVE_BTN        = 22;
constexpr u32 TYPE_LOAD_BTN        = 23;
constexpr u32 TYPE_CLEAR_BTN       = 24;
constexpr u32 TYPE_PLAY_BTN        = 25;
constexpr u32 TYPE_EDITOR_EXIT_BTN = 26;
constexpr u32 TYPE_NAME_BOX        = 35;
constexpr u32 TYPE_NAME_GLYPH      = 36;
constexpr u32 TYPE_UNUSED_GLYPH    = 37;
constexpr u32 TYPE_MSG_GLYPH       = 38;
constexpr u32 TYPE_CARET           = 67;

// Scales the palette gives its items and a level file's reader gives back.
constexpr f32 PLAYER_SCALE  = 50.0f;
constexpr f32 TORCH_SCALE   = 15.0f;
constexpr f32 PORTAL_SCALE  = 55.0f;
constexpr f32 ZOOM_SCALE    = 30.0f;
constexpr f32 BATTERY_SCALE = 40.0f;
