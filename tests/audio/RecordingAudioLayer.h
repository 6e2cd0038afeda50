// A recording stand-in for the audio layer: it remembers every call, models
// which plays are still running (a reusing play cuts off the previous one, a
// stream play replaces the music, a release stops the sound's plays), and
// fails the test when a call uses a sound that was already released.
#pragma once

#include "audio/AudioLayer.h"
#include "audio/FmodSoundTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace recording
{
// The layer's handle types stay opaque: the program also holds the real
// layer's definitions, so the fake keeps records of its own behind them.
struct FakeSystem
{
	int channels = 0;
};

struct FakeSound
{
	std::string file;
	bool        stream = false;
};

inline FakeSound* Fake(AudSound* sound)
{
	return reinterpret_cast<FakeSound*>(sound);
}

inline AudSound* Handle(FakeSound* sound)
{
	return reinterpret_cast<AudSound*>(sound);
}

enum class Op
{
	SystemCreate,
	SystemInit,
	SystemUpdate,
	StreamCreate,
	SoundCreate,
	Play,
	SetVolume,
	SetPaused,
	GetPaused,
	Release,
};

struct Call
{
	Op          op;
	std::string file;                         // created or released file, or the played sound's
	AudPick     pick    = AUD_PICK_FREE;
	AudChannel  channel = AUD_CHANNEL_NONE;   // the play's handle, or the one acted on
	f32         volume  = 0.0f;
	bool        paused  = false;
	int         channels = 0;
};

struct Play
{
	AudChannel handle;
	FakeSound* sound;
	bool       reuse;
	bool       paused;
	f32        volume;
};

struct State
{
	FakeSystem                              system;
	std::vector<Call>                       calls;
	std::vector<std::unique_ptr<FakeSound>> sounds;    // every sound made, released or not
	std::set<const FakeSound*>              released;
	std::vector<Play>                      live;      // plays still running
	AudChannel                             nextHandle = 1;

	Play* Find(AudChannel handle)
	{
		for (Play& play : live)
			if (play.handle == handle)
				return &play;
		return nullptr;
	}
	void CheckNotReleased(const FakeSound* sound, const char* what)
	{
		if (sound != nullptr && released.count(sound) != 0)
			ADD_FAILURE() << what << " used the released sound \"" << sound->file << "\"";
	}
	std::vector<Call> Of(Op op) const
	{
		std::vector<Call> out;
		for (const Call& call : calls)
			if (call.op == op)
				out.push_back(call);
		return out;
	}
	bool IsLive(AudChannel handle) { return handle != AUD_CHANNEL_NONE && Find(handle) != nullptr; }
	// Files whose name starts with "missing" cannot be opened.
	static bool Readable(const char* file) { return file != nullptr && std::string(file).rfind("missing", 0) != 0; }
};

inline State& S()
{
	static State state;
	return state;
}

inline AudSystem* SystemCreate()
{
	S().calls.push_back({Op::SystemCreate, ""});
	return reinterpret_cast<AudSystem*>(&S().system);
}

inline void SystemInit(AudSystem*, int channels)
{
	S().system.channels = channels;
	Call call{Op::SystemInit, ""};
	call.channels = channels;
	S().calls.push_back(call);
}

inline void SystemUpdate(AudSystem*)
{
	S().calls.push_back({Op::SystemUpdate, ""});
}

inline AudSound* Create(Op op, const char* file, bool stream)
{
	S().calls.push_back({op, file ? file : ""});
	if (!State::Readable(file))
		return nullptr;
	S().sounds.push_back(std::make_unique<FakeSound>(FakeSound{file, stream}));
	return Handle(S().sounds.back().get());
}

inline AudSound* StreamCreate(AudSystem*, const char* file)
{
	return Create(Op::StreamCreate, file, true);
}

inline AudSound* SoundCreate(AudSystem*, const char* file)
{
	return Create(Op::SoundCreate, file, false);
}

inline AudChannel PlaySound(AudSystem*, AudSound* soundHandle, AudPick pick, bool paused)
{
	FakeSound* sound = Fake(soundHandle);
	State& s = S();
	s.CheckNotReleased(sound, "play");
	Call call{Op::Play, sound ? sound->file : ""};
	call.pick   = pick;
	call.paused = paused;
	if (sound == nullptr)
	{
		s.calls.push_back(call);
		return AUD_CHANNEL_NONE;
	}
	// A stream replaces the music; a reusing effect play takes over the reserved channel.
	std::erase_if(s.live, [&](const Play& play) {
		return (sound->stream && play.sound->stream) || (!sound->stream && pick == AUD_PICK_REUSE && play.reuse);
	});
	const AudChannel handle = s.nextHandle++;
	s.live.push_back({handle, sound, !sound->stream && pick == AUD_PICK_REUSE, paused, 1.0f});
	call.channel = handle;
	s.calls.push_back(call);
	return handle;
}

inline void ChannelSetVolume(AudSystem*, AudChannel channel, f32 volume)
{
	Call call{Op::SetVolume, ""};
	call.channel = channel;
	call.volume  = volume;
	if (Play* play = S().Find(channel))
	{
		call.file = play->sound->file;
		if (volume >= 0.0f && volume <= 1.0f)
			play->volume = volume;
	}
	S().calls.push_back(call);
}

inline void ChannelSetPaused(AudSystem*, AudChannel channel, bool paused)
{
	Call call{Op::SetPaused, ""};
	call.channel = channel;
	call.paused  = paused;
	if (Play* play = S().Find(channel))
		play->paused = paused;
	S().calls.push_back(call);
}

inline bool ChannelGetPaused(AudSystem*, AudChannel channel)
{
	Call call{Op::GetPaused, ""};
	call.channel = channel;
	S().calls.push_back(call);
	Play* play = S().Find(channel);
	return play != nullptr && play->paused;
}

inline void SoundRelease(AudSystem*, AudSound* handle)
{
	FakeSound* sound = Fake(handle);
	State& s = S();
	s.CheckNotReleased(sound, "release");
	s.calls.push_back({Op::Release, sound ? sound->file : ""});
	if (sound == nullptr)
		return;
	std::erase_if(s.live, [&](const Play& play) { return play.sound == sound; });
	s.released.insert(sound);
}

inline const AudLayer kLayer = {
	SystemCreate, SystemInit,       SystemUpdate,     StreamCreate,     SoundCreate,
	PlaySound,    ChannelSetVolume, ChannelSetPaused, ChannelGetPaused, SoundRelease,
};

// Swaps the layer in for one test and puts everything back afterwards.
class RecordingAudioTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		S() = State{};
		AudLayerUse(&kLayer);
	}
	void TearDown() override
	{
		FmodSoundResetForTests();
		AudLayerUse(nullptr);
	}
	State& rec() { return S(); }
};
}  // namespace recording
