// Gloam-Wend. The program reads no command line: everything starts from the
// working directory, where the game's files are.
#include "GameStateTable.h"
#include "Platform.h"
#include "core/GameMain.h"

int main()
{
	rkplat::ProcessStart();
	GameStateMgrUseTable(gGameStateTable);
	return GameMain();
}
