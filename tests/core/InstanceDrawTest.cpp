/*
 * Checks the matrix that InstanceTransformBuild writes into inst.transform. The matrix scales a
 * model point by inst.scale, rotates it by dirCurr radians and then moves it by posCurr. Its
 * bottom row is always 0, 0, 1.
 */
#include "core/InstanceDraw.h"

#include "RKMath.h"

#include <gtest/gtest.h>

namespace
{
// A model point goes through scale, then rotation, then translation.
TEST(InstanceTransformBuild, ScalesThenRotatesThenMoves)
{
	struct Case
	{
		RKVec2 pos;
		f32    dir;
		f32    scale;
		RKVec2 model;
		RKVec2 world;
	};
	// Third case: (1,0) scaled by 2 is (2,0), a quarter turn gives (0,2), and moving by (10,20)
	// gives (10,22).
	const Case cases[] = {
		{{0, 0}, 0.0f, 0.4f, {762.5f, 222.5f}, {305.0f, 89.0f}},
		{{10, 20}, 0.0f, 2.0f, {1, -1}, {12, 18}},
		{{10, 20}, 1.5707963f, 2.0f, {1, 0}, {10, 22}},
		{{-5, 3}, 3.1415925f, 3.0f, {1, 2}, {-8, -3}},
	};
	for (const Case& c : cases)
	{
		GameObjInst inst{};
		inst.posCurr = c.pos;
		inst.dirCurr = c.dir;
		inst.scale   = c.scale;
		InstanceTransformBuild(&inst);
		RKVec2 world;
		RKMtx33MultVec(&world, &inst.transform, &c.model);
		EXPECT_NEAR(world.x, c.world.x, 1e-4f) << c.pos.x << "," << c.dir;
		EXPECT_NEAR(world.y, c.world.y, 1e-4f) << c.pos.x << "," << c.dir;
		EXPECT_EQ(inst.transform.m[2][0], 0.0f);
		EXPECT_EQ(inst.transform.m[2][1], 0.0f);
		EXPECT_EQ(inst.transform.m[2][2], 1.0f);
	}
}
}  // namespace
