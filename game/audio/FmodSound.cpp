#include "audio/FmodSound.h"

#include "audio/FmodSoundTesting.h"

#include <initializer_list>

AudSystem*  FmodSound::s_system        = nullptr;
AudSound*   FmodSound::s_music         = nullptr;
AudChannel  FmodSound::s_musicChannel  = AUD_CHANNEL_NONE;
const char* FmodSound::s_musicFile     = nullptr;
f32         FmodSound::s_volume        = 0.0f;
u8          FmodSound::s_soundOn       = 1;
AudChannel  FmodSound::s_effectChannel1 = AUD_CHANNEL_NONE;
AudChannel  FmodSound::s_effectChannel2 = AUD_CHANNEL_NONE;
AudChannel  FmodSound::s_effectChannel3 = AUD_CHANNEL_NONE;
AudChannel  FmodSound::s_effectChannel4 = AUD_CHANNEL_NONE;

constinit FmodSound gJumpSound;
constinit FmodSound gFlipSound;
constinit FmodSound gScreamSound;
constinit FmodSound gRockSound;
constinit FmodSound gSparkSound;
constinit FmodSound gVolumeSound;

namespace
{
// Volumes are set only when they are a channel's volume; NaN fails both tests.
bool VolumeInRange(f32 volume)
{
	return volume >= 0.0f && volume <= 1.0f;
}
}  // namespace

void FmodSound::Init()
{
	s_volume = 0.5f;
	s_system = AudSystemCreate();
	AudSystemInit(s_system, 3);
}

AudSystem* FmodSound::GetSystem()
{
	return s_system;
}

void FmodSound::LoadMusic(const char* fileName)
{
	s_musicFile = fileName;
	if (!s_soundOn)
		return;
	UnloadMusic();
	s_music = AudStreamCreate(s_system, fileName);
}

void FmodSound::PlayMusic(bool paused)
{
	if (!s_soundOn)
		return;
	// Streams loop; the volume is applied by the next Update.
	s_musicChannel = AudPlay(s_system, s_music, AUD_PICK_FREE, paused);
}

void FmodSound::SetVolume()
{
	if (s_soundOn && VolumeInRange(s_volume))
		AudChannelSetVolume(s_system, s_musicChannel, s_volume);
}

void FmodSound::Update()
{
	SetVolume();
	AudSystemUpdate(s_system);
}

void FmodSound::UpdatePaused()
{
	const f32 half = s_volume / 2.0f;
	if (s_soundOn && VolumeInRange(half))
		AudChannelSetVolume(s_system, s_musicChannel, half);
	AudSystemUpdate(s_system);
}

// Steps are f32 sums, so the settings are 0.5 plus or minus whole steps of
// 0.1f as rounded (0.9000001 at the top, 1.4901161e-8 at the bottom); a step
// that would leave 0..1 is refused.
void FmodSound::IncreaseVolume()
{
	const f32 volume = s_volume + 0.1f;
	if (s_soundOn && VolumeInRange(volume))
	{
		s_volume = volume;
		AudChannelSetVolume(s_system, s_musicChannel, s_volume);
	}
}

void FmodSound::DecreaseVolume()
{
	const f32 volume = s_volume - 0.1f;
	if (s_soundOn && VolumeInRange(volume))
	{
		s_volume = volume;
		AudChannelSetVolume(s_system, s_musicChannel, s_volume);
	}
}

const char* FmodSound::GetMusicName()
{
	return s_musicFile;
}

u8 FmodSound::GetSoundOn()
{
	return s_soundOn;
}

void FmodSound::SetSoundOn(u8 on)
{
	s_soundOn = on;
}

void FmodSound::SetMusicPaused(bool paused)
{
	AudChannelSetPaused(s_system, s_musicChannel, paused);
}

void FmodSound::ToggleMusicPaused()
{
	const bool paused = AudChannelGetPaused(s_system, s_musicChannel);
	AudChannelSetPaused(s_system, s_musicChannel, !paused);
}

// The stream's channel goes with it, so no later call reaches a freed stream.
void FmodSound::UnloadMusic()
{
	AudSoundRelease(s_system, s_music);
	s_music        = nullptr;
	s_musicChannel = AUD_CHANNEL_NONE;
}

// Turning sound back on reloads the last named music and plays it (not
// paused: "on" should be heard).
void FmodSound::ToggleSound()
{
	s_soundOn = s_soundOn ? 0 : 1;
	if (!s_soundOn)
	{
		UnloadMusic();
		return;
	}
	LoadMusic(s_musicFile);
	PlayMusic(false);
}

FmodSound& FmodSound::operator=(FmodSound* source)
{
	if (source == nullptr || source == this)
		return *this;
	m_loaded   = 1;
	m_fileName = source->m_fileName;
	delete source;
	return *this;
}

f32 FmodSound::GetVolume() const
{
	return s_volume;
}

// The file is read at the first play only; a play after a failed read tries again.
AudChannel FmodSound::PlayOnSlot(AudPick pick, f32 volume)
{
	AudSystem* system = GetSystem();
	if (m_sound == nullptr)
		m_sound = AudSoundCreate(system, m_fileName);
	const AudChannel channel = AudPlay(system, m_sound, pick, false);
	if (VolumeInRange(volume))
		AudChannelSetVolume(system, channel, volume);
	return channel;
}

void FmodSound::PlaySound1(f32 volume)
{
	s_effectChannel1 = PlayOnSlot(AUD_PICK_REUSE, volume);
}

void FmodSound::PlaySound2(f32 volume)
{
	s_effectChannel2 = PlayOnSlot(AUD_PICK_FREE, volume);
}

void FmodSound::PlaySound3(f32 volume)
{
	s_effectChannel3 = PlayOnSlot(AUD_PICK_FREE, volume);
}

void FmodSound::PlaySound4(f32 volume)
{
	s_effectChannel4 = PlayOnSlot(AUD_PICK_FREE, volume);
}

void FmodSound::UnloadSound()
{
	AudSoundRelease(GetSystem(), m_sound);
	m_sound = nullptr;
}

void FmodSoundResetForTests()
{
	for (FmodSound* effect : {&gJumpSound, &gFlipSound, &gScreamSound, &gRockSound, &gSparkSound, &gVolumeSound})
	{
		effect->UnloadSound();
		effect->m_loaded   = 0;
		effect->m_fileName = nullptr;
	}
	FmodSound::UnloadMusic();
	FmodSound::s_system        = nullptr;
	FmodSound::s_musicFile     = nullptr;
	FmodSound::s_volume        = 0.0f;
	FmodSound::s_soundOn       = 1;
	FmodSound::s_effectChannel1 = AUD_CHANNEL_NONE;
	FmodSound::s_effectChannel2 = AUD_CHANNEL_NONE;
	FmodSound::s_effectChannel3 = AUD_CHANNEL_NONE;
	FmodSound::s_effectChannel4 = AUD_CHANNEL_NONE;
}
