/*
 * Holds the fixed table of outfits the child figure can wear, together with the folder name and
 * the default skin and hair colours for each gender. The outfit is picked by gender and index,
 * filled into a fresh value and returned by value, so callers share no state. Skin and hair stay
 * out of that value: they are handed over separately as tints for the body and hair layers.
 */
#include "character_look.h"

#include <stdexcept>

namespace assetgen {

// Starts from the member defaults (trousers, no emblem, short sleeves), so a case that leaves a
// field out keeps its default. The yellow dress, for example, has no emblem and short sleeves
// because it sets neither.
CharacterLook CharacterLook::of(Gender gender, int clothes) {
    CharacterLook look;
    look.gender = gender;
    // Shared starting value; a case that wants other socks overwrites it, as the polka dot dress
    // does.
    look.socks = Rgba::hex(0xf5f5f5);
    look.bow = Rgba::hex(0xec407a);
    if (gender == Gender::girl) {
        switch (clothes) {
            case 0:  // pink T-shirt with a heart, purple skirt
                look.bottom = Bottom::skirt;
                look.emblem = Emblem::heart;
                look.shirt = Rgba::hex(0xf06292);
                look.accent = Rgba::hex(0xffffff);
                look.lower = Rgba::hex(0x7e57c2);
                look.shoes = Rgba::hex(0xd81b60);
                look.bow = Rgba::hex(0xec407a);
                return look;
            case 1:  // yellow dress with an orange belt
                look.bottom = Bottom::dress;
                look.shirt = Rgba::hex(0xffca28);
                look.accent = Rgba::hex(0xf57c00);
                // Same value as the shirt, because a dress is drawn as a top and a skirt that must
                // read as one garment. Change the two together.
                look.lower = Rgba::hex(0xffca28);
                look.shoes = Rgba::hex(0x26a69a);
                look.bow = Rgba::hex(0xf57c00);
                return look;
            case 2:  // light blue long-sleeved top with a flower, jeans
                look.bottom = Bottom::trousers;
                look.emblem = Emblem::flower;
                look.longSleeves = true;
                look.shirt = Rgba::hex(0x4fc3f7);
                look.accent = Rgba::hex(0xffee58);
                look.lower = Rgba::hex(0x3949ab);
                look.shoes = Rgba::hex(0xfafafa);
                look.bow = Rgba::hex(0xffee58);
                return look;
            case 3:  // red dress with white polka dots
                look.bottom = Bottom::dress;
                look.emblem = Emblem::dots;
                look.shirt = Rgba::hex(0xe53935);
                look.accent = Rgba::hex(0xfffde7);
                look.lower = Rgba::hex(0xe53935);
                look.shoes = Rgba::hex(0x5d4037);
                look.socks = Rgba::hex(0xfff59d);
                look.bow = Rgba::hex(0xfffde7);
                return look;
            default:
                break;
        }
    } else {
        switch (clothes) {
            case 0:  // blue T-shirt with a star, jeans
                look.bottom = Bottom::trousers;
                look.emblem = Emblem::star;
                look.shirt = Rgba::hex(0x42a5f5);
                look.accent = Rgba::hex(0xffd54f);
                look.lower = Rgba::hex(0x283593);
                look.shoes = Rgba::hex(0xe53935);
                return look;
            case 1:  // red striped shirt, khaki shorts
                look.bottom = Bottom::shorts;
                look.emblem = Emblem::stripes;
                look.shirt = Rgba::hex(0xe53935);
                look.accent = Rgba::hex(0xfff3e0);
                look.lower = Rgba::hex(0xc8a165);
                look.shoes = Rgba::hex(0x43a047);
                return look;
            case 2:  // green hoodie, grey trousers
                look.bottom = Bottom::trousers;
                look.emblem = Emblem::hood;
                look.longSleeves = true;
                look.shirt = Rgba::hex(0x66bb6a);
                look.accent = Rgba::hex(0x2e7d32);
                look.lower = Rgba::hex(0x78909c);
                look.shoes = Rgba::hex(0x6d4c41);
                return look;
            case 3:  // purple T-shirt with a lightning bolt, orange shorts
                look.bottom = Bottom::shorts;
                look.emblem = Emblem::bolt;
                look.shirt = Rgba::hex(0x7e57c2);
                look.accent = Rgba::hex(0xffeb3b);
                look.lower = Rgba::hex(0xff8a3d);
                look.shoes = Rgba::hex(0x1e88e5);
                look.socks = Rgba::hex(0xffffff);
                return look;
            default:
                break;
        }
    }
    // Both switches end here for a negative index or one past their last case: index 4 gives
    // "clothes must be 0 to 3". A new outfit needs a case for each gender as well as a higher
    // clothesCount, or its index still throws.
    throw std::out_of_range("clothes must be 0 to " + std::to_string(clothesCount - 1));
}

std::string CharacterLook::folderName(Gender gender) { return gender == Gender::girl ? "girl" : "boy"; }

// The braces follow the member order of LayerTints, body first and hair second. Both are the same
// type, so swapping them would still compile. The genders share the skin colour and differ in the
// hair.
LayerTints CharacterLook::defaultTints(Gender gender) {
    if (gender == Gender::girl) {
        return {Rgba::hex(0xf7c59f), Rgba::hex(0x9a4a24)};
    }
    return {Rgba::hex(0xf7c59f), Rgba::hex(0x4e342e)};
}

}  // namespace assetgen
