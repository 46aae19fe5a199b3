// Scenes a designer's slip would make, played by the real program: each is either turned away at
// load with one line naming the object and field, or plays its frames to the end. None may crash,
// hang or eat the memory.
#include <gtest/gtest.h>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

using e2e::runGame;

// One row of the table below: a fragment of scene JSON and the outcome it must have. The three
// pointers are set to string literals or null, so rows can be copied freely by the test framework
// without any ownership to think about.
struct SlipCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores, which is what GoogleTest accepts there.
    const char* what;
    // Pasted in after two fixed objects and a comma, so it needs at least one object and no
    // trailing comma. The numbers in the error messages count from 0 over the whole list: Main
    // Camera is #0, Floor is #1, and the first object written here is #2.
    const char* objects;  // the "objects" list of the scene
    // Matched as a substring of the error output, so a row may quote just the field and the
    // reason, or also the object and its number where the position in the list matters.
    const char* message;  // a part of the load error; null when the scene must play on
    // GoogleTest finds this by argument-dependent lookup and prints the row's name when a case
    // fails; without it the struct would be shown as raw bytes.
    friend void PrintTo(const SlipCase& c, std::ostream* os) { *os << c.what; }
};

// The fixture holds no state of its own: each case builds its folder and scene inside the test
// body.
class DesignerSlip : public ::testing::TestWithParam<SlipCase> {};

// Writes the row's scene to a temporary file, runs the game on it and takes one of two paths by
// whether a message is expected. A crash fails on either path, because runGame reports a signal as
// 128 plus its number, which is neither 0 nor 2.
TEST_P(DesignerSlip, IsRejectedAtLoadOrPlaysOn) {
    const SlipCase& c = GetParam();
    apptest::TempFolder dir;
    // The camera and the floor are valid in themselves and the same in every case, so the outcome
    // depends on what the row adds. The path that comes back is kept, since the error text is
    // later searched for it.
    std::string scene = dir.write("slip.json", std::string(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Floor", "position": [0, -3], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
      )") + c.objects + "]}");
    // The frame limit is what ends a scene that loads: 120 frames are two seconds at 60 a second,
    // which gives physics and scripts time to act on the odd values. The data folder lies in the
    // case's own temporary folder, so stored settings don't carry over from one case to another.
    auto r = runGame({"--headless", "--scene-file", scene, "--frames", "120", "--data-dir", dir / "data"});
    // A row without a message is done once the exit status is 0; there is no error text to look
    // for.
    if (!c.message) {
        EXPECT_EQ(r.status, 0) << r.err;
        return;
    }
    // A refused scene must end with exactly 2, so a failure with some other status doesn't pass
    // for a rejection. The three checks don't stop at the first miss, and each prints the
    // program's error output.
    EXPECT_EQ(r.status, 2) << r.err;
    // The error must name the scene by the same path given on the command line and go straight on
    // to the object, also when the row's own message starts only at the component or the field.
    EXPECT_NE(r.err.find(scene + ": object "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// Rows with a message come first, the two that must play last. Some rows depend on combined
// values: Box at 90000 is within the range alone, but two parents scaled by 1000 would carry it to
// 90000 * 1000 * 1000 = 9e10. In the parent chain P65 has 65 objects above it, P0 to P64, one more
// than allowed, while P64 has exactly 64 and is not the one blamed; counted from #2, P65 is #67.
// When a range changes in the loader, its row here has to change with it.
const SlipCase slips[] = {
    {"far_position",
     R"({"name": "Box", "position": [1e308, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})",
     "object \"Box\" (#2), field \"position\": expected a finite number"},
    {"position_beyond_the_world",
     R"({"name": "Box", "position": [200000, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})",
     "field \"position\": expected a number from -100000 to 100000"},
    {"parents_carry_it_beyond_the_world",
     R"({"name": "Big", "scale": [1000, 1000]}, {"name": "Far", "parent": "Big", "scale": [1000, 1000]},
        {"name": "Box", "parent": "Far", "position": [90000, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})",
     "object \"Box\" (#4), field \"position\": with its parents' positions and scales"},
    {"zero_scale",
     R"({"name": "Flat", "scale": [0, 1]}, {"name": "Box", "parent": "Flat", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})",
     "object \"Flat\" (#2), field \"scale\": expected each scale from 0.001 to 1000"},
    {"ground_holder_without_children",
     R"({"name": "Holder"}, {"name": "GravityGround", "components": [{"type": "GravityGround", "gravityGroundList": [{"gravitiyGround": "Holder"}]}]})",
     "component \"GravityGround\", field \"gravityGroundList\": [0]: gravitiyGround: the object \"Holder\" has no "
     "children"},
    {"ground_holder_null",
     R"({"name": "GravityGround", "components": [{"type": "GravityGround", "gravityGroundList": [{"gravitiyGround": null}]}]})",
     "gravitiyGround: expected a ground holder, found null"},
    {"particle_count_2_31", R"({"name": "Dust", "components": [{"type": "ParticleEffect", "count": 2147483647}]})",
     "component \"ParticleEffect\", field \"count\": expected a whole number from 1 to 1000, found 2147483647"},
    {"negative_particle_size", R"({"name": "Dust", "components": [{"type": "ParticleEffect", "size": -1}]})",
     "field \"size\": expected a number above 0"},
    {"zero_mass", R"({"name": "Box", "components": [{"type": "Rigidbody2D", "mass": 0}, {"type": "BoxCollider2D"}]})",
     "component \"Rigidbody2D\", field \"mass\": expected a number above 0"},
    {"zero_collider_size",
     R"({"name": "Box", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0, 1]}]})",
     "component \"BoxCollider2D\", field \"size\": expected a number above 0"},
    {"zero_camera_size", R"({"name": "Second Camera", "components": [{"type": "Camera", "orthographicSize": 0}]})",
     "field \"orthographicSize\": expected a number above 0"},
    {"zero_font_size",
     R"({"name": "Label", "layer": "ui", "components": [{"type": "UiText", "text": "Merhaba", "fontSize": 0}]})",
     "component \"UiText\", field \"fontSize\": expected a whole number from 1 to 500, found 0"},
    {"negative_ui_size",
     R"({"name": "Label", "layer": "ui", "size": [-100, 50], "components": [{"type": "UiText", "text": "Merhaba"}]})",
     "object \"Label\" (#2), field \"size\": expected a number above 0"},
    {"colour_above_1", R"({"name": "Red", "components": [{"type": "SpriteRenderer", "color": [2, 0, 0]}]})",
     "field \"color\": expected a colour [r, g, b, a] from 0 to 1, found 2"},
    {"volume_above_1", R"({"name": "Loud", "components": [{"type": "AudioSource", "volume": 5}]})",
     "field \"volume\": expected a number from 0 to 1, found 5"},
    {"too_few_frames",
     R"({"name": "Anim", "components": [{"type": "PlayerAnimation", "animationSprite": ["player/girl/0/frame_00.png"]}]})",
     "field \"animationSprite\": expected at least 24 entries, found 1"},
    {"endless_climb", R"({"name": "Move", "components": [{"type": "PlayerMovement", "climRate": 2000000000}]})",
     "field \"climRate\": expected a whole number from 0 to 100"},
    {"huge_field_without_its_own_range",
     R"({"name": "Move", "components": [{"type": "PlayerMovement", "jumpSpeed": 1e30}]})",
     "field \"jumpSpeed\": expected a number from -1000000 to 1000000"},
    {"deep_parent_chain",
     R"({"name": "P0"}, {"name": "P1", "parent": "P0"}, {"name": "P2", "parent": "P1"}, {"name": "P3", "parent": "P2"},
        {"name": "P4", "parent": "P3"}, {"name": "P5", "parent": "P4"}, {"name": "P6", "parent": "P5"}, {"name": "P7", "parent": "P6"},
        {"name": "P8", "parent": "P7"}, {"name": "P9", "parent": "P8"}, {"name": "P10", "parent": "P9"}, {"name": "P11", "parent": "P10"},
        {"name": "P12", "parent": "P11"}, {"name": "P13", "parent": "P12"}, {"name": "P14", "parent": "P13"}, {"name": "P15", "parent": "P14"},
        {"name": "P16", "parent": "P15"}, {"name": "P17", "parent": "P16"}, {"name": "P18", "parent": "P17"}, {"name": "P19", "parent": "P18"},
        {"name": "P20", "parent": "P19"}, {"name": "P21", "parent": "P20"}, {"name": "P22", "parent": "P21"}, {"name": "P23", "parent": "P22"},
        {"name": "P24", "parent": "P23"}, {"name": "P25", "parent": "P24"}, {"name": "P26", "parent": "P25"}, {"name": "P27", "parent": "P26"},
        {"name": "P28", "parent": "P27"}, {"name": "P29", "parent": "P28"}, {"name": "P30", "parent": "P29"}, {"name": "P31", "parent": "P30"},
        {"name": "P32", "parent": "P31"}, {"name": "P33", "parent": "P32"}, {"name": "P34", "parent": "P33"}, {"name": "P35", "parent": "P34"},
        {"name": "P36", "parent": "P35"}, {"name": "P37", "parent": "P36"}, {"name": "P38", "parent": "P37"}, {"name": "P39", "parent": "P38"},
        {"name": "P40", "parent": "P39"}, {"name": "P41", "parent": "P40"}, {"name": "P42", "parent": "P41"}, {"name": "P43", "parent": "P42"},
        {"name": "P44", "parent": "P43"}, {"name": "P45", "parent": "P44"}, {"name": "P46", "parent": "P45"}, {"name": "P47", "parent": "P46"},
        {"name": "P48", "parent": "P47"}, {"name": "P49", "parent": "P48"}, {"name": "P50", "parent": "P49"}, {"name": "P51", "parent": "P50"},
        {"name": "P52", "parent": "P51"}, {"name": "P53", "parent": "P52"}, {"name": "P54", "parent": "P53"}, {"name": "P55", "parent": "P54"},
        {"name": "P56", "parent": "P55"}, {"name": "P57", "parent": "P56"}, {"name": "P58", "parent": "P57"}, {"name": "P59", "parent": "P58"},
        {"name": "P60", "parent": "P59"}, {"name": "P61", "parent": "P60"}, {"name": "P62", "parent": "P61"}, {"name": "P63", "parent": "P62"},
        {"name": "P64", "parent": "P63"}, {"name": "P65", "parent": "P64"})",
     "object \"P65\" (#67), field \"parent\": more than 64 parents above this object"},
    // At the edges of the ranges, and a ground holder as the game means it: these play.
    {"values_at_their_limits",
     R"({"name": "Box", "position": [99999, 0], "scale": [0.001, 1000], "components": [{"type": "Rigidbody2D", "mass": 100000}, {"type": "BoxCollider2D", "size": [100000, 0.001]}]},
        {"name": "Dust", "components": [{"type": "ParticleEffect", "count": 1000, "lifetime": 60, "speed": 1000}, {"type": "AudioSource", "volume": 1}]})",
     nullptr},
    {"ground_holder_with_its_piece",
     R"({"name": "Holder"}, {"name": "Piece", "parent": "Holder", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
        {"name": "GravityGround", "components": [{"type": "GravityGround", "gravityGroundList": [{"gravitiyGround": "Holder"}]}]})",
     nullptr},
};

// Makes one test per row, named for example
// Scenes/DesignerSlip.IsRejectedAtLoadOrPlaysOn/zero_mass, so a single slip can be run with a
// filter. A new row in the table is picked up without any change here.
INSTANTIATE_TEST_SUITE_P(Scenes, DesignerSlip, ::testing::ValuesIn(slips),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
