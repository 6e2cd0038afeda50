// The level states (GS_LEVEL_0 to GS_LEVEL_5, GS_LEVEL_USER), each one LevelState
// and one LevelData handed to the level template (Level.h).
#pragma once

#include "levels/Level.h"

#define LEVEL_STATE_DECLARE(stem)      \
	void stem##Load();                 \
	void stem##Init();                 \
	void stem##Update();               \
	void stem##Draw();                 \
	void stem##Free();                 \
	void stem##Unload();               \
	const LevelState& stem##StateForTests(); \
	const LevelData&  stem##DataForTests();

// A level state file's six state functions (and its test view) over its own
// `sLevel` and `kLevelData`.
#define LEVEL_STATE_DEFINE(stem)                                         \
	void stem##Load() { LevelLoad(sLevel, kLevelData); }                 \
	void stem##Init() { LevelInit(sLevel, kLevelData); }                 \
	void stem##Update() { LevelUpdate(sLevel, kLevelData); }             \
	void stem##Draw() { LevelDraw(sLevel, kLevelData); }                 \
	void stem##Free() { LevelFree(sLevel); }                             \
	void stem##Unload() { LevelUnload(sLevel, kLevelData); }             \
	const LevelState& stem##StateForTests() { return sLevel; }           \
	const LevelData&  stem##DataForTests() { return kLevelData; }

LEVEL_STATE_DECLARE(GameStateLevel_0)
LEVEL_STATE_DECLARE(GameStateLevel_1)
LEVEL_STATE_DECLARE(GameStateLevel_2)
LEVEL_STATE_DECLARE(GameStateLevel_3)
LEVEL_STATE_DECLARE(GameStateLevel_4)
LEVEL_STATE_DECLARE(GameStateLevel_5)
LEVEL_STATE_DECLARE(GameStateLevel_User)

// The sixth level's chase as its state file keeps it; whether the rolling
// wall caught the player is the collision pass's result (LevelVars::pushedRight).
struct LevelChase
{
	GameObjInst* wall = nullptr;
	bool triggered = false;  // the player entered the trigger area: the wall may roll
	f32  fadeTimer = 0.0f;   // the catch's dimming, 0 to 2; drawn as its opacity
	int  fadePhase = 0;      // 0: no catch or dimming; 1: brightening after the reset
};
const LevelChase& GameStateLevel_5ChaseForTests();
