#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite.h"

// One multiple-choice question; entry i of ansverList goes on answer label i.
struct MultipleChoiceElements {
    std::string question;
    std::vector<std::string> ansverList;
    int trueAnsverIndex = 0;
    int level = 0;
    engine::Sprite questionImg;
    bool isQuestionImage = false;
    std::string id;           // the bank's; empty for a scene's own question, never kept as missed
    std::string explanation;  // shown and read after the answer; may be empty
    // Beside each answer's word, or in its place: its picture (none: a word alone) and the word
    // its speaker says (empty: the word).
    std::vector<engine::Sprite> ansverPictures;
    std::vector<std::string> ansverSpoken;

    // The reference is valid only while this record stays where it is; growing a vector that holds
    // it ends that.
    const std::string& getQuestion() const { return question; }
    const std::vector<std::string>& getAnsvers() const { return ansverList; }
    int getAnsverIndex() const { return trueAnsverIndex; }
    int getLevel() const { return level; }
    const engine::Sprite& getQuestinImg() const { return questionImg; }
    bool getIsQuestionImage() const { return isQuestionImage; }
};
