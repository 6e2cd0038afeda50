// The audio wrapper over a recording audio layer: what it asks of the layer,
// in which order, with which values.
#include "audio/FmodSound.h"

#include "RecordingAudioLayer.h"

#include <gtest/gtest.h>

namespace
{
using recording::Call;
using recording::Op;
using FmodSoundWrapper = recording::RecordingAudioTest;

// Music loaded and playing, as a state's Load and Init leave it.
AudChannel StartMusic(recording::State& rec, const char* file = "theme.ogg")
{
	FmodSound::LoadMusic(file);
	FmodSound::PlayMusic(false);
	const std::vector<Call> plays = rec.Of(Op::Play);
	// A sound is playing only when the layer recorded a Play call; with none, this returns
	// AUD_CHANNEL_NONE.
	return plays.empty() ? AUD_CHANNEL_NONE : plays.back().channel;
}

TEST_F(FmodSoundWrapper, InitOpensOneSystemWithThreeChannelsAtHalfVolume)
{
	FmodSound::Init();
	// Init makes exactly two layer calls, one to create the system and one to initialise it.
	ASSERT_EQ(rec().calls.size(), 2u);
	EXPECT_EQ(rec().calls[0].op, Op::SystemCreate);
	EXPECT_EQ(rec().calls[1].op, Op::SystemInit);
	EXPECT_EQ(rec().calls[1].channels, 3);
	// The starting volume is 0.5, and the effect and volume assertions in the later tests rely on
	// it.
	EXPECT_EQ(gVolumeSound.GetVolume(), 0.5f);
	EXPECT_NE(FmodSound::GetSystem(), nullptr);
}

struct VolumeWalk
{
	const char* name;
	void (*step)();
	// Each setting is compared exactly, so the floats that repeated 0.1 steps build up are pinned
	// down. These are not the rounded decimals.
	std::vector<f32> settings;  // the volume after each accepted step
};

// Ten settings in all: four steps up reach 0.9000001, five down reach
// 1.4901161e-8; the step after the last would leave 0..1 and is refused.
TEST_F(FmodSoundWrapper, VolumeStepsReachExactBoundsAndStopThere)
{
	const VolumeWalk walks[] = {
		{"up", FmodSound::IncreaseVolume, {0.600000024f, 0.700000048f, 0.800000072f, 0.9000001f}},
		{"down", FmodSound::DecreaseVolume, {0.400000006f, 0.300000012f, 0.200000018f, 0.100000016f, 1.4901161e-8f}},
	};
	for (const VolumeWalk& walk : walks)
	{
		SCOPED_TRACE(walk.name);
		// Each walk starts from a fresh wrapper and an empty recording, so the up walk's volume
		// does not carry into the down walk.
		FmodSoundResetForTests();
		rec() = recording::State{};
		FmodSound::Init();
		const AudChannel music = StartMusic(rec());
		for (f32 expected : walk.settings)
		{
			// The recording is cleared before each step, so the step must make exactly one
			// SetVolume call, on the music channel, with the new setting.
			rec().calls.clear();
			walk.step();
			EXPECT_EQ(gVolumeSound.GetVolume(), expected);
			ASSERT_EQ(rec().calls.size(), 1u);
			EXPECT_EQ(rec().calls[0].op, Op::SetVolume);
			EXPECT_EQ(rec().calls[0].channel, music);
			EXPECT_EQ(rec().calls[0].volume, expected);
		}
		// Past the last setting each press is refused. The volume stays at the last setting and
		// the layer gets no call.
		for (int refused = 0; refused < 3; ++refused)
		{
			rec().calls.clear();
			walk.step();
			EXPECT_EQ(gVolumeSound.GetVolume(), walk.settings.back());
			EXPECT_TRUE(rec().calls.empty());
		}
	}
}

TEST_F(FmodSoundWrapper, PausedUpdateHalvesTheMusicAndTheNextUpdateRestoresIt)
{
	FmodSound::Init();
	FmodSound::IncreaseVolume();  // 0.6
	const AudChannel music = StartMusic(rec());

	rec().calls.clear();
	FmodSound::UpdatePaused();
	FmodSound::Update();
	// The paused update sends half the volume and then a system update. The next normal update
	// sends the full volume back, so there are four calls in this order.
	ASSERT_EQ(rec().calls.size(), 4u);
	EXPECT_EQ(rec().calls[0].op, Op::SetVolume);
	EXPECT_EQ(rec().calls[0].channel, music);
	EXPECT_EQ(rec().calls[0].volume, 0.600000024f / 2.0f);
	EXPECT_EQ(rec().calls[1].op, Op::SystemUpdate);
	EXPECT_EQ(rec().calls[2].op, Op::SetVolume);
	EXPECT_EQ(rec().calls[2].volume, 0.600000024f);
	EXPECT_EQ(rec().calls[3].op, Op::SystemUpdate);
	EXPECT_EQ(gVolumeSound.GetVolume(), 0.600000024f);
}

// Callers assign a fresh heap object before every play; the file is read once.
TEST_F(FmodSoundWrapper, EffectFileIsReadAtTheFirstPlayOnlyOverManyPlays)
{
	FmodSound::Init();
	for (int i = 0; i < 100; ++i)
	{
		gJumpSound = new FmodSound("jump.wav");
		gJumpSound.PlaySound1(gVolumeSound.GetVolume());
	}
	// A hundred fresh objects with the same file still give a single SoundCreate. Each play still
	// makes its own Play call and its own SetVolume at 0.5.
	const std::vector<Call> creates = rec().Of(Op::SoundCreate);
	ASSERT_EQ(creates.size(), 1u);
	EXPECT_EQ(creates[0].file, "jump.wav");
	EXPECT_EQ(rec().Of(Op::Play).size(), 100u);
	for (const Call& call : rec().Of(Op::SetVolume))
		EXPECT_EQ(call.volume, 0.5f);
	EXPECT_EQ(rec().Of(Op::SetVolume).size(), 100u);
}

// A missing file is not heard, and each play tries to read it again.
TEST_F(FmodSoundWrapper, MissingEffectIsSilentAndTriedAgainAtTheNextPlay)
{
	FmodSound::Init();
	for (int i = 0; i < 3; ++i)
	{
		gSparkSound = new FmodSound("missing-spark.ogg");
		gSparkSound.PlaySound4(gVolumeSound.GetVolume());
	}
	// A missing file is tried once per play. Every Play then reports AUD_CHANNEL_NONE and nothing
	// stays live.
	EXPECT_EQ(rec().Of(Op::SoundCreate).size(), 3u);
	for (const Call& call : rec().Of(Op::Play))
		EXPECT_EQ(call.channel, AUD_CHANNEL_NONE);
	EXPECT_TRUE(rec().live.empty());
}

TEST_F(FmodSoundWrapper, SlotOneCutsOffItsPreviousPlayWhileSlotsTwoToFourOverlap)
{
	FmodSound::Init();
	const f32 volume = gVolumeSound.GetVolume();

	gFlipSound = new FmodSound("flip.ogg");
	gFlipSound.PlaySound1(volume);
	const AudChannel flip = rec().Of(Op::Play).back().channel;
	gScreamSound = new FmodSound("scream.wav");
	gScreamSound.PlaySound2(volume);
	gScreamSound = new FmodSound("scream.wav");
	gScreamSound.PlaySound2(volume);
	gRockSound = new FmodSound("rock.wav");
	gRockSound.PlaySound3(volume);
	gSparkSound = new FmodSound("spark.ogg");
	gSparkSound.PlaySound4(volume);
	gJumpSound = new FmodSound("jump.wav");
	gJumpSound.PlaySound1(volume);

	const std::vector<Call> plays = rec().Of(Op::Play);
	ASSERT_EQ(plays.size(), 6u);
	// The flip and the jump both use slot one and are recorded as REUSE. The two scream plays on
	// slot two are both FREE and both stay live.
	const AudPick picks[] = {AUD_PICK_REUSE, AUD_PICK_FREE, AUD_PICK_FREE, AUD_PICK_FREE, AUD_PICK_FREE, AUD_PICK_REUSE};
	for (size_t i = 0; i < plays.size(); ++i)
	{
		EXPECT_EQ(plays[i].pick, picks[i]) << plays[i].file;
		EXPECT_FALSE(plays[i].paused);
	}
	EXPECT_FALSE(rec().IsLive(flip)) << "the jump cuts the flip off";
	for (size_t i = 1; i < plays.size(); ++i)
		EXPECT_TRUE(rec().IsLive(plays[i].channel)) << plays[i].file;
	for (const recording::Play& play : rec().live)
		EXPECT_EQ(play.volume, 0.5f) << play.sound->file;
}

// Out of range the channel keeps its own full volume.
TEST_F(FmodSoundWrapper, EffectVolumeOutsideZeroToOneIsNotApplied)
{
	FmodSound::Init();
	// Just above 1 is refused as well as below 0. No SetVolume reaches the layer, and the live
	// plays keep 1.0.
	for (f32 volume : {-0.1f, 1.0000001f, 2.0f})
	{
		gRockSound = new FmodSound("rock.wav");
		gRockSound.PlaySound3(volume);
	}
	EXPECT_TRUE(rec().Of(Op::SetVolume).empty());
	for (const recording::Play& play : rec().live)
		EXPECT_EQ(play.volume, 1.0f);
}

TEST_F(FmodSoundWrapper, LoadMusicStopsThePreviousMusicAndWaitsForPlay)
{
	FmodSound::Init();
	const AudChannel first = StartMusic(rec(), "menu.ogg");
	ASSERT_TRUE(rec().IsLive(first));

	rec().calls.clear();
	FmodSound::LoadMusic("level.ogg");
	// Loading releases the old stream before creating the new one, and starts no play.
	ASSERT_EQ(rec().calls.size(), 2u);
	EXPECT_EQ(rec().calls[0].op, Op::Release);
	EXPECT_EQ(rec().calls[0].file, "menu.ogg");
	EXPECT_EQ(rec().calls[1].op, Op::StreamCreate);
	EXPECT_EQ(rec().calls[1].file, "level.ogg");
	EXPECT_TRUE(rec().live.empty()) << "no music until PlayMusic";
	EXPECT_STREQ(FmodSound::GetMusicName(), "level.ogg");

	// Volume calls before the new play reach no channel of the released stream.
	FmodSound::Update();
	FmodSound::IncreaseVolume();
	// The loop also passes when no SetVolume was sent. It fails only if a call reaches a real
	// channel.
	for (const Call& call : rec().Of(Op::SetVolume))
		EXPECT_EQ(call.channel, AUD_CHANNEL_NONE);

	FmodSound::PlayMusic(false);
	const Call play = rec().Of(Op::Play).back();
	EXPECT_EQ(play.file, "level.ogg");
	EXPECT_TRUE(rec().IsLive(play.channel));
}

// A restart runs Init again without Load: the same stream plays from the start.
TEST_F(FmodSoundWrapper, PlayingTheSameStreamAgainReplacesItsOwnPlay)
{
	FmodSound::Init();
	// The second PlayMusic, without a Load, reuses the one stream. The first play stops, so one
	// channel is live.
	const AudChannel first = StartMusic(rec());
	FmodSound::PlayMusic(false);
	EXPECT_EQ(rec().Of(Op::StreamCreate).size(), 1u);
	EXPECT_FALSE(rec().IsLive(first));
	EXPECT_EQ(rec().live.size(), 1u);
}

TEST_F(FmodSoundWrapper, SoundOffOnlyRemembersTheMusicAndOnAgainPlaysIt)
{
	FmodSound::Init();
	StartMusic(rec(), "menu.ogg");
	FmodSound::ToggleSound();
	EXPECT_EQ(FmodSound::GetSoundOn(), 0);
	EXPECT_TRUE(rec().live.empty());

	rec().calls.clear();
	FmodSound::LoadMusic("credits.ogg");
	FmodSound::PlayMusic(false);
	FmodSound::IncreaseVolume();
	FmodSound::DecreaseVolume();
	FmodSound::Update();
	FmodSound::UpdatePaused();
	// While the sound is off, only system updates reach the layer. Loading, playing and the volume
	// steps are all held back, and the volume stays at 0.5.
	ASSERT_EQ(rec().calls.size(), 2u);
	EXPECT_EQ(rec().calls[0].op, Op::SystemUpdate);
	EXPECT_EQ(rec().calls[1].op, Op::SystemUpdate);
	EXPECT_EQ(gVolumeSound.GetVolume(), 0.5f);

	FmodSound::ToggleSound();
	EXPECT_EQ(FmodSound::GetSoundOn(), 1);
	// Turning the sound on plays the music loaded while it was off, and it plays unpaused.
	ASSERT_EQ(rec().live.size(), 1u);
	EXPECT_EQ(rec().live[0].sound->file, "credits.ogg");
	EXPECT_FALSE(rec().live[0].paused);
}

// Released handles are cleared: nothing reaches a freed sound afterwards
// (the layer fails the test if it does), and the effect reads its file anew.
TEST_F(FmodSoundWrapper, UnloadedSoundsAreNeverUsedAgain)
{
	FmodSound::Init();
	StartMusic(rec());
	gRockSound = new FmodSound("rock.wav");
	gRockSound.PlaySound3(0.5f);

	// The second unload of each sound must do nothing. After the unloads the music calls find no
	// stream, and the effect is created again.
	FmodSound::UnloadMusic();
	gRockSound.UnloadSound();
	FmodSound::UnloadMusic();
	gRockSound.UnloadSound();
	FmodSound::PlayMusic(false);
	FmodSound::SetMusicPaused(true);
	FmodSound::ToggleMusicPaused();
	FmodSound::Update();
	gRockSound = new FmodSound("rock.wav");
	gRockSound.PlaySound3(0.5f);

	EXPECT_EQ(rec().Of(Op::SoundCreate).size(), 2u);
	ASSERT_EQ(rec().live.size(), 1u);
	EXPECT_EQ(rec().live[0].sound->file, "rock.wav");
}

TEST_F(FmodSoundWrapper, ToggleMusicPausedFlipsTheMusicChannel)
{
	FmodSound::Init();
	const AudChannel music = StartMusic(rec());
	FmodSound::ToggleMusicPaused();
	// The toggle is checked on the recorded channel's paused flag, once each way.
	ASSERT_NE(rec().Find(music), nullptr);
	EXPECT_TRUE(rec().Find(music)->paused);
	FmodSound::ToggleMusicPaused();
	EXPECT_FALSE(rec().Find(music)->paused);
}

TEST_F(FmodSoundWrapper, ObjectsWithoutAFileStaySilent)
{
	FmodSound::Init();
	FmodSound none;
	// A default object, gVolumeSound, which is never given a file, and a null pointer all play
	// nothing.
	none.PlaySound2(0.5f);
	gVolumeSound.PlaySound1(0.5f);
	gJumpSound = static_cast<FmodSound*>(nullptr);
	gJumpSound.PlaySound1(0.5f);
	EXPECT_TRUE(rec().live.empty());
}
}  // namespace
