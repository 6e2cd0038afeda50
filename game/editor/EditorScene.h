// The level editor's tables and the edit-mode rules over them: positions and
// boxes, the drop with its snap table, the pick-up, the deletion and the undo.
// Plain functions over one EditorScene, so they run without a window; the
// editor state keeps its scene as a file static.
#pragma once

#include "RKTypes.h"
#include "core/GameObject.h"

constexpr u32 EDITOR_UNDO_DELETED = 0;  // undo recreates the object
constexpr u32 EDITOR_UNDO_PLACED  = 1;  // undo removes the object
constexpr u32 EDITOR_UNDO_MAX     = 2048;

// Entries name an object by its id, not its slot: CLEAR, LOAD and the
// play-test free slots that later creations reuse. A deletion keeps its own
// copy of the object, so undoing it needs nothing from the freed slot.
struct EditorUndoEntry
{
	u32    action;
	u32    objectId;
	u32    type;
	f32    scale;
	RKVec2 pos;
};

struct EditorScene
{
	GameObjTables<GAME_OBJ_TYPE_MAX> tables;
	u32 objectId[GAME_OBJ_INST_MAX];  // id of the placed object in each slot (0: none)
	u32 nextObjectId;

	GameObjInst* cursor;
	GameObjInst* player;      // the placed player, or null
	GameObjInst* hand;        // its torch hand: exists exactly when player does
	GameObjInst* playButton;
	GameObjInst* saveButton;
	bool         dragging;       // a copy hangs on the cursor
	bool         playerPresent;  // a player was dropped: the palette gives no other
	bool         confirmUp;      // the save confirmation is up

	EditorUndoEntry undo[EDITOR_UNDO_MAX];
	u32             undoCount;
};

// Load's reset: tables cleared, ids, history and every pointer and flag.
void EditorSceneReset(EditorScene& scene);

// The edit-mode box of an instance of a type at a centre and scale.
AABB EditorEditBox(u32 type, RKVec2 pos, f32 scale);

// Every slot in use: the cursor and dragged copies go to `cursorPoint`, the
// rest move by velocity times `frameTime`, then every box is set.
void EditorPositionsAndBoxes(EditorScene& scene, RKVec2 cursorPoint, f32 frameTime);

// Direction from a to p in f32 degrees, 0 right, 90 above, counter-clockwise;
// NaN when the centres coincide (no angle window matches then).
f32 EditorSnapAngle(RKVec2 p, RKVec2 a);

// Moves *pPos by the first snap rule for p dropped onto a; false when no rule
// applies (the position is left alone).
bool EditorSnap(u32 aType, RKVec2 aPos, f32 aScale, u32 pType, f32 theta, RKVec2* pPos);

// Left release, first action: drops every dragged copy. True when one was
// handled (placed or snapped).
bool EditorDrop(EditorScene& scene);

// Left release after a drop that handled nothing: hangs a copy of what lies
// under the cursor on it.
void EditorPickUp(EditorScene& scene);

// Right release: deletes the first placed object under the cursor.
void EditorDelete(EditorScene& scene);

// Takes back the newest entry that still applies.
void EditorUndo(EditorScene& scene);

// CLEAR and LOAD: every placed object goes; the interface and the history stay.
void EditorDestroyLevelObjects(EditorScene& scene);

// A placed object (isUI 0) with a new id; null when every slot is in use.
GameObjInst* EditorCreateObject(EditorScene& scene, u32 type, f32 scale, RKVec2 pos, u8 dragged);

// The player and its torch hand, both or neither: the hand `handDrop` below
// the player. Sets scene.player and scene.hand; null when both did not fit.
GameObjInst* EditorCreatePlayer(EditorScene& scene, f32 scale, RKVec2 pos, f32 handDrop, u8 dragged);

// The placed player and its hand go together.
void EditorDestroyPlayer(EditorScene& scene);

void EditorPushUndo(EditorScene& scene, u32 action, const GameObjInst* inst);

inline bool EditorInUse(const GameObjInst& inst)
{
	return (inst.flag & INST_FLAG_ACTIVE) != 0;
}

inline u32 EditorTypeOf(const GameObjInst& inst)
{
	return inst.pObject ? inst.pObject->type : 0;
}
