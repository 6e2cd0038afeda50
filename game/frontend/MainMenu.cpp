/*
 * Runs the main menu as a game state. Load builds one mesh per object type and loads the textures;
 * Init creates the instances (a background, the scene file's, then the menu's own); Update runs
 * one frame; Draw renders the active instances; Free and Unload undo Init and Load. All state
 * lives in file statics shared by these calls, so Init resets every one of them. Each Update keeps
 * a fixed order: cursor, fades, walking, menu choice, torch aim, pop-up, movement, boxes,
 * collision, transforms, then the quit box. The player picks a button either with the keyboard, by
 * where it stands, or with the mouse. Moving the cursor switches to mouse mode, and holding it
 * still switches back.
 */
#include "frontend/MainMenu.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "RKMath.h"
#include "RKSystem.h"
#include "audio/FmodSound.h"
#include "core/Assert.h"
#include "core/GameMain.h"
#include "core/GameObject.h"
#include "core/GameStateMgr.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "core/TextureHandles.h"
#include "frontend/Fade.h"
#include "frontend/MainMenuTesting.h"
#include "frontend/MenuWalker.h"
#include "levels/LevelFile.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace
{
// Fade states besides in (0) and idle (1).
constexpr int FADE_TO_LEVEL_SELECT = 2;
constexpr int FADE_OPEN_OPTIONS    = 3;
constexpr int FADE_TO_QUIT         = 4;
// Only these fade states end in a game-state change. FADE_OPEN_OPTIONS is left out because Update
// turns it into opening the pop-up before FadeOut runs.
constexpr FadeTarget kFadeTargets[] = {{FADE_TO_LEVEL_SELECT, GS_LEVEL_SELECT}, {FADE_TO_QUIT, GS_QUIT}};

constexpr int ITEM_NONE = 0, ITEM_START = 1, ITEM_CONTROL = 2, ITEM_EXIT = 3;
constexpr int OPTION_NONE = 0, OPTION_FULL_SCREEN = 1, OPTION_VOLUME_UP = 2, OPTION_VOLUME_DOWN = 3,
              OPTION_BACK = 4;

constexpr f32 PLAYER_START_X = -288.0f;
constexpr RKVec2 kDefaultPlayerPos{-288.0f, -105.0f};  // on the floor the scene file should hold
constexpr f32 OPTIONS_LOCK_TIME = 0.5f;
constexpr f32 MOUSE_STILL_TIME = 1.0f;
constexpr f32 PI = 3.1415925f;
constexpr u32 INSTANCES_AFTER_FILE = 19;  // the Init's own, a stand-in player among them
constexpr u8  KEY_F2 = 113;

// The torch aims at the buttons by the player's x in keyboard mode.
struct Band
{
	f32 left, right;  // left < x <= right (the first band includes its left end)
	int item;
	f32 angleLeft, angleRight;
};
// Neighbouring bands share an end, and only the first includes its left end, so each x falls in at
// most one band: x = -288 falls in the first, not the second. Each pair of bands serves one
// button, and the angle passes 90 degrees at their shared end.
constexpr Band kBands[] = {
	{-370.667f, -288.0f, ITEM_START, 73.0f, 90.0f},  {-288.0f, -141.0f, ITEM_START, 90.0f, 118.0f},
	{-141.0f, 4.0f, ITEM_CONTROL, 62.0f, 90.0f},     {4.0f, 144.0f, ITEM_CONTROL, 90.0f, 118.0f},
	{144.0f, 308.0f, ITEM_EXIT, 57.0f, 90.0f},       {308.0f, 373.667f, ITEM_EXIT, 90.0f, 103.0f},
};

// The type table and the instance slots of this state. sGameObjList is indexed by type id, so
// MeshSet writes to the slot of that id.
GameObjTables<TYPE_MAX> sTables;
auto&                   sGameObjList     = sTables.sGameObjList;
auto&                   sGameObjInstList = sTables.sGameObjInstList;

// Pointers into the instance slots that Init fills, so the helpers below can name an instance
// instead of searching the slots by type.
GameObjInst* sPlayer = nullptr;
GameObjInst* sTorch = nullptr;
GameObjInst* sLightMask = nullptr;
GameObjInst* sCursor = nullptr;
GameObjInst* sStartButton = nullptr;
GameObjInst* sControlButton = nullptr;
GameObjInst* sExitButton = nullptr;
GameObjInst* sFullScreenButton = nullptr;
GameObjInst* sVolumeUpButton = nullptr;
GameObjInst* sVolumeDownButton = nullptr;
GameObjInst* sBackButton = nullptr;
GameObjInst* sCreditsButton = nullptr;
GameObjInst* sYesButton = nullptr;
GameObjInst* sNoButton = nullptr;

// Flags that MenuWalkerMove and MenuWalkerCollide read and write from one frame to the next.
MenuWalkerFlags sWalker;
bool sFacingLeft = false;
f32  sFadeOpacity = 1.0f;
int  sFadeState = FADE_STATE_IN;
// Set when the cursor moves. sMouseStillTime counts the seconds it has kept still, and
// sCursorLastX/Y hold where it was last seen.
bool sMouseMode = false;
f32  sMouseStillTime = 0.0f;
int  sCursorLastX = 0, sCursorLastY = 0;
int  sMenuItem = ITEM_NONE;
// Opacities that Draw applies to the three main buttons; Update writes 1.0 for a lit button and
// 0.5 otherwise.
f32  sStartOpacity = 1.0f, sControlOpacity = 1.0f, sExitOpacity = 1.0f;
bool sOptionsOpen = false;
int  sOptionsItem = OPTION_NONE;
f32  sOptionsPanelOpacity = 0.0f, sFullScreenOpacity = 0.0f, sVolumeUpOpacity = 0.0f, sVolumeDownOpacity = 0.0f,
     sBackOpacity = 0.0f;
// Set whenever the pop-up opens or closes, and cleared by Update after OPTIONS_LOCK_TIME. This
// keeps the key press or click that changed the pop-up from acting again at once.
bool sOptionsLock = false;
f32  sOptionsLockTime = 0.0f;
bool sConfirmOpen = false;
f32  sTorchAngle = 0.0f;  // degrees; a zero-length aim keeps the last one

// ---- meshes and textures ----------------------------------------------------

RKGfxVertexList* SpikeRowMesh(f32 apexY, f32 baseY)
{
	// Builds 11 triangles side by side, each 11 wide with its apex over its middle, so the row
	// runs from x = -66 to 55. An apex y above the base points the teeth up; one below points them
	// down.
	RKGfxMeshStart();
	for (int k = 0; k <= 10; ++k)
	{
		const f32 step = 11.0f * static_cast<f32>(k);
		RKGfxTriAdd(-60.5f + step, apexY, 0x00E6E6FA, 0.0f, 0.0f,
		            -66.0f + step, baseY, 0x00E6E6FA, 0.0f, 0.0f,
		            -55.0f + step, baseY, 0x00E6E6FA, 0.0f, 0.0f);
	}
	return RKGfxMeshEnd();
}

RKGfxVertexList* SpikeMesh(f32 apexY, f32 baseY)
{
	// A single tooth like those of SpikeRowMesh, centred on x = 0.
	RKGfxMeshStart();
	RKGfxTriAdd(0.0f, apexY, 0x00E6E6FA, 0.0f, 0.0f,
	            -5.5f, baseY, 0x00E6E6FA, 0.0f, 0.0f,
	            5.5f, baseY, 0x00E6E6FA, 0.0f, 0.0f);
	return RKGfxMeshEnd();
}

// Full width and height of a quad mesh; Load halves them for QuadMeshCreate.
struct QuadSpec
{
	u32 type;
	f32 width, height;
	u32 color;
};

// In the Load's order; the spikes come between the long platform and the player.
constexpr QuadSpec kQuadsBeforeSpikes[] = {
	{TYPE_LIGHT_MASK, 800.0f, 600.0f, 0xFFFFFFFF}, {TYPE_CURSOR, 0.4f, 0.4f, 0x00FFD700},
	{TYPE_BLACKSCREEN, 800.0f, 600.0f, 0xFF000000}, {TYPE_WALL, 20.0f, 100.0f, 0x00F4A460},
	{TYPE_PLATFORM, 100.0f, 20.0f, 0x00F4A460},     {TYPE_PLATFORM_LONG, 150.0f, 20.0f, 0x00F4A460},
};
// Built after the four spike meshes. Each entry gives one type its mesh, so a type listed twice
// would keep the later mesh.
constexpr QuadSpec kQuadsAfterSpikes[] = {
	{TYPE_PLAYER, 1.0f, 1.0f, 0xFFFFFFFF},           {TYPE_CREDITS_BTN, 180.0f, 50.0f, 0xFFFFFFFF},
	{TYPE_TORCH, 1.0f, 1.0f, 0xFFFFFFFF},            {TYPE_BACKGROUND, 3100.0f, 1100.0f, 0x00FFFFFF},
	{TYPE_MENU_EXIT_BTN, 130.0f, 50.0f, 0xFFFFFFFF}, {TYPE_YES_BTN, 130.0f, 50.0f, 0xFFFFFFFF},
	{TYPE_NO_BTN, 130.0f, 50.0f, 0xFFFFFFFF},        {TYPE_CONFIRM_BOX, 660.0f, 398.0f, 0xFFFFFFFF},
	{TYPE_MENU_CONTROL_BTN, 130.0f, 50.0f, 0xFFFFFFFF}, {TYPE_MENU_START_BTN, 130.0f, 50.0f, 0xFFFFFFFF},
	{TYPE_OPTION_MENU, 502.0f, 546.0f, 0xFFFFFFFF},  {TYPE_OPTION_FS, 124.0f, 104.0f, 0xFFFFFFFF},
	{TYPE_OPTION_VU, 84.0f, 60.0f, 0xFFFFFFFF},      {TYPE_OPTION_VD, 84.0f, 60.0f, 0xFFFFFFFF},
	{TYPE_BACK_BTN, 82.0f, 78.0f, 0xFFFFFFFF},       {TYPE_MENU_TITLE, 800.0f, 200.0f, 0xFFFFFFFF},
	{TYPE_HUD_DESIGN, 800.0f, 50.0f, 0x00FFFFFF},
};

// The same list serves TexturesLoad in Load and TexturesUnload in Unload, so a texture added here
// is also released.
const TextureFile kTextures[] = {
	TEXTURE_FILE(charTEX, "CHARACTER.png"),
	TEXTURE_FILE(char_leftTEX, "character_left.png"),
	TEXTURE_FILE(char_handTEX, "torchlight.png"),
	TEXTURE_FILE(horiTEX, "HORIPLATFORMTEXT.png"),
	TEXTURE_FILE(verTEX, "VERTPLATFORMTEXT.png"),
	TEXTURE_FILE(torchTEX, "VISIBILITY.png"),
	TEXTURE_FILE(backgroundTEX, "BACKGROUND.png"),
	TEXTURE_FILE(START_TEX, "START_TEX.png"),
	TEXTURE_FILE(CONTROL_TEX, "CONTROL_TEX.png"),
	TEXTURE_FILE(EXIT_TEX, "EXIT_TEX.png"),
	TEXTURE_FILE(Gloam_Main_TEX, "EgyptMain.png"),
	TEXTURE_FILE(BlackScreen_TEX, "Blackscreen.png"),
	TEXTURE_FILE(cursorTEX, "CURSORTEX.png"),
	TEXTURE_FILE(Option_Menu_TEX, "Options_menu.png"),
	TEXTURE_FILE(Option_FS_TEX, "Option_fullscreen.png"),
	TEXTURE_FILE(Option_VU_TEX, "Option_volumeup.png"),
	TEXTURE_FILE(Option_VD_TEX, "Option_volumedown.png"),
	TEXTURE_FILE(BACK_TEX, "BACK_TEX.png"),
	TEXTURE_FILE(HUD_Design_TEX, "egypt_design2.png"),
	TEXTURE_FILE(Yes_btn_TEX, "ConfirmationYes.png"),
	TEXTURE_FILE(No_btn_TEX, "ConfirmationNo.png"),
	TEXTURE_FILE(AreYouSureTEX, "ConfirmationBox.png"),
	TEXTURE_FILE(credit_btn_TEX, "creditsbutton.png"),
};

// Stores the mesh in the slot of its type id. A null mesh is reported through RKAssertMesgFail
// with the condition text, the line and the Load's name.
void MeshSet(u32 type, RKGfxVertexList* pMesh, const char* condition)
{
	GameObj* pObj = &sGameObjList[type];
	pObj->type = type;
	pObj->pMesh = pMesh;
	if (!pMesh)
		RKAssertMesgFail(condition, __LINE__, "GameStateMenuLoad", __FILE__, RK_MESG_CREATE_OBJECT);
}

// ---- instances ----------------------------------------------------------------

GameObjInst* Create(u32 type, f32 scale, RKVec2 pos)
{
	// Only type, scale and position are given; the other arguments of gameObjInstCreate are passed
	// as null or zero.
	return gameObjInstCreate(sTables, type, scale, &pos, nullptr, 0.0f, nullptr);
}

bool Hovered(const GameObjInst* pInst)
{
	// False when either instance is missing. The test uses the boxes Update last built, so a check
	// made inside Update before its box step sees the previous frame's boxes.
	return pInst && sCursor &&
	       TestRectToRectDynamic(&sCursor->boundingBox, &sCursor->velCurr, &pInst->boundingBox, &pInst->velCurr);
}

bool Clicked(const GameObjInst* pInst)
{
	// Needs a left-button press in this frame, not a held button.
	return Hovered(pInst) && RKInputCheckTriggered(RK_VK_LBUTTON);
}

// Half sizes of the boxes by type; false for types no test looks at.
bool BoxHalfSize(const GameObjInst& inst, RKVec2& half)
{
	switch (inst.pObject->type)
	{
	case TYPE_PLATFORM: half = {50.0f, 10.0f}; return true;
	case TYPE_PLATFORM_LONG: half = {75.0f, 10.0f}; return true;
	case TYPE_WALL: half = {10.0f, 50.0f}; return true;
	case TYPE_CURSOR: half = {0.0001f, 0.0001f}; return true;
	case TYPE_MENU_START_BTN:
	case TYPE_MENU_CONTROL_BTN:
	case TYPE_MENU_EXIT_BTN: half = {65.0f, 25.0f}; return true;
	case TYPE_OPTION_FS: half = {62.0f, 52.0f}; return true;
	case TYPE_OPTION_VU:
	case TYPE_OPTION_VD: half = {42.0f, 30.0f}; return true;
	case TYPE_BACK_BTN: half = {25.0f, 25.0f}; return true;
	case TYPE_CREDITS_BTN: half = {95.0f, 25.0f}; return true;
	case TYPE_YES_BTN:
	case TYPE_NO_BTN: half = {50.0f, 20.0f}; return true;
	case TYPE_PLAYER: half = {inst.scale / 6.0f, inst.scale / 2.0f}; return true;
	default: return false;
	}
}

// ---- the pop-up ------------------------------------------------------------------

void OptionsOpen()
{
	// Shows the panel fully and its four buttons at half, and takes the lock so the input that
	// opened it cannot reach the buttons at once.
	sOptionsOpen = true;
	sOptionsPanelOpacity = 1.0f;
	sFullScreenOpacity = sVolumeUpOpacity = sVolumeDownOpacity = sBackOpacity = 0.5f;
	sOptionsLock = true;
}

void OptionsClose()
{
	// Hides the panel and its buttons at zero opacity; the lock again keeps the same input from
	// reaching the main buttons at once.
	sOptionsOpen = false;
	sOptionsPanelOpacity = sFullScreenOpacity = sVolumeUpOpacity = sVolumeDownOpacity = sBackOpacity = 0.0f;
	sOptionsLock = true;
}

void OptionAct(int item)
{
	switch (item)
	{
	// Toggles by the current full-screen flag: 0 requests 1, and any other value requests 0.
	case OPTION_FULL_SCREEN: RKToogleFullScreen(gRKSysFullScreen == 0 ? 1 : 0); break;
	case OPTION_VOLUME_UP: FmodSound::IncreaseVolume(); break;
	case OPTION_VOLUME_DOWN: FmodSound::DecreaseVolume(); break;
	case OPTION_BACK: OptionsClose(); break;
	default: break;
	}
}

struct OptionButton
{
	int           item;
	GameObjInst** button;
	f32*          opacity;
};
// One row per pop-up button, in item-id order. The rows point at the statics, so one loop can both
// light and act, for mouse and keys alike.
const OptionButton kOptionButtons[] = {
	{OPTION_FULL_SCREEN, &sFullScreenButton, &sFullScreenOpacity},
	{OPTION_VOLUME_UP, &sVolumeUpButton, &sVolumeUpOpacity},
	{OPTION_VOLUME_DOWN, &sVolumeDownButton, &sVolumeDownOpacity},
	{OPTION_BACK, &sBackButton, &sBackOpacity},
};

void OptionsByMouse()
{
	for (const OptionButton& option : kOptionButtons)
	{
		if (!sOptionsOpen)
			break;  // BACK closed it
		*option.opacity = Hovered(*option.button) ? 1.0f : 0.5f;
		if (Clicked(*option.button))
			OptionAct(option.item);
	}
}

void OptionsByKeys()
{
	// D and A step through the five ids as a ring. D wraps from BACK (4) to NONE (0), and A wraps
	// from NONE to BACK; from NONE, D twice selects VOLUME_UP.
	if (RKInputCheckTriggered('D'))
		sOptionsItem = sOptionsItem == OPTION_BACK ? OPTION_NONE : sOptionsItem + 1;
	if (RKInputCheckTriggered('A'))
		sOptionsItem = sOptionsItem == OPTION_NONE ? OPTION_BACK : sOptionsItem - 1;
	for (const OptionButton& option : kOptionButtons)
		*option.opacity = sOptionsItem == option.item ? 1.0f : 0.5f;
	// Enter on NONE does nothing. After BACK the selection returns to NONE, so a reopened pop-up
	// starts with no button lit.
	if (RKInputCheckTriggered(RK_VK_RETURN) && sOptionsItem != OPTION_NONE)
	{
		OptionAct(sOptionsItem);
		if (sOptionsItem == OPTION_BACK)
			sOptionsItem = OPTION_NONE;
	}
}

// ---- the frame's steps -------------------------------------------------------------

f32 InputAngle(RKVec2 aim, f32 previous)
{
	// acos of the unit x gives 0 to 180 degrees, and a downward aim is mirrored into 180 to 360.
	// For aim (0, -5): it normalises to (0, -1), acos 0 is 90, and the negative y gives 270. A
	// zero aim cannot be normalised, so the last angle is kept.
	if (aim.x == 0.0f && aim.y == 0.0f)
		return previous;
	RKVec2 n;
	RKVec2Normalize(&n, &aim);
	f32 angle = std::acos(n.x) * 180.0f / PI;
	return n.y < 0.0f ? 360.0f - angle : angle;
}

void SetItemOpacity(int item, f32 opacity)
{
	// ITEM_NONE matches no case and changes nothing.
	if (item == ITEM_START)
		sStartOpacity = opacity;
	else if (item == ITEM_CONTROL)
		sControlOpacity = opacity;
	else if (item == ITEM_EXIT)
		sExitOpacity = opacity;
}

// Keyboard mode: the player's band picks the item and aims the torch.
f32 BandAngle(f32 x)
{
	// The first band holding x sets sMenuItem and lights that button; the buttons of other bands
	// keep the opacity they had. Outside every band it returns 0 and leaves sMenuItem unchanged.
	for (const Band& band : kBands)
	{
		const bool inside = (&band == &kBands[0] ? band.left <= x : band.left < x) && x <= band.right;
		if (!inside)
			continue;
		sMenuItem = band.item;
		SetItemOpacity(band.item, 1.0f);
		// Linear across the band. For x = -200, which lies in (-288, -141], the item is START and
		// the angle is 90 + 88 / 147 * 28, about 106.8 degrees.
		return band.angleLeft + (x - band.left) / (band.right - band.left) * (band.angleRight - band.angleLeft);
	}
	return 0.0f;
}

// A main button lights (and takes a click) under the cursor with the player
// in its range.
void MainButtonByMouse(const GameObjInst* button, bool inRange, f32& opacity, const std::function<void()>& act)
{
	if (Hovered(button) && inRange && !sOptionsLock)
	{
		opacity = 1.0f;
		if (RKInputCheckTriggered(RK_VK_LBUTTON))
			act();
	}
	else
		opacity = 0.5f;
}
}  // namespace

void GameStateMenuLoad()
{
	FmodSound::LoadMusic("ANCIENT RUINS - NewAge MSCNEW2_33.ogg");
	// The tables are cleared before any mesh is set, and the three pointers are cleared while no
	// instance exists.
	gameObjTablesReset(sTables);
	sPlayer = sLightMask = sTorch = nullptr;

	bool first = true;
	for (const QuadSpec& quad : kQuadsBeforeSpikes)
	{
		// Only the first quad's failure reports the condition "torchObj->pMesh"; every later one
		// reports "pObj->pMesh".
		MeshSet(quad.type, QuadMeshCreate(quad.width * 0.5f, quad.height * 0.5f, quad.color),
		        first ? "torchObj->pMesh" : "pObj->pMesh");
		first = false;
	}
	MeshSet(TYPE_SPIKES_UP, SpikeRowMesh(11.5f, -11.5f), "pObj->pMesh");
	MeshSet(TYPE_SPIKES_DOWN, SpikeRowMesh(-11.5f, 11.5f), "pObj->pMesh");
	MeshSet(TYPE_SPIKE_UP, SpikeMesh(11.5f, -11.5f), "pObj->pMesh");
	MeshSet(TYPE_SPIKE_DOWN, SpikeMesh(-11.5f, 11.5f), "pObj->pMesh");
	for (const QuadSpec& quad : kQuadsAfterSpikes)
		MeshSet(quad.type, QuadMeshCreate(quad.width * 0.5f, quad.height * 0.5f, quad.color), "pObj->pMesh");

	// Loads every file in kTextures into its handle, passing the line, function and file for error
	// reports.
	TexturesLoad(kTextures, __LINE__, __func__, __FILE__);
}

void GameStateMenuInit()
{
	FmodSound::PlayMusic(false);

	// The background is created before the scene file is read.
	Create(TYPE_BACKGROUND, 1.0f, RKVec2{0.0f, 0.0f});
	LevelFileRead read;
	read.file = "Main_Menu.txt";
	read.scales = kSceneScales;
	// The file's instances are made through Create, so they land in this state's slots, and
	// INSTANCES_AFTER_FILE slots stay free for what Init adds next.
	read.create = [](u32 type, f32 scale, const RKVec2& pos) { return Create(type, scale, pos); };
	read.slots = sGameObjInstList;
	read.slotsToKeepFree = INSTANCES_AFTER_FILE;
	sPlayer = LevelFileLoad(read).player;
	// A file with no player gets one at kDefaultPlayerPos with scale 50, and a note goes to
	// standard output.
	if (!sPlayer)
	{
		std::printf("Gloam-Wend: \"Main_Menu.txt\" gives the main menu no player; one stands at (%g, %g).\n",
		            kDefaultPlayerPos.x, kDefaultPlayerPos.y);
		std::fflush(stdout);
		sPlayer = Create(TYPE_PLAYER, 50.0f, kDefaultPlayerPos);
	}

	sTorch = Create(TYPE_TORCH, 15.0f, RKVec2{0.0f, 0.0f});
	sStartButton = Create(TYPE_MENU_START_BTN, 1.0f, RKVec2{-300.0f, 150.0f});
	sControlButton = Create(TYPE_MENU_CONTROL_BTN, 1.0f, RKVec2{0.0f, 150.0f});
	sExitButton = Create(TYPE_MENU_EXIT_BTN, 1.0f, RKVec2{300.0f, 150.0f});
	Create(TYPE_HUD_DESIGN, 1.0f, RKVec2{0.0f, 275.0f});
	sLightMask = Create(TYPE_LIGHT_MASK, 3.5f, RKVec2{0.0f, 275.0f});
	Create(TYPE_MENU_TITLE, 1.0f, RKVec2{0.0f, -250.0f});
	Create(TYPE_BLACKSCREEN, 5.0f, RKVec2{0.0f, 0.0f});
	Create(TYPE_OPTION_MENU, 0.9f, RKVec2{0.0f, 50.0f});
	sFullScreenButton = Create(TYPE_OPTION_FS, 0.9f, RKVec2{70.0f, 120.0f});
	sVolumeUpButton = Create(TYPE_OPTION_VU, 0.9f, RKVec2{-150.0f, -70.0f});
	sVolumeDownButton = Create(TYPE_OPTION_VD, 0.9f, RKVec2{-60.0f, -70.0f});
	sCreditsButton = Create(TYPE_CREDITS_BTN, 0.9f, RKVec2{-105.0f, -135.0f});
	sBackButton = Create(TYPE_BACK_BTN, 0.9f, RKVec2{150.0f, -100.0f});
	Create(TYPE_CONFIRM_BOX, 0.9f, RKVec2{0.0f, 100.0f});
	sYesButton = Create(TYPE_YES_BTN, 0.9f, RKVec2{-75.0f, 0.0f});
	sNoButton = Create(TYPE_NO_BTN, 0.9f, RKVec2{75.0f, 0.0f});
	// Created last; Update moves it to the mouse each frame.
	sCursor = Create(TYPE_CURSOR, 35.0f, RKVec2{75.0f, 0.0f});

	// Whatever x the file gave, the player starts at PLAYER_START_X, the right end of the first
	// band; its y stays as loaded.
	if (sPlayer)
		sPlayer->posCurr.x = PLAYER_START_X;

	// Every static returns to its starting value, so a repeated Init begins like the first.
	sWalker = MenuWalkerFlags{};
	sFacingLeft = false;
	sFadeOpacity = 1.0f;
	sFadeState = FADE_STATE_IN;
	sMouseMode = false;
	sMouseStillTime = 0.0f;
	sCursorLastX = sCursorLastY = 0;
	sMenuItem = ITEM_NONE;
	sStartOpacity = sControlOpacity = sExitOpacity = 1.0f;
	sOptionsOpen = false;
	sOptionsItem = OPTION_NONE;
	sOptionsPanelOpacity = sFullScreenOpacity = sVolumeUpOpacity = sVolumeDownOpacity = sBackOpacity = 0.0f;
	sOptionsLock = false;
	sOptionsLockTime = 0.0f;
	sConfirmOpen = false;
	sTorchAngle = 0.0f;

	RKGfxSetCamPosition(0.0f, 0.0f);
	// Hides the system cursor, since the cursor instance is drawn instead, then reads input once
	// before the first Update.
	RKInputShowCursor(0);
	RKInputUpdate();
}

void GameStateMenuUpdate()
{
	const f32 dt = gFrameTime;
	int cx = 0, cy = 0;
	RKInputGetCursorPosition(&cx, &cy);

	FmodSound::Update();
	// Window y grows downward and world y upward, so cy is taken from the window's top edge; the
	// offsets 10 and 47 are applied as written.
	if (sCursor)
		sCursor->posCurr = RKVec2{RKGfxGetWinMinX() + static_cast<f32>(cx) + 10.0f,
		                          RKGfxGetWinMaxY() - static_cast<f32>(cy) - 47.0f};

	// A fade-out or a requested pop-up waits while the pop-up is open or locked.
	if (sFadeState == FADE_STATE_IN)
		sFadeOpacity = FadeIn(sFadeOpacity, sFadeState);
	// FADE_OPEN_OPTIONS never reaches FadeOut: it opens the pop-up and returns the fade to its
	// in-state. While the pop-up is open or locked this block is skipped, so a pending fade to the
	// level select or to quit waits.
	if (!sOptionsOpen && !sOptionsLock)
	{
		if (sFadeState == FADE_OPEN_OPTIONS)
		{
			OptionsOpen();
			sFadeState = FADE_STATE_IN;
		}
		sFadeOpacity = FadeOut(sFadeOpacity, sFadeState, kFadeTargets);
	}

	// A triggered A sets facing left and wins over D in the same frame. The walking itself reads
	// held keys in MenuWalkerMove.
	if (RKInputCheckTriggered('A'))
		sFacingLeft = true;
	else if (RKInputCheckTriggered('D'))
		sFacingLeft = false;
	// The torch rides 8 units below the player.
	if (sTorch)
		sTorch->posCurr = RKVec2{sPlayer->posCurr.x, sPlayer->posCurr.y - 8.0f};
	// Only velocities change here; positions move in the step further down.
	MenuWalkerMove(sPlayer, sWalker, dt);

	// Enter acts on sMenuItem, which only BandAngle sets, so after mouse use it still names the
	// last band the player stood in.
	if (RKInputCheckTriggered(RK_VK_RETURN) && !sOptionsOpen && !sOptionsLock)
	{
		if (sMenuItem == ITEM_START)
			sFadeState = FADE_TO_LEVEL_SELECT;
		else if (sMenuItem == ITEM_CONTROL)
			sFadeState = FADE_OPEN_OPTIONS;
		else if (sMenuItem == ITEM_EXIT)
			sFadeState = FADE_TO_QUIT;
	}
	if (sLightMask)
		sLightMask->posCurr = sPlayer->posCurr;

	// the camera stays at the origin: the aim needs no camera offset
	const RKVec2 aim{static_cast<f32>(cx) - 391.0f - sPlayer->posCurr.x,
	                 280.0f - static_cast<f32>(cy) - sPlayer->posCurr.y};

	// Any cursor movement turns mouse mode on. Once the cursor has kept still for more than
	// MOUSE_STILL_TIME, the menu returns to keyboard mode; at 60 frames a second that takes about
	// 61 still frames.
	if (cx == sCursorLastX && cy == sCursorLastY)
	{
		if (sMouseMode)
		{
			sMouseStillTime += dt;
			if (sMouseStillTime > MOUSE_STILL_TIME)
			{
				sMouseStillTime = 0.0f;
				sMouseMode = false;
			}
		}
	}
	else
	{
		sMouseMode = true;
		sCursorLastX = cx;
		sCursorLastY = cy;
		sMouseStillTime = 0.0f;
	}

	// In keyboard mode with no pop-up, the band under the player picks the item and aims the
	// torch; otherwise the torch follows the cursor.
	if (!sMouseMode && !sOptionsOpen)
	{
		sTorchAngle = BandAngle(sPlayer->posCurr.x);
		sMouseStillTime = 0.0f;
	}
	else
		sTorchAngle = InputAngle(aim, sTorchAngle);

	if (sMouseMode && !sOptionsOpen)
	{
		// The ranges overlap. At x = -100, START and CONTROL can both light; at x = 0 only
		// CONTROL; at x = 100, CONTROL and EXIT. EXIT opens the confirmation box instead of
		// quitting.
		const f32 x = sPlayer->posCurr.x;
		MainButtonByMouse(sStartButton, x <= -80.0f, sStartOpacity, [] { sFadeState = FADE_TO_LEVEL_SELECT; });
		MainButtonByMouse(sControlButton, -250.0f < x && x <= 240.0f, sControlOpacity,
		                  [] { sFadeState = FADE_OPEN_OPTIONS; });
		MainButtonByMouse(sExitButton, x > 80.0f, sExitOpacity, [] { sConfirmOpen = true; });
	}

	// The lock ends once more than OPTIONS_LOCK_TIME, 0.5 s, has passed, counted only over frames
	// in which it is set.
	if (sOptionsLock)
	{
		sOptionsLockTime += dt;
		if (sOptionsLockTime > OPTIONS_LOCK_TIME)
		{
			sOptionsLock = false;
			sOptionsLockTime = 0.0f;
		}
	}
	if (sOptionsOpen)
	{
		// Mouse input reaches the pop-up only when it is unlocked; while locked, or in keyboard
		// mode, the keys drive it.
		if (sMouseMode && !sOptionsLock)
			OptionsByMouse();
		else
			OptionsByKeys();
	}

	// An explicit Euler step for every active instance, using the velocities set this frame.
	for (GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		inst.posCurr.x += inst.velCurr.x * dt;
		inst.posCurr.y += inst.velCurr.y * dt;
	}
	// Boxes are rebuilt around each new position from BoxHalfSize; types with no case there keep
	// the box they had.
	for (GameObjInst& inst : sGameObjInstList)
	{
		RKVec2 half;
		if ((inst.flag & INST_FLAG_ACTIVE) == 0 || !BoxHalfSize(inst, half))
			continue;
		inst.boundingBox.min = RKVec2{inst.posCurr.x - half.x, inst.posCurr.y - half.y};
		inst.boundingBox.max = RKVec2{inst.posCurr.x + half.x, inst.posCurr.y + half.y};
	}

	// the credits button works whatever the input mode or the lock
	if (sOptionsOpen && Clicked(sCreditsButton))
		gGameStateNext = GS_CREDITS;

	// Runs after the box step, so the player's box reflects this frame's move. A push changes the
	// position but not the box until the next frame's box step.
	MenuWalkerCollide(sPlayer, sGameObjInstList, sWalker);

	// The torch and light mask are turned by the torch angle only while their transforms are
	// built. Their own dirCurr is restored afterwards, so the angle is never stored on them.
	const f32 torchRadians = sTorchAngle * PI / 180.0f;
	for (GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		const u32 type = inst.pObject->type;
		const f32 saved = inst.dirCurr;
		if (type == TYPE_LIGHT_MASK || type == TYPE_TORCH)
			inst.dirCurr = torchRadians;
		InstanceTransformBuild(&inst);
		inst.dirCurr = saved;
	}

	// Releasing KEY_F2 closes the confirmation box.
	if (RKInputCheckReleased(KEY_F2))
		sConfirmOpen = false;
	if (sConfirmOpen)
	{
		// Yes sets GS_QUIT directly, without a fade; No closes the box.
		if (Clicked(sYesButton))
			gGameStateNext = GS_QUIT;
		else if (Clicked(sNoButton))
			sConfirmOpen = false;
	}
}

void GameStateMenuDraw()
{
	// Each instance starts from no blending, texture mode, the origin and a white tint, so no
	// setting carries over from the one drawn before.
	for (GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		RKGfxSetBlendMode(RK_GFX_BM_NONE);
		RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
		RKGfxSetPosition(0.0f, 0.0f);
		RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);

		RKGfxTexture* texture = nullptr;
		bool blend = true;
		f32 opacity = 1.0f;
		switch (inst.pObject->type)
		{
		case TYPE_PLAYER: texture = sFacingLeft ? char_leftTEX : charTEX; break;
		case TYPE_TORCH: texture = char_handTEX; break;
		case TYPE_YES_BTN:
		case TYPE_NO_BTN:
			texture = inst.pObject->type == TYPE_YES_BTN ? Yes_btn_TEX : No_btn_TEX;
			// Yes and No are drawn even when hidden, at opacity 0. When the box is open they show
			// at 1.0 under the cursor and 0.3 otherwise.
			opacity = !sConfirmOpen ? 0.0f : Hovered(&inst) ? 1.0f : 0.3f;
			break;
		case TYPE_CONFIRM_BOX:
			texture = AreYouSureTEX;
			opacity = sConfirmOpen ? 1.0f : 0.0f;
			break;
		case TYPE_CURSOR: texture = cursorTEX; break;
		case TYPE_PLATFORM:
		case TYPE_PLATFORM_LONG:
			texture = horiTEX;
			// Platforms and walls are drawn without blending.
			blend = false;
			break;
		case TYPE_WALL:
			texture = verTEX;
			blend = false;
			break;
		case TYPE_LIGHT_MASK:
			texture = torchTEX;
			opacity = 0.8f;
			break;
		case TYPE_BACKGROUND: texture = backgroundTEX; break;
		case TYPE_HUD_DESIGN: texture = HUD_Design_TEX; break;
		case TYPE_SPIKE_UP:
		case TYPE_SPIKE_DOWN:
		case TYPE_SPIKES_UP:
		case TYPE_SPIKES_DOWN:
			// Spikes are drawn by vertex colour, with no texture, transparency or blending, and
			// skip the shared code below.
			RKGfxSetRenderMode(RK_GFX_RM_COLOR);
			RKGfxSetTransform(&inst.transform);
			RKGfxMeshDraw(inst.pObject->pMesh, RK_GFX_MDM_TRIANGLES);
			continue;
		case TYPE_MENU_TITLE: texture = Gloam_Main_TEX; break;
		case TYPE_MENU_START_BTN:
			texture = START_TEX;
			opacity = sStartOpacity;
			break;
		case TYPE_MENU_CONTROL_BTN:
			texture = CONTROL_TEX;
			opacity = sControlOpacity;
			break;
		case TYPE_MENU_EXIT_BTN:
			texture = EXIT_TEX;
			opacity = sExitOpacity;
			break;
		case TYPE_OPTION_MENU:
			texture = Option_Menu_TEX;
			opacity = sOptionsPanelOpacity;
			break;
		case TYPE_OPTION_FS:
			texture = Option_FS_TEX;
			opacity = sFullScreenOpacity;
			break;
		case TYPE_OPTION_VU:
			texture = Option_VU_TEX;
			opacity = sVolumeUpOpacity;
			break;
		case TYPE_OPTION_VD:
			texture = Option_VD_TEX;
			opacity = sVolumeDownOpacity;
			break;
		case TYPE_CREDITS_BTN:
			texture = credit_btn_TEX;
			opacity = !sOptionsOpen ? 0.0f : Hovered(&inst) ? 1.0f : 0.3f;
			break;
		case TYPE_BACK_BTN:
			texture = BACK_TEX;
			opacity = sBackOpacity;
			break;
		case TYPE_BLACKSCREEN:
			texture = BlackScreen_TEX;
			opacity = sFadeOpacity;
			break;
		default: continue;  // inert: portals, pickups and other ids without a mesh here
		}
		RKGfxTextureSet(texture, 0.0f, 0.0f);
		if (blend)
			RKGfxSetBlendMode(RK_GFX_BM_BLEND);
		RKGfxSetTransparency(opacity);
		RKGfxSetTransform(&inst.transform);
		RKGfxMeshDraw(inst.pObject->pMesh, RK_GFX_MDM_TRIANGLES);
	}
}

void GameStateMenuFree()
{
	// Destroys the instances only. The meshes and textures stay for a later Init until Unload
	// frees them.
	gameObjInstDestroyAll(sTables);
}

void GameStateMenuUnload()
{
	// Frees each type's mesh and the textures that Load loaded.
	gameObjMeshesFree(sTables);
	TexturesUnload(kTextures);
}

MainMenuView MainMenuViewForTests()
{
	// Value-initialised, so the player's position and velocity read zero when there is no player.
	MainMenuView view{};
	view.hasPlayer = sPlayer != nullptr;
	if (sPlayer)
	{
		view.playerPos = sPlayer->posCurr;
		view.playerVel = sPlayer->velCurr;
	}
	view.walker = sWalker;
	view.facingLeft = sFacingLeft;
	view.torchAngle = sTorchAngle;
	view.menuItem = sMenuItem;
	view.mouseMode = sMouseMode;
	view.startOpacity = sStartOpacity;
	view.controlOpacity = sControlOpacity;
	view.exitOpacity = sExitOpacity;
	view.fadeOpacity = sFadeOpacity;
	view.fadeState = sFadeState;
	view.optionsOpen = sOptionsOpen;
	view.optionsItem = sOptionsItem;
	view.optionsLock = sOptionsLock;
	view.fullScreenOpacity = sFullScreenOpacity;
	view.volumeUpOpacity = sVolumeUpOpacity;
	view.volumeDownOpacity = sVolumeDownOpacity;
	view.backOpacity = sBackOpacity;
	view.confirmOpen = sConfirmOpen;
	return view;
}

void MainMenuPlacePlayerForTests(RKVec2 pos)
{
	// Does nothing without a player. The zero velocity keeps the next Update from carrying an old
	// speed.
	if (!sPlayer)
		return;
	sPlayer->posCurr = pos;
	sPlayer->velCurr = RKVec2{0.0f, 0.0f};
}
