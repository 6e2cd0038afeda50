// The game's only access to sound: the music (one looping stream at a time,
// named by a state's Load and started by its Init), the master volume, and
// the shared effect objects, one per effect, each decoding its file at its
// first play and keeping it for the rest of the run.
//
// Playing an effect, as every caller does it:
//     gJumpSound = new FmodSound("PopVocal CTE02_09.6.wav");
//     gJumpSound.PlaySound1(gVolumeSound.GetVolume());
// The assignment takes over the file name and deletes the new object.
//
// A sound that cannot be played (missing file, no audio device) is simply
// not heard; the game goes on.
#pragma once

#include "RKTypes.h"
#include "audio/AudioLayer.h"

class FmodSound
{
public:
	// Volume 0.5 and the audio system with three channels. Called once at start-up.
	static void       Init();
	static AudSystem* GetSystem();

	// Music. LoadMusic stops the music that plays; the new stream waits for PlayMusic.
	static void        LoadMusic(const char* fileName);
	static void        PlayMusic(bool paused);
	static void        SetVolume();
	static void        Update();
	static void        UpdatePaused();  // music at half volume (a level's pause menu)
	static void        IncreaseVolume();
	static void        DecreaseVolume();
	static const char* GetMusicName();
	static u8          GetSoundOn();
	static void        SetSoundOn(u8 on);
	static void        SetMusicPaused(bool paused);
	static void        ToggleMusicPaused();
	static void        UnloadMusic();
	static void        ToggleSound();

	// Constant-initialised, so the shared objects exist before any code runs.
	constexpr FmodSound() = default;
	constexpr explicit FmodSound(const char* fileName)
		: m_loaded(1)
		, m_fileName(fileName)
	{
	}
	// Shared effect objects are never copied: two copies would free one sound twice.
	FmodSound(const FmodSound&)            = delete;
	FmodSound& operator=(const FmodSound&) = delete;

	// Takes the file name of a heap object and deletes it. An object that
	// already has its sound keeps it.
	FmodSound& operator=(FmodSound* source);

	f32 GetVolume() const;

	// Effect slots: slot 1 has one channel, so a new slot-1 play cuts off
	// the previous one (a jump cuts off a flip); slots 2 to 4 take a free
	// channel each time and overlap. A volume outside 0..1 leaves the
	// channel at full volume.
	void PlaySound1(f32 volume);
	void PlaySound2(f32 volume);
	void PlaySound3(f32 volume);
	void PlaySound4(f32 volume);

	void UnloadSound();

private:
	friend void FmodSoundResetForTests();

	AudChannel PlayOnSlot(AudPick pick, f32 volume);

	u8          m_loaded   = 0;
	const char* m_fileName = nullptr;  // the caller's literal; not owned
	AudSound*   m_sound    = nullptr;

	static AudSystem*  s_system;
	static AudSound*   s_music;
	static AudChannel  s_musicChannel;
	static const char* s_musicFile;
	static f32         s_volume;
	static u8          s_soundOn;
	static AudChannel  s_effectChannel1;
	static AudChannel  s_effectChannel2;
	static AudChannel  s_effectChannel3;
	static AudChannel  s_effectChannel4;
};

extern FmodSound gJumpSound;    // slot 1
extern FmodSound gFlipSound;    // slot 1
extern FmodSound gScreamSound;  // slot 2
extern FmodSound gRockSound;    // slot 3
extern FmodSound gSparkSound;   // slot 4
extern FmodSound gVolumeSound;  // no file: effect plays read the master volume through it
