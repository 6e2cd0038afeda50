// The whole Rook Engine interface in one include.
#pragma once

#include "RKTypes.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "RKMath.h"
#include "RKMatrix4.h"
#include "RKSystem.h"
#include "RKWindowTypes.h"
