// The real program (start-up, main loop, engine end) on a window under Xvfb
// with the virtual clock and scripted input, HOME a fresh folder, the game
// started in assets/. The front-end states run for real; the splash screen
// hands over at once to the state a test names, and every state not under
// test is a stand-in that records its entry and goes where the test says
// (by default it quits).
#pragma once

#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSoundTesting.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "support/MainLoopRun.h"
#include "support/StateBed.h"
#include "support/PngImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "support/ScratchFolder.h"
#include "support/TestFolders.h"

namespace fe
{
namespace fs = std::filesystem;
using Pump = rkplat::testing::ScriptedPump;
using rkplat::testing::KeyEvent;

struct Script : statebed::Script
{
	// input and captureAt by frame of the run, from 1
	u32                      first = GS_LEVEL_SELECT;  // where the splash screen hands over
	std::function<void(int)> afterUpdate;              // after each real Update, with the frame number
	std::function<u32(u32)>  standInNext;              // where a stand-in state goes (default: quit)
	int                      frameCap = 1500;          // a run that never ends is stopped here
};

struct Record : statebed::Record
{
	std::vector<u32> entered;  // every state whose Load ran, in order
	std::vector<int> enteredAtFrame;
	int              frames = 0;
};

// The states a test names run for real and are watched; every other state
// notes its entry and goes where the script says.
class FrontendBed final : public statebed::Bed
{
public:
	Script script;
	Record record;

protected:
	u32  First() override { return script.first; }
	void OnStandInLoad() override { NoteEntry(); }
	u32  StandInNext() override { return script.standInNext ? script.standInNext(gGameStateCurr) : GS_QUIT; }

	void OnLoad() override
	{
		NoteEntry();
		Own().load();
	}
	void OnInit() override
	{
		Own().init();
		firstFrameOfPass_ = true;
	}
	void OnUpdate() override
	{
		const int frame = ++record.frames;
		if (firstFrameOfPass_)
		{
			// nothing pumps between Init and the first frame's input read
			firstFrameOfPass_ = false;
			if (statebed::PumpNow(script.input, frame))
				RKInputUpdate();
		}
		Own().update();
		if (script.afterUpdate)
			script.afterUpdate(frame);

		statebed::Feed(script.input, frame, script.captureAt, frame);
		if (frame >= script.frameCap)
			gGameStateNext = GS_QUIT;
	}

private:
	void NoteEntry()
	{
		record.entered.push_back(gGameStateCurr);
		record.enteredAtFrame.push_back(record.frames);
	}

	bool firstFrameOfPass_ = false;
};

inline Script& S()
{
	return statebed::The<FrontendBed>().script;
}
inline Record& R()
{
	return statebed::The<FrontendBed>().record;
}

inline fs::path OutputDir(const char* group)
{
	return OutputFolder(group);
}

// A test of the real program: HOME a fresh folder, the platform as the game
// starts it on an 800 by 600 screen (full screen at scale 1).
class ProgramTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		S() = Script{};
		R() = Record{};
		save_ = scratch_.UseAsHome();
		setenv("SDL_AUDIODRIVER", "dummy", 0);
	}

	void TearDown() override
	{
		MainLoopRunRestore();
	}

	// The platform as the game finds it at start-up: scripted input, the
	// virtual clock, an 800 by 600 screen.
	static void PreparePlatform()
	{
		MainLoopRunPrepare();
	}

	// Runs the program from start-up with these states real.
	void Run(const std::vector<u32>& real, const fs::path& dir = GW_ASSET_DIR)
	{
		const std::set<u32> watched(real.begin(), real.end());
		FrontendBed::Run(statebed::The<FrontendBed>().Table(watched, FrontendBed::AllBut(watched)), dir, R());
	}

	void WriteSave(const std::string& name, const std::string& bytes)
	{
		fs::create_directories(save_);
		std::ofstream(save_ / name, std::ios::binary) << bytes;
	}
	std::string ReadSave(const std::string& name)
	{
		std::ifstream in(save_ / name, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	}

	ScratchFolder scratch_{"gw_frontend"};
	fs::path    home_ = scratch_.path(), save_;
	WorkingFolderKeeper workingFolder_;
};

// Client pixels of a world point on the 800 by 600 view, for the drawn
// cursor's tip: the cursor instance sits at (x - 390, 253 - y).
inline std::pair<int, int> CursorOver(f32 worldX, f32 worldY)
{
	return {static_cast<int>(worldX + 390.0f), static_cast<int>(253.0f - worldY)};
}

inline Pump MoveTo(f32 worldX, f32 worldY, std::vector<KeyEvent> keys = {})
{
	Pump pump;
	pump.cursor = CursorOver(worldX, worldY);
	pump.keys = std::move(keys);
	return pump;
}
inline Pump Keys(std::vector<KeyEvent> keys)
{
	Pump pump;
	pump.keys = std::move(keys);
	return pump;
}

// ---- captured frames ----------------------------------------------------------

// Mean brightness (0..255) of the pixels x0..x1-1 by y0..y1-1.
inline double MeanBrightness(const Image& image, int x0, int y0, int x1, int y1)
{
	return image.MeanOver(x0, y0, x1, y1);
}
}  // namespace fe
