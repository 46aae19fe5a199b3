#pragma once
// The AudioBackend over SDL_mixer (private to the backend): one mixer channel per voice, clips
// loaded once and kept for the run.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Throws std::runtime_error when no sound device can be opened.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const std::string& clipPath, bool loop, float volume) override;
    void stop(int voice) override;
    void setLoop(int voice, bool loop) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    struct Voice {
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
        Uint32 startedAt = 0;  // SDL ticks
    };
    Mix_Chunk* chunk(const std::string& path);
    Uint32 lengthMs(const Mix_Chunk* c) const;

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Voice> voices_;  // by channel
    std::vector<int> freeChannels_;
    int channels_ = 0;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int outputChannels_ = 0;
};

}  // namespace engine
