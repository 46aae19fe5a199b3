#pragma once
// Static fields of behaviours live for the whole run and survive scene loads. Tests put them back
// to their program-start values between cases through these resetters.
#include <functional>

namespace engine {

void registerStaticReset(std::function<void()> reset);
void resetStatics();

// Registers at program start: `static engine::StaticReset r{[] { Foo::bar = 0; }};`
struct StaticReset {
    explicit StaticReset(std::function<void()> reset) { registerStaticReset(std::move(reset)); }
};

}  // namespace engine
