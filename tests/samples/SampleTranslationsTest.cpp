/*
 * Checks the sample game's translatable texts: that line IDs are unique, that one voiced line
 * keeps its ID and its German, and that texts in use carry the type that suits their place. Each
 * test registers the sample game before reading anything, as the references and their speech lines
 * are looked up afterwards. The first two tests need only the speech manager, while the last also
 * loads a room, because it walks live hotspots, conversations and characters as well as the
 * managers' data.
 */
#include "samples/SampleTranslations.h"
#include "characters/Char.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/Document.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/MenuSavesList.h"
#include "menus/MenuToggle.h"
#include "persistence/SaveFile.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "samples/SampleGame.h"
#include "samples/SampleSound.h"
#include "speech/Conversation.h"
#include "speech/SpeechLine.h"
#include "speech/SpeechManager.h"
#include "tests/support/kel/KelFixture.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace {

using SampleTranslations = KelTest::KelTest;
using Kel::Kel_TextType;

// A text is translated by its line's ID: two lines of one ID would show one's words for the other.
TEST_F(SampleTranslations, EachLineHasAnIDOfItsOwn) {
    Samples::RegisterSampleGame();
    const auto references = Ostra::Resources::Load<Kel::References>("References");
    ASSERT_TRUE(references && references->speechManager);
    std::set<int> ids;
    // Inserting an ID already in the set reports false, so with IDs 4, 7, 4 the third line fails
    // and is named. The loop carries on, so one run lists every clash.
    for (const Kel::SpeechLine& line : references->speechManager->lines)
        EXPECT_TRUE(ids.insert(line.lineID).second) << "'" << line.text << "' shares ID " << line.lineID;
}

TEST_F(SampleTranslations, TheVoicedLineKeepsItsIDAndGainsItsGerman) {
    Samples::RegisterSampleGame();
    const auto references = Ostra::Resources::Load<Kel::References>("References");
    ASSERT_TRUE(references && references->speechManager);
    const Kel::SpeechLine* voiced = references->speechManager->GetLine(Samples::detectiveLineID);
    ASSERT_NE(voiced, nullptr);
    EXPECT_EQ(voiced->text, "The hall should be just through here.");
    // The lookup has to work both ways: the ID finds the text above, and the text leads back to
    // the same ID here.
    EXPECT_EQ(Samples::SampleLineID(voiced->text), Samples::detectiveLineID);
    EXPECT_EQ(voiced->GetTranslation(voiced->text, 7), "Die Halle müsste gleich hier durch sein.");
    // An unknown text gives -1, a value the type check below treats as having no line.
    EXPECT_EQ(Samples::SampleLineID("Not a text of the sample"), -1);
}

// Each text the sample translates is registered as the type of text that shows it: a journal's
// load keeps only pages whose lines are journal entries, and a player's speech is told by its type.
TEST_F(SampleTranslations, EachTextIsOfTheTypeThatShowsIt) {
    Samples::RegisterSampleGame();
    LoadAndRun("SampleRoom", 2);
    const auto speech = Kel::KickStarter::speechManager();
    ASSERT_TRUE(speech);
    // Mismatches are gathered instead of failing at once, so that a single run shows them all.
    std::vector<std::string> wrong;
    int checked = 0;
    const auto expect = [&](int lineID, Kel_TextType type, const std::string& what) {
        const Kel::SpeechLine* line = lineID >= 0 ? speech->GetLine(lineID) : nullptr;
        if (line == nullptr) return;
        ++checked;
        if (line->textType != type) wrong.push_back(what + " (line " + std::to_string(lineID) + ")");
    };

    for (const auto& item : Kel::KickStarter::inventoryManager()->items)
        if (item) expect(item->lineID, Kel_TextType::InventoryItem, "item " + item->label);
    for (const Kel::CursorIcon& icon : Kel::KickStarter::cursorManager()->cursorIcons)
        expect(icon.lineID, Kel_TextType::CursorIcon, "cursor icon " + icon.label);
    const auto& labels = *Kel::KickStarter::settingsManager()->saveLabels;
    for (int id : {labels.saveLabelID, labels.importLabelID, labels.autosaveLabelID})
        expect(id, Kel_TextType::MenuElement, "save label");
    int pages = 0;
    for (const auto& menu : Kel::KickStarter::menuManager()->menus)
        for (const auto& element : menu->elements) {
            const std::string what = menu->title + "'s " + element->title;
            // A journal's texts are in its pages, so those are checked as journal entries and the
            // menu element checks below are skipped for it.
            if (auto* journal = dynamic_cast<Kel::MenuJournal*>(element.get())) {
                for (const Kel::JournalPage& page : journal->pages) {
                    expect(page.lineID, Kel_TextType::JournalEntry, what + " page '" + page.text + "'");
                    // Counted even when the page has no line, unlike the total kept by the lambda.
                    ++pages;
                }
                continue;
            }
            expect(element->lineID, Kel_TextType::MenuElement, what);
            // The ID is read again through the derived type, since a lineID declared there would
            // hide the base one and could not be reached through the element pointer.
            if (auto* button = dynamic_cast<Kel::MenuButton*>(element.get()))
                expect(button->lineID, Kel_TextType::MenuElement, what);
            if (auto* label = dynamic_cast<Kel::MenuLabel*>(element.get()))
                expect(label->lineID, Kel_TextType::MenuElement, what);
            if (auto* saves = dynamic_cast<Kel::MenuSavesList*>(element.get()))
                expect(saves->lineID, Kel_TextType::MenuElement, what);
            // A toggle can show up to three texts, its label and one for each state, and each has
            // an ID to check.
            if (auto* toggle = dynamic_cast<Kel::MenuToggle*>(element.get())) {
                expect(toggle->lineID, Kel_TextType::MenuElement, what);
                expect(toggle->onTextLineID, Kel_TextType::MenuElement, what + " on");
                expect(toggle->offTextLineID, Kel_TextType::MenuElement, what + " off");
            }
        }
    for (Kel::Hotspot* hotspot : Ostra::FindObjectsOfType<Kel::Hotspot>(true)) {
        // A hotspot carries two IDs, and both must lead to lines of the Hotspot type.
        expect(hotspot->lineID, Kel_TextType::Hotspot, "hotspot " + hotspot->name());
        expect(hotspot->displayLineID, Kel_TextType::Hotspot, "hotspot " + hotspot->name());
    }
    for (Kel::Conversation* conversation : Ostra::FindObjectsOfType<Kel::Conversation>(true))
        for (const auto& option : conversation->options)
            if (option) expect(option->lineID, Kel_TextType::DialogueOption, "option " + option->label);
    for (Kel::Char* character : Ostra::FindObjectsOfType<Kel::Char>(true))
        expect(character->displayLineID, Kel_TextType::Character, "character " + character->speechLabel);

    // On failure the matcher prints the gathered descriptions, which name each wrong text and its
    // line.
    EXPECT_THAT(wrong, testing::IsEmpty());
    // The notebook's three pages, the items, icons, menus, hotspots, options and characters.
    EXPECT_GE(pages, 3);
    // Since texts without a line are passed over, an empty list of mismatches could also mean that
    // nothing was compared. These minimums make the test fail if the walk finds too little.
    EXPECT_GE(checked, 30);
}

} // namespace
