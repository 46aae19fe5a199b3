/*
 * Checks reply text as an array of JSON objects and reads single members as text, answering bad
 * input with an empty result instead of an exception.
 */
#include "engine/io/json_records.h"

namespace engine {

std::optional<nlohmann::json> parseJsonObjectArray(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    for (const auto& item : doc) {
        if (!item.is_object()) return std::nullopt;
    }
    return doc;
}

std::string jsonMemberText(const nlohmann::json& object, const std::string& member) {
    if (!object.is_object()) return {};
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Bad UTF-8 nested in the value is replaced, because dump's default handler throws on it; the
    // number 12 gives "12".
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
