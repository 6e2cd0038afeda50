// The editor reached as a player reaches it: the real level select opens it,
// a level is built, named and saved, EXIT leads back, the level select's LOAD
// of the typed name starts the user level, which is played and won, and the
// win leads back to the level select.
#include "EditorBed.h"

#include "frontend/LevelSelect.h"
#include "levels/LevelStates.h"

using namespace edbed;

namespace
{
// Input per visit of a state (the first visit is 0), frames counted from 1
// in each visit.
struct Visits
{
	std::vector<std::map<int, ScriptedPump>> pumps;
	std::vector<std::map<int, fs::path>>     captures;
	std::vector<u32>                         states;  // the state of each visit
	int                                      visit = -1;
	int                                      frame = 0;
	std::string                              userLevelName;  // as the user level found it
	bool                                     userLevelWon = false;
	std::string                              progressAfterUserLevel;  // States.txt as the level select found it
	fs::path                                 saveFolder;
};

// The level select, the editor and the user level run for real; each Init
// starts a visit.
class JourneyBed final : public statebed::Bed
{
public:
	Visits visits;

	const GameStateRow* Table() { return Bed::Table({GS_LEVEL_SELECT, GS_EDITOR, GS_LEVEL_USER}, {}); }

protected:
	void AtStart() override { statebed::CentreCursor(); }
	u32  First() override { return GS_LEVEL_SELECT; }

	void OnInit() override
	{
		++visits.visit;
		visits.frame = 0;
		visits.states.push_back(gGameStateCurr);
		if (gGameStateCurr == GS_LEVEL_SELECT && visits.states.size() > 1 &&
		    visits.states[visits.states.size() - 2] == GS_LEVEL_USER)
		{
			visits.progressAfterUserLevel = ReadFile(visits.saveFolder / "States.txt");
			gGameStateNext                = GS_QUIT;  // the journey ends here
			return;
		}
		if (gGameStateCurr == GS_LEVEL_USER)
			visits.userLevelName = gUserLevelName;
		Own().init();
	}
	void OnUpdate() override
	{
		Own().update();
		if (gGameStateCurr == GS_LEVEL_USER)
			visits.userLevelWon = visits.userLevelWon || GameStateLevel_UserStateForTests().vars.won;

		const int    frame = ++visits.frame;
		const size_t visit = static_cast<size_t>(visits.visit);
		static const std::map<int, ScriptedPump> noInput;
		static const std::map<int, fs::path>     noCaptures;
		statebed::Feed(visit < visits.pumps.size() ? visits.pumps[visit] : noInput, frame,
		               visit < visits.captures.size() ? visits.captures[visit] : noCaptures, frame);
		if (frame >= 2000)
			gGameStateNext = GS_QUIT;
	}
};

Visits& V()
{
	return statebed::The<JourneyBed>().visits;
}

// The level select's drawn cursor tip sits at (x - 390, 253 - y) of the mouse.
std::pair<int, int> LevelSelectPixel(RKVec2 world)
{
	return {static_cast<int>(world.x + 390.0f), static_cast<int>(253.0f - world.y)};
}
int LevelSelectClick(int frame, RKVec2 world)
{
	At(frame).cursor = LevelSelectPixel(world);
	return Tap(frame, RK_VK_LBUTTON);
}

constexpr RKVec2 kEditorButton{250, -165};
constexpr RKVec2 kSelectNameBox{225, -215};
constexpr RKVec2 kSelectLoad{290, -265};

class EditorFromLevelSelect : public Editor
{
protected:
	void SetUp() override
	{
		Editor::SetUp();
		V() = Visits{};
		V().pumps.resize(4);
		V().captures.resize(4);
		V().saveFolder = save_;
		GameStateMgrUseTable(statebed::The<JourneyBed>().Table());
	}
	void TearDown() override
	{
		Target() = nullptr;
		Editor::TearDown();
	}
};

TEST_F(EditorFromLevelSelect, BuildSaveExitAndLoadTheLevelFromTheLevelSelect)
{
	const fs::path out = OutputDir();
	const int      start = kFadeFrames + 4;

	// visit 0, the level select: LEVEL EDITOR
	Target() = &V().pumps[0];
	LevelSelectClick(start, kEditorButton);

	// visit 1, the editor: a player on a platform and a portal a step away,
	// named and saved
	Target() = &V().pumps[1];
	auto click = [](int f, RKVec2 at) { return Click(f, at); };
	int  f     = start;
	f = click(f, {-350, 210});  // the palette's player
	f = click(f, {-200, -100});
	f = click(f, {222.5f, 200});  // the palette's platform
	f = click(f, {-200, -140});
	f = click(f, {107.5f, 210});  // the palette's portal
	f = click(f, {-140, -85});
	f = click(f, {-275, -215});  // the name box
	f = Type(f, "Tomb");
	f = click(f, {-350, -275});  // SAVE
	f = click(f, {-75, -100});   // Yes
	V().captures[1][f] = out / "from_level_select_saved.png";
	click(f + 2, {50, -275});    // EXIT

	// visit 2, the level select again: the name typed anew, then LOAD
	Target() = &V().pumps[2];
	f = LevelSelectClick(start, kSelectNameBox);
	f = Type(f, "Tomb");
	LevelSelectClick(f, kSelectLoad);
	V().captures[2][f + 40] = out / "from_level_select_load.png";

	// visit 3, the user level: walk right into the portal
	Target() = &V().pumps[3];
	Key(2, 'D', true);
	Key(40, 'D', false);
	V().captures[3][3]   = out / "from_level_select_user_level.png";
	V().captures[3][100] = out / "from_level_select_user_level_won.png";
	Target() = nullptr;

	const std::string progressBefore = "000000\r\n0\r\n0";
	Run();

	const std::vector<u32> journey = {GS_LEVEL_SELECT, GS_EDITOR, GS_LEVEL_SELECT, GS_LEVEL_USER, GS_LEVEL_SELECT};
	EXPECT_EQ(V().states, journey);
	EXPECT_EQ(V().userLevelName, "Tomb");
	EXPECT_EQ(ReadFile(save_ / "Tomb.txt"), "8\r\n-200\r\n-100\r\n3\r\n-200\r\n-140\r\n10\r\n-140\r\n-85\r\n");
	EXPECT_TRUE(V().userLevelWon);
	EXPECT_EQ(V().progressAfterUserLevel, progressBefore) << "a user level records nothing";
	EXPECT_EQ(ReadFile(save_ / "States.txt"), progressBefore);
}
}  // namespace
