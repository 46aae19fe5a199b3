#include "engine/audio/audio_backend.h"

#include <map>

#include "engine/audio/null_audio_backend.h"

namespace engine {

namespace {
AudioBackend* installed = nullptr;
std::uint64_t epoch = 1;

struct Listeners {
    std::map<int, SoundListener> byId;
    int next = 1;
};
Listeners& listeners() {
    static Listeners l;
    return l;
}
}  // namespace

AudioBackend& audioBackend() { return installed ? *installed : nullAudioBackend(); }
void setAudioBackend(AudioBackend* backend) {
    installed = backend;
    ++epoch;
}

std::uint64_t audioBackendEpoch() { return epoch; }

int addSoundListener(SoundListener l) {
    Listeners& all = listeners();
    all.byId[all.next] = std::move(l);
    return all.next++;
}

void removeSoundListener(int id) { listeners().byId.erase(id); }

void notifySound(const SoundEvent& e) {
    // A listener may remove itself while it is told.
    auto snapshot = listeners().byId;
    for (auto& [id, l] : snapshot) l(e);
}

}  // namespace engine
