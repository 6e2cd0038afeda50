/*
 * Holds the editing rules over one EditorScene. Every placed object gets an id from nextObjectId,
 * stored in objectId by slot, and undo entries name those ids, so a slot freed and reused later is
 * never taken for the old object. EditorPositionsAndBoxes must run before EditorDrop, EditorPickUp
 * and EditorDelete in a frame, because all three decide by overlaps of the boxes it sets. A drop
 * finds the first placed object under each dragged copy and moves the copy by the first matching
 * row of the snap table. The player and its torch hand are made and removed as a pair, and
 * playerPresent stops the palette from giving a second player.
 */
#include "editor/EditorScene.h"

#include "RKMath.h"
#include "core/ObjectTypes.h"
#include "core/RectTest.h"
#include "editor/EditorTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace
{
constexpr f32 kHandDrop = 8.0f;  // a dropped player's torch hangs this far below it

// ---- the snap table ------------------------------------------------------------

// Angle windows in degrees. The platform and wall windows are open at both
// ends; the spike windows include their lower bound.
enum class Window
{
	Any,           // also when the angle is undefined
	Inside,        // lo < θ < hi
	Outside,       // θ < lo or θ > hi
	HalfInside,    // lo ≤ θ < hi
	HalfOutside,   // θ < lo or θ ≥ hi
};

// Where a rule puts P: each axis kept, or A's coordinate plus two offsets
// added in this order (the second after A's scale when `addScale` is set).
struct SnapAxis
{
	// False: the axis keeps P's own coordinate, and the offsets are ignored.
	bool set;
	f32  first;
	f32  second;
	// When set, A's scale takes the place of `first`, so the coordinate becomes A's coordinate
	// plus A's scale plus `second`.
	bool addScale;
};
constexpr SnapAxis Keep{false, 0.0f, 0.0f, false};
// For example, At(-50, -10) puts P at A's coordinate minus 60, the same place a single At(-60)
// would give.
constexpr SnapAxis At(f32 first, f32 second = 0.0f) { return SnapAxis{true, first, second, false}; }
// For example, a player dropped on a platform of scale 1 gets y = platform y + 1 + 10.
constexpr SnapAxis AboveByScale(f32 second) { return SnapAxis{true, 0.0f, second, true}; }

// One row: a dropped type p1 or p2 lands on an object of type a, and θ is the direction from A to
// P. Rows are tried in table order, and the first one that matches wins.
struct SnapRule
{
	u32      a;
	u32      p1, p2;  // the dropped types the rule takes (p2 0: one type)
	// Any ignores lo and hi.
	Window   window;
	f32      lo, hi;
	SnapAxis x, y;
};

// Half sizes: platform 50 by 10, wall 10 by 50, spike 5.5 by 11.5 and 11 wide.
constexpr SnapRule kSnapRules[] = {
	{TYPE_PLATFORM, TYPE_SPIKE_UP, TYPE_SPIKES_UP, Window::Any, 0, 0, Keep, At(10.0f, 11.5f)},
	{TYPE_PLATFORM, TYPE_SPIKE_DOWN, TYPE_SPIKES_DOWN, Window::Any, 0, 0, Keep, At(-10.0f, -11.5f)},
	{TYPE_PLATFORM, TYPE_PLATFORM, 0, Window::Outside, 5, 355, At(100.0f), At(0.0f)},
	{TYPE_PLATFORM, TYPE_PLATFORM, 0, Window::Inside, 5, 175, Keep, At(20.0f)},
	{TYPE_PLATFORM, TYPE_PLATFORM, 0, Window::Inside, 175, 185, At(-100.0f), At(0.0f)},
	{TYPE_PLATFORM, TYPE_PLATFORM, 0, Window::Inside, 185, 355, Keep, At(-20.0f)},
	{TYPE_PLATFORM, TYPE_WALL, 0, Window::Outside, 5, 355, At(60.0f), At(0.0f)},
	{TYPE_PLATFORM, TYPE_WALL, 0, Window::Inside, 5, 175, Keep, At(60.0f)},
	{TYPE_PLATFORM, TYPE_WALL, 0, Window::Inside, 175, 185, At(-60.0f), At(0.0f)},
	{TYPE_PLATFORM, TYPE_WALL, 0, Window::Inside, 185, 355, Keep, At(-50.0f, -10.0f)},
	{TYPE_WALL, TYPE_WALL, 0, Window::Outside, 85, 275, At(20.0f), At(0.0f)},
	{TYPE_WALL, TYPE_WALL, 0, Window::Inside, 85, 95, At(0.0f), At(100.0f)},
	{TYPE_WALL, TYPE_WALL, 0, Window::Inside, 95, 265, At(-20.0f), Keep},
	{TYPE_WALL, TYPE_WALL, 0, Window::Inside, 265, 275, At(0.0f), At(-100.0f)},
	{TYPE_WALL, TYPE_PLATFORM, 0, Window::Outside, 85, 275, At(60.0f), Keep},
	{TYPE_WALL, TYPE_PLATFORM, 0, Window::Inside, 85, 95, Keep, At(50.0f, 10.0f)},
	{TYPE_WALL, TYPE_PLATFORM, 0, Window::Inside, 95, 265, At(-60.0f), Keep},
	{TYPE_WALL, TYPE_PLATFORM, 0, Window::Inside, 265, 275, At(0.0f), At(-60.0f)},
	{TYPE_PLAYER, TYPE_PLATFORM, 0, Window::Any, 0, 0, At(0.0f), AboveByScale(10.0f)},
	{TYPE_PLAYER, TYPE_WALL, 0, Window::Any, 0, 0, At(0.0f), AboveByScale(50.0f)},
	{TYPE_SPIKE_UP, TYPE_SPIKE_UP, TYPE_SPIKES_UP, Window::HalfOutside, 180, 270, At(11.0f), At(0.0f)},
	{TYPE_SPIKE_UP, TYPE_SPIKE_UP, TYPE_SPIKES_UP, Window::HalfInside, 180, 270, At(-11.0f), At(0.0f)},
	{TYPE_SPIKE_UP, TYPE_PLATFORM, 0, Window::Any, 0, 0, Keep, At(-11.5f, -10.0f)},
	{TYPE_SPIKE_DOWN, TYPE_SPIKE_DOWN, 0, Window::HalfOutside, 180, 270, At(11.0f), At(0.0f)},
	{TYPE_SPIKE_DOWN, TYPE_SPIKE_DOWN, 0, Window::HalfInside, 180, 270, At(-11.0f), At(0.0f)},
};

// A NaN θ makes every comparison false, so only Any matches it. At exactly θ = 5 for a platform on
// a platform, no row matches: Outside needs θ < 5 and Inside needs θ > 5.
bool WindowMatches(Window window, f32 lo, f32 hi, f32 theta)
{
	switch (window)
	{
	case Window::Any: return true;
	case Window::Inside: return lo < theta && theta < hi;
	case Window::Outside: return theta < lo || theta > hi;
	case Window::HalfInside: return lo <= theta && theta < hi;
	case Window::HalfOutside: return theta < lo || theta >= hi;
	}
	// Reached only by a value outside the listed enumerators.
	return false;
}

// For example, a wall dropped above a platform at θ = 90 takes the Inside 5..175 row. x is kept
// and y = platform y + 60, which is the platform's half height of 10 plus the wall's half height
// of 50.
f32 SnapCoordinate(const SnapAxis& axis, f32 aCoord, f32 aScale, f32 kept)
{
	if (!axis.set)
		return kept;
	return aCoord + (axis.addScale ? aScale : axis.first) + axis.second;
}

// Types the pick-up never copies.
constexpr u32 kNotCopied[] = {
	TYPE_CURSOR, TYPE_SAVE_BTN, TYPE_LOAD_BTN, TYPE_CLEAR_BTN, TYPE_PLAY_BTN, TYPE_EDITOR_EXIT_BTN,
	TYPE_BACKGROUND, TYPE_TOPBAR, TYPE_NAME_BOX, TYPE_NAME_GLYPH, TYPE_UNUSED_GLYPH, TYPE_CARET,
	TYPE_BLACKSCREEN, TYPE_TORCH, TYPE_INVERT_UP, TYPE_INVERT_DOWN, TYPE_CONFIRM_BOX, TYPE_YES_BTN,
	TYPE_NO_BTN,
};

// Linear search of kNotCopied; any type not in the list may be copied.
bool Copyable(u32 type)
{
	return std::find(std::begin(kNotCopied), std::end(kNotCopied), type) == std::end(kNotCopied);
}

// Compares the boxes and velocities as they were last set, so both boxes must be current for this
// frame.
bool Overlaps(const GameObjInst& a, const GameObjInst& b)
{
	return TestRectToRectDynamic(&a.boundingBox, &a.velCurr, &b.boundingBox, &b.velCurr);
}

// Pointer difference; `inst` must point into this scene's instance list, or the index is
// meaningless.
size_t SlotOf(const EditorScene& scene, const GameObjInst* inst)
{
	return static_cast<size_t>(inst - scene.tables.sGameObjInstList);
}

// The placed object that carries an id, or null when it is gone.
GameObjInst* FindObject(EditorScene& scene, u32 id)
{
	for (size_t slot = 0; slot < GAME_OBJ_INST_MAX; ++slot)
	{
		GameObjInst& inst = scene.tables.sGameObjInstList[slot];
		// objectId is not cleared when a slot is freed. The in-use and isUI tests are what keep an
		// old id in a free or interface slot from matching.
		if (EditorInUse(inst) && inst.isUI == 0 && scene.objectId[slot] == id)
			return &inst;
	}
	return nullptr;
}

// Undo uses this to keep the level to one player.
bool AnyPlacedPlayer(const EditorScene& scene)
{
	for (const GameObjInst& inst : scene.tables.sGameObjInstList)
		if (EditorInUse(inst) && inst.isUI == 0 && EditorTypeOf(inst) == TYPE_PLAYER)
			return true;
	return false;
}

GameObjInst* CreatePlaced(EditorScene& scene, u32 id, u32 type, f32 scale, RKVec2 pos, u8 dragged)
{
	// The 0 after `dragged` is the argument Init passes as 1 for the interface. When the table is
	// full, null comes back and no id is written.
	GameObjInst* inst = gameObjInstCreate(scene.tables, type, scale, &pos, nullptr, 0.0f, nullptr, dragged, 0, 0.0f, 0.0f);
	if (inst)
		scene.objectId[SlotOf(scene, inst)] = id;
	return inst;
}

GameObjInst* CreatePlayerWithId(EditorScene& scene, u32 id, f32 scale, RKVec2 pos, f32 handDrop, u8 dragged)
{
	GameObjInst* player = CreatePlaced(scene, id, TYPE_PLAYER, scale, pos, dragged);
	if (!player)
		return nullptr;
	// The hand gets id 0, so undo and FindObject never address it on its own. It always goes with
	// its player.
	GameObjInst* hand = CreatePlaced(scene, 0, TYPE_TORCH, TORCH_SCALE, RKVec2{pos.x, pos.y - handDrop}, dragged);
	if (!hand)
	{
		// Rolls the player back so that either both exist or neither does. scene.player and
		// scene.hand are left unchanged in that case.
		gameObjInstDestroy(player);
		return nullptr;
	}
	scene.player = player;
	scene.hand   = hand;
	return player;
}

// Removes one placed object; the placed player takes its hand along.
void DestroyObject(EditorScene& scene, GameObjInst* inst)
{
	// The pointer test sends the player through EditorDestroyPlayer, which also frees the hand and
	// nulls both pointers.
	if (inst == scene.player)
		EditorDestroyPlayer(scene);
	else
		gameObjInstDestroy(inst);
}
}  // namespace

void EditorSceneReset(EditorScene& scene)
{
	gameObjTablesReset(scene.tables);
	std::fill(std::begin(scene.objectId), std::end(scene.objectId), 0u);
	// Ids start at 1, so 0 stays the "no id" value in objectId.
	scene.nextObjectId  = 1;
	scene.cursor        = nullptr;
	scene.player        = nullptr;
	scene.hand          = nullptr;
	scene.playButton    = nullptr;
	scene.saveButton    = nullptr;
	scene.dragging      = false;
	scene.playerPresent = false;
	scene.confirmUp     = false;
	std::fill(std::begin(scene.undo), std::end(scene.undo), EditorUndoEntry{});
	scene.undoCount = 0;
}

// The listed types have fixed extents and ignore scale; every other type gets a square of half
// side scale / 2. For example, a player of scale 50 at (0,0) gives (-25,-25)-(25,25), and a
// spike-up at (0,0) gives (-5.5,-11.5)-(5.5,0).
AABB EditorEditBox(u32 type, RKVec2 pos, f32 scale)
{
	f32 left = 0.0f, right = 0.0f, down = 0.0f, up = 0.0f;  // extents from the centre
	switch (type)
	{
	case TYPE_SPIKE_UP: left = right = 5.5f; down = 11.5f; break;
	case TYPE_SPIKE_DOWN: left = right = 5.5f; up = 11.5f; break;
	case TYPE_SPIKES_UP: left = right = 60.5f; down = 11.5f; break;
	case TYPE_SPIKES_DOWN: left = right = 60.5f; up = 11.5f; break;
	case TYPE_PLATFORM: left = right = 50.0f; down = up = 10.0f; break;
	case TYPE_NAME_BOX: left = right = 100.0f; down = up = 10.0f; break;
	case TYPE_PLATFORM_LONG: left = right = 75.0f; down = up = 10.0f; break;
	case TYPE_WALL: left = right = 10.0f; down = up = 50.0f; break;
	case TYPE_YES_BTN:
	case TYPE_NO_BTN: left = right = 65.0f; down = up = 25.0f; break;
	default: left = right = down = up = scale * 0.5f; break;
	}
	return AABB{RKVec2{pos.x - left, pos.y - down}, RKVec2{pos.x + right, pos.y + up}};
}

void EditorPositionsAndBoxes(EditorScene& scene, RKVec2 cursorPoint, f32 frameTime)
{
	for (GameObjInst& inst : scene.tables.sGameObjInstList)
	{
		if (!EditorInUse(inst))
			continue;
		// The player and its hand are both dragged while carried, so both sit at the cursor point
		// until the drop moves the hand down.
		if (&inst == scene.cursor || inst.dragged)
			inst.posCurr = cursorPoint;
		else
		{
			inst.posCurr.x += inst.velCurr.x * frameTime;
			inst.posCurr.y += inst.velCurr.y * frameTime;
		}
		// The box is rebuilt after the move, so this frame's drop, pick-up and delete see the new
		// positions.
		inst.boundingBox = EditorEditBox(EditorTypeOf(inst), inst.posCurr, inst.scale);
	}
}

// For example, p = (0,10) and a = (0,0) give dir (0,1), a cosine of 0 and 90 degrees. p = (0,-10)
// gives 90 first, and then 270 because dir.y is negative.
f32 EditorSnapAngle(RKVec2 p, RKVec2 a)
{
	const RKVec2 diff{p.x - a.x, p.y - a.y};
	const RKVec2 right{1.0f, 0.0f};
	RKVec2       dir;
	RKVec2Normalize(&dir, &diff);
	// When normalisation gave NaN (the header's case of coinciding centres), that NaN is returned
	// as the angle.
	if (std::isnan(dir.x))
		return dir.x;
	// A rounded unit vector may reach just past 1 along x; acos would give NaN
	// for a drop that lies plainly to one side.
	const f32 cosine = std::clamp(RKVec2DotProduct(&dir, &right), -1.0f, 1.0f);
	// acos gives 0..180 here; the sign of dir.y below widens this to the full circle.
	f32       theta  = std::acos(cosine) * 180.0f / 3.1415925f;
	if (dir.y < 0.0f)
		theta = 360.0f - theta;
	return theta;
}

bool EditorSnap(u32 aType, RKVec2 aPos, f32 aScale, u32 pType, f32 theta, RKVec2* pPos)
{
	for (const SnapRule& rule : kSnapRules)
	{
		// A rule with p2 == 0 accepts only p1.
		if (rule.a != aType || (pType != rule.p1 && (rule.p2 == 0 || pType != rule.p2)))
			continue;
		if (!WindowMatches(rule.window, rule.lo, rule.hi, theta))
			continue;
		// Keep axes read this copy, taken before either axis is written.
		const RKVec2 kept = *pPos;
		pPos->x = SnapCoordinate(rule.x, aPos.x, aScale, kept.x);
		pPos->y = SnapCoordinate(rule.y, aPos.y, aScale, kept.y);
		return true;
	}
	return false;
}

bool EditorDrop(EditorScene& scene)
{
	GameObjInst* slots         = scene.tables.sGameObjInstList;
	bool         placeAtCursor = true;  // belongs to the release, not to one copy
	bool         handled       = false;
	for (size_t p = 0; p < GAME_OBJ_INST_MAX; ++p)
	{
		// Each dragged copy is handled on its own; the player and its dragged hand are the only
		// case of two copies dragged at once.
		GameObjInst& dropped = slots[p];
		// The hand is never dropped on its own: it follows its player.
		if (!EditorInUse(dropped) || &dropped == scene.cursor || !dropped.dragged || &dropped == scene.hand)
			continue;
		const u32 type = EditorTypeOf(dropped);

		GameObjInst* below = nullptr;
		// Takes the first placed, not dragged, in-use object that overlaps in slot order; only
		// that one is snapped against.
		for (GameObjInst& candidate : scene.tables.sGameObjInstList)
		{
			if (EditorInUse(candidate) && &candidate != scene.cursor && !candidate.dragged && candidate.isUI == 0 &&
			    EditorTypeOf(candidate) != TYPE_CURSOR && Overlaps(dropped, candidate))
			{
				below = &candidate;
				break;
			}
		}
		// The copy stays dragged and on the cursor. handled stays false, so the caller may still
		// try a pick-up.
		if (below && (type == TYPE_PLAYER || type == TYPE_ZOOM || type == TYPE_PORTAL))
			placeAtCursor = false;  // these are never dropped onto an object
		else if (below)
		{
			const f32  theta   = EditorSnapAngle(dropped.posCurr, below->posCurr);
			const bool snapped = EditorSnap(EditorTypeOf(*below), below->posCurr, below->scale, type, theta, &dropped.posCurr);
			// With no matching rule the copy is still released, at the cursor position it already
			// has.
			dropped.dragged    = 0;
			placeAtCursor      = false;
			handled            = true;
			scene.dragging     = false;
			if (snapped)
				EditorPushUndo(scene, EDITOR_UNDO_PLACED, &dropped);
		}

		// Once a drop onto an object has cleared placeAtCursor, later copies in the same release
		// are not placed here either. A release over PLAY or SAVE keeps the copy on the cursor.
		if (placeAtCursor && !(scene.playButton && Overlaps(*scene.cursor, *scene.playButton)) &&
		    !(scene.saveButton && Overlaps(*scene.cursor, *scene.saveButton)))
		{
			dropped.dragged = 0;
			if (type == TYPE_PLAYER && &dropped == scene.player && scene.hand)
			{
				scene.playerPresent = true;
				// The hand was pinned to the cursor point while dragged; this hangs it kHandDrop
				// below the player.
				scene.hand->posCurr.y -= kHandDrop;
				scene.hand->dragged = 0;
			}
			handled        = true;
			scene.dragging = false;
			EditorPushUndo(scene, EDITOR_UNDO_PLACED, &dropped);
		}
	}
	return handled;
}

void EditorPickUp(EditorScene& scene)
{
	// Only one copy hangs on the cursor at a time.
	if (scene.dragging)
		return;
	const RKVec2 at = scene.cursor->posCurr;
	// The first in-use, copyable instance under the cursor in slot order is copied. This may be a
	// palette item or a placed object.
	for (GameObjInst& inst : scene.tables.sGameObjInstList)
	{
		const u32 type = EditorTypeOf(inst);
		if (!EditorInUse(inst) || !Copyable(type) || !Overlaps(*scene.cursor, inst))
			continue;
		if (type == TYPE_PLAYER)
		{
			// A second player is never made while one is placed; the loop goes on to the next
			// candidate instead.
			if (scene.playerPresent)
				continue;
			CreatePlayerWithId(scene, scene.nextObjectId++, inst.scale, at, kHandDrop, 1);
		}
		else
			EditorCreateObject(scene, type, inst.scale, at, 1);
		// Set even when the create returned null on a full table.
		scene.dragging = true;
		return;
	}
}

void EditorDelete(EditorScene& scene)
{
	for (GameObjInst& inst : scene.tables.sGameObjInstList)
	{
		// The hand goes only with its player, whose box covers it.
		if (!EditorInUse(inst) || inst.isUI != 0 || &inst == scene.hand || !Overlaps(*scene.cursor, inst))
			continue;
		// Pushed before the destroy, because the entry reads the slot's id, type, scale and
		// position.
		EditorPushUndo(scene, EDITOR_UNDO_DELETED, &inst);
		if (&inst == scene.player)
			scene.playerPresent = false;
		DestroyObject(scene, &inst);
		scene.dragging  = false;
		scene.confirmUp = false;
		return;
	}
}

void EditorUndo(EditorScene& scene)
{
	// An entry whose object is gone (CLEAR, LOAD, a zoom taken in a play-test)
	// or that cannot be applied is dropped, and the next one is tried.
	while (scene.undoCount > 0)
	{
		// The entry is removed before it is checked, so entries that are skipped are gone for
		// good.
		const EditorUndoEntry entry = scene.undo[--scene.undoCount];
		if (entry.action == EDITOR_UNDO_PLACED)
		{
			// Undoing a placement pushes nothing, so there is no redo.
			GameObjInst* inst = FindObject(scene, entry.objectId);
			if (!inst)
				continue;
			if (inst == scene.player)
				scene.playerPresent = false;
			DestroyObject(scene, inst);
			return;
		}
		// A deletion whose id is on a live placed object is skipped.
		if (FindObject(scene, entry.objectId))
			continue;  // already back
		if (entry.type == TYPE_PLAYER)
		{
			if (AnyPlacedPlayer(scene))
				continue;  // one player at a time
			// Recreated under its old id, so older entries that name it still find it. A failed
			// create still uses up the entry.
			if (CreatePlayerWithId(scene, entry.objectId, entry.scale, entry.pos, kHandDrop, 0))
				scene.playerPresent = true;
			return;
		}
		// Uses the old id for the same reason as the player case above.
		CreatePlaced(scene, entry.objectId, entry.type, entry.scale, entry.pos, 0);
		return;
	}
}

void EditorDestroyLevelObjects(EditorScene& scene)
{
	for (GameObjInst& inst : scene.tables.sGameObjInstList)
	{
		if (!EditorInUse(inst) || inst.isUI != 0)
			continue;
		// A copy on the cursor is destroyed too, so the drag flag must end with it.
		if (inst.dragged)
			scene.dragging = false;
		gameObjInstDestroy(&inst);
	}
	// The player and hand were destroyed in the loop, both being placed objects, so only the
	// pointers are left to clear.
	scene.player        = nullptr;
	scene.hand          = nullptr;
	scene.playerPresent = false;
}

GameObjInst* EditorCreateObject(EditorScene& scene, u32 type, f32 scale, RKVec2 pos, u8 dragged)
{
	// Ids only grow until EditorSceneReset, so no two objects created in one scene share an id.
	return CreatePlaced(scene, scene.nextObjectId++, type, scale, pos, dragged);
}

GameObjInst* EditorCreatePlayer(EditorScene& scene, f32 scale, RKVec2 pos, f32 handDrop, u8 dragged)
{
	return CreatePlayerWithId(scene, scene.nextObjectId++, scale, pos, handDrop, dragged);
}

void EditorDestroyPlayer(EditorScene& scene)
{
	if (scene.player)
		gameObjInstDestroy(scene.player);
	if (scene.hand)
		gameObjInstDestroy(scene.hand);
	// Nulled even when already null, so a repeated call is harmless.
	scene.player = nullptr;
	scene.hand   = nullptr;
}

void EditorPushUndo(EditorScene& scene, u32 action, const GameObjInst* inst)
{
	// For example, with 2048 entries held, entry 0 is dropped, the rest shift down, the count
	// falls to 2047, and the write below brings it back to 2048.
	if (scene.undoCount == EDITOR_UNDO_MAX)
	{
		// A full history forgets its oldest entry.
		std::memmove(&scene.undo[0], &scene.undo[1], sizeof(EditorUndoEntry) * (EDITOR_UNDO_MAX - 1));
		--scene.undoCount;
	}
	// The id is read from the slot, so `inst` must be in this scene's list and must still be alive
	// at the time of the push.
	scene.undo[scene.undoCount++] = EditorUndoEntry{action, scene.objectId[SlotOf(scene, inst)], EditorTypeOf(*inst),
	                                                inst->scale, inst->posCurr};
}
