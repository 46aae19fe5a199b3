/*
 * Turns a frame's pointer, finger and keyboard input into presses, releases, clicks and edits on
 * the scene's UI objects. frameInput() takes the main pointer first, then the other fingers, then
 * the keyboard, and last tells the platform about the field being edited. press() stores in a
 * Pointer the object that got the pointer-down and the control under it; release() uses both to
 * send the pointer-up and to decide whether this was a click. Callbacks may hide or destroy
 * objects, so they are remembered as ObjectRef and checked again.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/input.h"
#include "engine/core/text_entry.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

bool handles(const PointerHandler& h) {
    auto* b = dynamic_cast<const Behaviour*>(&h);
    return !b || b->enabled;
}

std::vector<PointerHandler*> handlersOn(const GameObject& o) {
    auto all = o.getComponents<PointerHandler>();
    std::erase_if(all, [](PointerHandler* h) { return !handles(*h); });
    return all;
}

std::vector<PointerEvents*> eventsOn(const GameObject& o) {
    auto all = o.getComponents<PointerEvents>();
    std::erase_if(all, [](PointerEvents* e) { return !e->enabled; });
    return all;
}

bool hasPointerListeners(const GameObject& o) { return !eventsOn(o).empty() || !handlersOn(o).empty(); }

Button* enabledButton(const GameObject& o) {
    for (auto* b : o.getComponents<Button>())
        if (b->enabled) return b;
    return nullptr;
}

// An object that draws nothing still takes hits when it is a control or listens to the pointer; a
// plain picture or label needs raycastTarget.
bool takesHits(const GameObject& o) {
    for (auto* i : o.getComponents<UiImage>())
        if (i->enabled && i->raycastTarget) return true;
    for (auto* t : o.getComponents<UiText>())
        if (t->enabled && t->raycastTarget) return true;
    return UiSystem::isControl(o) || hasPointerListeners(o);
}

// Handlers are behaviours in the game; a bare one is named by its own type.
template <class F>
void guardedHandler(PointerHandler& h, const char* callback, F&& body) {
    if (auto* c = dynamic_cast<Component*>(&h))
        guarded(*c, callback, body);
    else
        guarded(typeName(typeid(h)), callback, nullptr, body);
}

bool isScrollView(const GameObject& o) {
    for (auto* v : o.getComponents<ScrollView>())
        if (v->enabled) return true;
    return false;
}

template <class Pred>
GameObject* selfOrAncestor(GameObject* o, Pred pred) {
    for (; o; o = o->parent())
        if (pred(*o)) return o;
    return nullptr;
}

}  // namespace

// A disabled Button does not count, so a search for the control goes on to its ancestors. An
// enabled one that is not interactable does count, and so can swallow its click.
bool UiSystem::isControl(const GameObject& o) {
    return enabledButton(o) || o.getComponent<Toggle>() || o.getComponent<InputField>();
}

GameObject* UiSystem::controlAt(Vec2 p) const { return selfOrAncestor(hitTest(p), isControl); }

// The first enabled one on a live, active object wins. Look it up again after anything that may
// run actions.
KeyFocus* UiSystem::keyFocus() const {
    for (const auto& o : scene_.objects())
        if (o->activeInHierarchy() && !o->isDestroyed())
            if (auto* k = o->getComponent<KeyFocus>(); k && k->enabled) return k;
    return nullptr;
}

GameObject* UiSystem::hitTest(Vec2 p) const {
    // Drawn from back to front, so walking the order backwards meets the topmost object first.
    auto order = uiDrawOrder(scene_);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (takesHits(**it) && uiBox(**it).rect().contains(p) && uiShownAt(**it, p)) return *it;
    return nullptr;
}

InputField* UiSystem::focusedField() const {
    GameObject* o = focused_.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    InputField* f = o->getComponent<InputField>();
    return f && f->isFocused() ? f : nullptr;
}

namespace {

TextEntry entryFor(const InputField& f) {
    Rect r = uiBox(f.gameObject()).rect();
    return {{r.x, r.y}, {r.w, r.h}, f.password, f.text()};
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    finder_ = setTextFieldFinder([this](Vec2 p) -> std::optional<TextEntry> {
        // As a press and release at p would go: the control under it, if it is a field.
        GameObject* control = selfOrAncestor(hitTest(p), isControl);
        InputField* f = control ? control->getComponent<InputField>() : nullptr;
        if (!f) return std::nullopt;
        return entryFor(*f);
    });
}

UiSystem::~UiSystem() {
    clearTextFieldFinder(finder_);
    setTextEntry(std::nullopt);
}

// The keyboard comes after the pointer, so text typed in the frame of a click goes to the field
// that click focused. Publishing comes last, to report the focus and text as they ended up.
void UiSystem::frameInput() {
    primaryInput();
    otherFingers();
    type();
    publishEntry();
}

void UiSystem::publishEntry() {
    InputField* f = focusedField();
    if (f)
        setTextEntry(entryFor(*f));
    else if (textEntry())
        setTextEntry(std::nullopt);
}

void UiSystem::primaryInput() {
    const Input& in = input();
    Vec2 p = in.pointerPosition();
    bool pressed = in.pointerPressedThisFrame();
    bool released = in.pointerReleasedThisFrame();
    if (primary_.down) notePointer(primary_, p);
    if (pressed && released) {
        // A quick tap or a double tap within one frame: which change came first follows from
        // whether the pointer was down before, and a third one from whether it is down now.
        bool held = in.pointerHeld();
        // Down before and up now means release, press, release; still down now means release,
        // press.
        if (primary_.down) {
            release(primary_, p);
            press(primary_, p, true);
            if (!held) release(primary_, p);
        } else {
            // Up before: press, release, and a second press if the pointer is down at the end.
            press(primary_, p, true);
            release(primary_, p);
            if (held) press(primary_, p, true);
        }
    } else if (pressed) {
        press(primary_, p, true);
    } else if (released) {
        release(primary_, p);
    }
}

void UiSystem::otherFingers() {
    for (const Finger& f : input().otherFingers()) {
        if (f.down) {
            press(fingers_[f.id], f.at, false);
            continue;
        }
        auto it = fingers_.find(f.id);
        if (it == fingers_.end()) continue;
        // Copied and erased first, so that callbacks run by release() find the entry already gone.
        // The copy is not primary_, which is how click() knows to leave input fields alone.
        Pointer ptr = it->second;
        fingers_.erase(it);
        release(ptr, f.at);
    }
}

void UiSystem::press(Pointer& ptr, Vec2 p, bool primary) {
    // A press whose release never came through must still end for whoever got it.
    if (ptr.down) release(ptr, p);
    ptr.down = true;
    ptr.pressedAt = p;
    ptr.movedFar = false;
    GameObject* hit = hitTest(p);
    GameObject* control = selfOrAncestor(hit, isControl);
    if (primary) {
        // A press on a child of the focused field finds the same control and keeps the edit; a
        // press on empty screen gives a null control and ends it.
        if (InputField* f = focusedField(); f && control != &f->gameObject()) setFocus(nullptr);
        if (KeyFocus* keys = keyFocus()) keys->pointerPressed(control);
    }

    ptr.pressedControl = control;
    if (control)
        if (Button* b = enabledButton(*control)) b->pressed_ = true;

    // Sought separately from the control: a press on a button inside a ScrollView marks the button
    // pressed and also reaches the view, unless something nearer listens.
    GameObject* target = selfOrAncestor(hit, hasPointerListeners);
    ptr.target = target;
    if (!target) return;
    for (auto* pe : eventsOn(*target)) {
        if (target->isDestroyed()) return;
        invokeAll(pe->pointerDown);
    }
    for (auto* h : handlersOn(*target)) {
        if (target->isDestroyed() || !target->activeInHierarchy()) return;
        guardedHandler(*h, "onPointerDown", [&] { h->onPointerDown(p); });
    }
}

void UiSystem::notePointer(Pointer& ptr, Vec2 p) {
    Vec2 d = p - ptr.pressedAt;
    // Squares are compared: with a slop of 10, a move of 6 by 8 gives 100 and is still a tap,
    // while 8 by 8 gives 128 and is far. Coming back does not clear the flag; only the next press
    // does.
    if (d.x * d.x + d.y * d.y > dragSlop * dragSlop) ptr.movedFar = true;
}

void UiSystem::release(Pointer& ptr, Vec2 p) {
    notePointer(ptr, p);
    // Must be worked out before pressedControl is cleared below.
    bool dragged = ptr.movedFar && selfOrAncestor(ptr.pressedControl.get(), isScrollView);
    ptr.down = false;
    // Looked up before any pointer-up callback runs, so the click is judged by what lay under the
    // pointer at the release.
    GameObject* hit = hitTest(p);
    GameObject* control = selfOrAncestor(hit, isControl);
    GameObject* pressedControl = ptr.pressedControl.get();
    GameObject* target = ptr.target.get();
    ptr.pressedControl = {};
    ptr.target = {};
    // Clears every Button, not just an enabled one: it may have been disabled while held, and
    // would otherwise keep pressed_ set.
    if (pressedControl)
        for (auto* b : pressedControl->getComponents<Button>()) b->pressed_ = false;

    if (target && target->activeInHierarchy()) {
        for (auto* pe : eventsOn(*target)) {
            if (target->isDestroyed()) break;
            invokeAll(pe->pointerUp);
        }
        for (auto* h : handlersOn(*target)) {
            if (target->isDestroyed() || !target->activeInHierarchy()) break;
            guardedHandler(*h, "onPointerUp", [&] { h->onPointerUp(p); });
        }
    }
    // A pointer-up handler may have hidden the control (a piece closing its panel).
    if (control && control == pressedControl && !dragged && control->activeInHierarchy() && !control->isDestroyed())
        click(*control, &ptr == &primary_);
}

void UiSystem::click(GameObject& control, bool primary) {
    if (Button* b = enabledButton(control)) {
        // A Button decides alone: even when it is not interactable, a Toggle on the same object
        // does not flip.
        if (b->interactable) invokeAll(b->onClick);
        return;
    }
    if (Toggle* t = control.getComponent<Toggle>()) {
        t->setIsOn(!t->isOn());
        return;
    }
    if (InputField* f = control.getComponent<InputField>(); f && primary) setFocus(f);
}

void UiSystem::setFocus(InputField* field) {
    InputField* old = focusedField();
    if (old == field) return;
    // Cleared before endEdit(), so whatever that sets off sees no focused field and cannot end the
    // same edit twice.
    focused_ = {};
    if (old) old->endEdit();
    if (!field) return;
    focused_ = &field->gameObject();
    field->focus();
}

void UiSystem::type() {
    const Input& in = input();
    // The frame's text goes in before its keys: "ab" and Backspace in one frame leave "a".
    if (InputField* f = focusedField(); f && !in.typedText().empty()) f->typeText(in.typedText());
    KeyFocus* keys = keyFocus();
    for (const KeyId& k : in.keysPressedInOrder()) {
        // Each call may run designer actions that hide or destroy the field, or the ring's owner.
        InputField* f = focusedField();
        if (f && editKey(*f, k)) continue;
        keys = keyFocus();
        if (keys) keys->key(k, *this);
    }
    if ((keys = keyFocus())) keys->follow(*this);
}

bool UiSystem::editKey(InputField& f, const KeyId& k) {
    switch (k.key) {
        case Key::backspace:
            f.deleteBeforeCaret();
            return true;
        case Key::del:
            f.deleteAfterCaret();
            return true;
        case Key::left:
            f.moveCaret(-1);
            return true;
        case Key::right:
            f.moveCaret(1);
            return true;
        case Key::home:
            f.caretHome();
            return true;
        case Key::end:
            f.caretEnd();
            return true;
        case Key::enter:
            // The focus is given up first, so later keys of this frame go to the KeyFocus, and an
            // edit that submit() starts elsewhere is not undone.
            focused_ = {};
            f.submit();
            return true;
        case Key::space:
        case Key::letter:
            return true;  // typed: they came as text
        default:
            // Relies on the order of the Key enumeration: digit0 and whatever follows it are kept
            // from the KeyFocus, while earlier keys not named above are left to it.
            return static_cast<int>(k.key) >= static_cast<int>(Key::digit0);
    }
}

}  // namespace engine
