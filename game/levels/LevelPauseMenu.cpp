// The level's pause menu: its frame steps and the draw rows of its instances.
#include "core/RectTest.h"
#include "core/TextureHandles.h"
#include "levels/LevelRules.h"
#include "levels/LevelTypes.h"

void LevelPauseMenuPlace(LevelState&, const LevelData&)
{
	// Esc, the cursor and the menu's placement come with the pause menu.
}

void LevelPauseMenuFrame(LevelState&, const LevelData&)
{
	// The paused frame comes with the pause menu.
}

namespace
{
bool Hovered(const LevelState& level, const GameObjInst& inst)
{
	return TestRectToRectDynamic(&level.cursor->boundingBox, &level.cursor->velCurr, &inst.boundingBox, &inst.velCurr);
}

// Index of each pause button in the menu's selection order.
int ButtonIndex(u32 type)
{
	switch (type)
	{
	case TYPE_RESUME_BTN: return 0;
	case TYPE_OPTION_BTN: return 1;
	case TYPE_LEVELS_BTN: return 2;
	case TYPE_HELP_BTN: return 3;
	default: return 4;  // TYPE_EXIT_BTN
	}
}
}  // namespace

bool LevelPauseMenuDrawRow(const LevelState& level, const GameObjInst& inst, RKGfxTexture*& texture, f32& opacity)
{
	const bool menuShown = level.paused && !level.confirmOpen;
	const bool panelOpen = level.helpOpen || level.optionsOpen;
	const u32  type      = inst.pObject->type;
	switch (type)
	{
	case TYPE_BLACKSCREEN:
		texture = BlackScreen_TEX;
		opacity = level.paused ? 0.5f : 0.0f;
		return true;
	case TYPE_RESUME_BTN:
	case TYPE_OPTION_BTN:
	case TYPE_LEVELS_BTN:
	case TYPE_HELP_BTN:
	case TYPE_EXIT_BTN:
		texture = type == TYPE_RESUME_BTN   ? RESUME_BTN_TEX
		          : type == TYPE_OPTION_BTN ? OPTION_BTN_TEX
		          : type == TYPE_LEVELS_BTN ? LEVELS_BTN_TEX
		          : type == TYPE_HELP_BTN   ? HELP_BTN_TEX
		                                    : EXIT_BTN_TEX;
		opacity = !menuShown ? 0.0f : ButtonIndex(type) == level.menuSelection ? 1.0f : 0.3f;
		return true;
	case TYPE_PAUSE_TITLE:
		texture = PAUSE_TEX;
		opacity = menuShown ? 1.0f : 0.0f;
		return true;
	case TYPE_HELP_SCREEN:
		texture = HELP_SCREEN_TEX;
		opacity = level.helpOpen ? 1.0f : 0.0f;
		return true;
	case TYPE_OPTION_MENU:
		texture = Option_Menu_TEX;
		opacity = level.optionsOpen ? 1.0f : 0.0f;
		return true;
	case TYPE_BACK_BTN:
		texture = BACK_TEX;
		opacity = !panelOpen ? 0.0f : Hovered(level, inst) ? 1.0f : 0.3f;
		return true;
	case TYPE_OPTION_FS:
	case TYPE_OPTION_VU:
	case TYPE_OPTION_VD:
		texture = type == TYPE_OPTION_FS ? Option_FS_TEX : type == TYPE_OPTION_VU ? Option_VU_TEX : Option_VD_TEX;
		opacity = !level.optionsOpen ? 0.0f : Hovered(level, inst) ? 1.0f : 0.3f;
		return true;
	case TYPE_CONFIRM_BOX:
		texture = AreYouSureTEX;
		opacity = level.confirmOpen ? 1.0f : 0.0f;
		return true;
	case TYPE_YES_BTN:
	case TYPE_NO_BTN:
		texture = type == TYPE_YES_BTN ? Yes_btn_TEX : No_btn_TEX;
		opacity = !level.confirmOpen ? 0.0f : Hovered(level, inst) ? 1.0f : 0.3f;
		return true;
	case TYPE_CURSOR:
		texture = cursorTEX;
		opacity = level.paused ? 1.0f : 0.0f;
		return true;
	default: return false;
	}
}
