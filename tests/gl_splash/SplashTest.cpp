// The splash screen run by the real program from start-up on a window under
// Xvfb, with the virtual clock and scripted input: the phases frame by frame,
// the skip, held keys, slow frames, and what the captured frames show.
//
// Frame numbers (frames counted from 1; the first frame sees gFrameTime 0,
// every later one 1/60 s): a fade-in of 0.01 per frame from 0 takes 101
// frames (single precision ends just above 1.0), the fade-out from there 102;
// a hold needs 121 frame times to pass 2.0. A fade's last frame is also the
// next phase's first. So: studio in 1..101, hold 101..221, out 221..322,
// logo in 322..422, hold 422..542, out 542..643, then the menu.
#include "GameStateTable.h"
#include "PlatformTesting.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSoundTesting.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "splash/Velmont.h"
#include "splash/VelmontTesting.h"
#include "support/ChildProcess.h"
#include "support/MainLoopRun.h"
#include "support/PngImage.h"
#include "support/TestFolders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rkplat::testing::KeyEvent;

namespace
{
constexpr int kFrameCap = 2000;  // a splash that never ends is stopped here

// What a test asks of one run.
struct Script
{
	std::vector<KeyEvent>                 heldFromStart;  // down before the first frame
	std::map<int, std::vector<KeyEvent>>  keysAt;         // seen by the Update of that frame
	std::map<int, fs::path>               captureAt;      // the frame as drawn
	int                                   slowFrame = 0;  // this frame lasts slowBy longer
	f64                                   slowBy = 0.0;
};

// What one run recorded.
struct Record
{
	std::vector<VelmontView> frames;  // after each Update; frame k at k - 1
	std::vector<bool>        cursorShown;
	bool                     menuEntered = false;
};

Script& S()
{
	static Script script;
	return script;
}
Record& R()
{
	static Record record;
	return record;
}
bool& WindowOpened()
{
	static bool opened = false;
	return opened;
}

// Puts key events into the key table now, through a pump of the platform.
void PumpNow(const std::vector<KeyEvent>& keys)
{
	rkplat::testing::ScriptedPump pump;
	pump.keys = keys;
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();
}

void SplashLoad()
{
	// The main loop reads input once after Init, so keys pumped here are down
	// but not new when the first frame reads them.
	if (!S().heldFromStart.empty())
		PumpNow(S().heldFromStart);
	VelmontLoad();
}

void SplashUpdate()
{
	const int frame = static_cast<int>(R().frames.size()) + 1;
	const auto keys = S().keysAt.find(frame);
	if (frame == 1 && keys != S().keysAt.end())
	{
		// Nothing pumps between Init and the first frame's input read; deliver
		// the keys here and read input again, as if they came just before.
		PumpNow(keys->second);
		RKInputUpdate();
	}

	VelmontUpdate();
	R().frames.push_back(VelmontViewForTests());
	R().cursorShown.push_back(rkplat::CursorVisible());

	// Keys for the next frame arrive with this frame's closing pump.
	const auto next = S().keysAt.find(frame + 1);
	if (next != S().keysAt.end())
	{
		rkplat::testing::ScriptedPump pump;
		pump.keys = next->second;
		rkplat::testing::QueuePump(pump);
	}
	const auto capture = S().captureAt.find(frame);
	if (capture != S().captureAt.end())
		rkplat::testing::CaptureAtNextSwap(capture->second);
	if (frame == S().slowFrame)
		rkplat::testing::AdvanceVirtualClock(S().slowBy);
	if (frame >= kFrameCap)
		gGameStateNext = GS_QUIT;
}

void MenuLoad()
{
	R().menuEntered = true;
}
void MenuInit()
{
	gGameStateNext = GS_QUIT;
}
void Nothing() {}

// The game's table with the splash screen's own functions, Update watched,
// and a main menu that quits at once.
const GameStateRow* Table()
{
	static GameStateRow table[GS_STATE_NUM];
	std::fill(std::begin(table), std::end(table), GAME_STATE_NOT_BUILT);
	table[GS_SPLASH] = GameStateRow{SplashLoad, VelmontInit, SplashUpdate, VelmontDraw, VelmontFree, VelmontUnload};
	table[GS_MENU]   = GameStateRow{MenuLoad, MenuInit, Nothing, Nothing, Nothing, Nothing};
	return table;
}

void PreparePlatform()
{
	MainLoopRunPrepare();
}

fs::path OutputDir()
{
	return OutputFolder("splash");
}

// ---- captured frames ----------------------------------------------------------

struct Rect
{
	int x0, y0, x1, y1;  // pixels x0..x1-1 by y0..y1-1, from the top left

	bool Contains(int x, int y, int margin) const
	{
		return x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin;
	}
};

// The studio picture, 1525 by 445 at scale 0.4, centred on the 800 by 600 view.
constexpr Rect kStudioRect{95, 211, 705, 389};

struct LitCount
{
	long inside = 0, outside = 0;
};

// Lit pixels inside and outside a rectangle, with a band of `margin` pixels
// around its edges left out.
LitCount CountLit(const Image& image, const Rect& rect, int margin = 2)
{
	LitCount count;
	for (int y = 0; y < image.height; ++y)
		for (int x = 0; x < image.width; ++x)
		{
			if (!image.Lit(x, y))
				continue;
			if (rect.Contains(x, y, -margin))
				++count.inside;
			else if (!rect.Contains(x, y, margin))
				++count.outside;
		}
	return count;
}

int Brightest(const Image& image)
{
	int most = 0;
	for (size_t i = 0; i < image.rgba.size(); i += 4)
		most = std::max({most, static_cast<int>(image.rgba[i]), static_cast<int>(image.rgba[i + 1]),
		                 static_cast<int>(image.rgba[i + 2])});
	return most;
}

// ---- the runs -------------------------------------------------------------------

// The first frame of each phase 0..6 (0: never reached), and the last frame.
struct Course
{
	std::array<int, 7> firstFrame{};
	int                lastFrame = 0;

	bool operator==(const Course&) const = default;
};

Course CourseOf(const Record& record)
{
	Course course;
	for (size_t i = 0; i < record.frames.size(); ++i)
	{
		const int phase = record.frames[i].phase;
		if (phase >= 0 && phase <= 6 && course.firstFrame[static_cast<size_t>(phase)] == 0)
			course.firstFrame[static_cast<size_t>(phase)] = static_cast<int>(i) + 1;
	}
	course.lastFrame = static_cast<int>(record.frames.size());
	return course;
}

std::ostream& operator<<(std::ostream& out, const Course& course)
{
	out << "phases first seen at {";
	for (int frame : course.firstFrame)
		out << frame << " ";
	return out << "}, last frame " << course.lastFrame;
}

f32 MostLogo(const Record& record)
{
	f32 most = 0.0f;
	for (const VelmontView& view : record.frames)
		most = std::max(most, view.teamOpacity);
	return most;
}

// The real program with the game's own table, from start-up: the splash
// screen hands over to the main menu, which the close box ends with exit
// code 0, whether the pictures are there or not (no texture check fires for
// a missing or unreadable image). Runs in a child before this process opens
// a window of its own.
TEST(SplashProgram, HandsOverToTheMainMenuWithOrWithoutPictures)
{
	if (WindowOpened())
		GTEST_SKIP() << "needs a process without a window (ctest runs each test alone)";
	const fs::path empty = OutputDir() / "empty";
	const fs::path odd   = OutputDir() / "odd";
	fs::remove_all(empty);
	fs::remove_all(odd);
	fs::create_directories(empty);
	fs::create_directories(odd);
	std::ofstream(odd / "Velmont_Eastholm.png") << "not an image";
	std::ofstream(odd / "TeamLogo.png");

	for (const fs::path& dir : {fs::path(GW_ASSET_DIR), empty, odd})
	{
		SCOPED_TRACE(dir);
		const ChildResult result = RunInChild([dir] {
			PreparePlatform();
			if (chdir(dir.c_str()) != 0)
				ExitChild(3);
			// a click at the end of the first frame: the second frame skips;
			// the close box a hundred frames later, in the main menu
			rkplat::testing::ScriptedPump click;
			click.keys = {{RK_VK_LBUTTON, true}};
			rkplat::testing::QueuePump(click);
			for (int k = 0; k < 100; ++k)
				rkplat::testing::QueuePump({});
			rkplat::testing::ScriptedPump close;
			close.close = true;
			rkplat::testing::QueuePump(close);
			GameStateMgrUseTable(gGameStateTable);
			std::exit(GameMain() == 0 && rkplat::testing::QueuedPumps() == 0 ? 0 : 4);
		}, 120);
		EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
		EXPECT_EQ(result.out.find("RK_ASSERT"), std::string::npos) << result.out;
		EXPECT_EQ(result.out.find("not in this build"), std::string::npos) << result.out;
	}
}
// One run of the real program (start-up, the loop, the engine's end) in the
// given working directory; the menu ends it at once.
class Splash : public ::testing::Test
{
protected:
	void SetUp() override
	{
		S() = Script{};
		R() = Record{};
		PreparePlatform();
		GameStateMgrUseTable(Table());
	}

	void TearDown() override
	{
		MainLoopRunRestore();
	}

	static void Run(const fs::path& dir)
	{
		ASSERT_EQ(chdir(dir.c_str()), 0) << dir;
		WindowOpened() = true;
		::testing::internal::CaptureStdout();
		const int code = GameMain();
		::testing::internal::GetCapturedStdout();
		EXPECT_EQ(code, 0);
		EXPECT_TRUE(R().menuEntered) << "the splash screen never handed over to the menu";
	}

	WorkingFolderKeeper workingFolder_;
};

const Course kLeftAlone{{1, 101, 221, 322, 422, 542, 0}, 643};

// The real pictures: left alone, each shows during its hold (the studio's
// only in its 610 by 178 box; the logo, larger than the view, everywhere),
// and nothing but black between them.
TEST_F(Splash, LeftAloneShowsTheStudioThenTheLogoThenTheMenu)
{
	const fs::path assets = GW_ASSET_DIR;
	ASSERT_TRUE(fs::exists(assets / "Velmont_Eastholm.png") && fs::exists(assets / "TeamLogo.png"))
		<< "the two pictures are missing from " << assets;
	const fs::path out = OutputDir();
	S().captureAt = {{160, out / "studio_hold.png"}, {322, out / "between.png"}, {480, out / "logo_hold.png"}};
	Run(assets);

	EXPECT_EQ(CourseOf(R()), kLeftAlone);
	ASSERT_FALSE(R().frames.empty());
	// At most one picture above 0 at any time.
	for (size_t i = 0; i < R().frames.size(); ++i)
		ASSERT_FALSE(R().frames[i].studioOpacity > 0.0f && R().frames[i].teamOpacity > 0.0f) << "frame " << i + 1;
	EXPECT_EQ(std::count(R().cursorShown.begin(), R().cursorShown.end(), true), 0) << "system cursor shown";

	const Image studio = LoadPng(out / "studio_hold.png");
	ASSERT_EQ(studio.width, 800);
	ASSERT_EQ(studio.height, 600);
	const LitCount inStudio = CountLit(studio, kStudioRect);
	EXPECT_GT(inStudio.inside, 610L * 178L / 10) << "studio picture not on screen";
	EXPECT_EQ(inStudio.outside, 0) << "studio picture outside its box";

	const Image logo = LoadPng(out / "logo_hold.png");
	ASSERT_EQ(logo.width, 800);
	long lit = 0;
	for (int y = 0; y < logo.height; ++y)
		for (int x = 0; x < logo.width; ++x)
			lit += logo.Lit(x, y);
	EXPECT_GT(lit, 800L * 600L / 10) << "logo not on screen";

	// The studio picture is gone and the logo at 0.01.
	EXPECT_LE(Brightest(LoadPng(out / "between.png")), 3);
}

// The slots and objects Init makes; the instances' transforms follow their
// position, direction and scale.
TEST_F(Splash, InitCreatesThePicturesInTheLowSlots)
{
	S().keysAt[2] = {{RK_VK_LBUTTON, true}};
	Run(GW_ASSET_DIR);
	ASSERT_FALSE(R().frames.empty());
	const VelmontView& view = R().frames.front();
	EXPECT_EQ(view.typeNum, 100u);
	ASSERT_NE(view.studio, nullptr);
	ASSERT_NE(view.team, nullptr);
	EXPECT_EQ(view.team, view.studio + 1) << "studio in the lower slot, logo right after";
	EXPECT_EQ(view.studio->pObject, &view.types[66]);
	EXPECT_EQ(view.team->pObject, &view.types[86]);
	EXPECT_EQ(view.studio->pObject->type, 66u);
	EXPECT_EQ(view.team->pObject->type, 86u);
	EXPECT_EQ(view.studio->scale, 0.4f);
	EXPECT_EQ(view.team->scale, 1.0f);
	const f32 studio[3][3] = {{0.4f, 0, 0}, {0, 0.4f, 0}, {0, 0, 1}};
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			EXPECT_FLOAT_EQ(view.studio->transform.m[r][c], studio[r][c]) << r << "," << c;
	EXPECT_FALSE(rkplat::CursorVisible());
}

// Keys down before the first frame never skip; a slow frame shortens a
// hold, by no more than the longest step, but not the fades.
TEST_F(Splash, HeldKeysAndSlowFrames)
{
	struct Case
	{
		const char* name;
		Script      script;
		Course      course;
	};
	Script held;
	held.heldFromStart = {{RK_VK_RETURN, true}, {RK_VK_ESCAPE, true}, {RK_VK_SPACE, true}, {RK_VK_LBUTTON, true}};
	Script slow;
	slow.slowFrame = 130;  // frame 131 sees 1.5 s more, cut to 1/45 s: the hold ends a frame early
	slow.slowBy    = 1.5;
	const Case cases[] = {
		{"held since start-up", held, kLeftAlone},
		{"slow frame in the studio's hold", slow, {{1, 101, 220, 321, 421, 541, 0}, 642}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		S() = c.script;
		R() = Record{};
		PreparePlatform();
		Run(GW_ASSET_DIR);
		EXPECT_EQ(CourseOf(R()), c.course);
	}
}

// A new press of Enter, Esc, Space or the left button fades out the picture
// on screen from where it is, from the next frame on; the menu follows when
// it reaches 0. A second press changes nothing.
TEST_F(Splash, NewPressFadesOutThePictureOnScreen)
{
	struct Case
	{
		const char*                          name;
		std::map<int, std::vector<KeyEvent>> keysAt;
		int                                  lastFrame;
		f32                                  mostLogo;
	};
	const Case cases[] = {
		// the studio at 0.01 is gone in frame 2
		{"left click in the first frame", {{1, {{RK_VK_LBUTTON, true}}}}, 2, 0.0f},
		// from just above 1.0, 102 steps
		{"Esc in the studio's hold", {{150, {{RK_VK_ESCAPE, true}}}, {200, {{RK_VK_SPACE, true}}}}, 252, 0.0f},
		// the logo at 0.29 (29 steps in), 29 steps back
		{"Space in the logo's fade-in", {{350, {{RK_VK_SPACE, true}}}}, 379, 0.29f},
		{"Enter in the logo's hold", {{500, {{RK_VK_RETURN, true}}}}, 602, 1.0099994f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		S() = Script{};
		S().keysAt = c.keysAt;
		R() = Record{};
		PreparePlatform();
		Run(GW_ASSET_DIR);

		const int pressed = c.keysAt.begin()->first;
		const Course course = CourseOf(R());
		EXPECT_EQ(course.firstFrame[6], pressed);
		EXPECT_EQ(course.lastFrame, c.lastFrame);
		for (int frame = pressed; frame <= course.lastFrame; ++frame)
			ASSERT_EQ(R().frames[static_cast<size_t>(frame - 1)].phase, 6) << "frame " << frame;
		EXPECT_FLOAT_EQ(MostLogo(R()), c.mostLogo);
	}
}

// Missing or unreadable pictures load as the renderer's placeholder, a
// magenta texel, and the screen runs as usual. The studio fixture's four
// texels show the quad's orientation: its top-left texel at the top left.
TEST_F(Splash, MissingPictureShowsThePlaceholderAndTheQuadKeepsItsOrientation)
{
	const fs::path dir = OutputDir() / "fixtures";
	fs::remove_all(dir);
	fs::create_directories(dir);
	// 2 by 2: red, green over blue, white
	const Uint8  texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
	SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
	ASSERT_NE(image, nullptr);
	for (int row = 0; row < 2; ++row)
		std::memcpy(static_cast<Uint8*>(image->pixels) + row * image->pitch, texels + row * 8, 8);
	ASSERT_EQ(IMG_SavePNG(image, (dir / "velmont_eastholm.PNG").c_str()), 0);  // names match without case
	SDL_FreeSurface(image);
	std::ofstream(dir / "TeamLogo.png") << "not an image";

	const fs::path out = OutputDir();
	S().captureAt = {{160, out / "fixture_studio.png"}, {480, out / "fixture_logo.png"}};
	::testing::internal::CaptureStderr();
	Run(dir);
	const std::string err = ::testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("TeamLogo.png"), std::string::npos) << err;
	EXPECT_EQ(CourseOf(R()), kLeftAlone);

	using Rgb = std::array<int, 3>;
	const Image studio = LoadPng(out / "fixture_studio.png");
	ASSERT_EQ(studio.width, 800);
	struct Probe
	{
		int x, y;
		Rgb color;
	};
	const Probe probes[] = {
		{97, 213, {255, 0, 0}},     {702, 213, {0, 255, 0}},     {97, 386, {0, 0, 255}},
		{702, 386, {255, 255, 255}}, {400, 300, {255, 255, 255}}, {92, 300, {0, 0, 0}},
		{708, 300, {0, 0, 0}},       {400, 208, {0, 0, 0}},       {400, 392, {0, 0, 0}},
	};
	for (const Probe& p : probes)
		EXPECT_EQ(studio.At(p.x, p.y), p.color) << p.x << "," << p.y;

	const Image logo = LoadPng(out / "fixture_logo.png");
	ASSERT_EQ(logo.width, 800);
	for (const Probe& p : {Probe{0, 0, {}}, Probe{799, 0, {}}, Probe{0, 599, {}}, Probe{799, 599, {}}})
		EXPECT_EQ(logo.At(p.x, p.y), (Rgb{255, 0, 255})) << p.x << "," << p.y;
}

}  // namespace
