#pragma once
// The main menu's behaviours on a small fixture: a style panel with a preview of three drawings,
// the girl's four and the boy's five clothes (emoji pictures), five body and five hair colours,
// the gender and stepping buttons, and the menu panels around them.
#include <string>

#include "engine/core/object.h"
#include "engine/core/statics.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/menu/character_style.h"
#include "game_test.h"

class MenuTest : public GameTest {
protected:
    // The colours of the fixture's lists, by position.
    static constexpr const char* bodyColours[] = {"#ffe0c4", "#f1c27d", "#e0ac69", "#c68642", "#8d5524"};
    static constexpr const char* hairColours[] = {"#2b1b10", "#6a4e2e", "#d9a441", "#b5482c", "#1f2a44"};
    static constexpr const char* girlClothes[] = {"emoji:👗", "emoji:👚", "emoji:🩱", "emoji:👘"};
    static constexpr const char* boyClothes[] = {"emoji:👕", "emoji:👔", "emoji:🎽", "emoji:🧥", "emoji:🥋"};

    // The menu as a child finds it: started, its first frame over.
    void open(const std::string& fixtureName = "menu_style.json") {
        load(fixtureName);
        frames(1);
    }
    CharacterStyle& style() { return *CharacterStyle::instance; }
    void step(int direction, int times = 1) {
        for (int i = 0; i < times; ++i) style().changeCharacterElement(direction);
    }
    engine::SpriteRenderer& drawing(const std::string& name) {
        return *object(name).getComponent<engine::SpriteRenderer>();
    }
    std::string clothes() { return drawing("ClothPreview").sprite.source; }
    std::string bodyPicture() { return drawing("BodyPreview").sprite.source; }
    engine::Color bodyTint() { return drawing("BodyPreview").color; }
    engine::Color hairTint() { return drawing("HairPreview").color; }
    bool clickable(const std::string& button) { return object(button).getComponent<engine::Button>()->interactable; }
    engine::Color buttonTint(const std::string& button) {
        return object(button).getComponent<engine::UiImage>()->color;
    }
    static engine::Color colour(const char* hex);
    int stored(const char* key) { return engine::settings().getInt(key); }
    void store(const char* key, int value) { engine::settings().setInt(key, value); }
    // Scene 0 is the fixture, scene 1 an empty stand-in for the level.
    void SetUp() override;
    void TearDown() override {
        engine::setTouchMode(false);
        GameTest::TearDown();
    }
};
