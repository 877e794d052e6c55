/*
 * Sets up one playable room and the game-wide data it leans on. RegisterPuzzles fills the
 * variables, inventory and menus and hands over BuildPuzzles, which makes the room's objects. A
 * click in the hint menu travels as an event to HintButtons, which calls the matching hint
 * component on its own object, while E runs a separate list of actions. PuzzlesReporter logs
 * events as they come and compares texts and variables once a frame. The parts find each other by
 * object name, tag, menu title and variable number, so these must agree throughout.
 */
#include "samples/Puzzles.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelEnums.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "game/ActionCheckMusicvol.h"
#include "game/ActionGetSetLanguage.h"
#include "game/ActionHotspotByTag.h"
#include "game/ActionPickHighXTag.h"
#include "game/EpisodeDescription.h"
#include "game/GameValues.h"
#include "game/Hint1.h"
#include "game/HintSkip.h"
#include "game/LanguageLabel.h"
#include "game/LinkFollow.h"
#include "game/RewardedAds.h"
#include "game/SoundOnOff.h"
#include "gamedata/Document.h"
#include "gamedata/GVar.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/VariablesManager.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/PlayerStart.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "runtime/SceneEngine.h"
#include "samples/SceneSorting.h"
#include "samples/TilePuzzle.h"

#include <memory>
#include <string>
#include <vector>

namespace Samples {

namespace {

namespace Values = Kel::GameValues;

// The scene's local variables: which hint was taken, and the crate picked.
constexpr int hintRecordID = 1;
// The text "[localvar:2]" in the actions list spells this number out by hand, so the two must
// change together.
constexpr int pickedCrateID = 2;
// These ids are used twice in RegisterPuzzles: as the values of the two hint document variables
// and as the ids of the documents themselves. A variable holding 31 thus leads to the document
// numbered 31.
constexpr int firstHintDocument = 31;
constexpr int secondHintDocument = 32;

// Sizes and places are in fixed pixels. The slot size and the rectangle both say 180 by 80 and
// have to be changed together.
template <class T>
std::shared_ptr<T> Button(const std::string& title, const std::string& label, float x, float y) {
    auto button = std::make_shared<T>();
    // Declare comes first so that the values below have the last word over anything it sets.
    button->Declare();
    button->title = title;
    button->label = label;
    button->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    button->slotSize = Ostra::Vector2(180.0f, 80.0f);
    button->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    button->relativeRect = Ostra::Rect(x, y, 180.0f, 80.0f);
    return button;
}

// Gives a centred menu of fixed pixel size without elements; the caller adds those, and the toggle
// key where the menu opens by one.
std::shared_ptr<Kel::Menu> Menu(int id, const std::string& title, Kel::AppearType appearType,
                                Ostra::Vector2 size) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->id = id;
    menu->title = title;
    menu->appearType = appearType;
    menu->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu->manualSize = size;
    menu->positionType = Kel::Kel_PositionType::Centred;
    return menu;
}

// "hint menu" (P): four buttons in a row, 190 pixels apart; "Document" shows an open document
// and closes it; "Inventory" is the first episode's inventory, locked until the puzzle is skipped.
std::vector<std::shared_ptr<Kel::Menu>> MakePuzzleMenus() {
    auto hints = Menu(40, "hint menu", Kel::AppearType::OnInputKey, {800.0f, 120.0f});
    // This is the input button that RegisterPuzzles defines on P. If the two names differ, the key
    // no longer reaches the menu.
    hints->toggleKey = "Hints";
    std::vector<std::shared_ptr<Kel::MenuElement>> buttons;
    // The first string of each pair is the title that HintButtons::OnClick compares, the second is
    // the label to show. A title renamed here alone would match no branch there, and its button
    // would do nothing.
    const std::vector<std::pair<std::string, std::string>> names = {{"Hint1", "First hint"},
                                                                    {"Hint2", "Second hint"},
                                                                    {"KeepHint", "Keep the first hint"},
                                                                    {"Skip", "Skip"}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A step of 190 leaves 10 pixels between buttons 180 wide: they start at 20, 210, 400 and
        // 590, and the last ends at 770, inside the menu's 800. A fifth would start at 780 and end
        // at 960, so the menu would have to grow.
        auto button = Button<Kel::MenuButton>(names[i].first, names[i].second, 20.0f + 190.0f * i, 20.0f);
        // The click is left to the listeners of OnMenuElementClick, where HintButtons picks it up.
        button->buttonClickType = Kel::Kel_ButtonClickType::CustomScript;
        buttons.push_back(button);
    }
    hints->elements = buttons;

    auto document = Menu(41, "Document", Kel::AppearType::OnViewDocument, {400.0f, 200.0f});
    // At x 110, a button 180 wide leaves 110 pixels on either side of a 400 pixel menu, so it sits
    // in the middle. Its lower edge is at 190 of 200.
    auto close = Button<Kel::MenuButton>("Close", "Close", 110.0f, 110.0f);
    close->buttonClickType = Kel::Kel_ButtonClickType::TurnOffMenu;
    document->elements = {close};

    auto inventory = Menu(42, "Inventory", Kel::AppearType::Manual, {600.0f, 100.0f});
    return {hints, document, inventory};
}

// The text is added before the object is returned, so a component the caller then adds already
// finds it there.
Ostra::SceneObject* Labelled(const std::string& name, const std::string& text) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->AddComponent<Ostra::UI::Text>()->text = text;
    return object;
}

// A missing object, or one without a text, reads as an empty string, which a caller can't tell
// from a label that is really empty.
std::string TextOf(const std::string& name) {
    const Ostra::SceneObject* object = Ostra::SceneObject::Find(name);
    const auto* text = object != nullptr ? object->GetComponent<Ostra::UI::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

// The hint menu's buttons call the hint components, as the menu's data binds them.
class HintButtons : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.HintButtons"; }

    void OnEnable() override {
        // The event isn't tied to one menu, so the handler checks the title before it acts. The
        // last argument names the owner under which OnDisable removes the handler.
        Kel::EventManager::OnMenuElementClick.Add(
            [this](Kel::Menu* menu, Kel::MenuElement* element, int, int) {
                if (menu != nullptr && element != nullptr && menu->title == "hint menu")
                    OnClick(element->title);
            },
            this);
    }
    // The handler holds a plain pointer to this component, so it has to be gone before the
    // component is.
    void OnDisable() override { Kel::EventManager::OnMenuElementClick.RemoveOwner(this); }

private:
    // The components are looked up at the moment of the click and on this same object, so all four
    // must sit beside HintButtons, as BuildPuzzles arranges. A title that matches no branch is
    // ignored.
    void OnClick(const std::string& button) {
        if (button == "Hint1")
            GetComponent<Kel::Hint1>()->ShowHint();
        else if (button == "Hint2")
            GetComponent<Kel::Hint2>()->ShowHint2();
        else if (button == "KeepHint")
            GetComponent<Kel::RewardedAds>()->ShowRewardedAd();
        else if (button == "Skip")
            GetComponent<Kel::HintSkip>()->ShowHint3();
    }
};

// Reports what a player of the puzzles room sees change.
class PuzzlesReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.PuzzlesReporter"; }

    void OnEnable() override {
        // These handlers capture nothing; `this` is passed just as their owner. Each event added
        // here needs its RemoveOwner in OnDisable, or enabling the reporter a second time would
        // log everything twice.
        Kel::EventManager::OnMenuTurnOn.Add(
            [](Kel::Menu* menu, bool) { Kel::KelDebug::Log("Menu '" + menu->title + "' turns on."); }, this);
        Kel::EventManager::OnMenuTurnOff.Add(
            [](Kel::Menu* menu, bool) { Kel::KelDebug::Log("Menu '" + menu->title + "' turns off."); }, this);
        Kel::EventManager::OnOpenDocument.Add(
            [](Kel::Document* document) {
                if (document != nullptr)
                    Kel::KelDebug::Log("The document '" + document->Title() + "' opens.");
            },
            this);
        Kel::EventManager::OnHotspotTurnOff.Add(
            [](Kel::Hotspot* hotspot) {
                Kel::KelDebug::Log("Hotspot '" + hotspot->sceneObject().name() + "' turns off.");
            },
            this);
        Kel::EventManager::OnChangeVolume.Add(
            [](Kel::SoundType type, float volume) {
                // Whatever is neither music nor sound effects is called speech, so a further sound
                // type would need a branch of its own.
                const char* kind = type == Kel::SoundType::Music ? "music"
                                   : type == Kel::SoundType::SFX ? "sound effects"
                                                                 : "speech";
                Kel::KelDebug::Log(std::string("The ") + kind + " volume is now " +
                                   Ostra::StringUtil::FloatToString(volume) + ".");
            },
            this);
        Kel::EventManager::OnChangeLanguage.Add(
            [](int language) {
                Kel::KelDebug::Log("The language is now " + std::to_string(language) + " (" +
                                   Kel::Options::GetLanguageName() + ").");
            },
            this);
    }

    void OnDisable() override {
        Kel::EventManager::OnMenuTurnOn.RemoveOwner(this);
        Kel::EventManager::OnMenuTurnOff.RemoveOwner(this);
        Kel::EventManager::OnOpenDocument.RemoveOwner(this);
        Kel::EventManager::OnHotspotTurnOff.RemoveOwner(this);
        Kel::EventManager::OnChangeVolume.RemoveOwner(this);
        Kel::EventManager::OnChangeLanguage.RemoveOwner(this);
    }

    void Start() override {
        // The lock is skipped when no menu has this title, but the message below is logged either
        // way.
        if (Kel::Menu* inventory = Kel::PlayerMenus::GetMenuWithName("Inventory"))
            inventory->SetIsLocked(true);
        Kel::KelDebug::Log(
            "The puzzles room is open; menu 'Inventory' is locked until the puzzle is skipped.");
    }

    // The scripted texts are read back once a frame, and a change is reported.
    void LateUpdate() override {
        // The three labels form one line, so a change to one of them reports all three again.
        const std::string labels = "The labels show '" + TextOf("PlayLabel") + "', '" + TextOf("ResetLabel") +
                                   "' and '" + TextOf("ConfirmLabel") + "'.";
        // This needs the "Description" object and its text to exist whenever the reporter runs;
        // BuildPuzzles creates them before it adds the reporter.
        const auto* description = Ostra::SceneObject::Find("Description")->GetComponent<Ostra::UI::Text>();
        const std::string size = "The description is at size " + std::to_string(description->fontSize) +
                                 (description->resizeTextForBestFit ? " with" : " without") + " best fit.";
        const std::string record = "The hint record (local variable " + std::to_string(hintRecordID) +
                                   ") is '" + Kel::LocalVariables::GetStringValue(hintRecordID) + "'.";
        // The 21 in this text is written by hand while the value is read through
        // systemLanguageVar, so a new number there means editing this line and the "[var:21]" in
        // the actions list.
        const std::string lingua =
            "Global variable 21 is " + std::to_string(Values::GetInteger(Values::systemLanguageVar)) + ".";
        // The pairs are copies, but they hold pointers, so the assignment below reaches the
        // fields. Those start empty and none of the four lines ever is, so the first pass logs
        // them all. Later, if just the hint record changes, just the third line is logged.
        for (auto [line, last] : {std::pair{&labels, &lastLabels}, std::pair{&size, &lastSize},
                                  std::pair{&record, &lastRecord}, std::pair{&lingua, &lastLingua}}) {
            if (*line == *last) continue;
            *last = *line;
            Kel::KelDebug::Log(*line, this);
        }
    }

private:
    std::string lastLabels, lastSize, lastRecord, lastLingua;
};

// E runs the list of the game's own actions.
class GameActionsKey : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.GameActionsKey"; }
    void Update() override {
        // GetKeyDown holds for the frame of the press, so keeping E down doesn't start the list
        // again. A list that isn't set is skipped.
        if (Ostra::Input::GetKeyDown(Ostra::KeyCode::E) && list) list->Interact();
    }
    Ostra::Ref<Kel::Cutscene> list;
};

// Makes an output that carries on at a given place in the list, counted from 0: JumpTo(3) leads to
// the fourth action.
Kel::ActionEnd JumpTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

std::shared_ptr<Kel::Action> Say(const std::string& text) {
    return Kel::ActionComment::CreateNew(text);
}

// The game's own actions, as an episode's list would use them.
Kel::Cutscene* MakeGameActionsList() {
    auto* list = Ostra::SceneObject::Create("GameActions")->AddComponent<Kel::Cutscene>();
    auto mute = std::make_shared<Kel::SoundOnOff>();
    mute->myChecked = Kel::SoundOnOff::MusicSound::Sound;
    mute->OnOff = Kel::SoundOnOff::MuteUnmute::Off;
    auto soundMuted = std::make_shared<Kel::ActionCheckMusicvol>();
    soundMuted->myChecked = Kel::ActionCheckMusicvol::MusicSound::Sound;
    // The numbers are positions in list->actions below. Output 0 goes to the message at 3, which
    // jumps to 5 and so passes over the message at 4; output 1 goes to 4, which sets no jump of
    // its own. Adding or removing an action shifts the ones after it, and these numbers must
    // follow.
    soundMuted->SetOutputs(JumpTo(3), JumpTo(4));
    auto muted = Say("'Is muted?' takes output 0: the sound effects are muted.");
    muted->SetOutput(JumpTo(5));
    auto musicMuted = std::make_shared<Kel::ActionCheckMusicvol>();
    // The same fork for the music: output 0 leads to 6, which jumps to 8 past the message at 7,
    // and output 1 leads to 7. Both ways meet at 8, the crate pick. What is checked is left at the
    // action's default.
    musicMuted->SetOutputs(JumpTo(6), JumpTo(7));
    auto musicOff = Say("The music is muted too.");
    musicOff->SetOutput(JumpTo(8));
    auto pick = std::make_shared<Kel::ActionPickHighXTag>();
    pick->varID = pickedCrateID;
    pick->myTag = "Crate";
    pick->xValue = Kel::ActionPickHighXTag::maxmin::higher;
    auto lamps = std::make_shared<Kel::ActionHotspotByTag>();
    lamps->myTag = "Lamp";
    lamps->changeType = Kel::ChangeType::Disable;
    auto web = std::make_shared<Kel::LinkFollow>();
    web->urlToFollow = "https://example.org/walkthrough";
    auto file = std::make_shared<Kel::LinkFollow>();
    file->urlToFollow = "file:///etc/passwd";
    // A message that shows a variable stands right after the action that fills it: 9 after the
    // pick at 8, and 14 after the language action at 13. Moved ahead, it would show the old value.
    list->actions = {Say("The game's own actions: the sound effects are muted."),
                     mute,
                     soundMuted,
                     muted,
                     Say("'Is muted?' takes output 1: the sound effects still play."),
                     musicMuted,
                     musicOff,
                     Say("The music plays on."),
                     pick,
                     Say("The rightmost crate is '[localvar:2]'."),
                     lamps,
                     web,
                     file,
                     std::make_shared<Kel::ActionGetSetLanguage>(),
                     Say("The game speaks the device's language: variable 21 is [var:21].")};
    return list;
}

// The greatest x, 6.5, belongs to the second crate made, so a pick that simply took the first or
// last one would show up as wrong. The name to expect is "Crate under the window".
void MakeCrates() {
    // Writing std::pair out once settles the type for the other two entries and turns the names
    // into plain character pointers.
    for (auto [name, x] : {std::pair{"Crate by the door", -4.0f},
                           {"Crate under the window", 6.5f},
                           {"Crate in the corner", 2.0f}}) {
        Ostra::SceneObject* crate = Ostra::SceneObject::Create(name);
        crate->SetTag("Crate");
        crate->transform().SetPosition({x, 0.0f, 0.0f});
    }
    for (const char* name : {"DeskLamp", "FloorLamp"}) {
        Ostra::SceneObject* lamp = Ostra::SceneObject::Create(name);
        lamp->SetTag("Lamp");
        // A lamp needs both the tag, by which the list's action finds it, and the hotspot, which
        // that action disables.
        lamp->AddComponent<Kel::Hotspot>()->hotspotName = name;
    }
}

void BuildPuzzles(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    if (auto* locals = engine->GetComponent<Kel::LocalVariables>()) {
        Kel::GVar record(hintRecordID, Kel::VariableType::String);
        record.label = "HintTaken";
        Kel::GVar crate(pickedCrateID, Kel::VariableType::String);
        crate.label = "PickedCrate";
        // This replaces the whole list of local variables. Both are strings: the record is read
        // back with GetStringValue, and the pick is shown as a crate's name.
        locals->localVars = {record, crate};
    }
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    camera->AddComponent<Kel::MainCamera>();
    Ostra::SceneObject* view = Ostra::SceneObject::Create("PuzzlesView");
    view->transform().SetPosition({0.0f, 0.0f, -10.0f});
    view->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    view->AddComponent<Kel::ConstantID>()->constantID = 1;
    auto* start = Ostra::SceneObject::Create("PuzzlesEntrance")->AddComponent<Kel::PlayerStart>();
    // Two links lead to this view: the player start names it as its opening camera, and the scene
    // settings below name that start as the default.
    start->cameraOnStart = view->AddComponent<Kel::_Camera>();
    if (auto* scene = engine->GetComponent<Kel::SceneSettings>()) scene->defaultPlayerStart = start;

    // The object names here are the ones LateUpdate looks up; a label renamed in one place alone
    // would be reported as empty.
    Labelled("PlayLabel", "PLAY")->AddComponent<Kel::testoPLAY>();
    Labelled("ResetLabel", "RESET")->AddComponent<Kel::testoRESET>();
    Labelled("ConfirmLabel", "Are you sure?")->AddComponent<Kel::testoCONFIRM>();
    Labelled("Description", "The cabin in the woods.")->AddComponent<Kel::DEFtxt>();

    Ostra::SceneObject* hints = Ostra::SceneObject::Create("HintButtons");
    hints->AddComponent<Kel::Hint1>();
    hints->AddComponent<Kel::Hint2>();
    hints->AddComponent<Kel::RewardedAds>()->addToCollection = true;
    hints->AddComponent<Kel::HintSkip>();
    hints->AddComponent<HintButtons>();

    // The object's name must equal the text of the "SkipObject" variable set in RegisterPuzzles.
    auto* skip = Ostra::SceneObject::Create("PuzzleSkip")->AddComponent<Kel::Cutscene>();
    skip->actions = {Say("The skip cutscene solves the puzzle: the cabin door swings open.")};

    MakeCrates();
    Ostra::SceneObject::Create("GameActionsKey")->AddComponent<GameActionsKey>()->list =
        MakeGameActionsList();
    Ostra::SceneObject::Create("PuzzlesReporter")->AddComponent<PuzzlesReporter>();
    BuildTilePuzzle();
}

// The episode data of the puzzle in front of the player, in the game-wide variables.
Kel::GVar Variable(int id, Kel::VariableType type, const std::string& label, int value,
                   const std::string& text) {
    // Number and text are both filled whatever the type, so callers pass 0 or an empty text for
    // the one that doesn't apply.
    Kel::GVar variable(id, type);
    variable.label = label;
    variable.val = value;
    variable.textVal = text;
    return variable;
}

} // namespace

// A manager that is absent has its part skipped, while the button, the language and the scene are
// set regardless. Entries are appended with no look at what is already there, so a second call
// would double them.
void RegisterPuzzles() {
    using Kel::VariableType;
    if (const auto variables = Kel::KickStarter::variablesManager()) {
        // The hint record variable doesn't hold the record itself but the number of the local
        // variable that does: 1, the string labelled "HintTaken" in BuildPuzzles.
        for (const Kel::GVar& variable :
             {Variable(Values::firstHintDocumentVar, VariableType::Integer, "Hint1Document",
                       firstHintDocument, ""),
              Variable(Values::secondHintDocumentVar, VariableType::Integer, "Hint2Document",
                       secondHintDocument, ""),
              Variable(Values::skipCutsceneObjectVar, VariableType::String, "SkipObject", 0, "PuzzleSkip"),
              Variable(Values::hintRecordVar, VariableType::Integer, "HintRecordVariable", hintRecordID, ""),
              Variable(Values::systemLanguageVar, VariableType::Integer, "SystemLanguage", 0, ""),
              Variable(Values::episodeCodeVar, VariableType::String, "Episode", 0, "baita")})
            variables->vars.push_back(variable);
    }
    if (const auto inventory = Kel::KickStarter::inventoryManager()) {
        for (auto [id, title] : {std::pair{firstHintDocument, "The first hint: the key is under the mat"},
                                 {secondHintDocument, "The second hint: the mat is by the back door"}}) {
            auto document = std::make_shared<Kel::Document>(id);
            document->SetTitle(title);
            inventory->documents.push_back(document);
        }
    }
    if (const auto menus = Kel::KickStarter::menuManager())
        for (const auto& menu : MakePuzzleMenus())
            menus->menus.push_back(menu);
    Ostra::Input::DefineButton("Hints", {Ostra::KeyCode::P});
    // The device speaks German: the game's actions take its language.
    Ostra::Application::SetSystemLanguage(Ostra::SystemLanguage::German);
    // BuildPuzzles is passed on, not called, so no object of the room exists yet when this
    // function returns.
    Ostra::SceneManager::AddToBuild("Puzzles", BuildPuzzles);
}

} // namespace Samples
