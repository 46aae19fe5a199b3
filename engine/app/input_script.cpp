/*
 * Parses lines of timed input into a queue sorted by time and plays the queue into Input as the
 * run advances. InputScript::parse cuts the text into lines, parseLine turns each into one
 * InputEvent or throws, and add sorts it in. Afterwards feed, called with the current run time,
 * hands over the events that are due and removes them, so a script plays once. The helpers signal
 * a bad word by returning false, parseLine turns that into std::invalid_argument, and parse adds
 * the file name and line number.
 */
#include "engine/app/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/charconv.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Frame times are floats summed into a double: an event at exactly n frames must not slip a frame.
constexpr double timeSlack = 1e-6;

// Splits on runs of whitespace, so columns may be aligned with several spaces. The spacing is
// lost, which is why a text event goes back to the raw line.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts the word only when all of it is a number: "1.5s" stops before the end and fails. The
// isfinite test is needed because from_chars also reads "inf" and "nan", which would break the
// time order and the range checks. On false, out may already be written, so callers must not use
// it.
bool number(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Tries the table first, then single digits, then single letters. Table names match exactly
// ("Left" is unknown), while letters are lowered, so "A" and "a" give the same KeyId. The second
// member is the letter for Key::letter and 0 for the rest.
bool keyNamed(const std::string& name, KeyId& out) {
    struct Named {
        const char* name;
        Key key;
    };
    static const Named names[] = {{"left", Key::left},    {"right", Key::right},         {"up", Key::up},
                                  {"down", Key::down},    {"space", Key::space},         {"escape", Key::escape},
                                  {"return", Key::enter}, {"backspace", Key::backspace}, {"tab", Key::tab},
                                  {"delete", Key::del},   {"home", Key::home},           {"end", Key::end},
                                  {"f11", Key::f11}};
    for (auto& n : names)
        if (name == n.name) {
            out = {n.key, 0};
            return true;
        }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = {digitKey(name[0] - '0'), 0};
        return true;
    }
    // The cast matters: isalpha and tolower are undefined for a negative char, which a byte of a
    // UTF-8 character can be.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        out = {Key::letter, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])))};
        return true;
    }
    return false;
}

bool padButtonNamed(const std::string& name, PadButton& out) {
    struct Named {
        const char* name;
        PadButton button;
    };
    static const Named names[] = {{"a", PadButton::a},           {"b", PadButton::b},
                                  {"x", PadButton::x},           {"y", PadButton::y},
                                  {"back", PadButton::back},     {"start", PadButton::start},
                                  {"up", PadButton::dpadUp},     {"down", PadButton::dpadDown},
                                  {"left", PadButton::dpadLeft}, {"right", PadButton::dpadRight}};
    for (auto& n : names)
        if (name == n.name) {
            out = n.button;
            return true;
        }
    return false;
}

InputEvent parseLine(const std::string& line) {
    std::vector<std::string> w = words(line);
    InputEvent e;
    if (!number(w[0], e.time) || e.time < 0)
        throw std::invalid_argument("expected a time in seconds, found \"" + w[0] + "\"");
    if (w.size() < 2) throw std::invalid_argument("expected an event after the time (key, pointer or text)");
    const std::string& kind = w[1];
    if (kind == "key") {
        if (w.size() != 4) throw std::invalid_argument("expected \"<seconds> key <name> down|up\"");
        if (!keyNamed(w[2], e.key)) throw std::invalid_argument("unknown key \"" + w[2] + "\"");
        if (w[3] == "down")
            e.kind = InputEvent::Kind::keyDown;
        else if (w[3] == "up")
            e.kind = InputEvent::Kind::keyUp;
        else
            throw std::invalid_argument("expected down or up, found \"" + w[3] + "\"");
        return e;
    }
    if (kind == "pointer") {
        if (w.size() != 5) throw std::invalid_argument("expected \"<seconds> pointer <x> <y> down|move|up\"");
        double x = 0, y = 0;
        if (!number(w[2], x) || !number(w[3], y)) throw std::invalid_argument("expected pixel numbers for x and y");
        e.point = {static_cast<float>(x), static_cast<float>(y)};
        if (w[4] == "down")
            e.kind = InputEvent::Kind::pointerDown;
        else if (w[4] == "move")
            e.kind = InputEvent::Kind::pointerMove;
        else if (w[4] == "up")
            e.kind = InputEvent::Kind::pointerUp;
        else
            throw std::invalid_argument("expected down, move or up, found \"" + w[4] + "\"");
        return e;
    }
    if (kind == "pad") {
        // Only a line of five words counts as a stick. "4.5 pad stick 1" has four, so it falls
        // through to the button lookup and is reported as the unknown button "stick".
        if (w.size() == 5 && w[2] == "stick") {
            double x = 0, y = 0;
            if (!number(w[3], x) || !number(w[4], y) || std::abs(x) > 1 || std::abs(y) > 1)
                throw std::invalid_argument("expected stick axes from -1 to 1");
            e.kind = InputEvent::Kind::padStick;
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            return e;
        }
        if (w.size() != 4)
            throw std::invalid_argument(
                "expected \"<seconds> pad <button> down|up\" or \"<seconds> pad stick <x> <y>\"");
        if (!padButtonNamed(w[2], e.button)) throw std::invalid_argument("unknown pad button \"" + w[2] + "\"");
        if (w[3] == "down")
            e.kind = InputEvent::Kind::padDown;
        else if (w[3] == "up")
            e.kind = InputEvent::Kind::padUp;
        else
            throw std::invalid_argument("expected down or up, found \"" + w[3] + "\"");
        return e;
    }
    if (kind == "focus") {
        if (w.size() != 3 || w[2] != "lost") throw std::invalid_argument("expected \"<seconds> focus lost\"");
        e.kind = InputEvent::Kind::focusLost;
        return e;
    }
    if (kind == "text") {
        // The text is the rest of the line after one space: spaces inside it are typed too.
        auto at = line.find("text");
        // Skips the four letters and one space: in "3 text a b" the word is found at 2, so the
        // text starts at 7 and is "a b". The size check covers a line ending right after the word,
        // where substr would throw std::out_of_range, which the handler in parse does not catch.
        std::string text = at + 5 <= line.size() ? line.substr(at + 5) : "";
        if (text.empty()) throw std::invalid_argument("expected the text to type after \"text\"");
        // A text that the filter would change is refused, not typed in altered form.
        if (utf8Printable(text) != text) throw std::invalid_argument("the text is not printable UTF-8");
        e.kind = InputEvent::Kind::text;
        e.text = text;
        return e;
    }
    throw std::invalid_argument("unknown event \"" + kind + "\" (key, pointer, text, pad or focus)");
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and # comments are skipped, so the number in an error is the
        // line's place in the file.
        ++lineNo;
        // getline leaves the '\r' of a Windows line ending. Splitting into words would drop it,
        // but a text event takes the raw rest of the line and would include it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            script.add(parseLine(line.substr(first)));
        } catch (const std::invalid_argument& e) {
            throw InputScriptError(fileName + ":" + std::to_string(lineNo) + ": " + e.what());
        }
    }
    return script;
}

// Walks back from the end past later events only. Adding time 2 to 1, 2, 3 puts it between 2 and
// 3, after its equal. Events that arrive in order need no steps.
void InputScript::add(InputEvent event) {
    lastTime_ = std::max(lastTime_, event.time);
    auto at = events_.end();
    while (at != events_.begin() && std::prev(at)->time > event.time) --at;
    events_.insert(at, std::move(event));
}

// Copies what is still queued in the other script; events it has already fed are gone from its
// queue.
void InputScript::merge(const InputScript& other, double offset) {
    for (InputEvent e : other.events_) {
        e.time += offset;
        add(std::move(e));
    }
}

// One call may deliver several events, so after a long frame a key's down and up can both arrive
// together. With the slack, an event at 0.5 is already due at time 0.4999995.
void InputScript::feed(Input& input, double time) {
    while (!events_.empty() && events_.front().time <= time + timeSlack) {
        const InputEvent& e = events_.front();
        const bool pad = e.kind == InputEvent::Kind::padDown || e.kind == InputEvent::Kind::padUp ||
                         e.kind == InputEvent::Kind::padStick;
        // With a sink set, pad events bypass Input entirely; without one, the switch below sends
        // them to pad 0.
        if (pad && padSink) {
            padSink(e);
            events_.pop_front();
            continue;
        }
        switch (e.kind) {
            case InputEvent::Kind::keyDown:
                input.keyDown(e.key);
                break;
            case InputEvent::Kind::keyUp:
                input.keyUp(e.key);
                break;
            case InputEvent::Kind::pointerDown:
                input.pointerDown(e.point);
                break;
            case InputEvent::Kind::pointerMove:
                input.pointerMove(e.point);
                break;
            case InputEvent::Kind::pointerUp:
                input.pointerUp(e.point);
                break;
            case InputEvent::Kind::text:
                input.textTyped(e.text);
                break;
            case InputEvent::Kind::padDown:
                input.padButton(0, e.button, true);
                break;
            case InputEvent::Kind::padUp:
                input.padButton(0, e.button, false);
                break;
            case InputEvent::Kind::padStick:
                input.padStick(0, e.point);
                break;
            case InputEvent::Kind::focusLost:
                input.focusLost();
                break;
        }
        // Removed only after delivery, because e refers to the element at the front of the queue.
        events_.pop_front();
    }
}

}  // namespace engine
