// The main menu's settings panel as the real program draws it: the chosen on-screen-button
// size is framed and ticked (an underline on the panel's border was easy to miss), and the rows'
// labels keep clear of the panel's edge.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

std::array<int, 3> at(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool cream(std::array<int, 3> c) { return c[0] > 230 && c[1] > 220 && c[2] > 190; }

TEST(SettingsLook, TheChosenSizeIsFramedAndTickedAndTheLabelsKeepOffTheEdge) {
    apptest::TempFolder dir;
    std::ofstream(dir / "input.txt") << "0.5 pointer 1205 70 down\n0.55 pointer 1205 70 up\n";  // "Ayarlar"
    const std::string shot = dir / "settings.png";
    auto r = e2e::runGame({"--headless", "--scene", "0", "--data-dir", dir / "data", "--input", dir / "input.txt",
                           "--frames", "60", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    auto image = engine::loadImageFile(shot);
    ASSERT_TRUE(image);
    const engine::Image& img = *image;

    // "Orta" (the size stored on a fresh device) at (785, 575), "Küçük" beside it at (575, 575);
    // both 200 x 96, the frame 212 x 100 round the chosen one.
    for (auto [dx, dy] : {std::pair{-103, 0}, {103, 0}, {0, -47}, {0, 47}}) {
        auto chosen = at(img, 785 + dx, 575 + dy), other = at(img, 575 + dx, 575 + dy);
        EXPECT_TRUE(chosen[0] > 180 && chosen[1] < 130 && chosen[2] < 60)
            << "no frame round \"Orta\" at " << dx << "," << dy << ": " << chosen[0] << " " << chosen[1] << " "
            << chosen[2];
        EXPECT_FALSE(other[0] > 180 && other[1] < 130 && other[2] < 60) << "\"Küçük\" is framed too";
    }
    // The tick's badge, 46 px square at the frame's corner (885, 537): its top rows, above the
    // buttons and the frame.
    int green = 0;
    for (int y = 515; y < 525; ++y)
        for (int x = 863; x < 908; ++x) {
            auto c = at(img, x, y);
            green += c[1] > c[0] + 40 && c[1] > c[2] + 40;
        }
    EXPECT_GT(green, 200) << "no tick on \"Orta\"";

    // Nothing of a label's text within 30 px of the panel's inner edge (x = 158).
    for (int y = 400; y < 620; y += 2)
        for (int x = 160; x < 190; ++x)
            EXPECT_TRUE(cream(at(img, x, y))) << "text at the panel's edge: " << x << "," << y;
}

}  // namespace
