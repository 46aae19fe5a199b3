/*
 * Turns a caught exception into one log line; the type_info overload looks up the class name and
 * forwards to the text one, which builds the line.
 */
#include "engine/core/guard.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace engine {

namespace {
// An exception_ptr cannot be read directly, so the exception is thrown again and caught here; its
// message is copied out before it goes.
std::string whatOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

void reportFailure(std::string_view who, std::string_view callback, const GameObject* object,
                   std::exception_ptr error) {
    std::string line(who);
    line += '.';
    line += callback;
    if (object) line += " on \"" + object->name() + "\"";
    line += ": " + whatOf(error);
    log(line);
}

void reportFailure(const std::type_info& who, std::string_view callback, const GameObject* object,
                   std::exception_ptr error) {
    reportFailure(typeName(who), callback, object, std::move(error));
}

}  // namespace engine
