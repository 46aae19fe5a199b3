#pragma once
// The questions of one level a child answered wrong on this device, by id, in the settings store
// under "missedQuestions1".."missedQuestions8". The next play of the level asks them first; a
// question answered right leaves the list. The list is short: a child who misses many questions
// meets the latest ones again, not an endless backlog.
#include <cstddef>
#include <string>
#include <vector>

class MissedQuestions {
public:
    static constexpr std::size_t kept = 12;

    explicit MissedQuestions(int level) : level_(level) {}

    static std::string key(int level);
    // The ids as stored, oldest first; a value edited by hand keeps only its well-formed ids.
    std::vector<std::string> ids() const;
    bool contains(const std::string& id) const;
    // A wrong answer puts the id at the end (the oldest falls out past `kept`); a right one takes
    // it out. A question without an id is not kept.
    void answered(const std::string& id, bool right);

    // Lower-case ASCII letters, digits and '-', as the banks write them.
    static bool wellFormed(const std::string& id);

private:
    void store(const std::vector<std::string>& ids) const;

    int level_;
};

// The level's questions a child missed go to the front of a kind's list, each kind keeping its
// own order otherwise, so the next play meets them at its first stations of that kind.
template <class Question>
void askMissedFirst(std::vector<Question>& list, int level) {
    const MissedQuestions missed(level);
    std::vector<Question> front, back;
    for (Question& q : list) (q.level == level && missed.contains(q.id) ? front : back).push_back(std::move(q));
    list = std::move(front);
    for (Question& q : back) list.push_back(std::move(q));
}
