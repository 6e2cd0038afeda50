// Object type ids of the level states. One numbering for the whole game,
// 0 to 99; a few ids name other objects in other states (34, 35, 72).
#pragma once

#include "RKTypes.h"

// The ids are not contiguous: 0, 1, 21 to 26, 31 and others have no name here, so a new id must be
// checked against the whole list, not just the last entry.
constexpr u32 TYPE_WALL             = 2;
constexpr u32 TYPE_PLATFORM         = 3;
constexpr u32 TYPE_PLATFORM_LONG    = 4;
constexpr u32 TYPE_PLATFORM_MOVING  = 5;
constexpr u32 TYPE_SPIKE_UP         = 6;
constexpr u32 TYPE_SPIKE_DOWN       = 7;
constexpr u32 TYPE_PLAYER           = 8;
constexpr u32 TYPE_TORCH            = 9;
constexpr u32 TYPE_PORTAL           = 10;
constexpr u32 TYPE_LIGHT_MASK       = 11;
constexpr u32 TYPE_ZOOM             = 12;
constexpr u32 TYPE_BACKGROUND       = 13;
constexpr u32 TYPE_HP_CELL          = 14;
constexpr u32 TYPE_SIDEBAR          = 15;
constexpr u32 TYPE_BATTERY_BG       = 16;
constexpr u32 TYPE_BATTERY_BAR      = 17;
constexpr u32 TYPE_BLACKSCREEN      = 18;
constexpr u32 TYPE_FADE             = 19;
constexpr u32 TYPE_CURSOR           = 20;
constexpr u32 TYPE_SPIKES_UP        = 27;
constexpr u32 TYPE_SPIKES_DOWN      = 28;
constexpr u32 TYPE_WINSCREEN        = 29;
constexpr u32 TYPE_LOSESCREEN       = 30;
constexpr u32 TYPE_BATTERYP         = 32;
constexpr u32 TYPE_FALLING_BLOCK    = 33;
constexpr u32 TYPE_PUSH_BLOCK       = 34;
// Same value as TYPE_PUSH_BLOCK, so code keyed on the type cannot tell the two apart; the push
// block's mover box row (10, 50, 50) also sizes the boulder wherever mover boxes are on.
constexpr u32 TYPE_MOVING_WALL      = 34;  // the sixth level's boulder
constexpr u32 TYPE_TEXTBOX          = 35;
constexpr u32 TYPE_COMPASS          = 39;
constexpr u32 TYPE_INVERT_UP        = 40;
constexpr u32 TYPE_INVERT_DOWN      = 41;
constexpr u32 TYPE_BACK_BTN         = 46;
constexpr u32 TYPE_EXIT_BTN         = 68;
constexpr u32 TYPE_HELP_BTN         = 69;
constexpr u32 TYPE_LEVELS_BTN       = 70;
constexpr u32 TYPE_OPTION_BTN       = 71;
constexpr u32 TYPE_RESUME_BTN       = 72;
constexpr u32 TYPE_OPTION_MENU      = 75;
constexpr u32 TYPE_OPTION_FS        = 76;
constexpr u32 TYPE_OPTION_VU        = 77;
constexpr u32 TYPE_OPTION_VD        = 78;
constexpr u32 TYPE_HUD_DESIGN       = 79;
constexpr u32 TYPE_PAUSE_TITLE      = 80;
constexpr u32 TYPE_HELP_SCREEN      = 82;
constexpr u32 TYPE_BLACKSCREEN2     = 83;
constexpr u32 TYPE_CATCH_FADE       = 90;
constexpr u32 TYPE_CONFIRM_BOX      = 95;
constexpr u32 TYPE_YES_BTN          = 96;
constexpr u32 TYPE_NO_BTN           = 97;
// One of the HUD types that LevelUpdate.cpp draws upright, unmirrored and unzoomed in either
// gravity.
constexpr u32 TYPE_DAMAGE_FB        = 98;
