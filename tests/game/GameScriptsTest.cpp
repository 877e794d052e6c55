/*
 * Checks the scripts that tie the game's texts, fonts, hints, documents and inventory to the
 * framework. Tests put menus, items and documents into the managers before the game starts,
 * because they are looked up by title or ID once it runs. They then change the language, set a
 * global variable, raise an event or turn a menu on, and read the outcome from text components,
 * menus, the log or a local variable. Scripts differ in when they react: some within the call,
 * others in a later frame, so the places where RunFrames is called, or left out, are part of what
 * is tested.
 */
#include "tests/game/GameFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "game/AutoSelectNewItem.h"
#include "game/ChangeFontSize.h"
#include "game/DEFvalueINPUYT.h"
#include "game/DocumentPageTextures.h"
#include "game/DynamicFontLanguage.h"
#include "game/EpisodeDescription.h"
#include "game/GameValues.h"
#include "game/HintSkip.h"
#include "game/LanguageLabel.h"
#include "game/RewardedAds.h"
#include "gamedata/Document.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuEnums.h"
#include "menus/MenuGraphic.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Font.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

namespace V = Kel::GameValues;
using Kel::Options;
using Ostra::UI::Text;

// Scripts and tests find a menu by its title, so the title is what matters here; callers give each
// menu of a test its own ID.
std::shared_ptr<Kel::Menu> TitledMenu(int id, const std::string& title) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->id = id;
    menu->title = title;
    return menu;
}

// The Text goes on before the script, so the script can find it from its first moment. The scene
// object owns both components; the pointer returned is for use while the scene lasts.
template <class T> T* WithText(const std::string& name, const std::string& text) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->AddComponent<Text>()->text = text;
    return object->AddComponent<T>();
}

Text* TextOf(const Ostra::Component* component) {
    return component->sceneObject().GetComponent<Text>();
}

class GameScripts : public GameTest {
protected:
    // Starts the game, sets the language, then adds the scene's scripts, which start in it.
    void StartIn(int language, const std::function<void()>& build) {
        StartGame();
        // Set before the scripts exist, so they meet this language at their start and not as a
        // change. That is what sets StartIn apart from StartGame with a builder.
        Options::SetLanguage(language);
        build();
        // Gives the scripts just added a frame in which to start.
        RunFrames(1);
    }
    Kel::Menu* MenuTitled(const std::string& title) { return Kel::PlayerMenus::GetMenuWithName(title); }
};

TEST_F(GameScripts, LabelsAndDescriptionsFollowTheLanguage) {
    Kel::testoCONFIRM* confirm = nullptr;
    Kel::testoPLAY* play = nullptr;
    Kel::testoRESET* reset = nullptr;
    Kel::DescrizPICO* description = nullptr;
    // StartGame and not StartIn, since these scripts must first be seen with the language the game
    // starts in, 0.
    StartGame([&] {
        confirm = WithText<Kel::testoCONFIRM>("Confirm", "confirm?");
        play = WithText<Kel::testoPLAY>("Play", "play");
        reset = WithText<Kel::testoRESET>("Reset", "reset");
        description = WithText<Kel::DescrizPICO>("Description", "the scene's own text");
    });
    RunFrames(1);
    // Language 0 at start leaves the texts; the description still takes its size rule.
    EXPECT_EQ(TextOf(play)->text, "play");
    EXPECT_EQ(TextOf(description)->text, "the scene's own text");
    EXPECT_EQ(TextOf(description)->fontSize, 16);
    EXPECT_TRUE(TextOf(description)->resizeTextForBestFit);

    struct Case {
        int language;
        std::string confirm, play, reset, descriptionStart;
        int fontSize;
    };
    // The order matters, because all cases run one after another in the same scene. Rows 8 and 0
    // have no texts of their own and show what the row before left, so 9 must come directly ahead
    // of them.
    const std::vector<Case> cases = {
        {1, "Are you sure?", "PLAY", "RESET", "A butler", 16},
        {2, "Sei sicuro?", "GIOCA", "RESET", "Un maggiordomo", 16},
        {3, "Etes-vous sûr?", "JOUER", "RÉINITIALISER", "Un majordome", 16},
        {4, "Estás seguro?", "JUGAR", "REINICIAR", "Un mayordomo", 16},
        {5, "Ты уверен?", "ИГРАТЬ", "СБРОС", "Дворецкий", 16},
        {6, "Você tem certeza?", "JOGAR", "REINICIAR", "Um mordomo", 16},
        {7, "Bist du sicher?", "SPIELEN", "NEUSTART", "Ein Butler", 16},
        {9, "你确定吗？", "开始", "重启", "一位管家", 20},
        // No texts for 8 and 0: the Chinese ones stay, at the usual size.
        {8, "你确定吗？", "开始", "重启", "一位管家", 16},
        {0, "你确定吗？", "开始", "重启", "一位管家", 16},
    };
    for (const Case& c : cases) {
        Options::SetLanguage(c.language);
        RunFrames(1);
        EXPECT_EQ(TextOf(confirm)->text, c.confirm) << c.language;
        EXPECT_EQ(TextOf(play)->text, c.play) << c.language;
        EXPECT_EQ(TextOf(reset)->text, c.reset) << c.language;
        // Only the opening words are compared, enough to tell the languages apart without
        // repeating the long texts here.
        EXPECT_TRUE(TextOf(description)->text.starts_with(c.descriptionStart)) << c.language;
        EXPECT_EQ(TextOf(description)->fontSize, c.fontSize) << c.language;
        // Best fit is off exactly where the size is 20, which is language 9. The row for 8 then
        // shows that it is switched on again, although the text stays.
        EXPECT_EQ(TextOf(description)->resizeTextForBestFit, c.fontSize == 16) << c.language;
    }
}

// Guards against a text that is missing or was pasted into the wrong episode: within a language,
// no two of the five may be equal.
TEST_F(GameScripts, EveryEpisodeHasADescriptionInEachLanguage) {
    std::vector<Kel::EpisodeDescription*> descriptions;
    StartGame([&] {
        descriptions = {WithText<Kel::DEFtxt>("Baita", ""), WithText<Kel::DEFtxtCAKE>("Cake", ""),
                        WithText<Kel::DescrizEGYPT>("Egypt", ""), WithText<Kel::DescrizPICO>("Pico", ""),
                        WithText<Kel::ORItxt>("Oriente", "")};
    });
    int chineseWithBreaks = 0;
    // Languages 0 and 8 are left out because they have no texts: the descriptions would keep those
    // of the language before.
    for (int language : {1, 2, 3, 4, 5, 6, 7, 9}) {
        Options::SetLanguage(language);
        RunFrames(1);
        // Starts empty for each language, so texts are compared within one language and not
        // between languages.
        std::vector<std::string> seen;
        for (const Kel::EpisodeDescription* description : descriptions) {
            const std::string& text = TextOf(description)->text;
            EXPECT_FALSE(text.empty()) << description->TypeName() << " in " << language;
            // Each text is compared with those before it; for five descriptions that makes 0 + 1 +
            // 2 + 3 + 4 = 10 pairs.
            for (const std::string& other : seen)
                EXPECT_NE(text, other) << language;
            seen.push_back(text);
            if (language == 9 && text.find('\n') != std::string::npos) ++chineseWithBreaks;
        }
    }
    // Of the five Chinese descriptions, three contain a line break. Adding or removing breaks in
    // those texts changes this number.
    EXPECT_EQ(chineseWithBreaks, 3);
}

TEST_F(GameScripts, TheFontSizeChangesFromTheFirstChangeOfLanguage) {
    Kel::ChangeFontSize* size = nullptr;
    Kel::ChangeFontSize* chinese = nullptr;
    StartIn(1, [&] {
        size = WithText<Kel::ChangeFontSize>("Sized", "text");
        size->NewFontSize = 30;
        TextOf(size)->resizeTextForBestFit = true;
    });
    // Several frames pass without a change of language, to show that the new size of 30 is not
    // applied merely because time goes by.
    RunFrames(3);
    EXPECT_EQ(TextOf(size)->fontSize, 14);
    EXPECT_TRUE(TextOf(size)->resizeTextForBestFit);
    // The second step returns to the language the script started in; that counts as a change as
    // well.
    for (int language : {2, 1}) {
        // Put back by hand, so that 30 in the second round proves a new write and not the value
        // left from the first.
        TextOf(size)->fontSize = 14;
        Options::SetLanguage(language);
        RunFrames(1);
        EXPECT_EQ(TextOf(size)->fontSize, 30) << language;
        EXPECT_FALSE(TextOf(size)->resizeTextForBestFit) << language;
    }

    Options::SetLanguage(9);
    // Added when language 9 is already set. Here the size applies at the start, without waiting
    // for a change, unlike the script that started in language 1.
    chinese = WithText<Kel::ChangeFontSize>("Chinese", "text");
    chinese->NewFontSize = 22;
    RunFrames(1);
    EXPECT_EQ(TextOf(chinese)->fontSize, 22);
}

TEST_F(GameScripts, FontsFollowTheLanguage) {
    const auto plain = std::make_shared<Ostra::Font>("Plain");
    const auto french = std::make_shared<Ostra::Font>("French");
    references->menuManager->menus = {TitledMenu(1, "Inventory")};
    auto label = std::make_shared<Kel::MenuLabel>();
    label->title = "Caption";
    references->menuManager->menus[0]->elements = {label};
    Kel::DynamicFontLanguage* texts = nullptr;
    Kel::DynamicFontLanguage_Kel* menus = nullptr;
    Text* first = nullptr;
    StartGame([&] {
        Ostra::SceneObject* root = Ostra::SceneObject::Create("Fonts");
        Ostra::SceneObject* child = Ostra::SceneObject::Create("First");
        child->transform().SetParent(&root->transform());
        first = child->AddComponent<Text>();
        texts = root->AddComponent<Kel::DynamicFontLanguage>();
        texts->defaultFont = plain;
        // Language 3 is listed twice, first without a font. The empty entry must be passed over
        // and the next one for the same language used.
        texts->perLanguageFonts = {{3, nullptr}, {3, french}};
        menus = root->AddComponent<Kel::DynamicFontLanguage_Kel>();
        menus->defaultFont = plain;
        menus->perLanguageFonts = {{3, french}};
        // A title given twice must do no harm, and one that no menu has must lead to a warning and
        // not stop the others.
        menus->MenuNames = {"Inventory", "Inventory", "Missing"};
    });
    Options::SetLanguage(3);
    // No frame has run since the change of language, so the fonts must be set within SetLanguage
    // itself.
    EXPECT_EQ(first->font, french);
    EXPECT_EQ(MenuTitled("Inventory")->elements[0]->font, french);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "No menu is titled 'Missing'"));

    // The texts were gathered at the first change: a later child keeps its font.
    Ostra::SceneObject* later = Ostra::SceneObject::Create("Later");
    later->transform().SetParent(&texts->transform());
    Text* laterText = later->AddComponent<Text>();
    // Language 1 has no entry in either list, so the default font is expected.
    Options::SetLanguage(1);
    EXPECT_EQ(first->font, plain);
    EXPECT_EQ(laterText->font, nullptr);

    // A menu turned on takes the current font.
    MenuTitled("Inventory")->elements[0]->font = nullptr;
    MenuTitled("Inventory")->TurnOn(false);
    EXPECT_EQ(MenuTitled("Inventory")->elements[0]->font, plain);

    // Disabled, it no longer follows.
    menus->SetEnabled(false);
    // Language 3 would bring the French font if the script were still listening; the plain one
    // stays.
    Options::SetLanguage(3);
    EXPECT_EQ(MenuTitled("Inventory")->elements[0]->font, plain);
}

// Sets up three buttons on one object, for the first hint, the second hint and the skip, together
// with the menus, the document and the cutscene they work on. They take their targets from global
// variables, so a test redirects a button by changing a variable.
class HintsTest : public GameScripts {
protected:
    void SetUp() override {
        GameScripts::SetUp();
        auto document = std::make_shared<Kel::Document>(5);
        document->title = "The first hint";
        references->inventoryManager->documents = {document};
        // "Inventory" and "Inventory Cake" are the menus that a skip can reopen, depending on the
        // episode's code.
        references->menuManager->menus = {TitledMenu(1, "hint menu"), TitledMenu(2, "Inventory"),
                                          TitledMenu(3, "Inventory Cake")};
        StartGame([this] {
            Ostra::SceneObject* buttons = Ostra::SceneObject::Create("HintButtons");
            first = buttons->AddComponent<Kel::RewardedAds>();
            second = buttons->AddComponent<Kel::RewardedAds2>();
            skip = buttons->AddComponent<Kel::HintSkip>();
            auto* cutscene = Ostra::SceneObject::Create("PuzzleSkip")->AddComponent<Kel::Cutscene>();
            // A comment action is enough: its text in the log is the proof that the cutscene ran.
            cutscene->actions = {Kel::ActionComment::CreateNew("The puzzle is skipped.")};
        });
        // Set once the game runs. Document 5 exists and 99 does not, so the first button has a
        // document to open and the second one stands for the missing case.
        V::SetInteger(V::firstHintDocumentVar, 5);
        V::SetInteger(V::secondHintDocumentVar, 99);
        // Names the local variable that receives the record; 1 is the text variable that StartGame
        // puts into the scene.
        V::SetInteger(V::hintRecordVar, 1);
        V::SetText(V::skipCutsceneObjectVar, "PuzzleSkip");
    }

    void OpenHintMenu() {
        MenuTitled("hint menu")->TurnOn(false);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_TRUE(MenuTitled("hint menu")->IsOn());
    }

    // The three scripts belong to the scene object; the pointers are set while the scene is built.
    Kel::RewardedAds* first = nullptr;
    Kel::RewardedAds2* second = nullptr;
    Kel::HintSkip* skip = nullptr;
};

TEST_F(HintsTest, AHintOpensItsDocumentAndRecordsIt) {
    OpenHintMenu();
    first->addToCollection = true;
    first->ShowRewardedAd();
    // Leaves time for the document to open and the menu to close before both are checked.
    RunFrames(30);
    const Kel::RuntimeDocuments* documents = Kel::KickStarter::runtimeDocuments();
    ASSERT_NE(documents->ActiveDocument(), nullptr);
    EXPECT_EQ(documents->ActiveDocument()->ID, 5);
    EXPECT_TRUE(documents->DocumentIsInCollection(5));
    EXPECT_TRUE(MenuTitled("hint menu")->IsOff());
    EXPECT_EQ(first->mymenu.lock().get(), MenuTitled("hint menu"));
    // The record is the number of the button and not the ID of the document: "1" here and "2" for
    // the second hint, though the document is 5.
    EXPECT_EQ(LocalText(1), "1");
}

TEST_F(HintsTest, AMissingDocumentStillClosesTheMenuAndRecords) {
    OpenHintMenu();
    second->addToCollection = true;
    second->ShowRewardedAd2();
    RunFrames(30);
    EXPECT_EQ(Kel::KickStarter::runtimeDocuments()->ActiveDocument(), nullptr);
    EXPECT_TRUE(MenuTitled("hint menu")->IsOff());
    EXPECT_EQ(LocalText(1), "2");

    // The scene has no local variable 7. The record must then end in a warning, and variable 1
    // keeps its "2".
    V::SetInteger(V::hintRecordVar, 7);
    second->ShowRewardedAd2();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "no local variable 7 to record the hint in"));
    EXPECT_EQ(LocalText(1), "2");
}

TEST_F(HintsTest, SkipsReopenTheEpisodesInventory) {
    struct Case {
        std::string code;
        bool cakeOn;
    };
    // The order matters, since the script remembers a menu from one case to the next. "nowhere"
    // must come first, while nothing is remembered; "cake" finds its menu; "Cake" matches no code
    // because of its capital and falls back on the menu that "cake" found.
    const std::vector<Case> cases = {
        {"nowhere", false}, // nothing found before: nothing reopens
        {"cake", true},
        {"Cake", true}, // not a code: the menu found before reopens
    };
    for (const Case& c : cases) {
        // The cutscene writes the same line in each case, so without this the first case would
        // satisfy the check for the others.
        log.Clear();
        OpenHintMenu();
        // Closed and locked anew for each case, so that a menu found open and unlocked afterwards
        // can only have been opened by this skip.
        MenuTitled("Inventory Cake")->TurnOff(false);
        MenuTitled("Inventory Cake")->SetIsLocked(true);
        V::SetText(V::episodeCodeVar, c.code);
        skip->ShowHint3();
        RunFrames(30);
        EXPECT_TRUE(log.Contains("The puzzle is skipped.")) << c.code;
        EXPECT_TRUE(MenuTitled("hint menu")->IsOff()) << c.code;
        EXPECT_EQ(MenuTitled("Inventory Cake")->IsOn(), c.cakeOn) << c.code;
        EXPECT_EQ(MenuTitled("Inventory Cake")->isLocked(), !c.cakeOn) << c.code;
        EXPECT_TRUE(MenuTitled("Inventory")->IsOff()) << c.code;
    }
}

TEST_F(HintsTest, ASkipWithoutItsCutsceneStillClosesTheMenu) {
    OpenHintMenu();
    V::SetText(V::skipCutsceneObjectVar, "Nobody");
    // The code "baita" leads to the plain "Inventory", which must reopen even though there is no
    // cutscene to run.
    V::SetText(V::episodeCodeVar, "baita");
    skip->ShowHint3();
    RunFrames(30);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "No object is named 'Nobody' to skip the puzzle with."));
    EXPECT_TRUE(MenuTitled("hint menu")->IsOff());
    EXPECT_TRUE(MenuTitled("Inventory")->IsOn());
}

TEST_F(GameScripts, ThePageFieldMirrorsVariable22) {
    Kel::DEFvalueINPUYT* page = nullptr;
    StartIn(0, [&] {
        // Set before the script is added, so that the field shows "12" from its start.
        V::SetText(V::pageNumberVar, "12");
        Ostra::SceneObject* field = Ostra::SceneObject::Create("Page");
        field->AddComponent<Ostra::UI::InputField>();
        page = field->AddComponent<Kel::DEFvalueINPUYT>();
    });
    const auto* field = page->sceneObject().GetComponent<Ostra::UI::InputField>();
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(page->page, 12);
    // "x" is not a number: the field shows it all the same, but the page number stays at 7 until
    // the "3" arrives.
    for (const auto& [text, number] :
         std::vector<std::pair<std::string, int>>{{"7", 7}, {"x", 7}, {"3", 3}}) {
        V::SetText(V::pageNumberVar, text);
        RunFrames(1);
        EXPECT_EQ(field->text(), text);
        EXPECT_EQ(page->page, number) << text;
    }
    // Showing the text in the field must not write anything else back to the variable.
    EXPECT_EQ(V::GetText(V::pageNumberVar), "3");
}

TEST_F(GameScripts, ACombinationSelectsItsSecondItem) {
    references->inventoryManager->items = {std::make_shared<Kel::InvItem>(1),
                                           std::make_shared<Kel::InvItem>(2)};
    StartGame([] { Ostra::SceneObject::Create("AutoSelect")->AddComponent<Kel::AutoSelectNewItem>(); });
    Kel::InvItem* first = references->inventoryManager->GetItem(1);
    Kel::InvItem* second = references->inventoryManager->GetItem(2);
    // An item combined with itself is no selection, even after a frame has passed.
    Kel::EventManager::OnInventoryCombine.Invoke(first, first);
    RunFrames(1);
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->SelectedItem(), nullptr);
    Kel::EventManager::OnInventoryCombine.Invoke(first, second);
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->SelectedItem(), nullptr)
        << "not before the end of the frame";
    RunFrames(1);
    ASSERT_NE(Kel::KickStarter::runtimeInventory()->SelectedItem(), nullptr);
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->SelectedItem()->id, 2);
}

// Common ground for books whose pages show pictures: a journal gives the page, a graphic element
// beside it shows the texture, and document 4 has to be the active one.
class BookPictures : public GameScripts {
protected:
    static std::shared_ptr<Kel::Menu> Book(int id, const std::string& title) {
        auto menu = TitledMenu(id, title);
        auto journal = std::make_shared<Kel::MenuJournal>();
        journal->title = "Journal";
        journal->pages = {Kel::JournalPage(1, "one"), Kel::JournalPage(2, "two"),
                          Kel::JournalPage(3, "three")};
        auto graphic = std::make_shared<Kel::MenuGraphic>();
        graphic->title = "Texture";
        // The journal comes first and the graphic second; the test of the book named by its menu
        // relies on that when it renames elements[1].
        menu->elements = {journal, graphic};
        return menu;
    }

    void Start(int language) {
        references->inventoryManager->documents = {std::make_shared<Kel::Document>(4)};
        references->menuManager->menus = {Book(1, "LibroDue"), Book(2, "LibroDueRusso")};
        // The script is added when the language is already set, which matters because it settles
        // on its book at its start.
        StartIn(language, [this] {
            pictures = Ostra::SceneObject::Create("Pictures")->AddComponent<Kel::DocumentPageTextures>();
            pictures->documentID = 4;
            // One texture for each of the journal's three pages. They look alike but are separate
            // objects, and the tests compare pointers.
            for (int i = 0; i < 3; ++i)
                pictures->pageTextures.push_back(std::make_shared<Ostra::Texture2D>(4, 4));
        });
    }

    // Returns a reference into the element, so it shows the current texture at each call. The book
    // must exist and have a graphic titled "Texture", because the result of the cast is used
    // directly.
    const std::shared_ptr<Ostra::Texture2D>& Shown(const std::string& book) {
        return dynamic_cast<Kel::MenuGraphic*>(Kel::PlayerMenus::GetElementWithName(book, "Texture"))
            ->graphic.texture;
    }

    Kel::DocumentPageTextures* pictures = nullptr;
};

TEST_F(BookPictures, TheRussianBookIsChosenAtStartOnly) {
    Start(5);
    MenuTitled("LibroDueRusso")->TurnOn(false);
    EXPECT_EQ(Shown("LibroDueRusso"), nullptr) << "no document open";
    Kel::KickStarter::runtimeDocuments()->OpenDocument(4);
    // The picture is refreshed when the menu turns on, so a book that was already open has to be
    // closed and opened again after the document was opened.
    MenuTitled("LibroDueRusso")->TurnOff(false);
    MenuTitled("LibroDueRusso")->TurnOn(false);
    EXPECT_EQ(Shown("LibroDueRusso"), pictures->pageTextures[0]);

    // The change comes after the script's start: "LibroDue" must get no picture, and the update
    // below must still serve the Russian book.
    Options::SetLanguage(1);
    RunFrames(1);
    MenuTitled("LibroDue")->TurnOn(false);
    EXPECT_EQ(Shown("LibroDue"), nullptr);

    auto* journal =
        dynamic_cast<Kel::MenuJournal*>(Kel::PlayerMenus::GetElementWithName("LibroDueRusso", "Journal"));
    // Writing the field directly does not turn the page through the menu, so the update is called
    // by hand. Pages count from 1 and textures from 0: page 3 shows pageTextures[2].
    journal->showPage = 3;
    pictures->UpdatePageTexture();
    // A copy, because the list is cut down below and a reference to its third element would no
    // longer be valid.
    const std::shared_ptr<Ostra::Texture2D> third = pictures->pageTextures[2];
    EXPECT_EQ(Shown("LibroDueRusso"), third);
    // A page without a picture keeps the one shown.
    pictures->pageTextures.resize(1);
    // Page 2 asks for pageTextures[1], but only index 0 is left.
    journal->showPage = 2;
    pictures->UpdatePageTexture();
    EXPECT_EQ(Shown("LibroDueRusso"), third);
}

TEST_F(BookPictures, OtherLanguagesServeTheUsualBook) {
    Start(2);
    Kel::KickStarter::runtimeDocuments()->OpenDocument(4);
    MenuTitled("LibroDue")->TurnOn(false);
    EXPECT_EQ(Shown("LibroDue"), pictures->pageTextures[0]);
    MenuTitled("LibroDueRusso")->TurnOn(false);
    EXPECT_EQ(Shown("LibroDueRusso"), nullptr);
}

TEST_F(BookPictures, ABookNamedByItsMenu) {
    auto book = Book(3, "Album");
    // Renamed because this script fills an element called "Graphic", not "Texture". The rename
    // must happen before the game starts with the menu.
    book->elements[1]->title = "Graphic";
    // The second document is there to be opened in place of the book's own, 4.
    references->inventoryManager->documents = {std::make_shared<Kel::Document>(4),
                                               std::make_shared<Kel::Document>(6)};
    references->menuManager->menus = {book};
    Kel::TextureChange2* album = nullptr;
    StartIn(1, [&] {
        album = Ostra::SceneObject::Create("Album")->AddComponent<Kel::TextureChange2>();
        album->menuName = "Album";
        album->documentID = 4;
        album->pageTextures = {std::make_shared<Ostra::Texture2D>(2, 2),
                               std::make_shared<Ostra::Texture2D>(2, 2)};
    });
    // Looked up anew at each call, by the renamed title, so Shown() cannot serve here.
    const auto shown = [] {
        return dynamic_cast<Kel::MenuGraphic*>(Kel::PlayerMenus::GetElementWithName("Album", "Graphic"))
            ->graphic.texture;
    };
    Kel::KickStarter::runtimeDocuments()->OpenDocument(6);
    MenuTitled("Album")->TurnOn(false);
    EXPECT_EQ(shown(), nullptr) << "another document is open";
    // Closed first, so that turning the menu on again is a real change and the script looks at the
    // active document once more.
    MenuTitled("Album")->TurnOff(false);
    Kel::KickStarter::runtimeDocuments()->OpenDocument(4);
    MenuTitled("Album")->TurnOn(false);
    EXPECT_EQ(shown(), album->pageTextures[0]);
    // Turning the journal's page shifts the element, which shows the page's picture.
    auto* journal = dynamic_cast<Kel::MenuJournal*>(Kel::PlayerMenus::GetElementWithName("Album", "Journal"));
    // One step from page 1 leads to page 2 and so to pageTextures[1]. No update is called here:
    // the shift itself must bring the new picture.
    journal->Shift(Kel::Kel_ShiftInventory::ShiftNext, false, 1);
    EXPECT_EQ(journal->showPage, 2);
    EXPECT_EQ(shown(), album->pageTextures[1]);
}

} // namespace
} // namespace KelTest
