#pragma once

#include <string>

#include "character_layers.h"
#include "color.h"

namespace assetgen {

// Cut and colours of one set of clothes. The skin and the hair are not part of it: they are
// layers of their own, tinted by the colours the child chooses.
struct CharacterLook {
    enum class Gender { girl, boy };
    enum class Bottom { trousers, shorts, skirt, dress };
    enum class Emblem { none, star, heart, stripes, flower, hood, dots, bolt };

    static constexpr int clothesCount = 4;

    Gender gender = Gender::girl;
    Bottom bottom = Bottom::trousers;
    Emblem emblem = Emblem::none;
    bool longSleeves = false;
    Rgba shirt;
    Rgba accent;  // stripes, belt, emblems
    Rgba lower;   // trousers, shorts or skirt
    Rgba shoes;
    Rgba socks;
    Rgba bow;  // the girl's hair bows, which go with her clothes

    // Clearly different clothes per gender, 0 .. clothesCount - 1.
    static CharacterLook of(Gender gender, int clothes);
    static std::string folderName(Gender gender);
    // The skin and hair colours of the whole-figure pictures (the menu icon, the old frame sets).
    static LayerTints defaultTints(Gender gender);
};

}  // namespace assetgen
