// Object type ids: one numbering for the whole game, 0 to 99, the index of a
// type's entry in a state's type table and the first number of each object in
// a level file. Each state builds meshes only for the ids it uses. A few ids
// name other objects in other states (34, 35, 72, 86, 90): those have one
// name per meaning, side by side, each saying where it holds.
#pragma once

#include "RKTypes.h"

// Type table sizes, and the bound on the ids that creation accepts.
constexpr u32 GAME_OBJ_TYPE_MAX = 128;  // type entries of a state's table
constexpr u32 TYPE_MAX          = 148;  // type entries of the level select's and the main menu's
constexpr u32 GAME_OBJ_TYPE_NUM = 100;  // creation accepts type ids below this

// Level pieces (also placed by the editor and the scene files).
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

// The levels' HUD and overlays, and the cursor of every screen.
constexpr u32 TYPE_HP_CELL          = 14;
constexpr u32 TYPE_SIDEBAR          = 15;
constexpr u32 TYPE_BATTERY_BG       = 16;
constexpr u32 TYPE_BATTERY_BAR      = 17;
constexpr u32 TYPE_BLACKSCREEN      = 18;
constexpr u32 TYPE_FADE             = 19;
constexpr u32 TYPE_CURSOR           = 20;

// The editor's interface (LOAD is the level select's too).
constexpr u32 TYPE_TOPBAR           = 21;
constexpr u32 TYPE_SAVE_BTN         = 22;
constexpr u32 TYPE_LOAD_BTN         = 23;
constexpr u32 TYPE_CLEAR_BTN        = 24;
constexpr u32 TYPE_PLAY_BTN         = 25;
constexpr u32 TYPE_EDITOR_EXIT_BTN  = 26;

constexpr u32 TYPE_SPIKES_UP        = 27;
constexpr u32 TYPE_SPIKES_DOWN      = 28;
constexpr u32 TYPE_WINSCREEN        = 29;
constexpr u32 TYPE_LOSESCREEN       = 30;
constexpr u32 TYPE_BATTERYP         = 32;
constexpr u32 TYPE_FALLING_BLOCK    = 33;

// 34: the physics shoves the player off either; the sixth level has no push block.
constexpr u32 TYPE_PUSH_BLOCK       = 34;  // the other levels and the credits
constexpr u32 TYPE_MOVING_WALL      = 34;  // the sixth level: its boulder

// 35: a box of the first level or of the name entry.
constexpr u32 TYPE_TEXTBOX          = 35;  // the first level: a tutorial sign
constexpr u32 TYPE_NAME_BOX         = 35;  // the editor and the level select: the box the name is typed in

// Text of the editor and the level select: one instance per character.
constexpr u32 TYPE_NAME_GLYPH       = 36;  // a typed character
constexpr u32 TYPE_UNUSED_GLYPH     = 37;  // the editor builds and draws it, no screen makes one
constexpr u32 TYPE_MSG_GLYPH        = 38;  // a printed character

constexpr u32 TYPE_COMPASS          = 39;
constexpr u32 TYPE_INVERT_UP        = 40;
constexpr u32 TYPE_INVERT_DOWN      = 41;

// The main menu's buttons.
constexpr u32 TYPE_MENU_EXIT_BTN    = 42;
constexpr u32 TYPE_MENU_CONTROL_BTN = 43;
constexpr u32 TYPE_MENU_START_BTN   = 44;

constexpr u32 TYPE_BACK_BTN         = 46;  // BACK of the help and options panels and of the level select

// The level select.
constexpr u32 TYPE_LVL1_BTN         = 47;  // .. the sixth level's button 52
constexpr u32 TYPE_BATT_SLOT        = 53;
constexpr u32 TYPE_HP_SLOT          = 54;
constexpr u32 TYPE_HP_LABEL         = 55;
constexpr u32 TYPE_BATT_LABEL       = 56;
constexpr u32 TYPE_BATT_INC_BTN     = 57;
constexpr u32 TYPE_BATT_DEC_BTN     = 58;
constexpr u32 TYPE_HP_INC_BTN       = 59;
constexpr u32 TYPE_HP_DEC_BTN       = 60;
constexpr u32 TYPE_ATTR_TITLE       = 61;
constexpr u32 TYPE_EDITOR_BTN       = 62;
constexpr u32 TYPE_MENU_TITLE       = 63;  // the main menu's
constexpr u32 TYPE_LS_BACKGROUND    = 64;
constexpr u32 TYPE_LS_HIGHLIGHT     = 65;
constexpr u32 TYPE_SPLASH_STUDIO    = 66;  // the splash screen's first picture
constexpr u32 TYPE_CARET            = 67;  // the name entry's

// The pause menu.
constexpr u32 TYPE_EXIT_BTN         = 68;
constexpr u32 TYPE_HELP_BTN         = 69;
constexpr u32 TYPE_LEVELS_BTN       = 70;
constexpr u32 TYPE_OPTION_BTN       = 71;

// 72: a button of the pause menu or of the main menu's options.
constexpr u32 TYPE_RESUME_BTN       = 72;  // the levels and the credits: the pause menu's RESUME
constexpr u32 TYPE_CREDITS_BTN      = 72;  // the main menu: the options' CREDITS

constexpr u32 TYPE_SP_ICON          = 74;  // the level select's
constexpr u32 TYPE_OPTION_MENU      = 75;
constexpr u32 TYPE_OPTION_FS        = 76;
constexpr u32 TYPE_OPTION_VU        = 77;
constexpr u32 TYPE_OPTION_VD        = 78;
constexpr u32 TYPE_HUD_DESIGN       = 79;
constexpr u32 TYPE_PAUSE_TITLE      = 80;
constexpr u32 TYPE_LEVEL_PEEK       = 81;  // the level select's
constexpr u32 TYPE_HELP_SCREEN      = 82;
constexpr u32 TYPE_BLACKSCREEN2     = 83;
constexpr u32 TYPE_LEVEL_SEL_BOX    = 84;  // the level select's
constexpr u32 TYPE_LEVEL_SEL_LINE   = 85;  // the level select's

// 86: a picture of the credits or of the splash screen.
constexpr u32 TYPE_CREDITS_1        = 86;  // the credits: the first picture of the band
constexpr u32 TYPE_SPLASH_TEAM      = 86;  // the splash screen: its second picture

// The credits.
constexpr u32 TYPE_CREDITS_2        = 87;
constexpr u32 TYPE_CREDITS_3        = 88;
constexpr u32 TYPE_CREDITS_4        = 89;

// 90: a black quad of the sixth level or of the credits.
constexpr u32 TYPE_CATCH_FADE       = 90;  // the sixth level: the black of a catch
constexpr u32 TYPE_CREDITS_STRIP    = 90;  // the credits: the black strip under the band

constexpr u32 TYPE_SHIMMER_EXIT     = 91;  // the credits'
constexpr u32 TYPE_SHIMMER_LIGHT    = 92;  // the credits'
constexpr u32 TYPE_CREDITS_NOTICE   = 93;  // the credits'
constexpr u32 TYPE_AUDIO_CREDIT     = 94;  // the credits'

// The exit confirmation, and the levels' damage flash.
constexpr u32 TYPE_CONFIRM_BOX      = 95;
constexpr u32 TYPE_YES_BTN          = 96;
constexpr u32 TYPE_NO_BTN           = 97;
constexpr u32 TYPE_DAMAGE_FB        = 98;
