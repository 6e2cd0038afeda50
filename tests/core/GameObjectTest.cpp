/*
 * Tests gameObjInstCreate and the destroy calls over freshly reset GameObjTables. Null vectors
 * read as zero, and a new instance takes the lowest slot whose flag is clear. Destroy clears only
 * the flag, so a reused slot keeps its old box and transform. A full table yields null, and a type
 * not below the object count ends the program through RK_ASSERT_PARM.
 */
#include "core/GameObject.h"
#include "core/ObjectTypes.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Tables = GameObjTables<GAME_OBJ_TYPE_MAX>;

// Each test gets its own reset tables, so slot numbers start from zero and no state leaks between
// tests.
std::unique_ptr<Tables> FreshTables()
{
	auto tables = std::make_unique<Tables>();
	gameObjTablesReset(*tables);
	return tables;
}

TEST(GameObjInstCreate, NullVectorsReadAsZeroAndPositionIsCopiedToStart)
{
	auto         t    = FreshTables();
	// The pObject check below shows the type argument is used as an index into sGameObjList.
	GameObjInst* inst = gameObjInstCreate(*t, 8, 50.0f, nullptr, nullptr, 0.5f, nullptr);
	ASSERT_NE(inst, nullptr);
	EXPECT_EQ(inst->pObject, &t->sGameObjList[8]);
	EXPECT_EQ(inst->flag, INST_FLAG_ACTIVE);
	EXPECT_EQ(inst->scale, 50.0f);
	EXPECT_EQ(inst->dirCurr, 0.5f);
	// With null pos, vel and extra, every vector is zero, and posStart holds the same value as
	// posCurr.
	for (const RKVec2* v : {&inst->posCurr, &inst->velCurr, &inst->vecExtra, &inst->posStart})
	{
		EXPECT_EQ(v->x, 0.0f);
		EXPECT_EQ(v->y, 0.0f);
	}

	RKVec2 pos{3, -4}, vel{1, 2}, extra{7, 8};
	GameObjInst* second = gameObjInstCreate(*t, 3, 1.0f, &pos, &vel, 0.0f, &extra);
	// The first instance took slot 0, so this one must take slot 1.
	ASSERT_EQ(second, &t->sGameObjInstList[1]);
	EXPECT_EQ(second->posStart.x, 3.0f);
	EXPECT_EQ(second->posStart.y, -4.0f);
	EXPECT_EQ(second->velCurr.y, 2.0f);
	EXPECT_EQ(second->vecExtra.x, 7.0f);
}

TEST(GameObjInstCreate, ReusesTheLowestFreeSlotAndKeepsItsOldBoxAndTransform)
{
	auto t = FreshTables();
	for (int i = 0; i < 10; ++i)
		ASSERT_EQ(gameObjInstCreate(*t, 2, 1.0f, nullptr, nullptr, 0.0f, nullptr), &t->sGameObjInstList[i]);

	// Create never writes these fields, so setting them shows what a reused slot carries over.
	t->sGameObjInstList[3].boundingBox      = AABB{{1, 2}, {3, 4}};
	t->sGameObjInstList[3].transform.m[0][2] = 42.0f;
	gameObjInstDestroy(&t->sGameObjInstList[3]);
	EXPECT_EQ(t->sGameObjInstList[3].flag, 0u);
	EXPECT_EQ(t->sGameObjInstList[3].scale, 1.0f) << "destroy clears only the flag";

	GameObjInst* reused = gameObjInstCreate(*t, 5, 2.0f, nullptr, nullptr, 0.0f, nullptr);
	EXPECT_EQ(reused, &t->sGameObjInstList[3]);
	EXPECT_EQ(reused->boundingBox.max.y, 4.0f);
	EXPECT_EQ(reused->transform.m[0][2], 42.0f);
	// Slots 0 to 9 are in use again after slot 3 was reused, so the next create goes to slot 10.
	EXPECT_EQ(gameObjInstCreate(*t, 5, 2.0f, nullptr, nullptr, 0.0f, nullptr), &t->sGameObjInstList[10]);
}

TEST(GameObjInstCreate, ReturnsNullWhenEverySlotIsInUse)
{
	auto t = FreshTables();
	// Type 99 passes the bound check while 100 does not, so this loop fills every slot without
	// ending the program.
	for (u32 i = 0; i < GAME_OBJ_INST_MAX; ++i)
		ASSERT_NE(gameObjInstCreate(*t, 99, 1.0f, nullptr, nullptr, 0.0f, nullptr), nullptr);
	EXPECT_EQ(gameObjInstCreate(*t, 99, 1.0f, nullptr, nullptr, 0.0f, nullptr), nullptr);

	gameObjInstDestroyAll(*t);
	for (const GameObjInst& inst : t->sGameObjInstList)
		ASSERT_EQ(inst.flag, 0u);
}

TEST(GameObjInstCreate, TenArgumentFormStoresTheInterfaceFields)
{
	auto         t    = FreshTables();
	// The four trailing arguments set dragged, isUI, texOffsetU and texOffsetV; the seven-argument
	// form leaves them at zero.
	GameObjInst* inst = gameObjInstCreate(*t, 60, 1.0f, nullptr, nullptr, 0.0f, nullptr, 1, 1, 0.25f, 0.5f);
	ASSERT_NE(inst, nullptr);
	EXPECT_EQ(inst->dragged, 1);
	EXPECT_EQ(inst->isUI, 1);
	EXPECT_EQ(inst->texOffsetU, 0.25f);
	EXPECT_EQ(inst->texOffsetV, 0.5f);

	GameObjInst* plain = gameObjInstCreate(*t, 61, 1.0f, nullptr, nullptr, 0.0f, nullptr);
	EXPECT_EQ(plain->dragged, 0);
	EXPECT_EQ(plain->texOffsetU, 0.0f);
}

TEST(GameObjInstCreate, TypeNotBelowTheBoundEndsTheProgram)
{
	// Runs in a child because the failed parameter check exits the process.
	ChildResult result = RunInChild([] {
		auto t = FreshTables();
		gameObjInstCreate(*t, 100, 1.0f, nullptr, nullptr, 0.0f, nullptr);
		std::printf("still running\n");
	});
	EXPECT_EQ(result.exitCode, 1);
	// The printed expression is type < sGameObjNum, so type 100 is not below the object count.
	EXPECT_EQ(result.out.rfind("RK_ASSERT_PARM: type < sGameObjNum\nLine: ", 0), 0u) << result.out;
	EXPECT_NE(result.out.find("\nFunc: gameObjInstCreate\nFile: "), std::string::npos) << result.out;
	EXPECT_EQ(result.out.find("still running"), std::string::npos);
}
}  // namespace
