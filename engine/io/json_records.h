#pragma once
// Lists of records sent as a JSON array of objects, read by member name. A record type describes
// its members for nlohmann, e.g.
//
//   struct UserRow { std::string userName; std::string score; };
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UserRow, userName, score)
//
//   auto rows = engine::readJsonRecords<UserRow>(reply);
//   if (!rows.ok) ...;  // not an array of such objects: rows.records is empty
//
// Replies come from the network, so nothing here throws: bad text is a flag for the caller.
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
struct JsonRecords {
    std::vector<T> records;
    bool ok = false;  // false: bad JSON, not an array of objects, or a member of the wrong type
};

// The text as a JSON array whose elements are all objects; nothing when it is anything else.
std::optional<nlohmann::json> parseJsonObjectArray(std::string_view text);

template <class T>
JsonRecords<T> readJsonRecords(std::string_view text) {
    JsonRecords<T> out;
    auto doc = parseJsonObjectArray(text);
    if (!doc) return out;
    try {
        std::vector<T> records;
        records.reserve(doc->size());
        for (const auto& item : *doc) records.push_back(item.template get<T>());
        out.records = std::move(records);
        out.ok = true;
    } catch (const std::exception&) {
        // A record of the wrong shape spoils the list: half a list would look like a whole one.
    }
    return out;
}

// A member's value as text, for records that keep as text what a server may send as a number:
// a string as it is, a number as its decimal text, true/false, other values as compact JSON;
// "" when the member is missing or null (or `object` is no object).
std::string jsonMemberText(const nlohmann::json& object, const std::string& member);

}  // namespace engine
