#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// One spelling for each name a child can see. "Ayşe" typed with a combining cedilla, with a
// trailing or no-break space, or in fullwidth letters looks like "Ayşe" on the board and must be
// the same account; "ALI" and "ALİ", "ali" and "alı" are different Turkish names and stay apart
// (nothing here folds case). A name that mixes scripts ("аli" with a Cyrillic а) only looks like
// another, so a new account may not take one.
class UserName {
public:
    // Loads ICU's normalisation data. Once, before any thread starts: ICU's own guard of its lazy
    // loading is not one ThreadSanitizer can see, and data that is missing is better told at start
    // than as every name refused. False when ICU cannot normalise.
    static bool initialise();
    // NFKC (canonical composition, with no-break, fullwidth and other compatibility forms folded
    // to their plain letters), white space trimmed and runs of it inside made one space. nullopt
    // for text that is not well-formed UTF-8.
    static std::optional<std::string> normalised(std::string_view name);
    // Letters of two scripts (Latin and Cyrillic, say); digits, punctuation and marks belong to
    // any script.
    static bool mixesScripts(std::string_view normalisedName);
    // A combining mark that composition left over a Latin, Greek or Cyrillic letter (or over
    // nothing): every letter of those scripts that a name needs has a composed form, so such a
    // mark only makes a look-alike.
    static bool hasStrayMark(std::string_view normalisedName);
    // What a new account may be called: normalised already, neither of the above.
    static bool isDistinct(std::string_view normalisedName) {
        return !mixesScripts(normalisedName) && !hasStrayMark(normalisedName);
    }
};

}  // namespace server
