// The editor's edit-mode rules without a window: the snap table row by row,
// the drop, the pick-up, the deletion and undo sequences over object ids.
#include "core/ObjectTypes.h"
#include "editor/EditorPlayTest.h"
#include "editor/EditorScene.h"
#include "editor/EditorTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// ---- the snap table ---------------------------------------------------------------

struct SnapCase
{
	// Test name used for the generated case name.
	const char* name;
	// Type of the object already placed.
	u32         a;
	// Centre of the placed object.
	RKVec2      aPos;
	// Scale of the placed object.
	f32         aScale;
	// Type of the copy being dropped.
	u32         p;
	// Angle in degrees from the placed object to the dropped copy.
	f32         theta;
	// Whether any row applies, which is also what EditorSnap returns.
	bool        applies;
	RKVec2      expected;  // P starts at (1000, 2000): kept coordinates stay so
};

// Starting point of the dropped copy in every case, so an unmoved coordinate shows as 1000 or
// 2000.
constexpr RKVec2 kHung{1000.0f, 2000.0f};

// SpikeUpOnPlatform moves only y, to 41.5 for a platform at y 20. PlatformRightOfPlatform sets x
// to 110, which is 100 right of 10, and y to 20. Angles 5, 175, 185 and 355 fall outside every
// window, so nothing moves. NaN still matches a row that applies at any angle, but never a window.
const SnapCase kSnapCases[] = {
	{"SpikeUpOnPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_SPIKE_UP, 123, true, {1000, 41.5f}},
	{"SpikesUpOnPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_SPIKES_UP, 300, true, {1000, 41.5f}},
	{"SpikeDownOnPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_SPIKE_DOWN, 10, true, {1000, -1.5f}},
	{"SpikesDownOnPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_SPIKES_DOWN, 10, true, {1000, -1.5f}},
	{"PlatformRightOfPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 2, true, {110, 20}},
	{"PlatformRightOfPlatformFromBelow", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 356, true, {110, 20}},
	{"PlatformAbovePlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 90, true, {1000, 40}},
	{"PlatformLeftOfPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 180, true, {-90, 20}},
	{"PlatformBelowPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 270, true, {1000, 0}},
	{"PlatformAtWindowEdge5", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 5, false, kHung},
	{"PlatformAtWindowEdge175", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 175, false, kHung},
	{"PlatformAtWindowEdge185", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 185, false, kHung},
	{"PlatformAtWindowEdge355", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, 355, false, kHung},
	{"WallRightOfPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_WALL, 1, true, {70, 20}},
	{"WallAbovePlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_WALL, 90, true, {1000, 80}},
	{"WallLeftOfPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_WALL, 180, true, {-50, 20}},
	{"WallBelowPlatform", TYPE_PLATFORM, {10, 20}, 1, TYPE_WALL, 200, true, {1000, -40}},
	{"WallRightOfWall", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 0, true, {30, 20}},
	{"WallLeftOfWallLowRight", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 276, true, {30, 20}},
	{"WallOnWall", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 90, true, {10, 120}},
	{"WallLeftOfWall", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 180, true, {-10, 2000}},
	{"WallUnderWall", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 270, true, {10, -80}},
	{"WallAtWindowEdge85", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 85, false, kHung},
	{"WallAtWindowEdge265", TYPE_WALL, {10, 20}, 1, TYPE_WALL, 265, false, kHung},
	{"PlatformRightOfWall", TYPE_WALL, {10, 20}, 1, TYPE_PLATFORM, 30, true, {70, 2000}},
	{"PlatformOnWall", TYPE_WALL, {10, 20}, 1, TYPE_PLATFORM, 94, true, {1000, 80}},
	{"PlatformLeftOfWall", TYPE_WALL, {10, 20}, 1, TYPE_PLATFORM, 100, true, {-50, 2000}},
	{"PlatformUnderWall", TYPE_WALL, {10, 20}, 1, TYPE_PLATFORM, 266, true, {10, -40}},
	{"PlatformAtWallEdge95", TYPE_WALL, {10, 20}, 1, TYPE_PLATFORM, 95, false, kHung},
	{"PlatformOnPlayer", TYPE_PLAYER, {10, 20}, 50, TYPE_PLATFORM, 250, true, {10, 80}},
	{"WallOnPlayer", TYPE_PLAYER, {10, 20}, 50, TYPE_WALL, 12, true, {10, 120}},
	{"SpikeRightOfSpike", TYPE_SPIKE_UP, {10, 20}, 1, TYPE_SPIKE_UP, 179.9f, true, {21, 20}},
	{"SpikeAt180GoesLeft", TYPE_SPIKE_UP, {10, 20}, 1, TYPE_SPIKE_UP, 180, true, {-1, 20}},
	{"SpikesAt270GoRight", TYPE_SPIKE_UP, {10, 20}, 1, TYPE_SPIKES_UP, 270, true, {21, 20}},
	{"PlatformUnderSpike", TYPE_SPIKE_UP, {10, 20}, 1, TYPE_PLATFORM, 90, true, {1000, -1.5f}},
	{"SpikeDownRightOfSpikeDown", TYPE_SPIKE_DOWN, {10, 20}, 1, TYPE_SPIKE_DOWN, 0, true, {21, 20}},
	{"SpikeDownAt180GoesLeft", TYPE_SPIKE_DOWN, {10, 20}, 1, TYPE_SPIKE_DOWN, 180, true, {-1, 20}},
	{"SpikesDownOnSpikeDownHasNoRow", TYPE_SPIKE_DOWN, {10, 20}, 1, TYPE_SPIKES_DOWN, 0, false, kHung},
	{"AnythingOnSpikesRow", TYPE_SPIKES_UP, {10, 20}, 1, TYPE_PLATFORM, 90, false, kHung},
	{"BatteryOnWall", TYPE_WALL, {10, 20}, 1, TYPE_BATTERYP, 90, false, kHung},
	{"PlatformOnTorchHand", TYPE_TORCH, {10, 20}, 15, TYPE_PLATFORM, 90, false, kHung},
	{"UndefinedAngleTakesAnyRowOnly", TYPE_PLATFORM, {10, 20}, 1, TYPE_SPIKE_UP, NAN, true, {1000, 41.5f}},
	{"UndefinedAngleMatchesNoWindow", TYPE_PLATFORM, {10, 20}, 1, TYPE_PLATFORM, NAN, false, kHung},
};

class SnapTable : public testing::TestWithParam<SnapCase>
{
};

TEST_P(SnapTable, MovesTheDroppedCopy)
{
	const SnapCase& c = GetParam();
	RKVec2          pos = kHung;
	// The return value and the moved position are checked together; when no row applies, pos must
	// stay at kHung.
	EXPECT_EQ(EditorSnap(c.a, c.aPos, c.aScale, c.p, c.theta, &pos), c.applies);
	EXPECT_FLOAT_EQ(pos.x, c.expected.x);
	EXPECT_FLOAT_EQ(pos.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnapTable, testing::ValuesIn(kSnapCases),
                         [](const testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST(SnapAngle, CountsCounterClockwiseFromTheRight)
{
	// The angle runs from the second point to the first, in degrees counterclockwise from +x;
	// straight down gives 270, not -90.
	EXPECT_FLOAT_EQ(EditorSnapAngle({5, 0}, {0, 0}), 0.0f);
	EXPECT_NEAR(EditorSnapAngle({0, 5}, {0, 0}), 90.0f, 1e-4);
	EXPECT_NEAR(EditorSnapAngle({-5, 0}, {0, 0}), 180.0f, 1e-4);
	EXPECT_NEAR(EditorSnapAngle({0, -5}, {0, 0}), 270.0f, 1e-4);
	// Two equal points have no direction, so the result is NaN.
	EXPECT_TRUE(std::isnan(EditorSnapAngle({3, 3}, {3, 3})));
	// nearly level to the right never falls out as NaN
	EXPECT_NEAR(EditorSnapAngle({1234.5f, 0.0001f}, {0, 0}), 0.0f, 0.05);
}

// ---- a scene with the editor's cursor and buttons ------------------------------------

class EditorEdit : public testing::Test
{
protected:
	// Members initialize in declaration order, so owned must come before s, which dereferences it.
	std::unique_ptr<EditorScene> owned = std::make_unique<EditorScene>();
	EditorScene&                 s     = *owned;
	GameObjInst*                 palettePlayer = nullptr;
	GameObjInst*                 palettePlatform = nullptr;
	GameObjInst*                 paletteZoom = nullptr;
	GameObjInst*                 loadButton = nullptr;

	void SetUp() override
	{
		EditorSceneReset(s);
		for (u32 t = 0; t < GAME_OBJ_TYPE_MAX; ++t)
			s.tables.sGameObjList[t].type = t;
		// Seven interface instances fill slots 0 to 6, so the level objects placed in these tests
		// start at slot 7.
		palettePlayer   = Ui(TYPE_PLAYER, PLAYER_SCALE, {-350, 210});
		paletteZoom     = Ui(TYPE_ZOOM, ZOOM_SCALE, {-262.5f, 210});
		palettePlatform = Ui(TYPE_PLATFORM, 1, {222.5f, 200});
		s.saveButton    = Ui(TYPE_SAVE_BTN, 35, {-350, -275});
		loadButton      = Ui(TYPE_LOAD_BTN, 35, {-250, -275});
		s.playButton    = Ui(TYPE_PLAY_BTN, 35, {-50, -275});
		s.cursor        = Ui(TYPE_CURSOR, 35, {0, 0});
		// Positions and boxes are computed once before any click, so the first pick-up sees the
		// cursor's box.
		MoveTo({0, 0});
	}

	GameObjInst* Ui(u32 type, f32 scale, RKVec2 pos)
	{
		return gameObjInstCreate(s.tables, type, scale, &pos, nullptr, 0.0f, nullptr, 0, 1, 0.0f, 0.0f);
	}
	void MoveTo(RKVec2 point) { EditorPositionsAndBoxes(s, point, 0.0f); }
	// A left release first tries to drop what hangs on the cursor; only when nothing is dropped
	// does it try a pick-up.
	void LeftRelease()
	{
		if (!EditorDrop(s))
			EditorPickUp(s);
	}
	void ClickAt(RKVec2 point)
	{
		MoveTo(point);
		LeftRelease();
	}
	// Copies the palette item at `from` and drops it at `to`.
	void Place(RKVec2 from, RKVec2 to)
	{
		ClickAt(from);
		ClickAt(to);
	}
	// Counts in-use instances of the given type with the given isUI, so palette items and placed
	// objects are told apart.
	int Count(u32 type, u8 isUI = 0) const
	{
		int n = 0;
		for (const GameObjInst& inst : s.tables.sGameObjInstList)
			n += EditorInUse(inst) && inst.isUI == isUI && EditorTypeOf(inst) == type;
		return n;
	}
	// Returns the first level instance of the type in slot order, or null.
	const GameObjInst* First(u32 type) const
	{
		for (const GameObjInst& inst : s.tables.sGameObjInstList)
			if (EditorInUse(inst) && inst.isUI == 0 && EditorTypeOf(inst) == type)
				return &inst;
		return nullptr;
	}
};

TEST_F(EditorEdit, PlatformDroppedBesideAPlacedOneSnapsAndUndoes)
{
	Place(palettePlatform->posCurr, {0, 0});
	ASSERT_EQ(Count(TYPE_PLATFORM), 1);
	// (60,2) overlaps the first platform at about 2 degrees, so the PlatformRightOfPlatform row
	// moves the copy to (100, 0).
	Place(palettePlatform->posCurr, {60, 2});  // overlaps, θ near 2
	ASSERT_EQ(Count(TYPE_PLATFORM), 2);
	const GameObjInst* second = &s.tables.sGameObjInstList[8];
	EXPECT_FLOAT_EQ(second->posCurr.x, 100.0f);
	EXPECT_FLOAT_EQ(second->posCurr.y, 0.0f);
	EXPECT_FALSE(s.dragging);
	// Each placement adds one undo entry, and one undo removes the second platform.
	EXPECT_EQ(s.undoCount, 2u);
	EditorUndo(s);
	EXPECT_EQ(Count(TYPE_PLATFORM), 1);
}

TEST_F(EditorEdit, DropWithoutARuleStaysAndCannotBeUndone)
{
	EditorCreateObject(s, TYPE_SPIKES_UP, 1, {0, 0}, 0);
	// The placement is pushed by hand, so the history already holds one entry before the drop.
	EditorPushUndo(s, EDITOR_UNDO_PLACED, First(TYPE_SPIKES_UP));
	// nothing snaps onto a row of spikes: the copy stays where it hung
	Place(palettePlatform->posCurr, {30, 5});
	ASSERT_EQ(Count(TYPE_PLATFORM), 1);
	EXPECT_FLOAT_EQ(First(TYPE_PLATFORM)->posCurr.x, 30.0f);
	// A drop that no row moves adds no entry, so the count stays at 1.
	EXPECT_EQ(s.undoCount, 1u);
	EXPECT_FALSE(s.dragging);
}

TEST_F(EditorEdit, PlayerPortalAndZoomAreNeverDroppedOntoObjects)
{
	Place(palettePlatform->posCurr, {0, 0});
	for (u32 type : {TYPE_ZOOM, TYPE_PLAYER})
	{
		ClickAt(type == TYPE_ZOOM ? paletteZoom->posCurr : palettePlayer->posCurr);
		ASSERT_TRUE(s.dragging);
		ClickAt({10, 5});
		// Over a placed object the drop is refused and the copy keeps hanging.
		EXPECT_TRUE(s.dragging) << type;  // still on the cursor
		ClickAt({type == TYPE_ZOOM ? -200.0f : 200.0f, 100});  // free space
		EXPECT_FALSE(s.dragging) << type;
	}
	ASSERT_NE(s.player, nullptr);
	EXPECT_TRUE(s.playerPresent);
	// The hand is 8 below the player's centre and shares its x.
	EXPECT_FLOAT_EQ(s.hand->posCurr.y, s.player->posCurr.y - 8.0f);
	EXPECT_FLOAT_EQ(s.hand->posCurr.x, s.player->posCurr.x);
}

TEST_F(EditorEdit, CopyOverPlayOrSaveStaysOnTheCursorButNotOverLoad)
{
	ClickAt(palettePlatform->posCurr);
	// Over PLAY or SAVE the copy stays on the cursor; over LOAD it is dropped and becomes the one
	// placed platform.
	ClickAt(s.playButton->posCurr);
	EXPECT_TRUE(s.dragging);
	ClickAt(s.saveButton->posCurr);
	EXPECT_TRUE(s.dragging);
	ClickAt(loadButton->posCurr);
	EXPECT_FALSE(s.dragging);
	EXPECT_EQ(Count(TYPE_PLATFORM), 1);
}

TEST_F(EditorEdit, PalettePlayerGivesOnePlayerOnly)
{
	Place(palettePlayer->posCurr, {0, 0});
	// A player already exists, so clicking the palette player hangs nothing.
	ClickAt(palettePlayer->posCurr);
	EXPECT_FALSE(s.dragging);
	EXPECT_EQ(Count(TYPE_PLAYER), 1);
	// the placed player itself is no source either
	ClickAt({0, 0});
	EXPECT_FALSE(s.dragging);
}

TEST_F(EditorEdit, ClickingAPlacedPlatformHangsACopy)
{
	Place(palettePlatform->posCurr, {0, 0});
	// A click inside the placed platform's box hangs a copy, and the original stays at x 0.
	ClickAt({5, 5});
	EXPECT_TRUE(s.dragging);
	EXPECT_EQ(Count(TYPE_PLATFORM), 2);
	EXPECT_FLOAT_EQ(First(TYPE_PLATFORM)->posCurr.x, 0.0f);
}

TEST_F(EditorEdit, PlaceDeleteUndoTwiceRestoresThenRemoves)
{
	Place(palettePlatform->posCurr, {0, 0});
	// Slot index taken by pointer difference, used to check that undo restores into the same slot.
	const size_t slot = static_cast<size_t>(First(TYPE_PLATFORM) - s.tables.sGameObjInstList);
	MoveTo({0, 0});
	EditorDelete(s);
	EXPECT_EQ(Count(TYPE_PLATFORM), 0);
	// The first undo brings back the deleted platform; the second undoes its placement.
	EditorUndo(s);
	ASSERT_EQ(Count(TYPE_PLATFORM), 1);
	EXPECT_EQ(static_cast<size_t>(First(TYPE_PLATFORM) - s.tables.sGameObjInstList), slot);
	EditorUndo(s);
	EXPECT_EQ(Count(TYPE_PLATFORM), 0);
	EXPECT_EQ(s.undoCount, 0u);
}

TEST_F(EditorEdit, UndoingThePlayersDeletionBringsBackItsHand)
{
	Place(palettePlayer->posCurr, {0, 0});
	MoveTo({0, 0});
	EditorDelete(s);
	EXPECT_EQ(s.player, nullptr);
	EXPECT_EQ(s.hand, nullptr);
	EXPECT_EQ(Count(TYPE_TORCH), 0);
	EXPECT_FALSE(s.playerPresent);
	EditorUndo(s);
	ASSERT_NE(s.player, nullptr);
	ASSERT_NE(s.hand, nullptr);
	EXPECT_TRUE(s.playerPresent);
	// The restored player is at y 0, so its hand is back at y -8.
	EXPECT_FLOAT_EQ(s.hand->posCurr.y, -8.0f);
	EditorUndo(s);
	EXPECT_EQ(s.player, nullptr);
	EXPECT_EQ(Count(TYPE_TORCH), 0);
}

TEST_F(EditorEdit, RightClickDeletesTheLowerSlotAndClosesTheConfirmation)
{
	Place(palettePlatform->posCurr, {0, 0});
	// The copy hangs in a higher slot; the delete must take the placed platform in the lower slot
	// and leave the copy marked dragged.
	ClickAt({0, 0});  // a copy hangs over the placed one
	s.confirmUp = true;
	EditorDelete(s);
	EXPECT_FALSE(s.confirmUp);
	EXPECT_FALSE(s.dragging);
	ASSERT_EQ(Count(TYPE_PLATFORM), 1);
	EXPECT_EQ(First(TYPE_PLATFORM)->dragged, 1);  // the copy stayed
}

TEST_F(EditorEdit, TheHandIsNeverDeletedOrDroppedAlone)
{
	Place(palettePlayer->posCurr, {0, 0});
	MoveTo(s.hand->posCurr);
	EditorDelete(s);  // the player's box covers the hand: both go
	EXPECT_EQ(Count(TYPE_PLAYER), 0);
	EXPECT_EQ(Count(TYPE_TORCH), 0);

	// a player hanging over a platform stays, and so does its hand
	Place(palettePlatform->posCurr, {0, 0});
	ClickAt(palettePlayer->posCurr);
	// The player copy is over the platform, so the drop is refused and the hand stays dragged with
	// it.
	ClickAt({0, 20});
	EXPECT_TRUE(s.dragging);
	EXPECT_EQ(s.hand->dragged, 1);
}

TEST_F(EditorEdit, UndoSkipsEntriesWhoseObjectIsGone)
{
	Place(palettePlatform->posCurr, {-200, 0});
	Place(paletteZoom->posCurr, {200, 0});
	EditorDestroyLevelObjects(s);  // CLEAR
	// LOAD into the same slots: objects the history never saw
	EditorCreateObject(s, TYPE_WALL, 1, {-200, 0}, 0);
	EditorCreateObject(s, TYPE_WALL, 1, {200, 0}, 0);
	// Both history entries now name slots that hold walls the history never saw; one undo passes
	// over them all and leaves the history empty.
	EditorUndo(s);
	EXPECT_EQ(Count(TYPE_WALL), 2);
	EXPECT_EQ(s.undoCount, 0u);
}

TEST_F(EditorEdit, UndoAfterAZoomTakenInPlayTestGoesOnToTheNextEntry)
{
	Place(palettePlatform->posCurr, {-200, 0});
	Place(paletteZoom->posCurr, {200, 0});
	// The zoom's slot is now free, so undo passes its entry and removes the platform instead.
	gameObjInstDestroy(const_cast<GameObjInst*>(First(TYPE_ZOOM)));  // taken by the player
	EditorUndo(s);
	EXPECT_EQ(Count(TYPE_PLATFORM), 0);
}

TEST_F(EditorEdit, UndoAfterClearRestoresADeletedObject)
{
	Place(palettePlatform->posCurr, {0, 0});
	MoveTo({0, 0});
	EditorDelete(s);
	// The deletion entry outlives CLEAR, so undo brings the platform back at x 0.
	EditorDestroyLevelObjects(s);
	EditorUndo(s);
	ASSERT_EQ(Count(TYPE_PLATFORM), 1);
	EXPECT_FLOAT_EQ(First(TYPE_PLATFORM)->posCurr.x, 0.0f);
}

TEST_F(EditorEdit, RestoringAPlayerBesideAnotherIsRefused)
{
	Place(palettePlayer->posCurr, {0, 0});
	MoveTo({0, 0});
	EditorDelete(s);
	EditorCreatePlayer(s, PLAYER_SCALE, {300, 0}, 0.0f, 0);  // a loaded player
	s.playerPresent = true;
	// With another player present, restoring the deleted one is refused; the player at x 300 and
	// its single hand remain.
	EditorUndo(s);
	EXPECT_EQ(Count(TYPE_PLAYER), 1);
	EXPECT_FLOAT_EQ(s.player->posCurr.x, 300.0f);
	EXPECT_EQ(Count(TYPE_TORCH), 1);
}

TEST_F(EditorEdit, DeletingAnotherLoadedPlayerKeepsTheEditorsPlayer)
{
	// This player sits in a lower slot and is not s.player; deleting it must leave the editor's
	// player, hand and present flag as they were.
	EditorCreateObject(s, TYPE_PLAYER, PLAYER_SCALE, {-300, 0}, 0);
	GameObjInst* kept = EditorCreatePlayer(s, PLAYER_SCALE, {300, 0}, 0.0f, 0);
	s.playerPresent = true;
	MoveTo({-300, 0});
	EditorDelete(s);
	EXPECT_EQ(s.player, kept);
	EXPECT_NE(s.hand, nullptr);
	EXPECT_TRUE(s.playerPresent);
}

TEST_F(EditorEdit, AFullHistoryForgetsItsOldestEntry)
{
	// EDITOR_UNDO_MAX + 1 pushes drop the first entry, so undo[0] holds x 1 and the last entry
	// holds x EDITOR_UNDO_MAX.
	for (u32 i = 0; i < EDITOR_UNDO_MAX + 1; ++i)
	{
		GameObjInst* inst = EditorCreateObject(s, TYPE_PLATFORM, 1, {static_cast<f32>(i), 0}, 0);
		ASSERT_NE(inst, nullptr);
		EditorPushUndo(s, EDITOR_UNDO_PLACED, inst);
		if (i + 1 < EDITOR_UNDO_MAX)
			gameObjInstDestroy(inst);  // keep slots free for the next
	}
	EXPECT_EQ(s.undoCount, EDITOR_UNDO_MAX);
	EXPECT_EQ(s.undo[0].pos.x, 1.0f);
	EXPECT_EQ(s.undo[EDITOR_UNDO_MAX - 1].pos.x, static_cast<f32>(EDITOR_UNDO_MAX));
}

TEST_F(EditorEdit, FullTablesCreateNothingAndNeverHalfAPlayer)
{
	// fill every slot but one
	while (EditorCreateObject(s, TYPE_WALL, 1, {5000, 5000}, 0))
	{
	}
	// The last slot is freed, leaving room for a player but not for its hand.
	gameObjInstDestroy(&s.tables.sGameObjInstList[GAME_OBJ_INST_MAX - 1]);
	ClickAt(palettePlayer->posCurr);
	EXPECT_EQ(s.player, nullptr);
	EXPECT_EQ(s.hand, nullptr);
	EXPECT_EQ(Count(TYPE_PLAYER), 0);
	EXPECT_TRUE(s.dragging);  // as a pick-up that found no slot
	ClickAt({0, 0});
	// Dropping still makes no hand, so no half player is ever placed.
	EXPECT_EQ(Count(TYPE_TORCH), 0);
}

TEST_F(EditorEdit, ClearRemovesTheHangingCopyAndThePlayer)
{
	Place(palettePlayer->posCurr, {0, 0});
	ClickAt(palettePlatform->posCurr);
	EditorDestroyLevelObjects(s);
	EXPECT_FALSE(s.dragging);
	EXPECT_FALSE(s.playerPresent);
	EXPECT_EQ(s.player, nullptr);
	EXPECT_EQ(s.hand, nullptr);
	// The palette player is an interface instance and survives CLEAR.
	EXPECT_EQ(Count(TYPE_PLAYER, 1), 1);  // the palette stays
}

// Esc stops the player that was walked, also with another player in a lower
// slot; anything else left moving goes on moving.
TEST_F(EditorEdit, EndingThePlayTestStopsTheWalkedPlayer)
{
	GameObjInst* other  = EditorCreateObject(s, TYPE_PLAYER, PLAYER_SCALE, {-300, 0}, 0);
	GameObjInst* walked = EditorCreatePlayer(s, PLAYER_SCALE, {300, 0}, 8.0f, 0);
	// other must be in a lower slot, so a search by slot order would reach it before walked.
	ASSERT_LT(other, walked);
	other->velCurr  = RKVec2{5, 6};
	walked->velCurr = RKVec2{70, -80};
	// PlayTestEnd is given the walked player and its hand; only that player's velocity is zeroed.
	PlayTestEnd(PlayTestObjects{s.tables.sGameObjInstList, walked, s.hand, nullptr, nullptr, nullptr, &s.dragging},
	            RKVec2{0, 0});
	EXPECT_EQ(walked->velCurr.x, 0.0f);
	EXPECT_EQ(walked->velCurr.y, 0.0f);
	EXPECT_EQ(other->velCurr.x, 5.0f);
	EXPECT_EQ(other->velCurr.y, 6.0f);
}
}  // namespace
