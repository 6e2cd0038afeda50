// The built program run as a player runs it from a shell, its output going to
// a pipe: lines reach the pipe while it runs, and Ctrl+C or `kill` close it.
#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <string>

#include "support/RunningProgram.h"
#include "support/ScratchFolder.h"

namespace
{

class ProgramSignal : public ::testing::TestWithParam<int>
{
};

// Ctrl+C (SIGINT) and SIGTERM close the game as its close box does: the main
// loop ends after the frame, the state's Free and Unload run, the engine shuts
// down and the program exits normally.
TEST_P(ProgramSignal, ClosesTheGameAsItsCloseBoxDoes)
{
	ScratchFolder  home("program_signal");
	RunningProgram game(GW_BINARY_DIR "/GloamWend", GW_ASSET_DIR,
	                    {{"HOME", home.path().string()}, {"XDG_CONFIG_HOME", ""}, {"SDL_AUDIODRIVER", "dummy"}});
	ASSERT_TRUE(game.started());

	// the renderer's line comes while the game runs, not when it ends
	std::optional<std::string> line;
	do
		line = game.ReadLine(60.0);
	while (line && *line != "Graphics: OpenGL");
	ASSERT_TRUE(line) << "no renderer line while the game runs; it wrote:\n" << game.output() << game.errors();

	game.Signal(GetParam());
	ASSERT_TRUE(game.WaitForEnd(60.0)) << "still running after the signal; it wrote:\n" << game.output() << game.errors();
	EXPECT_EQ(game.endSignal(), 0);
	EXPECT_EQ(game.exitCode(), 0) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(CtrlCAndKill, ProgramSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
	                         return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
