/*
 * Holds the installed audio backend and two separate listener lists, one for plays and stops and
 * one for volume changes. Installing a backend raises the epoch, which audio sources compare with
 * the one they noted to learn whether their voice still belongs to the current backend.
 */
#include "engine/audio/audio_backend.h"

#include <map>

#include "engine/audio/null_audio_backend.h"

namespace engine {

namespace {
AudioBackend* installed = nullptr;
// Starts at 1 because an audio source uses 0 for having no voice.
std::uint64_t epoch = 1;

struct Listeners {
    std::map<int, SoundListener> byId;
    int next = 1;
};
Listeners& listeners() {
    static Listeners l;
    return l;
}
Listeners& volumeListeners() {
    static Listeners l;
    return l;
}
int add(Listeners& all, SoundListener l) {
    all.byId[all.next] = std::move(l);
    return all.next++;
}
void tell(const Listeners& all, const SoundEvent& e) {
    // A listener may remove itself while it is told.
    auto snapshot = all.byId;
    // Walking the copy also means that a listener removed by an earlier one in this round is still
    // called once more.
    for (auto& [id, l] : snapshot) l(e);
}
}  // namespace

AudioBackend& audioBackend() { return installed ? *installed : nullAudioBackend(); }
void setAudioBackend(AudioBackend* backend) {
    installed = backend;
    ++epoch;
}

std::uint64_t audioBackendEpoch() { return epoch; }

int addSoundListener(SoundListener l) { return add(listeners(), std::move(l)); }
void removeSoundListener(int id) { listeners().byId.erase(id); }
void notifySound(const SoundEvent& e) { tell(listeners(), e); }

int addVolumeListener(SoundListener l) { return add(volumeListeners(), std::move(l)); }
void removeVolumeListener(int id) { volumeListeners().byId.erase(id); }
void notifyVolume(const SoundEvent& e) { tell(volumeListeners(), e); }

}  // namespace engine
