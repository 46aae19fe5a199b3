#include "engine/ui/key_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/io/platform.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Controls whose centres lie closer than this up or down share a row of the reading order.
constexpr float rowSlack = 40;
// Panels open over panels only a few deep; older openers than these are long gone.
constexpr std::size_t maxOpeners = 16;

bool isCancel(const GameObject& o) {
    for (auto* b : o.getComponents<Button>())
        if (b->enabled && b->cancel) return true;
    return false;
}

bool pressable(const GameObject& o) {
    for (auto* b : o.getComponents<Button>())
        if (b->enabled) return b->interactable;
    return true;
}

void readingOrder(std::vector<GameObject*>& controls) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](GameObject* a, GameObject* b) { return uiBox(*a).center.y < uiBox(*b).center.y; });
    for (std::size_t row = 0; row < controls.size();) {
        const float top = uiBox(*controls[row]).center.y;
        std::size_t end = row + 1;
        while (end < controls.size() && uiBox(*controls[end]).center.y - top < rowSlack) ++end;
        std::stable_sort(controls.begin() + static_cast<std::ptrdiff_t>(row),
                         controls.begin() + static_cast<std::ptrdiff_t>(end),
                         [](GameObject* a, GameObject* b) { return uiBox(*a).center.x < uiBox(*b).center.x; });
        row = end;
    }
}

// The nearest control the arrow points to: far along the way counts less than far to the side,
// so the one straight ahead wins over a nearer one off to a corner. Those within 45 degrees of
// the way come first; one further off only when nothing else lies that way. A control whose
// middle is not past this one's edge is beside it, not that way: a tab a little lower in the same
// row is not "down".
GameObject* nearestToward(GameObject* from, Vec2 way, const std::vector<GameObject*>& reach) {
    const Vec2 at = uiBox(*from).center;
    const Vec2 size = uiBox(*from).size;
    const float edge = std::fabs(way.x) * size.x / 2 + std::fabs(way.y) * size.y / 2;
    GameObject* best = nullptr;
    bool bestInCone = false;
    float bestScore = 0;
    for (GameObject* c : reach) {
        if (c == from) continue;
        const Vec2 d = uiBox(*c).center - at;
        const float along = d.x * way.x + d.y * way.y;
        if (along < std::max(edge, 1.f)) continue;
        const float aside = std::fabs(d.x * way.y - d.y * way.x);
        const bool inCone = aside <= along;
        const float score = along + 2 * aside;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = c;
            bestInCone = inCone;
            bestScore = score;
        }
    }
    return best;
}

bool contains(const std::vector<GameObject*>& list, const GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

GameObject* KeyFocus::shown() const {
    if (!ringShown_) return nullptr;
    GameObject* f = focus_.get();
    return f && f->activeInHierarchy() ? f : nullptr;
}

std::vector<GameObject*> KeyFocus::reachable(const UiSystem& ui) const {
    std::vector<GameObject*> out;
    for (GameObject* o : uiDrawOrder(gameObject().scene())) {
        if (!UiSystem::isControl(*o) || !pressable(*o)) continue;
        const UiBox box = uiBox(*o);
        // What a click on its middle would reach: nothing lies over it.
        if (box.visible() && ui.controlAt(box.center) == o) out.push_back(o);
    }
    readingOrder(out);
    return out;
}

bool KeyFocus::key(const KeyId& k, UiSystem& ui) {
    const bool navigation = k.key == Key::tab || k.key == Key::up || k.key == Key::down || k.key == Key::left ||
                            k.key == Key::right || k.key == Key::enter || k.key == Key::space;
    const std::vector<GameObject*> reach = reachable(ui);
    if (k.key == Key::escape) {
        for (GameObject* c : reach)
            if (isCancel(*c)) {
                ringShown_ = true;
                ui.activate(*c);
                return true;
            }
        return false;
    }
    if (!navigation) return false;
    GameObject* at = focus_.get();
    if (!at || !contains(reach, at)) {
        at = nextPlace(reach);
        moveTo(at, ui);
    }
    if (!ringShown_) {
        // A child coming from the mouse first sees where the keys are.
        ringShown_ = true;
        moveTo(at, ui);
        return true;
    }
    if (!at) return true;
    if (k.key == Key::enter || k.key == Key::space) {
        ui.activate(*at);
        return true;
    }
    GameObject* to = nullptr;
    if (k.key == Key::tab) {
        auto it = std::find(reach.begin(), reach.end(), at);
        to = ++it == reach.end() ? reach.front() : *it;
    } else {
        const Vec2 way = k.key == Key::up     ? Vec2{0, -1}
                         : k.key == Key::down ? Vec2{0, 1}
                         : k.key == Key::left ? Vec2{-1, 0}
                                              : Vec2{1, 0};
        to = nearestToward(at, way, reach);
    }
    if (to) moveTo(to, ui);
    return true;
}

void KeyFocus::pointerPressed(GameObject* control) {
    ringShown_ = false;
    if (control) focus_ = control;
}

void KeyFocus::follow(UiSystem& ui) {
    if (!started_) {
        started_ = true;
        // A finger comes first there: a ring round a button nobody chose would only puzzle.
        ringShown_ = !isMobile();
    }
    // A field the pointer started editing is where Tab goes on from.
    if (InputField* f = ui.focusedField(); f && &f->gameObject() != focus_.get()) focus_ = &f->gameObject();
    const std::vector<GameObject*> reach = reachable(ui);
    GameObject* at = focus_.get();
    if (at && !contains(reach, at)) {
        // Covered by a panel, or hidden with the screen it was on (the menu under the style panel).
        if (openers_.empty() || openers_.back().get() != at) openers_.push_back(at);
        if (openers_.size() > maxOpeners) openers_.erase(openers_.begin());
        moveTo(nextPlace(reach), ui);
    }
    if (!focus_.get()) moveTo(nextPlace(reach), ui);
    placeRing();
}

GameObject* KeyFocus::nextPlace(const std::vector<GameObject*>& reach) {
    // Back to what opened the panel that has just closed: the latest of them on show again.
    for (std::size_t i = openers_.size(); i-- > 0;) {
        GameObject* o = openers_[i].get();
        if (o && contains(reach, o)) {
            openers_.resize(i);
            return o;
        }
    }
    for (const ObjectRef& first : firstFocus)
        if (first && contains(reach, first.get())) return first.get();
    for (GameObject* c : reach)
        if (!isCancel(*c)) return c;
    return reach.empty() ? nullptr : reach.front();
}

void KeyFocus::moveTo(GameObject* control, UiSystem& ui) {
    focus_ = control;
    InputField* field = control ? control->getComponent<InputField>() : nullptr;
    // The ring on a field is a caret in it: the keys type there at once. Not while the ring is
    // hidden: a phone would bring up its keyboard for a field nobody chose.
    if (ringShown_) ui.editField(field);
}

void KeyFocus::placeRing() {
    if (!ring) return;
    GameObject* over = shown();
    if (ring->activeSelf() != (over != nullptr)) ring->setActive(over != nullptr);
    if (!over) return;
    const UiBox box = uiBox(*over);
    const Vec2 around{box.size.x + 2 * margin, box.size.y + 2 * margin};
    ring->setPosition({box.center.x, box.center.y, 0});
    ring->setSize(around);
    for (GameObject* edge : ring->children()) edge->setSize(around);
}

}  // namespace engine
