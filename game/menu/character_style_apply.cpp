/*
 * Turns the stored gender, cloth and colour positions into what the player wears in the level.
 * After a short wait the routine runs applyStyle, which passes each stored number through
 * positionIn before indexing with it. Gender is settled first because it selects the picture set
 * the clothes come from; then the frames go to PlayerAnimation, and the stills and colours to the
 * drawings.
 */
#include "game/menu/character_style_apply.h"

#include <stdexcept>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"
#include "game/menu/player_elements.h"
#include "game/player/player_animation.h"

namespace {

const bool registered = engine::registerRecord<CharacterStyleElements>(
                            "CharacterStyleElements",
                            [](auto& t) {
                                t.field("characterClothsBoy", &CharacterStyleElements::characterClothsBoy);
                                t.field("characterClothsGirl", &CharacterStyleElements::characterClothsGirl);
                            }) &&
                        engine::registerComponent<CharacterStyleApply>("CharacterStyleApply", [](auto& t) {
                            t.field("characterStyleList", &CharacterStyleApply::characterStyleList);
                            t.field("cloth", &CharacterStyleApply::cloth);
                            t.field("body", &CharacterStyleApply::body);
                            t.field("hair", &CharacterStyleApply::hair);
                        });

// A stored position is only as good as the lists it indexes: a settings file from an older
// game with more clothes, or edited by hand, must still give a dressed player.
int positionIn(const char* key, int stored, std::size_t size) {
    // Position 0 is no way out of an empty list, so this throws and the rest of applyStyle is
    // skipped.
    if (size == 0) throw std::runtime_error(std::string("there is nothing to choose for \"") + key + "\"");
    // With 5 choices a stored 4 is returned as it is; 5 or -1 is logged and becomes 0, while the
    // store keeps its old number.
    if (stored >= 0 && static_cast<std::size_t>(stored) < size) return stored;
    engine::log(std::string("stored ") + key + " " + std::to_string(stored) + " is not one of the " +
                std::to_string(size) + " choices, 0 is used");
    return 0;
}

}  // namespace

void CharacterStyleApply::start() { startRoutine(_applyStyle()); }

engine::Routine CharacterStyleApply::_applyStyle() {
    co_await wait(0.1f);
    engine::guarded(*this, "_applyStyle", [this] { applyStyle(); });
}

void CharacterStyleApply::applyStyle() {
    engine::SettingsStore& store = engine::settings();
    PlayerElements& elements = *PlayerElements::instance;
    genderId = positionIn(SavedState::gender, store.getInt(SavedState::gender), elements.playerList.size());
    const PlayerElement& player = elements.playerList[static_cast<std::size_t>(genderId)];
    // One cloth position picks both the frames and the still, so it must be in both lists.
    const std::size_t clothes = std::min(characterStyleList.size(), player.clothList.size());
    // With 6 entries in characterStyleList and 4 stills, only 0 to 3 count, so a stored 5 becomes
    // 0 instead of reading past the stills.
    selectedClothIndex = positionIn(SavedState::cloth, store.getInt(SavedState::cloth), clothes);
    const CharacterStyleElements& style = characterStyleList[static_cast<std::size_t>(selectedClothIndex)];

    // Gender and clothes are both settled by now, so an empty list for either throws before the
    // animation or a drawing is touched.
    PlayerAnimation& animation = *PlayerAnimation::instance;
    animation.setLayerSprites(player.bodyFrames, player.hairFrames);
    animation.setAnimationSprite(genderId == static_cast<int>(gender::boy) ? style.getCharacterClothsBoy()
                                                                           : style.getCharacterClothsGirl());
    if (cloth) cloth->sprite = player.clothList[static_cast<std::size_t>(selectedClothIndex)];
    // A gender without a body or hair still leaves that drawing the sprite it already has.
    if (body && player.bodySprite) body->sprite = player.bodySprite;
    if (hair && player.hairSprite) hair->sprite = player.hairSprite;
    applyColours(elements);
}

// A colour list is consulted only when its drawing is set, so an empty one matters only then.
void CharacterStyleApply::applyColours(const PlayerElements& elements) {
    engine::SettingsStore& store = engine::settings();
    if (body) {
        const int b = positionIn(SavedState::body, store.getInt(SavedState::body), elements.bodyColorList.size());
        body->color = elements.bodyColorList[static_cast<std::size_t>(b)];
    }
    if (hair) {
        const int h = positionIn(SavedState::hair, store.getInt(SavedState::hair), elements.hairColorList.size());
        hair->color = elements.hairColorList[static_cast<std::size_t>(h)];
    }
}
