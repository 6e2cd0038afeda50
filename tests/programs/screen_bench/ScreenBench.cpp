// The screen benchmark: the game's own start-up and main loop entered at each
// screen in turn, each in a child process of its own, with the real state
// functions timed from outside. Built with the tests, never part of the game,
// never run by the tests; scripts/bench runs it under Xvfb.
//
//   screen_bench <tsv file> [screen ...]
//   screen_bench --fill <screen>     where a frame's fragments go, by texture
//
// Per screen:
//  - Load + Init wall time, the median of 5 entries;
//  - frame work (Update + Draw + glFinish, so the driver has drawn the frame)
//    over 600 frames on the virtual clock, the frame cap off: median, 95th
//    percentile, maximum;
//  - CPU in cores over 10 s of the real, capped loop, per thread: the game's
//    (main) thread, the driver's (llvmpipe) threads, any other;
//  - the process's peak RSS;
//  - GL textures, buffers, programs and display lists alive before each Load
//    and after each Unload.
// Input is the level's replay (tests/gl_level_replays) or a fixed script. A
// screen that leads on (the splash ends, a level is won) is entered afresh.
#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "PlatformTypes.h"
#include "RKGraphics.h"
#include "../engine/graphics/RKGfxInternal.h"
#include "RKSystem.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/SharedProgress.h"
#include "gl_level_replays/ReplayScript.h"
#include "support/ChildProcess.h"
#include "support/GlObjectCount.h"
#include "support/ProcStatus.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rkplat::testing::KeyEvent;
using rkplat::testing::ScriptedPump;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr int    kLoadRuns     = 5;
constexpr int    kTimedFrames  = 600;
constexpr double kCpuSeconds   = 10.0;
constexpr char   kUserLevel[]  = "bench";  // the fixture's name in the save folder

// ---- input scripts ----------------------------------------------------------------

// Input seen by each frame of one entry of a screen, from frame 1.
using InputScript = std::function<std::optional<ScriptedPump>(int frame)>;

ScriptedPump Keys(std::vector<KeyEvent> keys)
{
	ScriptedPump pump;
	pump.keys = std::move(keys);
	return pump;
}

// A level's replay (tests/gl_level_replays), its cursor in view pixels shown
// at the window's scale.
InputScript Replay(int level)
{
	const fs::path file = fs::path(GW_SOURCE_DIR) / "tests/gl_level_replays" / ("Level" + std::to_string(level) + ".replay");
	std::ifstream  in(file, std::ios::binary);
	const std::string  text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	const replay::ReplayParse parsed = replay::ReplayParseText(text);
	if (!in || !parsed.replay)
	{
		std::fprintf(stderr, "%s: %s\n", file.c_str(), in ? parsed.error.c_str() : "cannot be read");
		std::exit(2);
	}
	return [pumps = parsed.replay->Pumps()](int frame) -> std::optional<ScriptedPump> {
		const auto found = pumps.find(frame);
		if (found == pumps.end())
			return std::nullopt;
		ScriptedPump pump = found->second;
		if (pump.cursor)
			pump.cursor = std::make_pair(static_cast<int>(std::lround(pump.cursor->first * gRKWinScaleX)),
			                             static_cast<int>(std::lround(pump.cursor->second * gRKWinScaleY)));
		return pump;
	};
}

std::optional<ScriptedPump> NoInput(int)
{
	return std::nullopt;
}

// The main menu: walk right for two seconds, then left, and again.
std::optional<ScriptedPump> MenuWalk(int frame)
{
	switch (frame % 240)
	{
	case 2: return Keys({{'A', false}, {'D', true}});
	case 122: return Keys({{'D', false}, {'A', true}});
	default: return std::nullopt;
	}
}

// The level select: step to the next item every half second, never using one.
std::optional<ScriptedPump> SelectSteps(int frame)
{
	const int key = (frame / 600) % 2 == 0 ? 'D' : 'A';
	switch (frame % 30)
	{
	case 2: return Keys({{static_cast<u8>(key), true}});
	case 3: return Keys({{static_cast<u8>(key), false}});
	default: return std::nullopt;
	}
}

// A user level: run right, jump now and then, flip gravity now and then.
std::optional<ScriptedPump> RunAndFlip(int frame)
{
	if (frame == 2)
		return Keys({{'D', true}});
	if (frame % 45 == 0)
		return Keys({{RK_VK_SPACE, true}});
	if (frame % 45 == 6)
		return Keys({{RK_VK_SPACE, false}});
	if (frame % 180 == 90)
		return Keys({{RK_VK_LBUTTON, true}});
	if (frame % 180 == 96)
		return Keys({{RK_VK_LBUTTON, false}});
	return std::nullopt;
}

// The client pixel of a world point in the editor with its camera at the
// origin: its cursor point is 35 view pixels below the mouse.
std::pair<int, int> EditorPixel(f32 x, f32 y)
{
	return {static_cast<int>(std::lround((x + 400.0f) * gRKWinScaleX)),
	        static_cast<int>(std::lround((300.0f - y - 35.0f) * gRKWinScaleY))};
}

// The editor: type the fixture's name, LOAD it, then sweep the mouse over
// the level, scrolling at the right and left edges now and then.
std::optional<ScriptedPump> EditorLoadAndSweep(int frame)
{
	constexpr int kStart = 105;  // the fade in is over
	constexpr int kTyped = kStart + 2 + 2 * (sizeof kUserLevel - 1);
	ScriptedPump  pump;
	if (frame == kStart || frame == kTyped)
	{
		pump.cursor = frame == kStart ? EditorPixel(-275, -215) : EditorPixel(-250, -275);  // name box, LOAD
		pump.keys   = {{RK_VK_LBUTTON, true}};
		return pump;
	}
	if (frame == kStart + 1 || frame == kTyped + 1)
		return Keys({{RK_VK_LBUTTON, false}});
	if (frame > kStart + 1 && frame < kTyped)
	{
		const u8 letter = static_cast<u8>(std::toupper(kUserLevel[(frame - kStart - 2) / 2]));
		return Keys({{letter, (frame - kStart) % 2 == 0}});
	}
	if (frame < kTyped + 4)
		return std::nullopt;
	const int phase = frame % 400;
	if (phase < 40)
		pump.cursor = EditorPixel(398, 0);
	else if (phase >= 200 && phase < 240)
		pump.cursor = EditorPixel(-398, 0);
	else
	{
		const f32 angle = static_cast<f32>(frame) * 0.05f;
		pump.cursor = EditorPixel(200.0f * std::cos(angle), 120.0f * std::sin(angle));
	}
	return pump;
}

// ---- screens ------------------------------------------------------------------------

struct Screen
{
	const char* id;     // in bench.tsv and on the command line
	const char* title;  // in the table
	u32         state;
	std::function<InputScript()> input;
};

const std::vector<Screen>& Screens()
{
	static const std::vector<Screen> screens = {
		{"splash", "splash", GS_SPLASH, [] { return InputScript(NoInput); }},
		{"menu", "main menu", GS_MENU, [] { return InputScript(MenuWalk); }},
		{"level_select", "level select", GS_LEVEL_SELECT, [] { return InputScript(SelectSteps); }},
		{"level1", "level 1", GS_LEVEL_0, [] { return Replay(1); }},
		{"level2", "level 2", GS_LEVEL_1, [] { return Replay(2); }},
		{"level3", "level 3", GS_LEVEL_2, [] { return Replay(3); }},
		{"level4", "level 4", GS_LEVEL_3, [] { return Replay(4); }},
		{"level5", "level 5", GS_LEVEL_4, [] { return Replay(5); }},
		{"level6", "level 6", GS_LEVEL_5, [] { return Replay(6); }},
		{"user_level", "user level", GS_LEVEL_USER, [] { return InputScript(RunAndFlip); }},
		{"credits", "credits", GS_CREDITS, [] { return InputScript(NoInput); }},
		{"editor", "editor", GS_EDITOR, [] { return InputScript(EditorLoadAndSweep); }},
	};
	return screens;
}

bool Built(u32 state)
{
	const GameStateRow& row = gGameStateTable[state];
	return row.load && row.init && row.update && row.draw && row.free && row.unload;
}

// ---- where the fragments go (--fill) ----------------------------------------------------

// While a fill profile runs, the renderer reports each draw it makes and the
// draw is counted with an occlusion query under the file of the texture it
// samples; the opaque parts that go ahead of the rest are counted apart.
struct FillProfile
{
	bool                                             on = false;
	std::map<std::string, std::pair<double, double>> byTexture;  // draws, fragments
	GLuint                                           query = 0;
};
FillProfile& Fill()
{
	static FillProfile fill;
	return fill;
}

void CountDraw(const RKGfxDrawFacts& facts, bool after)
{
	FillProfile& fill = Fill();
	if (!fill.on)
		return;
	if (!after)
	{
		if (fill.query == 0)
			glGenQueries(1, &fill.query);
		glBeginQuery(GL_SAMPLES_PASSED, fill.query);
		return;
	}
	glEndQuery(GL_SAMPLES_PASSED);
	GLuint samples = 0;
	glGetQueryObjectuiv(fill.query, GL_QUERY_RESULT, &samples);
	std::string name = "(vertex colour)";
	if (facts.renderMode == RK_GFX_RM_TEXTURE)
	{
		// a texture made in memory has no file name
		name = facts.texture != nullptr && facts.texture->name[0] != '\0' ? facts.texture->name : "(texture made in memory)";
	}
	if (facts.opaquePart)
		name += " (opaque part ahead)";
	auto& [draws, fragments] = fill.byTexture[name];
	draws += 1;
	fragments += samples;
}
}  // namespace

namespace
{
// ---- measuring one screen (in its child process) -------------------------------------

double Ms(Clock::duration d)
{
	return std::chrono::duration<double, std::milli>(d).count();
}

enum class Phase
{
	LoadInit,  // one frame per entry
	Frames,    // until kTimedFrames frames are timed
	Cpu,       // the real clock, until kCpuSeconds have passed
	Fill,      // one entry, counting fragments by texture
};

struct Run
{
	const Screen*       screen = nullptr;
	InputScript         input;
	Phase               phase = Phase::LoadInit;
	int                 frameInEntry = 0;
	Clock::time_point   loadStart, frameStart, cpuStart;
	std::vector<double> loadInitMs, frameMs;
	std::vector<double> screensFilled;  // fragments drawn per frame, in whole screens
	GLuint              samplesQuery = 0;
	int                 cpuFrames = 0;
	GlObjectCount             beforeLoad;
	std::vector<std::pair<GlObjectCount, GlObjectCount>> glBeforeAfter;
};

Run& R()
{
	static Run run;
	return run;
}
const GameStateRow& Real()
{
	return gGameStateTable[R().screen->state];
}

void BenchLoad()
{
	R().beforeLoad = CountGlObjects();
	if (R().screen->state == GS_LEVEL_USER)
		gUserLevelName = kUserLevel;
	R().loadStart = Clock::now();
	Real().load();
}
void BenchInit()
{
	Real().init();
	if (R().phase == Phase::LoadInit)
		R().loadInitMs.push_back(Ms(Clock::now() - R().loadStart));
	R().frameInEntry = 0;
	// the cursor in the middle of the screen from the first frame on
	ScriptedPump centre;
	int          w = 0, h = 0;
	rkplat::GetScreenSize(w, h);
	centre.cursor = std::make_pair(w / 2, h / 2);
	rkplat::testing::QueuePump(centre);
	RKSysUpdate();
}
constexpr int kFillFirst = 300, kFillFrames = 120;  // the frames a fill profile counts

void BenchUpdate()
{
	const int frame = ++R().frameInEntry;
	Fill().on       = R().phase == Phase::Fill && frame > kFillFirst && frame <= kFillFirst + kFillFrames;
	if (R().phase == Phase::Fill && frame > kFillFirst + kFillFrames)
		gGameStateNext = GS_QUIT;
	R().frameStart  = Clock::now();
	Real().update();
	// a screen that leads on is entered afresh
	if (gGameStateNext != R().screen->state && gGameStateNext != GS_RESTART)
		gGameStateNext = GS_QUIT;
	// the next frame's input arrives with this frame's closing pump
	if (std::optional<ScriptedPump> pump = R().input(frame + 1))
		rkplat::testing::QueuePump(*pump);
	if (R().phase == Phase::LoadInit)
		gGameStateNext = GS_QUIT;
	if (R().phase == Phase::Cpu)
	{
		++R().cpuFrames;
		if (std::chrono::duration<double>(Clock::now() - R().cpuStart).count() >= kCpuSeconds)
			gGameStateNext = GS_QUIT;
	}
}
void BenchDraw()
{
	const bool timed = R().phase == Phase::Frames;
	if (timed)
	{
		if (R().samplesQuery == 0)
			glGenQueries(1, &R().samplesQuery);
		glBeginQuery(GL_SAMPLES_PASSED, R().samplesQuery);
	}
	Real().draw();
	RKGfxFlush();  // the renderer keeps a frame's draws until it needs to draw them
	if (timed)
		glEndQuery(GL_SAMPLES_PASSED);
	glFinish();
	if (timed)
	{
		R().frameMs.push_back(Ms(Clock::now() - R().frameStart));
		GLuint samples = 0;
		glGetQueryObjectuiv(R().samplesQuery, GL_QUERY_RESULT, &samples);
		int w = 0, h = 0;
		rkplat::GetScreenSize(w, h);
		R().screensFilled.push_back(static_cast<double>(samples) / (static_cast<double>(w) * h));
		if (static_cast<int>(R().frameMs.size()) >= kTimedFrames)
			gGameStateNext = GS_QUIT;
	}
}
void BenchFree()
{
	Real().free();
}
void BenchUnload()
{
	Real().unload();
	R().glBeforeAfter.emplace_back(R().beforeLoad, CountGlObjects());
}
void Nothing() {}
void Quit()
{
	gGameStateNext = GS_QUIT;
}

const GameStateRow* BenchTable(u32 state)
{
	static GameStateRow table[GS_STATE_NUM];
	std::fill(std::begin(table), std::end(table), GameStateRow{Nothing, Quit, Nothing, Nothing, Nothing, Nothing});
	table[state] = GameStateRow{BenchLoad, BenchInit, BenchUpdate, BenchDraw, BenchFree, BenchUnload};
	return table;
}

void EnterOnce()
{
	GameStateMgrInit(R().screen->state);
	GameMainLoop();
}

// CPU seconds of every thread of this process, by thread id, with its name.
struct ThreadCpu
{
	std::string name;
	double      seconds = 0.0;
};
std::map<int, ThreadCpu> ThreadTimes()
{
	std::map<int, ThreadCpu> times;
	const double             tick = static_cast<double>(sysconf(_SC_CLK_TCK));
	for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task"))
	{
		std::ifstream stat(task.path() / "stat");
		std::ifstream comm(task.path() / "comm");
		std::string   text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
		std::string   name;
		std::getline(comm, name);
		const std::size_t close = text.rfind(')');
		if (close == std::string::npos)
			continue;
		std::istringstream fields(text.substr(close + 2));
		std::string        field;
		double             utime = 0, stime = 0;
		for (int k = 0; k < 13 && fields >> field; ++k)
		{
			if (k == 11)
				utime = std::stod(field);
			if (k == 12)
				stime = std::stod(field);
		}
		times[std::stoi(task.path().filename().string())] = {name, (utime + stime) / tick};
	}
	return times;
}

double Percentile(std::vector<double> values, double p)
{
	if (values.empty())
		return 0.0;
	std::sort(values.begin(), values.end());
	const std::size_t index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
	return values[std::min(index, values.size() - 1)];
}

// One screen, measured; prints "figure <tab> value" lines on stdout.
// The game started in assets/ for `screen`, with HOME a fresh folder whose
// save folder holds the room fixture as the user level kUserLevel.
void StartFor(const Screen& screen, const fs::path& home)
{
	fs::create_directories(home);
	setenv("HOME", home.c_str(), 1);
	unsetenv("XDG_CONFIG_HOME");
	const fs::path save = home / "Documents" / "Velmont" / "Inkwell";
	fs::create_directories(save);
	fs::copy_file(fs::path(GW_SOURCE_DIR) / "tests/programs/level_bench/Room.txt",
	              save / (std::string(kUserLevel) + ".txt"), fs::copy_options::overwrite_existing);
	if (chdir(GW_ASSET_DIR) != 0)
		std::exit(2);

	R().screen = &screen;
	R().input  = screen.input();
	rkplat::testing::UseScriptedInput(true);
	rkplat::testing::UseVirtualClock(true);
	GameStateMgrUseTable(BenchTable(screen.state));
	if (!GameStartUp())
		std::exit(2);
}

void MeasureScreen(const Screen& screen, const fs::path& home)
{
	StartFor(screen, home);
	R().phase = Phase::LoadInit;
	for (int k = 0; k < kLoadRuns; ++k)
		EnterOnce();
	R().phase = Phase::Frames;
	while (static_cast<int>(R().frameMs.size()) < kTimedFrames)
		EnterOnce();

	R().phase = Phase::Cpu;
	rkplat::testing::UseVirtualClock(false);
	const std::map<int, ThreadCpu> before = ThreadTimes();
	R().cpuStart                          = Clock::now();
	while (std::chrono::duration<double>(Clock::now() - R().cpuStart).count() < kCpuSeconds)
		EnterOnce();
	const double                   wall  = std::chrono::duration<double>(Clock::now() - R().cpuStart).count();
	const std::map<int, ThreadCpu> after = ThreadTimes();
	double game = 0, driver = 0, other = 0;
	for (const auto& [tid, thread] : after)
	{
		const auto   start = before.find(tid);
		const double spent = thread.seconds - (start == before.end() ? 0.0 : start->second.seconds);
		if (tid == getpid())
			game += spent;
		else if (thread.name.rfind("llvmpipe", 0) == 0)
			driver += spent;
		else
			other += spent;
	}
	if (R().samplesQuery != 0)
		glDeleteQueries(1, &R().samplesQuery);
	RKSysExit();

	// the first entry whose Unload left something over, else the last one
	std::pair<GlObjectCount, GlObjectCount> gl = R().glBeforeAfter.back();
	for (const auto& entry : R().glBeforeAfter)
		if (!(entry.first == entry.second))
		{
			gl = entry;
			break;
		}

	const auto figure = [](const char* name, double value) { std::printf("figure\t%s\t%.3f\n", name, value); };
	figure("load_init_ms", Percentile(R().loadInitMs, 0.5));
	figure("frame_ms_median", Percentile(R().frameMs, 0.5));
	figure("frame_ms_p95", Percentile(R().frameMs, 0.95));
	figure("frame_ms_max", Percentile(R().frameMs, 1.0));
	figure("screens_filled_median", Percentile(R().screensFilled, 0.5));
	figure("capped_fps", R().cpuFrames / wall);
	figure("cpu_cores_game", game / wall);
	figure("cpu_cores_driver", driver / wall);
	figure("cpu_cores_other", other / wall);
	figure("cpu_cores_total", (game + driver + other) / wall);
	figure("peak_rss_mb", ProcStatusMb("VmHWM"));
	figure("gl_textures_before_load", gl.first.textures);
	figure("gl_textures_after_unload", gl.second.textures);
	figure("gl_buffers_before_load", gl.first.buffers);
	figure("gl_buffers_after_unload", gl.second.buffers);
	figure("gl_programs_before_load", gl.first.programs);
	figure("gl_programs_after_unload", gl.second.programs);
	figure("gl_lists_before_load", gl.first.lists);
	figure("gl_lists_after_unload", gl.second.lists);
	std::fflush(stdout);
}

// One screen's fragments by texture, in this process.
int FillOf(const Screen& screen)
{
	const fs::path home = fs::temp_directory_path() / ("gw_screen_bench_" + std::to_string(getpid()) + "_fill");
	StartFor(screen, home);
	R().phase = Phase::Fill;
	RKGfxObserveDraws(CountDraw);
	EnterOnce();
	RKGfxObserveDraws(nullptr);
	int w = 0, h = 0;
	rkplat::GetScreenSize(w, h);
	RKSysExit();
	fs::remove_all(home);

	std::vector<std::pair<std::string, std::pair<double, double>>> rows(Fill().byTexture.begin(), Fill().byTexture.end());
	std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
	const double screenFragments = static_cast<double>(w) * h * kFillFrames;
	std::printf("%s: fragments a frame by texture, frames %d to %d, %d by %d\n%-34s %12s %14s\n", screen.title,
	            kFillFirst + 1, kFillFirst + kFillFrames, w, h, "texture", "draws/frame", "screens/frame");
	double draws = 0, fragments = 0;
	for (const auto& [name, counts] : rows)
	{
		std::printf("%-34s %12.1f %14.2f\n", name.c_str(), counts.first / kFillFrames, counts.second / screenFragments);
		draws += counts.first;
		fragments += counts.second;
	}
	std::printf("%-34s %12.1f %14.2f\n", "all", draws / kFillFrames, fragments / screenFragments);
	return 0;
}

// ---- the table -----------------------------------------------------------------------

// Over its target: the figure gets a '!' in the table.
bool Missed(const std::string& id, const std::string& figure, double value)
{
	const bool level = id.rfind("level", 0) == 0 && id != "level_select";
	const bool play  = level || id == "user_level";
	if (figure == "frame_ms_median")
		return value > 8.0;
	if (figure == "frame_ms_p95")
		return value > 12.0;
	if (figure == "screens_filled_median")
		return value > 1.3;
	if (figure == "cpu_cores_total")
		return value > (id == "editor" ? 0.8 : play || id == "credits" ? 1.2 : 1.0);
	if (figure == "load_init_ms")
		return play && value > 50.0;
	if (figure == "peak_rss_mb")
		return value > 110.0;
	if (figure == "capped_fps")
		return value < 59.0;
	return false;
}

int RunAll(const fs::path& tsvFile, const std::vector<std::string>& only)
{
	struct Row
	{
		const Screen*                 screen;
		std::map<std::string, double> figures;
	};
	std::vector<Row> rows;
	for (const Screen& screen : Screens())
	{
		if (!only.empty() && std::find(only.begin(), only.end(), screen.id) == only.end())
			continue;
		if (!Built(screen.state))
		{
			std::printf("%-13s skipped: not in this build\n", screen.title);
			continue;
		}
		std::printf("%-13s measuring ...\n", screen.title);
		std::fflush(stdout);
		const fs::path home = fs::temp_directory_path() / ("gw_screen_bench_" + std::to_string(getpid()) + "_" + screen.id);
		const ChildResult child = RunInChild([&] { MeasureScreen(screen, home); }, 600);
		std::error_code ec;
		fs::remove_all(home, ec);
		Row row{&screen, {}};
		std::istringstream lines(child.out);
		std::string        line;
		while (std::getline(lines, line))
		{
			if (line.rfind("figure\t", 0) != 0)
				continue;
			const std::size_t tab = line.find('\t', 7);
			row.figures[line.substr(7, tab - 7)] = std::stod(line.substr(tab + 1));
		}
		if (child.exitCode != 0 || row.figures.empty())
		{
			std::printf("%-13s FAILED (exit %d, signal %d)\n%s%s", screen.title, child.exitCode, child.signal,
			            child.out.c_str(), child.err.c_str());
			return 1;
		}
		rows.push_back(std::move(row));
	}

	std::ofstream tsv(tsvFile);
	tsv << "screen\tfigure\tvalue\n";
	for (const Row& row : rows)
		for (const auto& [figure, value] : row.figures)
			tsv << row.screen->id << '\t' << figure << '\t' << value << '\n';

	std::printf("\n%-13s %9s %21s %6s %6s %23s %7s %12s\n", "", "load+init", "frame work ms", "fill", "capped",
	            "CPU cores while capped", "peak", "GL objects");
	std::printf("%-13s %9s %6s %6s %7s %6s %6s %5s %6s %5s %5s %7s %12s\n", "screen", "ms", "median", "p95", "max",
	            "screens", "fps", "game", "driver", "other", "total", "RSS MB", "after Unload");
	bool anyMissed = false;
	for (const Row& row : rows)
	{
		const auto cell = [&](const char* figure, int width, int decimals) {
			const double value  = row.figures.at(figure);
			const bool   missed = Missed(row.screen->id, figure, value);
			anyMissed |= missed;
			char text[32];
			std::snprintf(text, sizeof text, "%.*f%s", decimals, value, missed ? "!" : "");
			std::printf(" %*s", width, text);
		};
		std::printf("%-13s", row.screen->title);
		cell("load_init_ms", 9, 1);
		cell("frame_ms_median", 6, 2);
		cell("frame_ms_p95", 6, 2);
		cell("frame_ms_max", 7, 2);
		cell("screens_filled_median", 6, 1);
		cell("capped_fps", 6, 1);
		cell("cpu_cores_game", 5, 2);
		cell("cpu_cores_driver", 6, 2);
		cell("cpu_cores_other", 5, 2);
		cell("cpu_cores_total", 5, 2);
		cell("peak_rss_mb", 7, 0);
		const auto& f     = row.figures;
		const bool  clean = f.at("gl_textures_after_unload") == f.at("gl_textures_before_load") &&
		                   f.at("gl_buffers_after_unload") == f.at("gl_buffers_before_load") &&
		                   f.at("gl_programs_after_unload") == f.at("gl_programs_before_load") &&
		                   f.at("gl_lists_after_unload") == f.at("gl_lists_before_load");
		anyMissed |= !clean;
		std::printf(" %12s\n", clean ? "as before" : "LEFT OVER!");
	}
	std::printf("\nfill: fragments drawn in a frame (median), in whole screens.\n'!': over its target (frame median 8 ms, p95 12 ms; fill 1.3 screens; CPU 1 core on\n"
	            "the menus, 1.2 in a level and the credits, 0.8 in the editor; Load + Init 50 ms in a level; peak RSS 110 MB; 60 fps capped).\n"
	            "%s\nFigures, one per line: %s\n",
	            anyMissed ? "Some figures are over their targets." : "Every figure is within its target.",
	            tsvFile.c_str());
	return 0;
}
}  // namespace

int main(int argc, char** argv)
{
	if (argc == 3 && std::string(argv[1]) == "--fill")
	{
		for (const Screen& screen : Screens())
			if (screen.id == std::string(argv[2]) && Built(screen.state))
				return FillOf(screen);
	}
	if (argc < 2 || std::string(argv[1]) == "--fill")
	{
		std::fprintf(stderr, "usage: %s <tsv file> [screen ...]\n       %s --fill <screen>\nscreens:", argv[0], argv[0]);
		for (const Screen& screen : Screens())
			std::fprintf(stderr, " %s", screen.id);
		std::fprintf(stderr, "\n");
		return 2;
	}
	return RunAll(fs::absolute(argv[1]), std::vector<std::string>(argv + 2, argv + argc));
}
