// The frame clock: measures each frame and holds the rate down to a maximum.
#include "Platform.h"
#include "RKInput.h"

extern "C"
{
f64 gRKFrameRateMax = 0.0;
f64 gRKFrameRate = 0.0;
f64 gRKFrameTime = 0.0;
f64 gRKFrameTimeMin = 0.0;
u32 gRKFrameCounter = 0;
u64 gRKFrameTicksPerSecond = 0;
f64 gRKFrameSecondsPerTick = 0.0;
u64 gRKFrameStartTick = 0;
u64 gRKFrameEndTick = 0;
}

extern "C" void RKFrameRateControllerInit(u32 maxFrameRate)
{
	gRKFrameRateMax = static_cast<f64>(maxFrameRate);
	RKFrameRateControllerReset();
	gRKFrameStartTick = rkplat::ClockCounter();
}

extern "C" void RKFrameRateControllerReset()
{
	gRKFrameCounter = 0;
	gRKFrameRate = gRKFrameRateMax;
	// A maximum of 0 leaves the rate uncapped: the minimum frame time becomes 0, so End never
	// waits. A maximum of 60 gives 1/60 s.
	if (gRKFrameRate == 0.0)
	{
		gRKFrameTime = 0.0;
		gRKFrameTimeMin = 0.0;
	}
	else
	{
		gRKFrameTime = 1.0 / gRKFrameRate;
		gRKFrameTimeMin = 1.0 / gRKFrameRateMax;
	}
}

extern "C" void RKFrameRateControllerStart()
{
	// The frequency is read again at each frame start instead of being kept from init.
	gRKFrameTicksPerSecond = rkplat::ClockFrequency();
	gRKFrameSecondsPerTick = 1.0 / static_cast<f64>(gRKFrameTicksPerSecond);
	gRKFrameStartTick = rkplat::ClockCounter();
}

extern "C" void RKFrameRateControllerEnd()
{
	rkplat::ClockFrameEnd();
	for (;;)
	{
		gRKFrameEndTick = rkplat::ClockCounter();
		gRKFrameTime = static_cast<f64>(gRKFrameEndTick - gRKFrameStartTick) * gRKFrameSecondsPerTick;
		// With a 1/60 s minimum and 10 ms taken, about 6.67 ms is idled and the time measured
		// again. This repeats until the minimum is reached.
		if (!(gRKFrameTimeMin > gRKFrameTime))
			break;
		// sleep through most of the rest and spin the last moments
		rkplat::ClockIdle(gRKFrameTimeMin - gRKFrameTime);
	}
	// The rate is the reciprocal of the measured time, after any waiting.
	gRKFrameRate = 1.0 / gRKFrameTime;
	++gRKFrameCounter;
}

extern "C" f64 RKFrameRateControllerGetFrameTime()
{
	return gRKFrameTime;
}

extern "C" u32 RKFrameRateControllerGetFrameCount()
{
	return gRKFrameCounter;
}
