/*
 * Drives the input tables through scripted pumps and checks what the current, previous, triggered
 * and released reads give after each RKInputUpdate. Key changes reach the table only through
 * RKSysUpdate's pump, and each RKInputUpdate moves current into previous before it reads again.
 * The cursor cases check how client pixels map to view coordinates, both in a window and full
 * screen on a 1920x1080 screen.
 */
#include <string>
#include <vector>

#include "SystemFixture.h"

namespace
{

using rkplat::testing::KeyEvent;

// The four reads of one key after an update, compared as a whole so a failure shows all of them.
struct Seen
{
	u8 curr, prev, triggered, released;
	bool operator==(const Seen&) const = default;
};

Seen Check(u8 key)
{
	return {RKInputCheckCurr(key), RKInputCheckPrev(key), RKInputCheckTriggered(key), RKInputCheckReleased(key)};
}

// Found by gtest through argument lookup, so a failed comparison prints the four reads by name.
void PrintTo(const Seen& s, std::ostream* os)
{
	*os << "{curr " << int(s.curr) << ", prev " << int(s.prev) << ", trig " << int(s.triggered) << ", rel "
	    << int(s.released) << "}";
}

struct Step
{
	std::vector<KeyEvent> pump;   // the key events of the pump before this update
	Seen                  expect;
};

class InputSequence : public HeadlessSystem
{
protected:
	void SetUp() override
	{
		HeadlessSystem::SetUp();
		OpenWindow();
	}

	// Each step pumps its events, updates once and then compares; the message gives the failing
	// step's index.
	void Run(u8 key, const std::vector<Step>& steps)
	{
		for (size_t i = 0; i < steps.size(); ++i)
		{
			PumpAndUpdate(steps[i].pump);
			EXPECT_EQ(Check(key), steps[i].expect) << "update " << i;
		}
	}
};

TEST_F(InputSequence, HeldKeyTriggersOnceAndReleasesOnce)
{
	// Triggered and released each hold for exactly one update: the press update, then the release
	// update.
	Run('A', {{{{'A', true}}, {1, 0, 1, 0}},
	          {{}, {1, 1, 0, 0}},
	          {{}, {1, 1, 0, 0}},
	          {{{'A', false}}, {0, 1, 0, 1}},
	          {{}, {0, 0, 0, 0}}});
}

TEST_F(InputSequence, MouseButtonsAreKeysOfTheSameTable)
{
	for (u8 button : {u8(RK_VK_LBUTTON), u8(RK_VK_RBUTTON), u8(RK_VK_MBUTTON)})
	{
		Run(button, {{{{button, true}}, {1, 0, 1, 0}}, {{{button, false}}, {0, 1, 0, 1}}});
	}
}

TEST_F(InputSequence, PressAndReleaseInsideOnePumpIsNeverSeen)
{
	// the table is read after the pump, so only the final state counts
	Run(' ', {{{{' ', true}, {' ', false}}, {0, 0, 0, 0}}, {{}, {0, 0, 0, 0}}});
	// and a release followed by a new press in one pump reads as held
	Run(' ', {{{{' ', true}}, {1, 0, 1, 0}}, {{{' ', false}, {' ', true}}, {1, 1, 0, 0}}});
}

// The trigger is current-and-not-previous; a second update copies current into previous, so it
// clears even though the key is still down.
TEST_F(InputSequence, SecondUpdateInTheSameFrameConsumesTheTrigger)
{
	PumpAndUpdate({{RK_VK_LBUTTON, true}});
	ASSERT_EQ(RKInputCheckTriggered(RK_VK_LBUTTON), 1);
	RKInputUpdate();  // no pump in between: the table is unchanged
	EXPECT_EQ(Check(RK_VK_LBUTTON), (Seen{1, 1, 0, 0}));
}

TEST_F(InputSequence, KeyHeldAcrossResetTriggersAgainUntilTheNextUpdate)
{
	PumpAndUpdate({{RK_VK_RETURN, true}});
	PumpAndUpdate();
	ASSERT_EQ(Check(RK_VK_RETURN), (Seen{1, 1, 0, 0}));

	// The reset clears both tables, but the platform layer still holds the key down, so the next
	// update reads it as freshly pressed.
	RKSysReset();
	EXPECT_EQ(Check(RK_VK_RETURN), (Seen{0, 0, 0, 0}));
	RKInputUpdate();
	EXPECT_EQ(Check(RK_VK_RETURN), (Seen{1, 0, 1, 0}));
	RKInputUpdate();
	EXPECT_EQ(Check(RK_VK_RETURN), (Seen{1, 1, 0, 0}));
}

// The generic code is down while either side is; a switch of sides within one pump keeps it held,
// with no trigger or release.
TEST_F(InputSequence, ShiftAndCtrlAreDownWhileEitherSideIsHeld)
{
	struct Pair
	{
		u8 generic, left, right;
	};
	for (Pair p : {Pair{RK_VK_SHIFT, RK_VK_LSHIFT, RK_VK_RSHIFT}, Pair{RK_VK_CONTROL, RK_VK_LCONTROL, RK_VK_RCONTROL}})
	{
		PumpAndUpdate({{p.left, true}});
		EXPECT_EQ(RKInputCheckCurr(p.generic), 1);
		EXPECT_EQ(RKInputCheckCurr(p.left), 1);
		EXPECT_EQ(RKInputCheckCurr(p.right), 0);

		PumpAndUpdate({{p.right, true}, {p.left, false}});
		EXPECT_EQ(Check(p.generic), (Seen{1, 1, 0, 0}));
		EXPECT_EQ(Check(p.left), (Seen{0, 1, 0, 1}));
		EXPECT_EQ(Check(p.right), (Seen{1, 0, 1, 0}));

		PumpAndUpdate({{p.right, false}});
		EXPECT_EQ(Check(p.generic), (Seen{0, 1, 0, 1}));
	}
}

// A pump that reports lost focus releases every held key, mouse buttons included, in that same
// update.
TEST_F(InputSequence, LosingFocusReleasesHeldKeys)
{
	PumpAndUpdate({{'D', true}, {RK_VK_LBUTTON, true}});
	rkplat::testing::ScriptedPump lost;
	lost.focus = false;
	rkplat::testing::QueuePump(lost);
	RKSysUpdate();
	RKInputUpdate();
	EXPECT_EQ(Check('D'), (Seen{0, 1, 0, 1}));
	EXPECT_EQ(Check(RK_VK_LBUTTON), (Seen{0, 1, 0, 1}));
}

// Queuing a pump alone changes nothing; its keys take effect only when RKSysUpdate pumps.
TEST_F(InputSequence, KeysOutsideThePumpDoNotChangeTheTable)
{
	rkplat::testing::ScriptedPump pump;
	pump.keys = {{'Z', true}};
	rkplat::testing::QueuePump(pump);
	RKInputUpdate();  // queued but not yet pumped
	EXPECT_EQ(RKInputCheckCurr('Z'), 0);
	RKSysUpdate();
	RKInputUpdate();
	EXPECT_EQ(RKInputCheckCurr('Z'), 1);
}

// Only bit 7 (0x80) of a table byte means down, so 0x81 counts as down and 0x7F does not; codes 0
// and 255 show the whole 0..255 range is indexed.
TEST(InputChecks, EveryKeyCodeIndexesTheTablesAndOnlyBit7Counts)
{
	RKInputReset();
	gRKInputKeyCurr[255] = 0x80;
	gRKInputKeyPrev[0] = 0x81;
	gRKInputKeyCurr[7] = 0x7F;  // toggle and other bits: not down
	EXPECT_EQ(RKInputCheckTriggered(255), 1);
	EXPECT_EQ(RKInputCheckReleased(0), 1);
	EXPECT_EQ(RKInputCheckCurr(7), 0);
	RKInputReset();
}

// ---- cursor ---------------------------------------------------------------

struct CursorCase
{
	// Client pixels in, view coordinates out; in a window the two are equal.
	bool fullScreen;
	int  clientX, clientY;
	int  viewX, viewY;
};

class CursorScaling : public HeadlessSystem, public ::testing::WithParamInterface<CursorCase>
{
};

TEST_P(CursorScaling, ClientPixelsAreDividedByTheScaleAndTruncatedTowardZero)
{
	const CursorCase c = GetParam();
	OpenWindow();
	RKToogleFullScreen(c.fullScreen ? 1 : 0);

	rkplat::testing::ScriptedPump pump;
	pump.cursor = std::make_pair(c.clientX, c.clientY);
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();
	RKInputUpdate();

	int x = -99, y = -99;
	RKInputGetCursorPosition(&x, &y);
	EXPECT_EQ(x, c.viewX);
	EXPECT_EQ(y, c.viewY);
}

// Full screen divides by 1920/800 = 2.4 and 1080/600 = 1.8, truncating toward zero: 1919 becomes
// 799, and -3, -5 become -1, -2. Nothing is clamped, so 2000, 1200 give 833, 666.
INSTANTIATE_TEST_SUITE_P(Screen1920x1080, CursorScaling,
                         ::testing::Values(CursorCase{false, 12, 34, 12, 34},
                                           CursorCase{false, -5, -7, -5, -7},
                                           CursorCase{false, 798, 598, 798, 598},
                                           CursorCase{true, 1919, 1079, 799, 599},
                                           CursorCase{true, 0, 0, 0, 0},
                                           // 2.4f is a little above 2.4: the middle truncates to 399
                                           CursorCase{true, 960, 540, 399, 300},
                                           CursorCase{true, -1, -1, 0, 0},
                                           CursorCase{true, -3, -5, -1, -2},
                                           CursorCase{true, 2000, 1200, 833, 666}),
                         [](const ::testing::TestParamInfo<CursorCase>& i) {
	                         // A minus sign cannot go in a test name, so a negative value is
	                         // written with an m, as in FullScreenAtm3_m5.
	                         auto n = [](int v) { return std::string(v < 0 ? "m" : "").append(std::to_string(v < 0 ? -v : v)); };
	                         return std::string(i.param.fullScreen ? "FullScreen" : "Window") + "At" +
	                                n(i.param.clientX) + "_" + n(i.param.clientY);
                         });

TEST_F(HeadlessSystem, CursorMovementIsScaledAndStartsFromZeroAfterReset)
{
	OpenWindow();
	RKToogleFullScreen(1);
	auto moveTo = [](int x, int y) {
		rkplat::testing::ScriptedPump pump;
		pump.cursor = std::make_pair(x, y);
		rkplat::testing::QueuePump(pump);
		RKSysUpdate();
		RKInputUpdate();
	};

	moveTo(100, 100);
	int dx = 0, dy = 0;
	RKInputGetCursorPositionDelta(&dx, &dy);
	EXPECT_EQ(dx, 41);  // the whole position, from (0, 0): 100 / 2.4, 100 / 1.8
	EXPECT_EQ(dy, 55);

	// 124 / 2.4 truncates to 51 and 118 / 1.8 to 65, which are 10 past the earlier 41 and 55.
	moveTo(124, 118);
	RKInputGetCursorPositionDelta(&dx, &dy);
	EXPECT_EQ(dx, 10);
	EXPECT_EQ(dy, 10);

	moveTo(100, 100);
	RKInputGetCursorPositionDelta(&dx, &dy);
	EXPECT_EQ(dx, -10);
	EXPECT_EQ(dy, -10);

	// The reset zeroes the view position, so the next delta is again measured from (0, 0).
	RKSysReset();
	int x = -1, y = -1;
	RKInputGetCursorPosition(&x, &y);
	EXPECT_EQ(x, 0);
	EXPECT_EQ(y, 0);
	RKInputUpdate();  // the layer still has the cursor at (100, 100)
	RKInputGetCursorPositionDelta(&dx, &dy);
	EXPECT_EQ(dx, 41);
	EXPECT_EQ(dy, 55);
}

// Visibility keeps a count: two hides need two shows before the cursor appears again.
TEST_F(HeadlessSystem, CursorHidesUntilAsManyShowsAsHides)
{
	OpenWindow();
	ASSERT_TRUE(rkplat::CursorVisible());
	RKInputShowCursor(0);
	RKInputShowCursor(0);
	EXPECT_FALSE(rkplat::CursorVisible());
	RKInputShowCursor(1);
	EXPECT_FALSE(rkplat::CursorVisible());
	RKInputShowCursor(1);
	EXPECT_TRUE(rkplat::CursorVisible());
}

}  // namespace
