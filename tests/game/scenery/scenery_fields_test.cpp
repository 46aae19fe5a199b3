// What the scenery behaviours accept from a scene file: a wild speed, a missing layer or point,
// or a leg of no time is an error naming the field, before anything moves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "component_load_error.h"

namespace {

using Json = nlohmann::json;

// A complete entry, with the four layers all pointing at the same object "L". The failing cases
// start from this and spoil one layer.
Json parallaxEntry() {
    return {{"mountainLayer0", "L"}, {"mountainLayer1", "L"}, {"mountainLayer2", "L"}, {"builds", "L"}};
}

// An empty answer means the component loaded. The name given here comes back in the error text,
// where BadFieldsAreNamedErrors looks for it.
std::string loadError(const Json& component) { return componentLoadError(component, "Scenery"); }

// The entry count is a parameter so that both sides of the minimum can be tried: 7 is refused, 8
// and 9 load.
Json parallax(int entries) {
    Json list = Json::array();
    for (int i = 0; i < entries; ++i) list.push_back(parallaxEntry());
    return {{"type", "ParallaxEffectHandler"}, {"parallaxList", list},     {"mountainLayer0Speed", 2},
            {"mountainLayer1Speed", 4},        {"mountainLayer2Speed", 8}, {"buildFollowSpeed", 16}};
}

Json balloon() { return {{"type", "Balloon"}, {"point1", "L"}, {"point2", "L"}, {"flyTime", 2}}; }

TEST(SceneryFields, GoodFieldsLoad) {
    for (const Json& c : {parallax(8), parallax(9), balloon(), Json{{"type", "Cloud"}},
                          Json{{"type", "Waterfall"}, {"waterList", Json::array()}}})
        EXPECT_EQ(loadError(c), "") << c.dump();
}

TEST(SceneryFields, BadFieldsAreNamedErrors) {
    Json unsetBuilds = parallax(8);
    // A key left out and a key set to null (below) must both read as "not set", and the index in
    // the message counts from 0, so [5] is the sixth entry.
    unsetBuilds["parallaxList"][5].erase("builds");
    Json nullLayer = parallax(8);
    nullLayer["parallaxList"][2]["mountainLayer1"] = nullptr;
    // Takes the component by value and returns the changed copy, so each case differs from a good
    // component in one field only.
    auto with = [](Json c, const char* field, Json v) {
        c[field] = std::move(v);
        return c;
    };
    // A speed of 1e9 and a fly time of 1e5 are above 0 and still refused, with the same text as 0:
    // the accepted range has an upper end too.
    struct Case {
        Json component;
        std::string message;
    } cases[] = {
        {parallax(7), "field \"parallaxList\": expected at least 8 entries (one per level point), found 7"},
        {unsetBuilds, "field \"parallaxList\": [5]: builds is not set"},
        {nullLayer, "field \"parallaxList\": [2]: mountainLayer1 is not set"},
        {with(parallax(8), "mountainLayer0Speed", 0), "field \"mountainLayer0Speed\": expected a number above 0"},
        {with(parallax(8), "buildFollowSpeed", -16), "field \"buildFollowSpeed\": expected a number above 0"},
        {with(parallax(8), "mountainLayer2Speed", 1e9), "field \"mountainLayer2Speed\": expected a number above 0"},
        {with(balloon(), "point1", nullptr), "field \"point1\": expected a point object, found null"},
        {with(balloon(), "point2", "Nowhere"), "field \"point2\""},
        {with(balloon(), "flyTime", 0), "field \"flyTime\": expected a number above 0"},
        {with(balloon(), "flyTime", 1e5), "field \"flyTime\": expected a number above 0"},
    };
    for (auto& c : cases) {
        std::string error = loadError(c.component);
        EXPECT_NE(error.find("object \"Scenery\" (#1)"), std::string::npos) << error;
        // Searched for as a part of the error, so a case may give just its beginning, as the one
        // for "Nowhere" does.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
