// The level bench: the game's own start-up and main loop entered at one
// built-in level, with the real clock, mouse and keyboard. Built with the
// tests, never part of the game.
//
//   level_bench <level 1..6> [level file]
//
// Runs in a fresh folder under the system's temporary folder holding links
// to every asset and the level file (the room fixture by default) under the
// level's own name. F1 switches between full screen and the window; the
// close box ends the bench.
#include "GameStateTable.h"
#include "RKSystem.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
fs::path gBenchDir;

// Also when a state the bench lacks (the level select) ends the program.
void RemoveBenchDir()
{
	std::error_code ec;
	fs::remove_all(gBenchDir, ec);
}
}  // namespace

int main(int argc, char** argv)
{
	const int level = argc > 1 ? std::atoi(argv[1]) : 0;
	if (level < 1 || level > 6)
	{
		std::fprintf(stderr, "usage: %s <level 1..6> [level file]\n", argv[0]);
		return 2;
	}
	const fs::path file = argc > 2 ? fs::absolute(argv[2]) : fs::path(GW_SOURCE_DIR) / "tests/programs/level_bench/Room.txt";
	if (!fs::is_regular_file(file))
	{
		std::fprintf(stderr, "%s: no such level file\n", file.c_str());
		return 2;
	}
	const std::string levelFile = "Level" + std::to_string(level) + ".txt";
	const fs::path    dir       = fs::temp_directory_path() / ("gw_level_bench_" + std::to_string(getpid()));
	fs::create_directories(dir);
	gBenchDir = dir;
	std::atexit(RemoveBenchDir);
	for (const fs::directory_entry& entry : fs::directory_iterator(GW_ASSET_DIR))
		if (entry.path().filename() != levelFile)
			fs::create_symlink(entry.path(), dir / entry.path().filename());
	fs::copy_file(file, dir / levelFile);
	fs::current_path(dir);

	int code = 1;
	GameStateMgrUseTable(gGameStateTable);
	if (GameStartUp())
	{
		GameStateMgrInit(GS_LEVEL_0 + static_cast<u32>(level - 1));
		GameMainLoop();
		RKSysExit();
		code = 0;
	}
	return code;
}
