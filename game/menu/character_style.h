#pragma once
// The style panel behind the main menu's dressing-up: a gender, a cloth, a body colour and a hair
// colour, shown at once on a preview of three drawings (clothes, body, hair) and kept in the
// settings store under "gender", "cloth", "body" and "hair". Tabs choose the element being
// edited, previous and next step through its list.
//
// The panel opens with the style the child chose last time, and every step the child took is what
// gets stored: the menu never puts a default over a stored choice.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class CharacterStyle : public engine::Instance<CharacterStyle> {
public:
    // Each element's settings key is its name.
    enum characterElement { cloth = 0, body = 1, hair = 2 };

    engine::Ref<engine::SpriteRenderer> clothSprite;
    engine::Ref<engine::SpriteRenderer> bodySprite;
    engine::Ref<engine::SpriteRenderer> hairSprite;
    // Left out of the scene: the PlayerElements' lists, which the level uses too.
    std::vector<engine::Color> bodyColorList;
    std::vector<engine::Color> hairColorList;
    // The clothes of the gender shown; a gender change replaces it with that gender's list.
    std::vector<engine::Sprite> clothList;

    // Outlive the scene, like the settings they mirror.
    static inline int _index = 0;        // position in the current element's list
    static inline int _bufferIndex = 0;  // follows _index; keeps a step back from going below 0
    static inline int _elementIndex = cloth;
    static inline int _arraySize = 0;          // the current element's list size, as last seen
    static inline std::string _styleStatment;  // the current element's settings key

    // Gender buttons: 0 the girl, 1 the boy. Stored at once; the preview shows that gender with its
    // first clothes, keeping the chosen body and hair colours.
    void changeGender(int index);
    // Tabs: 0 cloth, 1 body, 2 hair. Stores the element being left; the new one goes on from the
    // position stored for it.
    void setCharacterElementControl(int elementIndex);
    // Previous and next: -1 and +1.
    void changeCharacterElement(int index);
    // Stores the current element's position under its key; also before the menu loads a scene.
    void saveStyle();
    // The menu's start: the preview, the positions and the buttons as the settings store has them
    // (the girl at position 0 of everything on a fresh device).
    void showStoredStyle();

    // First frame: editing starts on the clothes.
    void start() override;
    // Closing the game from the menu is leaving it too: the step just taken is kept.
    void onApplicationQuit() override { saveStyle(); }

    static void resetStatics();

private:
    void changeCloth(int index);
    void changeBodyColor(int index);
    void changeHair(int index);
    void selectElement(int arraySize, int index, characterElement element);
    void changerButtonStatus();
    void takeSharedColours();
    int listSize(int element) const;
    // The stored position of an element, or 0 (said in the log) when it is not one of its list.
    int storedPosition(int element) const;
};
