// The style panel: stepping through a list one entry at a time with the buttons following, tabs
// that store the element left, gender changes, and the mend of the style thrown away: the panel
// opens with the stored style and leaving the menu stores exactly what the preview shows.
#include "game/menu/character_style.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "component_load_error.h"
#include "engine/app/scene_loader.h"
#include "game/core/scene_numbers.h"
#include "game/menu/scene_manager.h"
#include "menu_test.h"

namespace {

using CharacterStyleTest = MenuTest;

// Opens the menu with a stored style, works the panel through its step buttons, tabs and gender
// buttons, and compares the preview with what reaches the settings. A step changes the preview
// alone; the position is written when another tab is opened, when the menu is left for another
// scene or when the game quits, whereas a gender change is written at once. Each tab takes its
// position from the store when it is opened, so these writes have to come before the next read.
// The later tests feed in positions and lists that don't fit and check what is shown, kept or
// refused.
TEST_F(CharacterStyleTest, NextWalksTheListToItsLastEntryAndPreviousComesBack) {
    open();
    EXPECT_EQ(clothes(), girlClothes[0]);
    EXPECT_FALSE(clickable("PrevButton"));
    EXPECT_TRUE(clickable("NextButton"));
    clearSounds();
    // The girl has four clothes, 0 to 3, so Next has to go dead exactly when entry 3 is shown,
    // while Previous works from the first step on.
    for (int shown = 1; shown <= 3; ++shown) {
        step(+1);
        EXPECT_EQ(clothes(), girlClothes[shown]);
        EXPECT_TRUE(clickable("PrevButton"));
        EXPECT_EQ(clickable("NextButton"), shown < 3) << "entry " << shown;
    }
    EXPECT_EQ(plays("click"), 3);
    step(-1);
    EXPECT_EQ(clothes(), girlClothes[2]);
    EXPECT_TRUE(clickable("NextButton"));
    step(-1, 2);
    EXPECT_EQ(clothes(), girlClothes[0]);
    EXPECT_FALSE(clickable("PrevButton"));
    // One step back and then two more make three; the steps forward are not among them.
    EXPECT_EQ(logCount("selectElement : -1"), 3);
    EXPECT_EQ(logCount("changeCloth 0"), 2);  // the start, and the way back
    // Stepping stores nothing; the tab change or the menu's exit does.
    EXPECT_EQ(logCount("saved index : cloth  0"), 0);
}

TEST_F(CharacterStyleTest, ATabStoresTheElementLeftAndColoursChangeOnlyWithAStep) {
    open();
    step(+1, 2);
    // Kept to show that opening the body tab repaints nothing: the tint may change with a step,
    // not with the tab.
    const engine::Color bodyBefore = bodyTint();
    style().setCharacterElementControl(CharacterStyle::body);
    EXPECT_EQ(stored(SavedState::cloth), 2);
    EXPECT_EQ(logCount("saved index : cloth  2"), 1);
    EXPECT_EQ(bodyTint(), bodyBefore);
    EXPECT_EQ(clothes(), girlClothes[2]);
    // The buttons now follow the body's position 0, no longer the clothes' position 2.
    EXPECT_FALSE(clickable("PrevButton"));
    EXPECT_TRUE(clickable("NextButton"));

    step(+1);
    EXPECT_EQ(bodyTint(), colour(bodyColours[1]));
    EXPECT_EQ(logCount("changeBodyColor 1"), 1);
    style().setCharacterElementControl(CharacterStyle::hair);
    EXPECT_EQ(stored(SavedState::body), 1);
    // Four steps from colour 0 reach entry 4, the last hair colour, so Next goes dead.
    step(+1, 4);
    EXPECT_EQ(hairTint(), colour(hairColours[4]));
    EXPECT_FALSE(clickable("NextButton"));
    // Back on the clothes, stepping goes on from the stored position.
    style().setCharacterElementControl(CharacterStyle::cloth);
    EXPECT_EQ(stored(SavedState::hair), 4);
    EXPECT_TRUE(clickable("PrevButton"));
    // The clothes were stored as 2 when their tab was left, so one step shows entry 3. Carrying
    // over the hair's position 4 would show something else.
    step(+1);
    EXPECT_EQ(clothes(), girlClothes[3]);
}

TEST_F(CharacterStyleTest, AGenderShowsItsFirstClothesAndBodyAndKeepsTheColours) {
    open();
    style().setCharacterElementControl(CharacterStyle::body);
    step(+1, 3);
    style().setCharacterElementControl(CharacterStyle::cloth);
    step(+1, 3);
    const engine::Color body = bodyTint();
    ASSERT_EQ(body, colour(bodyColours[3]));

    // Clothes 3 and body colour 3 are both chosen at this point. The clothes go back to entry 0
    // because the two genders have separate lists, while the colour list is shared and its
    // position stays.
    style().changeGender(1);
    EXPECT_EQ(stored(SavedState::gender), 1);
    EXPECT_EQ(logCount("selected gender : 1"), 1);
    EXPECT_EQ(clothes(), boyClothes[0]);
    EXPECT_EQ(bodyPicture(), "emoji:👦");
    EXPECT_EQ(bodyTint(), body);
    EXPECT_FALSE(clickable("PrevButton"));
    EXPECT_TRUE(clickable("NextButton"));
    // The boy's list is the one stepped through now, from his first clothes, to his fifth.
    step(+1, 4);
    EXPECT_EQ(clothes(), boyClothes[4]);
    EXPECT_FALSE(clickable("NextButton"));
}

// The picture comes from the gender and the tint from the stored position, so changing the gender
// swaps the first and leaves the second.
TEST_F(CharacterStyleTest, EachGenderHasItsOwnHairInTheChosenColour) {
    store(SavedState::hair, 2);
    open();
    EXPECT_EQ(drawing("HairPreview").sprite.source, "emoji:🎀");
    style().changeGender(1);
    EXPECT_EQ(drawing("HairPreview").sprite.source, "emoji:🧢");
    EXPECT_EQ(hairTint(), colour(hairColours[2]));
}

TEST_F(CharacterStyleTest, ColoursLeftOutOfThePanelAreTheSharedOnesTheLevelUses) {
    // The fixture's panel has lists of its own; without them it takes PlayerElements' three.
    std::ifstream in(fixture("menu_style.json"));
    nlohmann::json scene = nlohmann::json::parse(in);
    // The style component is the first one on its object. With both colour fields removed, the
    // rest of the panel is the same as in the fixture.
    for (auto& o : scene["objects"])
        if (o["name"] == "Style") {
            o["components"][0].erase("bodyColorList");
            o["components"][0].erase("hairColorList");
        }
    const std::string path = dataDir + "/shared_colours.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the scene is loaded from it.
    std::ofstream(path) << scene.dump();
    store(SavedState::body, 2);
    eng->loadScenePath(path);
    frames(1);
    // Stored position 2 is the third and last shared colour, which is why Next is dead below and
    // one step back gives the second.
    EXPECT_EQ(bodyTint(), colour("#303030"));
    style().setCharacterElementControl(CharacterStyle::body);
    EXPECT_FALSE(clickable("NextButton")) << "the last of three";
    step(-1);
    EXPECT_EQ(bodyTint(), colour("#202020"));
}

TEST_F(CharacterStyleTest, AGenderChosenWhileAColourIsEditedKeepsTheColourAndStoresTheFirstClothes) {
    store(SavedState::cloth, 3);
    open();
    style().setCharacterElementControl(CharacterStyle::hair);
    step(+1, 2);
    style().changeGender(1);
    EXPECT_EQ(clothes(), boyClothes[0]);
    // The hair tab is open here, so leaving a tab would not write the clothes. The gender change
    // has to store position 0 itself, over the 3 stored before.
    EXPECT_EQ(stored(SavedState::cloth), 0) << "the level would dress the boy in clothes 3, not those shown";
    EXPECT_TRUE(clickable("PrevButton")) << "still on hair colour 2";
    step(+1);
    EXPECT_EQ(hairTint(), colour(hairColours[3]));
    // No frame runs between this call and the check, so the hair position is written inside
    // changeScene and doesn't wait for the load.
    SceneManager().changeScene(SceneNumbers::levelScene);
    EXPECT_EQ(stored(SavedState::hair), 3);
}

// The mend: whatever the child chose last time is what the menu opens with, and leaving it (or
// visiting a tab) without a step stores nothing else.
TEST_F(CharacterStyleTest, TheMenuOpensWithTheStoredStyleAndLeavingKeepsIt) {
    struct Case {
        const char* what;
        int gender, cloth, body, hair;  // stored; -1: nothing stored
        const char* clothes;
        int bodyShown, hairShown;
        bool prev, next;
        // What the settings hold after leaving. In the last row the clothes tab is the open one,
        // so its shown entry 0 replaces the 9, whereas the body and hair tabs were not visited and
        // keep 7 and -3.
        int keptCloth, keptBody, keptHair;
    };
    const Case cases[] = {
        {"fresh device", -1, -1, -1, -1, girlClothes[0], 0, 0, false, true, 0, 0, 0},
        {"the boy in his third clothes", 1, 2, 4, 3, boyClothes[2], 4, 3, true, true, 2, 4, 3},
        {"the boy in his last clothes", 1, 4, 0, 1, boyClothes[4], 0, 1, true, false, 4, 0, 1},
        {"the girl in her last clothes", 0, 3, 2, 2, girlClothes[3], 2, 2, true, false, 3, 2, 2},
        // What no list has is shown as its first entry, and that is what leaving stores.
        {"positions off the lists", 1, 9, 7, -3, boyClothes[0], 0, 0, false, true, 0, 7, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Static state would otherwise carry over from the row before, as these rows share one
        // test.
        engine::resetStatics();
        for (const char* key : {SavedState::gender, SavedState::cloth, SavedState::body, SavedState::hair})
            store(key, 0);
        // Any negative gender means nothing stored, but the other three compare with -1 exactly,
        // so that the -3 of the last row does get stored.
        if (c.gender >= 0) store(SavedState::gender, c.gender);
        if (c.cloth != -1) store(SavedState::cloth, c.cloth);
        if (c.body != -1) store(SavedState::body, c.body);
        if (c.hair != -1) store(SavedState::hair, c.hair);
        open();
        EXPECT_EQ(clothes(), c.clothes);
        EXPECT_EQ(bodyPicture(), c.gender == 1 ? "emoji:👦" : "emoji:👧");
        EXPECT_EQ(bodyTint(), colour(bodyColours[c.bodyShown]));
        EXPECT_EQ(hairTint(), colour(hairColours[c.hairShown]));
        EXPECT_EQ(clickable("PrevButton"), c.prev);
        EXPECT_EQ(clickable("NextButton"), c.next);
        const bool boy = c.gender == 1;
        // The chosen gender's button is opaque and the other is faded to 0.3, so the two always
        // show opposite states.
        EXPECT_EQ(buttonTint("GirlButton").a, boy ? 0.3f : 1.0f);
        EXPECT_EQ(buttonTint("BoyButton").a, boy ? 1.0f : 0.3f);

        object("Scenes").getComponent<SceneManager>()->changeScene(SceneNumbers::levelScene);
        frames(1);
        EXPECT_EQ(stored(SavedState::gender), boy ? 1 : 0);
        EXPECT_EQ(stored(SavedState::cloth), c.keptCloth);
        EXPECT_EQ(stored(SavedState::body), c.keptBody);
        EXPECT_EQ(stored(SavedState::hair), c.keptHair);
    }
    // The log is not emptied between the rows, so this also says that the four rows before gave no
    // such message.
    EXPECT_EQ(logCount("stored cloth 9 is not on the style panel's list; its first entry is shown"), 1);
}

TEST_F(CharacterStyleTest, QuittingFromTheMenuKeepsTheLastStep) {
    open();
    style().changeGender(1);
    step(+1, 2);
    // No scene change happens here, so the clothes can reach the settings only through the quit
    // itself.
    quit();
    EXPECT_EQ(stored(SavedState::cloth), 2);
    EXPECT_EQ(stored(SavedState::gender), 1);
}

TEST_F(CharacterStyleTest, VisitingATabWithoutAStepKeepsItsStoredColour) {
    store(SavedState::body, 3);
    store(SavedState::hair, 2);
    open();
    // Leaving a tab writes the position in use. If a tab did not first take up its own stored
    // position, the hair could be stored with the body's 3, or the body with the clothes' 0.
    for (int element : {CharacterStyle::body, CharacterStyle::hair, CharacterStyle::cloth})
        style().setCharacterElementControl(element);
    style().setCharacterElementControl(CharacterStyle::body);
    EXPECT_TRUE(clickable("PrevButton"));
    object("Scenes").getComponent<SceneManager>()->changeScene(SceneNumbers::levelScene);
    EXPECT_EQ(stored(SavedState::body), 3);
    EXPECT_EQ(stored(SavedState::hair), 2);
    // Back in the menu colour 3 is shown: one step on shows colour 4.
    frames(1);
    open();
    EXPECT_EQ(bodyTint(), colour(bodyColours[3]));
    style().setCharacterElementControl(CharacterStyle::body);
    step(+1);
    EXPECT_EQ(bodyTint(), colour(bodyColours[4]));
}

TEST_F(CharacterStyleTest, AStoredGenderThatIsNoneOfTheMenusShowsTheGirlAndIsMended) {
    store(SavedState::gender, 5);
    open();
    EXPECT_EQ(clothes(), girlClothes[0]);
    // Checked without leaving the menu: the store is mended on opening, unlike the clothes, which
    // wait for the exit.
    EXPECT_EQ(stored(SavedState::gender), 0);
    EXPECT_EQ(logCount("stored gender 5 is none of the menu's; the girl is shown"), 1);
    // A gender the menu doesn't have is ignored: neither the store nor the preview moves.
    style().changeGender(2);
    EXPECT_EQ(stored(SavedState::gender), 0);
    EXPECT_EQ(clothes(), girlClothes[0]);
}

TEST_F(CharacterStyleTest, AListOfOneEntryCannotBeSteppedOutOf) {
    open();
    // Shrinking the list directly tells the panel nothing; opening the tab again is what makes it
    // work out the buttons anew.
    style().clothList.resize(1);
    style().setCharacterElementControl(CharacterStyle::cloth);
    EXPECT_FALSE(clickable("NextButton"));
    // With one entry, first and last are the same, so a step in either direction has to leave the
    // position at 0.
    step(+1);
    step(-1);
    EXPECT_EQ(CharacterStyle::_index, 0);
    EXPECT_EQ(clothes(), girlClothes[0]);
    EXPECT_FALSE(clickable("NextButton"));
    EXPECT_FALSE(clickable("PrevButton"));
}

// No menu is needed here: a single component is built from JSON and the load error is searched for
// the field's name and the count found. The two cases are the sizes below the limit, 1 and 0.
TEST(CharacterStyleFields, ColourListsOfFewerThanTwoAreRefusedWithTheField) {
    // One colour to choose from could not be stepped at all.
    EXPECT_NE(componentLoadError({{"type", "CharacterStyle"}, {"bodyColorList", {"#ffffff"}}}, "Style")
                  .find("field \"bodyColorList\": expected at least 2 entries, found 1"),
              std::string::npos);
    EXPECT_NE(componentLoadError({{"type", "CharacterStyle"}, {"hairColorList", nlohmann::json::array()}}, "Style")
                  .find("field \"hairColorList\": expected at least 2 entries, found 0"),
              std::string::npos);
}

}  // namespace
