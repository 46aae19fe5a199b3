// UI components as scene files set them up: by type name, fields by name, actions bound.
#include "engine/ui/ui_types.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// The host carries a probe, so actions that name "host" and "UiProbe" can be bound; the components
// made by a test are attached to the same object.
struct UiTypes : uitest::UiTest {
    GameObject& host = uiObject("host", {640, 360}, {100, 100});
    UiTypes() { host.addComponent<uitest::UiProbe>(); }

    // Makes the component by name and binds the fields, as the scene loader does.
    template <class T>
    T& make(const std::string& type, const Json& fields) {
        registerUiTypes();
        const TypeInfo* info = Registry::get().byName(type);
        EXPECT_NE(info, nullptr) << type;
        auto c = info->make();
        // Fields are bound while the component is still detached: if one throws, the host never
        // receives a half-configured component.
        for (auto& [name, value] : fields.items()) {
            const FieldInfo* f = info->field(name);
            if (!f) throw BindError(type + " has no field \"" + name + "\"");
            f->bind(c.get(), value, ctx);
        }
        // The cast is unchecked, so T has to be the class registered under that name or a base of
        // it.
        return static_cast<T&>(host.attach(std::move(c)));
    }
};

TEST_F(UiTypes, EveryComponentTakesItsFields) {
    auto probe = Json{{"target", "host"}, {"component", "UiProbe"}, {"method", "hit"}};
    auto& text = make<UiText>("UiText", {{"text", "Merhaba"},
                                         {"fontSize", 32},
                                         {"color", "#ff0000"},
                                         {"alignment", "right"},
                                         {"wrap", true},
                                         {"raycastTarget", true}});
    EXPECT_EQ(text.text, "Merhaba");
    EXPECT_EQ(text.fontSize, 32);
    EXPECT_EQ(text.alignment, TextAlign::right);
    EXPECT_TRUE(text.wrap && text.raycastTarget);

    // A colour can be given as four numbers as well as the hex string used for the text above.
    auto& image = make<UiImage>("UiImage", {{"color", {0, 0, 1, 0.5}}, {"raycastTarget", false}, {"enabled", false}});
    EXPECT_EQ(image.color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(image.raycastTarget || image.enabled);

    auto& button = make<Button>("Button", {{"interactable", false}, {"onClick", {probe, probe}}});
    EXPECT_FALSE(button.interactable);
    ASSERT_EQ(button.onClick.size(), 2u);
    // Invokes the first of the two bound actions directly, without a click, so the disabled button
    // does not stand in the way and exactly one call is recorded.
    button.onClick[0].invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"host.hit"}));

    // Json::array keeps a single action a one-element list, where bare braces around one value
    // could be taken as the value itself.
    auto& field = make<InputField>("InputField", {{"text", "ayşe"},
                                                  {"placeholder", "Şifre"},
                                                  {"password", true},
                                                  {"characterLimit", 8},
                                                  {"onEndEdit", Json::array({probe})}});
    EXPECT_EQ(field.text(), "ayşe");
    // Masking counts characters, not bytes: "ayşe" takes five bytes in UTF-8 but shows four dots.
    EXPECT_EQ(field.displayText(), "••••");
    EXPECT_EQ(field.characterLimit, 8);
    EXPECT_EQ(field.onEndEdit.size(), 1u);

    // The checkmark is written as an object name and arrives as a pointer to that object, resolved
    // through the fixture's context.
    auto& toggle =
        make<Toggle>("Toggle", {{"isOn", true}, {"checkmark", "host"}, {"onValueChanged", Json::array({probe})}});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(toggle.checkmark, &host);

    // An empty action list is a valid value and binds without error.
    auto& events =
        make<PointerEvents>("PointerEvents", {{"pointerDown", Json::array({probe})}, {"pointerUp", Json::array()}});
    EXPECT_EQ(events.pointerDown.size(), 1u);

    auto& scroll = make<ScrollView>("ScrollView", {{"content", "host"}, {"wheelStep", 30}, {"keyStep", 12.5}});
    EXPECT_EQ(scroll.content, &host);
    EXPECT_EQ(scroll.wheelStep, 30);
    // 12.5 is exact in binary floating point, so comparing for equality holds.
    EXPECT_EQ(scroll.keyStep, 12.5f);
}

// Covers unknown words, wrong JSON types, a fraction for a whole number, names that resolve to
// nothing, and steps that are negative or far too large. Every field name used here is also bound
// successfully in the test above, so the error comes from the value and not from an unknown field.
TEST_F(UiTypes, BadValuesAreBindErrors) {
    struct Case {
        const char* type;
        Json fields;
    } cases[] = {
        {"UiText", {{"alignment", "middle"}}},
        {"UiText", {{"alignment", 1}}},
        {"UiText", {{"fontSize", "big"}}},
        {"Button", {{"onClick", Json::array({Json{{"target", "nobody"}, {"method", "setActive"}}})}}},
        {"Button",
         {{"onClick", Json::array({Json{{"target", "host"}, {"component", "UiProbe"}, {"method", "nothing"}}})}}},
        {"Toggle", {{"isOn", 1}}},
        {"InputField", {{"characterLimit", 2.5}}},
        {"ScrollView", {{"content", "nobody"}}},
        {"ScrollView", {{"wheelStep", -60}}},
        {"ScrollView", {{"keyStep", 1e5}}},
    };
    // Component is enough as T because the throw is expected during binding, before the cast is
    // reached.
    for (auto& c : cases)
        EXPECT_THROW(make<Component>(c.type, c.fields), BindError) << c.type << " " << c.fields.dump();
}

TEST_F(UiTypes, ButtonsCanBeMadeClickableFromAnAction) {
    auto& button = host.addComponent<Button>();
    button.interactable = false;
    Action a;
    // The "arg" value is stored with the action and handed to the method on invoke, which takes no
    // argument itself; the button starts disabled so that the change can be seen.
    readField(Json{{"target", "host"}, {"component", "Button"}, {"method", "setInteractable"}, {"arg", true}}, a, ctx);
    a.invoke();
    EXPECT_TRUE(button.interactable);
}

}  // namespace
