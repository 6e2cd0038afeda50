// A headless engine: windows are records, the clock is virtual, input is
// scripted and the screen size is chosen by the test.
#pragma once

#include <gtest/gtest.h>

#include "PlatformTesting.h"
#include "RKInput.h"
#include "RKSystem.h"

class HeadlessSystem : public ::testing::Test
{
protected:
	void SetUp() override
	{
		rkplat::testing::Reset();
		rkplat::testing::UseHeadlessWindows(true);
		rkplat::testing::UseScriptedInput(true);
		rkplat::testing::UseVirtualClock(true);
		rkplat::testing::SetScreenSize(1920, 1080);
		gRKSysWindowHandle = nullptr;
		gRKSysWindowExist = 0;
		gRKSysAppActive = 0;
		gRKSysFullScreen = 0;
		gRKWinScaleX = gRKWinScaleY = 1.0f;
		RKInputReset();
	}

	void TearDown() override
	{
		rkplat::testing::Reset();
		gRKWinScaleX = gRKWinScaleY = 1.0f;
	}

	// The game's own start-up call; without a GL context the renderer reports
	// failure, which leaves the window up.
	void OpenWindow(int width = 800, int height = 600)
	{
		::testing::internal::CaptureStdout();
		RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, width, height, 1, 60, nullptr);
		::testing::internal::GetCapturedStdout();
		ASSERT_NE(gRKSysWindowHandle, nullptr);
	}

	static rkplat::WindowInfo Window()
	{
		return rkplat::GetWindowInfo(gRKSysWindowHandle);
	}

	// One pump with these key events, then one input update: what a frame's
	// end followed by the next frame's input read does.
	static void PumpAndUpdate(std::vector<rkplat::testing::KeyEvent> keys = {})
	{
		rkplat::testing::ScriptedPump pump;
		pump.keys = std::move(keys);
		rkplat::testing::QueuePump(pump);
		RKSysUpdate();
		RKInputUpdate();
	}
};
