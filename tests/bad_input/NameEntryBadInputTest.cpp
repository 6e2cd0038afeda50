// Every virtual key pressed alone and with Shift into the name entry: only
// letters, digits, the space and Shift + minus type, so a name never holds a
// dot, a slash or any byte without a glyph.
#include <string>

#include <gtest/gtest.h>

#include "core/ObjectTypes.h"
#include "core/SharedProgress.h"
#include "frontend/GlyphText.h"
#include "system/SystemFixture.h"

namespace
{
GameObjTables<TYPE_MAX> sTables;

class EveryKey : public HeadlessSystem
{
protected:
	void SetUp() override
	{
		HeadlessSystem::SetUp();
		OpenWindow();
	}

	// A fresh entry with the focus, then one frame with `key` (and Shift) down.
	std::string Type(u8 key, bool shift)
	{
		gameObjTablesReset(sTables);
		for (u32 type : {TYPE_NAME_GLYPH, TYPE_MSG_GLYPH, TYPE_CARET})
			sTables.sGameObjList[type].type = type;
		const RKVec2 boxPos{225.0f, -215.0f};
		NameEntry    entry;
		NameEntryStart(entry, GlyphScreenOf(sTables),
		               gameObjInstCreate(sTables, TYPE_NAME_BOX, 1.0f, &boxPos, nullptr, 0.0f, nullptr));
		entry.sNameBoxActive = true;
		PumpAndUpdate();
		NameEntryStep(entry);  // the caret comes with the focus
		std::vector<rkplat::testing::KeyEvent> down;
		if (shift)
			down.push_back({RK_VK_LSHIFT, true});
		down.push_back({key, true});
		PumpAndUpdate(down);
		NameEntryStep(entry);
		PumpAndUpdate({{key, false}, {RK_VK_LSHIFT, false}});
		return gUserLevelName;
	}
};

TEST_F(EveryKey, OnlyTheNameKeysType)
{
	for (int key = 1; key < 256; ++key)
		for (bool shift : {false, true})
		{
			const u8    vk = static_cast<u8>(key);
			std::string expected;
			if (vk >= 'A' && vk <= 'Z')
				expected = std::string(1, shift ? static_cast<char>(vk) : static_cast<char>(vk - 'A' + 'a'));
			else if ((vk >= '0' && vk <= '9') || vk == RK_VK_SPACE)
				expected = std::string(1, static_cast<char>(vk));
			else if (vk == RK_VK_OEM_MINUS && shift)
				expected = "_";
			EXPECT_EQ(Type(vk, shift), expected) << "key 0x" << std::hex << key << (shift ? " with Shift" : "");
		}
}

}  // namespace
