// What the level's behaviours accept from a scene file: lists too short for the indices the game
// uses, or with an entry left out, are errors naming the field before anything runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "component_load_error.h"

namespace {

using Json = nlohmann::json;

// Builds one component at a time as JSON, loads it on an object named "Level" and compares the
// error text with the expected one. The table pairs lists that are just long enough with lists one
// entry short or with a null inside, so both the length check and the entry check are exercised
// for the fields they guard.
std::string loadError(const Json& component) { return componentLoadError(component, "Level"); }

Json refs(int n) { return Json(std::vector<std::string>(static_cast<std::size_t>(n), "L")); }
Json pictures(int n) { return Json(std::vector<std::string>(static_cast<std::size_t>(n), "tiles/particle.png")); }

TEST(LevelFields, ListsTooShortOrWithAHoleAreNamedErrors) {
    // Eight entries, the least that chapters accepts, so the length check passes and only the null
    // at index 3 can cause the error.
    Json hole = refs(8);
    hole[3] = nullptr;
    struct Case {
        Json component;
        // Otherwise a part of the error, not the whole text: the gameOveButtons case leaves out
        // the "found 2" at its end.
        std::string message;  // empty: it loads
    } cases[] = {
        {{{"type", "GameOver"}, {"hearth", refs(3)}, {"gameOveButtons", refs(3)}}, ""},
        {{{"type", "GameOver"}, {"hearth", refs(5)}}, ""},
        {{{"type", "GameOver"}, {"hearth", refs(2)}}, "field \"hearth\": expected at least 3 entries, found 2"},
        {{{"type", "GameOver"}, {"gameOveButtons", refs(2)}}, "field \"gameOveButtons\": expected at least 3 entries"},
        {{{"type", "GameOver"}, {"hearth", {"L", nullptr, "L"}}},
         "field \"hearth\": [1]: expected an object, found null"},
        {{{"type", "Chapters"}, {"chapters", refs(8)}, {"startPoint", "L"}}, ""},
        {{{"type", "Chapters"}, {"chapters", refs(7)}}, "field \"chapters\": expected at least 8 entries, found 7"},
        {{{"type", "Chapters"}, {"chapters", hole}}, "field \"chapters\": [3]: expected an object, found null"},
        {{{"type", "UIManagerLevelScene"}, {"starList", pictures(3)}, {"noStarSprite", "tiles/sky.png"}}, ""},
        {{{"type", "UIManagerLevelScene"}, {"starList", pictures(2)}},
         "field \"starList\": expected at least 3 entries, found 2"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.component.dump());
        std::string error = loadError(c.component);
        // Handled apart because find("") succeeds in any string: an empty message would match
        // every error, while a component that loads has to give no error at all.
        if (c.message.empty()) {
            EXPECT_EQ(error, "");
            continue;
        }
        // The error has to name the object as well as the field, so that the faulty place in a
        // scene file can be found.
        EXPECT_NE(error.find("object \"Level\" (#1)"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
