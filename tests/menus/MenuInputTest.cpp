/*
 * Feeds key events to a MenuInput and checks its text, the warnings and the clicks that follow.
 * StartWithBox starts a game with the box and a button and listens for element clicks, which it
 * collects in clicked; Type then hands the keys to CheckForInput one by one, without a drawing
 * pass. The box works on whole characters even where one takes several bytes. In the last test a
 * linked input field takes over, and keys given to the box no longer change its label.
 */
#include "tests/menus/MenusFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Canvas.h"
#include "platform/UIControls.h"
#include "speech/RuntimeLanguages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Kel_InputType;
using Kel::Menu;
using Kel::MenuInput;

// One key event of the drawing pass: the key's name, the character typed, shift held.
struct Key {
    std::string keycode;
    std::string character;
    // Short entries such as {"A", "a"} leave this out and get false.
    bool shift = false;
};

class MenuInputTest : public MenusTest {
protected:
    // The click handler holds a pointer to this fixture, so it is removed before the fixture goes
    // away.
    void TearDown() override {
        Kel::EventManager::OnMenuElementClick.RemoveOwner(this);
        MenusTest::TearDown();
    }

    // A menu "Naming" with a text box and an "OK" button the return keys may click.
    MenuInput& StartWithBox() {
        auto box = std::make_shared<MenuInput>();
        box->Declare();
        box->title = "Name";
        // Starts the box empty, so that the texts compared later hold nothing but what was typed.
        box->label = "";
        auto ok = std::make_shared<Kel::MenuButton>();
        ok->Declare();
        ok->title = "OK";
        ok->buttonClickType = Kel::Kel_ButtonClickType::CustomScript;
        auto menu = MakeMenu(0, "Naming", Kel::AppearType::Manual, 400.0f);
        menu->elements = {box, ok};
        Start({menu});
        Kel::EventManager::OnMenuElementClick.Add(
            [this](Menu*, Kel::MenuElement* element, int slot, int) {
                clicked.push_back(element->title + " " + std::to_string(slot));
            },
            this);
        return static_cast<MenuInput&>(*RuntimeMenu(0).elements.at(0));
    }

    // Each key is passed with the menu's title, because the return keys need it to find the linked
    // button; with an empty title they click nothing.
    static void Type(MenuInput& box, const std::vector<Key>& keys) {
        for (const Key& key : keys)
            box.CheckForInput(key.keycode, key.character, key.shift, "Naming");
    }

    std::vector<std::string> clicked;
};

TEST_F(MenuInputTest, EachInputTypeTakesItsOwnKeys) {
    struct Case {
        std::string name;
        Kel_InputType type;
        bool allowSpaces;
        bool allowDecimals;
        std::vector<Key> keys;
        std::string text;
        std::string refused;
    };
    // The alphanumeric and numeric types go by the key's name: "Alpha1" gives 1 even when shift
    // turns its character into "!". A typed letter can come as two events, one with the key's name
    // and one named "None" with the character. The special character type takes the second alone,
    // so "A" followed by "None" with "a" gives one "a"; the alphanumeric type passes over the
    // "None" event.
    const std::vector<Case> cases = {
        {"shift gives capitals",
         Kel_InputType::AlphaNumeric,
         false,
         false,
         {{"H", "h", true}, {"Alpha1", "!", true}},
         "H1",
         ""},
        {"no shift gives small letters",
         Kel_InputType::AlphaNumeric,
         false,
         false,
         {{"H", "h", false}, {"Alpha1", "1", false}},
         "h1",
         ""},
        {"space only when allowed",
         Kel_InputType::AlphaNumeric,
         false,
         false,
         {{"A", "a", false}, {"Space", " ", false}},
         "a",
         "Invalid character: 'Space'"},
        {"space allowed",
         Kel_InputType::AlphaNumeric,
         true,
         false,
         {{"A", "a", false}, {"Space", " ", false}, {"B", "b", false}},
         "a b",
         ""},
        {"character events are not keys",
         Kel_InputType::AlphaNumeric,
         false,
         false,
         {{"None", "a", false}},
         "",
         ""},
        {"one decimal point",
         Kel_InputType::NumbericOnly,
         false,
         true,
         {{"Alpha3", "3", false},
          {"Period", ".", false},
          {"Alpha5", "5", false},
          {"KeypadPeriod", ".", false}},
         "3.5",
         "Invalid character: 'KeypadPeriod'"},
        {"no decimals unless allowed",
         Kel_InputType::NumbericOnly,
         false,
         false,
         {{"Alpha3", "3", false}, {"Period", ".", false}},
         "3",
         "Invalid character: 'Period'"},
        {"letters are not numbers",
         Kel_InputType::NumbericOnly,
         false,
         false,
         {{"Q", "q", false}},
         "",
         "Invalid character: 'Q'"},
        {"special characters from character events only",
         Kel_InputType::AllowSpecialCharacters,
         false,
         false,
         {{"A", "a", false}, {"None", "a", false}, {"Alpha7", "&", true}, {"None", "&", true}},
         "a&",
         ""},
        {"keys that type nothing are passed over",
         Kel_InputType::AllowSpecialCharacters,
         false,
         false,
         {{"LeftShift", "", true}, {"None", "x", true}},
         "x",
         ""},
    };
    MenuInput& box = StartWithBox();
    for (const Case& c : cases) {
        box.label.clear();
        box.inputType = c.type;
        box.allowSpaces = c.allowSpaces;
        box.allowDecimals = c.allowDecimals;
        // The log keeps the warnings of earlier cases, so a case that expects none compares with
        // the count from before its keys.
        const int warnings = log.Count(Ostra::LogType::Warning);
        Type(box, c.keys);
        EXPECT_EQ(box.label, c.text) << c.name;
        EXPECT_TRUE(box.isSelected) << c.name;
        // Contains searches the whole log, earlier cases included, so each refused text in the
        // table has to be different for its case to prove anything.
        if (c.refused.empty())
            EXPECT_EQ(log.Count(Ostra::LogType::Warning), warnings) << c.name;
        else
            EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, c.refused)) << c.name;
    }
}

TEST_F(MenuInputTest, TheCharacterLimitAndBackspace) {
    MenuInput& box = StartWithBox();
    box.characterLimit = 3;
    const int warnings = log.Count(Ostra::LogType::Warning);
    Type(box, {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}});
    EXPECT_EQ(box.label, "abc") << "a fourth character is ignored without a warning";
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), warnings);
    Type(box, {{"Backspace", ""}});
    EXPECT_EQ(box.label, "ab");
    // One more than the two characters left, so the last one meets an empty text.
    Type(box, {{"Backspace", ""}, {"Backspace", ""}, {"Backspace", ""}});
    EXPECT_EQ(box.label, "") << "backspace on an empty text leaves it empty";

    box.characterLimit = 1;
    Type(box, {{"A", "a"}, {"B", "b"}});
    EXPECT_EQ(box.label, "b") << "with a limit of 1 each key replaces the text";

    box.characterLimit = 10;
    // The accented letter is the two bytes C3 A9 in UTF-8. Taking off one byte would leave a
    // broken character behind, so both have to go.
    box.label = "caf\xC3\xA9";
    Type(box, {{"Backspace", ""}});
    EXPECT_EQ(box.label, "caf") << "a letter of two bytes goes whole";
    // Three characters in four bytes: at a limit of 3 the box is full, so "d" is not added, and
    // the text is not cut to three bytes either.
    box.label = "ab\xC3\xA9";
    box.characterLimit = 3;
    Type(box, {{"D", "d"}});
    EXPECT_EQ(box.label, "ab\xC3\xA9") << "the limit counts characters, not bytes";
}

TEST_F(MenuInputTest, RightToLeftTextGrowsAtItsStart) {
    MenuInput& box = StartWithBox();
    Kel::RuntimeLanguages* languages = Kel::KickStarter::runtimeLanguages();
    languages->languages = {"English", "Hebrew"};
    // Runs parallel to the list of names: index 1 is Hebrew and is marked right to left. Both
    // lists are filled before that language is chosen.
    languages->languageIsRightToLeft = {false, true};
    Kel::Options::SetLanguage(1);
    // Each character goes in front of the text: "a", then "ba", then "2ba". Backspace then takes
    // the first character, which is the one typed last.
    Type(box, {{"A", "a"}, {"B", "b"}, {"Alpha2", "2"}});
    EXPECT_EQ(box.label, "2ba");
    Type(box, {{"Backspace", ""}});
    EXPECT_EQ(box.label, "ba") << "backspace removes the first character";
}

TEST_F(MenuInputTest, ReturnClicksTheLinkedButtonsFirstSlot) {
    MenuInput& box = StartWithBox();
    RuntimeMenu(0).TurnOn(false);
    RunFrames(1);
    Type(box, {{"Return", ""}});
    EXPECT_TRUE(clicked.empty()) << "no linked button, nothing to click";
    box.linkedButton = "OK";
    box.CheckForInput("KeypadEnter", "", false, "");
    EXPECT_TRUE(clicked.empty()) << "nor without the menu's title";
    for (const std::string key : {"Return", "KeypadEnter", "Enter"}) {
        // Emptied for each key, so that exactly one click has to come from it. The slot arrives as
        // 1, not 0, for the button's first slot.
        clicked.clear();
        Type(box, {{key, ""}});
        EXPECT_EQ(clicked, (std::vector<std::string>{"OK 1"})) << key;
    }
    EXPECT_EQ(box.label, "");
}

TEST_F(MenuInputTest, ALinkedInputFieldDoesTheTyping) {
    MenuInput& box = StartWithBox();
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
    canvas->AddComponent<Ostra::UI::Canvas>();
    Ostra::SceneObject* fieldObject = UIChild(*canvas, "Field", 81, Ostra::Vector2(200.0f, 40.0f));
    auto* field = fieldObject->AddComponent<Ostra::UI::InputField>();
    // The same number as the field created above, which is how LoadOstraUI finds it.
    box.linkedUiID = 81;
    box.label = "Typed";
    box.LoadOstraUI(&RuntimeMenu(0), canvas->GetComponent<Ostra::UI::Canvas>(), true);
    // The field has no Text component yet, so the contents fall back to the label, with a warning.
    EXPECT_EQ(box.GetContents(), "Typed");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Field has no Text component"));

    field->textComponent =
        UIChild(*fieldObject, "Text", 0, Ostra::Vector2(200.0f, 40.0f))->AddComponent<Ostra::UI::Text>();
    box.SetLabel("Casebook");
    EXPECT_EQ(field->text(), "Casebook");
    // Stands for the player typing into the field. The label still holds "Casebook", so "Notebook"
    // can only come from the field.
    field->textComponent->text = "Notebook";
    EXPECT_EQ(box.GetContents(), "Notebook");
    Type(box, {{"A", "a"}});
    EXPECT_EQ(box.label, "Casebook") << "the field takes the keys, not the element";
}

} // namespace
} // namespace MenusTest
