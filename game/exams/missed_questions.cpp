/*
 * Keeps one comma-separated settings string per level and writes it back whole on a change.
 * Reading parses, filters and trims that string, so contains and answered both work on a cleaned
 * copy and nothing is cached between calls. Order carries meaning: the front is the oldest id and
 * the first to be dropped.
 */
#include "game/exams/missed_questions.h"

#include <algorithm>
#include <sstream>

#include "engine/io/settings_store.h"

std::string MissedQuestions::key(int level) { return "missedQuestions" + std::to_string(level); }

// The comma is not among the allowed characters, so an id can never split the stored list.
bool MissedQuestions::wellFormed(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::vector<std::string> MissedQuestions::ids() const {
    std::vector<std::string> out;
    std::istringstream in(engine::settings().getString(key(level_)));
    for (std::string id; std::getline(in, id, ',');)
        if (wellFormed(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    if (out.size() > kept) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(kept));
    return out;
}

bool MissedQuestions::contains(const std::string& id) const {
    const std::vector<std::string> all = ids();
    return wellFormed(id) && std::find(all.begin(), all.end(), id) != all.end();
}

void MissedQuestions::answered(const std::string& id, bool right) {
    if (!wellFormed(id)) return;
    std::vector<std::string> all = ids();
    const auto at = std::find(all.begin(), all.end(), id);
    if (right && at == all.end()) return;
    // Erased before it is added again, so a repeated miss moves to the end: with a,b,c stored, a
    // wrong answer to a gives b,c,a.
    if (at != all.end()) all.erase(at);
    if (!right) all.push_back(id);
    if (all.size() > kept) all.erase(all.begin(), all.end() - static_cast<std::ptrdiff_t>(kept));
    store(all);
}

void MissedQuestions::store(const std::vector<std::string>& ids) const {
    std::string value;
    for (const std::string& id : ids) value += (value.empty() ? "" : ",") + id;
    engine::settings().setString(key(level_), value);
}
