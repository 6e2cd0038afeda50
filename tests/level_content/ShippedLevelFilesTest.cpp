// The six shipped level files, read by the game's own reader and held to the
// rules a playable level needs: one hero standing on something, a portal,
// only the ids that belong in a level file, everything inside the camera's
// reach, closed on every side, and the places the game's own additions need
// (the tutorial's zones and signs, the scripted platforms' swept bands, the
// sixth level's start ledge over the parked boulder).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/ObjectTypes.h"
#include "levels/LevelFile.h"

namespace
{

struct Rect
{
	f32 left, bottom, right, top;
};

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
	return out << "[x " << r.left << ".." << r.right << ", y " << r.bottom << ".." << r.top << "]";
}

// Closed intervals, as the game's overlap test.
bool Overlaps(const Rect& a, const Rect& b)
{
	return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

struct Object
{
	u32 type;
	f32 x, y, scale;

	// The box the levels give the type (a spike row covers only its base
	// half, but it is drawn over its whole height, which is what matters here).
	Rect Box() const
	{
		switch (type)
		{
		case TYPE_PLATFORM:
		case TYPE_PLATFORM_MOVING:
			return {x - 50, y - 10, x + 50, y + 10};
		case TYPE_PLATFORM_LONG:
			return {x - 75, y - 10, x + 75, y + 10};
		case TYPE_WALL:
		case TYPE_FALLING_BLOCK:
		case TYPE_PUSH_BLOCK:
			return {x - 10, y - 50, x + 10, y + 50};
		case TYPE_SPIKE_UP:
		case TYPE_SPIKE_DOWN:
			return {x - 5.5f, y - 11.5f, x + 5.5f, y + 11.5f};
		case TYPE_SPIKES_UP:
		case TYPE_SPIKES_DOWN:
			return {x - 66, y - 11.5f, x + 55, y + 11.5f};
		default:
			return {x - scale / 2, y - scale / 2, x + scale / 2, y + scale / 2};
		}
	}
	bool IsPlatform() const { return type == TYPE_PLATFORM || type == TYPE_PLATFORM_LONG; }
	bool IsSolid() const { return IsPlatform() || type == TYPE_WALL; }
};

std::ostream& operator<<(std::ostream& out, const Object& o)
{
	return out << "{id " << o.type << " at (" << o.x << ", " << o.y << ")}";
}

struct LevelRead
{
	LevelFileResult      result;
	std::vector<Object>  objects;
	const Object*        hero = nullptr;
};

LevelRead ReadAsset(const std::string& file, std::span<const LevelTypeScale> scales)
{
	auto tables = std::make_unique<GameObjTables<GAME_OBJ_TYPE_MAX>>();
	gameObjTablesReset(*tables);
	for (u32 id = 0; id < GAME_OBJ_TYPE_NUM; ++id)
		tables->sGameObjList[id].type = id;

	LevelRead       read;
	LevelFileRead   request;
	request.file   = std::filesystem::path(GW_ASSET_DIR) / file;
	request.scales = scales;
	request.slots  = tables->sGameObjInstList;
	request.create = [&](u32 type, f32 scale, const RKVec2& pos) {
		read.objects.push_back({type, pos.x, pos.y, scale});
		return gameObjInstCreate(*tables, type, scale, &pos, nullptr, 0.0f, nullptr);
	};
	read.result = LevelFileLoad(request);
	for (const Object& o : read.objects)
		if (o.type == TYPE_PLAYER)
			read.hero = &o;
	return read;
}

LevelRead ReadShipped(int level)
{
	return ReadAsset("Level" + std::to_string(level) + ".txt", kLevelScales);
}

// What one level adds by itself and needs from its file.
struct LevelRules
{
	int              level;
	std::set<u32>    forbidden;  // ids this level's state gets wrong
	std::vector<Rect> keepClear;  // scripted platforms' swept bands, sign pictures
};

// What a scripted platform (100 by 20) sweeps while its centre runs from
// (x0, y0) to (x1, y1), turning up to one frame's movement past each bound.
constexpr Rect Swept(f32 x0, f32 y0, f32 x1, f32 y1)
{
	constexpr f32 overshoot = 100.0f / 60.0f;
	return {x0 - 50 - overshoot, y0 - 10 - overshoot, x1 + 50 + overshoot, y1 + 10 + overshoot};
}

// The fourth level's four bouncers, the fifth level's platform on its
// rectangle's four sides, and the sixth level's bouncer (the fourth's first).
constexpr Rect kBouncer1Band       = Swept(-350, -400, 109, -400);
constexpr Rect kFourthLevelBands[] = {kBouncer1Band, Swept(101, -200, 560, -200), Swept(715, -400, 980, -400),
                                      Swept(1415, -450, 1415, 0)};
constexpr Rect kFifthLevelBands[]  = {Swept(-200, -320, -200, -30), Swept(-200, -320, 318, -320),
                                      Swept(318, -320, 318, -30), Swept(-200, -30, 318, -30)};
const Rect kSignRects[]        = {{-1410, -480, -1150, -320}, {-980, -480, -720, -320}, {-880, -280, -620, -120}};

std::vector<LevelRules> AllRules()
{
	const std::set<u32> noBlocks = {TYPE_PLATFORM_MOVING, TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK};
	return {
		{1, {TYPE_PLATFORM_MOVING}, {std::begin(kSignRects), std::end(kSignRects)}},
		{2, noBlocks, {}},
		{3, noBlocks, {}},
		{4, {TYPE_PLATFORM_MOVING}, {std::begin(kFourthLevelBands), std::end(kFourthLevelBands)}},
		{5, {TYPE_PLATFORM_MOVING}, {std::begin(kFifthLevelBands), std::end(kFifthLevelBands)}},
		// id 34 is the boulder there
		{6, {TYPE_PLATFORM_MOVING, TYPE_PUSH_BLOCK}, {kBouncer1Band}},
	};
}

// The x ranges of the platforms whose top is `top`, merged where they touch.
std::vector<std::pair<f32, f32>> RowAt(const std::vector<Object>& objects, f32 top)
{
	std::vector<std::pair<f32, f32>> spans;
	for (const Object& o : objects)
		if (o.IsPlatform() && o.Box().top == top)
			spans.push_back({o.Box().left, o.Box().right});
	std::sort(spans.begin(), spans.end());
	std::vector<std::pair<f32, f32>> merged;
	for (const auto& s : spans)
		if (!merged.empty() && s.first <= merged.back().second)
			merged.back().second = std::max(merged.back().second, s.second);
		else
			merged.push_back(s);
	return merged;
}

bool Covers(const std::vector<std::pair<f32, f32>>& row, f32 left, f32 right)
{
	return std::any_of(row.begin(), row.end(), [&](const auto& s) { return s.first <= left && right <= s.second; });
}

// Whether the wall pieces with an inner face at x cover y from bottom to top.
bool WallCovers(const std::vector<Object>& objects, f32 innerFace, f32 bottom, f32 top)
{
	f32 reached = bottom;
	bool grew = true;
	while (grew && reached < top)
	{
		grew = false;
		for (const Object& o : objects)
		{
			const Rect b = o.Box();
			if (o.type == TYPE_WALL && (b.left == innerFace || b.right == innerFace) && b.bottom <= reached && b.top > reached)
			{
				reached = b.top;
				grew    = true;
			}
		}
	}
	return reached >= top;
}

void PrintTo(const LevelRules& rules, std::ostream* out)
{
	*out << "Level" << rules.level << ".txt";
}

class ShippedLevelFile : public ::testing::TestWithParam<LevelRules>
{
};

TEST_P(ShippedLevelFile, IsPlayable)
{
	const LevelRules& rules = GetParam();
	const LevelRead   read  = ReadShipped(rules.level);

	ASSERT_TRUE(read.result.opened);
	EXPECT_EQ(read.result.skipped, 0u);
	EXPECT_FALSE(read.result.stoppedFull);
	ASSERT_NE(read.hero, nullptr);
	EXPECT_NE(read.result.player, nullptr);

	// CR LF after every line, the last included, as the editor writes them.
	{
		std::ifstream in(std::filesystem::path(GW_ASSET_DIR) / ("Level" + std::to_string(rules.level) + ".txt"), std::ios::binary);
		const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		ASSERT_GE(bytes.size(), 2u);
		EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
		for (std::size_t i = 0; i < bytes.size(); ++i)
		{
			ASSERT_FALSE(bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) << "bare LF at byte " << i;
		}
	}

	const std::set<u32> fileIds = {TYPE_WALL,    TYPE_PLATFORM,    TYPE_PLATFORM_LONG, TYPE_PLATFORM_MOVING,
	                               TYPE_SPIKE_UP, TYPE_SPIKE_DOWN, TYPE_PLAYER,        TYPE_PORTAL,
	                               TYPE_ZOOM,    TYPE_SPIKES_UP,   TYPE_SPIKES_DOWN,   TYPE_BATTERYP,
	                               TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK};
	int heroes = 0, portals = 0;
	for (const Object& o : read.objects)
	{
		SCOPED_TRACE(::testing::Message() << o);
		EXPECT_TRUE(fileIds.count(o.type)) << "an id the levels draw as an overlay";
		EXPECT_FALSE(rules.forbidden.count(o.type));
		heroes += o.type == TYPE_PLAYER;
		portals += o.type == TYPE_PORTAL;
		// The background's area, which the camera's limits keep in view.
		const Rect b = o.Box();
		EXPECT_GE(b.left, -1550);
		EXPECT_LE(b.right, 1550);
		EXPECT_GE(b.bottom, -550);
		EXPECT_LE(b.top, 550);
		for (const Rect& clear : rules.keepClear)
			EXPECT_FALSE(Overlaps(b, clear)) << "in " << clear;
	}
	EXPECT_EQ(heroes, 1);
	EXPECT_GE(portals, 1);

	// The hero starts standing on a platform.
	const Rect heroBox = read.hero->Box();
	EXPECT_TRUE(std::any_of(read.objects.begin(), read.objects.end(), [&](const Object& o) {
		const Rect b = o.Box();
		return o.IsPlatform() && b.top == heroBox.bottom && b.left <= read.hero->x && read.hero->x <= b.right;
	})) << "hero " << *read.hero;

	// Closed: a full-width floor under everything, a full-width ceiling over
	// everything, and walls between them on both sides; a flip or a fall can
	// carry the hero nowhere else.
	f32 floorTop = 1e9f, ceilingBottom = -1e9f;
	for (const Object& o : read.objects)
	{
		if (!o.IsPlatform())
			continue;
		const Rect b = o.Box();
		if (Covers(RowAt(read.objects, b.top), -1530, 1530))
		{
			floorTop      = std::min(floorTop, b.top);
			ceilingBottom = std::max(ceilingBottom, b.bottom);
		}
	}
	ASSERT_LT(floorTop, ceilingBottom) << "no full-width floor and ceiling";
	EXPECT_TRUE(WallCovers(read.objects, -1530, floorTop, ceilingBottom));
	EXPECT_TRUE(WallCovers(read.objects, 1530, floorTop, ceilingBottom));
	for (const Object& o : read.objects)
	{
		const Rect b = o.Box();
		if (o.IsSolid() && (b.top == floorTop || b.bottom == ceilingBottom || b.left == 1530 || b.right == -1530))
			continue;
		// Platforms may run into the side walls.
		EXPECT_TRUE(b.bottom >= floorTop && b.top <= ceilingBottom && -1530 < o.x && o.x < 1530)
		    << o << " outside the enclosure";
	}
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelFile, ::testing::ValuesIn(AllRules()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Where a zone test or a trigger needs the hero, from a hero standing on a
// platform whose top is `top` at x.
bool StandsIn(const std::vector<Object>& objects, f32 xMin, f32 xMax, f32 yMin, f32 yMax)
{
	return std::any_of(objects.begin(), objects.end(), [&](const Object& o) {
		if (!o.IsPlatform())
			return false;
		const Rect b = o.Box();
		const f32  y = b.top + 25.0f;
		return yMin < y && y < yMax && std::max(b.left, xMin) < std::min(b.right, xMax);
	});
}

TEST(ShippedTutorial, HoldsItsZonesGateAndBattery)
{
	const LevelRead read = ReadShipped(1);
	ASSERT_NE(read.hero, nullptr);

	// Sign 1's zone is the start.
	EXPECT_TRUE(-1550 < read.hero->x && read.hero->x < -1150 && -510 < read.hero->y && read.hero->y < -400);
	// Sign 2's zone past the gate and sign 3's ledge can be stood in.
	EXPECT_TRUE(StandsIn(read.objects, -900, -600, -510, -300));
	EXPECT_TRUE(StandsIn(read.objects, -1000, -800, -300, -200));

	// The gate block (x -1024..-1004) settles on one platform spanning its
	// width, with its top in the trigger band's reach (-540..-480).
	EXPECT_TRUE(std::any_of(read.objects.begin(), read.objects.end(), [](const Object& o) {
		const Rect b = o.Box();
		return o.IsPlatform() && b.left <= -1024 && -1004 <= b.right && -540 <= b.top && b.top <= -480;
	}));
	// The fixed battery (x 523..537, y -170..-130) can be taken: a platform
	// under it puts a standing hero (50 tall) across it, or one over it a
	// hero hanging under inverted gravity.
	EXPECT_TRUE(std::any_of(read.objects.begin(), read.objects.end(), [](const Object& o) {
		const Rect b = o.Box();
		const bool under = -220 < b.top && b.top <= -170;
		const bool over  = -130 <= b.bottom && b.bottom < -80;
		return o.IsPlatform() && b.left <= 522 && 538 <= b.right && (under || over);
	}));
}

TEST(ShippedSixthLevel, StartsOnTheLedgeAboveTheParkedBoulder)
{
	const LevelRead read = ReadShipped(6);
	ASSERT_NE(read.hero, nullptr);

	// A catch puts the hero at (-1469, -183): a ledge there, clear of the
	// parked boulder's top (-231).
	EXPECT_EQ(read.hero->x, -1469.0f);
	EXPECT_EQ(read.hero->y, -183.0f);
	EXPECT_TRUE(std::any_of(read.objects.begin(), read.objects.end(), [](const Object& o) {
		const Rect b = o.Box();
		return o.IsPlatform() && b.left < -1469 && -1469 < b.right && b.top == -208 && b.bottom > -231;
	}));
	// The floor matches the safety floor, which puts a faller back at -505.
	EXPECT_TRUE(Covers(RowAt(read.objects, -530), -1530, 1530));
	// The portal lies past the stopped boulder's right face.
	for (const Object& o : read.objects)
	{
		EXPECT_TRUE(o.type != TYPE_PORTAL || o.Box().left > 1311) << o;
	}
}

}  // namespace

// The credits' scene: the character starts at the left end on a walkway that
// runs unbroken to past the end line (x 1490) where the walk fades out, with
// no wall to stop the walk and nothing but the character over the part of the
// band of credit pictures that shows above the game's black strip
// (x -1550.8..1650.8, y -222..-56): he walks along its row of credits.
TEST(ShippedCreditsScene, IsAWalkwayToTheEnd)
{
	const LevelRead read = ReadAsset("Credits.txt", kSceneScales);
	ASSERT_TRUE(read.result.opened);
	EXPECT_EQ(read.result.skipped, 0u);
	ASSERT_NE(read.hero, nullptr);

	int heroes = 0;
	for (const Object& o : read.objects)
	{
		SCOPED_TRACE(::testing::Message() << o);
		heroes += o.type == TYPE_PLAYER;
		EXPECT_NE(o.type, TYPE_WALL);
		EXPECT_NE(o.type, TYPE_PORTAL) << "a portal would end the walk before the end";
		EXPECT_TRUE(o.type == TYPE_PLAYER || !Overlaps(o.Box(), Rect{-1550.8f, -222.0f, 1650.8f, -56.0f}))
			<< "over the band";
	}
	EXPECT_EQ(heroes, 1);
	EXPECT_LT(read.hero->x, -1400.0f) << "starts at the left end";

	// standing on the walkway, which reaches past the end line by more than
	// the fade's 101 frames of walking (about 170 units)
	const f32 feet = read.hero->y - 25.0f;
	EXPECT_TRUE(Covers(RowAt(read.objects, feet), read.hero->x - 10.0f, 1490.0f + 170.0f));
}
