#include "character_look.h"

#include <stdexcept>

namespace assetgen {

CharacterLook CharacterLook::of(Gender gender, int outfit) {
    CharacterLook look;
    look.gender = gender;
    look.skin = Rgba::hex(0xf7c59f);
    look.socks = Rgba::hex(0xf5f5f5);
    look.bow = Rgba::hex(0xec407a);
    if (gender == Gender::girl) {
        look.hair = Rgba::hex(0x9a4a24);
        switch (outfit) {
            case 0:  // pink T-shirt, purple skirt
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
                look.emblem = Emblem::none;
                look.shirt = Rgba::hex(0xffca28);
                look.accent = Rgba::hex(0xf57c00);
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
            default:
                break;
        }
    } else {
        look.hair = Rgba::hex(0x4e342e);
        switch (outfit) {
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
            default:
                break;
        }
    }
    throw std::out_of_range("outfit must be 0, 1 or 2");
}

std::string CharacterLook::folderName(Gender gender) { return gender == Gender::girl ? "girl" : "boy"; }

}  // namespace assetgen
