#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// An application/x-www-form-urlencoded body, decoded strictly: a field without '=', a broken
// percent escape or a field given twice makes the whole body malformed, because guessing
// which value the client meant could store something it never sent. So does a body of more
// fields than the endpoint takes (maxFields), counted before anything is decoded: thousands of
// tiny fields must cost the io thread no more than a few.
class FormData {
public:
    static std::optional<FormData> parse(std::string_view body, std::size_t maxFields);

    // nullptr when the field was not sent.
    const std::string* field(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fieldList;
};

}  // namespace server
