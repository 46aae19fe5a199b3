#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// The main menu's art: the drifting panorama, the title ribbon, the round menu buttons with their
// icons, panels, the style panel's controls, the keyboard guide and the certificate with its seal.
// Texts are not painted: the game sets them in its own font, so they stay editable and Turkish.
class MenuPainter {
public:
    // The kinds of round menu button, one icon each.
    enum class Icon { style, login, board, levels, certificate, info };
    static const std::vector<Icon>& icons();
    static std::string iconName(Icon icon);

    // The menu background is one panorama 4224 x 720 (the screen's width plus the 2900-pixel
    // swing, with room to spare), cut into two halves that are drawn side by side.
    static constexpr int panoramaWidth = 4224;
    static constexpr int panoramaHeight = 720;
    static Canvas panorama();
    static Canvas half(const Canvas& panorama, int which);

    static Canvas title();                 // 820 x 210, the ribbon behind "Bilgi Yolu"
    static Canvas playButton();            // 240 x 240
    static Canvas roundButton(Icon icon);  // 150 x 150
    static Canvas panel();                 // 1040 x 640, wooden frame around paper
    static Canvas smallPanel();            // 660 x 240, the message panel
    static Canvas guidePanel();            // 340 x 340, the movement guide's
    static Canvas closeButton();           // 96 x 96
    static Canvas arrowButton(bool next);  // 120 x 120
    static Canvas tab();                   // 220 x 96, near white: tinted per tab
    static Canvas wideButton();            // 300 x 100, green: "send", "start"
    static Canvas genderHalo();            // 170 x 170, white: the toolkit tints it to mark a choice
    static Canvas genderFace(bool girl);   // 130 x 130
    static Canvas stage();                 // 360 x 90, the floor the preview stands on
    static Canvas field();                 // 460 x 76, behind an input field
    static Canvas toggleBox();             // 60 x 60
    static Canvas toggleCheck();           // 60 x 60
    static Canvas levelButton();           // 150 x 150, near white: tinted per level
    static Canvas keyboardGuide();         // 440 x 280, arrow keys and the space bar
    static Canvas certificate();           // 1120 x 680
    static Canvas seal();                  // 220 x 270
};

}  // namespace assetgen
