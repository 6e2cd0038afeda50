// The real program (start-up, main loop, engine end) under Xvfb on an 800 by
// 600 screen, full screen at scale 1, with the virtual clock at 1/60 s and
// scripted input; HOME a fresh folder, the shipped assets and level files.
// The start state hands over at once to the state a test names, with the
// cursor at (400, 300). The states a test names run as the game's own rows,
// watched after each Update; every other state only records its entry and
// ends the run.
#pragma once

#include "ReplayScript.h"

#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "RKSystem.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/SharedProgress.h"
#include "levels/LevelStates.h"
#include "physics/PlayerPhysics.h"
#include "support/MainLoopRun.h"
#include "support/StateBed.h"
#include "support/ScratchFolder.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace replay
{
namespace fs = std::filesystem;

// The test view of a built-in level state; null for other states.
inline const LevelState* LevelView(u32 state)
{
	switch (state)
	{
	case GS_LEVEL_0: return &GameStateLevel_0StateForTests();
	case GS_LEVEL_1: return &GameStateLevel_1StateForTests();
	case GS_LEVEL_2: return &GameStateLevel_2StateForTests();
	case GS_LEVEL_3: return &GameStateLevel_3StateForTests();
	case GS_LEVEL_4: return &GameStateLevel_4StateForTests();
	case GS_LEVEL_5: return &GameStateLevel_5StateForTests();
	default: return nullptr;
	}
}

inline bool StateIsBuilt(u32 state)
{
	return gGameStateTable[state].load != nullptr;
}

// What a test asks of one run. A visit is one entry into a state (a restart
// does not end it), numbered from 0; frames are counted from 1 in each visit.
struct Plan
{
	u32                                      first = GS_LEVEL_0;
	std::set<u32>                            real;
	std::vector<std::map<int, ScriptedPump>> input;     // per visit: seen by that frame's Update
	std::vector<std::map<int, fs::path>>     captures;  // per visit: the frame as drawn
	std::function<void(int visit, int frame)> afterUpdate;
	int                                      frameCap = 20000;  // per visit: a run that never ends stops here
	int                                      trackEvery = 30;   // frames between two points of the hero's track
	bool                                     drawAll = false;   // else only the captured frames are drawn
};

struct Visit
{
	u32 state  = GS_QUIT;
	int frames = 0;
};

// Where the hero was, for a person reading a failed run.
struct TrackPoint
{
	int  visit, frame;
	f32  x, y;
	bool inverted;
	int  lives;
	bool won, lost, paused;
};

struct Record : statebed::Record
{
	std::vector<Visit>      visits;
	std::vector<TrackPoint> track;
	bool                    capped = false;  // a visit reached the frame cap
	bool                    drawThisFrame = true;
};

inline int VisitIndex();

template <typename T>
const T* ForVisit(const std::vector<T>& perVisit)
{
	const int visit = VisitIndex();
	return visit >= 0 && visit < static_cast<int>(perVisit.size()) ? &perVisit[static_cast<std::size_t>(visit)] : nullptr;
}

// The states a plan names run for real, watched; every other state notes
// its entry and ends the run.
class ReplayBed final : public statebed::Bed
{
public:
	Plan   plan;
	Record record;

	const GameStateRow* Table() { return Bed::Table(plan.real, AllBut(plan.real)); }

protected:
	void AtStart() override { statebed::CentreCursor(); }
	u32  First() override { return plan.first; }
	void OnStandInLoad() override { record.visits.push_back(Visit{gGameStateCurr, 0}); }

	void OnLoad() override
	{
		record.visits.push_back(Visit{gGameStateCurr, 0});
		Own().load();
	}
	// A restart ('0') runs Init again without Load: the visit and its frame
	// count go on, so a replay stays one timeline.
	void OnInit() override
	{
		Own().init();
		if (record.visits.back().frames > 0)
			return;
		// Nothing pumps before the first frame: its input is in place already
		// (keys held, not newly pressed, in frame 1).
		if (const auto* input = ForVisit(plan.input))
			statebed::PumpNow(*input, 1);
	}
	void OnUpdate() override
	{
		Visit&    visit = record.visits.back();
		const int frame = ++visit.frames;
		Own().update();
		if (frame == 1 || frame % plan.trackEvery == 0 || gGameStateNext != gGameStateCurr)
			TrackNote(frame);
		if (plan.afterUpdate)
			plan.afterUpdate(VisitIndex(), frame);

		static const std::map<int, ScriptedPump> noInput;
		static const std::map<int, fs::path>     noCaptures;
		const auto* input    = ForVisit(plan.input);
		const auto* captures = ForVisit(plan.captures);
		const bool  captured = statebed::Feed(input ? *input : noInput, frame, captures ? *captures : noCaptures, frame);
		record.drawThisFrame = captured || plan.drawAll;
		if (frame >= plan.frameCap && gGameStateNext == gGameStateCurr)
		{
			record.capped  = true;
			gGameStateNext = GS_QUIT;
		}
	}
	// A level's Draw only reads the level, so a frame nobody looks at need not
	// be drawn: software rendering is most of a frame's cost.
	void OnDraw() override
	{
		if (record.drawThisFrame)
			Own().draw();
	}

private:
	void TrackNote(int frame);
};

inline Plan& P()
{
	return statebed::The<ReplayBed>().plan;
}
inline Record& R()
{
	return statebed::The<ReplayBed>().record;
}

inline int VisitIndex()
{
	return static_cast<int>(R().visits.size()) - 1;
}

inline void ReplayBed::TrackNote(int frame)
{
	const LevelState* level = LevelView(gGameStateCurr);
	if (!level || !level->player)
		return;
	record.track.push_back(TrackPoint{VisitIndex(), frame, level->player->posCurr.x, level->player->posCurr.y,
	                                  gGravityInverted, level->lives, level->vars.won, level->vars.lost,
	                                  level->paused});
}

inline std::string TrackText()
{
	std::string text = "the hero's track (visit, frame: x, y, gravity, lives, state):\n";
	char        line[160];
	for (const TrackPoint& p : R().track)
	{
		std::snprintf(line, sizeof line, "  %d, %5d: %8.1f %8.1f  %s  lives %d%s%s%s\n", p.visit, p.frame, p.x, p.y,
		              p.inverted ? "up  " : "down", p.lives, p.won ? "  won" : "", p.lost ? "  lost" : "",
		              p.paused ? "  paused" : "");
		text += line;
	}
	return text;
}

inline fs::path OutputDir(const std::string& group)
{
	return OutputFolder("replays/" + group);
}

inline std::string FileBytes(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The states a run visited, in order.
inline std::vector<u32> VisitedStates()
{
	std::vector<u32> states;
	for (const Visit& v : R().visits)
		states.push_back(v.state);
	return states;
}

// A run of the real program with HOME in a fresh folder and no attribute
// points; the progress file is whatever the test put in the save folder.
class ProgramRun : public ::testing::Test
{
protected:
	void SetUp() override
	{
		P() = Plan{};
		R() = Record{};
		home_.emplace("gw_replay");
		save_ = home_->UseAsHome();
		gBatteryPoints = gHealthPoints = 0;
	}
	void TearDown() override
	{
		MainLoopRunRestore();
		gBatteryPoints = gHealthPoints = 0;
		home_.reset();
	}

	void WriteProgress(const std::string& bytes)
	{
		fs::create_directories(save_);
		std::ofstream(save_ / "States.txt", std::ios::binary) << bytes;
	}
	std::string Progress() const { return FileBytes(save_ / "States.txt"); }

	void Run()
	{
		MainLoopRunPrepare();
		rkplat::testing::SwapOnlyCaptures(!P().drawAll);  // the frames not drawn need not be shown
		GameStateMgrUseTable(statebed::The<ReplayBed>().Table());
		MainLoopRunProgram(GW_ASSET_DIR, R().exitCode, R().console);
	}

	std::optional<ScratchFolder> home_;
	fs::path                     save_;
	WorkingFolderKeeper          workingFolder_;
};

inline std::optional<Replay> ReplayFile(const std::string& name, std::string& error)
{
	const fs::path file = fs::path(GW_SOURCE_DIR) / "tests" / "gl_level_replays" / (name + ".replay");
	if (!fs::exists(file))
	{
		error = file.string() + ": no such file";
		return std::nullopt;
	}
	ReplayParse parse = ReplayParseText(FileBytes(file));
	error = file.filename().string() + ", " + parse.error;
	return std::move(parse.replay);
}
}  // namespace replay
