// The play-test frame by frame: a scripted walk with a zoom pickup, a jump,
// flips in and out of the cooldown, Esc during a flip phase and a second
// play-test that finishes it. Every frame's player, gravity, flip, arrows
// and zoom are written as one line and compared with the recorded trace
// (PlayTestTrace.txt next to this file), so any change to the flip timing,
// the zoom step, the player's easing or the boxes shows as the first frame
// that differs. GW_RECORD_TRACE=1 writes the trace anew.
#include "EditorBed.h"

#include "physics/PlayerPhysics.h"

#include <cstdarg>
#include <cstdlib>

using namespace edbed;

namespace
{
struct TraceFrame
{
	int           frame;
	bool          playTest;
	bool          inverted;
	PlayTestState play;
	GameObjInst   player;
	std::string   line;
};

const GameObjInst* FirstOf(u32 type, u8 isUI)
{
	for (const GameObjInst& inst : EditorViewForTests().scene->tables.sGameObjInstList)
		if (EditorInUse(inst) && inst.isUI == isUI && EditorTypeOf(inst) == type)
			return &inst;
	return nullptr;
}

void Append(std::string& line, const char* format, ...)
{
	char    text[256];
	va_list args;
	va_start(args, format);
	std::vsnprintf(text, sizeof text, format, args);
	va_end(args);
	line += text;
}

// Nine significant digits give every f32 back exactly.
void AppendBox(std::string& line, const char* name, const AABB& box)
{
	Append(line, " %s=%.9g,%.9g..%.9g,%.9g", name, box.min.x, box.min.y, box.max.x, box.max.y);
}
void AppendPlaced(std::string& line, const char* name, const GameObjInst& inst)
{
	Append(line, " %s=%.9g,%.9g/%.9g,%.9g,%.9g,%.9g", name, inst.posCurr.x, inst.posCurr.y, inst.transform.m[0][0],
	       inst.transform.m[0][1], inst.transform.m[0][2], inst.transform.m[1][2]);
}

TraceFrame Observe(int frame)
{
	const EditorView view = EditorViewForTests();
	TraceFrame       row{frame, view.playTest, gGravityInverted, *view.play, *view.scene->player, {}};
	const PlayTestState& p = row.play;
	const GameObjInst&   player = row.player;
	Append(row.line, "%d play=%d inv=%d", frame, row.playTest, row.inverted);
	Append(row.line, " phase=%d/%.9g cool=%d/%.9g arrows=%d/%.9g zoom=%d/%d/%.9g left=%d", p.flip.phase,
	       p.flip.phaseTimer, p.flip.cooldown, p.flip.cooldownTimer, p.flip.arrowsSliding, p.flip.arrowOffset,
	       p.zoom.active, p.zoom.returning, p.zoom.scale, p.facingLeft);
	Append(row.line, " vel=%.9g,%.9g dir=%.9g", player.velCurr.x, player.velCurr.y, player.dirCurr);
	AppendPlaced(row.line, "player", player);
	AppendBox(row.line, "box", player.boundingBox);
	AppendPlaced(row.line, "hand", *view.scene->hand);
	for (const u32 type : {TYPE_PLATFORM, TYPE_INVERT_UP, TYPE_INVERT_DOWN})
		if (const GameObjInst* inst = FirstOf(type, type == TYPE_PLATFORM ? 0 : 1))
			AppendPlaced(row.line, type == TYPE_PLATFORM ? "platform" : "arrow", *inst);
	f32 cx = 0.0f, cy = 0.0f;
	RKGfxGetCamPosition(&cx, &cy);
	Append(row.line, " cam=%.9g,%.9g", cx, cy);
	// every box type the play-test has its own rule for, once
	if (row.playTest)
		for (const u32 type : {TYPE_WALL, TYPE_SPIKE_UP, TYPE_SPIKE_DOWN, TYPE_SPIKES_UP, TYPE_SPIKES_DOWN, TYPE_ZOOM})
			if (const GameObjInst* inst = FirstOf(type, 0))
				AppendBox(row.line, ("box" + std::to_string(type)).c_str(), inst->boundingBox);
	return row;
}

std::vector<std::string> ReadLines(const fs::path& file)
{
	std::ifstream            in(file);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

TEST_F(Editor, PlayTestTraceFlipZoomAndEasingFrameByFrame)
{
	const fs::path out = OutputDir();
	// A walk right along three platforms over a placed zoom power-up, a wall
	// to stop at, and one of each spike out of the way (only their boxes count).
	int f = Place(kStart, kPalettePlatform, {-200, -140});
	f = Place(f, kPalettePlatform, {-100, -140});
	f = Place(f, kPalettePlatform, {0, -140});
	f = Place(f, kPaletteWall, {60, -90});
	f = Click(f, kPaletteZoom);
	f = Click(f, {-120, -110});
	f = Place(f, kPalettePlayer, {-200, -100});
	f = Place(f, {45, 190}, {250, 100});  // the palette's spike up
	f = Place(f, {45, 220}, {250, 40});  // and spike down
	f = Place(f, kPaletteSpikesUp, {250, -50});
	f = Place(f, {-47.5f, 220}, {250, -120});  // the palette's row of spikes down
	After(f - 1, [] {
		// no other test's flip, zoom or jump carries into this one
		EditorPlayTestResetForTests();
		gGravityInverted = false;
		gGrounded = gJumping = gWallBlocked = gLanded = gWallJumpLock = false;
		gPushedRight = gBounceRequest = gRockSoundArmed = false;
	});
	f = Click(f, kPlay);
	const int first = f;  // the first play-test frame

	Key(first + 5, 'D', true);  // walk right into the zoom and on to the wall
	Key(first + 45, 'D', false);
	Tap(first + 50, RK_VK_SPACE);
	Tap(first + 60, 'A');
	Tap(first + 90, RK_VK_LBUTTON);   // flip
	Tap(first + 120, RK_VK_LBUTTON);  // inside the cooldown: nothing
	Key(first + 130, 'A', true);
	Key(first + 150, 'A', false);
	Tap(first + 215, RK_VK_LBUTTON);  // flip back after the cooldown
	const int esc = Tap(first + 240, RK_VK_ESCAPE) - 1;  // in the flip phase
	const int second = Click(esc + 5, kPlay);  // the next play-test finishes the phase
	const int end    = Tap(second + 150, RK_VK_ESCAPE);
	S().captureAt[first + 100] = out / "play_test_flipped_zoomed.png";
	S().captureAt[second + 10] = out / "play_test_second.png";

	static std::vector<TraceFrame> trace;
	trace.clear();
	for (int frame = first - 1; frame <= end; ++frame)
		After(frame, [frame, first] { trace.push_back(Observe(frame - first)); });
	S().lastFrame = end + 1;
	Run();
	ASSERT_EQ(trace.size(), static_cast<size_t>(end - first + 2));

	// What the trace must show, frame by frame (0: the first play-test frame).
	auto at = [&](int frame) -> const TraceFrame& { return trace.at(static_cast<size_t>(frame + 1)); };
	struct Moment
	{
		const char* what;
		int         frame;
		bool        playTest, inverted, phase, cooldown;
	};
	const int     escAt    = esc - first;
	const int     secondAt = second - first;
	const Moment moments[] = {
		{"PLAY seen: the play-test runs from the next frame", -1, true, false, false, false},
		{"the click flips at once", 90, true, true, true, true},
		{"a click in the cooldown does nothing", 120, true, true, true, true},
		{"the phase's last frame (sixty steps of 1/60 stay below 1)", 150, true, true, true, true},
		{"then the phase is over, the cooldown not", 151, true, true, false, true},
		{"the cooldown's last frame", 210, true, true, false, true},
		{"two seconds after the flip the cooldown is over", 211, true, true, false, false},
		{"the click after the cooldown flips back", 215, true, false, true, true},
		{"Esc in the phase: normal gravity, the phase stays", escAt, false, false, true, true},
		{"edit mode keeps the phase where Esc left it", secondAt - 2, false, false, true, true},
		{"the next play-test finishes the phase", secondAt + 60, true, false, false, true},
	};
	for (const Moment& m : moments)
	{
		const TraceFrame& row = at(m.frame);
		EXPECT_EQ(row.playTest, m.playTest) << m.what << "\n" << row.line;
		EXPECT_EQ(row.inverted, m.inverted) << m.what << "\n" << row.line;
		EXPECT_EQ(row.play.flip.phase, m.phase) << m.what << "\n" << row.line;
		EXPECT_EQ(row.play.flip.cooldown, m.cooldown) << m.what << "\n" << row.line;
	}
	// The phase holds the player still; the half turn eases back and rests
	// just above upright; the zoom shrinks to a half and grows back.
	for (int frame = 91; frame < 150; ++frame)
		EXPECT_EQ(at(frame).player.velCurr.y, 0.0f) << at(frame).line;
	EXPECT_GT(at(200).player.dirCurr, 0.0f) << at(200).line;
	EXPECT_LE(at(200).player.dirCurr, 0.1f) << at(200).line;
	f32  smallest = 1.0f;
	bool zoomed = false, zoomEnded = false;
	for (const TraceFrame& row : trace)
	{
		smallest = std::min(smallest, row.play.zoom.scale);
		zoomEnded |= zoomed && !row.play.zoom.active;
		zoomed |= row.play.zoom.active;
	}
	EXPECT_TRUE(zoomEnded) << "the player walked over the zoom and it ran its course";
	EXPECT_LT(smallest, 0.55f);  // it turns within a frame of many zoomed objects
	EXPECT_GE(trace.back().play.zoom.scale, 0.98f);

	std::string written;
	for (const TraceFrame& row : trace)
		written += row.line + "\n";
	std::ofstream(out / "play_test_trace.txt") << written;
	const fs::path recorded = fs::path(GW_SOURCE_DIR) / "tests" / "gl_editor" / "PlayTestTrace.txt";
	if (std::getenv("GW_RECORD_TRACE"))
		std::ofstream(recorded) << written;
	const std::vector<std::string> expected = ReadLines(recorded);
	ASSERT_EQ(expected.size(), trace.size()) << "the recorded trace " << recorded;
	for (size_t i = 0; i < trace.size(); ++i)
		ASSERT_EQ(trace[i].line, expected[i]) << "the first frame that differs from " << recorded;
}
}  // namespace
