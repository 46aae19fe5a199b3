#include "game/menu/character_style.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"
#include "game/menu/player_elements.h"
#include "game/menu/ui_manager.h"

namespace {
const bool registered = engine::registerComponent<CharacterStyle>("CharacterStyle", [](auto& t) {
    t.field("clothSprite", &CharacterStyle::clothSprite);
    t.field("bodySprite", &CharacterStyle::bodySprite);
    t.field("hairSprite", &CharacterStyle::hairSprite);
    // Stepping walks a list from its first entry to its last and back: it needs two. Left out, the
    // colours are the scene's PlayerElements', the ones the level paints with.
    t.field("bodyColorList", &CharacterStyle::bodyColorList, engine::ListLength{2});
    t.field("hairColorList", &CharacterStyle::hairColorList, engine::ListLength{2});
    t.field("clothList", &CharacterStyle::clothList);
    t.method("changeGender", &CharacterStyle::changeGender);
    t.method("setCharacterElementControl", &CharacterStyle::setCharacterElementControl);
    t.method("changeCharacterElement", &CharacterStyle::changeCharacterElement);
    t.method("saveStyle", &CharacterStyle::saveStyle);
});
const engine::StaticReset reset{[] { CharacterStyle::resetStatics(); }};
constexpr int clickSound = 1;

const char* keyOf(int element) {
    switch (element) {
        case CharacterStyle::cloth:
            return SavedState::cloth;
        case CharacterStyle::body:
            return SavedState::body;
        case CharacterStyle::hair:
            return SavedState::hair;
        default:
            return nullptr;
    }
}
}  // namespace

void CharacterStyle::resetStatics() {
    _index = 0;
    _bufferIndex = 0;
    _elementIndex = cloth;
    _arraySize = 0;
    _styleStatment.clear();
}

void CharacterStyle::start() {
    _elementIndex = cloth;
    _styleStatment = SavedState::cloth;
    takeSharedColours();
}

void CharacterStyle::takeSharedColours() {
    if (!PlayerElements::instance) return;
    if (bodyColorList.empty()) bodyColorList = PlayerElements::instance->bodyColorList;
    if (hairColorList.empty()) hairColorList = PlayerElements::instance->hairColorList;
}

void CharacterStyle::changeGender(int index) {
    const std::vector<PlayerElement>& genders = PlayerElements::instance->playerList;
    if (index < 0 || static_cast<std::size_t>(index) >= genders.size()) {
        engine::log("changeGender: no gender " + std::to_string(index) + " on the style panel");
        return;
    }
    engine::settings().setInt(SavedState::gender, index);
    engine::log("selected gender : " + std::to_string(engine::settings().getInt(SavedState::gender)));
    const PlayerElement& p = genders[static_cast<std::size_t>(index)];
    clothSprite->sprite = p.clothSprite;
    bodySprite->sprite = p.bodySprite;
    // Hair is drawn per gender too (the colour tint stays); a set without it keeps the drawing's.
    if (p.hairSprite) hairSprite->sprite = p.hairSprite;
    clothList = p.clothList;
    // The new gender is shown in its first clothes. While the clothes are being edited that is
    // simply the position the next step starts from; while a colour is, the colour's position
    // stays the child's and the clothes' is stored here, or the level would dress the new gender
    // in the old gender's clothes number.
    if (_elementIndex == cloth) {
        _index = 0;
        _arraySize = listSize(cloth);
        changerButtonStatus();
    } else {
        engine::settings().setInt(SavedState::cloth, 0);
    }
}

void CharacterStyle::setCharacterElementControl(int elementIndex) {
    saveStyle();
    const char* key = keyOf(elementIndex);
    if (!key) return;
    _styleStatment = key;
    _elementIndex = elementIndex;
    // The preview already shows the stored entry of this element: stepping goes on from there, and
    // leaving the menu untouched stores what is shown, not the list's first entry.
    _index = storedPosition(elementIndex);
    _bufferIndex = _index;
    _arraySize = listSize(elementIndex);
    changerButtonStatus();
}

void CharacterStyle::changeCharacterElement(int index) {
    SoundManager::instance->playSound(clickSound, false);
    switch (_elementIndex) {
        case cloth:
            selectElement(listSize(cloth), index, cloth);
            changeCloth(_index);
            break;
        case body:
            selectElement(listSize(body), index, body);
            changeBodyColor(_index);
            break;
        case hair:
            selectElement(listSize(hair), index, hair);
            changeHair(_index);
            break;
        default:
            break;
    }
}

void CharacterStyle::saveStyle() {
    if (_styleStatment.empty()) return;
    engine::log("saved index : " + _styleStatment + "  " + std::to_string(_index));
    engine::settings().setInt(_styleStatment, _index);
}

void CharacterStyle::showStoredStyle() {
    takeSharedColours();
    _elementIndex = cloth;
    _styleStatment = SavedState::cloth;
    int gender = engine::settings().getInt(SavedState::gender);
    if (gender < 0 || static_cast<std::size_t>(gender) >= PlayerElements::instance->playerList.size()) {
        engine::log("stored gender " + std::to_string(gender) + " is none of the menu's; the girl is shown");
        gender = 0;
    }
    // Stores the gender again: a bad stored one is mended for the level too.
    changeGender(gender);
    _index = storedPosition(cloth);
    _bufferIndex = _index;
    _arraySize = listSize(cloth);
    changeCloth(_index);
    changeBodyColor(storedPosition(body));
    changeHair(storedPosition(hair));
    changerButtonStatus();
}

void CharacterStyle::selectElement(int arraySize, int index, characterElement /*element*/) {
    engine::log("selectElement : " + std::to_string(index));
    if (arraySize < 2) {
        // Nothing to step to; both buttons go dark below.
        _index = 0;
    } else if (_index < arraySize - 1) {
        _bufferIndex += index;
        if (_bufferIndex < 0) {
            _bufferIndex = 0;
        } else {
            _index += index;
            _bufferIndex = _index;
        }
    } else {
        _index = arraySize - 2;
    }
    _arraySize = arraySize;
    changerButtonStatus();
}

void CharacterStyle::changerButtonStatus() {
    UIManager::instance->setVisibleCharacterStyleNextBut(_index < _arraySize - 1);
    UIManager::instance->setVisibleCharacterStylePreBut(_index > 0);
}

void CharacterStyle::changeCloth(int index) {
    engine::log("changeCloth " + std::to_string(index));
    if (index >= 0 && index < listSize(cloth)) clothSprite->sprite = clothList[static_cast<std::size_t>(index)];
}

void CharacterStyle::changeBodyColor(int index) {
    engine::log("changeBodyColor " + std::to_string(index));
    if (index >= 0 && index < listSize(body)) bodySprite->color = bodyColorList[static_cast<std::size_t>(index)];
}

void CharacterStyle::changeHair(int index) {
    engine::log("changeHair " + std::to_string(index));
    if (index >= 0 && index < listSize(hair)) hairSprite->color = hairColorList[static_cast<std::size_t>(index)];
}

int CharacterStyle::listSize(int element) const {
    switch (element) {
        case cloth:
            return static_cast<int>(clothList.size());
        case body:
            return static_cast<int>(bodyColorList.size());
        case hair:
            return static_cast<int>(hairColorList.size());
        default:
            return 0;
    }
}

int CharacterStyle::storedPosition(int element) const {
    const int stored = engine::settings().getInt(keyOf(element));
    if (stored >= 0 && stored < listSize(element)) return stored;
    engine::log(std::string("stored ") + keyOf(element) + " " + std::to_string(stored) +
                " is not on the style panel's list; its first entry is shown");
    return 0;
}
