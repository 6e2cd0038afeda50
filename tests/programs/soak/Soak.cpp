// The soak: the real game from the splash screen on the virtual clock, played
// by a seeded random player for a number of frames, with HOME in a fresh
// folder whose progress file and user levels are now and then replaced by
// damaged copies. Built with the tests; the test command runs it under the
// address and undefined-behaviour sanitizers (scripts/soak runs it longer).
//
//   soak <seed> <frames>
//
// The player presses the keys the game reads, moves and clicks the mouse,
// and sometimes does what a player means to do on the screen it sees: at the
// level select it goes where it has been least (a level, the editor, or a user
// level by name and LOAD, often after copying a good one into the save
// folder); in the menu it walks to CONTROL and clicks the options' credits
// button; in the editor it saves, loads, plays and leaves. It has a patience
// for each visit (kLeaveAfter frames at most), then takes the screen's way out
// (Esc and the pause menu's LEVELS, the editor's EXIT, Enter on a menu). The
// close box is held back until the last frame. A state that is not in this
// build is a path the soak does not take: the game starts again from the
// splash screen instead, as it does after the main menu's EXIT.
//
// Checks, each ending the run with a line that names the seed and the frame:
// no state runs longer than kStuckFrames in one visit; GL objects are back to
// their count after each Unload; RSS after a state's Unload stays within
// kRssSlackMb of what it was after its first visit; the progress file, when
// the game wrote it, is well formed (a level's win only sets its own flag); a
// run of kCoverFrames or more has entered every state in this build (a
// shorter one may end before the player gets everywhere: it only prints the
// visits, 0 included).
#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "PlatformTypes.h"
#include "RKSystem.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "frontend/GlyphText.h"
#include "frontend/MainMenuTesting.h"
#include "frontend/Progress.h"
#include "levels/LevelProgress.h"
#include "support/GlObjectCount.h"
#include "support/MainLoopRun.h"
#include "support/ProcStatus.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using rkplat::testing::KeyEvent;
using rkplat::testing::ScriptedPump;

// The sanitizers' own settings, so every way of running the soak has them: a
// small quarantine keeps RSS a measure of the game's memory.
extern "C" const char* __asan_default_options()
{
	return "quarantine_size_mb=16:detect_leaks=1";
}
// Every block the game loses is reported: tests/support/lsan.supp (read
// through support/SanitizerDefaults.cpp) holds only one that Mesa loses.
// The leak check, while every library is still loaded (their names resolve);
// null in a build without the sanitizers.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace
{
constexpr int    kPatienceMin = 200;    // frames of one visit before the player heads for the way out:
constexpr int    kLeaveAfter  = 2400;   // a number drawn between these
constexpr int    kStuckFrames = 9000;   // and the way out found by then
constexpr double kRssSlackMb  = 64.0;
constexpr int    kCoverFrames = 20000;  // a run this long enters every state in this build
const char* const kUserLevels[] = {"alpha", "beta"};  // the names the player knows

const char* StateName(u32 state)
{
	static const char* const kNames[GS_STATE_NUM] = {"editor",  "level 1",    "level 2",      "level 3",
	                                                 "level 4", "level 5",    "level 6",      "user level",
	                                                 "menu",    "level select", "splash",     "credits"};
	return state < GS_STATE_NUM ? kNames[state] : state == GS_QUIT ? "the end" : "?";
}

bool Built(u32 state)
{
	if (state >= GS_STATE_NUM)
		return true;  // GS_RESTART, GS_QUIT
	const GameStateRow& row = gGameStateTable[state];
	return row.load && row.init && row.update && row.draw && row.free && row.unload;
}

bool IsLevel(u32 state)
{
	return (state >= GS_LEVEL_0 && state <= GS_LEVEL_5) || state == GS_LEVEL_USER;
}

// ---- the run's record ---------------------------------------------------------------

struct Soak
{
	unsigned     seed   = 1;
	int          frames = 0;  // to play
	int          frame  = 0;  // played
	int          visitFrames = 0;
	int          patience    = kLeaveAfter;  // frames this visit before heading out
	int          restarts = 0;
	std::map<u32, int>    visits;
	std::map<u32, int>    avoided;  // states not in this build the game led to
	std::map<u32, double> rssAfterFirstVisit;
	double                rssGrowthMax = 0.0;
	GlObjectCount         beforeLoad;
	int                   progressWrites = 0, fileSwaps = 0;
	fs::path              home, save;
	std::mt19937          rng;
};

Soak& K()
{
	static Soak soak;
	return soak;
}

[[noreturn]] void Fail(const std::string& why)
{
	std::printf("soak: FAILED (seed %u, frame %d, %s): %s\n", K().seed, K().frame, StateName(gGameStateCurr),
	            why.c_str());
	std::fflush(stdout);
	std::error_code ec;
	fs::remove_all(K().home, ec);
	std::_Exit(1);
}

int Roll(int below)
{
	return std::uniform_int_distribution<int>(0, below - 1)(K().rng);
}
bool Chance(double p)
{
	return std::uniform_real_distribution<double>(0.0, 1.0)(K().rng) < p;
}

// ---- damaged files -------------------------------------------------------------------

std::string LevelText(const std::vector<std::array<long long, 3>>& objects, const char* lineEnd = "\r\n")
{
	std::string text;
	for (const auto& [type, x, y] : objects)
		text += std::to_string(type) + lineEnd + std::to_string(x) + lineEnd + std::to_string(y) + lineEnd;
	return text;
}

std::string RandomBytes(int size, const std::string& alphabet = {})
{
	std::string bytes(static_cast<std::size_t>(size), '\0');
	for (char& c : bytes)
		c = alphabet.empty() ? static_cast<char>(Roll(256)) : alphabet[static_cast<std::size_t>(Roll(static_cast<int>(alphabet.size())))];
	return bytes;
}

// A small room that loads as a user level.
const std::vector<std::array<long long, 3>>& GoodRoom()
{
	static const std::vector<std::array<long long, 3>> room = {
		{3, -300, -100}, {3, -200, -100}, {3, -100, -100}, {4, 0, -100}, {2, -400, -50},
		{8, -250, -70},  {27, -100, -88}, {10, 100, -80},  {6, 0, 0},    {12, -150, 50}};
	return room;
}

// A user level as a player, a hand editor or a broken disk may leave it;
// nothing means a folder in the file's place.
std::optional<std::string> DamagedLevel()
{
	switch (Roll(12))
	{
	case 0: return LevelText(GoodRoom());
	case 1: return RandomBytes(1 + Roll(400));
	case 2: return LevelText(GoodRoom(), "");  // no line ends
	case 3: return LevelText(GoodRoom(), "\r");
	case 4: return "8\r\n" + std::string(10u << 20, '7') + "\r\n0\r\n";
	case 5: return LevelText({{8, 99999999999LL, -99999999999LL}, {3, 2147483648LL, 5}, {4, -2147483649LL, 0}});
	case 6: return LevelText({{-5, 0, 0}, {8, 0, 0}, {1000000, 10, 10}, {100, 0, 0}, {99, 5, 5}});
	case 7:
	{
		std::vector<std::array<long long, 3>> many;
		for (int k = 0; k < 5000; ++k)
			many.push_back({k % 3 == 0 ? 3 : 27, (k % 100) * 40 - 2000, (k / 100) * 30 - 700});
		many.push_back({8, 0, 0});
		return LevelText(many);
	}
	case 8: return LevelText({{3, 0, -50}, {4, 100, -50}, {10, 200, -30}});  // no player
	case 9: return LevelText({{8, 0, 0}});                                   // only a player
	case 10: return std::nullopt;
	default: return RandomBytes(1 + Roll(60), "0123456789-\r\n ");
	}
}

// The progress file likewise.
std::optional<std::string> DamagedProgress()
{
	switch (Roll(7))
	{
	case 0: return std::string("110100\r\n2\r\n1");
	case 1: return RandomBytes(Roll(21), "0123\r\n");
	case 2: return RandomBytes(Roll(21));
	case 3: return std::string("101\r1\r3\r");
	case 4: return std::nullopt;
	case 5: return std::string();
	default: return std::string("11x1009\n7\nq");
	}
}

// Replaces `file` by `bytes`, or by a folder.
void Plant(const fs::path& file, const std::optional<std::string>& bytes)
{
	std::error_code ec;
	fs::remove_all(file, ec);
	if (bytes)
		std::ofstream(file, std::ios::binary) << *bytes;
	else
		fs::create_directory(file, ec);
	++K().fileSwaps;
}

// ---- the progress file as the game wrote it ------------------------------------------

struct FileMark
{
	bool          exists = false;
	ino_t         inode  = 0;
	struct timespec mtime{};
	off_t         size = 0;
	bool operator==(const FileMark& o) const
	{
		return exists == o.exists && inode == o.inode && mtime.tv_sec == o.mtime.tv_sec &&
		       mtime.tv_nsec == o.mtime.tv_nsec && size == o.size;
	}
};

FileMark MarkOf(const fs::path& file)
{
	struct stat info{};
	if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
		return {};
	return {true, info.st_ino, info.st_mtim, info.st_size};
}

struct ProgressWatch
{
	FileMark                   mark;
	std::optional<std::string> bytes;
};
ProgressWatch& Watch()
{
	static ProgressWatch watch;
	return watch;
}

bool WellFormed(const std::string& bytes)
{
	ProgressValues values;
	return ProgressParse(bytes, values) && ProgressFormat(values) == bytes;
}

void NoteProgress()
{
	const fs::path file = K().save / kProgressFileName;
	Watch().mark  = MarkOf(file);
	Watch().bytes = SaveFileRead(file);
}

// Called after every state function that may write the file.
void CheckProgress()
{
	const fs::path file = K().save / kProgressFileName;
	const FileMark now  = MarkOf(file);
	if (now == Watch().mark)
		return;
	const std::optional<std::string> before = Watch().bytes;
	NoteProgress();
	if (!now.exists)
		Fail("the progress file is gone");
	++K().progressWrites;
	const std::string& after = *Watch().bytes;
	if (IsLevel(gGameStateCurr) && gGameStateCurr != GS_LEVEL_USER)
	{
		// a win marks its own flag and keeps the rest, damaged or not
		const std::string expected = ProgressWithLevelDone(before.value_or(""), static_cast<int>(gGameStateCurr - GS_LEVEL_0));
		if (!before || after != expected)
			Fail("a level's win wrote \"" + after + "\"");
		if (WellFormed(*before) && !WellFormed(after))
			Fail("a level's win left a well-formed progress file damaged");
		return;
	}
	if (!WellFormed(after))
		Fail("the game wrote a progress file that is not well formed: \"" + after + "\"");
}

// ---- the random player -----------------------------------------------------------------

struct Weighted
{
	u8     key;
	double weight;
};

const std::vector<Weighted>& KeysFor(u32 state)
{
	static const std::vector<Weighted> play = {
		{'A', 3},     {'D', 4},           {RK_VK_SPACE, 3},  {RK_VK_LBUTTON, 2}, {'W', 1},
		{'S', 1},     {RK_VK_RETURN, 1},  {RK_VK_ESCAPE, 0.4}, {'0', 0.15},    {RK_VK_RBUTTON, 0.3}};
	static const std::vector<Weighted> menu = {
		{'A', 3},           {'D', 3},           {RK_VK_SPACE, 1}, {RK_VK_RETURN, 1.2}, {RK_VK_LBUTTON, 1},
		{RK_VK_ESCAPE, 0.5}, {'W', 0.5},         {'S', 0.5},       {0x71 /* F2 */, 0.2}};
	static const std::vector<Weighted> select = {
		{'A', 2},           {'D', 2},    {RK_VK_RETURN, 0.8}, {RK_VK_LBUTTON, 1.5}, {RK_VK_ESCAPE, 0.3},
		{RK_VK_BACK, 0.3},  {'B', 0.3},  {'7', 0.2},          {RK_VK_SPACE, 0.3},   {RK_VK_OEM_MINUS, 0.1}};
	static const std::vector<Weighted> editor = {
		{RK_VK_LBUTTON, 4}, {RK_VK_RBUTTON, 1}, {RK_VK_LCONTROL, 0.5}, {'Z', 0.6}, {RK_VK_ESCAPE, 0.5},
		{'A', 1},           {'D', 1},           {RK_VK_SPACE, 0.6},    {'Q', 0.3}, {RK_VK_BACK, 0.3},
		{RK_VK_LSHIFT, 0.2}, {RK_VK_OEM_MINUS, 0.1}};
	static const std::vector<Weighted> watch = {
		{RK_VK_RETURN, 1}, {RK_VK_SPACE, 1}, {RK_VK_ESCAPE, 1}, {RK_VK_LBUTTON, 1}, {'A', 1}, {'D', 1}};
	if (IsLevel(state))
		return play;
	switch (state)
	{
	case GS_MENU: return menu;
	case GS_LEVEL_SELECT: return select;
	case GS_EDITOR: return editor;
	default: return watch;
	}
}

struct Player
{
	std::map<u8, bool>       held;
	std::deque<ScriptedPump> plan;  // a purpose in progress, one pump a frame
	int                      creditsSteps = 0;  // steps left of a walk to the credits, looked at between steps
	int                      x = 400, y = 300;
};
Player& P()
{
	static Player player;
	return player;
}

// Where a screen's drawn cursor points, from the mouse point (view pixels,
// y down): the levels and the credits point with the mouse, the editor's hangs
// 35 below it, the main menu's and the level select's 10 right and 47 below.
struct CursorTip
{
	f32 right, down;
};
constexpr CursorTip kLevelTip{0.0f, 0.0f}, kEditorTip{0.0f, 35.0f}, kMenuTip{10.0f, 47.0f};

// The client pixel that puts the cursor's point on a world point of a screen
// whose view sits at the origin (or on an offset from a level's camera).
std::pair<int, int> Pixel(f32 wx, f32 wy, CursorTip tip = kLevelTip)
{
	return {static_cast<int>((wx + 400.0f - tip.right) * gRKWinScaleX),
	        static_cast<int>((300.0f - wy - tip.down) * gRKWinScaleY)};
}

void PlanIdle(int frames)
{
	for (int k = 0; k < frames; ++k)
		P().plan.push_back({});
}
void PlanKey(u8 key, bool down)
{
	P().plan.push_back(ScriptedPump{{{key, down}}, std::nullopt, std::nullopt, false});
}
void PlanTap(u8 key)
{
	PlanKey(key, true);
	PlanKey(key, false);
}
void PlanHold(u8 key, int frames)
{
	PlanKey(key, true);
	PlanIdle(frames);
	PlanKey(key, false);
}
void PlanLetGo()
{
	ScriptedPump letGo;
	for (auto& [key, down] : P().held)
		if (down)
			letGo.keys.push_back({key, false}), down = false;
	P().plan.push_back(letGo);
}

// The cursor rests on the point for a frame first: the screens test the
// cursor's box of the frame before.
void PlanClick(std::pair<int, int> at)
{
	ScriptedPump hover;
	hover.cursor = at;
	P().plan.push_back(hover);
	PlanKey(RK_VK_LBUTTON, true);
	PlanKey(RK_VK_LBUTTON, false);
	P().plan.push_back({});
}
void PlanType(const std::string& text)
{
	for (char c : text)
		PlanTap(static_cast<u8>(std::toupper(static_cast<unsigned char>(c))));
}

// The way out of a screen, whatever it shows now; tried again until it works.
void PlanLeave(u32 state)
{
	PlanLetGo();
	if (IsLevel(state) || state == GS_CREDITS)
	{
		// paused or not, help or options open or not: one pass of this leaves
		// or pauses, and the next leaves
		PlanTap(RK_VK_ESCAPE);
		PlanClick(Pixel(315, 240));   // BACK out of help or options
		PlanClick(Pixel(-75, -100));  // YES if the exit question is open
		PlanClick(Pixel(100, 0));     // LEVELS
	}
	else if (state == GS_EDITOR)
	{
		PlanTap(RK_VK_ESCAPE);                   // out of the play-test
		PlanClick(Pixel(75, -100, kEditorTip));  // No to a save question
		PlanClick(Pixel(50, -275, kEditorTip));  // EXIT
	}
	else if (state == GS_MENU)
	{
		PlanIdle(90);  // a still mouse hands the buttons back to the walker
		PlanTap('A');  // in the options: onto BACK
		PlanTap(RK_VK_RETURN);
	}
	else
		PlanTap(RK_VK_RETURN);
	PlanIdle(150);  // a fade out
}

// One step of the walk to the credits, from what the menu shows now: into
// CONTROL's reach, CONTROL, then the options' credits button.
void PlanCreditsStep()
{
	const MainMenuView menu = MainMenuViewForTests();
	if (--P().creditsSteps <= 0 || !menu.hasPlayer)
	{
		P().creditsSteps = 0;  // blocked somewhere: the random player takes over again
		return;
	}
	if (menu.optionsOpen)
	{
		PlanClick(Pixel(-105, -135, kMenuTip));  // the credits button
		P().creditsSteps = 0;
	}
	else if (menu.confirmOpen)
		PlanClick(Pixel(75, 0, kMenuTip));  // No: stay
	else if (menu.playerPos.x < -200.0f)
		PlanHold('D', 12);
	else if (menu.playerPos.x > 200.0f)
		PlanHold('A', 12);
	else
	{
		PlanClick(Pixel(0, 150, kMenuTip));  // CONTROL
		PlanIdle(5);
	}
}

// A user level by name at the level select: the box emptied of what the
// random keys typed, the name, LOAD. Often the player first copied a good
// level of that name into the save folder; else whatever is there loads or not.
void PlanLoadUserLevel(const std::string& name)
{
	if (Chance(0.5))
		Plant(K().save / (name + ".txt"), LevelText(GoodRoom()));
	PlanClick(Pixel(225, -215, kMenuTip));  // the name box
	for (int k = 0; k <= NAME_LENGTH_MAX; ++k)
		PlanTap(RK_VK_BACK);
	PlanType(name);
	PlanClick(Pixel(290, -265, kMenuTip));  // LOAD
}

// At the level select the player mostly goes where it has been least: a
// level's button, LOAD or the editor's button.
void PlanLevelSelectChoice(const std::string& name)
{
	constexpr u32 kChoices[] = {GS_LEVEL_0, GS_LEVEL_1, GS_LEVEL_2,    GS_LEVEL_3,
	                            GS_LEVEL_4, GS_LEVEL_5, GS_LEVEL_USER, GS_EDITOR};
	std::vector<u32> least;
	for (u32 choice : kChoices)
	{
		if (!Built(choice) || (!least.empty() && K().visits[choice] > K().visits[least.front()]))
			continue;
		if (!least.empty() && K().visits[choice] < K().visits[least.front()])
			least.clear();
		least.push_back(choice);
	}
	if (least.empty())
		return;
	const u32 choice = Chance(0.15) ? kChoices[Roll(static_cast<int>(std::size(kChoices)))]
	                                : least[static_cast<std::size_t>(Roll(static_cast<int>(least.size())))];
	PlanLetGo();
	if (choice == GS_LEVEL_USER)
		PlanLoadUserLevel(name);
	else if (choice == GS_EDITOR)
		PlanClick(Pixel(250, -165, kMenuTip));
	else
	{
		// the buttons of levels 1 to 6, two rows of three
		const int k = static_cast<int>(choice - GS_LEVEL_0);
		PlanClick(Pixel(-300.0f + 150.0f * static_cast<f32>(k % 3), k < 3 ? 150.0f : 50.0f, kMenuTip));
	}
}

// Now and then the player means something on the screen it sees.
void MaybePlan(u32 state)
{
	if (K().visitFrames > K().patience)
	{
		PlanLeave(state);
		return;
	}
	const std::string name = kUserLevels[Roll(2)];
	if (state == GS_MENU && (P().creditsSteps > 0 || Chance(K().visits[GS_CREDITS] == 0 ? 0.01 : 0.002)))
	{
		if (P().creditsSteps == 0)
		{
			PlanLetGo();
			P().creditsSteps = 40;
		}
		PlanCreditsStep();
	}
	else if (state == GS_LEVEL_SELECT && Chance(0.03))
		PlanLevelSelectChoice(name);
	else if (state == GS_EDITOR && Chance(0.01))
	{
		switch (Roll(4))
		{
		case 0:
			PlanClick(Pixel(-275, -215, kEditorTip));  // the name box
			PlanType(name);
			PlanClick(Pixel(-250, -275, kEditorTip));  // LOAD
			break;
		case 1:
			PlanClick(Pixel(-275, -215, kEditorTip));
			PlanType(name);
			PlanClick(Pixel(-350, -275, kEditorTip));  // SAVE
			PlanClick(Pixel(-75, -100, kEditorTip));   // Yes
			break;
		case 2: PlanClick(Pixel(-50, -275, kEditorTip)); break;  // PLAY
		default: PlanClick(Pixel(50, -275, kEditorTip)); break;  // EXIT
		}
	}
}

ScriptedPump NextInput(u32 state)
{
	Player& p = P();
	if (p.plan.empty())
		MaybePlan(state);
	if (!p.plan.empty())
	{
		ScriptedPump pump = p.plan.front();
		p.plan.pop_front();
		for (const KeyEvent& key : pump.keys)
			p.held[key.key] = key.down;
		return pump;
	}

	ScriptedPump pump;
	// let go of held keys now and then
	for (auto& [key, down] : p.held)
		if (down && Chance(0.06))
		{
			pump.keys.push_back({key, false});
			down = false;
		}
	if (Chance(0.15))
	{
		const std::vector<Weighted>& keys = KeysFor(state);
		double total = 0;
		for (const Weighted& k : keys)
			total += k.weight;
		double pick = std::uniform_real_distribution<double>(0.0, total)(K().rng);
		u8     key  = keys.back().key;
		for (const Weighted& k : keys)
		{
			if (pick < k.weight)
			{
				key = k.key;
				break;
			}
			pick -= k.weight;
		}
		const bool down = !p.held[key];
		pump.keys.push_back({key, down});
		p.held[key] = down;
	}
	if (Chance(0.0008) && !p.held[RK_VK_F1])
	{
		pump.keys.push_back({RK_VK_F1, true});  // let go of like any held key
		p.held[RK_VK_F1] = true;
	}
	// the menu is walked: a mouse that keeps moving keeps its buttons to the mouse
	if (Chance(state == GS_MENU ? 0.01 : 0.12))
	{
		// in view pixels, shown at the window's scale
		switch (Roll(8))
		{
		case 0: p.x = Roll(2) ? -5 : 805; break;  // off the window
		case 1: p.x = Roll(2) ? 0 : 799; break;   // at an edge
		case 2: p.y = Roll(2) ? 0 : 599; break;
		default:
			p.x = std::clamp(p.x + Roll(161) - 80, 0, 799);
			p.y = std::clamp(p.y + Roll(121) - 60, 0, 599);
		}
		pump.cursor = std::make_pair(static_cast<int>(static_cast<f32>(p.x) * gRKWinScaleX),
		                             static_cast<int>(static_cast<f32>(p.y) * gRKWinScaleY));
	}
	return pump;
}

// ---- the wrapped states -------------------------------------------------------------------

const GameStateRow& Real()
{
	return gGameStateTable[gGameStateCurr];
}

// A state not in this build ends the program; the soak starts again instead.
void AvoidUnbuilt()
{
	if (!Built(gGameStateNext))
	{
		++K().avoided[gGameStateNext];
		gGameStateNext = GS_QUIT;
	}
}

void SoakLoad()
{
	// what the player left on disk since the last screen, now and then damaged
	if (Chance(0.25))
		Plant(K().save / kProgressFileName, DamagedProgress());
	if (Chance(0.25))
		Plant(K().save / (std::string(kUserLevels[Roll(2)]) + ".txt"), DamagedLevel());
	NoteProgress();
	K().beforeLoad = CountGlObjects();
	Real().load();
	CheckProgress();
}
void SoakInit()
{
	++K().visits[gGameStateCurr];
	K().visitFrames   = 0;
	K().patience      = kPatienceMin + Roll(kLeaveAfter - kPatienceMin + 1);
	P().creditsSteps = 0;
	Real().init();
	CheckProgress();
	AvoidUnbuilt();
}
void SoakUpdate()
{
	++K().frame;
	if (++K().visitFrames > kStuckFrames)
		Fail("stuck: no way out in " + std::to_string(kStuckFrames) + " frames");
	Real().update();
	CheckProgress();
	AvoidUnbuilt();
	ScriptedPump pump = NextInput(gGameStateCurr);
	pump.close        = K().frame >= K().frames;
	rkplat::testing::QueuePump(pump);
}
void SoakDraw()
{
	Real().draw();
}
void SoakFree()
{
	Real().free();
	CheckProgress();
}
void SoakUnload()
{
	Real().unload();
	CheckProgress();
	const GlObjectCount now = CountGlObjects();
	const GlObjectCount& was = K().beforeLoad;
	if (!(now == was))
	{
		char text[200];
		std::snprintf(text, sizeof text, "GL objects left after Unload: textures %d -> %d, buffers %d -> %d, programs %d -> %d, lists %d -> %d",
		              was.textures, now.textures, was.buffers, now.buffers, was.programs, now.programs, was.lists,
		              now.lists);
		Fail(text);
	}
	const double rss   = ProcStatusMb("VmRSS");
	const auto   first = K().rssAfterFirstVisit.find(gGameStateCurr);
	if (first == K().rssAfterFirstVisit.end())
		K().rssAfterFirstVisit[gGameStateCurr] = rss;
	else
	{
		K().rssGrowthMax = std::max(K().rssGrowthMax, rss - first->second);
		if (rss - first->second > kRssSlackMb)
			Fail("RSS grew from " + std::to_string(first->second) + " MB to " + std::to_string(rss) + " MB");
	}
}

const GameStateRow* SoakTable()
{
	static GameStateRow table[GS_STATE_NUM];
	for (u32 id = 0; id < GS_STATE_NUM; ++id)
		table[id] = Built(id) ? GameStateRow{SoakLoad, SoakInit, SoakUpdate, SoakDraw, SoakFree, SoakUnload}
		                      : GAME_STATE_NOT_BUILT;
	return table;
}
}  // namespace

int main(int argc, char** argv)
{
	if (argc != 3 || std::atoi(argv[2]) <= 0)
	{
		std::fprintf(stderr, "usage: %s <seed> <frames>\n", argv[0]);
		return 2;
	}
	K().seed   = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
	K().frames = std::atoi(argv[2]);
	K().rng.seed(K().seed);
	// large blocks (a 10 MB level line) go back to the system when freed, so
	// RSS measures what the game keeps, not where the C library put its heap
	mallopt(M_MMAP_THRESHOLD, 1 << 20);

	const fs::path home = K().home = fs::temp_directory_path() / ("gw_soak_" + std::to_string(getpid()));
	fs::remove_all(home);
	fs::create_directories(home);
	setenv("HOME", home.c_str(), 1);
	unsetenv("XDG_CONFIG_HOME");
	K().save = home / "Documents" / "Velmont" / "Inkwell";
	fs::create_directories(K().save);
	if (chdir(GW_ASSET_DIR) != 0)
		return 2;

	MainLoopRunPrepare();
	GameStateMgrUseTable(SoakTable());
	if (!GameStartUp())
		Fail("the game did not start");
	for (;;)
	{
		GameMainLoop();
		if (K().frame >= K().frames)
			break;
		++K().restarts;
		GameStateMgrInit(GS_SPLASH);
	}
	if (__lsan_do_leak_check)
		__lsan_do_leak_check();
	RKSysExit();
	MainLoopRunRestore();
	fs::remove_all(home);

	std::printf("soak: seed %u, %d frames; visits:", K().seed, K().frame);
	for (u32 state = 0; state < GS_STATE_NUM; ++state)
		if (Built(state))
			std::printf(" %s %d,", StateName(state), K().visits[state]);
	std::printf(" restarts %d", K().restarts);
	for (const auto& [state, count] : K().avoided)
		std::printf(", %s not in this build (led there %d times)", StateName(state), count);
	std::printf("; files damaged %d times, progress written %d times; RSS grew at most %.1f MB after a first visit\n",
	            K().fileSwaps, K().progressWrites, K().rssGrowthMax);
	if (K().frame >= kCoverFrames)
	{
		std::string never;
		for (u32 state = 0; state < GS_STATE_NUM; ++state)
			if (Built(state) && K().visits[state] == 0)
				never += (never.empty() ? "" : ", ") + std::string(StateName(state));
		if (!never.empty())
			Fail("never entered in " + std::to_string(K().frame) + " frames: " + never);
	}
	return 0;
}
