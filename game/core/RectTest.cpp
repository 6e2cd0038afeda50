/*
 * Separating-axis test: the strict comparisons mean edges that only touch still count as
 * overlapping.
 */
#include "core/RectTest.h"

bool TestRectToRectDynamic(const AABB* a, const RKVec2* /*velA*/, const AABB* b, const RKVec2* /*velB*/)
{
	if (a->min.x > b->max.x)
		return false;
	if (a->min.y > b->max.y)
		return false;
	if (b->min.x > a->max.x)
		return false;
	if (b->min.y > a->max.y)
		return false;
	return true;
}
