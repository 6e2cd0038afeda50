/*
 * Defines the progress globals: both point counts start at zero and the name starts empty.
 */
#include "core/SharedProgress.h"

int         gBatteryPoints = 0;
int         gHealthPoints = 0;
std::string gUserLevelName;
