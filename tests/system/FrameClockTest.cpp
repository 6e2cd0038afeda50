/*
 * Checks the frame-rate controller: what it reports right after Init and after a reset, how a
 * frame's length is the longer of its own work and the minimum set by the maximum rate, and that
 * time spent between an End and the next Start counts towards no frame. Most cases run on the
 * platform's virtual clock, so expected times match to the last bit; one runs on the real clock
 * and only checks a lower bound.
 */
#include <string>

#include "SystemFixture.h"

namespace
{

class FrameClock : public HeadlessSystem
{
protected:
	// One frame with no work in it: its length is whatever the clock advances between Start and
	// End.
	void Frame()
	{
		RKFrameRateControllerStart();
		RKFrameRateControllerEnd();
	}
};

TEST_F(FrameClock, FirstFrameReadsOneOverMaximumUntilAFrameEnds)
{
	RKFrameRateControllerInit(60);
	EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 1.0 / 60.0);
	EXPECT_EQ(RKFrameRateControllerGetFrameCount(), 0u);
	EXPECT_EQ(gRKFrameRate, 60.0);

	// Two frames move the count to 2, so the reset below is seen restoring both the count and the
	// frame time.
	Frame();
	Frame();
	RKSysReset();
	EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 1.0 / 60.0);
	EXPECT_EQ(RKFrameRateControllerGetFrameCount(), 0u);
	EXPECT_EQ(gRKFrameRateMax, 60.0);  // the reset keeps the maximum
}

TEST_F(FrameClock, VirtualFrameIsExactlyOneSixtiethAndCounts)
{
	RKFrameRateControllerInit(60);
	for (u32 i = 1; i <= 3; ++i)
	{
		Frame();
		EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 1.0 / 60.0);
		EXPECT_EQ(static_cast<f32>(RKFrameRateControllerGetFrameTime()), 1.0f / 60.0f);
		EXPECT_EQ(RKFrameRateControllerGetFrameCount(), i);
	}
}

// One frame under a cap, on a virtual clock whose frame work lasts `work` seconds.
struct StepCase
{
	u32 maxRate;
	f64 work;      // seconds the frame's own work takes
	f64 expected;  // frame time
};

class FrameCap : public FrameClock, public ::testing::WithParamInterface<StepCase>
{
};

// The expected time is the longer of the work and 1 / maxRate; with maxRate 0 there is no minimum.
// For example, 60 with 1 ms of work reads 1/60, and 60 with 0.5 s reads 0.5.
TEST_P(FrameCap, ShortFramesAreHeldToTheMinimumLongOnesReportTheirLength)
{
	const StepCase c = GetParam();
	rkplat::testing::UseVirtualClock(true, c.work);
	RKFrameRateControllerInit(c.maxRate);
	Frame();
	f64 t = RKFrameRateControllerGetFrameTime();
	EXPECT_NEAR(t, c.expected, 1e-6);
	// With no cap, 1.0 / 0 would make this bound meaningless, so it is checked only when there is
	// a cap.
	if (c.maxRate)
	{
		EXPECT_GE(t, 1.0 / c.maxRate);
	}
	// The rate is the reciprocal of the frame time; the tolerance grows with 1/expected, so it
	// stays relative: 0.06 at 1/60, 1 at 0.001.
	EXPECT_NEAR(gRKFrameRate, 1.0 / c.expected, 1e-3 / c.expected);
	EXPECT_EQ(RKFrameRateControllerGetFrameCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameCap,
                         ::testing::Values(StepCase{60, 0.001, 1.0 / 60.0},
                                           StepCase{60, 0.0, 1.0 / 60.0},
                                           StepCase{60, 0.5, 0.5},
                                           StepCase{30, 0.02, 1.0 / 30.0},
                                           // no cap: the frame is as long as its work
                                           StepCase{0, 0.001, 0.001},
                                           StepCase{0, 0.25, 0.25}),
                         [](const ::testing::TestParamInfo<StepCase>& i) {
	                         // Work in whole milliseconds keeps the names distinct, for example
	                         // Max60Work1ms, Max60Work500ms, Max0Work250ms.
	                         return "Max" + std::to_string(i.param.maxRate) + "Work" +
	                                std::to_string(static_cast<int>(i.param.work * 1000.0)) + "ms";
                         });

// Maximum 0 gives a zero minimum frame time, so even the first frame reads 0 and not 1 / maximum.
TEST_F(FrameClock, MaximumZeroSwitchesTheCapOff)
{
	RKFrameRateControllerInit(0);
	EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 0.0);
	EXPECT_EQ(gRKFrameTimeMin, 0.0);
	rkplat::testing::UseVirtualClock(true, 0.0);
	Frame();  // no work and no cap: returns at once with nothing elapsed
	EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 0.0);
	EXPECT_EQ(RKFrameRateControllerGetFrameCount(), 1u);
}

TEST_F(FrameClock, TimeBetweenFramesBelongsToNoFrame)
{
	RKFrameRateControllerInit(60);
	Frame();
	// This second falls after the first End and before the next Start, so the second frame still
	// reads exactly the minimum.
	rkplat::testing::AdvanceVirtualClock(1.0);  // the pump and the main loop's own steps
	Frame();
	EXPECT_EQ(RKFrameRateControllerGetFrameTime(), 1.0 / 60.0);
}

// A plain test outside the fixture, after rkplat::testing::Reset(), so the frame waits on the real
// clock and can only be bounded from below.
TEST(RealFrameClock, FrameLastsAtLeastTheMinimum)
{
	rkplat::testing::Reset();
	RKFrameRateControllerInit(60);
	RKFrameRateControllerStart();
	RKFrameRateControllerEnd();
	EXPECT_GE(RKFrameRateControllerGetFrameTime(), 1.0 / 60.0);
	EXPECT_GT(gRKFrameEndTick, gRKFrameStartTick);
}

}  // namespace
