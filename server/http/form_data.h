#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// An application/x-www-form-urlencoded body, decoded strictly: a field without '=', a broken
// percent escape or a field given twice makes the whole body malformed, because guessing
// which value the client meant could store something it never sent.
class FormData {
public:
    static std::optional<FormData> parse(std::string_view body);

    // nullptr when the field was not sent.
    const std::string* field(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fieldList;
};

}  // namespace server
