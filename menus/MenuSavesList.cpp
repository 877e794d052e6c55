/*
 * Runs the saves list and the profiles list of a menu. In both, RecalculateSize settles the slot
 * count, clamps the scroll offset and empties the labels; PreDisplay then fills the labels and
 * updates linked UI objects, and Display draws from the same labels. Sizing must come first,
 * because PreDisplay writes only to labels within that count. A saves-list click that starts an
 * operation subscribes to its events and leaves the follow-up to the result handlers, whereas a
 * profile click acts at once.
 */
#include "menus/MenuSavesList.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"
#include "platform/GUI.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

namespace {

// Without a state handler this is false, so clicks are accepted.
bool InCutscene() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr && handler->gameState() == GameState::Cutscene;
}

// The fallback of 0 also rules out a new-save row in RecalculateSize, since no save count is below
// 0.
int MaxSaves() {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->maxSaves : 0;
}

// An index outside the labels gives a blank, so drawing a slot before the list has been sized does
// not read past the end.
std::string LabelAt(const std::vector<std::string>& labels, int slot) {
    return slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(slot)] : "";
}

} // namespace

// Saves list

MenuSavesList::~MenuSavesList() {
    // Subscriptions are keyed by this object's address, so they have to go before that address can
    // be reused.
    ClearAllEvents();
}

// A setting added here needs a matching line in CopySavesList, or duplicates will keep the
// default.
void MenuSavesList::Declare() {
    uiSlots.clear();
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    anchor = Ostra::TextAnchor::MiddleCenter;
    saveListType = Kel_SaveListType::Save;
    maxSlots = 5;
    actionListOnSave = nullptr;
    displayType = SaveDisplayType::LabelOnly;
    blankSlotTexture = nullptr;
    importProductName.clear();
    importSaveFilename.clear();
    checkImportBool = false;
    checkImportVar = 0;
    allowEmptySlots = false;
    fixedOption = false;
    optionToShow = 1;
    parameterID = -1;
    newSaveText = "New save";
    emptySlotText.clear();
    emptySlotTextLineID = -1;
    showNewSaveOption = true;
    hideIfNotValid = false;
    autoHandle = true;
    uiHideStyle = UIHideStyle::DisableObject;
    linkUIGraphic = LinkUIGraphic::ImageComponent;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(20.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuSavesList::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuSavesList>();
    copy->Declare();
    copy->CopySavesList(*this, ignoreOstraUI);
    return copy;
}

// eventSlot and newSaveSlot are not copied. They describe a running list and are set again by
// ProcessClick and RecalculateSize, so a duplicate must be sized before it can offer a new-save
// row.
void MenuSavesList::CopySavesList(const MenuSavesList& list, bool ignoreOstraUI) {
    CopyUISlots(list, ignoreOstraUI);
    textEffects = list.textEffects;
    outlineSize = list.outlineSize;
    anchor = list.anchor;
    saveListType = list.saveListType;
    maxSlots = list.maxSlots;
    actionListOnSave = list.actionListOnSave;
    displayType = list.displayType;
    blankSlotTexture = list.blankSlotTexture;
    importProductName = list.importProductName;
    importSaveFilename = list.importSaveFilename;
    checkImportBool = list.checkImportBool;
    checkImportVar = list.checkImportVar;
    allowEmptySlots = list.allowEmptySlots;
    fixedOption = list.fixedOption;
    optionToShow = list.optionToShow;
    parameterID = list.parameterID;
    newSaveText = list.newSaveText;
    emptySlotText = list.emptySlotText;
    emptySlotTextLineID = list.emptySlotTextLineID;
    showNewSaveOption = list.showNewSaveOption;
    hideIfNotValid = list.hideIfNotValid;
    autoHandle = list.autoHandle;
    uiHideStyle = list.uiHideStyle;
    linkUIGraphic = list.linkUIGraphic;
    Copy(list);
}

// A fixed list ignores the slot, so labels, screenshots and clicks all refer to optionToShow.
int MenuSavesList::GetOptionID(int slot) const {
    return fixedOption ? optionToShow : Position(slot);
}

// Counts the entries the list can scroll over, not the rows on screen. With 3 saves and a new-save
// row the result is 4; with allowEmptySlots and maxSaves at 20 it is 20, however many saves exist.
int MenuSavesList::GetNumFilledSlots() const {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    const int numSaves = saveSystem != nullptr ? saveSystem->GetNumSaves(true) : 0;
    if (fixedOption) return numSaves;
    if (allowEmptySlots) return MaxSaves();
    // Imports scroll over the other game's saves, not this one's.
    if (saveListType == Kel_SaveListType::Import) return SaveSystem::GetNumImportSlots();
    if (saveListType == Kel_SaveListType::Save && newSaveSlot && showNewSaveOption) return numSaves + 1;
    return numSaves;
}

int MenuSavesList::GetMaxOffset() const {
    if (numSlots == 0 || fixedOption) return 0;
    // For example, 20 entries with maxSlots 5 allow offsets from 0 to 15, while 3 entries give -2,
    // which is raised to 0.
    return std::max(GetNumFilledSlots() - maxSlots, 0);
}

// The new-save row is the last one. The answer is current only after RecalculateSize, which sets
// both newSaveSlot and numSlots.
bool MenuSavesList::IsNewSaveSlot(int slot) const {
    return saveListType == Kel_SaveListType::Save && newSaveSlot && slot == numSlots - 1;
}

std::string MenuSavesList::TranslateWithID(const std::string& text, int textLineID,
                                           int languageNumber) const {
    // Language 0 or below means the text as authored, so no lookup is made.
    if (languageNumber <= 0) return text;
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(text, textLineID, languageNumber) : text;
}

std::string MenuSavesList::SlotLabel(int slot, int languageNumber) {
    const int position = Position(slot);
    const int saveID = GetOptionID(slot);
    switch (saveListType) {
    case Kel_SaveListType::Save:
        if (newSaveSlot) {
            const SaveSystem* saveSystem = KickStarter::saveSystem();
            const int numSaves = saveSystem != nullptr ? saveSystem->GetNumSaves(true) : 0;
            // Positions count from 0, so with 3 saves position 3 is the first one past them and
            // belongs to the new save. A fixed list has a single row, and there newSaveSlot
            // already means that its save does not exist.
            if (fixedOption || position == numSaves)
                return TranslateWithID(newSaveText, lineID, languageNumber);
            return SaveSystem::GetSaveSlotLabel(position, saveID, ByID());
        }
        // A scrolling list with allowEmptySlots never gets newSaveSlot, so its free rows are
        // recognised by their missing save ID.
        if (allowEmptySlots && !fixedOption && !SaveSystem::DoesSaveExist(saveID))
            return TranslateWithID(newSaveText, lineID, languageNumber);
        return SaveSystem::GetSaveSlotLabel(position, saveID, ByID());
    case Kel_SaveListType::Load: {
        const std::string label = SaveSystem::GetSaveSlotLabel(position, saveID, ByID());
        // The empty-slot text stands in only when ByID() holds; otherwise the empty label is
        // returned as it is.
        if (label.empty() && ByID())
            return TranslateWithID(emptySlotText, emptySlotTextLineID, languageNumber);
        return label;
    }
    case Kel_SaveListType::Import:
        return SaveSystem::GetImportSlotLabel(position, saveID, ByID());
    }
    return "";
}

// Works the text out afresh instead of reading the stored labels, so it does not depend on
// PreDisplay having run. It does rely on newSaveSlot from the last RecalculateSize.
std::string MenuSavesList::GetLabel(int slot, int languageNumber) {
    const int saveID = GetOptionID(slot);
    if (saveListType == Kel_SaveListType::Save) {
        if (newSaveSlot) {
            const SaveSystem* saveSystem = KickStarter::saveSystem();
            const int numSaves = saveSystem != nullptr ? saveSystem->GetNumSaves(true) : 0;
            if (fixedOption || Position(slot) == numSaves)
                return TranslateWithID(newSaveText, lineID, languageNumber);
        }
        if (allowEmptySlots && ByID() && !SaveSystem::DoesSaveExist(saveID))
            return TranslateWithID(newSaveText, lineID, languageNumber);
    }
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return "Save game file";
    return saveSystem->GetSlotLabel(Position(slot), saveID, ByID(), saveSystem->foundSaveFiles);
}

std::shared_ptr<Ostra::Texture2D> MenuSavesList::SlotScreenshot(int slot) const {
    const int position = Position(slot);
    const int saveID = GetOptionID(slot);
    auto screenshot = saveListType == Kel_SaveListType::Import
                          ? SaveSystem::GetImportSlotScreenshot(position, saveID, ByID())
                          : SaveSystem::GetSaveSlotScreenshot(position, saveID, ByID());
    // The result is still null when no blank texture is set, which is why Display tests it before
    // drawing.
    return screenshot ? screenshot : blankSlotTexture;
}

// Index 1 means the empty-slot text and other values the new-save text. GetTranslationID has to
// pair them the same way, or a text would get the other one's line ID.
std::string MenuSavesList::GetTranslatableString(int index) const {
    return index == 1 ? emptySlotText : newSaveText;
}

int MenuSavesList::GetTranslationID(int index) const {
    return index == 1 ? emptySlotTextLineID : lineID;
}

// Engine UI

void MenuSavesList::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    LinkUISlots(menu, canvas, linkUIGraphic, addEventListeners);
}

void MenuSavesList::HideAllUISlots() {
    LimitUISlotVisibility(0, uiHideStyle);
}

// Each frame

void MenuSavesList::PreDisplay(int slot, int languageNumber, bool) {
    // Stored even when no UI objects are linked, because Display reads its text from here.
    if (displayType != SaveDisplayType::ScreenshotOnly && slot >= 0 && slot < static_cast<int>(labels.size()))
        labels[static_cast<std::size_t>(slot)] = SlotLabel(slot, languageNumber);
    if (uiSlots.empty()) return;
    // A fixed load slot without a save is hidden whole. Returning at once matters, since the call
    // below would make the slot visible again.
    if (saveListType == Kel_SaveListType::Load && fixedOption && hideIfNotValid &&
        !SaveSystem::DoesSaveExist(optionToShow)) {
        LimitUISlotVisibility(0, uiHideStyle);
        return;
    }
    LimitUISlotVisibility(numSlots, uiHideStyle);
    if (slot < 0 || slot >= static_cast<int>(uiSlots.size())) return;
    UISlot& uiSlot = uiSlots[static_cast<std::size_t>(slot)];
    if (displayType != SaveDisplayType::LabelOnly) {
        uiSlot.SetImage(SlotScreenshot(slot));
        if (displayType == SaveDisplayType::ScreenshotOnly) return;
    }
    uiSlot.SetText(LabelAt(labels, slot));
}

void MenuSavesList::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    const Ostra::Rect rect = ZoomRect(GetSlotRectRelative(slot), zoom);
    if (displayType != SaveDisplayType::LabelOnly) {
        // Drawn before the text, so that the label ends up on top of the picture.
        if (const auto screenshot = SlotScreenshot(slot)) Ostra::GUI::DrawTexture(rect, screenshot);
        if (displayType == SaveDisplayType::ScreenshotOnly) return;
    }
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    DrawText(rect, LabelAt(labels, slot), style, textEffects, outlineSize);
}

// Size and scrolling

void MenuSavesList::RecalculateSize(MenuSource source) {
    // Reset on each layout and set again only where a new save can be offered, so the row
    // disappears once the list is full.
    newSaveSlot = false;
    SaveSystem* saveSystem = KickStarter::saveSystem();
    // Import files are gathered before they are counted below. With checkImportBool off, -1 is
    // passed in place of the variable's ID.
    if (saveListType == Kel_SaveListType::Import && saveSystem != nullptr)
        saveSystem->GatherImportFiles(importProductName, importSaveFilename,
                                      checkImportBool ? checkImportVar : -1);
    if (!fixedOption) {
        if (!allowEmptySlots) {
            const int numSaves = saveListType == Kel_SaveListType::Import ? SaveSystem::GetNumImportSlots()
                                                                          : SaveSystem::GetNumSlots();
            numSlots = numSaves;
            // With 3 saves, maxSlots 5 and maxSaves 10, the list gets 4 rows, the last one for the
            // new save. With 5 saves the test 5 < 5 fails, and the rows all go to existing saves.
            if (saveListType == Kel_SaveListType::Save && showNewSaveOption && numSaves < MaxSaves() &&
                numSaves < maxSlots) {
                ++numSlots;
                newSaveSlot = true;
            }
            numSlots = std::min(numSlots, std::max(maxSlots, 0));
        } else {
            numSlots = std::max(maxSlots, 0);
        }
        // The list may have shrunk since the last layout: when 8 saves drop to 6 with maxSlots 5,
        // an offset of 3 becomes 1. This has to follow the code above, because GetMaxOffset reads
        // numSlots and newSaveSlot.
        offset = std::min(offset, GetMaxOffset());
    } else {
        numSlots = 1;
        // A fixed list keeps its single row either way; in a save list the row counts as a new
        // save for as long as optionToShow has no save.
        if (saveListType == Kel_SaveListType::Save) newSaveSlot = !SaveSystem::DoesSaveExist(optionToShow);
    }
    // One label per slot. They stay blank until PreDisplay fills them, which it does not do for a
    // screenshot-only list.
    labels.assign(static_cast<std::size_t>(numSlots), "");
    ClearSpriteCache();
    if (!IsVisible()) HideAllUISlots();
    MenuElement::RecalculateSize(source);
}

// Measures one sample entry: the blank texture where screenshots are shown, otherwise the label of
// the first save or of the fixed one. LabelAndScreenshot without a blank texture falls through to
// the label.
void MenuSavesList::AutoSize() {
    if (displayType == SaveDisplayType::ScreenshotOnly) {
        MenuElement::AutoSize(blankSlotTexture ? Ostra::GUIContent(blankSlotTexture) : Ostra::GUIContent(""));
        return;
    }
    if (displayType == SaveDisplayType::LabelAndScreenshot && blankSlotTexture) {
        MenuElement::AutoSize(Ostra::GUIContent(blankSlotTexture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(SaveSystem::GetSaveSlotLabel(0, optionToShow, fixedOption)));
}

void MenuSavesList::Shift(Kel_ShiftInventory shiftType, int amount) {
    // A list with fewer rows than maxSlots already shows everything it has, so there is nothing to
    // scroll to.
    if (fixedOption || !IsVisible() || numSlots != maxSlots) return;
    MenuElement::Shift(shiftType, maxSlots, GetNumFilledSlots(), amount);
}

bool MenuSavesList::CanBeShifted(Kel_ShiftInventory shiftType) {
    if (numSlots == 0 || fixedOption) return false;
    // Any shift type other than ShiftPrevious is treated as a move forward.
    if (shiftType == Kel_ShiftInventory::ShiftPrevious) return offset != 0;
    return offset < GetMaxOffset();
}

// Clicks

bool MenuSavesList::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (InCutscene()) return false;
    // The result handlers are given no slot, so the clicked one is kept here until the outcome is
    // reported.
    eventSlot = slot;
    // Drops handlers left from an earlier click, so that one result cannot run the action list
    // twice.
    ClearAllEvents();
    const int position = Position(slot);
    const int saveID = GetOptionID(slot);
    // A result may arrive after the element has gone, so the handlers hold a weak reference. A
    // dead element is skipped, and a live one is kept alive by the lock while its handler runs.
    const std::weak_ptr<MenuElement> self = weak_from_this();
    auto call = [self](void (MenuSavesList::*handler)()) {
        if (const auto element = self.lock()) (static_cast<MenuSavesList*>(element.get())->*handler)();
    };

    switch (saveListType) {
    case Kel_SaveListType::Save:
        // Without autoHandle nothing is saved here: the action list runs at once and no event is
        // awaited.
        if (!autoHandle) {
            RunActionList(slot);
            break;
        }
        if (PlayerMenus::IsSavingLocked(nullptr, true)) return false;
        // Subscribed before the save starts, so a result raised during the call itself is still
        // heard.
        EventManager::OnFinishSaving.Add([call](SaveFile*) { call(&MenuSavesList::OnCompleteSave); }, this);
        EventManager::OnFailSaving.Add([call](int) { call(&MenuSavesList::OnFailSaveLoad); }, this);
        // A fixed slot stands for its own save ID, so it is saved there even while it is empty.
        if (IsNewSaveSlot(slot) && !fixedOption) {
            SaveSystem::SaveNewGame(true, "");
            const auto settings = KickStarter::settingsManager();
            // With saves ordered by update time the view goes back to the start. Otherwise it
            // moves on by one, which Shift permits only when numSlots equals maxSlots: 4 saves and
            // the new row fill a list of 5, while 3 saves do not.
            if (settings && settings->orderSavesByUpdateTime)
                offset = 0;
            else
                Shift(Kel_ShiftInventory::ShiftNext, 1);
        } else {
            SaveSystem::SaveGame(position, saveID, ByID(), true, "");
        }
        break;
    case Kel_SaveListType::Load:
        if (!autoHandle) {
            RunActionList(slot);
            break;
        }
        EventManager::OnFinishLoading.Add([call] { call(&MenuSavesList::OnCompleteLoad); }, this);
        EventManager::OnFailLoading.Add([call](int) { call(&MenuSavesList::OnFailSaveLoad); }, this);
        SaveSystem::LoadGame(position, saveID, ByID());
        break;
    case Kel_SaveListType::Import:
        // Importing has no autoHandle branch, so the import is started here in either case and the
        // action list waits for it to succeed.
        EventManager::OnFinishImporting.Add([call] { call(&MenuSavesList::OnCompleteImport); }, this);
        EventManager::OnFailImporting.Add([call] { call(&MenuSavesList::OnFailImport); }, this);
        SaveSystem::ImportGame(position, saveID, ByID());
        break;
    }
    // The return value concerns the click, not whether the save, load or import worked.
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// Finish and fail handlers are dropped together: once one of a pair has arrived, the other must
// not linger and react to a later operation.
void MenuSavesList::ClearAllEvents() {
    EventManager::OnFinishSaving.RemoveAllOf(this);
    EventManager::OnFailSaving.RemoveAllOf(this);
    EventManager::OnFinishLoading.RemoveAllOf(this);
    EventManager::OnFailLoading.RemoveAllOf(this);
    EventManager::OnFinishImporting.RemoveAllOf(this);
    EventManager::OnFailImporting.RemoveAllOf(this);
}

void MenuSavesList::OnCompleteSave() {
    // Unsubscribing comes first, so an action list that starts another save does not lead back
    // here for this click.
    ClearAllEvents();
    if (autoHandle) {
        if (Menu* menu = ParentMenu()) menu->TurnOff(true);
    }
    RunActionList(eventSlot);
}

void MenuSavesList::OnCompleteLoad() {
    ClearAllEvents();
    if (autoHandle) {
        if (Menu* menu = ParentMenu()) menu->TurnOff(false);
    }
    RunActionList(eventSlot);
}

// Unlike a finished save or load, an import does not turn the menu off.
void MenuSavesList::OnCompleteImport() {
    ClearAllEvents();
    RunActionList(eventSlot);
}

// A failure does not turn the menu off, yet it runs the same action list as a success, with the
// same option ID.
void MenuSavesList::OnFailSaveLoad() {
    ClearAllEvents();
    RunActionList(eventSlot);
}

// No action list runs here, so for imports it follows success alone.
void MenuSavesList::OnFailImport() {
    ClearAllEvents();
}

void MenuSavesList::RunActionList(int slot) {
    // The action list receives the option ID rather than the row: optionToShow for a fixed list,
    // the scrolled position otherwise.
    if (actionListOnSave) KelGame::RunActionListAsset(actionListOnSave.get(), parameterID, GetOptionID(slot));
}

// Profiles list

void MenuProfilesList::Declare() {
    uiSlots.clear();
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    anchor = Ostra::TextAnchor::MiddleCenter;
    maxSlots = 5;
    actionListOnClick = nullptr;
    showActive = true;
    uiHideStyle = UIHideStyle::DisableObject;
    autoHandle = true;
    linkUIGraphic = LinkUIGraphic::ImageComponent;
    fixedOption = false;
    optionToShow = 0;
    parameterID = -1;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(20.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuProfilesList::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuProfilesList>();
    copy->Declare();
    copy->CopyProfilesList(*this, ignoreOstraUI);
    return copy;
}

void MenuProfilesList::CopyProfilesList(const MenuProfilesList& list, bool ignoreOstraUI) {
    CopyUISlots(list, ignoreOstraUI);
    textEffects = list.textEffects;
    outlineSize = list.outlineSize;
    anchor = list.anchor;
    maxSlots = list.maxSlots;
    actionListOnClick = list.actionListOnClick;
    showActive = list.showActive;
    uiHideStyle = list.uiHideStyle;
    autoHandle = list.autoHandle;
    linkUIGraphic = list.linkUIGraphic;
    fixedOption = list.fixedOption;
    optionToShow = list.optionToShow;
    parameterID = list.parameterID;
    Copy(list);
}

int MenuProfilesList::NumListed() const {
    // With 4 profiles and showActive off, 3 are listed, because the active one is left out. The
    // floor of 0 covers having no profiles.
    return std::max(Options::GetNumProfiles() - (showActive ? 0 : 1), 0);
}

int MenuProfilesList::GetMaxOffset() const {
    return std::max(NumListed() - maxSlots, 0);
}

std::string MenuProfilesList::GetLabel(int slot, int) {
    const auto settings = KickStarter::settingsManager();
    // With profiles switched off the slot is ignored, and so is optionToShow.
    if (!settings || !settings->useProfiles) return Options::GetProfileName();
    if (fixedOption) return Options::GetProfileIDName(optionToShow);
    // Uses the same index and showActive flag as SwitchProfile in ProcessClick, so a click picks
    // the profile named on that row.
    return Options::GetProfileIDName(Options::ProfileIndexToID(offset + slot, showActive));
}

void MenuProfilesList::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    LinkUISlots(menu, canvas, linkUIGraphic, addEventListeners);
}

void MenuProfilesList::HideAllUISlots() {
    LimitUISlotVisibility(0, uiHideStyle);
}

void MenuProfilesList::PreDisplay(int slot, int languageNumber, bool) {
    // Worked out once, since the drawn label and the linked UI text must agree.
    const std::string label = GetLabel(slot, languageNumber);
    if (slot >= 0 && slot < static_cast<int>(labels.size())) labels[static_cast<std::size_t>(slot)] = label;
    if (uiSlots.empty()) return;
    LimitUISlotVisibility(numSlots, uiHideStyle);
    if (slot >= 0 && slot < static_cast<int>(uiSlots.size()))
        uiSlots[static_cast<std::size_t>(slot)].SetText(label);
}

void MenuProfilesList::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    DrawText(ZoomRect(GetSlotRectRelative(slot), zoom), LabelAt(labels, slot), style, textEffects,
             outlineSize);
}

void MenuProfilesList::RecalculateSize(MenuSource source) {
    if (!fixedOption) {
        // With 7 profiles, showActive off and maxSlots 5, there are 6 listed and 5 rows, and the
        // offset cannot go beyond 1.
        numSlots = std::min(NumListed(), std::max(maxSlots, 0));
        offset = std::min(offset, GetMaxOffset());
    } else {
        numSlots = 1;
    }
    labels.assign(static_cast<std::size_t>(numSlots), "");
    if (!IsVisible()) HideAllUISlots();
    MenuElement::RecalculateSize(source);
}

void MenuProfilesList::AutoSize() {
    // Measured on the first row's label, so a longer name further down does not widen the element.
    MenuElement::AutoSize(Ostra::GUIContent(GetLabel(0, 0)));
}

void MenuProfilesList::Shift(Kel_ShiftInventory shiftType, int amount) {
    if (fixedOption || !IsVisible() || numSlots != maxSlots) return;
    // Passes NumListed rather than the raw profile count, so a left-out active profile does not
    // add an empty row at the end.
    MenuElement::Shift(shiftType, maxSlots, NumListed(), amount);
}

bool MenuProfilesList::CanBeShifted(Kel_ShiftInventory shiftType) {
    if (numSlots == 0 || fixedOption) return false;
    if (shiftType == Kel_ShiftInventory::ShiftPrevious) return offset != 0;
    return offset < GetMaxOffset();
}

bool MenuProfilesList::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (InCutscene()) return false;
    // Stays true without autoHandle, so the action list still runs when no switch is made here. A
    // failed switch holds the list back, though the base class still processes the click.
    bool switched = true;
    if (autoHandle)
        switched = fixedOption ? Options::SwitchProfileID(optionToShow)
                               : Options::SwitchProfile(offset + slot, showActive);
    if (switched) RunActionList(slot);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuProfilesList::RunActionList(int slot) {
    // A fixed list passes a profile ID, while a scrolling list passes the position in the list.
    if (actionListOnClick)
        KelGame::RunActionListAsset(actionListOnClick.get(), parameterID,
                                    fixedOption ? optionToShow : offset + slot);
}

} // namespace Kel
