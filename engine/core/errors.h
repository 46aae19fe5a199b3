#pragma once
// What game code raises when it reaches for something the scene does not have: a child, a
// component, an instance or a reference that is not there. The callback guard turns it into one
// log line, so a designer's slip never takes the game down; the message is written for them.
#include <stdexcept>

namespace engine {

struct LookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
