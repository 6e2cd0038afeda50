#include "frontend/Fade.h"

#include "core/GameStateMgr.h"

namespace
{
constexpr f32 FADE_STEP = 0.01f;
}

f32 FadeIn(f32& opacity, int& state)
{
	if (opacity > 0.0f && state == FADE_STATE_IN)
	{
		opacity -= FADE_STEP;
		if (opacity <= 0.0f)
		{
			opacity = 0.0f;
			state = FADE_STATE_IDLE;
		}
	}
	return opacity;
}

f32 FadeOut(f32& opacity, int& code, std::span<const FadeTarget> targets)
{
	for (const FadeTarget& target : targets)
	{
		if (target.code != code)
			continue;
		if (opacity < 1.0f)
			opacity += FADE_STEP;
		// also when the fade began black: it ends at once instead of never
		if (opacity >= 1.0f)
		{
			gGameStateNext = target.nextState;
			code = FADE_STATE_IN;
		}
		break;
	}
	return opacity;
}
