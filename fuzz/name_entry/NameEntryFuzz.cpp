// The name entry of the level select and the editor, driven by scripted key
// frames through the headless engine. The input is a list of steps: a key
// pressed or released (the keys the entry takes and some it must ignore), a
// frame, the focus given or taken, an editor message printed, the table filled
// or emptied by other instances, the screen entered afresh.
//
// Checks after every step: no sanitizer report; the name is at most 19
// characters, each with a glyph cell (so never a dot or a slash); the typed
// count, the glyph list and the live name glyphs agree, each glyph showing its
// character in its slot; one caret at most, gone in the frame the focus goes,
// one slot past the last glyph.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTesting.h"
#include "RKInput.h"
#include "RKSystem.h"
#include "core/GameObject.h"
#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "frontend/GlyphText.h"
#include "support/FuzzCheck.h"

namespace
{
using Tables = GameObjTables<TYPE_MAX>;

constexpr u32    kBoxType = TYPE_NAME_BOX;
constexpr u32    kFillerType = 13;
constexpr RKVec2 kBoxPos{225.0f, -215.0f};

// The keys the entry takes, then keys it must not turn into characters.
const std::vector<u8>& Keys()
{
	static const std::vector<u8> keys = [] {
		std::vector<u8> k;
		for (u8 c = 'A'; c <= 'Z'; ++c)
			k.push_back(c);
		for (u8 c = '0'; c <= '9'; ++c)
			k.push_back(c);
		for (u8 c : {RK_VK_LSHIFT, RK_VK_RSHIFT, RK_VK_OEM_MINUS, RK_VK_SPACE, RK_VK_BACK, RK_VK_SHIFT,
		             RK_VK_RETURN, RK_VK_ESCAPE, RK_VK_CONTROL, RK_VK_LBUTTON, RK_VK_F1})
			k.push_back(c);
		for (u8 c : {0xBE, 0xBF, 0xDC, 0xBA, 0x6E, 0x6F})  // period, slash, backslash, semicolon, keypad . and /
			k.push_back(c);
		return k;
	}();
	return keys;
}

struct Screen
{
	Tables    tables;
	NameEntry entry;
	GameObjInst* box = nullptr;

	void Enter()
	{
		gameObjTablesReset(tables);
		for (u32 type : {TYPE_NAME_GLYPH, TYPE_MSG_GLYPH, TYPE_CARET, kBoxType, kFillerType})
			tables.sGameObjList[type].type = type;
		box = gameObjInstCreate(tables, kBoxType, 1.0f, &kBoxPos, nullptr, 0.0f, nullptr);
		NameEntryStart(entry, GlyphScreenOf(tables), box);
	}

	int Live(u32 type) const
	{
		int count = 0;
		for (const GameObjInst& inst : tables.sGameObjInstList)
			count += (inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == type ? 1 : 0;
		return count;
	}

	// afterFrame: the step has just followed the focus
	void Check(bool afterFrame) const
	{
		const std::string& name = gUserLevelName;
		FUZZ_CHECK(name.size() <= static_cast<std::size_t>(NAME_LENGTH_MAX), "name of %zu characters", name.size());
		FUZZ_CHECK(entry.sTypedCount == static_cast<int>(name.size()) && entry.typedGlyphs.size() == name.size(),
		           "typed %d, glyph list %zu, name %zu", entry.sTypedCount, entry.typedGlyphs.size(), name.size());
		int shown = 0;
		for (std::size_t k = 0; k < name.size(); ++k)
		{
			f32 u = 0.0f, v = 0.0f;
			FUZZ_CHECK(GlyphCell(name[k], &u, &v), "character 0x%02x has no glyph", static_cast<unsigned>(name[k]));
			const GameObjInst* glyph = entry.typedGlyphs[k];
			if (!glyph)
				continue;
			++shown;
			FUZZ_CHECK((glyph->flag & INST_FLAG_ACTIVE) && glyph->pObject->type == TYPE_NAME_GLYPH,
			           "glyph %zu is no live name glyph", k);
			FUZZ_CHECK(glyph->texOffsetU == u && glyph->texOffsetV == v, "glyph %zu shows another character", k);
			FUZZ_CHECK(glyph->posCurr.x == kBoxPos.x - 90.0f + 10.0f * static_cast<f32>(k) && glyph->posCurr.y == kBoxPos.y,
			           "glyph %zu at (%f, %f)", k, glyph->posCurr.x, glyph->posCurr.y);
		}
		FUZZ_CHECK(Live(TYPE_NAME_GLYPH) == shown, "%d name glyphs live, %d in the list", Live(TYPE_NAME_GLYPH), shown);

		const int carets = Live(TYPE_CARET);
		FUZZ_CHECK(carets == (entry.sCaret ? 1 : 0), "%d carets live", carets);
		if (entry.sCaret)
		{
			FUZZ_CHECK(entry.sNameBoxActive || !afterFrame, "a caret without the focus");
			const f32 x = kBoxPos.x - 90.0f + 10.0f * static_cast<f32>(name.size());
			FUZZ_CHECK(entry.sCaret->posCurr.x == x, "caret at %f, the next slot is %f", entry.sCaret->posCurr.x, x);
		}
	}
};

void Frame(std::vector<rkplat::testing::KeyEvent>& keys, NameEntry& entry)
{
	rkplat::testing::ScriptedPump pump;
	pump.keys = std::move(keys);
	keys.clear();
	rkplat::testing::QueuePump(pump);
	RKSysUpdate();
	RKInputUpdate();
	NameEntryStep(entry);
}

void Empty(Tables& tables, int count)
{
	for (GameObjInst& inst : tables.sGameObjInstList)
		if (count > 0 && (inst.flag & INST_FLAG_ACTIVE) && inst.pObject->type == kFillerType)
		{
			gameObjInstDestroy(&inst);
			--count;
		}
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static std::unique_ptr<Screen> sScreen = std::make_unique<Screen>();
	rkplat::testing::Reset();
	rkplat::testing::UseHeadlessWindows(true);
	rkplat::testing::UseScriptedInput(true);
	rkplat::testing::UseVirtualClock(true);
	rkplat::testing::SetScreenSize(1280, 1024);
	gRKSysWindowHandle = nullptr;
	gRKSysWindowExist  = 0;
	RKInputReset();
	RKSysInit(rkplat::ModuleInstance(), RK_SW_SHOWNORMAL, 800, 600, 1, 60, nullptr);

	Screen& screen = *sScreen;
	gUserLevelName = "from before";
	screen.Enter();
	screen.entry.sNameBoxActive = true;

	FuzzedDataProvider                     input(data, size);
	std::vector<rkplat::testing::KeyEvent> keys;
	while (input.remaining_bytes() > 0)
	{
		bool afterFrame = false;
		switch (input.ConsumeIntegralInRange(0, 9))
		{
		case 0:
		case 1:
		case 2:
		case 3:  // a key down or up
		{
			const bool down = input.ConsumeBool();
			keys.push_back({Keys()[input.ConsumeIntegralInRange<std::size_t>(0, Keys().size() - 1)], down});
			break;
		}
		case 4:
		case 5:
			Frame(keys, screen.entry);
			afterFrame = true;
			break;
		case 6:
			screen.entry.sNameBoxActive = !screen.entry.sNameBoxActive;
			break;
		case 7:  // the editor's message, any bytes
			PrintMessage(screen.entry.screen, RKVec2{135.0f, -190.0f},
			             input.ConsumeRandomLengthString(40));
			break;
		case 8:
		{
			const int count = input.ConsumeIntegralInRange(0, 2100);
			if (input.ConsumeBool())
				FuzzFillSlots(screen.tables, kFillerType, static_cast<u32>(count));
			else
				Empty(screen.tables, count);
			break;
		}
		case 9:  // left and entered again: Free destroyed everything
			screen.Enter();
			break;
		}
		screen.Check(afterFrame);
	}
	rkplat::testing::Reset();
	return 0;
}
