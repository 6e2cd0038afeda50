// The steps of a level's frame that belong to one group of rules each, in the
// frame's order (see LevelUpdate.cpp). Each takes the level and its data;
// dt is the frame's time step.
#pragma once

#include "RKGraphics.h"
#include "levels/Level.h"

// --- pause menu (LevelPauseMenu.cpp) ---
// Step 1: Esc, the in-game cursor and the menu instances put on the camera.
void LevelPauseMenuPlace(LevelState& level, const LevelData& data);
// Step 2: the paused frame, run instead of steps 3 to 26 while paused.
void LevelPauseMenuFrame(LevelState& level, const LevelData& data);
// The draw row of a pause-menu type (the dimming, buttons, panels, cursor);
// false for any other type.
bool LevelPauseMenuDrawRow(const LevelState& level, const LevelData& data, const GameObjInst& inst,
                           RKGfxTexture*& texture, f32& opacity);

// --- the frame's own steps (LevelUpdate.cpp) ---
void LevelBoxesUpdate(LevelState& level, const LevelData& data);  // step 13
void LevelTransformsBuild(LevelState& level);                     // step 26

// --- gravity flip (LevelFlip.cpp) ---
void LevelFlipTimers(LevelState& level, f32 dt);  // step 8
void LevelFlip(LevelState& level, const LevelData& data);  // step 10

// --- pickups, hazards, lives, level end (LevelHits.cpp) ---
// Step 1, paused or not: the damage flash on the previous frame's camera.
void LevelDamageFlashPlace(LevelState& level, const LevelData& data);
void LevelEndScreensFollow(LevelState& level);                              // step 14
void LevelInvulnerabilityTimers(LevelState& level, f32 dt);                 // step 15
void LevelHits(LevelState& level, const LevelData& data);                   // step 16
void LevelBlink(LevelState& level);                                         // step 17
void LevelLoseCheck(LevelState& level, const LevelData& data, f32 dt);      // step 18
void LevelDamageFlash(LevelState& level, const LevelData& data, f32 dt);    // step 20
void LevelEnd(LevelState& level, const LevelData& data, f32 dt);            // step 22

// --- battery, darkness, HUD (LevelBattery.cpp) ---
void LevelBatteryTick(LevelState& level, f32 dt);                           // step 19
void LevelHudPass(LevelState& level, f32 dt);                               // step 21
void LevelDarkness(LevelState& level, const LevelData& data, f32 dt);       // step 23
