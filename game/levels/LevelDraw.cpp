// A level's Draw: every instance in slot order with its type's row; the
// overlays are instances too, shown or hidden by their opacity.
#include "core/ObjectTypes.h"
#include "core/TextureHandles.h"
#include "levels/LevelRules.h"

namespace
{
using DrawRow = LevelDrawRow;

// The six types that make up the HUD, all hidden when a level sets drawsHud to false.
bool IsHud(u32 type)
{
	switch (type)
	{
	case TYPE_BATTERY_BG:
	case TYPE_BATTERY_BAR:
	case TYPE_SIDEBAR:
	case TYPE_HP_CELL:
	case TYPE_HUD_DESIGN:
	case TYPE_COMPASS: return true;
	default: return false;
	}
}

DrawRow PlayerRow(const LevelState& level, const LevelData& data)
{
	DrawRow row;
	// A hidden player is still drawn, with the standing texture at opacity 0.
	if (level.playerHidden)
	{
		row.texture = charTEX;
		row.opacity = 0.0f;
		return row;
	}
	row.texture = level.vars.facingLeft ? char_leftTEX : charTEX;
	// Once the player is dead the ghost replaces either facing texture, but only in levels with
	// the damage flash.
	if (data.damageFlash && level.vars.playerDead)
		row.texture = GHOSTTEX;
	return row;
}

DrawRow RowFor(const LevelState& level, const LevelData& data, const GameObjInst& inst)
{
	DrawRow         row;
	const LevelVars& v = level.vars;
	const u32        type = inst.pObject->type;
	// Colour rows draw vertex colours without blending and skip the transparency call, so their
	// opacity field is not used.
	auto             opaqueColour = [&row] {
        row.blend      = false;
        row.colour     = true;
        row.setOpacity = false;
	};
	// A hook's row is returned as it stands, ahead of the template's rows and the drawsHud check.
	if (data.hooks.drawRow && data.hooks.drawRow(level, inst, row))
		return row;
	switch (type)
	{
	case TYPE_BACKGROUND: row.texture = backgroundTEX; break;
	case TYPE_WALL: row.blend = false, row.texture = verTEX; break;
	case TYPE_PLATFORM_MOVING:
	case TYPE_PUSH_BLOCK:
	case TYPE_FALLING_BLOCK:
		// All three movers are hidden unless the level draws movers. Push blocks are never
		// blended, falling blocks only when fallingBlockBlended is set, and moving platforms use
		// the platform texture.
		row.drawn = data.drawsMovers;
		if (type == TYPE_PLATFORM_MOVING)
			row.blend = false, row.texture = horiTEX;
		else
			row.blend = type == TYPE_FALLING_BLOCK && data.fallingBlockBlended, row.texture = vert_drop_TEX;
		break;
	case TYPE_PLATFORM:
	case TYPE_PLATFORM_LONG: row.blend = false, row.texture = horiTEX; break;
	case TYPE_SPIKE_UP:
	case TYPE_SPIKE_DOWN:
	case TYPE_SPIKES_UP:
	case TYPE_SPIKES_DOWN: opaqueColour(); break;
	case TYPE_PORTAL: row.texture = Exit_PORTAL_TEX; break;
	case TYPE_ZOOM: row.texture = power1Tex; break;
	case TYPE_BATTERYP: row.texture = TYPE_BATTERYP_TEX; break;
	case TYPE_PLAYER: return PlayerRow(level, data);
	case TYPE_TORCH: row.texture = char_handTEX; break;
	case TYPE_LIGHT_MASK:
		// The light mask is hidden while a zoom is active.
		row.drawn   = !v.zoom.active;
		row.texture = torchTEX;
		row.opacity = data.lightMaskOpacity;
		break;
	case TYPE_FADE:
		row.colour  = true;
		row.opacity = v.fadeOpacity;
		break;
	case TYPE_BLACKSCREEN2:
		row.drawn   = data.flickerScreen && v.flickerOn;
		row.texture = BlackScreen2_TEX;
		break;
	case TYPE_INVERT_UP:
	case TYPE_INVERT_DOWN:
		row.texture = type == TYPE_INVERT_UP ? Invert_Up_TEX : Invert_Down_TEX;
		row.opacity = 0.5f;
		break;
	case TYPE_DAMAGE_FB:
		row.drawn   = data.damageFlash;
		row.texture = DamageFBTEX;
		row.opacity = v.damageFlashOpacity;
		break;
	case TYPE_BATTERY_BG: row.texture = SideBarBgTex; break;
	case TYPE_BATTERY_BAR: opaqueColour(); break;
	case TYPE_SIDEBAR: row.texture = SideBarTex; break;
	case TYPE_HP_CELL: row.texture = HealthTex; break;
	case TYPE_HUD_DESIGN: row.texture = HUD_Design_TEX; break;
	case TYPE_COMPASS: row.texture = Compass_TEX; break;
	case TYPE_WINSCREEN:
		row.drawn   = v.won;
		row.texture = Winscreen_TEX;
		row.opacity = v.winOpacity;
		break;
	case TYPE_LOSESCREEN:
		row.drawn   = v.lost;
		row.texture = Losescreen_TEX;
		row.opacity = v.loseOpacity;
		break;
	default:
		// Every type not listed here is left to the pause menu, which decides whether it is drawn
		// and sets its texture and opacity.
		row.drawn = LevelPauseMenuDrawRow(level, data, inst, row.texture, row.opacity);
		break;
	}
	if (IsHud(type) && !data.drawsHud)
		row.drawn = false;
	return row;
}
}  // namespace

void LevelDraw(const LevelState& level, const LevelData& data)
{
	// Nothing is drawn until Init has found a player.
	if (!level.started)
		return;
	for (const GameObjInst& inst : level.tables.sGameObjInstList)
	{
		if ((inst.flag & INST_FLAG_ACTIVE) == 0)
			continue;
		// Blend, render mode, position and tint are reset for every instance before its row is
		// asked for, so none of them carries over from the instance drawn before.
		RKGfxSetBlendMode(RK_GFX_BM_NONE);
		RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
		RKGfxSetPosition(0.0f, 0.0f);
		RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);

		const DrawRow row = RowFor(level, data, inst);
		if (!row.drawn)
			continue;
		if (row.blend)
			RKGfxSetBlendMode(RK_GFX_BM_BLEND);
		if (row.colour)
			RKGfxSetRenderMode(RK_GFX_RM_COLOR);
		else
			RKGfxTextureSet(row.texture, 0.0f, 0.0f);
		if (row.setOpacity)
			RKGfxSetTransparency(row.opacity);
		// The cast is there because the graphics call takes a non-const matrix pointer.
		RKGfxSetTransform(const_cast<RKMtx33*>(&inst.transform));
		RKGfxMeshDraw(inst.pObject->pMesh, RK_GFX_MDM_TRIANGLES);
	}
}
