#pragma once
// A drag-and-drop question of numbers says by which rule a piece belongs on its target ("fark 2",
// "toplam 10"), so the checker can prove what a teacher cannot see at a glance: that under the
// rule each piece fits its own target and no other, whichever target a child tries it on.
#include <optional>
#include <string>

#include "game/banks/question_bank.h"

class NumberRule {
public:
    // The rule as written, or nullopt with `problem` saying why it is none.
    static std::optional<NumberRule> parse(const std::string& written, std::string& problem);
    // The rules a bank may use, as the finding for an unknown one lists them.
    static std::string known();

    // Whether a piece showing `piece` fits a target showing `target`.
    bool fits(long long piece, long long target) const;

private:
    enum class Kind { difference, sum, more, less, product, times };
    NumberRule(Kind kind, long long n) : kind_(kind), n_(n) {}

    Kind kind_;
    long long n_;
};

// The number a choice shows or says: its text or `say` in digits ("12") or in words ("on iki"),
// else a keycap emoji picture ("7️⃣", "🔟"); nullopt when it shows none.
std::optional<long long> choiceNumber(const BankChoice& choice);
