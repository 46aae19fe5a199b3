#pragma once
// The audio backend of headless runs and tests: it makes no sound, records every call, and
// knows how long WAV clips are, so a clip that does not loop stops "playing" after its length
// of game time, as it would on a sound card.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioCall {
    enum class Kind { play, stop, setLoop, setVolume };
    Kind kind = Kind::play;
    int voice = 0;
    std::string clipPath;  // play only
    bool loop = false;     // play and setLoop
    float volume = 1;      // play and setVolume
};

class NullAudioBackend : public AudioBackend {
public:
    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const std::string& clipPath, bool loop, float volume) override;
    void stop(int voice) override;
    void setLoop(int voice, bool loop) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Voice {
        double startedAt = 0;
        double duration = 0;
        std::optional<double> endsAt;  // nothing: looping
        bool playing = false;
    };
    double clipLength(const std::string& path);

    std::map<int, Voice> voices_;
    std::map<std::string, double> lengths_;
    std::vector<AudioCall> calls_;
    int nextVoice_ = 1;
};

// The one every run starts with (audioBackend() returns it until another is installed).
NullAudioBackend& nullAudioBackend();

}  // namespace engine
