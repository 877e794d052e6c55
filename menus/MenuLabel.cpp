/*
 * Works out a label's text from its type and shows it through a linked UI text component or by
 * drawing it directly. UpdateLabelText picks the source and stores the result in newLabel;
 * PreDisplay then converts tokens in it and passes it to the component, while Display draws it.
 * The two dialogue types go through UpdateDialogueText, which reads the linked line and reports
 * whether the text was handled or must stay as it is. newLabel outlives a refresh, so a path that
 * does not write to it keeps the earlier text on show.
 */
#include "menus/MenuLabel.h"

#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvVar.h"
#include "gamedata/Objective.h"
#include "gamedata/ObjectiveInstance.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

namespace Kel {

namespace {

bool IsDialogueType(Kel_LabelType type) {
    return type == Kel_LabelType::DialogueLine || type == Kel_LabelType::DialogueSpeaker;
}

// With "Door" on show, an empty candidate leaves "Door" in place when updateIfEmpty is false and
// blanks the label when it is true.
bool ReplacesWith(const std::string& candidate, bool updateIfEmpty) {
    return !candidate.empty() || updateIfEmpty;
}

// These names are fixed and take no language number, unlike the other objective texts.
std::string StateTypeName(ObjectiveStateType type) {
    switch (type) {
    case ObjectiveStateType::Active:
        return "Active";
    case ObjectiveStateType::Complete:
        return "Complete";
    case ObjectiveStateType::Fail:
        return "Fail";
    }
    return "";
}

} // namespace

// Resets this class's settings to the same values as the member initialisers in the header, so a
// changed default has to be changed in both places. Runtime state such as speech and newLabel is
// not reset here.
void MenuLabel::Declare() {
    uiText = nullptr;
    label = "Label";
    anchor = Ostra::TextAnchor::MiddleCenter;
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    labelType = Kel_LabelType::Normal;
    variableID = 0;
    useCharacterColour = false;
    autoAdjustHeight = true;
    updateIfEmpty = false;
    showPendingWhileMovingToHotspot = false;
    itemPropertyID = 0;
    multiplyByItemCount = false;
    inventoryPropertyType = InventoryPropertyType::SelectedItem;
    selectedObjectiveLabelType = SelectedObjectiveLabelType::Title;
    isClickable = false;
    numSlots = 1;
    SetSize(Ostra::Vector2(10.0f, 5.0f));
    MenuElement::Declare();
}

// The copy gets the settings but not the runtime state: speech, isDuppingSpeech, newLabel and the
// override stack start afresh, so a menu duplicated for one line needs SetSpeech afterwards.
std::shared_ptr<MenuElement> MenuLabel::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuLabel>();
    copy->Declare();
    copy->CopyLabel(*this, ignoreOstraUI);
    return copy;
}

// A setting added to the class has to be copied here too, or duplicates silently fall back to its
// default.
void MenuLabel::CopyLabel(const MenuLabel& other, bool ignoreOstraUI) {
    // Unless ignoreOstraUI is set, both labels refer to the same text component until LoadOstraUI
    // links the copy to its own canvas.
    uiText = ignoreOstraUI ? nullptr : other.uiText;
    label = other.label;
    anchor = other.anchor;
    textEffects = other.textEffects;
    outlineSize = other.outlineSize;
    labelType = other.labelType;
    variableID = other.variableID;
    useCharacterColour = other.useCharacterColour;
    autoAdjustHeight = other.autoAdjustHeight;
    updateIfEmpty = other.updateIfEmpty;
    showPendingWhileMovingToHotspot = other.showPendingWhileMovingToHotspot;
    itemPropertyID = other.itemPropertyID;
    multiplyByItemCount = other.multiplyByItemCount;
    inventoryPropertyType = other.inventoryPropertyType;
    selectedObjectiveLabelType = other.selectedObjectiveLabelType;
    Copy(other);
}

void MenuLabel::LoadOstraUI(Menu*, Ostra::UI::Canvas* canvas, bool) {
    uiText = LinkUIElement<Ostra::UI::Text>(canvas);
}

// Null while no text component is linked, so callers have to check the result. The slot is ignored
// because a label has just one.
Ostra::UI::RectTransform* MenuLabel::GetRectTransform(int) {
    Ostra::UI::Text* text = uiText.Get();
    return text != nullptr ? text->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

// Ties the label to the given line: isDuppingSpeech stops UpdateSpeechLink from swapping in a
// later one. The pointer does not own the line, so ReleaseSpeech has to be called before the line
// is destroyed.
void MenuLabel::SetSpeech(Speech* newSpeech) {
    speech = newSpeech;
    isDuppingSpeech = true;
    keepsEndedSpeech = false;
}

// Clears the text but not the link, so a line that is still linked fills the label again at the
// next refresh.
void MenuLabel::ClearSpeech() {
    if (IsDialogueType(labelType)) newLabel.clear();
}

// Works out the text without changing newLabel. Types without a case here, such as DialogueLine or
// DocumentTitle, give an empty string even while they show something; their current text is in
// newLabel.
std::string MenuLabel::GetLabel(int, int languageNumber) {
    switch (labelType) {
    case Kel_LabelType::Normal:
        return TranslateLabel(label, languageNumber);
    case Kel_LabelType::Hotspot:
        return newLabel;
    case Kel_LabelType::DialogueSpeaker: {
        const Dialog* dialog = KickStarter::dialog();
        return dialog != nullptr ? dialog->GetSpeaker(languageNumber) : "";
    }
    case Kel_LabelType::GlobalVariable: {
        const GVar* variable = GlobalVariables::GetVariable(variableID);
        return variable != nullptr ? variable->GetValue(languageNumber) : "";
    }
    case Kel_LabelType::ActiveSaveProfile:
        return Options::GetProfileName();
    default:
        return "";
    }
}

bool MenuLabel::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    const Ostra::UI::Text* text = uiText.Get();
    if (text != nullptr && &text->sceneObject() == sceneObject) return true;
    // An id of 0 counts as no ID, so it does not match labels whose linkedUiID is also 0.
    return id != 0 && id == linkedUiID;
}

void MenuLabel::PreDisplay(int, int languageNumber, bool) {
    UpdateLabelText(languageNumber);
    // Runs after the source is chosen, so tokens work in a variable's value or a hotspot's name as
    // well as in a plain label.
    newLabel = KelGame::ConvertTokens(newLabel);
    if (Ostra::UI::Text* text = uiText.Get()) {
        text->text = newLabel;
        UpdateUIElement(text);
    }
}

// When the dialog has no latest line the old link stays; it is ReleaseSpeech that removes it.
void MenuLabel::UpdateSpeechLink() {
    if (isDuppingSpeech) return;
    const Dialog* dialog = KickStarter::dialog();
    if (Speech* latest = dialog != nullptr ? dialog->GetLatestSpeech() : nullptr) {
        speech = latest;
        keepsEndedSpeech = false;
    }
}

void MenuLabel::ReleaseSpeech(const Speech* endedSpeech) {
    // The end of some other line must not touch this label. The null test comes first because a
    // null argument would otherwise match an unlinked label and mark its text as left by an ended
    // line.
    if (endedSpeech == nullptr || speech != endedSpeech) return;
    speech = nullptr;
    keepsEndedSpeech = true;
}

// A false result makes UpdateLabelText return at once, which skips its layout check too.
bool MenuLabel::UpdateDialogueText(int languageNumber) {
    const Menu* menu = ParentMenu();
    // A menu that is fading out keeps its last text, and the link is not refreshed either, so a
    // line that starts meanwhile does not appear in it.
    if (menu != nullptr && menu->IsFadingOut()) return false;
    UpdateSpeechLink();
    if (speech == nullptr) {
        const auto speechManager = KickStarter::speechManager();
        // Without a line the text is normally cleared, but it stays if the line shown here has
        // ended or the speech manager keeps its text in the buffer.
        if (keepsEndedSpeech || (speechManager && speechManager->keepTextInBuffer)) return false;
        newLabel.clear();
        return true;
    }
    if (labelType == Kel_LabelType::DialogueLine) {
        if (ReplacesWith(speech->displayText, updateIfEmpty)) newLabel = speech->displayText;
    } else {
        // The test for a missing character lets an empty name through even when updateIfEmpty is
        // false. Without it the previous speaker's name would stay above a narrator's line.
        const std::string speaker = speech->GetSpeaker(languageNumber);
        // A narrator has no name, and shows none.
        if (ReplacesWith(speaker, updateIfEmpty) || speech->GetSpeakingCharacter() == nullptr)
            newLabel = speaker;
    }
    // The colour is kept in speechColour for Display as well as set on the linked component.
    if (useCharacterColour) {
        speechColour = speech->GetColour();
        if (Ostra::UI::Text* text = uiText.Get()) text->color = speechColour;
    }
    return true;
}

void MenuLabel::UpdateLabelText(int languageNumber) {
    // Compared with the new text at the end, so that a new layout is requested only when the two
    // differ.
    const std::string before = newLabel;
    switch (labelType) {
    case Kel_LabelType::Normal:
        newLabel = TranslateLabel(label, languageNumber);
        break;
    case Kel_LabelType::Hotspot: {
        std::string candidate;
        const PlayerInteraction* interaction = KickStarter::playerInteraction();
        // The label of the hotspot being walked to takes precedence only while no cursor icon and
        // no inventory item is selected. Otherwise candidate stays empty and the label from
        // PlayerMenus is used below.
        if (showPendingWhileMovingToHotspot && interaction != nullptr &&
            interaction->GetHotspotMovingTo() != nullptr) {
            const PlayerCursor* cursor = KickStarter::playerCursor();
            const RuntimeInventory* inventory = KickStarter::runtimeInventory();
            const bool iconSelected = cursor != nullptr && cursor->GetSelectedCursorID() != -1;
            const bool itemSelected =
                inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance());
            if (!iconSelected && !itemSelected) candidate = interaction->MovingToHotspotLabel();
        }
        // An interaction menu keeps the label of the hotspot it was opened for.
        if (const Menu* menu = ParentMenu();
            menu != nullptr && menu->appearType == AppearType::OnInteraction) {
            // The label goes on updating while the target is still the active hotspot. Once
            // another hotspot or none is active, the return drops candidate, including a pending
            // label found above.
            const Hotspot* target = menu->TargetHotspot();
            if (target != nullptr && (interaction == nullptr || target != interaction->GetActiveHotspot()))
                return;
        }
        if (candidate.empty()) {
            const PlayerMenus* menus = KickStarter::playerMenus();
            if (menus != nullptr) candidate = menus->GetHotspotLabel();
        }
        if (ReplacesWith(candidate, updateIfEmpty)) newLabel = candidate;
        break;
    }
    case Kel_LabelType::DialogueLine:
    case Kel_LabelType::DialogueSpeaker:
        if (!UpdateDialogueText(languageNumber)) return;
        break;
    case Kel_LabelType::GlobalVariable: {
        const GVar* variable = GlobalVariables::GetVariable(variableID);
        // The text shown before stays, and the warning is repeated at each refresh until the
        // variable exists.
        if (variable == nullptr) {
            KelDebug::LogWarning("Label element '" + title + "' cannot display Global Variable " +
                                 std::to_string(variableID) + " as it does not exist!");
            return;
        }
        newLabel = variable->GetValue(languageNumber);
        break;
    }
    case Kel_LabelType::ActiveSaveProfile:
        newLabel = Options::GetProfileName(-1, true);
        break;
    case Kel_LabelType::InventoryProperty:
        newLabel = GetPropertyDisplayValue(languageNumber);
        break;
    case Kel_LabelType::DocumentTitle:
        // With no open document the last title stays on show, whatever updateIfEmpty says.
        if (const Document* document = GetDocument()) newLabel = document->GetTitleText(languageNumber);
        break;
    case Kel_LabelType::SelectedObjective: {
        const RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
        const ObjectiveInstance* selected = objectives != nullptr ? objectives->SelectedObjective() : nullptr;
        const Objective* objective = selected != nullptr ? selected->GetObjective() : nullptr;
        const ObjectiveState* state = selected != nullptr ? selected->CurrentState() : nullptr;
        // No selected objective blanks the label. An objective without a current state still shows
        // its title and description, and only the three state texts are empty.
        if (objective == nullptr) {
            newLabel.clear();
            break;
        }
        switch (selectedObjectiveLabelType) {
        case SelectedObjectiveLabelType::Title:
            newLabel = objective->GetTitle(languageNumber);
            break;
        case SelectedObjectiveLabelType::Description:
            newLabel = objective->GetDescription(languageNumber);
            break;
        case SelectedObjectiveLabelType::StateLabel:
            newLabel = state != nullptr ? state->GetLabel(languageNumber) : "";
            break;
        case SelectedObjectiveLabelType::StateDescription:
            newLabel = state != nullptr ? state->GetDescription(languageNumber) : "";
            break;
        case SelectedObjectiveLabelType::StateType:
            newLabel = state != nullptr ? StateTypeName(state->stateType) : "";
            break;
        }
        break;
    }
    }
    // A label of automatic size can grow or shrink with its text, which moves the elements placed
    // after it, so the whole menu is laid out again.
    if (newLabel == before || sizeType != Kel_SizeType::Automatic) return;
    if (Menu* menu = ParentMenu(); menu != nullptr && menu->menuSource == MenuSource::Kel)
        menu->Recalculate();
}

std::string MenuLabel::GetPropertyDisplayValue(int languageNumber) {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Holds shared ownership, so the stack stays alive while its property is read even if the
    // inventory lets go of it.
    std::shared_ptr<InvInstance> stack;
    switch (inventoryPropertyType) {
    case InventoryPropertyType::SelectedItem:
        if (inventory != nullptr) stack = inventory->SelectedInstance();
        break;
    case InventoryPropertyType::LastClickedItem:
        if (inventory != nullptr) stack = inventory->LastClickedInstance();
        break;
    case InventoryPropertyType::MouseOverItem:
        if (inventory != nullptr) stack = inventory->HoverInstance();
        break;
    case InventoryPropertyType::CustomScript:
        stack = overrideInventoryInstance;
        break;
    }
    return GetPropertyDisplayValue(languageNumber, stack.get());
}

std::string MenuLabel::GetPropertyDisplayValue(int languageNumber, const InvInstance* invInstance) {
    // Tested before the count is read, so a count label without a stack is blank rather than "0".
    if (!InvInstance::IsValid(invInstance)) return "";
    auto* stack = const_cast<InvInstance*>(invInstance);
    if (itemPropertyID < 0) return std::to_string(stack->Count());
    InvVar* property = stack->GetProperty(itemPropertyID);
    if (property == nullptr) return "";
    // For a stack of 3, the value is asked for with a factor of 3 when multiplyByItemCount is set,
    // and with 1 otherwise.
    return property->GetDisplayValue(languageNumber, multiplyByItemCount ? stack->Count() : 1);
}

Document* MenuLabel::GetDocument() const {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    return documents != nullptr ? documents->ActiveDocument() : nullptr;
}

void MenuLabel::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    if (labelType == Kel_LabelType::DialogueSpeaker ||
        (labelType == Kel_LabelType::DialogueLine && useCharacterColour))
        style.normal.textColor = speechColour;
    // Only a manually sized line needs this: its width is fixed, so a longer text has to gain
    // height instead. An automatic size comes from AutoSize.
    if (labelType == Kel_LabelType::DialogueLine && ReplacesWith(newLabel, updateIfEmpty) &&
        autoAdjustHeight && sizeType == Kel_SizeType::Manual) {
        // Measured on a copy because style belongs to the caller, and wordWrap would otherwise
        // stay switched on in it.
        Ostra::GUIStyle measure = style;
        measure.wordWrap = true;
        relativeRect.height = measure.CalcHeight(Ostra::GUIContent(newLabel), relativeRect.width);
    }
    MenuElement::Display(style, slot, zoom, isActive);
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    DrawText(ZoomRect(relativeRect, zoom), newLabel, style, textEffects, outlineSize);
}

// Measures the text without calling UpdateLabelText, which may itself start a layout.
void MenuLabel::AutoSize() {
    std::string content;
    switch (labelType) {
    case Kel_LabelType::ActiveSaveProfile:
        content = GetLabel(0, 0);
        break;
    case Kel_LabelType::DialogueLine:
        // Keeps the last size once the line is released, so the text it left still has its box.
        if (speech == nullptr) return;
        // Measures FullText rather than displayText, so the size does not follow changes in the
        // part on show. The added spaces leave a little room at both ends.
        content = " " + speech->FullText() + " ";
        break;
    case Kel_LabelType::Normal:
        // Read from the setting, so the label can be measured before a first refresh has filled
        // newLabel.
        content = TranslateLabel(label, Options::GetLanguage());
        break;
    default:
        content = newLabel;
        break;
    }
    // A label with no text but a background takes its size from the texture.
    if (content.empty() && backgroundTexture) {
        MenuElement::AutoSize(Ostra::GUIContent(backgroundTexture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(content));
}

void MenuLabel::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Refreshes at once, so the menu does not open with text left from the last time it was on.
    PreDisplay(0, Options::GetLanguage(), false);
}

// The index is ignored because label is the one string offered for translation.
std::string MenuLabel::GetTranslatableString(int) const {
    return label;
}

int MenuLabel::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType MenuLabel::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
