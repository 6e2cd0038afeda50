// The level's pause menu: Esc, the in-game cursor, the menu's instances kept
// on the view, the paused frame and the menu's draw rows. The menu is made of
// ordinary instances of the level; while it is open the rest of the frame
// does not run, so the world stands still.
#include "RKGraphics.h"
#include "RKInput.h"
#include "RKMath.h"
#include "RKSystem.h"
#include "audio/FmodSound.h"
#include "core/GameStateMgr.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "core/TextureHandles.h"
#include "levels/LevelRules.h"

#include <algorithm>

namespace
{
using InstanceOf = GameObjInst* LevelState::*;

// The five buttons in selection order: the selection's value is the index.
enum MenuButton : int
{
	kResume,
	kOptions,
	kLevels,
	kHelp,
	kExit,
	kButtonCount
};

struct ButtonRow
{
	u32            type;
	InstanceOf     inst;
	RKGfxTexture** texture;
};
constexpr ButtonRow kButtons[kButtonCount] = {
	{TYPE_RESUME_BTN, &LevelState::resumeBtn, &RESUME_BTN_TEX},
	{TYPE_OPTION_BTN, &LevelState::optionBtn, &OPTION_BTN_TEX},
	{TYPE_LEVELS_BTN, &LevelState::levelsBtn, &LEVELS_BTN_TEX},
	{TYPE_HELP_BTN, &LevelState::helpBtn, &HELP_BTN_TEX},
	{TYPE_EXIT_BTN, &LevelState::exitBtn, &EXIT_BTN_TEX},
};

// Where each menu instance stays on the view: an offset from the camera.
struct Place
{
	InstanceOf inst;
	RKVec2     offset;
};
constexpr Place kPlaces[] = {
	{&LevelState::resumeBtn, {100.0f, 150.0f}},   {&LevelState::optionBtn, {100.0f, 75.0f}},
	{&LevelState::levelsBtn, {100.0f, 0.0f}},     {&LevelState::helpBtn, {100.0f, -75.0f}},
	{&LevelState::exitBtn, {100.0f, -150.0f}},    {&LevelState::pauseTitle, {-100.0f, 0.0f}},
	{&LevelState::helpScreen, {0.0f, 0.0f}},      {&LevelState::optionMenu, {0.0f, 0.0f}},
	{&LevelState::backBtn, {315.0f, 240.0f}},     {&LevelState::optionFsBtn, {75.0f, 75.0f}},
	{&LevelState::optionVuBtn, {-100.0f, -150.0f}}, {&LevelState::optionVdBtn, {0.0f, -150.0f}},
	{&LevelState::confirmBox, {0.0f, 0.0f}},      {&LevelState::yesBtn, {-75.0f, -100.0f}},
	{&LevelState::noBtn, {75.0f, -100.0f}},
};

// The clickable part of an element. The options' buttons measure theirs with
// the back button's scale rather than their own, so they react only inside an
// area smaller than their pictures.
struct HitBox
{
	InstanceOf inst;
	f32        halfW, halfH;
	bool       byBackScale;  // half-sizes times the back button's scale
};
constexpr HitBox kHitBoxes[] = {
	{&LevelState::resumeBtn, 50.0f, 20.0f, false},   {&LevelState::optionBtn, 50.0f, 20.0f, false},
	{&LevelState::levelsBtn, 50.0f, 20.0f, false},   {&LevelState::helpBtn, 50.0f, 20.0f, false},
	{&LevelState::exitBtn, 50.0f, 20.0f, false},     {&LevelState::cursor, 0.0001f, 0.0001f, false},
	{&LevelState::backBtn, 25.0f, 25.0f, true},      {&LevelState::optionFsBtn, 62.0f, 52.0f, true},
	{&LevelState::optionVuBtn, 42.0f, 30.0f, true},  {&LevelState::optionVdBtn, 42.0f, 30.0f, true},
	{&LevelState::yesBtn, 50.0f, 20.0f, false},      {&LevelState::noBtn, 50.0f, 20.0f, false},
};

// The instances whose transforms the paused frame rebuilds.
bool IsMenuType(u32 type)
{
	switch (type)
	{
	case TYPE_CURSOR:
	case TYPE_HELP_BTN:
	case TYPE_EXIT_BTN:
	case TYPE_RESUME_BTN:
	case TYPE_OPTION_BTN:
	case TYPE_LEVELS_BTN:
	case TYPE_PAUSE_TITLE:
	case TYPE_HELP_SCREEN:
	case TYPE_OPTION_MENU:
	case TYPE_OPTION_FS:
	case TYPE_OPTION_VD:
	case TYPE_OPTION_VU:
	case TYPE_BACK_BTN:
	case TYPE_CONFIRM_BOX:
	case TYPE_YES_BTN:
	case TYPE_NO_BTN: return true;
	default: return false;
	}
}

bool Hovered(const LevelState& level, const GameObjInst& inst)
{
	return TestRectToRectDynamic(&level.cursor->boundingBox, &level.cursor->velCurr, &inst.boundingBox, &inst.velCurr);
}

// A click on an element: the left button newly pressed with the cursor on it.
bool Clicked(const LevelState& level, InstanceOf inst)
{
	return RKInputCheckTriggered(RK_VK_LBUTTON) && Hovered(level, *(level.*inst));
}

void HitBoxesUpdate(LevelState& level)
{
	const f32 backScale = level.backBtn->scale;
	for (const HitBox& box : kHitBoxes)
	{
		if (!(level.*box.inst))
			continue;  // a menu without the exit confirmation
		GameObjInst& inst  = *(level.*box.inst);
		const f32    halfW = box.byBackScale ? box.halfW * backScale : box.halfW;
		const f32    halfH = box.byBackScale ? box.halfH * backScale : box.halfH;
		inst.boundingBox.min = RKVec2{inst.posCurr.x - halfW, inst.posCurr.y - halfH};
		inst.boundingBox.max = RKVec2{inst.posCurr.x + halfW, inst.posCurr.y + halfH};
	}
}

// Paused frame step 3: the first main button clicked acts.
void MainButtons(LevelState& level, const LevelPauseMenuData& menu)
{
	if (level.helpOpen || level.optionsOpen || level.confirmOpen)
		return;
	if (Clicked(level, &LevelState::resumeBtn))
		level.paused = false;
	else if (Clicked(level, &LevelState::levelsBtn))
		gGameStateNext = GS_LEVEL_SELECT;
	else if (Clicked(level, &LevelState::exitBtn))
	{
		if (!menu.exitConfirmation)
		{
			gGameStateNext = GS_MENU;
			return;
		}
		level.confirmOpen = true;
		RKInputUpdate();  // the click is used up: nothing else this frame sees it
	}
	else if (Clicked(level, &LevelState::helpBtn))
		level.helpOpen = true;
}

// Paused frame step 4. The full-screen button lies under OPTIONS, so the
// click that opens the panel is not tested against it.
void Options(LevelState& level)
{
	if (level.helpOpen || level.confirmOpen)
		return;
	if (!level.optionsOpen)
	{
		if (Clicked(level, &LevelState::optionBtn))
			level.optionsOpen = true;
		return;
	}
	if (Clicked(level, &LevelState::optionFsBtn))
		RKToogleFullScreen(gRKSysFullScreen ? 0 : 1);
	else if (Clicked(level, &LevelState::optionVuBtn))
		FmodSound::IncreaseVolume();
	else if (Clicked(level, &LevelState::optionVdBtn))
		FmodSound::DecreaseVolume();
}

// Paused frame step 5.
void Back(LevelState& level)
{
	if (level.helpOpen && !level.optionsOpen && !level.confirmOpen && Clicked(level, &LevelState::backBtn))
		level.helpOpen = false;
	if (level.optionsOpen && !level.confirmOpen && !level.helpOpen && Clicked(level, &LevelState::backBtn))
		level.optionsOpen = false;
}

// Paused frame step 6.
void Confirmation(LevelState& level)
{
	if (!level.confirmOpen)
		return;
	if (Clicked(level, &LevelState::yesBtn))
		gGameStateNext = GS_MENU;
	else if (Clicked(level, &LevelState::noBtn))
		level.confirmOpen = false;
}

// Paused frame steps 7 and 8: the keys step the selection without wrapping;
// a button under the cursor then chooses it, whatever the keys did.
void Selection(LevelState& level)
{
	int& selection = level.menuSelection;
	if ((RKInputCheckTriggered('A') || RKInputCheckTriggered('W')) && selection - 1 >= 0)
		selection -= 1;
	else if ((RKInputCheckTriggered('D') || RKInputCheckTriggered('S')) && selection + 1 < kButtonCount)
		selection += 1;

	for (int button = 0; button < kButtonCount; ++button)
		if (Hovered(level, *(level.*kButtons[button].inst)))
		{
			selection = button;
			break;
		}
}

// Paused frame step 9. Enter acts only on the bare menu: with help or options
// open it could resume play under a panel that no longer closes, or open both
// panels with neither back button working. EXIT by Enter asks nothing.
void Enter(LevelState& level)
{
	if (!RKInputCheckTriggered(RK_VK_RETURN) || level.helpOpen || level.optionsOpen || level.confirmOpen)
		return;
	switch (level.menuSelection)
	{
	case kResume: level.paused = false; break;
	case kOptions: level.optionsOpen = true; break;
	case kLevels: gGameStateNext = GS_LEVEL_SELECT; break;
	case kHelp: level.helpOpen = true; break;
	case kExit: gGameStateNext = GS_MENU; break;
	default: break;
	}
}

bool IsButtonOrCursor(u32 type)
{
	return type == TYPE_CURSOR || std::ranges::any_of(kButtons, [type](const ButtonRow& b) { return b.type == type; });
}

// Paused frame step 10: the menu drawn upright in either gravity, unzoomed.
// A lighter menu rebuilds only the buttons and the cursor: its panels keep
// the transforms of the last frame of play.
void MenuTransforms(LevelState& level, const LevelPauseMenuData& menu)
{
	for (GameObjInst& inst : level.tables.sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		const u32 type = inst.pObject->type;
		if (menu.rebuildsPanels ? !IsMenuType(type) : !IsButtonOrCursor(type))
			continue;
		RKMtx33 trans, rot, scale;
		RKMtx33Trans(&trans, inst.posCurr.x, inst.posCurr.y);
		RKMtx33Rot(&rot, inst.dirCurr);
		RKMtx33Scale(&scale, inst.scale, inst.scale);
		RKMtx33Concat(&rot, &rot, &scale);
		RKMtx33Concat(&inst.transform, &trans, &rot);
	}
}
}  // namespace

void LevelPauseMenuPlace(LevelState& level, const LevelData&)
{
	// Help and options close only by their back button, the confirmation only
	// by its answer: left open over play it could not be answered.
	const bool escRefused = level.helpOpen || level.optionsOpen || level.confirmOpen;
	if (RKInputCheckTriggered(RK_VK_ESCAPE) && !escRefused)
		level.paused = !level.paused;

	// The mouse in world units; the camera is still the previous frame's.
	int mouseX = 0, mouseY = 0;
	RKInputGetCursorPosition(&mouseX, &mouseY);
	level.cursor->posCurr =
		RKVec2{RKGfxGetWinMinX() + static_cast<f32>(mouseX), RKGfxGetWinMaxY() - static_cast<f32>(mouseY)};

	f32 camX = 0.0f, camY = 0.0f;
	RKGfxGetCamPosition(&camX, &camY);
	for (const Place& place : kPlaces)
		if (GameObjInst* inst = level.*place.inst)
			inst->posCurr = RKVec2{camX + place.offset.x, camY + place.offset.y};
}

void LevelPauseMenuFrame(LevelState& level, const LevelData& data)
{
	const LevelPauseMenuData& menu = data.pauseMenu;
	if (!data.audioFullWhilePaused)
		FmodSound::UpdatePaused();  // the music at half volume
	HitBoxesUpdate(level);
	// Each step sees the flags the ones before it changed.
	MainButtons(level, menu);
	Options(level);
	Back(level);
	Confirmation(level);
	Selection(level);
	Enter(level);
	MenuTransforms(level, menu);
}

bool LevelPauseMenuDrawRow(const LevelState& level, const LevelData& data, const GameObjInst& inst,
                           RKGfxTexture*& texture, f32& opacity)
{
	const bool menuShown = level.paused && !level.confirmOpen;
	const bool panelOpen = level.helpOpen || level.optionsOpen;
	// a panel's control at full opacity, or lit only under the cursor
	auto lit = [&](bool shown) { return !shown ? 0.0f : !data.pauseMenu.hoverLights || Hovered(level, inst) ? 1.0f : 0.3f; };
	const u32  type      = inst.pObject->type;
	for (int button = 0; button < kButtonCount; ++button)
		if (type == kButtons[button].type)
		{
			texture = *kButtons[button].texture;
			opacity = !menuShown ? 0.0f : button == level.menuSelection ? 1.0f : 0.3f;
			return true;
		}
	switch (type)
	{
	case TYPE_BLACKSCREEN:
		texture = BlackScreen_TEX;
		opacity = level.paused ? 0.5f : 0.0f;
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
		opacity = lit(panelOpen);
		return true;
	case TYPE_OPTION_FS:
	case TYPE_OPTION_VU:
	case TYPE_OPTION_VD:
		texture = type == TYPE_OPTION_FS ? Option_FS_TEX : type == TYPE_OPTION_VU ? Option_VU_TEX : Option_VD_TEX;
		opacity = lit(level.optionsOpen);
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
