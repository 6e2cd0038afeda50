// What the fuzz targets share: an invariant check that libFuzzer reports as a
// crash (and saves the input that broke it), and a scratch folder per process.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameObject.h"

#define FUZZ_CHECK(condition, ...)                                                     \
	do                                                                                 \
	{                                                                                  \
		if (!(condition))                                                              \
		{                                                                              \
			std::fprintf(stderr, "invariant broken at %s:%d: %s\n  ", __FILE__, __LINE__, \
			             #condition);                                                  \
			std::fprintf(stderr, __VA_ARGS__);                                         \
			std::fprintf(stderr, "\n");                                                \
			std::abort();                                                              \
		}                                                                              \
	} while (false)

// A fresh folder in the temporary directory for this process, made once and
// left for the system to clean (libFuzzer ends the process with _exit).
inline const std::filesystem::path& FuzzScratchFolder(const char* target)
{
	static const std::filesystem::path folder = [target] {
		std::filesystem::path path = std::filesystem::temp_directory_path() /
		                             (std::string("gw_") + target + "_" + std::to_string(getpid()));
		std::filesystem::remove_all(path);
		std::filesystem::create_directories(path);
		return path;
	}();
	return folder;
}

// Takes the first `count` free slots for instances of `type`, as that many
// creations would, without their search from slot 0 each time.
template <u32 TypeMax>
void FuzzFillSlots(GameObjTables<TypeMax>& tables, u32 type, u32 count)
{
	for (GameObjInst& inst : tables.sGameObjInstList)
	{
		if (count == 0)
			return;
		if (inst.flag != 0)
			continue;
		inst         = GameObjInst{};
		inst.pObject = &tables.sGameObjList[type];
		inst.flag    = INST_FLAG_ACTIVE;
		inst.scale   = 1.0f;
		--count;
	}
}
