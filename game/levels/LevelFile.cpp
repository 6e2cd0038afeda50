/*
 * Turns a level file into objects. The whole file is read in one pass and split into lines. Every
 * three lines become one object, with a type id and integer x and y, which is created through the
 * caller's callback. Before each creation the caller's slot table is counted, so reading stops
 * while the slots the caller still needs are free. Skipped groups and an early stop each print one
 * console line per file; a file that cannot be read returns with `opened` false and prints
 * nothing.
 */
#include "levels/LevelFile.h"

#include "Platform.h"
#include "core/ObjectTypes.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace
{
constexpr std::size_t kMaxLineLength = 999;  // the rest of a longer line is the next line

bool isBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits the bytes into lines: LF ends a line and a CR right before it goes
// with it; a line end right after a full 999-character piece ends that piece.
std::vector<std::string> splitLines(const std::string& bytes)
{
	std::vector<std::string> lines;
	std::string              line;
	bool                     pieceJustFull = false;  // a full piece was cut off just before
	for (std::size_t i = 0; i < bytes.size(); ++i)
	{
		const char c = bytes[i];
		// A CR that is not directly followed by LF stays in the line as an ordinary character.
		const bool crlf = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
		if (c == '\n' || crlf)
		{
			if (crlf)
				++i;
			// A line end right after a cut piece adds no empty line. For example, a 999-character
			// line followed by LF gives one line, and a 1000-character line gives pieces of 999
			// and 1.
			if (!(line.empty() && pieceJustFull))
				lines.push_back(line);
			line.clear();
			pieceJustFull = false;
			continue;
		}
		line.push_back(c);
		pieceJustFull = false;
		if (line.size() == kMaxLineLength)
		{
			lines.push_back(line);
			line.clear();
			pieceJustFull = true;
		}
	}
	// A last line without a line end still counts; after a final LF the line is empty, so nothing
	// extra is added.
	if (!line.empty())
		lines.push_back(line);
	return lines;
}

std::size_t freeSlots(std::span<const GameObjInst> slots)
{
	// A slot counts as free only when its flag is exactly zero.
	return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(),
	                                              [](const GameObjInst& inst) { return inst.flag == 0; }));
}

// False when the file cannot be opened or read (a folder in its place too).
bool readWholeFile(const std::filesystem::path& path, std::string& bytes)
{
	std::FILE* file = std::fopen(path.c_str(), "rb");
	if (!file)
		return false;
	char        buffer[4096];
	std::size_t got;
	while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
		bytes.append(buffer, got);
	// `fread` returns 0 both at the end of the file and on an error, so `ferror` tells the two
	// apart.
	const bool failed = std::ferror(file) != 0;
	std::fclose(file);
	return !failed;
}

std::filesystem::path resolve(const std::filesystem::path& file)
{
	// A path with a folder is used as given; only a bare name goes through the asset lookup.
	if (file.has_parent_path())
		return file;
	return rkplat::FindAssetFile(file.string());
}
}  // namespace

f32 LevelTypeScaleOf(std::span<const LevelTypeScale> scales, u32 type)
{
	for (const LevelTypeScale& entry : scales)
		if (entry.type == type)
			return entry.scale;
	return 1.0f;
}

int LevelFileLineValue(const std::string& line)
{
	std::size_t i = 0;
	while (i < line.size() && isBlank(line[i]))
		++i;
	bool negative = false;
	if (i < line.size() && (line[i] == '-' || line[i] == '+'))
	{
		negative = line[i] == '-';
		++i;
	}
	long long value = 0;  // magnitude, held within INT_MAX + 1
	for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
		value = std::min<long long>(value * 10 + (line[i] - '0'), static_cast<long long>(INT_MAX) + 1);
	if (negative)
		return static_cast<int>(-value);
	return static_cast<int>(std::min<long long>(value, INT_MAX));
}

LevelFileResult LevelFileLoad(const LevelFileRead& read)
{
	LevelFileResult result;
	const std::filesystem::path path = resolve(read.file);
	std::string                 bytes;
	if (!readWholeFile(path, bytes))
		return result;
	result.opened = true;

	const std::vector<std::string> lines = splitLines(bytes);
	for (std::size_t first = 0; first + 3 <= lines.size(); first += 3)
	{
		const int type = LevelFileLineValue(lines[first]);
		const RKVec2 pos{static_cast<f32>(LevelFileLineValue(lines[first + 1])),
		                 static_cast<f32>(LevelFileLineValue(lines[first + 2]))};
		// A bad group still uses up its three lines, so the groups after it stay aligned.
		if (type < 0 || type >= static_cast<int>(GAME_OBJ_TYPE_NUM))
		{
			++result.skipped;
			continue;
		}
		// Creation goes on only while the free count is above the reserve. With a reserve of 34
		// and 34 free slots, reading stops before this group.
		if (freeSlots(read.slots) <= read.slotsToKeepFree)
		{
			result.stoppedFull = true;
			break;
		}
		const u32    typeId = static_cast<u32>(type);
		GameObjInst* inst   = read.create(typeId, LevelTypeScaleOf(read.scales, typeId), pos);
		if (inst)
			++result.created;
		// `player` takes the result of the latest player-type group, null included, whether or not
		// it was counted as created.
		if (typeId == TYPE_PLAYER)
			result.player = inst;
	}

	// Messages use the requested file's name, not the resolved path.
	const std::string name = read.file.filename().string();
	if (result.skipped > 0)
		std::printf("%s: %u object(s) with a type id outside 0..99 skipped.\n", name.c_str(), result.skipped);
	if (result.stoppedFull)
		std::printf("%s: too many objects; reading stopped after %u.\n", name.c_str(), result.created);
	if (result.skipped > 0 || result.stoppedFull)
		std::fflush(stdout);
	return result;
}
