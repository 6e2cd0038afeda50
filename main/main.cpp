// Gloam-Wend. The program reads no command line: everything starts from the
// working directory, where the game's files are.
#include "core/GameMain.h"

int main()
{
	return GameMain();
}
