// The audio wrapper over the real SDL2_mixer layer on SDL's dummy device:
// music and effects play, missing files and a missing device are reported
// and stay silent.
#include "audio/AudioLayerTesting.h"
#include "audio/FmodSound.h"
#include "audio/FmodSoundTesting.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
const std::string kOggLoop = GW_SOURCE_DIR "/tests/audio/fixtures/loop.ogg";  // 3 s mono Vorbis

// Writes `v` little-endian, low byte first, as the WAV header and samples require.
void Put16(std::ofstream& out, std::uint16_t v)
{
	const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
	out.write(bytes, 2);
}

// Two little-endian halves, low half first: Put32(out, 0x00010002) writes the bytes 02 00 01 00.
void Put32(std::ofstream& out, std::uint32_t v)
{
	Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
	Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit PCM sine of the given length.
std::string WriteToneWav(const ScratchFolder& folder, const std::string& name, double seconds)
{
	const std::filesystem::path path = folder.path() / name;
	const std::uint32_t         rate = 22050;
	// Truncates toward zero. At 22050 Hz, 3.0 s gives 66150 samples (132300 data bytes), and 0.2 s
	// gives 4410.
	const std::uint32_t         samples = static_cast<std::uint32_t>(seconds * rate);
	std::ofstream               out(path, std::ios::binary);
	out.write("RIFF", 4);
	// The RIFF size counts everything after this field: 36 bytes for "WAVE", the 24-byte fmt chunk
	// and the 8-byte data header, plus two bytes per sample.
	Put32(out, 36 + samples * 2);
	out.write("WAVEfmt ", 8);
	Put32(out, 16);
	Put16(out, 1);  // PCM
	Put16(out, 1);  // mono
	Put32(out, rate);
	// Byte rate is rate times the 2-byte frame of mono 16-bit audio. The next two fields are that
	// frame size and the 16 bits per sample.
	Put32(out, rate * 2);
	Put16(out, 2);
	Put16(out, 16);
	out.write("data", 4);
	Put32(out, samples * 2);
	for (std::uint32_t i = 0; i < samples; ++i)
		Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(6000.0 * std::sin(i * 0.1))));
	return path.string();
}

class RealMixer : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// An overwrite flag of 0 leaves a driver already chosen in the environment in place.
		setenv("SDL_AUDIODRIVER", "dummy", 0);
		FmodSound::Init();
		int frequency = 0;
		Uint16 format = 0;
		int channels = 0;
		// Mix_QuerySpec returns nonzero only while the device is open. The ASSERT in SetUp stops
		// the test body from running against a closed mixer.
		ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the dummy device did not open";
	}
	void TearDown() override
	{
		FmodSoundResetForTests();
		AudLayerSdlMixerCloseForTests();
	}
};

TEST_F(RealMixer, MusicLoopsAndEffectsTakeTheirSlots)
{
	const ScratchFolder scratch("mixer");  // not the shared temp folder: other runs write there too
	const std::string jump = WriteToneWav(scratch, "jump.wav", 3.0);
	const std::string rock = WriteToneWav(scratch, "rock.wav", 3.0);

	FmodSound::LoadMusic(kOggLoop.c_str());
	EXPECT_EQ(Mix_PlayingMusic(), 0) << "a loaded stream waits for PlayMusic";
	FmodSound::PlayMusic(false);
	EXPECT_EQ(Mix_PlayingMusic(), 1);
	FmodSound::Update();
	// Passing -1 reads the volume without changing it. 64 is half of SDL_mixer's 128 maximum, and
	// 32 below is a quarter.
	EXPECT_EQ(Mix_VolumeMusic(-1), 64);
	FmodSound::UpdatePaused();
	EXPECT_EQ(Mix_VolumeMusic(-1), 32);
	FmodSound::IncreaseVolume();
	EXPECT_EQ(Mix_VolumeMusic(-1), 77);  // 0.6 of 128, rounded

	// Slot 1 is one channel: the flip replaces the jump there.
	gJumpSound = new FmodSound(jump.c_str());
	gJumpSound.PlaySound1(gVolumeSound.GetVolume());
	// Keeps channel 0's chunk pointer, so the check after the flip can show that another chunk
	// took that channel.
	const Mix_Chunk* jumpChunk = Mix_GetChunk(0);
	EXPECT_EQ(Mix_Playing(0), 1);
	EXPECT_EQ(Mix_Volume(0, -1), 77);
	gFlipSound = new FmodSound(kOggLoop.c_str());
	gFlipSound.PlaySound1(0.25f);
	EXPECT_EQ(Mix_Playing(-1), 1) << "the flip cut the jump off";
	EXPECT_NE(Mix_GetChunk(0), jumpChunk);
	// The flip's volume of 0.25 of 128 is 32.
	EXPECT_EQ(Mix_Volume(0, -1), 32);

	// Slots 2 to 4 take free channels and overlap.
	gRockSound = new FmodSound(rock.c_str());
	gRockSound.PlaySound3(gVolumeSound.GetVolume());
	gRockSound = new FmodSound(rock.c_str());
	gRockSound.PlaySound3(gVolumeSound.GetVolume());
	// The flip and the two rock plays make three channels playing at once.
	EXPECT_EQ(Mix_Playing(-1), 3);
	EXPECT_EQ(Mix_PlayingMusic(), 1);

	FmodSound::LoadMusic(kOggLoop.c_str());
	EXPECT_EQ(Mix_PlayingMusic(), 0) << "loading music stops the music that played";
}

TEST_F(RealMixer, MissingFilesAreReportedOnceAndStaySilent)
{
	// Stdout is captured so the checks below can count the reports made across several attempts.
	testing::internal::CaptureStdout();
	FmodSound::LoadMusic("missing-theme.ogg");
	FmodSound::PlayMusic(false);
	FmodSound::Update();
	FmodSound::IncreaseVolume();
	for (int i = 0; i < 3; ++i)
	{
		gScreamSound = new FmodSound("missing-scream.wav");
		gScreamSound.PlaySound2(gVolumeSound.GetVolume());
	}
	const std::string out = testing::internal::GetCapturedStdout();

	EXPECT_EQ(Mix_PlayingMusic(), 0);
	EXPECT_EQ(Mix_Playing(-1), 0);
	const std::string music = "Audio: cannot play \"missing-theme.ogg\"";
	const std::string scream = "Audio: cannot play \"missing-scream.wav\"";
	EXPECT_NE(out.find(music), std::string::npos) << out;
	// Equal first and last positions mean the message appears exactly once, although the scream
	// was created and played three times.
	EXPECT_EQ(out.find(music), out.rfind(music)) << out;
	EXPECT_NE(out.find(scream), std::string::npos) << out;
	EXPECT_EQ(out.find(scream), out.rfind(scream)) << out;
}

// Without a device every call is a silent no-op; one line says so.
TEST(SdlMixerLayer, NoAudioDeviceKeepsTheGameGoing)
{
	const ScratchFolder scratch("mixer");
	const std::string jump = WriteToneWav(scratch, "device-jump.wav", 0.2);
	// The environment change and the failed device setup happen in the child, so this process
	// keeps its own audio state.
	const ChildResult result = RunInChild([&] {
		// An overwrite flag of 1 forces the unknown driver even when SDL_AUDIODRIVER is already
		// set.
		setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
		FmodSound::Init();
		FmodSound::LoadMusic(kOggLoop.c_str());
		FmodSound::PlayMusic(false);
		FmodSound::Update();
		FmodSound::UpdatePaused();
		FmodSound::IncreaseVolume();
		FmodSound::ToggleMusicPaused();
		gJumpSound = new FmodSound(jump.c_str());
		gJumpSound.PlaySound1(gVolumeSound.GetVolume());
		gJumpSound.PlaySound4(gVolumeSound.GetVolume());
		FmodSound::UnloadMusic();
		std::printf("still running\n");
	});
	EXPECT_EQ(result.exitCode, 0) << result.err;
	// rfind with position 0 returns 0 only when the output starts with that text.
	EXPECT_EQ(result.out.rfind("Audio: no audio device (", 0), 0u) << result.out;
	// The sentinel printed right after the notice shows that every call returned and the process
	// went on.
	EXPECT_NE(result.out.find("; the game goes on without sound.\nstill running\n"), std::string::npos) << result.out;
}
}  // namespace
