/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/core/statics.h"

#include <vector>

namespace engine {

namespace {
// Built on first use, so registration during static initialisation works.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void registerStaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetStatics() {
    for (auto& r : resets()) r();
}

}  // namespace engine
