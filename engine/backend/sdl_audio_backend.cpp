/*
 * Plays clips through SDL_mixer with one mixer channel per voice, so a voice's id is its channel
 * number. Loaded chunks are cached by path, shared between voices and freed in the destructor. The
 * constructor opens the device or throws, and channels of destroyed voices go back to a free list
 * for reuse.
 */
#include "engine/backend/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backend/quiet_stderr.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Half volume becomes 0.5 * 128 = 64 on the mixer's scale.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    std::string why;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            // The destructor does not run when a constructor throws, so the subsystem is shut down
            // here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // Thrown outside the block, once standard error is back.
    if (!why.empty()) throw std::runtime_error("no sound (" + why + ")");
    // The device may have opened with other values than those asked for, and lengthMs needs the
    // real ones.
    Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
    channels_ = Mix_AllocateChannels(16);
    // Pushed from high to low, so that the back of the list hands out channel 0 first.
    for (int c = channels_ - 1; c >= 0; --c) freeChannels_.push_back(c);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::createVoice() {
    if (freeChannels_.empty()) {
        // Growing from 16 to 32 adds channels 31 down to 16, and 16 is handed out next.
        int more = Mix_AllocateChannels(channels_ * 2);
        for (int c = more - 1; c >= channels_; --c) freeChannels_.push_back(c);
        channels_ = more;
    }
    int c = freeChannels_.back();
    freeChannels_.pop_back();
    voices_[c] = Voice{};
    return c;
}

void SdlAudioBackend::destroyVoice(int voice) {
    // An unknown or already destroyed voice stops here; otherwise its channel would enter the free
    // list twice and two voices would share it.
    if (!voices_.erase(voice)) return;
    Mix_HaltChannel(voice);
    freeChannels_.push_back(voice);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    // Logged once: the failed entry stays in the cache as null.
    if (!c) log("cannot load the sound \"" + path + "\": " + Mix_GetError());
    chunks_[path] = c;
    return c;
}

Uint32 SdlAudioBackend::lengthMs(const Mix_Chunk* c) const {
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format_) / 8) * outputChannels_;
    if (!c || bytesPerFrame == 0 || frequency_ == 0) return 0;
    // Loaded chunks are in the device's format: 176400 bytes of 16-bit stereo at 44100 Hz are
    // 44100 frames of 4 bytes, so 1000 ms.
    return static_cast<Uint32>(static_cast<double>(c->alen) / bytesPerFrame * 1000.0 / frequency_);
}

void SdlAudioBackend::play(int voice, const std::string& clipPath, bool loop, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_Chunk* c = chunk(clipPath);
    if (!c) return;
    // Set before the start, so the clip does not begin at the channel's previous volume.
    Mix_Volume(voice, mixVolume(volume));
    Mix_PlayChannel(voice, c, loop ? -1 : 0);
    it->second = {c, loop, SDL_GetTicks()};
}

void SdlAudioBackend::stop(int voice) {
    if (voices_.count(voice)) Mix_HaltChannel(voice);
}

void SdlAudioBackend::setLoop(int voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.loop == loop) return;
    Voice& v = it->second;
    v.loop = loop;
    if (!Mix_Playing(voice) || !v.chunk) return;
    if (loop) {
        // SDL_mixer cannot change the loop count of a playing channel. The game switches looping
        // on right after starting a clip, so starting it again as a loop is not heard.
        Mix_PlayChannel(voice, v.chunk, -1);
        // The restart begins a new first round, from which a later switch-off measures.
        v.startedAt = SDL_GetTicks();
    } else {
        // Let the round that is playing finish, as a loop that was told to stop looping would.
        Uint32 len = lengthMs(v.chunk);
        if (len == 0) return;
        Uint32 into = (SDL_GetTicks() - v.startedAt) % len;
        // The channel still loops, so a timer halts it at the round's end: 2300 ms into a 1000 ms
        // clip, 300 ms have passed and 700 remain.
        Mix_ExpireChannel(voice, static_cast<int>(len - into));
    }
}

void SdlAudioBackend::setVolume(int voice, float volume) {
    if (voices_.count(voice)) Mix_Volume(voice, mixVolume(volume));
}

bool SdlAudioBackend::isPlaying(int voice) const { return voices_.count(voice) && Mix_Playing(voice) != 0; }

}  // namespace engine
