// The audio layer over SDL2_mixer. Music is SDL_mixer's one music stream;
// effects are decoded chunks on mixer channels, channel 0 reserved for the
// reusing pick and the others free. A play handle carries its channel and a
// serial number, so a handle kept after its play ended or was replaced does
// nothing.
#include "audio/AudioLayer.h"
#include "audio/AudioLayerTesting.h"

#include "Platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

struct AudSound
{
	Mix_Music* music = nullptr;  // a stream ...
	Mix_Chunk* chunk = nullptr;  // ... or an effect
};

struct AudSystem
{
	bool                  open = false;  // the device is open; without it all is silent
	bool                  initTried = false;
	int                   channels = 0;  // mixer channels for effects
	std::vector<u32>      channelSerial; // serial of the current play per channel
	u32                   musicSerial = 0;
	AudSound*             musicPlaying = nullptr;
	std::set<std::string> reported;      // files already reported as unreadable
};

namespace
{
constexpr u32 kMusicCode    = 0xFF;  // channel code of the music in a handle
constexpr int kMaxChannels  = 254;   // codes 1..254 are effect channels
constexpr int kReuseChannel = 0;
constexpr int kFreeGroup    = 1;

AudSystem gSystem;  // SDL_mixer is one mixer per process

u32 NextSerial(u32 serial)
{
	serial = (serial + 1) & 0x00FFFFFFu;
	return serial == 0 ? 1 : serial;
}

AudChannel MakeHandle(u32 code, u32 serial)
{
	return (serial << 8) | code;
}

// The channel of a live play (the music: kMusicCode), or -1.
int Resolve(const AudSystem* system, AudChannel handle)
{
	if (system == nullptr || !system->open || handle == AUD_CHANNEL_NONE)
		return -1;
	const u32 code   = handle & 0xFFu;
	const u32 serial = handle >> 8;
	if (code == kMusicCode)
		return (serial == system->musicSerial && Mix_PlayingMusic()) ? static_cast<int>(kMusicCode) : -1;
	const int channel = static_cast<int>(code) - 1;
	if (channel < 0 || channel >= system->channels)
		return -1;
	if (system->channelSerial[static_cast<size_t>(channel)] != serial || !Mix_Playing(channel))
		return -1;
	return channel;
}

int MixVolume(f32 volume)
{
	return static_cast<int>(volume * static_cast<f32>(MIX_MAX_VOLUME) + 0.5f);
}

// Names are matched against the working directory without regard to case;
// a name with a folder in it is used as it is.
std::string AssetPath(const char* fileName)
{
	const std::string name(fileName);
	if (name.find('/') != std::string::npos)
		return name;
	return rkplat::FindAssetFile(name).string();
}

void ReportUnreadable(AudSystem* system, const char* fileName)
{
	if (system->reported.insert(fileName).second)
		std::printf("Audio: cannot play \"%s\" (%s); it stays silent.\n", fileName, Mix_GetError());
}

AudSystem* SystemCreate()
{
	return &gSystem;
}

void SystemInit(AudSystem* system, int channels)
{
	if (system == nullptr || system->initTried)
		return;
	system->initTried = true;
	if (channels < 1)
		channels = 1;
	if (channels > kMaxChannels)
		channels = kMaxChannels;

	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
	{
		std::printf("Audio: no audio device (%s); the game goes on without sound.\n", SDL_GetError());
		return;
	}
	Mix_Init(MIX_INIT_OGG);
	if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
	{
		std::printf("Audio: no audio device (%s); the game goes on without sound.\n", Mix_GetError());
		Mix_Quit();
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		return;
	}
	Mix_AllocateChannels(channels);
	Mix_ReserveChannels(1);
	if (channels > 1)
		Mix_GroupChannels(1, channels - 1, kFreeGroup);
	system->channels = channels;
	system->channelSerial.assign(static_cast<size_t>(channels), 0);
	system->open = true;
}

void SystemUpdate(AudSystem* /*system*/)
{
	// SDL_mixer mixes on its own thread and ended plays are noticed when a
	// handle is used, so a frame has nothing to do here.
}

AudSound* StreamCreate(AudSystem* system, const char* fileName)
{
	if (system == nullptr || !system->open || fileName == nullptr)
		return nullptr;
	Mix_Music* music = Mix_LoadMUS(AssetPath(fileName).c_str());
	if (music == nullptr)
	{
		ReportUnreadable(system, fileName);
		return nullptr;
	}
	return new AudSound{music, nullptr};
}

AudSound* SoundCreate(AudSystem* system, const char* fileName)
{
	if (system == nullptr || !system->open || fileName == nullptr)
		return nullptr;
	Mix_Chunk* chunk = Mix_LoadWAV(AssetPath(fileName).c_str());
	if (chunk == nullptr)
	{
		ReportUnreadable(system, fileName);
		return nullptr;
	}
	return new AudSound{nullptr, chunk};
}

AudChannel Play(AudSystem* system, AudSound* sound, AudPick pick, bool paused)
{
	if (system == nullptr || !system->open || sound == nullptr)
		return AUD_CHANNEL_NONE;

	if (sound->music != nullptr)
	{
		// A new play starts at full volume, from the beginning, looping.
		Mix_VolumeMusic(MIX_MAX_VOLUME);
		if (Mix_PlayMusic(sound->music, -1) != 0)
			return AUD_CHANNEL_NONE;
		if (paused)
			Mix_PauseMusic();
		else
			Mix_ResumeMusic();
		system->musicSerial  = NextSerial(system->musicSerial);
		system->musicPlaying = sound;
		return MakeHandle(kMusicCode, system->musicSerial);
	}

	int channel = kReuseChannel;
	if (pick == AUD_PICK_FREE)
	{
		channel = Mix_GroupAvailable(kFreeGroup);
		if (channel < 0)
			channel = Mix_GroupOldest(kFreeGroup);
		if (channel < 0)
			return AUD_CHANNEL_NONE;
	}
	// A new play cuts off what the channel played and starts at full volume.
	Mix_HaltChannel(channel);
	Mix_Volume(channel, MIX_MAX_VOLUME);
	if (Mix_PlayChannel(channel, sound->chunk, 0) < 0)
		return AUD_CHANNEL_NONE;
	if (paused)
		Mix_Pause(channel);
	const size_t index           = static_cast<size_t>(channel);
	system->channelSerial[index] = NextSerial(system->channelSerial[index]);
	return MakeHandle(static_cast<u32>(channel) + 1, system->channelSerial[index]);
}

void ChannelSetVolume(AudSystem* system, AudChannel handle, f32 volume)
{
	if (!(volume >= 0.0f && volume <= 1.0f))
		return;
	const int channel = Resolve(system, handle);
	if (channel < 0)
		return;
	if (channel == static_cast<int>(kMusicCode))
		Mix_VolumeMusic(MixVolume(volume));
	else
		Mix_Volume(channel, MixVolume(volume));
}

void ChannelSetPaused(AudSystem* system, AudChannel handle, bool paused)
{
	const int channel = Resolve(system, handle);
	if (channel < 0)
		return;
	if (channel == static_cast<int>(kMusicCode))
	{
		if (paused)
			Mix_PauseMusic();
		else
			Mix_ResumeMusic();
	}
	else if (paused)
	{
		Mix_Pause(channel);
	}
	else
	{
		Mix_Resume(channel);
	}
}

bool ChannelGetPaused(AudSystem* system, AudChannel handle)
{
	const int channel = Resolve(system, handle);
	if (channel < 0)
		return false;
	if (channel == static_cast<int>(kMusicCode))
		return Mix_PausedMusic() != 0;
	return Mix_Paused(channel) != 0;
}

void SoundRelease(AudSystem* system, AudSound* sound)
{
	if (sound == nullptr)
		return;
	if (sound->music != nullptr)
	{
		if (system != nullptr && system->musicPlaying == sound)
		{
			Mix_HaltMusic();
			system->musicPlaying = nullptr;
			system->musicSerial  = NextSerial(system->musicSerial);
		}
		Mix_FreeMusic(sound->music);
	}
	if (sound->chunk != nullptr)
	{
		// Halts every channel still playing it before the samples go.
		Mix_FreeChunk(sound->chunk);
	}
	delete sound;
}

const AudLayer kSdlMixerLayer = {
	SystemCreate, SystemInit,       SystemUpdate,     StreamCreate,     SoundCreate,
	Play,         ChannelSetVolume, ChannelSetPaused, ChannelGetPaused, SoundRelease,
};

const AudLayer* gLayer = &kSdlMixerLayer;
}  // namespace

const AudLayer& AudLayerSdlMixer()
{
	return kSdlMixerLayer;
}

void AudLayerUse(const AudLayer* layer)
{
	gLayer = layer != nullptr ? layer : &kSdlMixerLayer;
}

const AudLayer& AudLayerCurrent()
{
	return *gLayer;
}

void AudLayerSdlMixerCloseForTests()
{
	if (gSystem.open)
	{
		Mix_HaltMusic();
		Mix_HaltChannel(-1);
		Mix_CloseAudio();
		Mix_Quit();
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
	}
	gSystem = AudSystem{};
}
