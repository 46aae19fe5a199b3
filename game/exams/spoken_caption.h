#pragma once
// The words of an explanation still being read after its exam panel closed: the child walks on
// while the voice finishes, and a child who cannot hear it reads it here. Shown while the voice
// plays and no exam panel covers the screen (the panel shows the same words itself).
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class UiText;
}  // namespace engine

class SpokenCaption : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> voice;
    engine::ObjectRef plate;  // the caption's backing, with `text` on it
    engine::Ref<engine::UiText> text;
    std::vector<engine::ObjectRef> panels;

    void awake() override;
    void update() override;
    // The voice has just begun to read `words`.
    void say(const std::string& words);

private:
    void show(bool on);
    bool shown_ = false;
};
