#pragma once

#include <string>

#include "color.h"

namespace assetgen {

// Colours and cut of one child's outfit; the frame sets differ only in this.
struct CharacterLook {
    enum class Gender { girl, boy };
    enum class Bottom { trousers, shorts, skirt, dress };
    enum class Emblem { none, star, heart, stripes, flower, hood };

    Gender gender = Gender::girl;
    Bottom bottom = Bottom::trousers;
    Emblem emblem = Emblem::none;
    bool longSleeves = false;
    Rgba skin;
    Rgba hair;
    Rgba shirt;
    Rgba accent;  // stripes, belt, bows, emblems
    Rgba lower;   // trousers, shorts or skirt
    Rgba shoes;
    Rgba socks;
    Rgba bow;  // the girl's hair bows

    // Three clearly different outfits per gender, 0..2.
    static CharacterLook of(Gender gender, int outfit);
    static std::string folderName(Gender gender);
};

}  // namespace assetgen
