#include "splash/Velmont.h"

#include "Platform.h"
#include "RKInput.h"
#include "core/Assert.h"
#include "core/GameMain.h"
#include "core/GameObject.h"
#include "core/GameStateMgr.h"
#include "core/InstanceDraw.h"
#include "core/ObjectTypes.h"
#include "splash/VelmontTesting.h"

RKGfxTexture* Velmont_TEX = nullptr;
RKGfxTexture* TeamLogoTEX = nullptr;

namespace
{
// Phases: each picture fades in, stays, fades out; 6 is the skip.
constexpr int PHASE_STUDIO_IN   = 0;
constexpr int PHASE_STUDIO_HOLD = 1;
constexpr int PHASE_STUDIO_OUT  = 2;
constexpr int PHASE_TEAM_IN     = 3;
constexpr int PHASE_TEAM_HOLD   = 4;
constexpr int PHASE_TEAM_OUT    = 5;
constexpr int PHASE_SKIPPED     = 6;

constexpr f32 FADE_STEP = 0.01f;  // opacity per frame
constexpr f32 HOLD_TIME = 2.0f;   // seconds at full opacity

GameObjTables<GAME_OBJ_TYPE_MAX> sTables;
auto&                            sGameObjList     = sTables.sGameObjList;
auto&                            sGameObjInstList = sTables.sGameObjInstList;

GameObjInst* sSplashStudio  = nullptr;
GameObjInst* sSplashTeam    = nullptr;
f32          sStudioOpacity = 0.0f;
f32          sTeamOpacity   = 0.0f;
f32          sStudioHold    = 0.0f;
f32          sTeamHold      = 0.0f;
int          sSplashPhase   = PHASE_STUDIO_IN;

void DrawPicture(RKGfxVertexList* pMesh, RKGfxTexture* pTexture, f32 opacity, RKMtx33* pTransform)
{
	RKGfxSetBlendMode(RK_GFX_BM_BLEND);
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
	RKGfxTextureSet(pTexture, 0.0f, 0.0f);
	RKGfxSetTransparency(opacity);
	RKGfxSetTransform(pTransform);
	RKGfxMeshDraw(pMesh, RK_GFX_MDM_TRIANGLES);
}
}  // namespace

void VelmontLoad()
{
	gameObjTablesReset(sTables);

	GameObj* pObj = &sGameObjList[TYPE_SPLASH_STUDIO];
	pObj->type    = TYPE_SPLASH_STUDIO;
	pObj->pMesh   = QuadMeshCreate(762.5f, 222.5f);  // the picture's 1525 by 445
	RK_ASSERT_MESG(pObj->pMesh, RK_MESG_CREATE_OBJECT);

	pObj        = &sGameObjList[TYPE_SPLASH_TEAM];
	pObj->type  = TYPE_SPLASH_TEAM;
	pObj->pMesh = QuadMeshCreate(467.0f, 336.0f);  // 934 by 672, cropped by the view
	RK_ASSERT_MESG(pObj->pMesh, RK_MESG_CREATE_OBJECT);

	Velmont_TEX = RKGfxTextureLoad("Velmont_Eastholm.png");
	RK_ASSERT_MESG(Velmont_TEX, RK_MESG_CREATE_TEXTURE);
	TeamLogoTEX = RKGfxTextureLoad("TeamLogo.png");
	RK_ASSERT_MESG(TeamLogoTEX, RK_MESG_CREATE_TEXTURE);
}

void VelmontInit()
{
	// The screen has nothing to point at; the system pointer stays hidden
	// until a later state shows it.
	rkplat::ShowCursor(false);
	RKGfxSetBackgroundColor(0.0f, 0.0f, 0.0f);

	// The studio picture takes the lower slot, so it is drawn first.
	sSplashStudio = gameObjInstCreate(sTables, TYPE_SPLASH_STUDIO, 0.4f, nullptr, nullptr, 0.0f, nullptr, 0, 0, 0.0f, 0.0f);
	sSplashTeam   = gameObjInstCreate(sTables, TYPE_SPLASH_TEAM, 1.0f, nullptr, nullptr, 0.0f, nullptr, 0, 0, 0.0f, 0.0f);

	sStudioOpacity = 0.0f;
	sTeamOpacity   = 0.0f;
	sStudioHold    = 0.0f;
	sTeamHold      = 0.0f;
	sSplashPhase   = PHASE_STUDIO_IN;
}

// The steps run in this order every frame, each seeing the phase the one
// before it set; so a fade's last step and the next phase's first step share
// a frame. Fades go by fixed steps per frame, holds by frame time.
void VelmontUpdate()
{
	if (sStudioOpacity < 1.0f && sSplashPhase == PHASE_STUDIO_IN)
	{
		sStudioOpacity += FADE_STEP;
		if (sStudioOpacity >= 1.0f)
			sSplashPhase = PHASE_STUDIO_HOLD;
	}
	if (sSplashPhase == PHASE_STUDIO_HOLD)
	{
		sStudioHold += gFrameTime;
		if (sStudioHold > HOLD_TIME)
			sSplashPhase = PHASE_STUDIO_OUT;
	}
	if (sStudioOpacity > 0.0f && sSplashPhase == PHASE_STUDIO_OUT)
	{
		sStudioOpacity -= FADE_STEP;
		if (sStudioOpacity <= 0.0f)
			sSplashPhase = PHASE_TEAM_IN;
	}
	if (sSplashPhase == PHASE_TEAM_IN && sTeamOpacity < 1.0f)
	{
		sTeamOpacity += FADE_STEP;
		if (sTeamOpacity >= 1.0f)
			sSplashPhase = PHASE_TEAM_HOLD;
	}
	if (sSplashPhase == PHASE_TEAM_HOLD)
	{
		sTeamHold += gFrameTime;
		if (sTeamHold > HOLD_TIME)
			sSplashPhase = PHASE_TEAM_OUT;
	}
	if (sTeamOpacity > 0.0f && sSplashPhase == PHASE_TEAM_OUT)
	{
		sTeamOpacity -= FADE_STEP;
		if (sTeamOpacity <= 0.0f)
			gGameStateNext = GS_MENU;
	}
	// Skipped: at most one picture is above 0, and only it fades.
	if (sSplashPhase == PHASE_SKIPPED)
	{
		if (sStudioOpacity > 0.0f)
		{
			sStudioOpacity -= FADE_STEP;
			if (sStudioOpacity <= 0.0f)
				gGameStateNext = GS_MENU;
		}
		if (sTeamOpacity > 0.0f)
		{
			sTeamOpacity -= FADE_STEP;
			if (sTeamOpacity <= 0.0f)
				gGameStateNext = GS_MENU;
		}
	}

	// Only a new press counts: a key held since start-up does not skip.
	if (RKInputCheckTriggered(RK_VK_RETURN) || RKInputCheckTriggered(RK_VK_ESCAPE) ||
	    RKInputCheckTriggered(RK_VK_SPACE) || RKInputCheckTriggered(RK_VK_LBUTTON))
		sSplashPhase = PHASE_SKIPPED;

	InstanceTransformBuild(sSplashStudio);
	InstanceTransformBuild(sSplashTeam);
}

void VelmontDraw()
{
	for (const GameObjInst& inst : sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		if (inst.pObject->type == TYPE_SPLASH_STUDIO)
			DrawPicture(inst.pObject->pMesh, Velmont_TEX, sStudioOpacity, &sSplashStudio->transform);
		else if (inst.pObject->type == TYPE_SPLASH_TEAM)
			DrawPicture(inst.pObject->pMesh, TeamLogoTEX, sTeamOpacity, &sSplashTeam->transform);
	}
}

void VelmontFree()
{
	gameObjInstDestroyAll(sTables);
}

void VelmontUnload()
{
	for (GameObj& obj : sGameObjList)
	{
		if (obj.pMesh)
		{
			RKGfxMeshFree(obj.pMesh);
			obj.pMesh = nullptr;
		}
	}
	RKGfxTextureUnload(Velmont_TEX);
	RKGfxTextureUnload(TeamLogoTEX);
	Velmont_TEX = nullptr;
	TeamLogoTEX = nullptr;
}

VelmontView VelmontViewForTests()
{
	return VelmontView{sSplashPhase, sStudioOpacity, sTeamOpacity, sStudioHold, sTeamHold,
	                   sSplashStudio, sSplashTeam, sGameObjList, sTables.sGameObjNum};
}
