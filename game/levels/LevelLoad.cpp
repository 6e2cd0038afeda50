// Load, Free and Unload of the level template: the tables, one mesh per type
// in the level's build order, the level's textures, and their release.
#include <vector>

#include "audio/FmodSound.h"
#include "core/Assert.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "levels/Level.h"

namespace
{
constexpr u32 kRed   = 0xFFFF0000;
constexpr u32 kWhite = 0xFFFFFFFF;
constexpr u32 kSand  = 0x00F4A460;
constexpr u32 kSpike = 0x00E6E6FA;
constexpr u32 kBlack = 0xFF000000;
constexpr u32 kClear = 0x00FFFFFF;

// Red on the left, white in the far corners: the pattern of the small types.
RKGfxVertexList* RedWhiteQuad(f32 w, f32 h)
{
	RKGfxMeshStart();
	RKGfxTriAdd(-w, h, kRed, 0.0f, 0.0f, -w, -h, kRed, 0.0f, 1.0f, w, -h, kWhite, 1.0f, 1.0f);
	RKGfxTriAdd(w, -h, kRed, 1.0f, 1.0f, w, h, kRed, 1.0f, 0.0f, -w, h, kWhite, 0.0f, 0.0f);
	return RKGfxMeshEnd();
}

// The buttons and panels: a different colour in three corners.
RKGfxVertexList* FourColourQuad(f32 w, f32 h)
{
	RKGfxMeshStart();
	RKGfxTriAdd(-w, -h, 0x00FF00FF, 0.0f, 1.0f, w, -h, 0x00FFFF00, 1.0f, 1.0f, -w, h, 0x0000FFFF, 0.0f, 0.0f);
	RKGfxTriAdd(w, -h, kClear, 1.0f, 1.0f, w, h, kClear, 1.0f, 0.0f, -w, h, kClear, 0.0f, 0.0f);
	return RKGfxMeshEnd();
}

// One spike (count 1) or a row of eleven, 11 units apart; pointing up or down.
RKGfxVertexList* Spikes(int count, bool up)
{
	const f32 tip  = up ? 11.5f : -11.5f;
	const f32 base = -tip;
	RKGfxMeshStart();
	for (int i = 0; i < count; ++i)
	{
		const f32 c = count == 1 ? 0.0f : -60.5f + 11.0f * static_cast<f32>(i);
		// the single upward spike lists its base corners the other way round
		const f32 second = (up && count == 1) ? -5.5f : 5.5f;
		RKGfxTriAdd(c, tip, kSpike, 0.0f, 1.0f, c + second, base, kSpike, 1.0f, 1.0f, c - second, base, kSpike, 0.0f, 0.0f);
	}
	return RKGfxMeshEnd();
}

RKGfxVertexList* BatteryBar()
{
	constexpr u32 kGreen = 0xFF00FF00;
	const f32     w = 57.0f, h = 16.5f;
	RKGfxMeshStart();
	RKGfxTriAdd(-w, h, kGreen, 0.0f, 0.0f, -w, -h, kGreen, 0.0f, 0.0f, w, -h, kGreen, 0.0f, 0.0f);
	RKGfxTriAdd(-w, h, kGreen, 0.0f, 0.0f, w, -h, kGreen, 0.0f, 0.0f, w, h, kGreen, 0.0f, 0.0f);
	return RKGfxMeshEnd();
}

// The mesh of one level type; null for a type no level builds.
RKGfxVertexList* TypeMesh(u32 type, bool bigLightMask)
{
	switch (type)
	{
	case TYPE_WALL:
	case TYPE_FALLING_BLOCK:
	case TYPE_PUSH_BLOCK: return QuadMeshCreate(10.0f, 50.0f, kSand);
	case TYPE_PLATFORM:
	case TYPE_PLATFORM_MOVING: return QuadMeshCreate(50.0f, 10.0f, kSand);
	case TYPE_PLATFORM_LONG: return QuadMeshCreate(75.0f, 10.0f, kSand);
	case TYPE_SPIKE_UP: return Spikes(1, true);
	case TYPE_SPIKE_DOWN: return Spikes(1, false);
	case TYPE_SPIKES_UP: return Spikes(11, true);
	case TYPE_SPIKES_DOWN: return Spikes(11, false);
	case TYPE_PLAYER:
	case TYPE_TORCH:
	case TYPE_ZOOM:
	case TYPE_HP_CELL:
	case TYPE_BATTERYP:
	case TYPE_COMPASS: return RedWhiteQuad(0.5f, 0.5f);
	case TYPE_PORTAL: return QuadMeshCreate(0.5f, 0.5f, kClear);
	case TYPE_LIGHT_MASK:
		return bigLightMask ? QuadMeshCreate(850.0f, 650.0f, kWhite) : QuadMeshCreate(400.0f, 300.0f, kWhite);
	case TYPE_BACKGROUND: return QuadMeshCreate(1550.0f, 550.0f, kClear);
	case TYPE_SIDEBAR:
	case TYPE_BATTERY_BG: return QuadMeshCreate(400.0f, 32.0f, kBlack);
	case TYPE_BATTERY_BAR: return BatteryBar();
	case TYPE_BLACKSCREEN:
	case TYPE_FADE:
	case TYPE_BLACKSCREEN2: return QuadMeshCreate(400.0f, 300.0f, kBlack);
	case TYPE_CURSOR: return QuadMeshCreate(0.2f, 0.2f, 0x00FFD700);
	case TYPE_WINSCREEN:
	case TYPE_LOSESCREEN: return QuadMeshCreate(396.0f, 300.0f, kClear);
	case TYPE_TEXTBOX: return QuadMeshCreate(324.0f, 200.0f, kSand);
	case TYPE_INVERT_UP:
	case TYPE_INVERT_DOWN: return QuadMeshCreate(95.5f, 311.5f, kClear);
	case TYPE_BACK_BTN: return FourColourQuad(41.0f, 39.0f);
	case TYPE_EXIT_BTN:
	case TYPE_HELP_BTN:
	case TYPE_LEVELS_BTN:
	case TYPE_OPTION_BTN:
	case TYPE_RESUME_BTN: return FourColourQuad(50.0f, 20.0f);
	case TYPE_OPTION_MENU: return FourColourQuad(251.0f, 273.0f);
	case TYPE_OPTION_FS: return FourColourQuad(62.0f, 52.0f);
	case TYPE_OPTION_VU:
	case TYPE_OPTION_VD: return FourColourQuad(42.0f, 30.0f);
	case TYPE_HUD_DESIGN: return QuadMeshCreate(400.0f, 25.0f, kClear);
	case TYPE_PAUSE_TITLE: return FourColourQuad(100.0f, 40.0f);
	case TYPE_HELP_SCREEN:
	case TYPE_DAMAGE_FB: return QuadMeshCreate(400.0f, 300.0f, kSand);
	case TYPE_CONFIRM_BOX: return FourColourQuad(330.0f, 199.0f);
	case TYPE_YES_BTN:
	case TYPE_NO_BTN: return FourColourQuad(65.0f, 25.0f);
	default: return nullptr;
	}
}

// The condition text the mesh check prints, as the game always named it.
const char* MeshCheckText(u32 type)
{
	switch (type)
	{
	case TYPE_LIGHT_MASK:
	case TYPE_PAUSE_TITLE: return "torchObj->pMesh";
	case TYPE_ZOOM: return "ZoomPObj->pMesh";
	case TYPE_BATTERYP: return "GameObj->pMesh";
	default: return "pObj->pMesh";
	}
}

// The rows of the shared texture handles the level loads, and clears again.
std::vector<TextureFile> LevelTextures(const LevelData& data)
{
	std::vector<TextureFile> textures;
	for (u8 n : data.textures)
		textures.push_back(LevelTextureRowAt(n));
	return textures;
}
}  // namespace

void LevelLoad(LevelState& level, const LevelData& data)
{
	FmodSound::LoadMusic(data.music);

	gameObjTablesReset(level.tables);
	level.player    = nullptr;
	level.lightMask = nullptr;
	level.torch     = nullptr;

	for (u32 type : data.buildOrder)
	{
		GameObj& obj = level.tables.sGameObjList[type];
		obj.type     = type;
		obj.pMesh    = data.hooks.typeMesh ? data.hooks.typeMesh(type) : nullptr;
		if (!obj.pMesh)
			obj.pMesh = TypeMesh(type, data.bigLightMask);
		if (!obj.pMesh)
			RKAssertMesgFail(MeshCheckText(type), __LINE__, data.loadName, __FILE__, RK_MESG_CREATE_OBJECT);
	}
	TexturesLoad(LevelTextures(data), __LINE__, data.loadName, __FILE__);
}

void LevelFree(LevelState& level)
{
	gameObjInstDestroyAll(level.tables);
}

// The handles are shared with the states that follow: each is cleared with
// what it held.
void LevelUnload(LevelState& level, const LevelData& data)
{
	gameObjMeshesFree(level.tables);
	TexturesUnload(LevelTextures(data));
}
