/*
 * Stores a speech line for each text of a fixed table of English and German, then gives the IDs of
 * those lines to the save labels, items, cursors, menus and scene objects that show the texts. The
 * English text is the only link between them: SampleLineID looks for an exact match, so a label
 * reworded elsewhere but not in the table gets no line. The lines have to be stored before any ID
 * is handed out. What the managers hold is handled once, while scene objects are handled by a
 * handler at each scene load.
 */
#include "samples/SampleTranslations.h"

#include "characters/Char.h"
#include "core/FirstFreeID.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/ITranslatable.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuCycle.h"
#include "menus/MenuElement.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/MenuSavesList.h"
#include "menus/MenuToggle.h"
#include "persistence/SaveFile.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "speech/Conversation.h"
#include "speech/SpeechLine.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Samples {

namespace {

struct Text {
    // Views of string literals, which last as long as the program; they are copied into strings
    // when a line is made.
    std::string_view english, deutsch;
    // What shows it: a journal's load keeps only pages whose lines are journal entries.
    Kel::Kel_TextType type;
};

// Every text a player of the sample reads, with the type of text that shows it.
constexpr std::array texts = {
    Text{"Notebook", "Notizbuch", Kel::Kel_TextType::InventoryItem},
    Text{"Matches", "Streichhölzer", Kel::Kel_TextType::InventoryItem},
    Text{"Bulb", "Glühbirne", Kel::Kel_TextType::InventoryItem},
    Text{"Fuse", "Sicherung", Kel::Kel_TextType::InventoryItem},
    Text{"Lit desk lamp", "Brennende Lampe", Kel::Kel_TextType::InventoryItem},
    Text{"Brass key", "Messingschlüssel", Kel::Kel_TextType::InventoryItem},
    Text{"Magnifying glass", "Lupe", Kel::Kel_TextType::InventoryItem},
    Text{"Read", "Lesen", Kel::Kel_TextType::CursorIcon},
    Text{"Search", "Durchsuchen", Kel::Kel_TextType::CursorIcon},
    Text{"Talk", "Sprechen", Kel::Kel_TextType::CursorIcon},
    Text{"DeskDrawer", "Schreibtischschublade", Kel::Kel_TextType::Hotspot},
    Text{"Bookcase", "Bücherregal", Kel::Kel_TextType::Hotspot},
    Text{"Telephone", "Telefon", Kel::Kel_TextType::Hotspot},
    Text{"StudyDoor", "Tür zur Halle", Kel::Kel_TextType::Hotspot},
    Text{"HallStudyDoor", "Tür zum Arbeitszimmer", Kel::Kel_TextType::Hotspot},
    Text{"Detective", "Detektiv", Kel::Kel_TextType::Character},
    Text{"Assistant", "Assistentin", Kel::Kel_TextType::Character},
    Text{"Who is calling at this hour?", "Wer ruft um diese Zeit an?", Kel::Kel_TextType::DialogueOption},
    Text{"Is that you, Inspector?", "Sind Sie das, Inspektor?", Kel::Kel_TextType::DialogueOption},
    Text{"Nine o'clock: the butler says he was walking the dog.",
         "Neun Uhr: Der Butler sagt, er sei mit dem Hund spazieren gegangen.",
         Kel::Kel_TextType::JournalEntry},
    Text{"The dog has been dead for a year.", "Der Hund ist seit einem Jahr tot.",
         Kel::Kel_TextType::JournalEntry},
    Text{"Mud on the study carpet, but none on the butler's shoes.",
         "Schlamm auf dem Teppich im Arbeitszimmer, aber keiner an den Schuhen des Butlers.",
         Kel::Kel_TextType::JournalEntry},
    Text{"On", "An", Kel::Kel_TextType::MenuElement},
    Text{"Off", "Aus", Kel::Kel_TextType::MenuElement},
    Text{"New save", "Neuer Spielstand", Kel::Kel_TextType::MenuElement},
    Text{"Save", "Speichern", Kel::Kel_TextType::MenuElement},
    Text{"Import", "Import", Kel::Kel_TextType::MenuElement},
    Text{"Autosave", "Automatisch gespeichert", Kel::Kel_TextType::MenuElement},
    Text{"Load", "Laden", Kel::Kel_TextType::MenuElement},
    Text{"Paused", "Pausiert", Kel::Kel_TextType::MenuElement},
    Text{"Resume", "Weiter", Kel::Kel_TextType::MenuElement},
    Text{"Options", "Optionen", Kel::Kel_TextType::MenuElement},
    Text{"Language", "Sprache", Kel::Kel_TextType::MenuElement},
    Text{"Subtitles", "Untertitel", Kel::Kel_TextType::MenuElement},
    Text{"Music", "Musik", Kel::Kel_TextType::MenuElement},
    Text{"Previous", "Zurück", Kel::Kel_TextType::MenuElement},
    Text{"Next", "Weiter", Kel::Kel_TextType::MenuElement},
    Text{"Back", "Zurück", Kel::Kel_TextType::MenuElement},
    // Spoken without a voice: as a speech line it would have its voice file looked for by name.
    Text{"A brass key.[wait:1] Now, which lock does it fit?",
         "Ein Messingschlüssel.[wait:1] Nur, welches Schloss öffnet er?", Kel::Kel_TextType::Custom},
    Text{"The hall should be just through here.", "Die Halle müsste gleich hier durch sein.",
         Kel::Kel_TextType::Speech},
};

// A negative ID means that no line is set yet; an ID from elsewhere is kept, so going over the
// same object twice changes nothing. A text without a stored line leaves the ID at -1.
void Give(int& lineID, const std::string& text) {
    if (lineID < 0) lineID = SampleLineID(text);
}

// The line ID has to belong to the text an element really shows, and that depends on its class.
// The chain of casts therefore picks one text for the element's own ID, and the checks after it
// add the IDs of further texts.
void TranslateMenus(Kel::MenuManager& menus) {
    for (const auto& menu : menus.menus) {
        if (!menu) continue;
        for (const auto& element : menu->elements) {
            if (!element) continue;
            // Buttons, labels and toggles show their label under the element's line; others their title.
            if (auto* button = dynamic_cast<Kel::MenuButton*>(element.get()))
                Give(button->lineID, button->label);
            else if (auto* label = dynamic_cast<Kel::MenuLabel*>(element.get()))
                Give(label->lineID, label->label);
            else if (auto* toggle = dynamic_cast<Kel::MenuToggle*>(element.get()))
                Give(toggle->lineID, toggle->label);
            else if (auto* saves = dynamic_cast<Kel::MenuSavesList*>(element.get()))
                Give(saves->lineID, saves->newSaveText);
            else
                Give(element->lineID, element->title);
            // A toggle shows its state as well as its label, and each state's text has an ID of
            // its own: "On" leads to "An", "Off" to "Aus".
            if (auto* toggle = dynamic_cast<Kel::MenuToggle*>(element.get())) {
                Give(toggle->onTextLineID, toggle->onText);
                Give(toggle->offTextLineID, toggle->offText);
            }
            // The journal's own ID was taken from its title in the chain above; its pages carry
            // theirs. They are visited by reference, so the IDs stay in the stored pages.
            if (auto* journal = dynamic_cast<Kel::MenuJournal*>(element.get()))
                for (Kel::JournalPage& page : journal->pages)
                    Give(page.lineID, page.text);
        }
    }
}

// What scene builders make: hotspots, conversations and the characters.
void TranslateScene(Ostra::Scene, Ostra::LoadSceneMode) {
    // A hotspot shows the line it took when it woke.
    for (Kel::Hotspot* hotspot : Ostra::FindObjectsOfType<Kel::Hotspot>(true)) {
        // A hotspot without a name of its own is looked up by its object's name, so the table's
        // English text has to equal that name, as in "StudyDoor".
        Give(hotspot->lineID, hotspot->hotspotName.empty() ? hotspot->name() : hotspot->hotspotName);
        // Set apart from lineID, since a hotspot that woke without a line would otherwise go on
        // showing its untranslated name.
        Give(hotspot->displayLineID, hotspot->hotspotName.empty() ? hotspot->name() : hotspot->hotspotName);
    }
    // Options are matched by their full label, and empty entries are skipped.
    for (Kel::Conversation* conversation : Ostra::FindObjectsOfType<Kel::Conversation>(true))
        for (const auto& option : conversation->options)
            if (option) Give(option->lineID, option->label);
    // Only the displayed line is set here, found by the speech label: "Detective" leads to
    // "Detektiv".
    for (Kel::Char* character : Ostra::FindObjectsOfType<Kel::Char>(true))
        Give(character->displayLineID, character->speechLabel);
}

// German is language 7 of the sample, as of the game.
constexpr std::size_t germanLanguage = 7;

// One text per language after the original: German in German, English in every other language,
// which the sample has no words for.
std::vector<std::string> Translations(const Text& text) {
    const auto speech = Kel::KickStarter::speechManager();
    const std::size_t languages = speech ? speech->languages.size() : 0;
    // The language count includes the original, which has no entry here, so entry i belongs to
    // language i + 1. The test for 0 matters because the count is unsigned: 0 - 1 would wrap round
    // to a huge size.
    std::vector<std::string> translations(languages > 0 ? languages - 1 : 0, std::string(text.english));
    // Eight languages give seven entries, and German goes into the last, index 6. With seven
    // languages there are only six entries, so the test fails and all of them stay English.
    if (translations.size() >= germanLanguage) translations[germanLanguage - 1] = std::string(text.deutsch);
    return translations;
}

} // namespace

// Compares whole texts, case included, and returns the first match. The table's English texts
// therefore have to differ from each other, while the German ones may repeat: "Resume" and "Next"
// are both "Weiter".
int SampleLineID(std::string_view english) {
    if (const auto speech = Kel::KickStarter::speechManager())
        for (const Kel::SpeechLine& line : speech->lines)
            if (line.text == english) return line.lineID;
    // The same value Give reads as unset, so a text that was not found can be looked up again
    // later.
    return -1;
}

// The languages have to be registered before this runs, since Translations sizes its result by
// their count at that moment. A line added with its text beforehand, such as the detective's
// voiced one, is reused.
void AddSampleTranslations() {
    if (const auto speech = Kel::KickStarter::speechManager()) {
        // Starts with the IDs already in use and grows with each line added below; otherwise the
        // next text would be offered the same free ID again.
        std::vector<int> taken;
        for (const Kel::SpeechLine& line : speech->lines)
            taken.push_back(line.lineID);
        for (const Text& text : texts) {
            // A text already stored (the voiced line) takes its translations; the others get a
            // line of an ID no other line has.
            const auto stored =
                std::find_if(speech->lines.begin(), speech->lines.end(),
                             [&](const Kel::SpeechLine& line) { return line.text == text.english; });
            if (stored != speech->lines.end()) {
                // Only the translations are replaced; the line keeps its ID and type, and so its
                // voice file, whose name contains the ID.
                stored->translationText = Translations(text);
                continue;
            }
            Kel::SpeechLine line(Kel::FirstFreeID(taken, 1), std::string(text.english), text.type);
            taken.push_back(line.lineID);
            line.translationText = Translations(text);
            // Adding may move the stored lines in memory, so the iterator found above must not be
            // used after this; each round searches anew.
            speech->lines.push_back(std::move(line));
        }
    }
    if (const auto settings = Kel::KickStarter::settingsManager()) {
        // A new object starts with its default labels, and those texts are the ones looked up. It
        // replaces whatever labels the settings held.
        auto labels = std::make_shared<Kel::SaveLabels>();
        Give(labels->saveLabelID, labels->defaultSaveLabel);
        Give(labels->importLabelID, labels->defaultImportLabel);
        Give(labels->autosaveLabelID, labels->defaultAutosaveLabel);
        settings->saveLabels = labels;
    }
    if (const auto inventory = Kel::KickStarter::inventoryManager())
        for (const auto& item : inventory->items)
            if (item) Give(item->lineID, item->label);
    // The icons are stored by value, so the loop needs a reference; a copy would take the ID and
    // be thrown away.
    if (const auto cursor = Kel::KickStarter::cursorManager())
        for (Kel::CursorIcon& icon : cursor->cursorIcons)
            Give(icon.lineID, icon.label);
    if (const auto menus = Kel::KickStarter::menuManager()) TranslateMenus(*menus);
    // Scene objects are not held by the managers, so they get their IDs as each scene loads. The
    // handler looks the lines up at that time and reaches only scenes loaded after this call.
    Ostra::SceneManager::sceneLoaded().Add(TranslateScene);
}

} // namespace Samples
