// What the style's behaviours accept from a scene file: a layer's frame list short of the 24 frames
// the animation shows, or a gender list without the boy, is an error naming the field at load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "component_load_error.h"

namespace {

using Json = nlohmann::json;

Json frames(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back("player/girl/body/frame_00.png");
    return list;
}

Json gender(int bodyFrames) {
    return {{"gender", "girl"},
            {"clothList", Json::array({"player/girl/preview/clothes_0.png"})},
            {"bodyFrames", frames(bodyFrames)}};
}

Json elements(Json playerList) { return {{"type", "PlayerElements"}, {"playerList", std::move(playerList)}}; }

Json animation(int bodyFrames) {
    return {{"type", "PlayerAnimation"}, {"animationSprite", frames(24)}, {"bodyAnimationSprite", frames(bodyFrames)}};
}

TEST(StyleFields, FrameListsAreLeftOutOrWhole) {
    struct Case {
        Json component;
        std::string message;  // "" when it loads
    } cases[] = {
        {elements({gender(24), gender(0)}), ""},
        {animation(0), ""},
        {animation(25), ""},
        {elements({gender(24)}), "field \"playerList\": expected at least 2 entries, found 1"},
        {elements({gender(24), gender(23)}),
         "field \"playerList\": [1]: bodyFrames: expected no frames or at least 24, found 23"},
        {animation(8), "field \"bodyAnimationSprite\": expected no frames or at least 24, found 8"},
    };
    for (auto& c : cases) {
        const std::string error = componentLoadError(c.component, "Style");
        if (c.message.empty()) {
            EXPECT_EQ(error, "") << c.component.dump();
        } else {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

}  // namespace
