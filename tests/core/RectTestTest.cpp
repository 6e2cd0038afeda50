/*
 * Tests TestRectToRectDynamic as an overlap test that counts touching edges and corners as
 * contact. A table of boxes is checked against the unit box in both argument orders and under
 * every pair of velocities. A tiny cursor box is checked against a button.
 */
#include "core/RectTest.h"

#include <gtest/gtest.h>

namespace
{
// One table row: a label for failure output, the box B, and whether B counts as touching the unit
// box.
struct RectCase
{
	const char* name;
	AABB        b;
	bool        expected;
};

// Every case is tested against the unit box A = [0,1] x [0,1], in both
// argument orders and with still, positive and negative velocities.
const AABB kUnit{{0.0f, 0.0f}, {1.0f, 1.0f}};

// Zero-width boxes and -0.0f bounds show that contact uses inclusive comparisons and that -0
// counts as 0.
const RectCase kCases[] = {
	{"touches right edge", {{1.0f, 0.2f}, {2.0f, 0.8f}}, true},
	{"touches left edge", {{-1.0f, 0.2f}, {0.0f, 0.8f}}, true},
	{"touches top edge", {{0.2f, 1.0f}, {0.8f, 2.0f}}, true},
	{"touches bottom edge", {{0.2f, -1.0f}, {0.8f, -0.0f}}, true},
	{"touches only a corner", {{1.0f, 1.0f}, {2.0f, 2.0f}}, true},
	{"touches opposite corner", {{-2.0f, -2.0f}, {-0.0f, 0.0f}}, true},
	{"contained", {{0.25f, 0.25f}, {0.75f, 0.75f}}, true},
	{"identical", {{0.0f, 0.0f}, {1.0f, 1.0f}}, true},
	{"contains", {{-5.0f, -5.0f}, {5.0f, 5.0f}}, true},
	{"point inside", {{0.5f, 0.5f}, {0.5f, 0.5f}}, true},
	{"point on edge", {{1.0f, 0.5f}, {1.0f, 0.5f}}, true},
	{"point on corner", {{0.0f, 1.0f}, {0.0f, 1.0f}}, true},
	{"tiny gap right", {{1.0000001f, 0.0f}, {2.0f, 1.0f}}, false},
	{"gap left", {{-2.0f, 0.0f}, {-0.001f, 1.0f}}, false},
	{"gap above", {{0.0f, 1.5f}, {1.0f, 2.0f}}, false},
	{"gap below", {{0.0f, -2.0f}, {1.0f, -0.5f}}, false},
	{"diagonal apart", {{1.1f, 1.1f}, {2.0f, 2.0f}}, false},
	{"overlaps in x only", {{0.5f, 3.0f}, {0.6f, 4.0f}}, false},
};

TEST(TestRectToRectDynamic, TableOfContactsAndGapsIsSymmetricAndIgnoresVelocity)
{
	// Both signs and a signed zero are used, so any dependence on velocity would change some
	// result.
	const RKVec2 velocities[] = {{0.0f, 0.0f}, {-0.0f, -0.0f}, {500.0f, 500.0f}, {-500.0f, -500.0f}};
	for (const RectCase& c : kCases)
	{
		for (const RKVec2& va : velocities)
		{
			for (const RKVec2& vb : velocities)
			{
				EXPECT_EQ(TestRectToRectDynamic(&kUnit, &va, &c.b, &vb), c.expected) << c.name;
				EXPECT_EQ(TestRectToRectDynamic(&c.b, &vb, &kUnit, &va), c.expected) << c.name << " (swapped)";
			}
		}
	}
}

TEST(TestRectToRectDynamic, CursorBoxHitsExactlyTheButtonEnlargedByItsHalfSize)
{
	const AABB   button{{100.0f, 50.0f}, {200.0f, 80.0f}};
	const RKVec2 still{0.0f, 0.0f};
	auto cursorHits = [&](f32 x, f32 y) {
		// The cursor box reaches 0.0001 each way, so it hits the button's box enlarged by that
		// much.
		const AABB cursor{{x - 0.0001f, y - 0.0001f}, {x + 0.0001f, y + 0.0001f}};
		return TestRectToRectDynamic(&cursor, &still, &button, &still);
	};
	EXPECT_TRUE(cursorHits(150.0f, 60.0f));
	// A cursor on the button's corner still touches; one unit outside misses.
	EXPECT_TRUE(cursorHits(200.0f, 80.0f));
	EXPECT_TRUE(cursorHits(100.0f, 50.0f));
	EXPECT_FALSE(cursorHits(201.0f, 60.0f));
	EXPECT_FALSE(cursorHits(150.0f, 49.0f));
}
}  // namespace
