// The shared level-file reader as its callers use it: a built-in level or a
// scene found by bare name, a user level by full path, and the editor's own
// LOAD and save. The last bytes choose the caller, how full the state's table
// already is and how many slots it keeps free; the rest is the file.
//
// Checks: no sanitizer report; the table never overfills; when the state had
// room for its own instances before reading, they still fit after it; every
// object made is the one its three lines say (compared with a plain reading of
// the lines written here), and the player returned is the last one made. In
// the editor: the player and its hand come together, and what the editor saves
// of a loaded file holds the same objects and loads back to the same again.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/ObjectTypes.h"
#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "editor/EditorLevelFile.h"
#include "levels/LevelFile.h"
#include "support/FuzzCheck.h"

namespace fs = std::filesystem;

namespace
{
enum class Caller : uint8_t
{
	BuiltInLevel,  // "Level3.txt" in the working directory, level scales
	Scene,         // "Main_Menu.txt", scene scales
	UserLevel,     // a full path in the save folder, level scales
	Editor,        // the editor's LOAD of a typed name, then its save
};

constexpr u32 kOwnType = 20;  // stands for the instances the state makes after the file

using Tables = GameObjTables<GAME_OBJ_TYPE_MAX>;

struct Expected
{
	u32 type;
	f32 x, y;
	auto operator<=>(const Expected&) const = default;
};

// The lines as the format defines them, written plainly: LF ends a line, a CR
// just before it belongs to the end, a line of more than 999 characters is
// read as pieces of 999, a last line without an end counts when it is not empty.
std::vector<std::string> PlainLines(const std::string& bytes)
{
	std::vector<std::string> lines;
	std::size_t              start = 0;
	while (start < bytes.size())
	{
		std::size_t end = bytes.find('\n', start);
		const bool  last = end == std::string::npos;
		std::string line = bytes.substr(start, last ? std::string::npos : end - start);
		if (!last && !line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.empty() && !last)
			lines.emplace_back();
		for (std::size_t piece = 0; piece < line.size(); piece += 999)
			lines.push_back(line.substr(piece, 999));
		if (last)
			break;
		start = end + 1;
	}
	return lines;
}

int PlainValue(const std::string& line)
{
	std::size_t i = line.find_first_not_of(" \t\n\v\f\r");
	if (i == std::string::npos)
		return 0;
	const bool negative = line[i] == '-';
	if (line[i] == '-' || line[i] == '+')
		++i;
	long double magnitude = 0;
	for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
		magnitude = std::min<long double>(magnitude * 10 + (line[i] - '0'), 1e12L);
	const long double value = negative ? -magnitude : magnitude;
	return static_cast<int>(std::clamp<long double>(value, INT_MIN, INT_MAX));
}

// The objects of the file with a type id in 0..99, in file order, and the
// count of the others.
std::vector<Expected> PlainObjects(const std::string& bytes, u32* outside)
{
	const std::vector<std::string> lines = PlainLines(bytes);
	std::vector<Expected>          objects;
	for (std::size_t first = 0; first + 3 <= lines.size(); first += 3)
	{
		const int type = PlainValue(lines[first]);
		if (type < 0 || type > 99)
		{
			++*outside;
			continue;
		}
		objects.push_back({static_cast<u32>(type), static_cast<f32>(PlainValue(lines[first + 1])),
		                   static_cast<f32>(PlainValue(lines[first + 2]))});
	}
	return objects;
}

template <u32 TypeMax>
std::size_t FreeSlots(const GameObjTables<TypeMax>& tables)
{
	return static_cast<std::size_t>(std::count_if(std::begin(tables.sGameObjInstList), std::end(tables.sGameObjInstList),
	                                              [](const GameObjInst& inst) { return inst.flag == 0; }));
}

u32 TypeOf(const Tables& tables, const GameObjInst& inst)
{
	return static_cast<u32>(inst.pObject - tables.sGameObjList);
}

// The placed objects of the editor (not its interface, not the hand), sorted:
// the editor's slot order is not the file's once a second player came.
std::vector<Expected> EditorPlaced(const EditorScene& scene)
{
	std::vector<Expected> placed;
	for (const GameObjInst& inst : scene.tables.sGameObjInstList)
		if (EditorInUse(inst) && inst.isUI == 0 && &inst != scene.hand)
			placed.push_back({EditorTypeOf(inst), inst.posCurr.x, inst.posCurr.y});
	std::sort(placed.begin(), placed.end());
	return placed;
}

// Loads `bytes` as the user level "Mine" into a scene whose interface takes
// `prefilled` slots; gives the placed objects and what the editor saves.
std::vector<Expected> EditorLoad(EditorScene& scene, const fs::path& file, const std::string& bytes, u32 prefilled,
                                 EditorLoadResult* result, std::size_t* freeBefore)
{
	EditorSceneReset(scene);
	for (u32 type = 0; type < GAME_OBJ_TYPE_NUM; ++type)
		scene.tables.sGameObjList[type].type = type;
	FuzzFillSlots(scene.tables, TYPE_BACK_BTN, prefilled);
	for (GameObjInst& inst : scene.tables.sGameObjInstList)
		if (EditorInUse(inst))
			inst.isUI = 1;
	*freeBefore = FreeSlots(scene.tables);
	std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
	*result = LoadLevelFile(scene);
	return EditorPlaced(scene);
}

void EditorLoadAndSave(const fs::path& folder, const std::string& bytes, u32 prefilled)
{
	static std::unique_ptr<EditorScene> sScene = std::make_unique<EditorScene>();
	static const fs::path               file = [&folder] {
		setenv("HOME", folder.c_str(), 1);
		unsetenv("XDG_CONFIG_HOME");
		fs::create_directories(*SaveFolderPath());
		return *SaveFilePath("Mine.txt");
	}();
	EditorScene& scene = *sScene;
	gUserLevelName     = "Mine";

	EditorLoadResult      result;
	std::size_t           freeBefore = 0;
	std::vector<Expected> placed = EditorLoad(scene, file, bytes, prefilled, &result, &freeBefore);
	FUZZ_CHECK(result != EditorLoadResult::NotFound, "the file written just now was not found");
	FUZZ_CHECK((scene.player == nullptr) == (scene.hand == nullptr), "a player without a hand or a hand without one");
	if (scene.player)
		FUZZ_CHECK(EditorInUse(*scene.player) && EditorTypeOf(*scene.player) == TYPE_PLAYER && EditorInUse(*scene.hand) &&
		               EditorTypeOf(*scene.hand) == TYPE_TORCH,
		           "the player or its hand is not live");
	// the hand of the last player read may take one slot past the reader's stop
	const std::size_t freeAfter = FreeSlots(scene.tables);
	FUZZ_CHECK(freeAfter + 1 >= std::min<std::size_t>(EDITOR_LOAD_SLOTS_KEPT, freeBefore), "only %zu slots left",
	           freeAfter);

	u32                   outside = 0;
	std::vector<Expected> inFile = PlainObjects(bytes, &outside);
	// the editor keeps the file's first player and skips any other
	bool playerSeen = false;
	std::erase_if(inFile, [&playerSeen](const Expected& object) {
		if (object.type != TYPE_PLAYER)
			return false;
		const bool extra = playerSeen;
		playerSeen       = true;
		return extra;
	});
	FUZZ_CHECK(placed.size() <= inFile.size(), "%zu placed, %zu in the file", placed.size(), inFile.size());
	if (result != EditorLoadResult::TooLarge)
		FUZZ_CHECK(placed.size() == inFile.size(), "%zu placed of %zu", placed.size(), inFile.size());
	inFile.resize(placed.size());
	std::sort(inFile.begin(), inFile.end());
	FUZZ_CHECK(placed == inFile, "the placed objects are not the file's");

	// saved: the same objects but the torch and cursor ids, which the editor
	// never writes; coordinates as integers
	const std::string saved = LevelFileBytes(scene);
	u32               none  = 0;
	std::vector<Expected> written = PlainObjects(saved, &none);
	FUZZ_CHECK(none == 0, "the editor wrote a type id outside 0..99");
	std::sort(written.begin(), written.end());
	std::vector<Expected> kept;
	for (const Expected& object : placed)
		if (object.type != TYPE_TORCH && object.type != TYPE_CURSOR)
			kept.push_back({object.type, static_cast<f32>(LevelFileCoordinate(object.x)),
			                static_cast<f32>(LevelFileCoordinate(object.y))});
	std::sort(kept.begin(), kept.end());
	FUZZ_CHECK(written == kept, "the saved file holds other objects (%zu written, %zu kept)", written.size(),
	           kept.size());

	// and a saved file loads back to itself
	std::vector<Expected> again = EditorLoad(scene, file, saved, prefilled, &result, &freeBefore);
	FUZZ_CHECK(result != EditorLoadResult::NotFound, "the saved file was not found");
	if (result == EditorLoadResult::Loaded)
		FUZZ_CHECK(again == written, "the saved file loads to other objects");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static std::unique_ptr<Tables> sTables = std::make_unique<Tables>();
	static const fs::path          folder = FuzzScratchFolder("level_file");

	FuzzedDataProvider input(data, size);
	const auto   caller    = static_cast<Caller>(input.ConsumeIntegralInRange<uint8_t>(0, 3));
	const u32    prefilled = input.ConsumeIntegralInRange<u32>(0, GAME_OBJ_INST_MAX);
	const u32    keepFree  = input.ConsumeIntegralInRange<u32>(0, 64);
	const std::string bytes = input.ConsumeRemainingBytesAsString();

	if (caller == Caller::Editor)
	{
		EditorLoadAndSave(folder, bytes, prefilled);
		return 0;
	}

	Tables& tables = *sTables;
	gameObjTablesReset(tables);
	const RKVec2 origin{0.0f, 0.0f};
	FuzzFillSlots(tables, 13, prefilled);
	const std::size_t freeBefore = FreeSlots(tables);

	LevelFileRead read;
	read.slots           = tables.sGameObjInstList;
	read.slotsToKeepFree = keepFree;
	read.scales          = caller == Caller::Scene ? std::span<const LevelTypeScale>(kSceneScales)
	                                               : std::span<const LevelTypeScale>(kLevelScales);
	const char* name = caller == Caller::BuiltInLevel ? "Level3.txt"
	                   : caller == Caller::Scene      ? "Main_Menu.txt"
	                                                  : "User.txt";
	std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
	read.file = caller == Caller::BuiltInLevel || caller == Caller::Scene ? fs::path(name) : folder / name;

	std::vector<GameObjInst*> made;
	read.create = [&](u32 type, f32 scale, const RKVec2& pos) -> GameObjInst* {
		FUZZ_CHECK(type < GAME_OBJ_TYPE_NUM, "type %u reached create", type);
		FUZZ_CHECK(scale == LevelTypeScaleOf(read.scales, type), "type %u scale %f", type, scale);
		GameObjInst* inst = gameObjInstCreate(tables, type, scale, &pos, nullptr, 0.0f, nullptr);
		made.push_back(inst);
		return inst;
	};
	// bare names are found in the working directory; libFuzzer's own paths
	// may be relative to the one it started in
	const fs::path started = fs::current_path();
	fs::current_path(folder);
	const LevelFileResult result = LevelFileLoad(read);
	fs::current_path(started);

	FUZZ_CHECK(result.opened, "the file written just now did not open");
	const std::size_t freeAfter = FreeSlots(tables);
	FUZZ_CHECK(freeAfter + result.created == freeBefore, "free %zu + made %u != free before %zu",
	           freeAfter, result.created, freeBefore);
	FUZZ_CHECK(freeAfter >= std::min<std::size_t>(keepFree, freeBefore),
	           "only %zu slots left, %u kept", freeAfter, keepFree);
	// the same objects as the plain reading, in file order, up to the stop
	u32                         outside  = 0;
	const std::vector<Expected> expected = PlainObjects(bytes, &outside);
	FUZZ_CHECK(made.size() <= expected.size(), "%zu made, %zu in the file", made.size(), expected.size());
	if (!result.stoppedFull)
	{
		FUZZ_CHECK(made.size() == expected.size(), "%zu made of %zu without a stop", made.size(), expected.size());
		FUZZ_CHECK(result.skipped == outside, "%u skipped, %u outside 0..99", result.skipped, outside);
	}
	GameObjInst* lastPlayer = nullptr;
	for (std::size_t k = 0; k < made.size(); ++k)
	{
		FUZZ_CHECK(made[k] != nullptr, "object %zu found no slot", k);
		FUZZ_CHECK(TypeOf(tables, *made[k]) == expected[k].type && made[k]->posCurr.x == expected[k].x &&
		               made[k]->posCurr.y == expected[k].y,
		           "object %zu is type %u at (%f, %f), the file says type %u at (%f, %f)", k,
		           TypeOf(tables, *made[k]), made[k]->posCurr.x, made[k]->posCurr.y, expected[k].type,
		           expected[k].x, expected[k].y);
		if (expected[k].type == TYPE_PLAYER)
			lastPlayer = made[k];
	}
	FUZZ_CHECK(result.player == lastPlayer, "the player returned is not the last one made");

	// the state's own instances are made after the file
	const std::size_t own = std::min<std::size_t>(keepFree, freeBefore);
	for (std::size_t k = 0; k < own; ++k)
			FUZZ_CHECK(gameObjInstCreate(tables, kOwnType, 1.0f, &origin, nullptr, 0.0f, nullptr) != nullptr,
			           "the state's instance %zu of %zu found no slot", k + 1, own);
	return 0;
}
