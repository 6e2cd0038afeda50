// The one reader of level files. Every state that shows a level (the built-in
// levels, the user level, the main menu, the credits, the editor's LOAD) reads
// its file here and names only its file, its scales, how it creates an object
// and how many slots it needs after the file.
//
// Format: no header; each object is three lines (type id, x, y), each a
// decimal integer. CR LF and bare LF both end a line. A line's value is its
// leading integer: white space skipped, an optional sign, the digits up to the
// first other character; a line without digits reads 0; values saturate at
// the int range. A line longer than 999 characters is read as several lines of
// at most 999. An incomplete last group makes nothing.
//
// Bad input never ends the program:
// - a group whose type id is outside 0..99 is skipped; one console line per
//   file gives the count;
// - reading stops while the slot table still has `slotsToKeepFree` free slots
//   (the instances the state creates after the file), with one console line;
//   objects past the stop, a player among them, are not made;
// - a file that cannot be opened makes nothing and prints nothing: the caller
//   knows what to say (see LevelFileResult::opened).
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"
#include "core/ObjectTypes.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

// A scale that differs from 1 for one type id.
struct LevelTypeScale
{
	u32 type;
	f32 scale;
};

// The built-in levels, the user level and the editor.
inline constexpr LevelTypeScale kLevelScales[] = {
	{TYPE_PLAYER, 50.0f}, {TYPE_ZOOM, 30.0f}, {TYPE_PORTAL, 55.0f}, {TYPE_BATTERYP, 40.0f}};
// The main menu and the credits: the battery pickup keeps scale 1.
inline constexpr LevelTypeScale kSceneScales[] = {{TYPE_PLAYER, 50.0f}, {TYPE_ZOOM, 30.0f}, {TYPE_PORTAL, 55.0f}};

// The scale of `type` in `scales`, 1 when it is not listed.
f32 LevelTypeScaleOf(std::span<const LevelTypeScale> scales, u32 type);

struct LevelFileRead
{
	// A bare name ("Level1.txt") is found in the working directory without
	// regard to case; a path with a folder (a user level in the save folder)
	// is opened as it stands.
	std::filesystem::path file;
	std::span<const LevelTypeScale> scales;
	// Creates one object at its position with zero velocity, direction 0 and
	// the zero vector; returns the instance, or null when it could not. The
	// editor's callback may create a torch beside a player.
	std::function<GameObjInst*(u32 type, f32 scale, const RKVec2& pos)> create;
	// The state's instance slots, to count the free ones.
	std::span<const GameObjInst> slots;
	// Free slots that must remain when reading stops.
	u32 slotsToKeepFree = 0;
};

struct LevelFileResult
{
	bool         opened  = false;
	u32          created = 0;        // objects made
	u32          skipped = 0;        // groups with a type id outside 0..99
	bool         stoppedFull = false;
	GameObjInst* player  = nullptr;  // the last player made, null if none
};

LevelFileResult LevelFileLoad(const LevelFileRead& read);

// The leading integer of one line, as the reader takes it (saturating).
int LevelFileLineValue(const std::string& line);
