// Test seam of the credits: their level record and data. Only test programs
// call it.
#pragma once

#include "levels/Level.h"

const LevelState& CreditsStateForTests();
const LevelData&  CreditsDataForTests();
