// The black fade of the menu screens, written once: each screen keeps its
// own opacity and fade state and passes its fade-out codes as data.
//
// Fade state: 0 fading in, 1 idle; any code of the screen's table fades out
// toward that code's state. Both steps move 0.01 a frame, whatever the frame
// time, so a full fade lasts 101 frames (single precision stops the hundredth
// step just short of the end).
#pragma once

#include "RKTypes.h"

#include <span>

constexpr int FADE_STATE_IN   = 0;
constexpr int FADE_STATE_IDLE = 1;

// One fade-out code of a screen and the state its end starts.
struct FadeTarget
{
	int code;
	u32 nextState;
};

// While `state` is FADE_STATE_IN and the screen is not clear yet, lightens
// it by one step; once clear the state becomes idle. Returns the opacity.
f32 FadeIn(f32& opacity, int& state);

// While `code` is in `targets`, darkens the screen by one step; once black,
// gGameStateNext takes the code's state and the code returns to
// FADE_STATE_IN. Any other code changes nothing. Returns the opacity.
f32 FadeOut(f32& opacity, int& code, std::span<const FadeTarget> targets);
