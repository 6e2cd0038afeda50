// The battery, the low-battery flicker and darkness, and the HUD.
#include "levels/LevelRules.h"

void LevelBatteryTick(LevelState&, f32) {}
void LevelHudPass(LevelState&, const LevelData&) {}
void LevelDarkness(LevelState&, const LevelData&, f32) {}
