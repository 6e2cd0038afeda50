/*
 * Writes the editor's placed objects to the user-level file named by gUserLevelName, and reads
 * that file back through the shared LevelFileLoad reader with the level scales. Saving first
 * checks the name and the object count, then writes type, x and y lines for each written object in
 * slot order. Loading creates objects through a callback that keeps a single player and counts the
 * players it skips.
 */
#include "editor/EditorLevelFile.h"

#include "core/ObjectTypes.h"
#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "editor/EditorTypes.h"
#include "frontend/GlyphText.h"
#include "levels/LevelFile.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
// The save folder path of the typed name, or nothing for a name that may not
// be saved or loaded (empty, or the progress file's).
std::optional<std::filesystem::path> UserLevelPath()
{
	if (gUserLevelName.empty() || IsReservedLevelName(gUserLevelName))
		return std::nullopt;
	return SaveFilePath(UserLevelFileName(gUserLevelName));
}

// A placed object of the level: not the cursor or the torch hand, which
// comes back with its player.
bool IsWritten(const GameObjInst& inst)
{
	const u32 type = EditorTypeOf(inst);
	return EditorInUse(inst) && inst.isUI == 0 && type != TYPE_CURSOR && type != TYPE_TORCH;
}

void AppendLine(std::string& bytes, int value)
{
	bytes += convertInt(value);
	bytes += "\r\n";
}
}  // namespace

int LevelFileCoordinate(f32 value)
{
	// The range is checked before the cast because casting a float outside the int range is
	// undefined. Worked values: 12.9 gives 12, -12.9 gives -12 and 3e9 gives INT_MAX.
	if (std::isnan(value))
		return 0;
	if (value >= 2147483648.0f)
		return INT_MAX;
	if (value <= -2147483648.0f)
		return INT_MIN;
	return static_cast<int>(value);
}

u32 LevelFileObjectCount(const EditorScene& scene)
{
	u32 count = 0;
	for (const GameObjInst& inst : scene.tables.sGameObjInstList)
		count += IsWritten(inst);
	return count;
}

bool LevelFileFits(const EditorScene& scene)
{
	return LevelFileObjectCount(scene) <= EDITOR_LEVEL_OBJECTS_MAX;
}

std::string LevelFileBytes(const EditorScene& scene)
{
	std::string bytes;
	for (const GameObjInst& inst : scene.tables.sGameObjInstList)
	{
		if (!IsWritten(inst))
			continue;
		const u32 type = EditorTypeOf(inst);
		// Each object takes three lines. For example, a player at (120.7, -40.2) writes 8, 120 and
		// -40, each followed by CR LF.
		AppendLine(bytes, static_cast<int>(type));
		AppendLine(bytes, LevelFileCoordinate(inst.posCurr.x));
		AppendLine(bytes, LevelFileCoordinate(inst.posCurr.y));
	}
	return bytes;
}

bool SaveLevelFile(const EditorScene& scene)
{
	const std::optional<std::filesystem::path> path = UserLevelPath();
	// Both checks come before any file work, so a refused name or an oversized level leaves the
	// old file untouched.
	if (!path || !LevelFileFits(scene))
		return false;
	return SaveFileReplace(*path, LevelFileBytes(scene));
}

EditorLoadResult LoadLevelFile(EditorScene& scene)
{
	const std::optional<std::filesystem::path> path = UserLevelPath();
	if (!path)
		return EditorLoadResult::NotFound;

	LevelFileRead read;
	read.file   = *path;
	read.scales = kLevelScales;
	read.slots  = scene.tables.sGameObjInstList;
	read.slotsToKeepFree = EDITOR_LOAD_SLOTS_KEPT;
	u32 playersSkipped = 0;
	// The lambda captures scene and playersSkipped by reference. It only runs inside LevelFileLoad
	// below, while both are alive.
	read.create = [&scene, &playersSkipped](u32 type, f32 scale, const RKVec2& pos) -> GameObjInst* {
		if (type != TYPE_PLAYER)
			return EditorCreateObject(scene, type, scale, pos, 0);
		// One player, as the palette gives one: the first read is the editor's.
		if (scene.player)
		{
			++playersSkipped;
			return nullptr;
		}
		GameObjInst* player = EditorCreatePlayer(scene, scale, pos, 0.0f, 0);
		// playerPresent is set only when creation returned an object; a null result is still
		// handed back to the reader.
		if (player)
			scene.playerPresent = true;
		return player;
	};
	const LevelFileResult result = LevelFileLoad(read);
	if (!result.opened)
		return EditorLoadResult::NotFound;
	if (playersSkipped > 0)
	{
		std::printf("%s: %u more player(s) skipped; a level has one player.\n", path->filename().string().c_str(),
		            playersSkipped);
		std::fflush(stdout);
	}
	// A file that filled the slots is reported as TooLarge, and the objects read before the stop
	// stay in the scene.
	return result.stoppedFull ? EditorLoadResult::TooLarge : EditorLoadResult::Loaded;
}
