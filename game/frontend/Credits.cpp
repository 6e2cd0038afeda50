// The credits: the level template with a scene of its own and a character
// that walks on its own. Besides the template's data, what differs is the
// frame: no control but the sprite's facing, the pause menu and '0'; gravity
// without jumping or flipping; the torch fixed at 345 degrees; past x 1490
// the screen fades to black and the level select follows, and a portal leads
// there at once. Nothing is recorded, no sound but the music plays, no HUD is
// drawn and losing every life ends nothing.
#include "frontend/Credits.h"

#include "RKGraphics.h"
#include "RKInput.h"
#include "audio/FmodSound.h"
#include "core/GameMain.h"
#include "core/GameStateMgr.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "core/TextureHandles.h"
#include "frontend/CreditsTesting.h"
#include "frontend/Fade.h"
#include "levels/Level.h"
#include "levels/LevelRules.h"
#include "physics/PlayerPhysics.h"

#include <vector>

namespace
{
constexpr f32 kWalkSpeed   = 100.0f;  // units per second, to the right
constexpr f32 kTorchAngle  = 345.0f;  // degrees: ahead and a little down, onto the band
constexpr f32 kEndLine     = 1490.0f; // past it the screen fades to black

// The end of the walk as a fade code: past the end line it darkens, and once
// black the level select follows.
constexpr int kPastTheEnd = 2;
constexpr FadeTarget kEndOfWalk[] = {{kPastTheEnd, GS_LEVEL_SELECT}};

LevelState sLevel;

constexpr u32 kBuildOrder[] = {TYPE_WALL, TYPE_PLATFORM, TYPE_PLATFORM_LONG, TYPE_PLATFORM_MOVING, TYPE_SPIKE_UP,
                               TYPE_SPIKE_DOWN, TYPE_PLAYER, TYPE_TORCH, TYPE_PORTAL, TYPE_LIGHT_MASK, TYPE_ZOOM,
                               TYPE_BACKGROUND, TYPE_HP_CELL, TYPE_SIDEBAR, TYPE_BATTERY_BG, TYPE_BATTERY_BAR,
                               TYPE_BLACKSCREEN, TYPE_FADE, TYPE_CURSOR, TYPE_SPIKES_UP, TYPE_SPIKES_DOWN,
                               TYPE_WINSCREEN, TYPE_LOSESCREEN, TYPE_FALLING_BLOCK, TYPE_PUSH_BLOCK, TYPE_TEXTBOX,
                               TYPE_COMPASS, TYPE_INVERT_UP, TYPE_INVERT_DOWN, TYPE_BACK_BTN, TYPE_EXIT_BTN,
                               TYPE_HELP_BTN, TYPE_LEVELS_BTN, TYPE_OPTION_BTN, TYPE_RESUME_BTN, TYPE_OPTION_MENU,
                               TYPE_OPTION_FS, TYPE_OPTION_VU, TYPE_OPTION_VD, TYPE_HUD_DESIGN, TYPE_PAUSE_TITLE,
                               TYPE_HELP_SCREEN, TYPE_BLACKSCREEN2, TYPE_CREDITS_1, TYPE_CREDITS_2, TYPE_CREDITS_3,
                               TYPE_CREDITS_4, TYPE_CREDITS_STRIP, TYPE_SHIMMER_EXIT, TYPE_SHIMMER_LIGHT,
                               TYPE_CREDITS_NOTICE, TYPE_AUDIO_CREDIT};

// The credits' textures in load order: a row of the level catalogue by its
// number, or kOwn for the next of the credits' own pictures below.
constexpr u8 kOwn = 0;
constexpr u8 kTextureOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  kOwn, 10,   11,   12,   13,   14,   16,   17,
                                kOwn, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                36,   37, 38, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn};

const TextureFile kOwnTextures[] = {
	TEXTURE_FILE(HealthTex, "HEALTH_POINT.png"),
	TEXTURE_FILE(Compass_BG_TEX, "COMPASS_BG1.png"),
	TEXTURE_FILE(Credits1_TEX, "credits1.png"),
	TEXTURE_FILE(Credits2_TEX, "credits2.png"),
	TEXTURE_FILE(Credits3_TEX, "credits3.png"),
	TEXTURE_FILE(Credits4_TEX, "credits4.png"),
	TEXTURE_FILE(ShimmerExit_TEX, "shimmeringexit.png"),
	TEXTURE_FILE(ShimmerLight_TEX, "shimmeringlight.png"),
	TEXTURE_FILE(CopyRight_TEX, "Copyright.png"),
	TEXTURE_FILE(CreditFmod_TEX, "creditsaudio.png"),
};

std::vector<TextureFile> CreditsTextures()
{
	std::vector<TextureFile> files;
	const TextureFile* own = kOwnTextures;
	for (u8 row : kTextureOrder)
		files.push_back(row == kOwn ? *own++ : LevelTextureRowAt(row));
	return files;
}

const std::vector<TextureFile> kTextures = CreditsTextures();

RKGfxVertexList* CreditsMesh(u32 type)
{
	switch (type)
	{
	case TYPE_CREDITS_1:
	case TYPE_CREDITS_2:
	case TYPE_CREDITS_3:
	case TYPE_CREDITS_4: return QuadMeshCreate(1002.0f, 225.0f);
	case TYPE_CREDITS_STRIP: return QuadMeshCreate(2000.0f, 31.0f, 0xFF000000);
	case TYPE_SHIMMER_EXIT: return QuadMeshCreate(53.0f, 50.0f);
	case TYPE_SHIMMER_LIGHT: return QuadMeshCreate(8.0f, 55.0f);
	case TYPE_CREDITS_NOTICE: return QuadMeshCreate(266.0f, 16.0f);
	case TYPE_AUDIO_CREDIT: return QuadMeshCreate(209.0f, 22.0f);
	default: return nullptr;
	}
}

bool CreditsRow(const LevelState&, const GameObjInst& inst, LevelDrawRow& row)
{
	switch (inst.pObject->type)
	{
	case TYPE_CREDITS_1: row.texture = Credits1_TEX; break;
	case TYPE_CREDITS_2: row.texture = Credits2_TEX; break;
	case TYPE_CREDITS_3: row.texture = Credits3_TEX; break;
	case TYPE_CREDITS_4: row.texture = Credits4_TEX; break;
	case TYPE_CREDITS_STRIP:
		row.blend      = false;
		row.colour     = true;
		row.setOpacity = false;
		break;
	case TYPE_SHIMMER_EXIT:
		row.texture = ShimmerExit_TEX;
		row.opacity = 0.2f;
		break;
	case TYPE_SHIMMER_LIGHT:
		row.texture = ShimmerLight_TEX;
		row.opacity = 0.6f;
		break;
	case TYPE_CREDITS_NOTICE: row.texture = CopyRight_TEX; break;
	case TYPE_AUDIO_CREDIT: row.texture = CreditFmod_TEX; break;
	default: return false;
	}
	return true;
}

// Before the scene file: the band of four pictures, the black strip over its
// lower edge, the two one-line credits on the strip, and the falling block.
void CreateBand(LevelState& level, RKVec2& pos)
{
	const u32 pictures[] = {TYPE_CREDITS_1, TYPE_CREDITS_2, TYPE_CREDITS_3, TYPE_CREDITS_4};
	f32       x = -1150.0f;
	for (u32 picture : pictures)
	{
		LevelCreate(level, picture, 0.4f, RKVec2{x, -146.0f});
		x += 800.0f;
	}
	LevelCreate(level, TYPE_CREDITS_STRIP, 4.0f, RKVec2{0.0f, -346.0f});
	LevelCreate(level, TYPE_CREDITS_NOTICE, 0.8f, RKVec2{-1100.0f, -230.0f});
	LevelCreate(level, TYPE_AUDIO_CREDIT, 0.8f, RKVec2{-270.0f, -230.0f});
	pos                = RKVec2{-1014.0f, -495.0f};
	level.fallingBlock = LevelCreate(level, TYPE_FALLING_BLOCK, 1.0f, pos);
}

// Between the torch hand and the light mask: the exit's two pictures (the
// end itself is the end line) and an inert zoom power-up, where the mask
// and the overlays are made.
void CreateExit(LevelState& level, RKVec2& pos)
{
	LevelCreate(level, TYPE_SHIMMER_EXIT, 1.3f, RKVec2{1500.0f, 25.0f});
	LevelCreate(level, TYPE_SHIMMER_LIGHT, 0.9f, RKVec2{1558.0f, 13.0f});
	pos = RKVec2{-150.0f, 205.0f};
	LevelCreate(level, TYPE_ZOOM, 30.0f, pos);
}

LevelData Data()
{
	return LevelData{
		.state                 = GS_CREDITS,
		.loadName              = "CreditsLoad",
		.objectFile            = "Credits.txt",
		.music                 = "LOST CIVILIZATION - NewAge MSCNEW2_41.ogg",
		.buildOrder            = kBuildOrder,
		.textures              = {},  // the credits' own list, below
		.bigLightMask          = false,
		.lightMaskScale        = 6.5f,
		.lightMaskOpacity      = 0.98f,
		.musicAfterVars        = false,
		.pauseDimmingEarly     = true,
		.flickerScreen         = true,   // made, never shown: the battery drives nothing here
		.damageFlash           = false,
		.hidesSystemCursor     = true,
		.restartKey            = true,
		.moverBoxes            = true,
		.boxes                 = {},
		.drawsMovers           = true,
		.pickupClearsDarkness  = false,
		.resetsInvulnerability = true,
		.progressIndex         = -1,
		.nextStateOnWin        = GS_LEVEL_SELECT,
		.objectsAfterFile      = 3,
		.hooks                 = {.createExtras = CreateBand, .afterTorch = CreateExit, .typeMesh = CreditsMesh,
		                          .drawRow = CreditsRow},
		.audioFullWhilePaused  = true,
		.fallingBlockBlended   = false,
		.fadeScale             = 5.0f,
		.endScreenScale        = 1.0f,
		.objectScales          = kSceneScales,
		.drawsHud              = false,
		.pickups               = false,
		.hitSounds             = false,
		.portalLeavesAtOnce    = true,
		.pauseMenu             = {.exitConfirmation = false,
		                          .hoverLights      = false,
		                          .rebuildsPanels   = false},
	};
}
const LevelData kData = Data();

// One frame of the walk (not paused).
void Walk(LevelState& level, f32 dt)
{
	GameObjInst* player = level.player;
	RKGfxSetCamPosition(player->posCurr.x, player->posCurr.y);  // the torch's update clamps it

	// The player only turns the sprite.
	if (RKInputCheckTriggered('A'))
		level.vars.facingLeft = true;
	else if (RKInputCheckTriggered('D'))
		level.vars.facingLeft = false;
	if (RKInputCheckTriggered('0'))
		gGameStateNext = GS_RESTART;

	level.torch->posCurr = RKVec2{player->posCurr.x, player->posCurr.y - 8.0f};
	player->velCurr.y -= GRAVITY.y * dt;
	TorchAimUpdate(level.lightMask, player, gGravityInverted);
	level.aim = kTorchAngle;

	for (GameObjInst& inst : level.tables.sGameObjInstList)
	{
		inst.posCurr.x += inst.velCurr.x * dt;
		inst.posCurr.y += inst.velCurr.y * dt;
	}
	LevelBoxesUpdate(level, kData);
	LevelEndScreensFollow(level);
	LevelInvulnerabilityTimers(level, dt);
	LevelHits(level, kData);
	LevelBlink(level);
	LevelHudPass(level, dt);

	int fade = player->posCurr.x > kEndLine ? kPastTheEnd : FADE_STATE_IDLE;
	FadeOut(level.vars.fadeOpacity, fade, kEndOfWalk);

	// the compass upright and the flip arrows off the view: gravity never flips
	f32 camX = 0.0f, camY = 0.0f;
	RKGfxGetCamPosition(&camX, &camY);
	level.compass->posCurr    = RKVec2{camX + 190.0f, camY + 230.0f};
	level.compass->dirCurr    = 0.0f;
	level.invertUp->posCurr   = RKVec2{camX - 100.0f, camY - 500.0f};
	level.invertDown->posCurr = RKVec2{camX + 100.0f, camY + 500.0f};

	PlayerCollision(player, level.tables.sGameObjInstList, 10.0f, dt);
	LevelTransformsBuild(level);
}
}  // namespace

void CreditsLoad()
{
	LevelLoad(sLevel, kData);
	TexturesLoad(kTextures, __LINE__, kData.loadName, __FILE__);
}

void CreditsInit()
{
	LevelInit(sLevel, kData);
}

void CreditsUpdate()
{
	LevelState& level = sLevel;
	if (!level.started)
		return;
	FmodSound::Update();  // paused too: the music keeps its volume
	LevelPauseMenuPlace(level, kData);
	if (level.paused)
		LevelPauseMenuFrame(level, kData);
	else
		Walk(level, gFrameTime);
	// whatever held it back, the walk goes on in the next frame of play
	level.player->velCurr.x = kWalkSpeed;
}

void CreditsDraw()
{
	LevelDraw(sLevel, kData);
}

void CreditsFree()
{
	LevelFree(sLevel);
}

void CreditsUnload()
{
	LevelUnload(sLevel, kData);
	TexturesUnload(kTextures);
}

const LevelState& CreditsStateForTests()
{
	return sLevel;
}

const LevelData& CreditsDataForTests()
{
	return kData;
}
