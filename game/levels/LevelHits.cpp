// Pickups, hazards, lives and the level's end.
#include "levels/LevelRules.h"

void LevelEndScreensFollow(LevelState&) {}
void LevelInvulnerabilityTimers(LevelState&, f32) {}
void LevelHits(LevelState&, const LevelData&) {}
void LevelBlink(LevelState&) {}
void LevelLoseCheck(LevelState&, const LevelData&, f32) {}
void LevelDamageFlash(LevelState&, const LevelData&, f32) {}
void LevelEnd(LevelState&, const LevelData&, f32) {}
