#pragma once
// A picture in a question bank is written one of two ways: an emoji as it is ("🍎", "🔴"), drawn
// from the colour emoji font, or the short name of a picture the asset generator draws
// ("level/heart" for build/assets/level/heart.png), where no emoji fits.
#include <string>

// True for an emoji: anything with a character beyond plain ASCII. Names are ASCII.
bool isEmojiPicture(const std::string& picture);
// The sprite source the engine loads for it: "emoji:🍎" or "level/heart.png".
std::string pictureSprite(const std::string& picture);
// "" when the picture can be shown: the emoji font draws every character of an emoji, or the
// named picture is among the assets; else what is wrong, in words for the content check.
std::string checkPicture(const std::string& picture);
