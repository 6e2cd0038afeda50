// The program's start-up, main loop and end. main() gives the manager the
// game's state table and calls GameMain; tests run the same code with a
// state table of their own.
#pragma once

#include "RKTypes.h"

// Seconds of the last completed frame, at most kFrameTimeMax: the time step
// of every Update. 0 until the first frame has ended; written by the main
// loop only.
extern f32 gFrameTime;

// The longest step handed to the states: a longer frame (the process
// stopped, a window dragged) slows the game instead. The fastest fall in a
// level, ceiling to floor (about 860 units/s), moves 19.2 units in 1/45 s,
// less than the 20 of the thinnest platform, so it cannot pass through one.
constexpr f64 kFrameTimeMax = 1.0 / 45.0;

// The length of the frame that ended last, at most kFrameTimeMax.
f64 CappedFrameTime();

// Audio, engine, window title, full screen, black background, then the
// state manager at the splash screen. False when the engine could not start
// its renderer or input (a line on the console says so).
bool GameStartUp();

// One pass per state entered (bind and Load, Init, frames, Free and Unload)
// until a state or the close box asks for GS_QUIT.
void GameMainLoop();

// Start-up, the main loop, then the engine's shut-down. The program's exit
// code: 0 after a normal end, 1 when the engine could not start.
int GameMain();
