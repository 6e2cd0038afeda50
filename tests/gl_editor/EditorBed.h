// The real program (start-up, main loop, engine end) run into the level
// editor on a window under Xvfb, with the virtual clock, scripted input and
// HOME in a fresh folder. A stand-in splash screen goes straight to the
// editor; a stand-in level select counts its visits and either quits or
// comes back to the editor.
//
// Input for frame f is queued during frame f - 1, so it arrives with that
// frame's closing pump, as a player's input would. Frames are counted over
// the whole run, across editor visits.
#pragma once

#include "PlatformTesting.h"
#include "RKGraphics.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSoundTesting.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "editor/EditorTesting.h"
#include "editor/EditorTypes.h"
#include "editor/GameStateEditor.h"
#include "support/MainLoopRun.h"
#include "support/StateBed.h"
#include "support/PngImage.h"
#include "support/ScratchFolder.h"
#include "support/TestFolders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace edbed
{
namespace fs = std::filesystem;
using rkplat::testing::KeyEvent;
using rkplat::testing::ScriptedPump;

constexpr int kFadeFrames = 101;  // a full fade: the first idle frame is 101
constexpr int kFrameCap   = 5000;

struct Script : statebed::Script
{
	// input and captureAt by editor frame
	std::map<int, std::function<void()>>  after;     // run after that frame's Update
	int                                   lastFrame = 0;    // quits after it (0: at the cap)
	int                                   visitsToLevelSelectBeforeQuit = 1;
};

struct Record
{
	int              frame = 0;              // editor frames so far
	int              levelSelectVisits = 0;
	std::vector<int> levelSelectAtFrame;     // editor frames run before each visit
	int              editorVisits = 0;
};

// The editor runs for real; the level select stands in, counting its visits.
class EditorBed final : public statebed::Bed
{
public:
	Script script;
	Record record;

	const GameStateRow* Table() { return Bed::Table({GS_EDITOR}, {GS_LEVEL_SELECT}); }

protected:
	// The mouse starts in the middle of the window, away from the scrolling edges.
	void AtStart() override { statebed::CentreCursor(); }
	u32  First() override { return GS_EDITOR; }

	void OnStandInLoad() override
	{
		++record.levelSelectVisits;
		record.levelSelectAtFrame.push_back(record.frame);
	}
	u32 StandInNext() override
	{
		return record.levelSelectVisits >= script.visitsToLevelSelectBeforeQuit ? GS_QUIT : GS_EDITOR;
	}

	void OnInit() override
	{
		++record.editorVisits;
		Own().init();
	}
	void OnUpdate() override
	{
		const int frame = ++record.frame;
		Own().update();
		if (const auto check = script.after.find(frame); check != script.after.end())
			check->second();
		statebed::Feed(script.input, frame, script.captureAt, frame);
		if ((script.lastFrame && frame >= script.lastFrame) || frame >= kFrameCap)
			gGameStateNext = GS_QUIT;
	}
};

inline Script& S()
{
	return statebed::The<EditorBed>().script;
}
inline Record& R()
{
	return statebed::The<EditorBed>().record;
}

// ---- script building -------------------------------------------------------------

// The client pixel that puts the editor's cursor point (35 below the mouse)
// on a world point, with the camera at (cx, cy) and the 800 by 600 view.
inline std::pair<int, int> PixelFor(RKVec2 world, RKVec2 camera = {0, 0})
{
	const f32 x = world.x - (camera.x - 400.0f);
	const f32 y = (camera.y + 300.0f) - world.y - 35.0f;
	return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// Where the helpers below write: the script's frames unless a test points
// them at another map (one visit of a state, say).
inline std::map<int, ScriptedPump>*& Target()
{
	static std::map<int, ScriptedPump>* target = nullptr;
	return target;
}
inline ScriptedPump& At(int frame)
{
	return Target() ? (*Target())[frame] : S().input[frame];
}
inline void Point(int frame, RKVec2 world, RKVec2 camera = {0, 0})
{
	At(frame).cursor = PixelFor(world, camera);
}
inline void PointPixel(int frame, int x, int y)
{
	At(frame).cursor = std::make_pair(x, y);
}
inline void Key(int frame, u8 key, bool down)
{
	At(frame).keys.push_back(KeyEvent{key, down});
}
// Down in `frame`, up in the next: the release acts in frame + 1.
inline int Tap(int frame, u8 key)
{
	Key(frame, key, true);
	Key(frame + 1, key, false);
	return frame + 2;
}
// A left click whose release (the editor's action) is seen by frame + 1.
inline int Click(int frame, RKVec2 world, u8 button = RK_VK_LBUTTON, RKVec2 camera = {0, 0})
{
	Point(frame, world, camera);
	return Tap(frame, button);
}
// Types text into the name box (the box must have the focus).
inline int Type(int frame, const std::string& text)
{
	for (char c : text)
	{
		const bool shift = std::isupper(static_cast<unsigned char>(c)) || c == '_';
		u8         key   = static_cast<u8>(std::toupper(static_cast<unsigned char>(c)));
		if (c == '_')
			key = RK_VK_OEM_MINUS;
		if (shift)
			Key(frame, RK_VK_LSHIFT, true);
		Key(frame, key, true);
		Key(frame + 1, key, false);
		if (shift)
			Key(frame + 1, RK_VK_LSHIFT, false);
		frame += 2;
	}
	return frame;
}
inline void After(int frame, std::function<void()> check)
{
	S().after[frame] = std::move(check);
}

// ---- the editor's screen -------------------------------------------------------------

// The palette and the buttons with the camera at (0, 0).
constexpr RKVec2 kPalettePlayer{-350, 210};
constexpr RKVec2 kPaletteZoom{-262.5f, 210};
constexpr RKVec2 kPaletteSpikesUp{-47.5f, 190};
constexpr RKVec2 kPalettePortal{107.5f, 210};
constexpr RKVec2 kPalettePlatform{222.5f, 200};
constexpr RKVec2 kPaletteWall{350, 210};
constexpr RKVec2 kSave{-350, -275};
constexpr RKVec2 kNameBox{-275, -215};
constexpr RKVec2 kLoad{-250, -275};
constexpr RKVec2 kClear{-150, -275};
constexpr RKVec2 kPlay{-50, -275};
constexpr RKVec2 kExit{50, -275};
constexpr RKVec2 kYes{-75, -100};
constexpr RKVec2 kNo{75, -100};
constexpr RKVec2 kFreeSpot{200, 0};

constexpr int kStart = kFadeFrames + 4;  // the first frame a test acts in

// Copies a palette item and drops it: returns the next free frame.
inline int Place(int frame, RKVec2 from, RKVec2 to)
{
	frame = Click(frame, from);
	return Click(frame, to);
}

// Gives the name box the focus and types a name.
inline int Name(int frame, const std::string& name)
{
	frame = Click(frame, kNameBox);
	return Type(frame, name);
}

// ---- files and pictures ------------------------------------------------------------

inline fs::path OutputDir()
{
	const fs::path dir = fs::path(GW_TEST_OUTPUT_DIR) / "editor";
	fs::create_directories(dir);
	return dir;
}

inline std::string ReadFile(const fs::path& file)
{
	std::ifstream      in(file, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

// The screen pixel of a world point with the camera at (cx, cy).
inline std::pair<int, int> ScreenOf(RKVec2 world, RKVec2 camera = {0, 0})
{
	return {static_cast<int>(world.x - camera.x + 400.0f), static_cast<int>(camera.y + 300.0f - world.y)};
}

// ---- the fixture -----------------------------------------------------------------------

class Editor : public ::testing::Test
{
protected:
	fs::path home_;
	fs::path save_;

	void SetUp() override
	{
		S() = Script{};
		R() = Record{};
		home_ = fs::path(GW_TEST_OUTPUT_DIR) / "editor-home" /
		        testing::UnitTest::GetInstance()->current_test_info()->name();
		fs::remove_all(home_);
		fs::create_directories(home_);
		save_ = UseFolderAsHome(home_);
		MainLoopRunPrepare();
		gUserLevelName.clear();
		GameStateMgrUseTable(statebed::The<EditorBed>().Table());
	}

	void TearDown() override
	{
		MainLoopRunRestore();
	}

	// Runs the program in the asset folder; returns its console output.
	std::string Run()
	{
		statebed::Record run;
		MainLoopRunProgram(GW_ASSET_DIR, run.exitCode, run.console);
		// failures inside the run were written into the captured output
		if (HasFailure())
			std::fprintf(stderr, "%s", run.console.c_str());
		EXPECT_EQ(run.exitCode, 0) << run.console;
		return run.console;
	}

	static EditorView View() { return EditorViewForTests(); }

	static int CountPlaced(u32 type)
	{
		int n = 0;
		for (const GameObjInst& inst : View().scene->tables.sGameObjInstList)
			n += EditorInUse(inst) && inst.isUI == 0 && EditorTypeOf(inst) == type;
		return n;
	}

	WorkingFolderKeeper workingFolder_;
};
}  // namespace edbed
