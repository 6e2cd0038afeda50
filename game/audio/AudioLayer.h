// The game's audio layer: a system with one looping music stream at a time
// and effects decoded whole once, played on mixer channels. FmodSound is its
// only user. Every call accepts null or stale handles and does nothing with
// them, and a system without an audio device stays silent, so a missing
// sound never stops the game.
#pragma once

#include "RKTypes.h"

struct AudSystem;  // the mixer
struct AudSound;   // a music stream or a decoded effect

// One play of a sound. 0 is no play; a handle whose play has ended or was
// taken over by another play is stale, and calls on it do nothing.
typedef u32 AudChannel;
constexpr AudChannel AUD_CHANNEL_NONE = 0;

// How a play picks its channel.
enum AudPick : u8
{
	AUD_PICK_FREE,   // a channel of its own (the oldest play gives way when all are busy)
	AUD_PICK_REUSE,  // the one reserved channel: a new play cuts off the previous one
};

// The layer's operations. The real one runs over SDL2_mixer; tests put a
// recording one in its place with AudLayerUse.
struct AudLayer
{
	AudSystem* (*systemCreate)();
	void (*systemInit)(AudSystem* system, int channels);
	void (*systemUpdate)(AudSystem* system);
	AudSound* (*streamCreate)(AudSystem* system, const char* fileName);
	AudSound* (*soundCreate)(AudSystem* system, const char* fileName);
	AudChannel (*play)(AudSystem* system, AudSound* sound, AudPick pick, bool paused);
	void (*channelSetVolume)(AudSystem* system, AudChannel channel, f32 volume);
	void (*channelSetPaused)(AudSystem* system, AudChannel channel, bool paused);
	bool (*channelGetPaused)(AudSystem* system, AudChannel channel);
	void (*soundRelease)(AudSystem* system, AudSound* sound);
};

// The layer over SDL2_mixer.
const AudLayer& AudLayerSdlMixer();

// The layer in use; null puts the SDL2_mixer one back.
void            AudLayerUse(const AudLayer* layer);
const AudLayer& AudLayerCurrent();

// Creates the system record; it makes no sound until AudSystemInit.
inline AudSystem* AudSystemCreate()
{
	return AudLayerCurrent().systemCreate();
}

// Opens the audio device with the given number of effect channels, one of
// them reserved for AUD_PICK_REUSE. Without a device the system stays silent.
inline void AudSystemInit(AudSystem* system, int channels)
{
	AudLayerCurrent().systemInit(system, channels);
}

// Per-frame housekeeping: notices plays that have ended.
inline void AudSystemUpdate(AudSystem* system)
{
	AudLayerCurrent().systemUpdate(system);
}

// A music stream, read from the file while it plays; loops when played.
// Null when the file cannot be opened.
inline AudSound* AudStreamCreate(AudSystem* system, const char* fileName)
{
	return AudLayerCurrent().streamCreate(system, fileName);
}

// An effect, read and decoded whole now; plays once per play.
// Null when the file cannot be opened.
inline AudSound* AudSoundCreate(AudSystem* system, const char* fileName)
{
	return AudLayerCurrent().soundCreate(system, fileName);
}

// Starts a play at full volume. A stream replaces the music that plays; an
// effect takes a channel as the pick says. AUD_CHANNEL_NONE on failure.
inline AudChannel AudPlay(AudSystem* system, AudSound* sound, AudPick pick, bool paused)
{
	return AudLayerCurrent().play(system, sound, pick, paused);
}

// Volume 0 to 1; other values are ignored.
inline void AudChannelSetVolume(AudSystem* system, AudChannel channel, f32 volume)
{
	AudLayerCurrent().channelSetVolume(system, channel, volume);
}

inline void AudChannelSetPaused(AudSystem* system, AudChannel channel, bool paused)
{
	AudLayerCurrent().channelSetPaused(system, channel, paused);
}

// False for a stale or empty handle.
inline bool AudChannelGetPaused(AudSystem* system, AudChannel channel)
{
	return AudLayerCurrent().channelGetPaused(system, channel);
}

// Stops every play of the sound and frees it. The caller clears its handle.
inline void AudSoundRelease(AudSystem* system, AudSound* sound)
{
	AudLayerCurrent().soundRelease(system, sound);
}
