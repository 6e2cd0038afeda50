// The built-in level, written once. Each level state file (Level_0.cpp ..)
// owns one LevelState (its tables, instance pointers and variables) and one
// LevelData (what makes it differ), and its six state functions hand both to
// the functions below. The sixth level, the user level and the credits are
// further states of the same template.
//
// The frame's steps live in their own files, one per group of rules:
//   LevelUpdate.cpp      the frame's order, camera, facing, torch, physics,
//                        integration, boxes, transforms
//   LevelPauseMenu.cpp   pause key, cursor, the paused frame, menu draw rows
//   LevelFlip.cpp        gravity flip
//   LevelHits.cpp        pickups, hazards, lives, level end, progress
//   LevelBattery.cpp     battery, darkness, HUD
// on the rules the editor's play-test shares (PlayRules.h: the flip and its
// arrows, the zoom, the boxes, the mirrored world's transforms), and the
// per-level additions are the LevelHooks of the state files.
#pragma once

#include "RKGraphics.h"
#include "RKTypes.h"
#include "core/GameObject.h"
#include "core/TextureHandles.h"
#include "levels/LevelFile.h"
#include "levels/PlayRules.h"

#include <span>

struct LevelState;

// How one instance is drawn this frame.
struct LevelDrawRow
{
	bool          drawn   = true;
	bool          blend   = true;
	bool          colour  = false;      // vertex colours instead of a texture
	RKGfxTexture* texture = nullptr;
	bool          setOpacity = true;
	f32           opacity = 1.0f;
};

// Per-level additions to the frame and the Draw; null where a level has none.
struct LevelHooks
{
	// The level's own variables, reset right after the template's at every start.
	void (*varsInit)(LevelState& level) = nullptr;
	// First in every frame, before the pause menu: runs while paused too.
	void (*beforeFrame)(LevelState& level) = nullptr;
	// Frame step 5 of Init: the level's fixed extras, created before the level
	// file. May move the creation position the following steps use.
	void (*createExtras)(LevelState& level, RKVec2& creationPos) = nullptr;
	// Objects the level creates right after its file (counted in
	// LevelData::objectsAfterFile).
	void (*afterObjectFile)(LevelState& level) = nullptr;
	// Objects the level creates right after the torch hand; may move the
	// creation position of the light mask and the overlays after it.
	void (*afterTorch)(LevelState& level, RKVec2& creationPos) = nullptr;
	void (*afterMovement)(LevelState& level)  = nullptr;  // after frame step 9
	void (*afterTorchAim)(LevelState& level)  = nullptr;  // after frame step 11
	void (*beforeLoseCheck)(LevelState& level) = nullptr;  // between frame steps 17 and 18
	void (*scriptedPlatforms)(LevelState& level) = nullptr;  // frame step 25
	// Objects the level creates right after the compass: over the HUD, under
	// the end screens and the pause menu (counted in objectsAfterFile).
	void (*afterCompass)(LevelState& level) = nullptr;
	// The level's own mesh for a type; null: the template's.
	RKGfxVertexList* (*typeMesh)(u32 type) = nullptr;
	// The level's own draw row for an instance, asked before the template's;
	// false: the template's row (a type it has none for is not drawn).
	bool (*drawRow)(const LevelState& level, const GameObjInst& inst, LevelDrawRow& row) = nullptr;
};

// How a state's pause menu differs from the levels'.
struct LevelPauseMenuData
{
	bool exitConfirmation = true;  // EXIT by mouse asks first
	bool hoverLights      = true;  // back and options buttons light up under the cursor
	bool rebuildsPanels   = true;  // a paused frame rebuilds the panels' transforms too, not just the buttons'
};

// What makes one level differ from the others.
struct LevelData
{
	u32         state;        // GS_LEVEL_0 ..
	const char* loadName;     // "GameStateLevel_2Load": the checks' "Func:"
	const char* objectFile;   // "Level3.txt"; unused with objectFileInSaveFolder
	const char* music;
	std::span<const u32>             buildOrder;  // type ids, in the Load's order
	std::span<const u8>              textures;    // rows of the texture table, in the Load's order
	bool bigLightMask;          // 1700 x 1300 instead of 800 x 600
	f32  lightMaskScale;
	f32  lightMaskOpacity;
	bool musicAfterVars;        // Init: variables and lives before the music
	bool pauseDimmingEarly;     // the dimming right after the light mask (dims the world only)
	bool flickerScreen;         // TYPE_BLACKSCREEN2 created and drawn
	bool damageFlash;           // TYPE_DAMAGE_FB created and drawn; the ghost
	bool hidesSystemCursor;
	bool restartKey;            // '0' restarts
	bool moverBoxes;            // own box rows for types 5, 33 and 34
	std::span<const BoxRow> boxes;  // the level's own rows, before the template's
	bool drawsMovers;           // draws types 5, 33 and 34
	bool pickupClearsDarkness;
	bool resetsInvulnerability;
	int  progressIndex;         // the flag a win sets in the progress file; -1: none
	u32  nextStateOnWin;
	u32  objectsAfterFile;      // created by hooks.afterObjectFile and hooks.afterTorch
	LevelHooks hooks;
	// The level file is gUserLevelName's in the save folder, read at every Init.
	bool objectFileInSaveFolder = false;
	// Starts its music in Init and plays its own effects (flip, hit, pickup;
	// the flip arms the rock sound). The jump belongs to the player's movement.
	bool ownSounds = true;
	// The audio keeps its full volume while paused: updated first in every
	// frame, never at the pause menu's half volume.
	bool audioFullWhilePaused = false;
	bool fallingBlockBlended  = true;
	f32  fadeScale            = 10.0f;  // the darkness overlay
	f32  endScreenScale       = 1.1f;   // the win and lose screens
	std::span<const LevelTypeScale> objectScales = kLevelScales;
	bool drawsHud           = true;
	bool pickups            = true;   // the zoom and battery pickups act
	bool hitSounds          = true;   // a spike hit screams (with ownSounds)
	bool portalLeavesAtOnce = false;  // the portal leaves for nextStateOnWin at once
	LevelPauseMenuData pauseMenu = {};
};

// The variables LevelVarsInit resets at every level start.
struct LevelVars
{
	// gravity flip, its arrows, and zoom
	GravityFlip flip;
	ZoomEffect  zoom;
	// invulnerability
	f32  invulnerableTime = 3.0f;
	f32  invulnerableElapsed = 0.0f;
	// battery, darkness, HUD
	f32  batteryLife = 180.0f;
	f32  batteryBarTimer = 0.0f;
	f32  batteryBarWidth = 114.0f;
	f32  batteryBarStep = 0.0f;
	f32  batteryElapsed = 0.0f;
	f32  lowBatteryFraction = 0.8f;
	f32  lowBatteryTime = 0.0f;
	bool lowBatteryFlicker = false;
	bool lowBatteryDark = false;
	bool flickerOn = false;
	f32  flickerTimer = 0.0f;
	int  flickerCount = 0;
	f32  flickerPause = 0.0f;
	f32  fadeOpacity = 0.0f;
	f32  darkStepTimer = 0.0f;
	// facing
	bool facingLeft = false;
	// scripted platforms
	bool platformsFrozen = false;
	f32  platformSavedVel[4] = {};
	bool platformFreezePending = false;
	int  platformPathState = 0;
	f32  batteryBarOffset = 690.0f;
	f32  batteryBarFull = 690.0f;
	// level end
	bool won = false;
	bool lost = false;
	f32  loseOpacity = 0.0f;
	f32  winOpacity = 0.0f;
	f32  compassAngle = 0.0f;
	f32  endTimer = 0.0f;
	f32  damageFlashOpacity = 0.0f;
	int  damageFlashFading = 0;
	bool damageFlashOn = false;
	bool playerDead = false;
	// the latest collision pass's result: a push block moving right touched the player
	bool pushedRight = false;
};

// Everything one level state owns. Zero when the program starts; a level
// entered again finds what its previous run left, but for what Init and
// LevelVarsInit set.
struct LevelState
{
	GameObjTables<GAME_OBJ_TYPE_MAX> tables;

	GameObjInst* player = nullptr;
	GameObjInst* torch = nullptr;
	GameObjInst* lightMask = nullptr;
	GameObjInst* invertUp = nullptr;
	GameObjInst* invertDown = nullptr;
	GameObjInst* damageFlash = nullptr;
	GameObjInst* compass = nullptr;
	GameObjInst* winScreen = nullptr;
	GameObjInst* loseScreen = nullptr;
	GameObjInst* resumeBtn = nullptr;
	GameObjInst* levelsBtn = nullptr;
	GameObjInst* optionBtn = nullptr;
	GameObjInst* helpBtn = nullptr;
	GameObjInst* exitBtn = nullptr;
	GameObjInst* pauseTitle = nullptr;
	GameObjInst* helpScreen = nullptr;
	GameObjInst* optionMenu = nullptr;
	GameObjInst* backBtn = nullptr;
	GameObjInst* optionFsBtn = nullptr;
	GameObjInst* optionVuBtn = nullptr;
	GameObjInst* optionVdBtn = nullptr;
	GameObjInst* confirmBox = nullptr;
	GameObjInst* yesBtn = nullptr;
	GameObjInst* noBtn = nullptr;
	GameObjInst* cursor = nullptr;
	GameObjInst* movingPlatforms[4] = {};
	GameObjInst* fallingBlock = nullptr;

	int  lives = 0;
	int  livesShown = 0;
	bool paused = false;
	bool helpOpen = false;
	bool optionsOpen = false;
	bool confirmOpen = false;
	int  menuSelection = 0;      // never reset: the button chosen on the last visit
	bool invulnerable = false;   // carried into the next run but in the tutorial
	f32  blinkTimer = 0.0f;
	bool playerHidden = false;

	f32  aim = 0.0f;             // the torch's aim of this frame, degrees
	bool started = false;        // Init found a player: frames may run

	LevelVars vars;
};

// The six state functions of the template.
void LevelLoad(LevelState& level, const LevelData& data);
void LevelInit(LevelState& level, const LevelData& data);
void LevelUpdate(LevelState& level, const LevelData& data);
void LevelDraw(const LevelState& level, const LevelData& data);
void LevelFree(LevelState& level);
void LevelUnload(LevelState& level, const LevelData& data);

// Creates one instance in the level's table (direction 0); null when full.
GameObjInst* LevelCreate(LevelState& level, u32 type, f32 scale, const RKVec2& pos,
                         const RKVec2* vel = nullptr, const RKVec2* extra = nullptr);

// True while the slot holds a live instance of `type`.
bool LevelIsType(const GameObjInst& inst, u32 type);

// The levels' catalogue (LevelCatalogue.cpp): row n (from 1) of the texture
// table, and the three load orders of its rows.
const TextureFile& LevelTextureRowAt(u8 row);
extern const std::span<const u8> kLevelTexturesTutorial;  // level 1
extern const std::span<const u8> kLevelTexturesFlicker;   // levels 2 to 4
extern const std::span<const u8> kLevelTexturesLast;      // level 5

// The data of the reference level (level 4 without its platforms): levels
// 2 to 4's build order and textures, the large light mask, the flicker
// screen, damage flash and ghost, the restart key; the progress flag and the
// next level follow from the state. Each level changes only what differs.
LevelData LevelDataReference(u32 state);
