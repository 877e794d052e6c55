/*
 * Holds the text, translation and state lookups of objectives and their states. Titles, labels and
 * descriptions each pair a text with a line ID, and both go through one helper that asks
 * RuntimeLanguages for the wanted language. Translation tools reach the same pairs by index
 * through the ITranslatable methods. New objectives start with two states, so they can be used at
 * once.
 */
#include "gamedata/Objective.h"

#include "core/FirstFreeID.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

namespace {

constexpr const char* untitled = "(Untitled)";

std::string Translate(const std::string& text, int lineID, int languageNumber) {
    return RuntimeLanguages::Translate(text, lineID, languageNumber, Kel_TextType::Objective);
}

} // namespace

ObjectiveState::ObjectiveState(int stateID, std::string stateLabel, ObjectiveStateType type)
    : ID(stateID), label(std::move(stateLabel)), stateType(type) {}

ObjectiveState::ObjectiveState(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {}

// Not a plain getter: it writes the placeholder into an empty label. GetLabel is const and passes
// the label on as it stands, so the placeholder appears there only after this has run or the text
// was set.
const std::string& ObjectiveState::Label() {
    if (label.empty()) label = untitled;
    return label;
}

std::string ObjectiveState::GetLabel(int languageNumber) const {
    return Translate(label, labelLineID, languageNumber);
}

std::string ObjectiveState::GetDescription(int languageNumber) const {
    return Translate(description, descriptionLineID, languageNumber);
}

// Compares the state's type with a display filter; for instance, a Fail state passes All and
// FailedOnly but not ActiveOnly.
bool ObjectiveState::DisplayTypeMatches(ObjectiveDisplayType displayType) const {
    switch (displayType) {
    case ObjectiveDisplayType::All:
        return true;
    case ObjectiveDisplayType::ActiveOnly:
        return stateType == ObjectiveStateType::Active;
    case ObjectiveDisplayType::CompleteOnly:
        return stateType == ObjectiveStateType::Complete;
    case ObjectiveDisplayType::FailedOnly:
        return stateType == ObjectiveStateType::Fail;
    }
    return false;
}

// Index 0 is the label and any other index the description. GetTranslationID must use the same
// split, or a text would be paired with the wrong line ID.
std::string ObjectiveState::GetTranslatableString(int index) const {
    return index == 0 ? label : description;
}

int ObjectiveState::GetTranslationID(int index) const {
    return index == 0 ? labelLineID : descriptionLineID;
}

// State 0 matches the default starting state of ObjectiveInstance, so a new instance of a new
// objective begins in "Started".
Objective::Objective(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {
    states.emplace_back(0, "Started", ObjectiveStateType::Active);
    states.emplace_back(1, "Completed", ObjectiveStateType::Complete);
}

// Searches by ID, not by position. The pointer refers into the states vector and is invalidated
// when that vector reallocates.
ObjectiveState* Objective::GetState(int stateID) {
    for (ObjectiveState& state : states)
        if (state.ID == stateID) return &state;
    return nullptr;
}

// Stores the placeholder in an empty title, as ObjectiveState::Label does for labels.
const std::string& Objective::Title() {
    if (title.empty()) title = untitled;
    return title;
}

std::string Objective::GetTitle(int languageNumber) const {
    return Translate(title, titleLineID, languageNumber);
}

std::string Objective::GetDescription(int languageNumber) const {
    return Translate(description, descriptionLineID, languageNumber);
}

std::string Objective::GetTranslatableString(int index) const {
    return index == 0 ? title : description;
}

int Objective::GetTranslationID(int index) const {
    return index == 0 ? titleLineID : descriptionLineID;
}

} // namespace Kel
