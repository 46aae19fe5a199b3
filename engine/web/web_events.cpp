/*
 * Puts browser keys and touches into the engine's terms and holds them until a frame takes them.
 * The finger calls decide from finger_ and others_ which finger drives the pointer, and push onto
 * the same queue as keys, mouse and wheel. apply replays that queue in order, so a press and
 * release between two frames both reach Input.
 */
#include "engine/web/web_events.h"

namespace engine {

// The second spellings are those of older browsers.
std::optional<KeyId> keyForDomKey(const std::string& key) {
    if (key == "ArrowLeft" || key == "Left") return KeyId{Key::left};
    if (key == "ArrowRight" || key == "Right") return KeyId{Key::right};
    if (key == "ArrowUp" || key == "Up") return KeyId{Key::up};
    if (key == "ArrowDown" || key == "Down") return KeyId{Key::down};
    if (key == " " || key == "Spacebar") return KeyId{Key::space};
    if (key == "Escape" || key == "Esc") return KeyId{Key::escape};
    if (key == "Enter") return KeyId{Key::enter};
    if (key == "Backspace") return KeyId{Key::backspace};
    if (key == "Delete" || key == "Del") return KeyId{Key::del};
    if (key == "Home") return KeyId{Key::home};
    if (key == "End") return KeyId{Key::end};
    if (key == "Tab") return KeyId{Key::tab};
    if (key == "F11") return KeyId{Key::f11};
    // A held Shift makes "A" of the same key; the game knows letters by the key, not the case.
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') return KeyId{Key::letter, c};
    }
    // Digits, punctuation and letters such as "ş" end here; they can still reach a field as typed
    // text.
    return std::nullopt;
}

void WebEventQueue::fingerDown(long finger, Vec2 at) {
    // A finger is either the pointer or in others_, never both, so a repeated start is ignored. If
    // 1 and 2 go down, 1 lifts and 3 goes down, 3 becomes the pointer while 2 stays an other
    // finger.
    if (finger_ == finger || others_.count(finger)) return;
    if (!finger_) {
        finger_ = finger;
        push({WebEvent::pointerDown, {}, 0, {}, at, 0});
        return;
    }
    others_.insert(finger);
    push({WebEvent::otherDown, {}, static_cast<int>(finger), {}, at, 0});
}

void WebEventQueue::fingerMove(long finger, Vec2 at) {
    // Moves of other fingers are dropped; only their press and lift are reported.
    if (finger_ == finger) push({WebEvent::pointerMove, {}, 0, {}, at, 0});
}

void WebEventQueue::fingerUp(long finger, Vec2 at) {
    // erase returns how many it removed, so this both tests for an other finger and forgets it. A
    // finger known to neither place falls through and queues nothing.
    if (others_.erase(finger)) {
        push({WebEvent::otherUp, {}, static_cast<int>(finger), {}, at, 0});
        return;
    }
    if (finger_ != finger) return;
    finger_.reset();
    push({WebEvent::pointerUp, {}, 0, {}, at, 0});
}

void WebEventQueue::apply(Input& input) {
    for (const WebEvent& e : events_) {
        switch (e.kind) {
            case WebEvent::keyDown:
                input.keyDown(e.key);
                break;
            case WebEvent::keyUp:
                input.keyUp(e.key);
                break;
            case WebEvent::typed:
                input.textTyped(e.text);
                break;
            case WebEvent::pointerDown:
                input.pointerDown(e.at);
                break;
            case WebEvent::pointerMove:
                input.pointerMove(e.at);
                break;
            case WebEvent::pointerUp:
                input.pointerUp(e.at);
                break;
            case WebEvent::wheel:
                input.wheel(e.notches);
                break;
            case WebEvent::otherDown:
                input.otherFingerDown(e.finger, e.at);
                break;
            case WebEvent::otherUp:
                input.otherFingerUp(e.finger, e.at);
                break;
        }
    }
    events_.clear();
}

}  // namespace engine
