// The level editor state: its catalogue and textures, the interface, the
// edit frame and the play-test frame, the two-pass Draw.
#include "editor/GameStateEditor.h"

#include "RKInput.h"
#include "core/Assert.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "core/SaveFolder.h"
#include "core/SharedProgress.h"
#include "core/TextureHandles.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorPlayTest.h"
#include "editor/EditorScene.h"
#include "editor/EditorTesting.h"
#include "editor/EditorTypes.h"
#include "frontend/Fade.h"
#include "frontend/GlyphText.h"

#include <iterator>

namespace
{
constexpr int FADE_STATE_EXIT = 2;  // EXIT: fade out to the level select
constexpr FadeTarget kFadeTargets[] = {{FADE_STATE_EXIT, GS_LEVEL_SELECT}};

constexpr f32 kCursorDrop   = 35.0f;  // the drawn cursor hangs this far below the mouse point
// World units per frame for each edge the cursor touches.
constexpr f32 kScrollStep   = 4.0f;
constexpr f32 kMessageLeft  = 495.0f;  // messages: bottom right of the view
constexpr f32 kMessageAbove = 25.0f;

// ---- statics ---------------------------------------------------------------------

EditorScene  sScene;
// The same tables as sScene's, under a shorter name.
auto&        sTables = sScene.tables;
// These pointers and those below are filled by Init from kLayout's slot column. They point into
// sTables and hold only between Init and Free.
GameObjInst* sTopBar;
GameObjInst* sPalettePlayer;
GameObjInst* sPaletteZoom;
GameObjInst* sPaletteBattery;
GameObjInst* sPaletteSpikesUp;
GameObjInst* sPaletteSpikesDown;
GameObjInst* sPaletteSpikeUp;
GameObjInst* sPaletteSpikeDown;
GameObjInst* sPalettePortal;
GameObjInst* sPalettePlatform;
GameObjInst* sPaletteWall;
GameObjInst* sSaveButton;
GameObjInst* sNameBox;
GameObjInst* sLoadButton;
GameObjInst* sClearButton;
GameObjInst* sPlayButton;
GameObjInst* sExitButton;
GameObjInst* sDesignStrip;
GameObjInst* sLightMask;
GameObjInst* sArrowUp;
GameObjInst* sArrowDown;
GameObjInst* sConfirmBox;
GameObjInst* sYesButton;
GameObjInst* sNoButton;
GameObjInst* sCursor;

// The name typing, its glyph screen and the caret.
NameEntry     sNameEntry;
f32           sFadeOpacity = 0.0f;
int           sFadeState   = FADE_STATE_IN;
// The edit view's camera. EdgeScroll moves it, and a play-test's end returns the camera to it.
RKVec2        sSavedCamera{0.0f, 0.0f};
// Set once in Load and used as the time step of every edit frame.
f64           sEditFrameTime = 0.0;
// Selects PlayTestFrame or EditFrame in Update, and what InterfaceRule hides.
bool          sPlayTest      = false;
bool          sClickAnswered = false;  // the box took this click's press: its release is not the scene's
PlayTestState sPlay;  // flip, arrows, facing and zoom carry over between visits
PlayTestStart sPlayStart{};  // a player lost off the level goes back there
std::string   sMessage;  // the message shown last

// ---- the catalogue ---------------------------------------------------------------

enum class MeshShape
{
	// A centred quad of the row's width and height.
	Quad,
	QuadUntextured,  // texture coordinates all 0
	Button,          // x -1..1, y -0.5..1
	// The spike shapes ignore the row's width and height; SpikeAdd fixes their geometry.
	SpikeUp,
	SpikeDown,
	SpikesUp,
	SpikesDown,
	Glyph,
	Caret,
};

struct MeshRow
{
	u32         type;
	MeshShape   shape;
	// Full size; Quad and QuadUntextured halve them about the centre. Button, the spike shapes,
	// Glyph and Caret ignore them.
	f32         width, height;
	u32         color;
	const char* check;  // the condition a failed build names
};

constexpr u32 kWhite    = 0xFFFFFFFF;
constexpr u32 kBlack    = 0xFF000000;
constexpr u32 kSand     = 0x00F4A460;
constexpr u32 kLavender = 0x00E6E6FA;
constexpr u32 kBarWhite = 0x00FFFFFF;

// In the Load's order.
constexpr MeshRow kMeshes[] = {
	{TYPE_BACKGROUND, MeshShape::Quad, 3100, 1100, kWhite, "pObj->pMesh"},
	{TYPE_LIGHT_MASK, MeshShape::Quad, 800, 600, kWhite, "torchObj->pMesh"},
	{TYPE_YES_BTN, MeshShape::Quad, 130, 50, kWhite, "pObj->pMesh"},
	{TYPE_NO_BTN, MeshShape::Quad, 130, 50, kWhite, "pObj->pMesh"},
	{TYPE_CONFIRM_BOX, MeshShape::Quad, 660, 398, kWhite, "pObj->pMesh"},
	{TYPE_CURSOR, MeshShape::Quad, 0.4f, 0.4f, kWhite, "pObj->pMesh"},
	{TYPE_NAME_GLYPH, MeshShape::Glyph, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_UNUSED_GLYPH, MeshShape::Glyph, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_MSG_GLYPH, MeshShape::Glyph, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_TOPBAR, MeshShape::Quad, 800, 140, kBarWhite, "pObj->pMesh"},
	{TYPE_NAME_BOX, MeshShape::Quad, 200, 20, kBarWhite, "pObj->pMesh"},
	{TYPE_SPIKES_UP, MeshShape::SpikesUp, 0, 0, kLavender, "pObj->pMesh"},
	{TYPE_SPIKES_DOWN, MeshShape::SpikesDown, 0, 0, kLavender, "pObj->pMesh"},
	{TYPE_SPIKE_UP, MeshShape::SpikeUp, 0, 0, kLavender, "pObj->pMesh"},
	{TYPE_SPIKE_DOWN, MeshShape::SpikeDown, 0, 0, kLavender, "pObj->pMesh"},
	{TYPE_WALL, MeshShape::Quad, 20, 100, kWhite, "pObj->pMesh"},
	{TYPE_ZOOM, MeshShape::Quad, 1, 1, kWhite, "ZoomPObj->pMesh"},
	{TYPE_SIDEBAR, MeshShape::Quad, 800, 64, kBlack, "pObj->pMesh"},
	{TYPE_BATTERY_BG, MeshShape::Quad, 800, 64, kBlack, "pObj->pMesh"},
	{TYPE_BATTERY_BAR, MeshShape::QuadUntextured, 114, 33, 0xFF00FF00, "pObj->pMesh"},
	{TYPE_PLATFORM, MeshShape::Quad, 100, 20, kWhite, "pObj->pMesh"},
	{TYPE_PLATFORM_LONG, MeshShape::Quad, 150, 20, kWhite, "pObj->pMesh"},
	{TYPE_PORTAL, MeshShape::Quad, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_SAVE_BTN, MeshShape::Button, 0, 0, kWhite, "pObj->pMesh"},
	{TYPE_LOAD_BTN, MeshShape::Button, 0, 0, kWhite, "pObj->pMesh"},
	{TYPE_CLEAR_BTN, MeshShape::Button, 0, 0, kWhite, "pObj->pMesh"},
	{TYPE_EDITOR_EXIT_BTN, MeshShape::Button, 0, 0, kWhite, "pObj->pMesh"},
	{TYPE_PLAY_BTN, MeshShape::Button, 0, 0, kWhite, "pObj->pMesh"},
	{TYPE_CARET, MeshShape::Caret, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_BLACKSCREEN, MeshShape::Quad, 800, 600, kWhite, "pObj->pMesh"},
	{TYPE_FADE, MeshShape::Quad, 800, 600, kBlack, "pObj->pMesh"},
	{TYPE_FALLING_BLOCK, MeshShape::Quad, 20, 100, kSand, "pObj->pMesh"},
	{TYPE_PLATFORM_MOVING, MeshShape::Quad, 100, 20, kSand, "pObj->pMesh"},
	{TYPE_PLAYER, MeshShape::Quad, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_TORCH, MeshShape::Quad, 1, 1, kWhite, "pObj->pMesh"},
	{TYPE_BATTERYP, MeshShape::Quad, 1, 1, kWhite, "GameObj->pMesh"},
	{TYPE_WINSCREEN, MeshShape::Quad, 792, 600, kWhite, "pObj->pMesh"},
	{TYPE_LOSESCREEN, MeshShape::Quad, 792, 600, kWhite, "pObj->pMesh"},
	{TYPE_INVERT_UP, MeshShape::Quad, 191, 623, kWhite, "pObj->pMesh"},
	{TYPE_INVERT_DOWN, MeshShape::Quad, 191, 623, kWhite, "pObj->pMesh"},
	{TYPE_HUD_DESIGN, MeshShape::Quad, 800, 50, kWhite, "pObj->pMesh"},
	{TYPE_HELP_SCREEN, MeshShape::Quad, 800, 600, kSand, "pObj->pMesh"},
};
// Keeps the catalogue's length fixed; adding a type here means changing the count.
static_assert(std::size(kMeshes) == 42);

// One spike: apex at (apexX, apexY), base 11 wide at -apexY.
void SpikeAdd(f32 apexX, f32 apexY, u32 color)
{
	// With apexY 11.5, the apex is at (apexX, 11.5) and the base runs from apexX - 5.5 to apexX +
	// 5.5 at y -11.5. A negative apexY turns the spike downward.
	RKGfxTriAdd(apexX, apexY, color, 0.5f, 0.0f,
	            apexX - 5.5f, -apexY, color, 0.0f, 1.0f,
	            apexX + 5.5f, -apexY, color, 1.0f, 1.0f);
}

// Returns null only for a shape outside the switch, and Load fails its assertion on null.
RKGfxVertexList* MeshCreate(const MeshRow& row)
{
	switch (row.shape)
	{
	case MeshShape::Quad: return QuadMeshCreate(row.width * 0.5f, row.height * 0.5f, row.color);
	case MeshShape::QuadUntextured:
	{
		// Two triangles over the same corners as a quad, with every texture coordinate 0.
		const f32 w = row.width * 0.5f, h = row.height * 0.5f;
		RKGfxMeshStart();
		RKGfxTriAdd(-w, h, row.color, 0, 0, -w, -h, row.color, 0, 0, w, -h, row.color, 0, 0);
		RKGfxTriAdd(-w, h, row.color, 0, 0, w, -h, row.color, 0, 0, w, h, row.color, 0, 0);
		return RKGfxMeshEnd();
	}
	case MeshShape::Button:
		RKGfxMeshStart();
		// Spans x -1..1 and y -0.5..1 before the instance's scale and transform.
		RKGfxTriAdd(-1.0f, 1.0f, row.color, 0, 0, -1.0f, -0.5f, row.color, 0, 1, 1.0f, -0.5f, row.color, 1, 1);
		RKGfxTriAdd(-1.0f, 1.0f, row.color, 0, 0, 1.0f, -0.5f, row.color, 1, 1, 1.0f, 1.0f, row.color, 1, 0);
		return RKGfxMeshEnd();
	case MeshShape::SpikeUp:
	case MeshShape::SpikeDown:
		RKGfxMeshStart();
		SpikeAdd(0.0f, row.shape == MeshShape::SpikeUp ? 11.5f : -11.5f, row.color);
		return RKGfxMeshEnd();
	case MeshShape::SpikesUp:
	case MeshShape::SpikesDown:
		RKGfxMeshStart();
		// Eleven spikes with apexes at x -60.5, -49.5, … up to 49.5, each 11 apart.
		for (int k = 0; k < 11; ++k)
			SpikeAdd(-60.5f + 11.0f * static_cast<f32>(k), row.shape == MeshShape::SpikesUp ? 11.5f : -11.5f, row.color);
		return RKGfxMeshEnd();
	case MeshShape::Glyph: return GlyphMeshCreate();
	case MeshShape::Caret: return CaretMeshCreate();
	}
	// Reached only by a shape outside the enumerators.
	return nullptr;
}

// In the Load's order.
const TextureFile kTextures[] = {
	TEXTURE_FILE(charTEX, "CHARACTER.png"),
	TEXTURE_FILE(char_leftTEX, "character_left.png"),
	TEXTURE_FILE(char_handTEX, "torchlight.png"),
	TEXTURE_FILE(torchTEX, "VISIBILITY.png"),
	TEXTURE_FILE(backgroundTEX, "BACKGROUND.png"),
	TEXTURE_FILE(power1Tex, "POWERUP1.png"),
	TEXTURE_FILE(SideBarTex, "LEATHER4.png"),
	TEXTURE_FILE(SideBarBgTex, "BATTERY_BACKGROUND.png"),
	TEXTURE_FILE(Exit_PORTAL_TEX, "PORTAL_EXIT.png"),
	TEXTURE_FILE(TYPE_BATTERYP_TEX, "Battery_pow.png"),
	TEXTURE_FILE(Invert_Up_TEX, "INVERTARROWUP.png"),
	TEXTURE_FILE(Invert_Down_TEX, "INVERTARROWDOWN.png"),
	TEXTURE_FILE(BlackScreen_TEX, "Blackscreen.png"),
	TEXTURE_FILE(HUD_Design_TEX, "egypt_design.png"),
	TEXTURE_FILE(horiTEX, "HORIPLATFORMTEXT.png"),
	TEXTURE_FILE(verTEX, "VERTPLATFORMTEXT.png"),
	TEXTURE_FILE(saveTEX, "SAVE.png"),
	TEXTURE_FILE(loadTEX, "LOAD.png"),
	TEXTURE_FILE(cursorTEX, "CURSORTEX.png"),
	TEXTURE_FILE(clearTEX, "CLEAR.png"),
	TEXTURE_FILE(playTEX, "PLAY.png"),
	TEXTURE_FILE(editorExitTEX, "EXIT.png"),
	TEXTURE_FILE(font_TEX, "lucida_console_f_tex.png"),
	TEXTURE_FILE(TEX_INDCATOR_TEX, "TEX_INDICATOR_TEX.png"),
	TEXTURE_FILE(Yes_btn_TEX, "ConfirmationYes.png"),
	TEXTURE_FILE(No_btn_TEX, "ConfirmationNo.png"),
	TEXTURE_FILE(AreYouSureTEX, "ConfirmationBox.png"),
};

// ---- the interface ---------------------------------------------------------------

enum class Anchor
{
	Fixed,    // y as given
	ViewTop,  // y below the view's top edge
	// y above the view's bottom edge.
	ViewBottom,
};

struct LayoutRow
{
	GameObjInst** slot;  // null: kept by nothing
	u32           type;
	f32           x;
	Anchor        anchor;
	f32           y;
	// Passed to gameObjInstCreate as the instance's scale.
	f32           scale;
};

// Created in this order into slots 0 to 26: also their drawing order.
const LayoutRow kLayout[] = {
	{nullptr, TYPE_BACKGROUND, 0, Anchor::Fixed, 0, 1},
	{&sTopBar, TYPE_TOPBAR, 0, Anchor::ViewTop, -70, 1},
	{&sPalettePlayer, TYPE_PLAYER, -350, Anchor::ViewTop, -90, PLAYER_SCALE},
	{&sPaletteZoom, TYPE_ZOOM, -262.5f, Anchor::ViewTop, -90, ZOOM_SCALE},
	{&sPaletteBattery, TYPE_BATTERYP, -177.5f, Anchor::ViewTop, -90, BATTERY_SCALE},
	{&sPaletteSpikesUp, TYPE_SPIKES_UP, -47.5f, Anchor::ViewTop, -110, 1},
	{&sPaletteSpikesDown, TYPE_SPIKES_DOWN, -47.5f, Anchor::ViewTop, -80, 1},
	{&sPaletteSpikeUp, TYPE_SPIKE_UP, 45, Anchor::ViewTop, -110, 1},
	{&sPaletteSpikeDown, TYPE_SPIKE_DOWN, 45, Anchor::ViewTop, -80, 1},
	{&sPalettePortal, TYPE_PORTAL, 107.5f, Anchor::ViewTop, -90, PORTAL_SCALE},
	{&sPalettePlatform, TYPE_PLATFORM, 222.5f, Anchor::ViewTop, -100, 1},
	{&sPaletteWall, TYPE_WALL, 350, Anchor::ViewTop, -90, 1},
	{&sSaveButton, TYPE_SAVE_BTN, -350, Anchor::ViewBottom, 25, 35},
	{&sNameBox, TYPE_NAME_BOX, -275, Anchor::ViewBottom, 85, 1},
	{&sLoadButton, TYPE_LOAD_BTN, -250, Anchor::ViewBottom, 25, 35},
	{&sClearButton, TYPE_CLEAR_BTN, -150, Anchor::ViewBottom, 25, 35},
	{&sPlayButton, TYPE_PLAY_BTN, -50, Anchor::ViewBottom, 25, 35},
	{&sExitButton, TYPE_EDITOR_EXIT_BTN, 50, Anchor::ViewBottom, 25, 35},
	{&sDesignStrip, TYPE_HUD_DESIGN, 0, Anchor::Fixed, 285, 1.1f},
	{&sLightMask, TYPE_LIGHT_MASK, 0, Anchor::Fixed, 285, 3.5f},
	{nullptr, TYPE_BLACKSCREEN, 0, Anchor::Fixed, 0, 10},
	{&sArrowUp, TYPE_INVERT_UP, 0, Anchor::Fixed, 0, 0.5f},
	{&sArrowDown, TYPE_INVERT_DOWN, 0, Anchor::Fixed, 0, 0.5f},
	{&sConfirmBox, TYPE_CONFIRM_BOX, 0, Anchor::ViewBottom, 250, 0.5f},
	{&sYesButton, TYPE_YES_BTN, -75, Anchor::ViewBottom, 200, 0.5f},
	{&sNoButton, TYPE_NO_BTN, 75, Anchor::ViewBottom, 200, 0.5f},
	{&sCursor, TYPE_CURSOR, 50, Anchor::ViewBottom, 25, 35},
};
// Keeps the layout and EDITOR_INTERFACE_ELEMENTS at the same count of 27.
static_assert(std::size(kLayout) == EDITOR_INTERFACE_ELEMENTS);

// The interface that scrolls with the view, so it stays put on the screen.
GameObjInst** const kScrolling[] = {
	&sTopBar, &sPalettePlayer, &sPaletteZoom, &sPaletteBattery, &sPaletteSpikesUp, &sPaletteSpikesDown,
	&sPaletteSpikeUp, &sPaletteSpikeDown, &sPalettePortal, &sPalettePlatform, &sPaletteWall, &sSaveButton,
	&sLoadButton, &sClearButton, &sPlayButton, &sExitButton, &sNameBox, &sDesignStrip, &sConfirmBox,
	&sYesButton, &sNoButton,
};

// Same test as the scene's: it relies on boxes set this frame.
bool Overlaps(const GameObjInst& a, const GameObjInst& b)
{
	return TestRectToRectDynamic(&a.boundingBox, &a.velCurr, &b.boundingBox, &b.velCurr);
}

// The position comes from the window's corner at the time of the call, so the message appears
// bottom right of the view as it is then. sMessage keeps the text for EditorViewForTests.
void ShowMessage(const std::string& text)
{
	sMessage = text;
	PrintMessage(sNameEntry.screen, RKVec2{RKGfxGetWinMinX() + kMessageLeft, RKGfxGetWinMinY() + kMessageAbove}, text);
}

// ---- the edit frame ----------------------------------------------------------------

void ScrollInterface(f32 dx, f32 dy)
{
	// Every entry is dereferenced, so Init must have filled all of them. The background, light
	// mask, black screen, arrows and cursor are not in the list.
	for (GameObjInst** element : kScrolling)
	{
		(*element)->posCurr.x += dx;
		(*element)->posCurr.y += dy;
	}
	for (GameObjInst& inst : sTables.sGameObjInstList)
	{
		// A copy of a glyph placed in the level scrolls with the level.
		const u32 type = EditorTypeOf(inst);
		// Only interface glyphs and the caret move here; glyph instances with isUI 0 stay with the
		// level.
		if (EditorInUse(inst) && inst.isUI == 1 &&
		    (type == TYPE_NAME_GLYPH || type == TYPE_UNUSED_GLYPH || type == TYPE_MSG_GLYPH || type == TYPE_CARET))
		{
			inst.posCurr.x += dx;
			inst.posCurr.y += dy;
		}
	}
}

// Four tests one after the other: a corner scrolls both ways in one frame.
void EdgeScroll()
{
	// The cursor here is still at Update's mouse point; EditorPositionsAndBoxes moves it
	// kCursorDrop lower only later in the frame.
	const RKVec2 at = sCursor->posCurr;
	// The camera, sSavedCamera and the interface all move by the same amount, so the interface
	// keeps its place on the screen.
	auto scroll = [](f32 dx, f32 dy) {
		sSavedCamera.x += dx;
		sSavedCamera.y += dy;
		RKGfxSetCamPosition(sSavedCamera.x, sSavedCamera.y);
		ScrollInterface(dx, dy);
	};
	// For example, with the view's top edge at y 300, a cursor at y 260 or higher scrolls the view
	// up by 4 this frame.
	if (at.y + 40.0f >= RKGfxGetWinMaxY())
		scroll(0.0f, kScrollStep);
	if (at.y - 20.0f <= RKGfxGetWinMinY())
		scroll(0.0f, -kScrollStep);
	if (at.x + 30.0f >= RKGfxGetWinMaxX())
		scroll(kScrollStep, 0.0f);
	if (at.x <= RKGfxGetWinMinX())
		scroll(-kScrollStep, 0.0f);
}

PlayTestObjects PlayObjects()
{
	// Built anew on each call, so it picks up a player or hand made or removed by a drop, a delete
	// or an undo.
	return PlayTestObjects{sTables.sGameObjInstList, sScene.player, sScene.hand, sLightMask, sArrowUp, sArrowDown,
	                       &sScene.dragging};
}

bool HasPlayer()
{
	// Checks the slot as well as the pointer, since a slot may have been freed under it.
	return sScene.player && EditorInUse(*sScene.player);
}

// The checks of SAVE, run again by Yes: the name or the player may have
// changed while the box was up. False with the message shown.
bool SaveChecksPass()
{
	// The checks run in order and only the first failure's message is shown.
	if (gUserLevelName.empty())
		ShowMessage("Required file name");
	else if (IsReservedLevelName(gUserLevelName))
		ShowMessage("Name not allowed");
	else if (!sScene.player)
		ShowMessage("Character is missing");
	else if (!LevelFileFits(sScene))
		ShowMessage("Level too large");  // LOAD could not read it back whole
	else
		return true;
	return false;
}

void LoadButton()
{
	// Runs before the read whatever its result, so a load that fails leaves the level empty. The
	// undo history stays.
	EditorDestroyLevelObjects(sScene);
	switch (LoadLevelFile(sScene))
	{
	case EditorLoadResult::Loaded: ShowMessage("Load successful"); break;
	case EditorLoadResult::NotFound: ShowMessage("File not found"); break;
	case EditorLoadResult::TooLarge: ShowMessage("Level too large"); break;
	}
}

bool IsButton(u32 type)
{
	// The name box counts as a button, both for the click and for blocking a pick-up.
	return type == TYPE_SAVE_BTN || type == TYPE_LOAD_BTN || type == TYPE_CLEAR_BTN || type == TYPE_PLAY_BTN ||
	       type == TYPE_EDITOR_EXIT_BTN || type == TYPE_NAME_BOX;
}

bool CursorOnAButton()
{
	for (const GameObjInst& inst : sTables.sGameObjInstList)
		if (EditorInUse(inst) && IsButton(EditorTypeOf(inst)) && Overlaps(inst, *sCursor))
			return true;
	return false;
}

void Buttons()
{
	// Every button under the cursor acts, not only the first one found.
	for (GameObjInst& inst : sTables.sGameObjInstList)
	{
		if (!EditorInUse(inst))
			continue;
		const u32 type = EditorTypeOf(inst);
		if (!IsButton(type) || !Overlaps(inst, *sCursor))
			continue;
		switch (type)
		{
		case TYPE_SAVE_BTN:
			// The box comes up only when the checks pass, and Yes runs them again.
			if (SaveChecksPass())
				sScene.confirmUp = true;
			break;
		case TYPE_LOAD_BTN: LoadButton(); break;
		case TYPE_CLEAR_BTN: EditorDestroyLevelObjects(sScene); break;
		case TYPE_PLAY_BTN:
			// A start is recorded only with a live player, so PlayTestFrame has one to walk and a
			// place to return it to.
			if (HasPlayer())
			{
				sPlayTest  = true;
				sPlayStart = PlayTestStartOf(PlayObjects());
			}
			break;
		// Only sets the state; FadeOut takes the game to the level select once the fade is done.
		case TYPE_EDITOR_EXIT_BTN: sFadeState = FADE_STATE_EXIT; break;
		case TYPE_NAME_BOX: sNameEntry.sNameBoxActive = true; break;
		default: break;
		}
	}
}

// The box answers to the press; the release after it is a later frame's.
void SaveConfirmation()
{
	if (!sScene.confirmUp)
		return;
	// The box acts on the press (Triggered), and sClickAnswered makes LeftRelease ignore the
	// release that follows it.
	if (Overlaps(*sCursor, *sYesButton) && RKInputCheckTriggered(RK_VK_LBUTTON))
	{
		if (SaveChecksPass())
			ShowMessage(SaveLevelFile(sScene) ? "Save successful" : "Save failed");
		sScene.confirmUp = false;
		sClickAnswered   = true;
	}
	else if (Overlaps(*sCursor, *sNoButton) && RKInputCheckTriggered(RK_VK_LBUTTON))
	{
		sScene.confirmUp = false;
		sClickAnswered   = true;
	}
}

// A left release. The release of a click the box answered, and a release on
// a button, leave what lies beneath them alone: nothing is copied from the
// level behind a button or Yes. A copy on the cursor is still dropped on a
// button that does not keep it (LOAD, CLEAR, EXIT).
void LeftRelease()
{
	// Each left release ends name typing; Buttons may turn it on again when the release lands on
	// the name box.
	sNameEntry.sNameBoxActive = false;
	if (sClickAnswered)
	{
		// Only the one release that belongs to the answered click is swallowed.
		sClickAnswered = false;
		return;
	}
	// The drop comes first; a copy is picked up only when the drop handled nothing and the cursor
	// is off every button.
	if (!EditorDrop(sScene) && !CursorOnAButton())
		EditorPickUp(sScene);
	// Runs after a drop as well, so releasing a copy onto LOAD, CLEAR or EXIT also works that
	// button.
	Buttons();
}

void EditFrame()
{
	// Reads the current camera into sSavedCamera before EdgeScroll moves it.
	RKGfxGetCamPosition(&sSavedCamera.x, &sSavedCamera.y);
	EdgeScroll();
	int mx = 0, my = 0;
	RKInputGetCursorPosition(&mx, &my);
	// The view is left at the edit camera before the window edges are read below.
	RKGfxSetCamPosition(sSavedCamera.x, sSavedCamera.y);

	NameEntryStep(sNameEntry);

	// The mouse's y counts down from the top, so it is flipped, then dropped kCursorDrop. For
	// example, with the window's left edge at -400 and top at 300, a mouse at (400, 300) gives (0,
	// -35).
	const RKVec2 cursorPoint{RKGfxGetWinMinX() + static_cast<f32>(mx),
	                         RKGfxGetWinMaxY() - static_cast<f32>(my) - kCursorDrop};
	// The cursor and any dragged copy move to cursorPoint here, and every box is rebuilt for the
	// clicks below.
	EditorPositionsAndBoxes(sScene, cursorPoint, static_cast<f32>(sEditFrameTime));

	if (RKInputCheckReleased(RK_VK_LBUTTON))
		LeftRelease();
	if (RKInputCheckReleased(RK_VK_RBUTTON))
		EditorDelete(sScene);
	// Runs after the release handling, so a Yes or No press sets sClickAnswered only for a later
	// frame's release.
	SaveConfirmation();
	// Control must be held and Z released in the same frame.
	if (RKInputCheckCurr(RK_VK_LCONTROL) && RKInputCheckReleased('Z'))
		EditorUndo(sScene);

	// Built after every move, so the Draw shows this frame's positions; this includes the
	// interface.
	for (GameObjInst& inst : sTables.sGameObjInstList)
		if (EditorInUse(inst))
			InstanceTransformBuild(&inst);
}

// ---- the Draw ----------------------------------------------------------------------

struct DrawRule
{
	// False: DrawInstance skips the instance.
	bool          drawn;
	RKGfxTexture* texture;  // null: vertex colours, blending off
	bool          blend;
	f32           opacity;  // < 0: leave it as set
	// True: the instance's texOffsetU/V choose the glyph's cell in the font texture.
	bool          glyphCell;
};

constexpr DrawRule kNotDrawn{false, nullptr, false, -1.0f, false};

DrawRule Textured(RKGfxTexture* texture, bool blend, f32 opacity)
{
	return DrawRule{true, texture, blend, opacity, false};
}

// Pass 1: the background and the placed objects, alike in both modes.
DrawRule PlacedRule(u32 type)
{
	// Drawn in both modes with the same rules.
	switch (type)
	{
	case TYPE_BACKGROUND: return Textured(backgroundTEX, true, 1.0f);
	// sPlay outlives the play-test, so the facing last set by A or D also shows in edit mode.
	case TYPE_PLAYER: return Textured(sPlay.facingLeft ? char_leftTEX : charTEX, true, 1.0f);
	case TYPE_TORCH: return Textured(char_handTEX, true, 1.0f);
	case TYPE_PORTAL: return Textured(Exit_PORTAL_TEX, true, 1.0f);
	case TYPE_PLATFORM:
	// Drawn without blending.
	case TYPE_PLATFORM_LONG: return Textured(horiTEX, false, 1.0f);
	case TYPE_WALL: return Textured(verTEX, false, 1.0f);
	case TYPE_ZOOM: return Textured(power1Tex, true, 1.0f);
	case TYPE_BATTERYP: return Textured(TYPE_BATTERYP_TEX, true, 1.0f);
	// Vertex colours from the catalogue, with no texture and no blending.
	default: return DrawRule{true, nullptr, false, -1.0f, false};
	}
}

// Hidden (0) without the box; 1 under the cursor and 0.3 otherwise.
f32 ConfirmButtonOpacity(const GameObjInst& button)
{
	if (!sScene.confirmUp)
		return 0.0f;
	return Overlaps(*sCursor, button) ? 1.0f : 0.3f;
}

// Pass 2: the interface; most of it is hidden in the play-test.
DrawRule InterfaceRule(const GameObjInst& inst)
{
	// Most of the interface is drawn at opacity 0 in the play-test and 1 in edit mode.
	const f32 shown = sPlayTest ? 0.0f : 1.0f;
	switch (EditorTypeOf(inst))
	{
	case TYPE_PORTAL: return Textured(Exit_PORTAL_TEX, true, shown);
	case TYPE_LIGHT_MASK:
		// Only the play-test's darkness, and not while the zoom runs; never
		// in edit mode, also when a zoom was cut short by Esc.
		if (!sPlayTest || sPlay.zoom.active)
			return kNotDrawn;
		return Textured(torchTEX, true, 1.0f);
	case TYPE_YES_BTN: return Textured(Yes_btn_TEX, true, ConfirmButtonOpacity(inst));
	case TYPE_CONFIRM_BOX: return Textured(AreYouSureTEX, true, sScene.confirmUp ? 1.0f : 0.0f);
	case TYPE_NO_BTN: return Textured(No_btn_TEX, true, ConfirmButtonOpacity(inst));
	case TYPE_ZOOM: return Textured(power1Tex, true, shown);
	case TYPE_BATTERYP: return Textured(TYPE_BATTERYP_TEX, true, shown);
	case TYPE_PLAYER: return Textured(charTEX, true, shown);
	case TYPE_SAVE_BTN: return Textured(saveTEX, true, shown);
	case TYPE_LOAD_BTN: return Textured(loadTEX, true, shown);
	// The flip arrows show at half opacity only in the play-test.
	case TYPE_INVERT_UP: return Textured(Invert_Up_TEX, true, sPlayTest ? 0.5f : 0.0f);
	case TYPE_INVERT_DOWN: return Textured(Invert_Down_TEX, true, sPlayTest ? 0.5f : 0.0f);
	case TYPE_HUD_DESIGN: return Textured(HUD_Design_TEX, true, shown);
	case TYPE_NAME_GLYPH:
	case TYPE_UNUSED_GLYPH:
	case TYPE_MSG_GLYPH: return DrawRule{true, font_TEX, true, shown, true};
	case TYPE_PLATFORM:
	case TYPE_PLATFORM_LONG: return Textured(horiTEX, true, shown);
	case TYPE_WALL: return Textured(verTEX, true, shown);
	case TYPE_CURSOR: return Textured(cursorTEX, true, shown);
	case TYPE_CLEAR_BTN: return Textured(clearTEX, true, shown);
	case TYPE_PLAY_BTN: return Textured(playTEX, true, shown);
	case TYPE_EDITOR_EXIT_BTN: return Textured(editorExitTEX, true, shown);
	// Always opaque and unblended, in both modes.
	case TYPE_CARET: return Textured(TEX_INDCATOR_TEX, false, 1.0f);
	// Follows the fade, so the black screen covers the view while it fades in or out.
	case TYPE_BLACKSCREEN: return Textured(BlackScreen_TEX, true, sFadeOpacity);
	// Palette spikes and other colour-drawn interface are skipped in the play-test.
	default: return sPlayTest ? kNotDrawn : DrawRule{true, nullptr, false, -1.0f, false};
	}
}

void DrawInstance(GameObjInst& inst, const DrawRule& rule)
{
	// A type a level file brought without a mesh of the editor's is kept
	// (and saved) but not drawn.
	if (!rule.drawn || !inst.pObject || !inst.pObject->pMesh)
		return;
	// Blend, render mode, position and tint are reset for each instance, so one draw's settings do
	// not reach the next.
	RKGfxSetBlendMode(RK_GFX_BM_NONE);
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	RKGfxSetPosition(0.0f, 0.0f);
	RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
	if (rule.texture)
	{
		if (rule.glyphCell)
			RKGfxTextureSet(rule.texture, inst.texOffsetU, inst.texOffsetV);
		else
			RKGfxTextureSet(rule.texture, 0.0f, 0.0f);
		if (rule.blend)
			RKGfxSetBlendMode(RK_GFX_BM_BLEND);
	}
	else
		RKGfxSetRenderMode(RK_GFX_RM_COLOR);
	// Opacity below 0 leaves the transparency the last draw set.
	if (rule.opacity >= 0.0f)
		RKGfxSetTransparency(rule.opacity);
	RKGfxSetTransform(&inst.transform);
	RKGfxMeshDraw(inst.pObject->pMesh, RK_GFX_MDM_TRIANGLES);
}
}  // namespace

void GameStateEditorLoad()
{
	// The tables, ids, history and scene pointers are cleared before any mesh is made.
	EditorSceneReset(sScene);
	// Every id names its own type, also those without a mesh here: a level
	// file's unknown object keeps its type and is saved back as it came.
	for (u32 type = 0; type < GAME_OBJ_TYPE_NUM; ++type)
		sTables.sGameObjList[type].type = type;
	// Rows go in catalogue order; a mesh that fails to build asserts with the row's condition
	// text.
	for (const MeshRow& row : kMeshes)
	{
		GameObj& obj = sTables.sGameObjList[row.type];
		obj.pMesh    = MeshCreate(row);
		if (!obj.pMesh)
			RKAssertMesgFail(row.check, __LINE__, "GameStateEditorLoad", __FILE__, RK_MESG_CREATE_OBJECT);
	}
	TexturesLoad(kTextures, __LINE__, "GameStateEditorLoad", __FILE__);
	// Stays null until Init creates the interface.
	sLightMask     = nullptr;
	// The frame clock has just been reset for this state: one frame at the
	// full rate, capped as the states' step is.
	sEditFrameTime = CappedFrameTime();
	RKGfxSetCamPosition(0.0f, 0.0f);
	// The origin becomes the edit camera that EdgeScroll and the play-test start from.
	RKGfxGetCamPosition(&sSavedCamera.x, &sSavedCamera.y);
	// The OS cursor is hidden; the cursor instance is drawn in its place.
	RKInputShowCursor(0);
	RKGfxSetBackgroundColor(0.0f, 0.0f, 0.0f);
}

void GameStateEditorInit()
{
	const f32 top    = RKGfxGetWinMaxY();
	const f32 bottom = RKGfxGetWinMinY();
	for (const LayoutRow& row : kLayout)
	{
		// For example, with the view's bottom at -300, a button anchored 25 above the bottom is
		// placed at y -275.
		const f32    y = row.y + (row.anchor == Anchor::ViewTop ? top : row.anchor == Anchor::ViewBottom ? bottom : 0.0f);
		const RKVec2 pos{row.x, y};
		// Created as interface (the 1 after dragged). In an empty table, after Load or Free, the
		// rows fill slots 0 to 26 in order.
		GameObjInst* inst = gameObjInstCreate(sTables, row.type, row.scale, &pos, nullptr, 0.0f, nullptr, 0, 1, 0.0f, 0.0f);
		if (row.slot)
			*row.slot = inst;
	}
	// The scene's rules test the cursor and these two buttons.
	sScene.cursor     = sCursor;
	sScene.saveButton = sSaveButton;
	sScene.playButton = sPlayButton;
	// Free destroyed any player and hand, so a new visit starts with none placed.
	sScene.player     = nullptr;
	sScene.hand       = nullptr;
	sScene.playerPresent = false;
	// Every visit starts in edit mode with nothing on the cursor and no box up.
	sScene.dragging  = false;
	sScene.confirmUp = false;
	sPlayTest        = false;
	sClickAnswered   = false;
	// Name entry is tied to the tables' glyph screen and the name box just made.
	NameEntryStart(sNameEntry, GlyphScreenOf(sTables), sNameBox);
	sMessage.clear();
	// Opacity starts at 1 and fades in from there.
	sFadeOpacity = 1.0f;
	sFadeState   = FADE_STATE_IN;
}

void GameStateEditorUpdate()
{
	int mx = 0, my = 0;
	RKInputGetCursorPosition(&mx, &my);
	// The cursor is put at the bare mouse point, with no drop, for EdgeScroll and the play-test;
	// EditFrame then moves it lower.
	sCursor->posCurr = RKVec2{RKGfxGetWinMinX() + static_cast<f32>(mx), RKGfxGetWinMaxY() - static_cast<f32>(my)};

	// The fade runs in both modes, before either frame.
	if (sFadeState == FADE_STATE_IN)
		sFadeOpacity = FadeIn(sFadeOpacity, sFadeState);
	if (sFadeState == FADE_STATE_EXIT)
		sFadeOpacity = FadeOut(sFadeOpacity, sFadeState, kFadeTargets);

	// A play-test frame takes the place of the edit frame, so no edit click, delete or undo is
	// handled while it runs.
	if (sPlayTest)
	{
		if (PlayTestFrame(sPlay, PlayObjects(), sPlayStart, sSavedCamera))
			sPlayTest = false;
		return;
	}
	EditFrame();
}

void GameStateEditorDraw()
{
	// Pass 1: the placed objects and the background. The background is created as interface, so it
	// is named here.
	for (GameObjInst& inst : sTables.sGameObjInstList)
		if (EditorInUse(inst) && (EditorTypeOf(inst) == TYPE_BACKGROUND || inst.isUI == 0))
			DrawInstance(inst, PlacedRule(EditorTypeOf(inst)));
	// Pass 2 leaves the background out so it is not drawn twice, and draws the interface over the
	// level.
	for (GameObjInst& inst : sTables.sGameObjInstList)
		if (EditorInUse(inst) && inst.isUI == 1 && EditorTypeOf(inst) != TYPE_BACKGROUND)
			DrawInstance(inst, InterfaceRule(inst));
}

void GameStateEditorFree()
{
	// Leaving during a play-test ends it as Esc does.
	if (sPlayTest)
	{
		// Restores the edit camera and normal gravity before the instances go.
		PlayTestEnd(PlayObjects(), sSavedCamera);
		sPlayTest = false;
	}
	// Destroys the interface as well; Init creates it again and fills the pointers anew.
	gameObjInstDestroyAll(sTables);
	sScene.player = nullptr;
	// Only these scene pointers are cleared here; Init resets the rest.
	sScene.hand   = nullptr;
}

void GameStateEditorUnload()
{
	for (GameObj& obj : sTables.sGameObjList)
	{
		if (obj.pMesh)
		{
			RKGfxMeshFree(obj.pMesh);
			// Nulled so a mesh is never freed twice.
			obj.pMesh = nullptr;
		}
	}
	TexturesUnload(kTextures);
}

EditorView EditorViewForTests()
{
	// The message is copied into the view; the scene and sPlay are shared through pointers.
	return EditorView{&sScene, sPlayTest, sFadeState, sFadeOpacity, sSavedCamera, &sPlay, sMessage,
	                  sNameEntry.sNameBoxActive, sNameEntry.sCaret, sLightMask};
}

void EditorPlayTestResetForTests()
{
	// Puts back the flip, arrows, facing and zoom as a default PlayTestState has them.
	sPlay = PlayTestState{};
}
