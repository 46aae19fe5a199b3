/*
 * Registers the picture sets and colour lists with the engine's registry during static
 * initialisation, the record before the component whose playerList is made of it.
 */
#include "game/menu/player_elements.h"

#include <string>

#include "engine/core/registry.h"
#include "game/player/frame_list_rule.h"

namespace {

const bool registered =
    engine::registerRecord<PlayerElement>("PlayerElement",
                                          [](auto& t) {
                                              t.field("clothSprite", &PlayerElement::clothSprite);
                                              t.field("bodySprite", &PlayerElement::bodySprite);
                                              t.field("hairSprite", &PlayerElement::hairSprite);
                                              t.field("gender", &PlayerElement::gender);
                                              t.field("clothList", &PlayerElement::clothList);
                                              // Body and hair frames carry the noneOrEveryFrame
                                              // rule; clothList has none, because it is indexed by
                                              // cloth position and not by frame.
                                              t.field("bodyFrames", &PlayerElement::bodyFrames, noneOrEveryFrame);
                                              t.field("hairFrames", &PlayerElement::hairFrames, noneOrEveryFrame);
                                          }) &&
    engine::registerComponent<PlayerElements>("PlayerElements", [](auto& t) {
        // One entry for each gender value, 0 and 1.
        t.field("playerList", &PlayerElements::playerList, engine::ListLength{2});
        // No length is required of the colour lists, so code that indexes them has to check the
        // size first, as CharacterStyleApply does.
        t.field("bodyColorList", &PlayerElements::bodyColorList);
        t.field("hairColorList", &PlayerElements::hairColorList);
    });

}  // namespace
