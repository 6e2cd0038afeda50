// The gravity flip: the shared rule plus what only the levels add (the flip's
// sound, the scripted platforms frozen for the phase).
#include "audio/FmodSound.h"
#include "levels/LevelRules.h"
#include "physics/PlayerPhysics.h"

void LevelFlipTimers(LevelState& level, f32 dt)
{
	LevelVars& v = level.vars;
	if (GravityFlipTimers(v.flip, *level.player, dt))
	{
		// the platforms that stood still for the phase go on
		v.platformsFrozen       = false;
		v.platformFreezePending = true;
	}
}

void LevelFlip(LevelState& level, const LevelData& data)
{
	LevelVars& v = level.vars;
	if (!GravityFlipOnClick(v.flip, *level.player))
		return;
	if (data.ownSounds)
	{
		gFlipSound = new FmodSound("SCI-FI-PASS-BY_GEN-HDF-20746.ogg");
		gFlipSound.PlaySound1(gVolumeSound.GetVolume());
		gRockSoundArmed = true;
	}
	v.platformsFrozen       = true;
	v.platformFreezePending = true;
}
