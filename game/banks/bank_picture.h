#pragma once
// A picture in a question bank is written one of two ways: an emoji as it is ("🍎", "🔴"), drawn
// from the colour emoji font, or the short name of a picture the asset generator draws
// ("level/heart" for build/assets/level/heart.png), where no emoji fits. The emoji the banks use
// are rendered to picture files at build time (tools/bankmedia), so the game draws files only.
#include <string>

// True for an emoji: anything with a character beyond plain ASCII. Names are ASCII.
bool isEmojiPicture(const std::string& picture);
// Where the build puts an emoji's picture among the assets: its code points in lower-case hex,
// joined by '-' ("🍎" is "pictures/emoji/1f34e.png", "7️⃣" "pictures/emoji/37-fe0f-20e3.png").
std::string emojiPictureFile(const std::string& emoji);
// The sprite source the engine loads for it: "pictures/emoji/1f34e.png" or "level/heart.png".
// An emoji a teacher added since the last build is not rendered yet; until the next build it is
// drawn from the font at run time ("emoji:🍎"), so the panel still shows it.
std::string pictureSprite(const std::string& picture);
// "" when the picture can be shown: the emoji font draws every character of an emoji, or the
// named picture is among the assets; else what is wrong, in words for the content check.
std::string checkPicture(const std::string& picture);
