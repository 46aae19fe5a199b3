#pragma once
// The AudioBackend over Web Audio: a gain node per voice, each clip read from the page's files
// and decoded once. The browser starts sound on the first tap, click or key; what a short sound
// asked for before that is skipped, a loop starts late.
#include "engine/audio/audio_backend.h"

namespace engine {

class WebAudioBackend : public AudioBackend {
public:
    // Throws std::runtime_error when the browser has no Web Audio.
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const std::string& clipPath, bool loop, float volume) override;
    void stop(int voice) override;
    void setLoop(int voice, bool loop) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
};

}  // namespace engine
