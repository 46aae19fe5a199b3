#pragma once
// Every call from the engine into game code goes through here: an exception thrown by one
// behaviour's callback is one log line, and the game goes on without that call.
//
//   PlayerMovement.update on "Player": SoundManager::instance is not set (...)
#include <exception>
#include <string_view>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

class GameObject;

// Writes the line `<who>.<callback> on "<object>": <what>` (without the object part when null).
void reportFailure(std::string_view who, std::string_view callback, const GameObject* object, std::exception_ptr error);
void reportFailure(const std::type_info& who, std::string_view callback, const GameObject* object,
                   std::exception_ptr error);

// Runs `body`; false when it threw (and was logged).
template <class F>
bool guarded(std::string_view who, std::string_view callback, const GameObject* object, F&& body) {
    try {
        body();
        return true;
    } catch (...) {
        reportFailure(who, callback, object, std::current_exception());
        return false;
    }
}

template <class F>
bool guarded(const Component& who, std::string_view callback, F&& body) {
    try {
        body();
        return true;
    } catch (...) {
        reportFailure(typeid(who), callback, who.attached() ? &who.gameObject() : nullptr, std::current_exception());
        return false;
    }
}

}  // namespace engine
