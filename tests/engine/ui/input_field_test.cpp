// Typing into input fields: focus by click, UTF-8 text with Turkish letters, whole-character
// backspace, limits, masking, and the value-change and end-of-edit actions.
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/text_entry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "fake_renderer.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A focusable field under test: 400 by 60 px about (640, 300), so it covers x 440 to 840 and y 270
// to 330. The members are built in the order they stand, and the later ones are components added
// to nameField, so it has to stay first.
struct UiInputField : uitest::UiTest {
    GameObject& nameField = uiObject("userName", {640, 300}, {400, 60});
    InputField& field = nameField.addComponent<InputField>();
    uitest::UiProbe& probe = nameField.addComponent<uitest::UiProbe>();
    UiInputField() {
        nameField.addComponent<UiImage>();
        // Each change of the text lands in calls() as "userName.text:" plus the new text, which is
        // what the tests below compare.
        field.onValueChanged.push_back(probeAction("userName", "gotText"));
    }
    void focusField() { click({640, 300}); }
};

TEST_F(UiInputField, TypingNeedsTheFocusAClickGives) {
    // Without focus the characters are dropped, not kept for later: the field is still empty
    // afterwards.
    type("abc");
    EXPECT_EQ(field.text(), "");
    focusField();
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(ui->focusedField(), &field);
    type("Çağrı Şimşek");
    EXPECT_EQ(field.text(), "Çağrı Şimşek");
    EXPECT_EQ(calls().back(), "userName.text:Çağrı Şimşek");
}

TEST_F(UiInputField, BackspaceRemovesOneWholeCharacter) {
    focusField();
    type("Çağrı Şimşek");
    // The last character here is the one-byte k; the loop below is what crosses two-byte letters.
    tap(Key::backspace);
    EXPECT_EQ(field.text(), "Çağrı Şimşe");
    // Eleven characters are left and eight go, among them ş, Ş and ı, which take two bytes each in
    // UTF-8. Removing bytes instead would leave more than "Çağ" and could cut a letter in half.
    for (int i = 0; i < 8; ++i) tap(Key::backspace);
    EXPECT_EQ(field.text(), "Çağ");
    tap(Key::backspace);
    EXPECT_EQ(field.text(), "Ça");
    EXPECT_EQ(calls().back(), "userName.text:Ça");
    // Two characters are left but three backspaces come: the last one meets an empty field and
    // must do nothing.
    for (int i = 0; i < 3; ++i) tap(Key::backspace);
    EXPECT_EQ(field.text(), "");
}

TEST_F(UiInputField, TheCharacterLimitCountsCharactersNotBytes) {
    // "Çağ" is three characters but five bytes, so a limit counted in bytes would already cut it.
    // Of the next four characters only the r still fits, and the rest is dropped.
    field.characterLimit = 4;
    focusField();
    type("Çağ");
    type("rı Ş");
    EXPECT_EQ(field.text(), "Çağr");
    calls().clear();
    type("x");  // full: nothing changes, nobody is told
    EXPECT_TRUE(calls().empty());
    // Text set from code is cut by the same limit: four of the six letters stay, which is eight
    // bytes.
    field.setText("ĞÜŞİÖÇ");
    EXPECT_EQ(field.text(), "ĞÜŞİ");
}

TEST_F(UiInputField, BrokenBytesAndControlCodesAreNotTyped) {
    focusField();
    // \xC4 starts a two-byte character but a tab follows it, \xFF never occurs in UTF-8, and
    // \xE2\x82 lacks its third byte. Tab and newline are control codes. The good characters
    // between them must survive, so one bad byte may not discard the rest of the input.
    type(std::string("a\xC4") + "\tb\n\xFF" + "ı" + "\xE2\x82");
    EXPECT_EQ(field.text(), "abı");
}

TEST_F(UiInputField, AClickElsewhereOrEnterEndsTheEditWithTheText) {
    // Both lists run the same probe action and log the same string, so the log is cleared after
    // typing; what comes after that is from the end of the edit.
    field.onEndEdit.push_back(probeAction("userName", "gotText"));
    focusField();
    type("Ali");
    calls().clear();
    click({100, 700});  // empty screen
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(calls(), (std::vector<std::string>{"userName.text:Ali"}));
    type("x");
    EXPECT_EQ(field.text(), "Ali");

    focusField();
    click({640, 300});  // a click on the focused field keeps it
    EXPECT_TRUE(field.isFocused());
    tap(Key::enter);
    EXPECT_FALSE(field.isFocused());
    // One entry from the click on empty screen and one from Enter. Gaining the focus, clicking the
    // focused field again and typing without focus add none.
    EXPECT_EQ(calls().size(), 2u);
}

// Editing at the caret, as a child corrects a name: each script is typed text and keys in
// brackets, one frame each; Turkish letters are two bytes and are never cut.
TEST_F(UiInputField, EditingAtTheCaret) {
    struct Case {
        const char* script;
        const char* text;
        int caret;
    };
    const Case cases[] = {
        {"Çağla", "Çağla", 5},
        {"Çala [left] [left] ğ", "Çağla", 3},
        {"ağla [home] Ç", "Çağla", 1},
        {"Çağla [home] [right] [right] [end] !", "Çağla!", 6},
        {"Çağğla [left] [left] [left] [backspace]", "Çağla", 2},
        {"Çağğla [home] [right] [right] [delete]", "Çağla", 2},
        {"Ali [home] [backspace] [end] [delete]", "Ali", 3},
        {"Ali [left] [left] [left] [left] [left] x", "xAli", 1},
        {"Ali [right] [right] y", "Aliy", 4},
        {"İpek [home] [delete] [delete] [delete] [delete] [delete]", "", 0},
    };
    const std::map<std::string, Key> keys{{"[left]", Key::left},           {"[right]", Key::right},
                                          {"[home]", Key::home},           {"[end]", Key::end},
                                          {"[backspace]", Key::backspace}, {"[delete]", Key::del}};
    for (const Case& c : cases) {
        field.setText("");
        focusField();
        std::istringstream words(c.script);
        for (std::string w; words >> w;) {
            if (auto k = keys.find(w); k != keys.end())
                tap(k->second);
            else
                type(w);
        }
        EXPECT_EQ(field.text(), c.text) << c.script;
        EXPECT_EQ(field.caret(), c.caret) << c.script;
        EXPECT_TRUE(field.isFocused()) << c.script;
    }
}

TEST_F(UiInputField, EnterSubmitsTheFieldAfterEndingItsEdit) {
    field.onEndEdit.push_back(probeAction("userName", "gotText"));
    field.onSubmit.push_back(probeAction("userName", "hit"));
    focusField();
    type("Ali");
    calls().clear();
    tap(Key::enter);
    EXPECT_EQ(calls(), (std::vector<std::string>{"userName.text:Ali", "userName.hit"}));
    EXPECT_FALSE(field.isFocused());
    calls().clear();
    tap(Key::enter);  // no longer edited: nothing is sent twice
    EXPECT_TRUE(calls().empty());
}

TEST_F(UiInputField, TheCaretIsDrawnWhereItStandsAndALongTextScrollsToIt) {
    uitest::FakeDrawing drawing;
    nameField.getComponent<UiImage>()->enabled = false;
    auto caretX = [&] {
        for (auto& c : drawing.draw(scene))
            if (c.filled) return c.rect.x;
        return -1.f;
    };
    focusField();
    type("Ali");
    tap(Key::left);
    tap(Key::left);
    EXPECT_FLOAT_EQ(caretX(), 440 + 10 + 10);  // after the "A"

    field.setText(std::string(50, 'a'));  // 500 px of text in 380 px of room
    tap(Key::home);
    EXPECT_FLOAT_EQ(caretX(), 450);  // the start shows, with the caret at it
    tap(Key::end);
    EXPECT_FLOAT_EQ(caretX(), 450 + 380);
}

TEST_F(UiInputField, ClickingAnotherFieldMovesTheFocus) {
    // This field has no UiImage and still gets the focus from a click, so the InputField takes
    // hits by itself. It starts at y 370, clear of the first field, which ends at 330.
    auto& passObject = uiObject("userPass", {640, 400}, {400, 60});
    auto& pass = passObject.addComponent<InputField>();
    focusField();
    type("ayşe");
    click({640, 400});
    type("gizli");
    EXPECT_EQ(field.text(), "ayşe");
    EXPECT_EQ(pass.text(), "gizli");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ui->focusedField(), &pass);
}

TEST_F(UiInputField, AHiddenFieldLosesTheFocus) {
    focusField();
    nameField.setActive(false);
    type("x");
    // Switching the object back on does not bring the focus back: the y is dropped just as the x
    // was.
    nameField.setActive(true);
    type("y");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(ui->focusedField(), nullptr);
}

TEST_F(UiInputField, APasswordIsMaskedCharacterByCharacterButKept) {
    uitest::FakeDrawing drawing;
    field.password = true;
    focusField();
    type("şifre1");
    EXPECT_EQ(field.text(), "şifre1");
    // One bullet per character: "şifre1" is six characters in seven bytes, so a mask made per byte
    // would show seven.
    EXPECT_EQ(field.displayText(), "••••••");
    drawing.draw(scene);
    ASSERT_FALSE(drawing.rasterizer.requests.empty());
    // The mask must reach the rasterizer too, not just displayText(), or the real password would
    // be on the screen.
    EXPECT_EQ(drawing.rasterizer.requests.back().text, "••••••");
}

TEST_F(UiInputField, ThePlaceholderShowsDimWhileEmpty) {
    uitest::FakeDrawing drawing;
    field.placeholder = "Kullanıcı adı";
    field.textColor = {0.2f, 0.2f, 0.2f, 1};
    drawing.draw(scene);
    ASSERT_EQ(drawing.rasterizer.requests.size(), 1u);
    EXPECT_EQ(drawing.rasterizer.requests[0].text, "Kullanıcı adı");
    // The placeholder is drawn with half the alpha of a text colour whose alpha is 1; real text
    // gets the full alpha again below.
    EXPECT_FLOAT_EQ(drawing.rasterizer.requests[0].color.a, 0.5f);
    field.setText("Ali");
    drawing.draw(scene);
    EXPECT_EQ(drawing.rasterizer.requests.back().text, "Ali");
    EXPECT_FLOAT_EQ(drawing.rasterizer.requests.back().color.a, 1.f);
}

TEST_F(UiInputField, TheCaretBlinksAtTheEndOfTheTextWhileFocused) {
    uitest::FakeDrawing drawing;
    // Draws the scene and copies out the filled rectangles. Text arrives as images, so with the
    // background off only the caret is left.
    auto carets = [&] {
        std::vector<uitest::DrawCall> out;
        for (auto& c : drawing.draw(scene))
            if (c.filled) out.push_back(c);  // the background is drawn by the UiImage too
        return out;
    };
    // Only the picture is switched off; the field can still be clicked and focused below.
    nameField.getComponent<UiImage>()->enabled = false;
    EXPECT_TRUE(carets().empty());
    focusField();
    type("Ali");
    auto shown = carets();
    ASSERT_EQ(shown.size(), 1u);
    // 10 px of padding, then three 10 px characters of the fake font.
    EXPECT_FLOAT_EQ(shown[0].rect.x, 440 + 10 + 30);
    for (int i = 0; i < 30; ++i) frame();  // half a second later it is off
    EXPECT_TRUE(carets().empty());
    // Another 30 frames bring it back, so on and off last equally long.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(carets().size(), 1u);
}

TEST_F(UiInputField, ALongTextShowsItsEndInsideTheField) {
    uitest::FakeDrawing drawing;
    nameField.getComponent<UiImage>()->enabled = false;
    // The room is the 400 px width less 10 px of padding on both sides.
    field.setText(std::string(50, 'a'));  // 500 px of text in 380 px of room
    auto& calls = drawing.draw(scene);
    ASSERT_EQ(calls.size(), 1u);
    // The picture handed to the renderer is itself only 380 px wide, not the full 500 px squeezed
    // into the space. It starts at 440 + 10 = 450, and an unfocused field adds no caret, hence the
    // single call.
    EXPECT_EQ(calls[0].image->width, 380);
    EXPECT_FLOAT_EQ(calls[0].rect.x, 450);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 380);
}

// A phone's keyboard comes up for a box of the page placed over the field: the platform is told
// where the edited field is and what it holds, and which field a tap would start editing.
TEST_F(UiInputField, ThePlatformKnowsTheEditedFieldAndWhichFieldATapWouldEdit) {
    GameObject& pass = uiObject("userPass", {640, 420}, {400, 60});
    pass.addComponent<UiImage>();
    pass.addComponent<InputField>().password = true;
    frame();
    EXPECT_FALSE(textEntry());

    // The point is off centre on purpose: the answer must be the field's own rectangle, with its
    // corner at 640 - 200 and 300 - 30, not the point asked about.
    auto atName = textFieldAt({500, 310});
    ASSERT_TRUE(atName);
    EXPECT_EQ(atName->topLeft, (Vec2{440, 270}));
    EXPECT_EQ(atName->size, (Vec2{400, 60}));
    EXPECT_FALSE(atName->password);
    ASSERT_TRUE(textFieldAt({640, 420}));
    EXPECT_TRUE(textFieldAt({640, 420})->password);
    EXPECT_FALSE(textFieldAt({100, 100})) << "empty screen";
    EXPECT_FALSE(textEntry()) << "asking starts no editing";

    focusField();
    type("Çiğdem");
    ASSERT_TRUE(textEntry());
    EXPECT_EQ(textEntry()->text, "Çiğdem");
    EXPECT_FALSE(textEntry()->password);

    // Going straight from one field to the other must swap what the platform is told, including
    // the password flag.
    click({640, 420});
    ASSERT_TRUE(textEntry());
    EXPECT_TRUE(textEntry()->password);

    // Editing ends with a press elsewhere and with the field switched off.
    click({100, 100});
    EXPECT_FALSE(textEntry());
    focusField();
    nameField.setActive(false);
    frame();
    EXPECT_FALSE(textEntry());
}

}  // namespace
