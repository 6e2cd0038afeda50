// The credits through the real main loop: the walk from the main menu's
// credits button to the fade and the level select, every line of the credit
// pictures read on the walk, the end line, a portal, spikes and lives, '0',
// the pause menu with the credits' own rules (EXIT at once, the music not
// lowered while paused), and scene files without a character. Screenshots of
// the walk past each picture, of each credit line being read, the pause
// menu, the options and the fade.
//
// Frames are counted from the first frame of the run; a press lasts one frame
// and is released in the next.
#include "FrontendBed.h"

#include "RKMath.h"
#include "audio/FmodSound.h"
#include "audio/RecordingAudioLayer.h"
#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "frontend/CreditsTesting.h"
#include "frontend/MainMenuTesting.h"

#include <cmath>
#include <optional>

namespace
{
using namespace fe;

constexpr const char* kMusic = "LOST CIVILIZATION - NewAge MSCNEW2_41.ogg";
constexpr const char* kScream = "HUMAN-SCREAM_GEN-HDF-15252.wav";

const LevelState& V()
{
	return CreditsStateForTests();
}
LevelState& Writable()
{
	return const_cast<LevelState&>(CreditsStateForTests());
}

// What one frame of the credits left behind.
struct Snap
{
	u32    state = 0;  // the state that ran the frame
	RKVec2 pos{}, vel{};
	f32    fade = 0.0f;
	bool   paused = false, help = false, options = false, confirm = false;
	int    selection = -1;
	int    lives = 0;
	bool   hidden = false, facingLeft = false, invulnerable = false;
	bool   cursorLive = false;  // the last instance the scene makes
	f32    aim = 0.0f;
	u32    next = 0;
	u8     fullScreen = 0;
	f32    volume = 0.0f;
	std::optional<f32> musicVolume;  // the music's last volume setting in the frame
};

// The pause menu's places on the view, as offsets from the camera (y up).
struct Offset
{
	f32 x, y;
};
namespace spot
{
constexpr Offset resume{100, 150}, options{100, 75}, levels{100, 0}, help{100, -75}, exit{100, -150};
constexpr Offset back{315, 240}, fullScreen{75, 75}, volumeUp{-100, -150}, volumeDown{0, -150};
constexpr Offset nowhere{-300, 200};
}  // namespace spot

std::pair<int, int> Pixel(Offset at)
{
	return {static_cast<int>(400.0f + at.x), static_cast<int>(300.0f - at.y)};
}

// Scene files as lines: (type, x, y).
struct Obj
{
	int type, x, y;
};
std::string SceneText(const std::vector<Obj>& objects)
{
	std::string text;
	for (const Obj& o : objects)
		text += std::to_string(o.type) + "\r\n" + std::to_string(o.x) + "\r\n" + std::to_string(o.y) + "\r\n";
	return text;
}
// The walkway of the shipped scene: floor top at -232, the hero standing on
// it at the left end.
constexpr int kFloorTop  = -232;
constexpr int kStartX    = -1540;
constexpr int kStandingY = kFloorTop + 25;
std::vector<Obj> Walkway(std::vector<Obj> extra = {})
{
	std::vector<Obj> objs;
	for (int x = -1500; x <= 1650; x += 100)
		objs.push_back({TYPE_PLATFORM, x, kFloorTop - 10});
	objs.insert(objs.end(), extra.begin(), extra.end());
	objs.push_back({TYPE_PLAYER, kStartX, kStandingY});
	return objs;
}

class Credits : public ProgramTest
{
protected:
	void SetUp() override
	{
		ProgramTest::SetUp();
		recording::S() = recording::State{};
		AudLayerUse(&recording::kLayer);
		S().first = GS_CREDITS;
		snaps_.clear();
		S().afterUpdate = [this](int frame) { Note(frame); };
	}
	void TearDown() override
	{
		ProgramTest::TearDown();
		AudLayerUse(nullptr);
	}

	void Note(int frame)
	{
		if (gGameStateCurr != GS_CREDITS)
			return;
		const LevelState& v = V();
		Snap              s;
		s.state        = gGameStateCurr;
		s.pos          = v.player->posCurr;
		s.vel          = v.player->velCurr;
		s.fade         = v.vars.fadeOpacity;
		s.paused       = v.paused;
		s.help         = v.helpOpen;
		s.options      = v.optionsOpen;
		s.confirm      = v.confirmOpen;
		s.selection    = v.menuSelection;
		s.lives        = v.lives;
		s.hidden       = v.playerHidden;
		s.facingLeft   = v.vars.facingLeft;
		s.invulnerable = v.invulnerable;
		s.cursorLive   = v.cursor && (v.cursor->flag & INST_FLAG_ACTIVE);
		s.aim          = v.aim;
		s.next         = gGameStateNext;
		s.fullScreen   = gRKSysFullScreen;
		s.volume       = gVolumeSound.GetVolume();
		const std::vector<recording::Call>& calls = recording::S().calls;
		for (size_t i = callsSeen_; i < calls.size(); ++i)
			if (calls[i].op == recording::Op::SetVolume && calls[i].file == kMusic)
				s.musicVolume = calls[i].volume;
		callsSeen_     = calls.size();
		snaps_[frame]  = s;
	}

	const Snap& At(int frame)
	{
		EXPECT_TRUE(snaps_.count(frame)) << "no credits frame " << frame;
		return snaps_[frame];
	}

	void Press(int frame, u8 key)
	{
		S().input[frame].keys.push_back({key, true});
		S().input[frame + 1].keys.push_back({key, false});
	}
	// The cursor goes there a frame early, then the left button.
	void ClickAt(int frame, Offset at)
	{
		S().input[frame - 1].cursor = Pixel(at);
		Press(frame, RK_VK_LBUTTON);
	}

	// A folder with every asset and this Credits.txt (none when empty).
	fs::path SceneFolder(const std::optional<std::string>& credits)
	{
		const fs::path dir = home_ / "game";
		fs::create_directories(dir);
		for (const fs::directory_entry& entry : fs::directory_iterator(GW_ASSET_DIR))
			if (entry.path().filename() != "Credits.txt")
				fs::create_symlink(entry.path(), dir / entry.path().filename());
		if (credits)
			std::ofstream(dir / "Credits.txt", std::ios::binary) << *credits;
		return dir;
	}

	int Count(recording::Op op, const std::string& file)
	{
		int n = 0;
		for (const recording::Call& call : recording::S().calls)
			n += call.op == op && call.file == file;
		return n;
	}

	std::map<int, Snap> snaps_;
	size_t              callsSeen_ = 0;
};

// ---- the walk -----------------------------------------------------------------------

// As a player: walk into CONTROL's reach, click it, click the credits button
// of the pop-up; then the credits play to their end on their own.
TEST_F(Credits, FromTheMenuTheWalkEndsInAFadeAndTheLevelSelect)
{
	S().first    = GS_MENU;
	S().frameCap = 2400;
	const fs::path out = OutputDir("credits");
	const RKVec2   control{0.0f, 150.0f}, creditsButton{-105.0f, -135.0f};

	enum class Step
	{
		Walking,
		ClickControl,
		ClickCredits,
		Watching
	};
	Step step = Step::Walking;
	int  clickedControlAt = 0, crossedAt = 0, lastCreditsFrame = 0;
	std::vector<std::pair<f32, std::string>> shots = {
		{-1400.0f, "walk_1_first_picture.png"}, {-600.0f, "walk_2_second_picture.png"},
		{200.0f, "walk_3_third_picture.png"},   {1000.0f, "walk_4_fourth_picture.png"},
		{1440.0f, "walk_5_at_the_exit.png"}};
	bool fadeShot = false;

	S().input[2].keys.push_back({'D', true});
	S().afterUpdate = [&](int frame) {
		Note(frame);
		if (gGameStateCurr == GS_MENU)
		{
			const MainMenuView menu = MainMenuViewForTests();
			if (step == Step::Walking && menu.playerPos.x > -200.0f)
			{
				S().input[frame + 1].keys.push_back({'D', false});
				S().input[frame + 1].cursor = CursorOver(control.x, control.y);
				S().input[frame + 2].keys.push_back({RK_VK_LBUTTON, true});
				S().input[frame + 3].keys.push_back({RK_VK_LBUTTON, false});
				clickedControlAt = frame + 2;
				step             = Step::ClickControl;
			}
			else if (step == Step::ClickControl && menu.optionsOpen)
			{
				S().input[frame + 1].cursor = CursorOver(creditsButton.x, creditsButton.y);
				S().input[frame + 2].keys.push_back({RK_VK_LBUTTON, true});
				S().input[frame + 3].keys.push_back({RK_VK_LBUTTON, false});
				step = Step::ClickCredits;
			}
			return;
		}
		if (gGameStateCurr != GS_CREDITS)
			return;
		step             = Step::Watching;
		lastCreditsFrame = frame;
		const Snap& s    = snaps_[frame];
		if (!shots.empty() && s.pos.x >= shots.front().first)
		{
			rkplat::testing::CaptureAtNextSwap(out / shots.front().second);
			shots.erase(shots.begin());
		}
		if (!crossedAt && s.pos.x > 1490.0f)
			crossedAt = frame;
		if (!fadeShot && s.fade >= 0.5f)
		{
			rkplat::testing::CaptureAtNextSwap(out / "walk_6_fading.png");
			fadeShot = true;
		}
	};
	Run({GS_MENU, GS_CREDITS});
	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(R().entered, (std::vector<u32>{GS_MENU, GS_CREDITS, GS_LEVEL_SELECT})) << R().console;
	EXPECT_GT(clickedControlAt, 0);
	EXPECT_TRUE(shots.empty()) << "the walk never reached x " << shots.front().first;
	EXPECT_EQ(R().console.find("Credits.txt"), std::string::npos) << "nothing to report";

	const int first = R().enteredAtFrame[1] + 1;
	// the first frame starts the walk; from then on 100 units a second to the right
	EXPECT_EQ(At(first).pos.x, static_cast<f32>(kStartX));
	EXPECT_EQ(At(first).vel.x, 100.0f);
	EXPECT_NEAR(At(first + 60).pos.x - At(first).pos.x, 100.0f, 0.01f);
	// it stands on the walkway and stays there
	EXPECT_NEAR(At(first + 120).pos.y, kStandingY, 0.5f);
	EXPECT_NEAR(At(crossedAt).pos.y, kStandingY, 0.5f);
	for (const auto& [frame, s] : snaps_)
		EXPECT_EQ(s.aim, 345.0f) << "frame " << frame << ": the torch points ahead whatever the mouse does";

	// the fade starts in the first frame past x 1490 and the level select
	// follows in the 101st: single precision stops the 100th step short of 1
	ASSERT_GT(crossedAt, 0);
	EXPECT_EQ(At(crossedAt - 1).fade, 0.0f);
	EXPECT_FLOAT_EQ(At(crossedAt).fade, 0.01f);
	EXPECT_LT(At(crossedAt + 99).fade, 1.0f);
	EXPECT_EQ(At(crossedAt + 99).next, GS_CREDITS);
	EXPECT_EQ(lastCreditsFrame, crossedAt + 100);
	EXPECT_GE(At(crossedAt + 100).fade, 1.0f);
	EXPECT_EQ(At(crossedAt + 100).next, GS_LEVEL_SELECT);
	EXPECT_EQ(Count(recording::Op::Play, kMusic), 1);

	// the row of credits at his height is lit ahead of the hero and dark
	// behind him; the fade darkens all
	const Image bandLit = LoadPng(out / "walk_2_second_picture.png");
	const Image fading  = LoadPng(out / "walk_6_fading.png");
	EXPECT_GT(MeanBrightness(bandLit, 420, 290, 780, 320), 3.0 * MeanBrightness(bandLit, 0, 290, 300, 320) + 5.0);
	EXPECT_LT(MeanBrightness(fading, 0, 0, 800, 600), 0.6 * MeanBrightness(LoadPng(out / "walk_5_at_the_exit.png"), 0, 0, 800, 600));
	EXPECT_FALSE(fs::exists(save_ / "States.txt")) << "the credits record nothing";
}

// ---- the credits can be read ------------------------------------------------

// A rectangle of the world.
struct Box
{
	f32 left, bottom, right, top;

	bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
	bool Inside(const Box& o) const { return o.left <= left && right <= o.right && o.bottom <= bottom && top <= o.top; }
};
std::ostream& operator<<(std::ostream& out, const Box& b)
{
	return out << "x " << b.left << ".." << b.right << ", y " << b.bottom << ".." << b.top;
}
Box Around(RKVec2 centre, f32 halfW, f32 halfH)
{
	return Box{centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
}

// The credit pictures and what may hide them when drawn later, each with half
// its quad's size at scale 1.
struct Quad
{
	u32         type;
	const char* image;
	f32         halfW, halfH;
};
constexpr Quad kCreditPictures[] = {
	{86, "credits1.png", 1002.0f, 225.0f}, {87, "credits2.png", 1002.0f, 225.0f},
	{88, "credits3.png", 1002.0f, 225.0f}, {89, "credits4.png", 1002.0f, 225.0f},
	{93, "Copyright.png", 266.0f, 16.0f},  {94, "creditsaudio.png", 209.0f, 22.0f},
};
constexpr Quad kOpaque[] = {
	{TYPE_WALL, nullptr, 10.0f, 50.0f},         {TYPE_PLATFORM, nullptr, 50.0f, 10.0f},
	{TYPE_PLATFORM_LONG, nullptr, 75.0f, 10.0f}, {TYPE_PLATFORM_MOVING, nullptr, 50.0f, 10.0f},
	{TYPE_FALLING_BLOCK, nullptr, 10.0f, 50.0f}, {TYPE_PUSH_BLOCK, nullptr, 10.0f, 50.0f},
	{90, nullptr, 2000.0f, 31.0f},  // the black strip
};

// The lines of text of a picture drawn over `at`: runs of columns holding ink
// (the letters' near-black outline and shadow, which nothing else in the
// credit pictures is) split where a gap is wider than a few word spaces.
std::vector<Box> TextLines(const Image& picture, const Box& at)
{
	constexpr f32 kLineGap = 6.0f;  // world units; word spaces are about 2
	const f32     unitX = (at.right - at.left) / static_cast<f32>(picture.width);
	const f32     unitY = (at.top - at.bottom) / static_cast<f32>(picture.height);
	auto ink = [&](int x, int y) {
		const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
		return picture.rgba[i + 3] >= 128 && picture.Brightness(x, y) <= 24;
	};
	std::vector<Box> lines;
	int first = -1, last = -1, top = 0, bottom = 0;
	auto close = [&] {
		lines.push_back(Box{at.left + static_cast<f32>(first) * unitX, at.top - static_cast<f32>(bottom + 1) * unitY,
		                    at.left + static_cast<f32>(last + 1) * unitX, at.top - static_cast<f32>(top) * unitY});
	};
	for (int x = 0; x < picture.width; ++x)
	{
		int inkTop = -1, inkBottom = -1;
		for (int y = 0; y < picture.height; ++y)
			if (ink(x, y))
			{
				inkTop    = inkTop < 0 ? y : inkTop;
				inkBottom = y;
			}
		if (inkTop < 0)
			continue;
		if (first >= 0 && static_cast<f32>(x - last - 1) * unitX > kLineGap)
		{
			close();
			first = -1;
		}
		if (first < 0)
		{
			first = x;
			top = inkTop;
			bottom = inkBottom;
		}
		last   = x;
		top    = std::min(top, inkTop);
		bottom = std::max(bottom, inkBottom);
	}
	if (first >= 0)
		close();
	return lines;
}

// The share of the light that reaches a world point through the light mask as
// it is drawn this frame (its 800 by 600 quad, at opacity 0.98).
f32 LightThrough(const Image& mask, const RKMtx33& worldToMask, RKVec2 point)
{
	RKVec2 local{};
	RKMtx33MultVec(&local, &worldToMask, &point);
	const f32 u = (local.x + 400.0f) / 800.0f, v = (300.0f - local.y) / 600.0f;
	if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f))
		return 0.0f;
	const size_t x = static_cast<size_t>(u * static_cast<f32>(mask.width));
	const size_t y = static_cast<size_t>(v * static_cast<f32>(mask.height));
	return 1.0f - 0.98f * static_cast<f32>(mask.rgba[(y * static_cast<size_t>(mask.width) + x) * 4 + 3]) / 255.0f;
}

// Every line of every credit picture is read on the walk: for 120 frames in a
// row or more it lies whole inside the view, clear of the hero, with nothing
// opaque drawn over it, where the torch's light mask and the end's fade let
// through three quarters of the light or more. The lines are found in the
// shipped pictures and put where the credits draw them; the frame halfway
// through each line's two seconds shows it lit.
TEST_F(Credits, EveryLineOfTheCreditPicturesIsReadWholeAndLitForTwoSeconds)
{
	constexpr int kReadFrames = 120;
	S().frameCap              = 2100;
	const fs::path out        = OutputDir("credits");
	const Image    mask       = LoadPng(fs::path(GW_ASSET_DIR) / "VISIBILITY.png");
	ASSERT_GT(mask.width, 0);

	struct Line
	{
		const char* picture;
		size_t      slot;  // the picture's: what is drawn after it can hide it
		Box         at;
		int         run = 0, longest = 0;
		fs::path    shot{};
		int         x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // where it was on that frame, in pixels from the top left
	};
	std::vector<Line> lines;
	std::map<int, fs::path> shots;

	S().afterUpdate = [&](int frame) {
		if (gGameStateCurr != GS_CREDITS)
			return;
		const LevelState& v     = V();
		const auto&       slots = v.tables.sGameObjInstList;
		if (lines.empty())
			for (size_t slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
				for (const Quad& picture : kCreditPictures)
					if ((slots[slot].flag & INST_FLAG_ACTIVE) && slots[slot].pObject->type == picture.type)
					{
						const GameObjInst& inst = slots[slot];
						const Box at = Around(inst.posCurr, picture.halfW * inst.scale, picture.halfH * inst.scale);
						const std::vector<Box> found = TextLines(LoadPng(fs::path(GW_ASSET_DIR) / picture.image), at);
						EXPECT_FALSE(found.empty()) << picture.image << " shows no text";
						for (const Box& line : found)
							lines.push_back(Line{.picture = picture.image, .slot = slot, .at = line});
					}

		std::vector<std::pair<size_t, Box>> opaque;
		for (size_t slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
			for (const Quad& quad : kOpaque)
				if ((slots[slot].flag & INST_FLAG_ACTIVE) && slots[slot].pObject->type == quad.type)
					opaque.emplace_back(slot, Around(slots[slot].posCurr, quad.halfW * slots[slot].scale,
					                                 quad.halfH * slots[slot].scale));
		const Box   view{gRKWinMinX, gRKWinMinY, gRKWinMaxX, gRKWinMaxY};
		const AABB& hero = v.player->boundingBox;
		RKMtx33     worldToMask{};
		RKMtx33Inverse(&worldToMask, &v.lightMask->transform);
		auto lit = [&](const Box& at) {
			for (f32 x = at.left; x <= at.right + 1.0f; x += 2.0f)
				for (f32 y = at.bottom; y <= at.top + 1.0f; y += 2.0f)
				{
					const RKVec2 point{std::min(x, at.right), std::min(y, at.top)};
					if (LightThrough(mask, worldToMask, point) * (1.0f - v.vars.fadeOpacity) < 0.75f)
						return false;
				}
			return true;
		};
		for (Line& line : lines)
		{
			bool seen = line.at.Inside(view) && !line.at.Overlaps(Box{hero.min.x, hero.min.y, hero.max.x, hero.max.y});
			for (const auto& [slot, box] : opaque)
				seen = seen && !(slot > line.slot && box.Overlaps(line.at));
			seen         = seen && lit(line.at);
			line.run     = seen ? line.run + 1 : 0;
			line.longest = std::max(line.longest, line.run);
			if (line.run == kReadFrames / 2 && line.shot.empty())
			{
				if (!shots.count(frame))
				{
					shots[frame] = out / ("read_" + std::to_string(frame) + ".png");
					rkplat::testing::CaptureAtNextSwap(shots[frame]);
				}
				line.shot = shots[frame];
				line.x0   = static_cast<int>(std::ceil(line.at.left - view.left));
				line.y0   = static_cast<int>(std::ceil(view.top - line.at.top));
				line.x1   = static_cast<int>(line.at.right - view.left);
				line.y1   = static_cast<int>(view.top - line.at.bottom);
			}
		}
	};
	Run({GS_CREDITS});
	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(R().entered, (std::vector<u32>{GS_CREDITS, GS_LEVEL_SELECT})) << "the walk reaches its end";
	ASSERT_FALSE(lines.empty());

	for (const Line& line : lines)
	{
		SCOPED_TRACE(::testing::Message() << line.picture << ", the line at " << line.at);
		EXPECT_GE(line.longest, kReadFrames) << "frames in a row it is read";
		if (line.shot.empty())
			continue;
		// on the frame itself: the outlined letters over lit stone, not the dark
		const Image frame = LoadPng(line.shot);
		ASSERT_GT(frame.width, 0) << line.shot;
		EXPECT_GT(MeanBrightness(frame, line.x0, line.y0, line.x1, line.y1), 40.0) << line.shot;
	}
}

// The end line by the character's x after a frame's move.
TEST_F(Credits, TheFadeStartsOnlyPastTheEndLine)
{
	struct Case
	{
		f32  x;
		f32  fadeBefore;
		f32  fadeAfter;
		u32  next;
	};
	const Case cases[] = {
		{1490.0f, 0.0f, 0.0f, GS_CREDITS},
		{std::nextafter(1490.0f, 2000.0f), 0.0f, 0.01f, GS_CREDITS},
		{1400.0f, 0.5f, 0.5f, GS_CREDITS},   // back before the line: the fade holds
		{1500.0f, 0.995f, 1.005f, GS_LEVEL_SELECT},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.x);
		snaps_.clear();
		callsSeen_ = 0;
		R()        = Record{};
		S().frameCap = 12;
		S().afterUpdate = [&](int frame) {
			Note(frame);
			if (frame == 10)
			{
				// there, at rest: the next frame's move leaves x as it is
				LevelState& level       = Writable();
				level.player->posCurr.x = c.x;
				level.player->velCurr.x = 0.0f;
				level.vars.fadeOpacity  = c.fadeBefore;
			}
		};
		Run({GS_CREDITS}, SceneFolder(SceneText(Walkway())));
		fs::remove_all(home_ / "game");
		ASSERT_EQ(R().exitCode, 0) << R().console;
		EXPECT_EQ(At(11).pos.x, c.x);
		EXPECT_FLOAT_EQ(At(11).fade, c.fadeAfter);
		EXPECT_EQ(At(11).next, c.next);
	}
}

TEST_F(Credits, APortalLeadsToTheLevelSelectAtOnceAndRecordsNothing)
{
	// portal box x +-9.17, hero box x +-8.33: they touch once the hero is at -1317.5
	S().frameCap = 200;
	Run({GS_CREDITS}, SceneFolder(SceneText(Walkway({{TYPE_PORTAL, -1300, kStandingY + 3}}))));
	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(R().entered, (std::vector<u32>{GS_CREDITS, GS_LEVEL_SELECT}));
	const int last = R().frames;
	EXPECT_GE(At(last).pos.x, -1317.5f);
	EXPECT_LT(At(last - 1).pos.x, -1317.5f);
	EXPECT_EQ(At(last).next, GS_LEVEL_SELECT);
	EXPECT_EQ(At(last).fade, 0.0f);
	EXPECT_FALSE(fs::exists(save_ / "States.txt"));
}

// Spikes on the walkway cost lives without a sound; the character blinks and
// walks on, and running out of lives ends nothing. A and D only turn it.
TEST_F(Credits, SpikesCostLivesButNothingEndsTheWalk)
{
	gHealthPoints = 0;
	S().frameCap  = 480;
	Press(30, 'A');
	Press(200, 'D');
	// rows 3.5 s apart: each hit's 3 s of invulnerability are over at the next
	constexpr int kOnFloor = kFloorTop + 11;
	Run({GS_CREDITS}, SceneFolder(SceneText(Walkway({{TYPE_SPIKES_UP, kStartX + 100, kOnFloor},
	                                                 {TYPE_SPIKES_UP, kStartX + 450, kOnFloor},
	                                                 {TYPE_SPIKES_UP, kStartX + 800, kOnFloor}}))));
	ASSERT_EQ(R().exitCode, 0) << R().console;
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_CREDITS}));
	EXPECT_EQ(At(1).lives, 3);
	EXPECT_EQ(At(480).lives, 0) << "three rows, three lives lost";
	EXPECT_EQ(At(480).next, GS_CREDITS);
	EXPECT_NEAR(At(480).pos.x - At(420).pos.x, 100.0f, 0.01f) << "walking on";
	EXPECT_NEAR(At(480).pos.y, kStandingY, 0.5f) << "no bounce: the character never jumps";
	EXPECT_EQ(Count(recording::Op::SoundCreate, kScream), 0);

	// blinking: hidden for about half of the 3 s after a hit, never before it
	int firstHit = 0;
	for (const auto& [frame, s] : snaps_)
		if (!firstHit && s.lives == 2)
			firstHit = frame;
	ASSERT_GT(firstHit, 1);
	int hiddenBefore = 0, hiddenAfter = 0;
	for (int frame = 1; frame < firstHit; ++frame)
		hiddenBefore += At(frame).hidden;
	for (int frame = firstHit; frame < firstHit + 180; ++frame)
		hiddenAfter += At(frame).hidden;
	EXPECT_EQ(hiddenBefore, 0);
	EXPECT_GT(hiddenAfter, 60);
	EXPECT_LT(hiddenAfter, 120);
	EXPECT_TRUE(At(firstHit).invulnerable);
	EXPECT_FALSE(At(firstHit + 181).invulnerable) << "3 s later";

	EXPECT_FALSE(At(29).facingLeft);
	EXPECT_TRUE(At(30).facingLeft);
	EXPECT_GT(At(199).pos.x, At(30).pos.x + 250.0f) << "facing left, it still walks right";
	EXPECT_FALSE(At(200).facingLeft);
}

// ---- restart and the pause menu --------------------------------------------------

TEST_F(Credits, ZeroRestartsTheSceneButNotWhilePaused)
{
	S().frameCap = 70;
	Press(10, RK_VK_ESCAPE);
	Press(12, 'S');
	Press(14, 'S');  // the selection: levels
	Press(16, '0');  // paused: nothing
	Press(18, RK_VK_ESCAPE);
	Press(40, '0');
	Run({GS_CREDITS});
	ASSERT_EQ(R().exitCode, 0) << R().console;
	EXPECT_EQ(R().entered, (std::vector<u32>{GS_CREDITS})) << "a restart loads nothing";
	EXPECT_EQ(At(16).next, GS_CREDITS);
	EXPECT_EQ(At(17).pos.x, At(11).pos.x) << "nothing moves while paused";
	EXPECT_EQ(At(40).next, GS_RESTART);
	EXPECT_EQ(At(41).pos.x, static_cast<f32>(kStartX)) << "the scene starts again";
	EXPECT_EQ(At(41).fade, 0.0f);
	EXPECT_FALSE(At(41).paused);
	EXPECT_EQ(At(41).selection, 2) << "the menu keeps its selection";
	EXPECT_EQ(Count(recording::Op::Play, kMusic), 2) << "the music starts again";
}

// Everything the paused menu does, in one run: what differs from the levels'
// (EXIT at once, the music not lowered) and what is the same (Esc, the
// panels, their back button, the volume steps, Enter only on the bare menu).
TEST_F(Credits, PauseMenuHasNoConfirmationAndKeepsTheMusicsVolume)
{
	S().frameCap = 60;
	const fs::path out = OutputDir("credits");
	Press(4, RK_VK_ESCAPE);
	ClickAt(8, spot::options);
	ClickAt(10, spot::volumeUp);
	ClickAt(12, spot::volumeDown);
	Press(14, RK_VK_ESCAPE);  // refused while a panel is open
	Press(16, RK_VK_RETURN);  // nothing: a panel is open
	ClickAt(18, spot::fullScreen);
	ClickAt(20, spot::back);
	ClickAt(24, spot::help);
	Press(26, RK_VK_RETURN);  // nothing: help is open
	ClickAt(28, spot::back);
	S().input[30].cursor = Pixel(spot::nowhere);
	Press(32, 'S');
	Press(34, 'S');
	ClickAt(38, spot::exit);
	S().captureAt[5]  = out / "pause_menu.png";
	S().captureAt[9]  = out / "pause_options.png";
	S().captureAt[25] = out / "pause_help.png";
	S().captureAt[29] = out / "pause_help_selected.png";
	S().captureAt[33] = out / "pause_exit_selected.png";
	Run({GS_CREDITS});
	ASSERT_EQ(R().exitCode, 0) << R().console;
	ASSERT_EQ(R().entered, (std::vector<u32>{GS_CREDITS, GS_MENU}));

	struct Expect
	{
		int         frame;
		bool        paused, help, options;
		int         selection;
		bool        fullScreenSwitched;
		u32         next;
		const char* what;
	};
	const int sel = At(3).selection;  // kept from earlier visits
	const Expect table[] = {
		{4, true, false, false, sel, 0, GS_CREDITS, "Esc pauses"},
		{8, true, false, true, 1, 0, GS_CREDITS, "OPTIONS opens the panel"},
		{14, true, false, true, 1, 0, GS_CREDITS, "Esc keeps the panel"},
		{16, true, false, true, 1, 0, GS_CREDITS, "Enter does nothing under a panel"},
		{18, true, false, true, 1, 1, GS_CREDITS, "full screen"},
		{20, true, false, false, 1, 1, GS_CREDITS, "BACK closes the options"},
		{24, true, true, false, 3, 1, GS_CREDITS, "HELP"},
		{26, true, true, false, 3, 1, GS_CREDITS, "Enter does nothing under help"},
		{28, true, false, false, 3, 1, GS_CREDITS, "BACK closes help"},
		{34, true, false, false, 4, 1, GS_CREDITS, "S steps down to EXIT, no further"},
		{38, true, false, false, 4, 1, GS_MENU, "EXIT leaves at once"},
	};
	for (const Expect& e : table)
	{
		SCOPED_TRACE(e.what);
		const Snap& s = At(e.frame);
		EXPECT_EQ(s.paused, e.paused);
		EXPECT_EQ(s.help, e.help);
		EXPECT_EQ(s.options, e.options);
		EXPECT_EQ(s.selection, e.selection);
		EXPECT_EQ(s.fullScreen != At(3).fullScreen, e.fullScreenSwitched);
		EXPECT_EQ(s.next, e.next);
	}
	const f32 volume = At(3).volume;
	EXPECT_NEAR(At(10).volume, volume + 0.1f, 1e-5f) << "volume up, as in the levels";
	EXPECT_NEAR(At(12).volume, volume, 1e-5f) << "volume down, as in the levels";
	for (const auto& [frame, s] : snaps_)
	{
		EXPECT_FALSE(s.confirm) << "frame " << frame;
		if (s.musicVolume)
		{
			EXPECT_EQ(*s.musicVolume, s.volume) << "frame " << frame << ": the music is not lowered while paused";
		}
		if (frame > 4)
		{
			EXPECT_EQ(s.pos.x, At(4).pos.x) << "frame " << frame << ": nothing moves while paused";
		}
	}

	// the selected button is lit, the others dim; the options panel shows
	const Image menu      = LoadPng(out / "pause_menu.png");
	const Image helpLit   = LoadPng(out / "pause_help_selected.png");
	const Image exitLit   = LoadPng(out / "pause_exit_selected.png");
	const Image options   = LoadPng(out / "pause_options.png");
	auto        button    = [](const Image& image, int index) {
        return MeanBrightness(image, 455, 135 + 75 * index, 545, 165 + 75 * index);
	};
	EXPECT_GT(button(helpLit, 3), 1.2 * button(exitLit, 3));
	EXPECT_GT(button(exitLit, 4), 1.2 * button(helpLit, 4));
	EXPECT_GT(std::abs(MeanBrightness(options, 200, 100, 600, 500) - MeanBrightness(menu, 200, 100, 600, 500)), 10.0);
}

// Enter acts on the selection of the bare menu.
TEST_F(Credits, EnterActsOnTheSelection)
{
	struct Case
	{
		int         downs;  // S presses from the top
		bool        paused, help, options;
		u32         next;
		const char* what;
	};
	const Case cases[] = {
		{0, false, false, false, GS_CREDITS, "RESUME"},
		{1, true, false, true, GS_CREDITS, "OPTIONS"},
		{2, true, false, false, GS_LEVEL_SELECT, "LEVELS"},
		{3, true, true, false, GS_CREDITS, "HELP"},
		{4, true, false, false, GS_MENU, "EXIT, with no question"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		snaps_.clear();
		callsSeen_ = 0;
		S().input.clear();
		R()          = Record{};
		S().frameCap = 30;
		Press(2, RK_VK_ESCAPE);
		for (int i = 0; i < 4; ++i)
			Press(4 + 2 * i, 'W');  // up to RESUME: no wrap
		for (int i = 0; i < c.downs; ++i)
			Press(12 + 2 * i, 'S');
		Press(22, RK_VK_RETURN);
		Run({GS_CREDITS});
		ASSERT_EQ(R().exitCode, 0) << R().console;
		const Snap& s = At(22);
		EXPECT_EQ(s.selection, c.downs);
		EXPECT_EQ(s.paused, c.paused);
		EXPECT_EQ(s.help, c.help);
		EXPECT_EQ(s.options, c.options);
		EXPECT_EQ(s.next, c.next);
	}
}

// ---- scene files ------------------------------------------------------------------

TEST_F(Credits, WithoutACharacterTheLevelSelectFollowsAtOnce)
{
	struct Case
	{
		std::optional<std::string> file;
		std::string                line;
	};
	const Case cases[] = {
		{std::nullopt, "Credits.txt: the level file cannot be read; back to the level select.\n"},
		{SceneText({{TYPE_PLATFORM, 0, -45}}), "Credits.txt: the level has no player; back to the level select.\n"},
		{"", "Credits.txt: the level has no player; back to the level select.\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		R() = Record{};
		Run({GS_CREDITS}, SceneFolder(c.file));
		fs::remove_all(home_ / "game");
		ASSERT_EQ(R().exitCode, 0) << R().console;
		EXPECT_EQ(R().entered, (std::vector<u32>{GS_CREDITS, GS_LEVEL_SELECT}));
		EXPECT_EQ(R().frames, 0) << "no frame runs";
		EXPECT_NE(R().console.find(c.line), std::string::npos) << R().console;
	}
}
// The slots left for the file: 2048 less the scene's 9 before it and the 33
// and one life icon per life after it. A file that fits exactly runs; one
// object more stops the reading before the character.
TEST_F(Credits, AFileThatFillsTheTableStopsBeforeTheSceneRunsShort)
{
	gHealthPoints = 2;
	struct Case
	{
		int  objects;  // the character last
		bool runs;
	};
	for (const Case c : {Case{2004, true}, Case{2005, false}})
	{
		SCOPED_TRACE(c.objects);
		snaps_.clear();
		R()          = Record{};
		S().frameCap = 3;
		std::vector<Obj> objs(static_cast<size_t>(c.objects - 1), Obj{TYPE_PLATFORM, 0, -45});
		objs.push_back({TYPE_PLAYER, -1450, -10});
		Run({GS_CREDITS}, SceneFolder(SceneText(objs)));
		fs::remove_all(home_ / "game");
		ASSERT_EQ(R().exitCode, 0) << R().console;
		if (c.runs)
		{
			EXPECT_EQ(R().frames, 3);
			EXPECT_EQ(R().console.find("Credits.txt"), std::string::npos) << R().console;
			EXPECT_EQ(At(3).lives, 5);
			EXPECT_TRUE(At(3).cursorLive);
		}
		else
		{
			EXPECT_EQ(R().frames, 0);
			EXPECT_NE(R().console.find("Credits.txt: too many objects; reading stopped after 2004.\n"),
			          std::string::npos)
				<< R().console;
			EXPECT_NE(R().console.find("Credits.txt: the level has no player; back to the level select.\n"),
			          std::string::npos);
			EXPECT_EQ(R().entered, (std::vector<u32>{GS_CREDITS, GS_LEVEL_SELECT}));
		}
	}
	gHealthPoints = 0;
}
}  // namespace
