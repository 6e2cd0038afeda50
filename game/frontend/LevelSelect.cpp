/*
 * Runs the level select screen through its game-state callbacks. Load builds one mesh per object
 * type and loads the textures; Init places the instances, reads progress and prints the skill
 * points; Free saves progress and destroys the instances. Each Update runs the fade, keyboard
 * selection (A, D, Enter), pointer selection, the cursor and the name entry, then rebuilds every
 * hit box before testing a click and every transform before testing a release. The selection,
 * keyboard mode, peek level and last cursor position last across visits. Skill points are the
 * levels completed less the points spent on battery and health, and the plus and minus rules trade
 * them one for one.
 */
#include "frontend/LevelSelect.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "RKMath.h"
#include "audio/FmodSound.h"
#include "core/Assert.h"
#include "core/GameObject.h"
#include "core/GameStateMgr.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "core/SharedProgress.h"
#include "core/TextureHandles.h"
#include "frontend/Fade.h"
#include "frontend/GlyphText.h"
#include "frontend/LevelSelectTesting.h"
#include "frontend/Progress.h"

#include <iterator>

namespace
{
// The thirteen items that A and D step through.
constexpr int ITEM_LEVEL_1  = 0;  // .. level 6 is 5
// Items 0..5 are the level buttons, so A and D walk through the levels first, then the attribute
// buttons, the editor, load and back.
constexpr int ITEM_BATT_INC = 6;
constexpr int ITEM_BATT_DEC = 7;
constexpr int ITEM_HP_INC   = 8;
constexpr int ITEM_HP_DEC   = 9;
constexpr int ITEM_EDITOR   = 10;
constexpr int ITEM_LOAD     = 11;
constexpr int ITEM_BACK     = 12;
// StepWithKeys keeps sSelectedItem within 0..ITEM_COUNT - 1.
constexpr int ITEM_COUNT    = 13;

constexpr int LEVEL_COUNT = 6;
// The fade code of a found user level; kFadeTargets leads it to GS_LEVEL_USER.
constexpr int FADE_CODE_USER_LEVEL = 5;

// Fade-out codes and where they lead.
constexpr FadeTarget kFadeTargets[] = {
	{2, GS_MENU},    {3, GS_LEVEL_0}, {4, GS_LEVEL_1}, {5, GS_LEVEL_USER}, {6, GS_EDITOR},
	{7, GS_LEVEL_2}, {8, GS_LEVEL_3}, {9, GS_LEVEL_4}, {10, GS_LEVEL_5},
};
// A click on level k + 1 fades out with this code.
constexpr int kLevelFadeCodes[LEVEL_COUNT] = {3, 4, 7, 8, 9, 10};
// Enter goes straight to these states without a fade. A click on level k + 1 instead fades out
// with kLevelFadeCodes[k], which kFadeTargets maps to the same state.
constexpr u32 kLevelStates[LEVEL_COUNT] = {GS_LEVEL_0, GS_LEVEL_1, GS_LEVEL_2, GS_LEVEL_3, GS_LEVEL_4, GS_LEVEL_5};

// The screen's object types and instance table; the two references name its lists for the loops
// below.
GameObjTables<TYPE_MAX> sTables;
auto&                   sGameObjList     = sTables.sGameObjList;
auto&                   sGameObjInstList = sTables.sGameObjInstList;

// Kept from one visit to the next.
int  sSelectedItem = 0;
// Set by A or D and cleared as soon as the mouse moves; while set, the highlight follows the
// selection instead of the mouse.
bool sKeyboardMode = false;
// The level whose picture the peek shows. PeekTexture shows the tutorial picture for 1 and for any
// value outside 2..6.
int  sPeekLevel    = 1;
// The cursor position seen by the last Update, used to tell whether the mouse moved.
int  sCursorLastX  = 0;
int  sCursorLastY  = 0;

// Set afresh by each visit.
int       sLevelsCompleted = 0;
// Derived in Init, then changed only by the plus and minus rules.
int       sSkillPoints     = 0;
// Starts black; DrawInstance gives it to the black screen.
f32       sFadeOpacity     = 1.0f;
int       sFadeState       = FADE_STATE_IN;
NameEntry sNameEntry;
bool      sMissingFileShown = false;  // "File does not exist" is on screen

// Set by Init and null when the table was full. ItemInstance and Hovered accept the nulls.
GameObjInst* sCursor     = nullptr;
GameObjInst* sHighlight  = nullptr;
GameObjInst* sNameBox    = nullptr;
GameObjInst* sLoadBtn    = nullptr;
GameObjInst* sEditorBtn  = nullptr;
GameObjInst* sBackBtn    = nullptr;
GameObjInst* sLevelBtn[LEVEL_COUNT] = {};
GameObjInst* sBattIncBtn = nullptr;
GameObjInst* sBattDecBtn = nullptr;
GameObjInst* sHpIncBtn   = nullptr;
GameObjInst* sHpDecBtn   = nullptr;

// item must be in 0..ITEM_COUNT - 1: any value other than the seven named items indexes sLevelBtn
// directly.
GameObjInst* ItemInstance(int item)
{
	switch (item)
	{
	case ITEM_BATT_INC: return sBattIncBtn;
	case ITEM_BATT_DEC: return sBattDecBtn;
	case ITEM_HP_INC: return sHpIncBtn;
	case ITEM_HP_DEC: return sHpDecBtn;
	case ITEM_EDITOR: return sEditorBtn;
	case ITEM_LOAD: return sLoadBtn;
	case ITEM_BACK: return sBackBtn;
	default: return sLevelBtn[item];
	}
}

bool IsLevelItem(int item)
{
	return item >= ITEM_LEVEL_1 && item < ITEM_LEVEL_1 + LEVEL_COUNT;
}

// A null instance or a missing cursor counts as not hovered, so ItemInstance results can be passed
// unchecked. The test uses the boxes last rebuilt in Update.
bool Hovered(const GameObjInst* pInst)
{
	return pInst && sCursor &&
	       TestRectToRectDynamic(&sCursor->boundingBox, &sCursor->velCurr, &pInst->boundingBox, &pInst->velCurr);
}

// ---- meshes and textures ----------------------------------------------------

struct MeshSpec
{
	u32 type;
	// The quad's edges around the instance position. The load and editor buttons have spans of a
	// few units and are created at scale 35.
	f32 left, right, bottom, top;
	// The vertex colour; the name box is the only type here that DrawInstance gives no texture, so
	// only its colour shows.
	u32 color;
};

// The quads, centred unless a button reaches higher above its centre than below.
constexpr MeshSpec kMeshes[] = {
	{TYPE_BLACKSCREEN, -400.0f, 400.0f, -300.0f, 300.0f, 0xFF000000},
	{TYPE_CURSOR, -0.2f, 0.2f, -0.2f, 0.2f, 0xFFFFFFFF},
	{TYPE_LOAD_BTN, -1.0f, 1.0f, -0.5f, 1.0f, 0xFFFFFFFF},
	{TYPE_NAME_BOX, -100.0f, 100.0f, -10.0f, 10.0f, 0x000FFFFF},
	{TYPE_BACK_BTN, -41.0f, 41.0f, -39.0f, 39.0f, 0xFFFFFFFF},
	{TYPE_LVL1_BTN + 0, -50.0f, 50.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_LVL1_BTN + 1, -50.0f, 50.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_LVL1_BTN + 2, -50.0f, 50.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_LVL1_BTN + 3, -50.0f, 50.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_LVL1_BTN + 4, -50.0f, 50.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_LVL1_BTN + 5, -50.0f, 50.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_BATT_SLOT, -7.5f, 7.5f, -25.0f, 25.0f, 0xFFFFFFFF},
	{TYPE_HP_SLOT, -7.5f, 7.5f, -25.0f, 25.0f, 0xFFFFFFFF},
	{TYPE_HP_LABEL, -21.75f, 21.75f, -42.0f, 42.0f, 0xFFFFFFFF},
	{TYPE_BATT_LABEL, -45.0f, 45.0f, -37.5f, 37.5f, 0xFFFFFFFF},
	{TYPE_BATT_INC_BTN, -25.0f, 25.0f, -10.0f, 10.0f, 0xFFFFFFFF},
	{TYPE_BATT_DEC_BTN, -25.0f, 25.0f, -10.0f, 10.0f, 0xFFFFFFFF},
	{TYPE_HP_INC_BTN, -25.0f, 25.0f, -10.0f, 10.0f, 0xFFFFFFFF},
	{TYPE_HP_DEC_BTN, -25.0f, 25.0f, -10.0f, 10.0f, 0xFFFFFFFF},
	{TYPE_ATTR_TITLE, -379.0f, 379.0f, -34.0f, 34.0f, 0xFFFFFFFF},
	{TYPE_EDITOR_BTN, -2.25f, 2.25f, -0.5f, 1.0f, 0xFFFFFFFF},
	{TYPE_LS_BACKGROUND, -400.0f, 400.0f, -280.0f, 280.0f, 0xFFFFFFFF},
	{TYPE_LS_HIGHLIGHT, -1000.0f, 1000.0f, -1000.0f, 1000.0f, 0xFFFFFFFF},
	{TYPE_SP_ICON, -33.0f, 33.0f, -20.0f, 20.0f, 0xFFFFFFFF},
	{TYPE_HUD_DESIGN, -400.0f, 400.0f, -25.0f, 25.0f, 0xFFFFFFFF},
	{TYPE_LEVEL_PEEK, -220.0f, 220.0f, -161.0f, 161.0f, 0xFFFFFFFF},
	{TYPE_LEVEL_SEL_BOX, -228.0f, 228.0f, -132.0f, 132.0f, 0xFFFFFFFF},
	{TYPE_LEVEL_SEL_LINE, -253.0f, 253.0f, -11.0f, 11.0f, 0xFFFFFFFF},
};

// Loaded as one list in Load and unloaded as one in Unload; DrawInstance picks the handles by
// type.
const TextureFile kTextures[] = {
	TEXTURE_FILE(BlackScreen_TEX, "Blackscreen.png"),
	TEXTURE_FILE(cursorTEX, "cursorTEX.png"),
	TEXTURE_FILE(loadTEX, "LOAD.png"),
	TEXTURE_FILE(font_TEX, "lucida_console_f_tex.png"),
	TEXTURE_FILE(BACK_TEX, "BACK_TEX.png"),
	TEXTURE_FILE(LVL1_TEX, "LVL1_TEX.png"),
	TEXTURE_FILE(LVL2_TEX, "LVL2_TEX.png"),
	TEXTURE_FILE(LVL3_TEX, "LVL3_TEX.png"),
	TEXTURE_FILE(LVL4_TEX, "LVL4_TEX.png"),
	TEXTURE_FILE(LVL5_TEX, "LVL5_TEX.png"),
	TEXTURE_FILE(LVL6_TEX, "LVL6_TEX.png"),
	TEXTURE_FILE(STAT_BAR_TEX, "STAT_BAR_TEX.png"),
	TEXTURE_FILE(ATTRI_HP_TEX, "ATTRI_HP_TEX.png"),
	TEXTURE_FILE(ATTRI_BATT_TEX, "ATTRI_BATT_TEX.png"),
	TEXTURE_FILE(Level_Sel_Btn_Inr_TEX, "Button_incr.png"),
	TEXTURE_FILE(Level_Sel_Btn_Dcr_TEX, "Button_decr.png"),
	TEXTURE_FILE(TEXT_ONLY_CHARATTR_TEX, "Character_Attribute.png"),
	TEXTURE_FILE(GE_BTN, "GE_BTN.png"),
	TEXTURE_FILE(Level_Sel_BG_TEX, "Level_selection_BG.png"),
	TEXTURE_FILE(Level_Sel_Torch_TEX, "level_select_torch.png"),
	TEXTURE_FILE(TEX_INDCATOR_TEX, "TEX_INDICATOR_TEX.png"),
	TEXTURE_FILE(SkillPoint_TEX, "SP.png"),
	TEXTURE_FILE(HUD_Design_TEX, "egypt_design2.png"),
	TEXTURE_FILE(Level_Peektutorial_TEX, "peektutorial.png"),
	TEXTURE_FILE(Level_Peek2_TEX, "level2peek.png"),
	TEXTURE_FILE(Level_Peek3_TEX, "Level3peek.png"),
	TEXTURE_FILE(Level_Peek4_TEX, "level4peek.png"),
	TEXTURE_FILE(Level_Peek5_TEX, "level5peek.png"),
	TEXTURE_FILE(Level_Peek6_TEX, "level6peek.png"),
	TEXTURE_FILE(LevelSelBox_TEX, "level_selectbox.png"),
	TEXTURE_FILE(LevelSelLine_TEX, "LevelSelLine.png"),
};

RKGfxTexture* PeekTexture()
{
	switch (sPeekLevel)
	{
	case 2: return Level_Peek2_TEX;
	case 3: return Level_Peek3_TEX;
	case 4: return Level_Peek4_TEX;
	case 5: return Level_Peek5_TEX;
	case 6: return Level_Peek6_TEX;
	default: return Level_Peektutorial_TEX;
	}
}

// ---- instances ----------------------------------------------------------------

GameObjInst* Create(u32 type, f32 scale, f32 x, f32 y)
{
	// The same argument pattern as the GlyphScreen create, so these are interface instances with
	// no velocity and no texture offset; null when the table is full.
	const RKVec2 pos{x, y};
	return gameObjInstCreate(sTables, type, scale, &pos, nullptr, 0.0f, nullptr, 0, 1, 0.0f, 0.0f);
}

void PrintSkillPoints()
{
	// keep 0 clears every message glyph before drawing the count, 20 units per digit, from (20,
	// -170) beside the skill-point icon.
	PrintText(sNameEntry.screen, RKVec2{20.0f, -170.0f}, convertInt(sSkillPoints), 20.0f, 0);
	sMissingFileShown = false;  // the reprint removed it
}

// Half sizes of the hit boxes; every other type uses half its scale.
RKVec2 HitHalfSize(const GameObjInst& inst)
{
	// Example: a level button at (-300, 150) gets the box -350..-250 by 130..170. The editor
	// button shares that size.
	const u32 type = inst.pObject->type;
	if ((type >= TYPE_LVL1_BTN && type < TYPE_LVL1_BTN + LEVEL_COUNT) || type == TYPE_EDITOR_BTN)
		return {50.0f, 20.0f};
	switch (type)
	{
	case TYPE_BACK_BTN: return {25.0f, 25.0f};
	case TYPE_BATT_INC_BTN:
	case TYPE_BATT_DEC_BTN:
	case TYPE_HP_INC_BTN:
	case TYPE_HP_DEC_BTN: return {10.0f, 5.0f};
	case TYPE_NAME_BOX: return {100.0f, 10.0f};
	// The cursor's box is nearly a point, so only the item under its position counts as hovered.
	case TYPE_CURSOR: return {0.0001f, 0.0001f};
	default: return {inst.scale * 0.5f, inst.scale * 0.5f};
	}
}

// ---- attribute rules ------------------------------------------------------------

void PlusRule(int& points)
{
	// Spending needs a free skill point and the attribute below kProgressMaxPoints.
	if (sSkillPoints >= 1 && points < kProgressMaxPoints)
	{
		--sSkillPoints;
		++points;
		PrintSkillPoints();
	}
}

void MinusRule(int& points)
{
	// A refund needs the free total to stay within sLevelsCompleted and the attribute to have a
	// point. Example: 3 levels, 2 free and battery 1; minus gives 3 free and battery 0, and a
	// second minus is refused.
	if (sSkillPoints + 1 <= sLevelsCompleted && points >= 1)
	{
		++sSkillPoints;
		--points;
		PrintSkillPoints();
	}
}

// Any item other than the four attribute buttons does nothing, which is what Enter on the load
// item comes to.
void AttributeRule(int item)
{
	switch (item)
	{
	case ITEM_BATT_INC: PlusRule(gBatteryPoints); break;
	case ITEM_BATT_DEC: MinusRule(gBatteryPoints); break;
	case ITEM_HP_INC: PlusRule(gHealthPoints); break;
	case ITEM_HP_DEC: MinusRule(gHealthPoints); break;
	default: break;
	}
}

// ---- the frame's steps ----------------------------------------------------------

void StepWithKeys()
{
	// At most one step a frame: A wins when both keys are pressed, and neither end wraps.
	if (RKInputCheckTriggered('A') && sSelectedItem > 0)
	{
		--sSelectedItem;
		sKeyboardMode = true;
	}
	else if (RKInputCheckTriggered('D') && sSelectedItem < ITEM_COUNT - 1)
	{
		++sSelectedItem;
		sKeyboardMode = true;
	}
	if (!sKeyboardMode)
		return;
	const GameObjInst* item = ItemInstance(sSelectedItem);
	// The highlight sits 85 left of the item, 80 above a level button and 75 above any other item.
	const f32 above = IsLevelItem(sSelectedItem) ? 80.0f : 75.0f;
	if (item && sHighlight)
		sHighlight->posCurr = RKVec2{item->posCurr.x - 85.0f, item->posCurr.y + above};
	if (IsLevelItem(sSelectedItem))
		sPeekLevel = sSelectedItem + 1;
}

// The first hovered item in this order takes the selection.
void SelectByPointing()
{
	// This runs every frame after the keys, so a hovered item overrides an A or D step in the same
	// frame. With nothing hovered, the selection stays.
	constexpr int kOrder[] = {ITEM_EDITOR, 0, 1, 2, 3, 4, 5, ITEM_LOAD, ITEM_EDITOR,
	                          ITEM_HP_DEC, ITEM_HP_INC, ITEM_BATT_DEC, ITEM_BATT_INC, ITEM_BACK};
	for (int item : kOrder)
	{
		if (!Hovered(ItemInstance(item)))
			continue;
		sSelectedItem = item;
		if (IsLevelItem(item))
			sPeekLevel = item + 1;
		return;
	}
}

void ActOnEnter()
{
	// Enter acts on the selection at once, without the fade that a click starts.
	if (IsLevelItem(sSelectedItem))
		gGameStateNext = kLevelStates[sSelectedItem];
	else if (sSelectedItem == ITEM_EDITOR)
		gGameStateNext = GS_EDITOR;
	else if (sSelectedItem == ITEM_BACK)
		gGameStateNext = GS_MENU;
	else
		AttributeRule(sSelectedItem);
}

// The highlight follows the mouse only outside keyboard mode and only while the cursor instance,
// placed last frame, lies inside the window. The cursor instance is then placed from the window's
// left and top edges by the pointer position.
void FollowMouse()
{
	int mx = 0, my = 0;
	RKInputGetCursorPosition(&mx, &my);
	if (!sCursor)
		return;
	const RKVec2 at = sCursor->posCurr;
	if (sHighlight && !sKeyboardMode && RKGfxGetWinMinX() < at.x && at.x < RKGfxGetWinMaxX() &&
	    RKGfxGetWinMinY() < at.y && at.y < RKGfxGetWinMaxY())
		sHighlight->posCurr = RKVec2{static_cast<f32>(mx) - 480.0f, 340.0f - static_cast<f32>(my)};
	sCursor->posCurr = RKVec2{RKGfxGetWinMinX() + static_cast<f32>(mx) + 10.0f,
	                          RKGfxGetWinMaxY() - static_cast<f32>(my) - 47.0f};
}

void LoadUserLevel()
{
	// A found file only starts the fade-out; the state changes when the screen is black.
	if (LookForUserLevel())
	{
		sFadeState = FADE_CODE_USER_LEVEL;
		return;
	}
	// one copy at a time: repeated clicks must not fill the instance table
	if (sMissingFileShown)
		return;
	sMissingFileShown = true;
	// keep 1 leaves the skill-point digits on screen beside the message.
	PrintText(sNameEntry.screen, RKVec2{sNameBox->posCurr.x - 90.0f, sNameBox->posCurr.y + 25.0f},
	          "File does not exist", 10.0f, 1);
}

void ClickAt()
{
	// Every click first takes the focus from the name box, so a click anywhere else ends typing.
	// Every hovered active instance is then acted on, not only the first. NameEntryStep has
	// already run this frame, so the caret follows the focus in the next Update.
	sNameEntry.sNameBoxActive = false;
	for (GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0 || !Hovered(&inst))
			continue;
		const u32 type = inst.pObject->type;
		// Fade codes set here start darkening in the next Update, because FadeOut ran earlier in
		// this one.
		if (type == TYPE_BACK_BTN)
			sFadeState = 2;
		else if (type >= TYPE_LVL1_BTN && type < TYPE_LVL1_BTN + LEVEL_COUNT)
			sFadeState = kLevelFadeCodes[type - TYPE_LVL1_BTN];
		else if (type == TYPE_EDITOR_BTN)
			sFadeState = 6;
		else if (type == TYPE_NAME_BOX)
			sNameEntry.sNameBoxActive = true;
		else if (type == TYPE_LOAD_BTN)
			LoadUserLevel();
	}
}

// The first of the four buttons that the released button lies over.
void ReleaseAt()
{
	// Attribute buttons act on release, not on press, so one full click changes an attribute once.
	// The hit boxes are the ones rebuilt earlier in this Update.
	constexpr int kOrder[] = {ITEM_BATT_INC, ITEM_HP_INC, ITEM_BATT_DEC, ITEM_HP_DEC};
	for (int item : kOrder)
	{
		if (Hovered(ItemInstance(item)))
		{
			AttributeRule(item);
			return;
		}
	}
}

bool ItemLit(int item)
{
	return sSelectedItem == item;
}

// Level buttons are dimmed to 0.5 unless hovered or selected. The load button also lights when
// hovered; the other buttons light only when selected.
void DrawInstance(const GameObjInst& inst)
{
	const u32 type = inst.pObject->type;
	RKGfxTexture* texture = nullptr;
	f32 opacity = 1.0f;
	f32 offsetU = 0.0f, offsetV = 0.0f;

	if (type >= TYPE_LVL1_BTN && type < TYPE_LVL1_BTN + LEVEL_COUNT)
	{
		RKGfxTexture* const levels[LEVEL_COUNT] = {LVL1_TEX, LVL2_TEX, LVL3_TEX, LVL4_TEX, LVL5_TEX, LVL6_TEX};
		const int item = static_cast<int>(type - TYPE_LVL1_BTN);
		texture = levels[item];
		opacity = Hovered(&inst) || ItemLit(item) ? 1.0f : 0.5f;
	}
	else
	{
		switch (type)
		{
		case TYPE_LS_BACKGROUND: texture = Level_Sel_BG_TEX; break;
		case TYPE_ATTR_TITLE: texture = TEXT_ONLY_CHARATTR_TEX; break;
		case TYPE_LEVEL_SEL_BOX: texture = LevelSelBox_TEX; break;
		case TYPE_LEVEL_SEL_LINE: texture = LevelSelLine_TEX; break;
		case TYPE_HP_LABEL: texture = ATTRI_HP_TEX; break;
		case TYPE_BATT_LABEL: texture = ATTRI_BATT_TEX; break;
		case TYPE_SP_ICON: texture = SkillPoint_TEX; break;
		case TYPE_HUD_DESIGN: texture = HUD_Design_TEX; break;
		case TYPE_CURSOR: texture = cursorTEX; break;
		case TYPE_CARET: texture = TEX_INDCATOR_TEX; break;
		case TYPE_LOAD_BTN:
			texture = loadTEX;
			opacity = Hovered(&inst) || ItemLit(ITEM_LOAD) ? 1.0f : 0.3f;
			break;
		case TYPE_BATT_INC_BTN:
			texture = Level_Sel_Btn_Inr_TEX;
			opacity = ItemLit(ITEM_BATT_INC) ? 1.0f : 0.3f;
			break;
		case TYPE_BATT_DEC_BTN:
			texture = Level_Sel_Btn_Dcr_TEX;
			opacity = ItemLit(ITEM_BATT_DEC) ? 1.0f : 0.3f;
			break;
		case TYPE_HP_INC_BTN:
			texture = Level_Sel_Btn_Inr_TEX;
			opacity = ItemLit(ITEM_HP_INC) ? 1.0f : 0.3f;
			break;
		case TYPE_HP_DEC_BTN:
			texture = Level_Sel_Btn_Dcr_TEX;
			opacity = ItemLit(ITEM_HP_DEC) ? 1.0f : 0.3f;
			break;
		case TYPE_EDITOR_BTN:
			texture = GE_BTN;
			opacity = ItemLit(ITEM_EDITOR) ? 1.0f : 0.3f;
			break;
		case TYPE_BACK_BTN:
			texture = BACK_TEX;
			opacity = ItemLit(ITEM_BACK) ? 1.0f : 0.5f;
			break;
		case TYPE_BATT_SLOT:
		case TYPE_HP_SLOT: texture = STAT_BAR_TEX; break;
		// Both glyph types share the atlas texture and differ only by the offsets stored in each
		// instance.
		case TYPE_MSG_GLYPH:
		case TYPE_NAME_GLYPH:
			texture = font_TEX;
			offsetU = inst.texOffsetU;
			offsetV = inst.texOffsetV;
			break;
		case TYPE_LEVEL_PEEK: texture = PeekTexture(); break;
		case TYPE_LS_HIGHLIGHT:
			texture = Level_Sel_Torch_TEX;
			opacity = 0.3f;
			break;
		case TYPE_BLACKSCREEN:
			texture = BlackScreen_TEX;
			// The black screen's opacity is the fade's, from 1 (black) down to 0 (clear).
			opacity = sFadeOpacity;
			break;
		default: break;
		}
	}

	if (texture)
	{
		RKGfxSetBlendMode(RK_GFX_BM_BLEND);
		RKGfxTextureSet(texture, offsetU, offsetV);
		RKGfxSetTransparency(opacity);
	}
	else
		RKGfxSetRenderMode(RK_GFX_RM_COLOR);  // the name box: its vertex colour, no blending
	RKGfxSetTransform(const_cast<RKMtx33*>(&inst.transform));
	RKGfxMeshDraw(inst.pObject->pMesh, RK_GFX_MDM_TRIANGLES);
}
}  // namespace

void GameStateLSLoad()
{
	// the menu plays the same file: loading it anew starts it from the beginning
	FmodSound::LoadMusic("ANCIENT RUINS - NewAge MSCNEW2_33.ogg");
	gameObjTablesReset(sTables);

	// The object list is indexed by type, so every type the screen creates needs its mesh here or
	// in the two steps below.
	for (const MeshSpec& spec : kMeshes)
	{
		GameObj* pObj = &sGameObjList[spec.type];
		pObj->type = spec.type;
		pObj->pMesh = QuadMeshCreateSpan(spec.left, spec.right, spec.bottom, spec.top, spec.color);
		RK_ASSERT_MESG(pObj->pMesh, RK_MESG_CREATE_OBJECT);
	}
	// Both glyph types share the atlas-cell mesh but are separate objects, so PrintText can clear
	// message glyphs by type without touching the typed name.
	for (u32 type : {TYPE_NAME_GLYPH, TYPE_MSG_GLYPH})
	{
		GameObj* pObj = &sGameObjList[type];
		pObj->type = type;
		pObj->pMesh = GlyphMeshCreate();
		RK_ASSERT_MESG(pObj->pMesh, RK_MESG_CREATE_OBJECT);
	}
	GameObj* pObj = &sGameObjList[TYPE_CARET];
	pObj->type = TYPE_CARET;
	pObj->pMesh = CaretMeshCreate();
	RK_ASSERT_MESG(pObj->pMesh, RK_MESG_CREATE_OBJECT);

	TexturesLoad(kTextures, __LINE__, __func__, __FILE__);
	RKGfxSetCamPosition(0.0f, 0.0f);
}

void GameStateLSInit()
{
	// The system pointer is hidden; the TYPE_CURSOR instance is drawn in its place.
	RKInputShowCursor(0);
	FmodSound::PlayMusic(false);

	const f32 winMinY = RKGfxGetWinMinY();
	Create(TYPE_LS_BACKGROUND, 1.0f, 0.0f, -20.0f);
	sBackBtn = Create(TYPE_BACK_BTN, 1.0f, 300.0f, 200.0f);
	constexpr RKVec2 kLevelPos[LEVEL_COUNT] = {{-300.0f, 150.0f}, {-150.0f, 150.0f}, {0.0f, 150.0f},
	                                           {-300.0f, 50.0f},  {-150.0f, 50.0f},  {0.0f, 50.0f}};
	for (int k = 0; k < LEVEL_COUNT; ++k)
		sLevelBtn[k] = Create(TYPE_LVL1_BTN + static_cast<u32>(k), 1.0f, kLevelPos[k].x, kLevelPos[k].y);
	Create(TYPE_ATTR_TITLE, 0.5f, -200.0f, -50.0f);
	Create(TYPE_LEVEL_SEL_BOX, 1.0f, -170.0f, -150.0f);
	Create(TYPE_LEVEL_SEL_LINE, 0.65f, -233.0f, -170.0f);
	// Three slots per attribute row. Draw shows only as many as the attribute has points, counting
	// from the first slot in the table.
	for (f32 x : {-215.0f, -165.0f, -115.0f})
		Create(TYPE_HP_SLOT, 1.0f, x, -250.0f);
	sHpIncBtn = Create(TYPE_HP_INC_BTN, 1.0f, -50.0f, -230.0f);
	sHpDecBtn = Create(TYPE_HP_DEC_BTN, 1.0f, -50.0f, -265.0f);
	Create(TYPE_HP_LABEL, 1.0f, -300.0f, -230.0f);
	for (f32 x : {-215.0f, -165.0f, -115.0f})
		Create(TYPE_BATT_SLOT, 1.0f, x, -120.0f);
	sBattIncBtn = Create(TYPE_BATT_INC_BTN, 1.0f, -50.0f, -95.0f);
	sBattDecBtn = Create(TYPE_BATT_DEC_BTN, 1.0f, -50.0f, -130.0f);
	Create(TYPE_BATT_LABEL, 1.0f, -300.0f, -110.0f);
	Create(TYPE_SP_ICON, 0.7f, -20.0f, -170.0f);
	// The editor button, name box and load button are placed from the window's bottom edge, 135,
	// 85 and 35 above it.
	sEditorBtn = Create(TYPE_EDITOR_BTN, 35.0f, 250.0f, winMinY + 135.0f);
	sNameBox = Create(TYPE_NAME_BOX, 1.0f, 225.0f, winMinY + 85.0f);
	sLoadBtn = Create(TYPE_LOAD_BTN, 35.0f, 290.0f, winMinY + 35.0f);
	Create(TYPE_LEVEL_PEEK, 0.7f, 240.0f, 20.0f);
	Create(TYPE_HUD_DESIGN, 1.0f, 0.0f, 285.0f);
	sCursor = Create(TYPE_CURSOR, 35.0f, 0.0f, 285.0f);

	// A missing file is written from memory, so one read is enough.
	sLevelsCompleted = LoadProgress();
	// Example: 4 levels completed with battery 1 and health 2 leaves 1 skill point.
	sSkillPoints = sLevelsCompleted - gBatteryPoints - gHealthPoints;
	// This must follow the creation of sNameBox, which the entry keeps for the slot positions.
	NameEntryStart(sNameEntry, GlyphScreenOf(sTables), sNameBox);
	PrintSkillPoints();

	sHighlight = Create(TYPE_LS_HIGHLIGHT, 1.0f, 300.0f, 50.0f);
	const RKVec2 origin{0.0f, 0.0f};
	// Unlike every other instance here, the black screen is not made as an interface instance.
	gameObjInstCreate(sTables, TYPE_BLACKSCREEN, 1.0f, &origin, nullptr, 0.0f, nullptr, 0, 0, 0.0f, 0.0f);

	// Each visit opens black and fades in.
	sFadeOpacity = 1.0f;
	sFadeState = FADE_STATE_IN;
	RKInputUpdate();
}

void GameStateLSUpdate()
{
	FmodSound::Update();
	RKGfxSetBackgroundColor(1.0f, 1.0f, 1.0f);

	// FadeIn runs only while fading in. FadeOut follows in the same frame and changes nothing
	// unless sFadeState holds a code of kFadeTargets; code 2 from the back button, for example,
	// darkens by 0.01 a frame and, once black, sets gGameStateNext to GS_MENU.
	if (sFadeState == FADE_STATE_IN)
		sFadeOpacity = FadeIn(sFadeOpacity, sFadeState);
	sFadeOpacity = FadeOut(sFadeOpacity, sFadeState, kFadeTargets);

	int cx = 0, cy = 0;
	RKInputGetCursorPosition(&cx, &cy);
	if (cx != sCursorLastX || cy != sCursorLastY)
	{
		sCursorLastX = cx;
		sCursorLastY = cy;
		sKeyboardMode = false;
	}

	StepWithKeys();
	SelectByPointing();
	if (RKInputCheckTriggered(RK_VK_RETURN))
		ActOnEnter();
	FollowMouse();
	NameEntryStep(sNameEntry);

	// Hit boxes are rebuilt after the cursor and caret have moved, so the click below tests this
	// frame's positions.
	for (GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		const RKVec2 half = HitHalfSize(inst);
		inst.boundingBox.min = RKVec2{inst.posCurr.x - half.x, inst.posCurr.y - half.y};
		inst.boundingBox.max = RKVec2{inst.posCurr.x + half.x, inst.posCurr.y + half.y};
	}
	if (RKInputCheckTriggered(RK_VK_LBUTTON))
		ClickAt();
	// Every active instance, including glyphs made this frame, gets its transform before Draw.
	for (GameObjInst& inst : sGameObjInstList)
		if (inst.flag & INST_FLAG_ACTIVE)
			InstanceTransformBuild(&inst);
	if (RKInputCheckReleased(RK_VK_LBUTTON))
		ReleaseAt();
}

void GameStateLSDraw()
{
	for (const GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		// The state is reset for each instance because DrawInstance leaves the blend mode, render
		// mode and texture changed.
		RKGfxSetBlendMode(RK_GFX_BM_NONE);
		RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
		RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
		const u32 type = inst.pObject->type;
		if (type == TYPE_BATT_SLOT || type == TYPE_HP_SLOT)
		{
			// only the first `points` slots of the row, from the left
			const int points = type == TYPE_BATT_SLOT ? gBatteryPoints : gHealthPoints;
			// Example: with battery 2, the first two battery slots in the table are drawn and the
			// third is skipped.
			int before = 0;
			for (const GameObjInst* other = sGameObjInstList; other != &inst; ++other)
				if ((other->flag & INST_FLAG_ACTIVE) && other->pObject->type == type)
					++before;
			if (before >= points)
				continue;
		}
		DrawInstance(inst);
	}
}

void GameStateLSFree()
{
	// Progress is saved on every Free, so attribute changes outlast the visit.
	SaveProgress();
	gameObjInstDestroyAll(sTables);
}

void GameStateLSUnload()
{
	gameObjMeshesFree(sTables);
	TexturesUnload(kTextures);
}

// A snapshot for tests; the two counts give the active message glyphs and typed-name glyphs.
LevelSelectView LevelSelectViewForTests()
{
	auto count = [](u32 type) {
		int n = 0;
		for (const GameObjInst& inst : sGameObjInstList)
			n += (inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == type ? 1 : 0;
		return n;
	};
	const NameEntry& entry = sNameEntry;
	return LevelSelectView{sSelectedItem,
	                       sKeyboardMode,
	                       sPeekLevel,
	                       sLevelsCompleted,
	                       sSkillPoints,
	                       sFadeOpacity,
	                       sFadeState,
	                       entry.sNameBoxActive,
	                       entry.sTypedCount,
	                       entry.sCaret != nullptr,
	                       entry.sCaret ? entry.sCaret->posCurr : RKVec2{0.0f, 0.0f},
	                       sHighlight ? sHighlight->posCurr : RKVec2{0.0f, 0.0f},
	                       sCursor ? sCursor->posCurr : RKVec2{0.0f, 0.0f},
	                       count(TYPE_MSG_GLYPH),
	                       count(TYPE_NAME_GLYPH)};
}
