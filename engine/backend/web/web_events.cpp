/*
 * Turns what the browser's handlers report into an ordered queue, and drains that queue into Input
 * once a frame. Handlers add through push, directly or by way of the finger and text methods,
 * which first decide what a touch or a text change amounts to. Pads bypass the queue: each frame's
 * samples are compared with those of the frame before, and the differences go straight to Input.
 */
#include "engine/backend/web/web_events.h"

#include <utility>

namespace engine {

// Gives nullopt for a name without a key here, which onKey uses to leave such keys to the browser.
// A letter outside ASCII, such as "ç", is two bytes long and gets no key, though onKey still
// queues it as typed text.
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
        if (c >= '0' && c <= '9') return KeyId{digitKey(c - '0')};
    }
    return std::nullopt;
}

void WebEventQueue::push(WebEvent e) {
    // Tracks keys as queued, not as fed to Input, so pageHidden can also release a key whose press
    // is still waiting.
    if (e.kind == WebEvent::keyDown) keysDown_.insert(e.key);
    if (e.kind == WebEvent::keyUp) keysDown_.erase(e.key);
    events_.push_back(std::move(e));
}

void WebEventQueue::pageHidden() {
    // A copy, because push erases each released key from keysDown_ and would invalidate an
    // iterator into it.
    const std::set<KeyId> held = keysDown_;
    for (const KeyId& k : held) push({WebEvent::keyUp, k, 0, {}, {}, 0});
    push({WebEvent::hidden, {}, 0, {}, {}, 0});
}

void WebEventQueue::fingerDown(long finger, Vec2 at) {
    // A finger already known is ignored, so a repeated start cannot press twice.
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
    // Moves of the other fingers are dropped; they report only their press and lift.
    if (finger_ == finger) push({WebEvent::pointerMove, {}, 0, {}, at, 0});
}

bool WebEventQueue::fingerUp(long finger, Vec2 at) {
    if (others_.erase(finger)) {
        push({WebEvent::otherUp, {}, static_cast<int>(finger), {}, at, 0});
        return false;
    }
    if (finger_ != finger) return false;
    // The next new finger becomes the pointer, even with others still down: after 1 and 2 go down
    // and 1 lifts, a third finger drives the pointer while 2 stays an other.
    finger_.reset();
    push({WebEvent::pointerUp, {}, 0, {}, at, 0});
    return true;
}

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void WebEventQueue::textChanged(const std::string& before, const std::string& after) {
    // Whole characters in common at the start; everything of `before` past them is taken back
    // one character at a time, and the rest of `after` is typed.
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    // Steps back when the common part ends inside a UTF-8 character. "é" (C3 A9) and "è" (C3 A8)
    // share one byte, but same returns to 0, so the whole letter is taken back and typed anew.
    while (same > 0 && ((same < before.size() && continuationByte(before[same])) ||
                        (same < after.size() && continuationByte(after[same]))))
        --same;
    // From "helo" to "hello", same is 3: one backspace removes the "o", then "lo" is typed.
    for (std::size_t at = same; at < before.size();) {
        do ++at;
        while (at < before.size() && continuationByte(before[at]));
        push({WebEvent::keyDown, {Key::backspace}, 0, {}, {}, 0});
        push({WebEvent::keyUp, {Key::backspace}, 0, {}, {}, 0});
    }
    if (same < after.size()) push({WebEvent::typed, {}, 0, after.substr(same), {}, 0});
}

namespace {

// Only the press counts; a backspace's release may share a frame with typed text.
bool isBackspace(const WebEvent& e) { return e.kind == WebEvent::keyDown && e.key.key == Key::backspace; }

}  // namespace

// followTextEntry asks this before it treats a field that differs from the box as changed on its
// own; while typing waits, the difference is just text not yet fed.
bool WebEventQueue::textWaiting() const {
    for (const WebEvent& e : events_)
        if (e.kind == WebEvent::typed || isBackspace(e)) return true;
    return false;
}

void WebEventQueue::apply(Input& input) {
    bool typed = false, backspaced = false;
    std::size_t i = 0;
    for (; i < events_.size(); ++i) {
        const WebEvent& e = events_[i];
        // Tested before the flags take in this event, so the first event never stops the loop and
        // a queue with anything in it always shrinks. With backspace down, backspace up and "lo"
        // queued, this call feeds two and the next feeds "lo".
        if ((e.kind == WebEvent::typed && backspaced) || (isBackspace(e) && typed)) break;
        typed = typed || e.kind == WebEvent::typed;
        backspaced = backspaced || isBackspace(e);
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
            case WebEvent::hidden:
                input.focusLost();
                break;
        }
    }
    // Removes just the i events fed; the rest keep their order.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(i));
}

void WebPads::update(const std::vector<WebPadSample>& pads, Input& input) {
    // Buttons sampled but not listed, such as 4 to 7, never reach Input.
    static constexpr std::pair<int, PadButton> standard[] = {
        {0, PadButton::a},         {1, PadButton::b},          {2, PadButton::x},       {3, PadButton::y},
        {8, PadButton::back},      {9, PadButton::start},      {12, PadButton::dpadUp}, {13, PadButton::dpadDown},
        {14, PadButton::dpadLeft}, {15, PadButton::dpadRight},
    };
    std::map<int, Held> now;
    for (const WebPadSample& pad : pads) {
        // A skipped pad stays out of now, so one that was held before is removed below. Of two
        // samples with one index, the first counts.
        if (!pad.standard || now.count(pad.index)) continue;
        auto before = pads_.find(pad.index);
        // A new pad starts from nothing held, so a button already down at first sight counts as a
        // press.
        const Held was = before == pads_.end() ? Held{} : before->second;
        // Presses before the stick, releases after it: a thumb going from the d-pad to the stick
        // within one frame keeps the arrow held rather than letting go and pressing it again.
        for (bool down : {true, false}) {
            for (auto [index, button] : standard) {
                const auto b = static_cast<std::size_t>(index);
                if (pad.buttons[b] == down && was.buttons[b] != down) input.padButton(pad.index, button, down);
            }
            if (down && (pad.stick.x != was.stick.x || pad.stick.y != was.stick.y))
                input.padStick(pad.index, pad.stick);
        }
        now[pad.index] = {pad.buttons, pad.stick};
    }
    // Runs before pads_ is replaced, as it needs the old set; a missing pad is thus reported once.
    // An empty sample list removes every pad.
    for (const auto& [index, held] : pads_)
        if (!now.count(index)) input.padRemoved(index);
    pads_ = std::move(now);
}

}  // namespace engine
