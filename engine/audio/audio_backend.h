#pragma once
// What sound needs from the platform: SDL_mixer on the desktop, a null backend for headless
// runs that records every play and stop (the trace and the tests read those).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct SoundEvent {
    std::string object;  // the audio source's object name
    std::string clip;    // clip file name without folder and extension
    bool play = true;    // false: stop
    bool loop = false;
    float volume = 1;  // as heard: the source's own volume times its group's
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice per audio source; ids are the backend's own.
    virtual int createVoice() = 0;
    virtual void destroyVoice(int voice) = 0;
    // Plays `clipPath` from its start on the voice (cutting what it played).
    virtual void play(int voice, const std::string& clipPath, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setLoop(int voice, bool loop) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
};

AudioBackend& audioBackend();
void setAudioBackend(AudioBackend* backend);  // null: back to the null backend
// Changes whenever a backend is installed: voices made before belong to a backend that may be gone.
std::uint64_t audioBackendEpoch();

// Every play and stop of an audio source, for the trace and tests.
using SoundListener = std::function<void(const SoundEvent&)>;
int addSoundListener(SoundListener l);
void removeSoundListener(int id);
void notifySound(const SoundEvent& e);
// A playing source that is now heard at another volume (its group turned, the music lowered),
// apart from the plays and stops so that those who count plays need not tell the two apart.
int addVolumeListener(SoundListener l);
void removeVolumeListener(int id);
void notifyVolume(const SoundEvent& e);

}  // namespace engine
