// A level replay: the input a player gives a level, written as text.
//
// One line per frame whose input changes: `frame event...`, `#` starts a
// comment. Events: `+KEY` (pressed), `-KEY` (released), KEY one of
// A D W S SPACE ENTER ESC 0 LMB, and `@x,y` (the cursor, in view pixels).
// Frame 1 is the level's first; a line's events arrive with the previous
// frame's closing pump, so the first line may be frame 2. Frames rise from
// line to line; a key is pressed only while up and released only while down.
#pragma once

#include "PlatformTesting.h"
#include "PlatformTypes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace replay
{
using rkplat::testing::KeyEvent;
using rkplat::testing::ScriptedPump;

constexpr int kViewWidth  = 800;
constexpr int kViewHeight = 600;

struct ReplayLine
{
	int                                frame = 0;
	std::vector<KeyEvent>              keys;
	std::optional<std::pair<int, int>> cursor;
};

struct Replay
{
	std::vector<ReplayLine> lines;  // frames rising

	int LastFrame() const { return lines.empty() ? 1 : lines.back().frame; }

	// The pump each frame's Update sees, by frame.
	std::map<int, ScriptedPump> Pumps(int shift = 0) const
	{
		std::map<int, ScriptedPump> pumps;
		for (const ReplayLine& line : lines)
		{
			ScriptedPump& pump = pumps[line.frame + shift];
			pump.keys.insert(pump.keys.end(), line.keys.begin(), line.keys.end());
			if (line.cursor)
				pump.cursor = line.cursor;
		}
		return pumps;
	}
};

struct ReplayParse
{
	std::optional<Replay> replay;  // set when every line was good
	std::string           error;   // "line N: why" otherwise
};

struct ReplayKeyName
{
	const char* name;
	u8          key;
};
inline constexpr ReplayKeyName kReplayKeys[] = {
	{"A", 'A'},           {"D", 'D'},             {"W", 'W'},
	{"S", 'S'},           {"SPACE", RK_VK_SPACE}, {"ENTER", RK_VK_RETURN},
	{"ESC", RK_VK_ESCAPE}, {"0", '0'},            {"LMB", RK_VK_LBUTTON},
};

namespace detail
{
inline std::optional<int> WholeInt(std::string_view text)
{
	int value = 0;
	const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
	if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
		return std::nullopt;
	return value;
}

inline std::vector<std::string_view> Words(std::string_view text)
{
	std::vector<std::string_view> words;
	std::size_t at = 0;
	while (at < text.size())
	{
		const std::size_t start = text.find_first_not_of(" \t", at);
		if (start == std::string_view::npos)
			break;
		std::size_t end = text.find_first_of(" \t", start);
		if (end == std::string_view::npos)
			end = text.size();
		words.push_back(text.substr(start, end - start));
		at = end;
	}
	return words;
}
}  // namespace detail

inline ReplayParse ReplayParseText(std::string_view text)
{
	Replay         replay;
	std::map<u8, bool> down;
	int            lineNumber = 0;
	std::size_t    at = 0;
	auto fail = [&lineNumber](const std::string& why) {
		return ReplayParse{std::nullopt, "line " + std::to_string(lineNumber) + ": " + why};
	};
	while (at < text.size())
	{
		std::size_t end = text.find('\n', at);
		if (end == std::string_view::npos)
			end = text.size();
		std::string_view line = text.substr(at, end - at);
		at = end + 1;
		++lineNumber;
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
			line = line.substr(0, hash);
		const std::vector<std::string_view> words = detail::Words(line);
		if (words.empty())
			continue;

		const std::optional<int> frame = detail::WholeInt(words[0]);
		if (!frame)
			return fail("\"" + std::string(words[0]) + "\" is not a frame number");
		if (*frame < 2)
			return fail("frame " + std::to_string(*frame) + ": input arrives from frame 2 on");
		if (!replay.lines.empty() && *frame <= replay.lines.back().frame)
			return fail("frame " + std::to_string(*frame) + " does not come after frame " +
			            std::to_string(replay.lines.back().frame));
		if (words.size() < 2)
			return fail("frame " + std::to_string(*frame) + " has no event");

		ReplayLine parsed;
		parsed.frame = *frame;
		for (std::size_t w = 1; w < words.size(); ++w)
		{
			const std::string_view event = words[w];
			if (event[0] == '@')
			{
				const std::size_t comma = event.find(',');
				const std::optional<int> x = detail::WholeInt(event.substr(1, comma == std::string_view::npos ? 0 : comma - 1));
				const std::optional<int> y = comma == std::string_view::npos ? std::nullopt : detail::WholeInt(event.substr(comma + 1));
				if (!x || !y)
					return fail("\"" + std::string(event) + "\" is not a cursor position @x,y");
				if (*x < 0 || *x >= kViewWidth || *y < 0 || *y >= kViewHeight)
					return fail("\"" + std::string(event) + "\" is outside the 800 by 600 view");
				if (parsed.cursor)
					return fail("two cursor positions in one frame");
				parsed.cursor = std::make_pair(*x, *y);
				continue;
			}
			if (event[0] != '+' && event[0] != '-')
				return fail("\"" + std::string(event) + "\" is not an event (+KEY, -KEY or @x,y)");
			const bool             press = event[0] == '+';
			const std::string_view name  = event.substr(1);
			const ReplayKeyName*   found = nullptr;
			for (const ReplayKeyName& key : kReplayKeys)
				if (name == key.name)
					found = &key;
			if (!found)
				return fail("\"" + std::string(name) + "\" is not a key (A D W S SPACE ENTER ESC 0 LMB)");
			if (down[found->key] == press)
				return fail(std::string(found->name) + (press ? " is already down" : " is not down"));
			down[found->key] = press;
			parsed.keys.push_back(KeyEvent{found->key, press});
		}
		replay.lines.push_back(std::move(parsed));
	}
	return ReplayParse{std::move(replay), ""};
}

// The same replay with every line moved by up to `most` frames either way,
// from a seed; lines keep their order and stay from frame 2 on.
inline Replay ReplayShifted(const Replay& original, std::uint32_t seed, int most)
{
	Replay        moved = original;
	std::uint32_t state = seed * 2654435761u + 1u;
	int           previous = 1;
	for (ReplayLine& line : moved.lines)
	{
		state = state * 1664525u + 1013904223u;  // a small LCG: the same moves on every platform
		const int shift = static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * most + 1)) - most;
		line.frame = std::max({line.frame + shift, previous + 1, 2});
		previous = line.frame;
	}
	return moved;
}
}  // namespace replay
