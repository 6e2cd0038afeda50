// The gravity flip and the zoom power-up.
#include "levels/LevelRules.h"

void LevelFlipTimers(LevelState&, f32) {}
void LevelFlip(LevelState&) {}
void LevelZoomStep(LevelState&) {}
