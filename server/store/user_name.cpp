/*
 * Brings user names to one spelling and detects misleading ones, with ICU's Unicode data.
 * normalised() rejects malformed UTF-8, applies NFKC and tidies white space; mixesScripts() and
 * hasStrayMark() then judge the result by the script of its code points. Both answer false for
 * malformed UTF-8, so only normalised() reports it.
 */
#include "server/store/user_name.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <vector>

namespace server {

namespace {

// Code points of well-formed UTF-8, or nothing.
std::optional<std::vector<UChar32>> codePoints(std::string_view text) {
    std::vector<UChar32> points;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 point = 0;
        // Moves at past the sequence it read, and gives a negative point for an ill-formed one.
        U8_NEXT(bytes, at, length, point);
        if (point < 0) return std::nullopt;
        points.push_back(point);
    }
    return points;
}

bool isMark(UChar32 point) {
    const auto category = u_charType(point);
    return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_COMBINING_SPACING_MARK;
}

// Common for a code point ICU cannot place.
UScriptCode scriptOf(UChar32 point) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(point, &status);
    return U_FAILURE(status) ? USCRIPT_COMMON : script;
}

}  // namespace

// Runs a real name through the whole path, so that missing normalisation data shows here and not
// as a refusal of every later name.
bool UserName::initialise() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Normalizer2::getNFKCInstance(status);
    return U_SUCCESS(status) && normalised("Ayşe").has_value();
}

std::optional<std::string> UserName::normalised(std::string_view name) {
    // Must come first: fromUTF8() would replace malformed bytes with U+FFFD and let the name
    // through.
    if (!codePoints(name)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    // NFKC joins "e" and U+0301 into one "é" and turns a full-width "A" into the plain letter;
    // upper and lower case stay distinct.
    const icu::UnicodeString folded = nfkc->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size()))), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string composed;
    folded.toUTF8String(composed);
    // White space of any kind: trimmed, and one plain space between words.
    std::string result;
    bool pendingSpace = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(composed.data());
    const auto length = static_cast<int32_t>(composed.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 point = 0;
        U8_NEXT(bytes, at, length, point);
        if (u_isUWhiteSpace(point)) {
            // Leading white space finds result empty and is dropped; trailing white space stays
            // pending and is never written. "  ab \t cd " becomes "ab cd", and a name of white
            // space alone becomes an empty string, not nullopt.
            pendingSpace = !result.empty();
            continue;
        }
        if (pendingSpace) result += ' ';
        pendingSpace = false;
        result.append(composed, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
    }
    return result;
}

bool UserName::mixesScripts(std::string_view name) {
    // Common stands for "no script seen yet". Digits and punctuation are skipped, so "ab7" is
    // Latin alone, while a Latin "a" beside a Cyrillic letter returns true.
    UScriptCode seen = USCRIPT_COMMON;
    for (const UChar32 point : codePoints(name).value_or(std::vector<UChar32>{})) {
        const UScriptCode script = scriptOf(point);
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) continue;
        if (seen != USCRIPT_COMMON && script != seen) return true;
        seen = script;
    }
    return false;
}

// Expects a normalised name: "e" with U+0301 has become one letter there, but "q" with U+0301 has
// no composed form and returns true. Marks after a letter of, say, Devanagari pass, since that
// script needs them.
bool UserName::hasStrayMark(std::string_view name) {
    // Starting at Common makes a mark at the very beginning stray. Marks leave base alone, so
    // several in a row are judged by the same letter.
    UScriptCode base = USCRIPT_COMMON;
    for (const UChar32 point : codePoints(name).value_or(std::vector<UChar32>{})) {
        if (!isMark(point)) {
            base = scriptOf(point);
        } else if (base == USCRIPT_COMMON || base == USCRIPT_LATIN || base == USCRIPT_GREEK ||
                   base == USCRIPT_CYRILLIC) {
            return true;
        }
    }
    return false;
}

}  // namespace server
