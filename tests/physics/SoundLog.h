// Records what the audio wrapper plays instead of playing it: each effect
// play by file name and pick, and each music stream loaded and started.
#pragma once

#include "audio/AudioLayer.h"
#include "audio/FmodSound.h"
#include "audio/FmodSoundTesting.h"

#include <string>
#include <vector>

namespace bed
{

class SoundLog
{
public:
	struct Play
	{
		std::string file;
		AudPick     pick;
		f32         volume;
	};

	SoundLog()
	{
		sLog = this;
		FmodSoundResetForTests();
		AudLayerUse(&kLayer);
		FmodSound::Init();
	}

	~SoundLog()
	{
		FmodSoundResetForTests();
		AudLayerUse(nullptr);
		sLog = nullptr;
	}

	SoundLog(const SoundLog&)            = delete;
	SoundLog& operator=(const SoundLog&) = delete;

	std::vector<Play>        effects;       // in play order
	std::vector<std::string> musicStarted;  // streams played, in order

	int Count(const std::string& file) const
	{
		int n = 0;
		for (const Play& p : effects)
			n += p.file == file;
		return n;
	}

private:
	// A sound handle is an index into the file names, plus one.
	std::vector<std::string> mFiles;
	std::vector<bool>        mIsStream;

	static inline SoundLog* sLog = nullptr;

	static AudSound* Make(const char* file, bool stream)
	{
		sLog->mFiles.emplace_back(file ? file : "");
		sLog->mIsStream.push_back(stream);
		return reinterpret_cast<AudSound*>(sLog->mFiles.size());
	}

	static std::size_t Index(AudSound* sound) { return reinterpret_cast<std::size_t>(sound) - 1; }

	std::vector<int> mEffectOfChannel;  // per channel handle - 1: index into effects, or -1

	static const inline AudLayer kLayer = {
		[]() { return reinterpret_cast<AudSystem*>(&sLog); },
		[](AudSystem*, int) {},
		[](AudSystem*) {},
		[](AudSystem*, const char* file) { return Make(file, true); },
		[](AudSystem*, const char* file) { return Make(file, false); },
		[](AudSystem*, AudSound* sound, AudPick pick, bool) -> AudChannel {
			if (sound == nullptr)
				return AUD_CHANNEL_NONE;
			const std::size_t i = Index(sound);
			int effect = -1;
			if (sLog->mIsStream[i])
			{
				sLog->musicStarted.push_back(sLog->mFiles[i]);
			}
			else
			{
				effect = static_cast<int>(sLog->effects.size());
				sLog->effects.push_back({sLog->mFiles[i], pick, -1.0f});
			}
			sLog->mEffectOfChannel.push_back(effect);
			return static_cast<AudChannel>(sLog->mEffectOfChannel.size());
		},
		[](AudSystem*, AudChannel channel, f32 volume) {
			if (channel == AUD_CHANNEL_NONE || channel > sLog->mEffectOfChannel.size())
				return;
			const int effect = sLog->mEffectOfChannel[channel - 1];
			if (effect >= 0)
				sLog->effects[static_cast<std::size_t>(effect)].volume = volume;
		},
		[](AudSystem*, AudChannel, bool) {},
		[](AudSystem*, AudChannel) { return false; },
		[](AudSystem*, AudSound*) {},
	};
};

}  // namespace bed
