/*
 * Builds the save, notebook and workbench menus in code, names the input buttons that toggle them,
 * and logs what they show while they are on. Titles and button names are the glue: a menu's toggle
 * key must equal a name in DefineElementMenuInputs, and the reporter finds menus and elements by
 * the titles given when they were built. The menus are handed to the caller once at set-up,
 * whereas the reporter is a scene object that a room has to create. Each frame it turns each menu
 * into one line of text and compares that with the line it remembered. The study's helper also
 * stocks the pockets, so that the workbench has parts to combine.
 */
#include "samples/SampleElementMenus.h"
#include "samples/SamplePictures.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"

#include <string>

namespace Samples {

namespace {

// One pixel is enough because the colour is uniform. Each call makes a new texture, so no two
// menus share one.
std::shared_ptr<Ostra::Texture2D> Backdrop() {
    auto texture = std::make_shared<Ostra::Texture2D>(1, 1);
    texture->SetPixel(0, 0, Ostra::Color(0.15f, 0.12f, 0.1f, 0.95f));
    texture->Apply();
    return texture;
}

// A pausing menu in the middle of the view, opened and closed by an input button.
std::shared_ptr<Kel::Menu> CentredMenu(int id, const std::string& title, const std::string& toggleKey,
                                       Ostra::Vector2 size) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->id = id;
    menu->title = title;
    menu->appearType = Kel::AppearType::OnInputKey;
    // Holds the name of an input button, not a key; DefineElementMenuInputs binds that name to a
    // real key.
    menu->toggleKey = toggleKey;
    menu->pauseWhenEnabled = true;
    menu->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu->manualSize = size;
    menu->positionType = Kel::Kel_PositionType::Centred;
    menu->backgroundTexture = Backdrop();
    return menu;
}

// An element placed by hand in its menu, its slots `slotSize` pixels each, one under the other.
template <class T>
std::shared_ptr<T> Place(const std::string& title, Ostra::Vector2 position, Ostra::Vector2 slotSize) {
    auto element = std::make_shared<T>();
    // Declare runs before the assignments below, so they have the last word over anything it sets.
    element->Declare();
    // The title is also the handle by which ElementMenuReporter::Shown and the page buttons refer
    // to an element, so it has to be unique within its menu.
    element->title = title;
    element->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    element->slotSize = slotSize;
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    // The rectangle is one slot in size. The height a list needs is its slot count times the slot
    // height: four save slots of 60 starting at y = 60 reach 300 in a menu 360 high.
    element->relativeRect = Ostra::Rect(position.x, position.y, slotSize.x, slotSize.y);
    element->orientation = Kel::ElementOrientation::Vertical;
    element->fontScaleFactor = 3.0f;
    return element;
}

// The text serves as both title and label, so a heading must not share its wording with another
// element's title; that is why the lists beside them are "SaveSlots" and "LoadSlots".
std::shared_ptr<Kel::MenuLabel> Heading(const std::string& text, Ostra::Vector2 position) {
    auto heading = Place<Kel::MenuLabel>(text, position, Ostra::Vector2(370.0f, 40.0f));
    heading->label = text;
    return heading;
}

// Left the slots to save to, ending with "New save" while there is room; right those to load from.
std::shared_ptr<Kel::Menu> MakeSaveMenu() {
    // Two columns of 370 with gaps of 20 fill the width: 20 to 390, then 410 to 780, out of 800.
    auto menu = CentredMenu(20, "Saves", "Saves", Ostra::Vector2(800.0f, 360.0f));
    auto save =
        Place<Kel::MenuSavesList>("SaveSlots", Ostra::Vector2(20.0f, 60.0f), Ostra::Vector2(370.0f, 60.0f));
    save->maxSlots = 4;
    auto load =
        Place<Kel::MenuSavesList>("LoadSlots", Ostra::Vector2(410.0f, 60.0f), Ostra::Vector2(370.0f, 60.0f));
    // Sets the right-hand list apart; the left-hand one keeps the default list type.
    load->saveListType = Kel::Kel_SaveListType::Load;
    load->maxSlots = 4;
    menu->elements = {Heading("Save", Ostra::Vector2(20.0f, 15.0f)), save,
                      Heading("Load", Ostra::Vector2(410.0f, 15.0f)), load};
    return menu;
}

std::shared_ptr<Kel::MenuButton> PageButton(const std::string& label, Kel::Kel_ShiftInventory shift,
                                            float x) {
    auto button = Place<Kel::MenuButton>(label, Ostra::Vector2(x, 280.0f), Ostra::Vector2(200.0f, 60.0f));
    button->label = label;
    button->buttonClickType = Kel::Kel_ButtonClickType::OffsetJournal;
    // Has to match the title of the journal in MakeNotebookMenu. NotebookText looks for the same
    // title, so rename all three together.
    button->inventoryBoxTitle = "Pages";
    button->shiftInventory = shift;
    button->loopJournal = true;
    button->backgroundTexture = ButtonPicture();
    return button;
}

// The detective's notebook, a page at a time; its buttons turn the pages, round from the last to
// the first.
std::shared_ptr<Kel::Menu> MakeNotebookMenu() {
    auto menu = CentredMenu(21, "Notebook", "Notebook", Ostra::Vector2(800.0f, 360.0f));
    // Opened and closed with a short fade.
    menu->transitionType = Kel::MenuTransition::Fade;
    menu->fadeSpeed = 0.1f;
    auto pages =
        Place<Kel::MenuJournal>("Pages", Ostra::Vector2(20.0f, 20.0f), Ostra::Vector2(760.0f, 240.0f));
    // The reporter quotes the page text in its log line, so a change of wording here shows up in
    // the log too.
    pages->pages = {Kel::JournalPage(-1, "Nine o'clock: the butler says he was walking the dog."),
                    Kel::JournalPage(-1, "The dog has been dead for a year."),
                    Kel::JournalPage(-1, "Mud on the study carpet, but none on the butler's shoes.")};
    menu->elements = {pages, PageButton("Previous", Kel::Kel_ShiftInventory::ShiftPrevious, 20.0f),
                      PageButton("Next", Kel::Kel_ShiftInventory::ShiftNext, 580.0f)};
    return menu;
}

// The pockets on the left; in the middle the two slots of the crafting area; right what they make.
std::shared_ptr<Kel::Menu> MakeWorkbenchMenu() {
    // The menu's title and its button differ: the reporter looks for "Workbench", while the toggle
    // is the "Crafting" button. Three columns, 300, 260 and 260 wide with gaps of 20, end at 880
    // of 900.
    auto menu = CentredMenu(22, "Workbench", "Crafting", Ostra::Vector2(900.0f, 360.0f));
    auto pockets =
        Place<Kel::MenuInventoryBox>("Pockets", Ostra::Vector2(20.0f, 20.0f), Ostra::Vector2(300.0f, 50.0f));
    pockets->maxSlots = 6;
    pockets->displayType = Kel::ConversationDisplayType::TextOnly;
    // A click takes the item up to place it, rather than offering its interactions.
    pockets->preventInteractions = true;
    auto ingredients =
        Place<Kel::MenuCrafting>("Ingredients", Ostra::Vector2(340.0f, 20.0f), Ostra::Vector2(260.0f, 50.0f));
    // Two slots suit the sample's lamp recipe, which takes a bulb and a fuse.
    ingredients->numSlots = 2;
    ingredients->displayType = Kel::ConversationDisplayType::TextOnly;
    auto result =
        Place<Kel::MenuCrafting>("Result", Ostra::Vector2(620.0f, 20.0f), Ostra::Vector2(260.0f, 50.0f));
    // Makes this element show the product; the ingredients element keeps the default crafting
    // type.
    result->craftingType = Kel::CraftingElementType::Output;
    result->numSlots = 1;
    result->displayType = Kel::ConversationDisplayType::TextOnly;
    menu->elements = {pockets, ingredients, result};
    return menu;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// Gives "-" for an invalid stack, the bare label for a single item and a count for more: three
// matches read "Matches (3)". The validity test comes first because the item is dereferenced right
// after it.
std::string StackText(const std::shared_ptr<Kel::InvInstance>& stack) {
    if (!Kel::InvInstance::IsValid(stack)) return "-";
    const std::string label = stack->GetInvItem()->label;
    return stack->Count() > 1 ? label + " (" + std::to_string(stack->Count()) + ")" : label;
}

// Logs what the save menu, the notebook and the workbench show whenever it changes while they
// are on, and each recipe the workbench makes.
class ElementMenuReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.ElementMenuReporter"; }

    void OnEnable() override {
        // The handler captures this, so it is registered with this as owner and OnDisable removes
        // it by that owner; otherwise the event could call into a destroyed reporter.
        Kel::EventManager::OnCraftingSucceed.Add(
            [this](Kel::Recipe* recipe) {
                const std::string text = "The workbench can make the " + recipe->label + ".";
                // Repeated events for one recipe log a single line. The remembered text is not
                // cleared when the menu closes, so the same recipe stays quiet until a different
                // one has come between.
                if (text != craftable) Kel::KelDebug::Log(text, this);
                craftable = text;
            },
            this);
    }
    void OnDisable() override { Kel::EventManager::OnCraftingSucceed.RemoveOwner(this); }

    void Update() override {
        ReportOnChange(saves, SavesText());
        ReportOnChange(notebook, NotebookText());
        ReportOnChange(workbench, WorkbenchText());
    }

private:
    // Remembers the text before testing for empty. A closed menu gives an empty text, which is
    // stored but not logged, so reopening the menu with the same contents logs it again.
    void ReportOnChange(std::string& last, const std::string& text) {
        if (text == last) return;
        last = text;
        if (!text.empty()) Kel::KelDebug::Log(text, this);
    }

    // Null covers four cases: no such menu, a menu that is off, no such element, or an element of
    // another type. The pointer is not owned and is used within the same Update.
    template <class T> static T* Shown(const std::string& menuTitle, const std::string& elementTitle) {
        Kel::Menu* menu = Kel::PlayerMenus::GetMenuWithName(menuTitle);
        if (menu == nullptr || !menu->IsOn()) return nullptr;
        return dynamic_cast<T*>(menu->GetElementWithName(elementTitle));
    }

    static std::string Slots(Kel::MenuSavesList& list) {
        std::string text;
        for (int slot = 0; slot < list.GetNumSlots(); ++slot)
            text += (text.empty() ? "" : ", ") + Quoted(list.GetLabel(slot, 0));
        return text.empty() ? "nothing" : text;
    }

    static std::string SavesText() {
        auto* save = Shown<Kel::MenuSavesList>("Saves", "SaveSlots");
        auto* load = Shown<Kel::MenuSavesList>("Saves", "LoadSlots");
        // An empty text is the signal for "not on show" that ReportOnChange relies on.
        if (save == nullptr || load == nullptr) return "";
        return "The save menu saves to " + Slots(*save) + " and loads from " + Slots(*load) + ".";
    }

    static std::string NotebookText() {
        auto* pages = Shown<Kel::MenuJournal>("Notebook", "Pages");
        if (pages == nullptr) return "";
        // Number and wording are both part of the text, so turning to another page changes it and
        // triggers a log line.
        return "The notebook shows page " + std::to_string(pages->GetCurrentPageNumber()) + " of " +
               std::to_string(pages->GetTotalNumberOfPages()) + ": " + Quoted(pages->GetLabel(0, 0));
    }

    static std::string WorkbenchText() {
        auto* pockets = Shown<Kel::MenuInventoryBox>("Workbench", "Pockets");
        auto* ingredients = Shown<Kel::MenuCrafting>("Workbench", "Ingredients");
        auto* result = Shown<Kel::MenuCrafting>("Workbench", "Result");
        if (pockets == nullptr || ingredients == nullptr || result == nullptr) return "";
        std::string carried;
        // Empty slots are listed as "-" rather than skipped, so moving an item to another slot
        // also counts as a change.
        for (int slot = 0; slot < pockets->GetNumSlots(); ++slot)
            carried += (carried.empty() ? "" : ", ") + StackText(pockets->GetInstance(slot));
        std::string area;
        for (int slot = 0; slot < ingredients->GetNumSlots(); ++slot)
            area += (area.empty() ? "" : ", ") + StackText(ingredients->GetInstance(slot));
        const Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
        // Mixing a shared pointer with nullptr makes the conditional yield a temporary, which the
        // reference keeps alive to the end of the function.
        const auto& selected = inventory != nullptr ? inventory->SelectedInstance() : nullptr;
        return "The workbench shows pockets " + carried + "; crafting area " + area + "; result " +
               (result->InvInstances().empty() ? std::string("nothing") : StackText(result->GetInstance(0))) +
               (Kel::InvInstance::IsValid(selected) ? "; holding " + StackText(selected) : "") + ".";
    }

    // The last text seen for each menu. They start empty, so a menu that has not been opened yet
    // logs nothing.
    std::string saves;
    std::string notebook;
    std::string workbench;
    std::string craftable;
};

// Puts the desk's spare parts into the detective's pockets once the study has opened.
class StudyWorkbench : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.StudyWorkbench"; }

    void Start() override {
        Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
        // Without an inventory both the items and the log line are skipped, so the log does not
        // claim a pick-up that did not happen.
        if (inventory == nullptr) return;
        inventory->Add(bulbID, 1);
        inventory->Add(fuseID, 1);
        Kel::KelDebug::Log("On the study desk lie a spare bulb and a fuse; the detective pockets them.",
                           this);
    }

    // These must stay equal to the IDs of the bulb and the fuse in the sample's inventory, which
    // the lamp recipe also names as its ingredients.
    static constexpr int bulbID = 2;
    static constexpr int fuseID = 3;
};

} // namespace

// The IDs 20, 21 and 22 must not clash with those of the sample's other menus; the options menu
// takes a free one after these are added.
std::vector<std::shared_ptr<Kel::Menu>> MakeElementMenus() {
    return {MakeSaveMenu(), MakeNotebookMenu(), MakeWorkbenchMenu()};
}

void DefineElementMenuInputs() {
    Ostra::Input::DefineButton("Saves", {Ostra::KeyCode::F5});
    Ostra::Input::DefineButton("Notebook", {Ostra::KeyCode::N});
    Ostra::Input::DefineButton("Crafting", {Ostra::KeyCode::C});
}

// Call it once per scene. Each reporter keeps its own memory, so two of them would log each change
// twice.
void MakeElementMenuReporter() {
    Ostra::SceneObject::Create("ElementMenuReporter")->AddComponent<ElementMenuReporter>();
}

void MakeStudyWorkbench() {
    Ostra::SceneObject::Create("StudyWorkbench")->AddComponent<StudyWorkbench>();
    // Brings the reporter along, so a scene that calls this must not also call
    // MakeElementMenuReporter.
    MakeElementMenuReporter();
}

} // namespace Samples
