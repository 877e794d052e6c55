/*
 * Holds one variable whose type decides which field carries its value: val for Boolean, Integer
 * and PopUp, and floatVal, textVal, vector3Val or an object reference for the others. The setters
 * store first and then raise a change event through AnnounceChange when the value differs.
 * Translations of a String or of pop-up labels are cached in runtimeTranslations, filled on the
 * first request for a language above 0 and rebuilt when a new line is set. Download and Upload tie
 * the value to a custom script or to the saved options, and do nothing for local variables.
 */
#include "gamedata/GVar.h"

#include "core/EventManager.h"
#include "core/FirstFreeID.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/VarPreset.h"
#include "gamedata/VariablesManager.h"
#include "persistence/Options.h"
#include "platform/Application.h"
#include "platform/Mathf.h"
#include "platform/StringUtil.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

using Ostra::StringUtil;

namespace {

// A popUpID above 0 selects labels kept by the variables manager in place of the variable's own.
// Without a manager the result is null, so callers test it.
const PopUpLabelData* SharedLabels(int popUpID) {
    const auto variablesManager = KickStarter::variablesManager();
    return variablesManager ? variablesManager->GetPopUpLabelData(popUpID) : nullptr;
}

std::string Vector3Text(Ostra::Vector3 value) {
    return "(" + StringUtil::FloatToString(value.x) + ", " + StringUtil::FloatToString(value.y) + ", " +
           StringUtil::FloatToString(value.z) + ")";
}

// "Red" and "Blue" give "Red]Blue", with no separator at the ends. GetPopUpForIndex cuts
// translated labels at the same "]", so a label must not contain that character.
std::string JoinLabels(const PopUpLabels& labels) {
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i)
        text += (i > 0 ? "]" : "") + labels[i];
    return text;
}

// A text that does not read as a number counts as 0.
float ParsedNumber(const std::string& text) {
    return StringUtil::ParseFloat(text, 0.0f);
}

} // namespace

const char* VariableLocationName(VariableLocation location) {
    switch (location) {
    case VariableLocation::Global:
        return "Global";
    case VariableLocation::Local:
        return "Local";
    case VariableLocation::Component:
        return "Component";
    }
    return "Global";
}

GVar::GVar(const std::vector<int>& idArray) : id(FirstFreeID(idArray)) {
    // With IDs 0, 1 and 3 taken, the new ID is 2 and the label "Variable 3".
    label = "Variable " + StringUtil::IntToString(id + 1);
}

GVar GVar::FromAsset(const GVar& assetVar) {
    GVar copy;
    copy.label = assetVar.label;
    copy.id = assetVar.id;
    copy.type = assetVar.type;
    copy.val = assetVar.val;
    copy.floatVal = assetVar.floatVal;
    copy.textVal = assetVar.textVal;
    copy.link = assetVar.link;
    copy.vornVar = assetVar.vornVar;
    copy.popUps = assetVar.popUps;
    copy.updateLinkOnStart = assetVar.updateLinkOnStart;
    copy.canTranslate = assetVar.canTranslate;
    copy.popUpID = assetVar.popUpID;
    copy.textValLineID = assetVar.textValLineID;
    copy.popUpsLineID = assetVar.popUpsLineID;
    copy.vector3Val = assetVar.vector3Val;
    copy.sceneObjectVal = assetVar.sceneObjectVal;
    copy.sceneObjectSaveReferences = assetVar.sceneObjectSaveReferences;
    copy.objectVal = assetVar.objectVal;
    // The backups start from the asset's values, so RestoreBackupValue before the first
    // BackupValue brings back the initial numbers.
    copy.backupVal = assetVar.val;
    copy.backupFloatVal = assetVar.floatVal;
    if (copy.type == VariableType::SceneObject)
        copy.textVal = copy.sceneObjectVal ? copy.sceneObjectVal->name() : "";
    else if (copy.type == VariableType::OstraObject)
        copy.textVal = copy.objectVal ? copy.objectVal->name() : "";
    return copy;
}

const GVar* GVar::At(const std::vector<GVar>& vars, int index) {
    return index >= 0 && index < static_cast<int>(vars.size()) ? &vars[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

std::string GVar::GetValue(int languageNumber) const {
    // Language 0 is the base text, so a variable barred from translation gives the same text in
    // every language.
    if (!canTranslate) languageNumber = 0;
    switch (type) {
    case VariableType::Boolean:
        return val == 1 ? "True" : "False";
    case VariableType::Integer:
        return StringUtil::IntToString(val);
    case VariableType::String:
        if (languageNumber > 0) {
            if (runtimeTranslations.empty()) CreateRuntimeTranslations();
            // Translations start at language 1, stored at position 0. With two of them, language 2
            // reads position 1 and language 3 falls through to the base text.
            if (static_cast<int>(runtimeTranslations.size()) >= languageNumber)
                return runtimeTranslations[static_cast<std::size_t>(languageNumber - 1)];
        }
        return textVal;
    case VariableType::Float:
        return StringUtil::FloatToString(floatVal);
    case VariableType::PopUp:
        return GetPopUpForIndex(val, languageNumber);
    case VariableType::Vector3:
        return Vector3Text(vector3Val);
    case VariableType::SceneObject:
        return sceneObjectVal ? sceneObjectVal->name() : "";
    case VariableType::OstraObject:
        return objectVal ? objectVal->name() : "";
    }
    return "";
}

void GVar::SetStringValue(const std::string& newValue, int newLineID) {
    SetTextValue(newValue);
    if (newLineID > -1 && type == VariableType::String) {
        textValLineID = newLineID;
        CreateRuntimeTranslations();
    }
}

std::string GVar::GetPopUpForIndex(int index, int language) const {
    // SetIntegerValue stores -1 when there are no labels, and that reads as an empty text here.
    if (index < 0) return "";
    if (language > 0) {
        if (runtimeTranslations.empty()) CreateRuntimeTranslations();
        if (!runtimeTranslations.empty() && static_cast<int>(runtimeTranslations.size()) >= language) {
            // The translation holds the labels of one language joined by "]": from "Rouge]Bleu",
            // index 1 gives "Bleu" and index 2 gives "" without falling back to the base labels.
            const std::vector<std::string> parts =
                StringUtil::Split(runtimeTranslations[static_cast<std::size_t>(language - 1)], "]");
            return index < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(index)] : "";
        }
    }
    if (popUpID > 0) {
        const PopUpLabelData* labels = SharedLabels(popUpID);
        return labels != nullptr ? labels->GetValue(index) : "";
    }
    return index < static_cast<int>(popUps.size()) ? popUps[static_cast<std::size_t>(index)] : "";
}

std::string GVar::GetPopUpsString() const {
    if (popUpID > 0) {
        const PopUpLabelData* labels = SharedLabels(popUpID);
        return labels != nullptr ? labels->GetPopUpsString() : "";
    }
    return JoinLabels(popUps);
}

bool GVar::SaveTemplateReference() const {
    return type == VariableType::SceneObject &&
           sceneObjectSaveReferences == SceneObjectParameterReferences::ReferenceTemplate;
}

bool GVar::HasTranslations() const {
    return (type == VariableType::String || type == VariableType::PopUp) && canTranslate;
}

void GVar::CreateRuntimeTranslations() const {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (!Ostra::Application::isPlaying() || languages == nullptr) return;
    runtimeTranslations.clear();
    // Clearing before this return leaves no stale translations on a variable that has stopped
    // being translatable.
    if (!HasTranslations()) return;
    int lineID = -1;
    if (type == VariableType::String) {
        lineID = textValLineID;
    } else if (popUpID <= 0) {
        lineID = popUpsLineID;
    } else if (const PopUpLabelData* labels = SharedLabels(popUpID);
               labels != nullptr && labels->CanTranslate()) {
        // Shared labels bring their own line in place of popUpsLineID; if they cannot be
        // translated, lineID stays -1.
        lineID = labels->LineID();
    }
    runtimeTranslations = languages->GetTranslations(lineID);
}

void GVar::CopyFromVariable(GVar& oldVar, VariableLocation oldLocation) {
    // A global source may be linked to a custom script, so its value is pulled before it is read.
    // The pull can change oldVar, which is why it is not const.
    if (oldLocation == VariableLocation::Global) oldVar.Download(VariableLocation::Global);
    const bool sourceIsNumber = oldVar.type == VariableType::Boolean ||
                                oldVar.type == VariableType::Integer || oldVar.type == VariableType::PopUp;
    switch (type) {
    case VariableType::String:
        // GetValue gives readable text: a Boolean becomes "True" or "False" and a PopUp its label,
        // not its index.
        textVal = oldVar.GetValue(0);
        runtimeTranslations =
            oldVar.HasTranslations() ? oldVar.runtimeTranslations : std::vector<std::string>();
        break;
    case VariableType::Float:
        if (sourceIsNumber)
            SetFloatValue(static_cast<float>(oldVar.val));
        else if (oldVar.type == VariableType::String)
            SetFloatValue(ParsedNumber(oldVar.textVal));
        else
            SetFloatValue(oldVar.floatVal);
        break;
    case VariableType::Boolean:
    case VariableType::Integer:
    case VariableType::PopUp: {
        // Fractions are cut toward zero: 2.9 becomes 2, and the text "-3.7" becomes -3.
        int value = oldVar.val;
        if (oldVar.type == VariableType::Float)
            value = static_cast<int>(oldVar.floatVal);
        else if (oldVar.type == VariableType::String)
            value = static_cast<int>(ParsedNumber(oldVar.textVal));
        if (type == VariableType::PopUp)
            runtimeTranslations =
                oldVar.HasTranslations() ? oldVar.runtimeTranslations : std::vector<std::string>();
        // The setter clamps the number when this variable is a PopUp, so a source value of 7 ends
        // at 2 with three labels.
        SetIntegerValue(value);
        break;
    }
    case VariableType::Vector3:
        SetVector3Value(oldVar.vector3Val);
        break;
    case VariableType::SceneObject:
        SetSceneObjectValue(oldVar.sceneObjectVal.Get());
        break;
    case VariableType::OstraObject:
        SetOstraObjectValue(oldVar.objectVal.Get());
        break;
    }
}

// The variable's own type picks the one preset field that is used. Going through the setters
// clamps a pop-up index and announces a change, which plain assignment would skip.
void GVar::AssignPreset(const PresetValue& presetValue) {
    switch (type) {
    case VariableType::String:
        SetTextValue(presetValue.textVal);
        break;
    case VariableType::Float:
        SetFloatValue(presetValue.floatVal);
        break;
    case VariableType::Boolean:
    case VariableType::Integer:
    case VariableType::PopUp:
        SetIntegerValue(presetValue.val);
        break;
    case VariableType::Vector3:
        SetVector3Value(presetValue.vector3Val);
        break;
    case VariableType::SceneObject:
        SetSceneObjectValue(presetValue.sceneObjectVal.Get());
        break;
    case VariableType::OstraObject:
        SetOstraObjectValue(presetValue.objectVal.Get());
        break;
    }
}

void GVar::Download(VariableLocation location, Variables* variables) {
    if (location == VariableLocation::Local) return;
    // The event passes this variable by pointer, so a handler can write the linked value into it;
    // other link types pull nothing here.
    if (link == VarLink::CustomScript) {
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnDownloadVariable(this, variables);
    }
}

void GVar::Upload(VariableLocation location, Variables* variables) {
    if (location == VariableLocation::Local) return;
    if (link == VarLink::CustomScript) {
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnUploadVariable(this, variables);
    } else if (link == VarLink::OptionsData) {
        if (Options* options = KickStarter::options()) options->SavePrefs(true);
    }
}

bool GVar::IsGlobalVariable() const {
    const RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    if (runtimeVariables == nullptr) return false;
    // Addresses are compared, not IDs, so a copy of a global variable does not count as global.
    for (const GVar& global : runtimeVariables->globalVars)
        if (&global == this) return true;
    return false;
}

std::string GVar::GetTranslatableString(int) const {
    if (type == VariableType::String) return textVal;
    if (type == VariableType::PopUp) return GetPopUpsString();
    return "";
}

int GVar::GetTranslationID(int) const {
    // Every type other than String gets popUpsLineID, which pairs with a text only for a PopUp;
    // the rest have "" as their text.
    return type == VariableType::String ? textValLineID : popUpsLineID;
}

Kel_TextType GVar::GetTranslationType(int) const {
    return Kel_TextType::Variable;
}

// Values change silently outside play.
void GVar::AnnounceChange() {
    if (!Ostra::Application::isPlaying()) return;
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnVariableChange(this);
}

int GVar::GetNumPopUpValues() const {
    if (popUpID > 0) {
        const PopUpLabelData* labels = SharedLabels(popUpID);
        return labels != nullptr ? labels->Length() : 0;
    }
    return static_cast<int>(popUps.size());
}

void GVar::SetIntegerValue(int value) {
    if (type == VariableType::PopUp) {
        const int count = GetNumPopUpValues();
        // With three labels, 5 becomes 2 and -4 becomes 0. The lower bound is applied first, so an
        // empty list ends at -1 whatever was passed.
        if (value < 0) value = 0;
        if (value > count - 1) value = count - 1;
    }
    const int old = val;
    val = value;
    if (old != val) AnnounceChange();
}

void GVar::SetBooleanValue(bool value) {
    const int old = val;
    val = value ? 1 : 0;
    if (old != val) AnnounceChange();
}

void GVar::SetTextValue(const std::string& value) {
    if (textVal == value) return;
    textVal = value;
    AnnounceChange();
}

void GVar::SetFloatValue(float value) {
    const float old = floatVal;
    // The value is stored even when it is too close to the old one to raise an event, so small
    // steps add up without being lost.
    floatVal = value;
    if (!Ostra::Mathf::Approximately(old, value)) AnnounceChange();
}

void GVar::SetVector3Value(Ostra::Vector3 value) {
    const Ostra::Vector3 old = vector3Val;
    vector3Val = value;
    if (!(old == value)) AnnounceChange();
}

void GVar::SetSceneObjectValue(Ostra::SceneObject* value) {
    const Ostra::SceneObject* old = sceneObjectVal.Get();
    sceneObjectVal = value;
    // The name is refreshed even for the same object, which may have been renamed; the event
    // depends on the pointer alone.
    textVal = value != nullptr ? value->name() : "";
    if (old != value) AnnounceChange();
}

void GVar::SetOstraObjectValue(Ostra::Object* value) {
    const Ostra::Object* old = objectVal.Get();
    objectVal = value;
    textVal = value != nullptr ? value->name() : "";
    if (old != value) AnnounceChange();
}

// Only val and floatVal are covered, which serves Boolean, Integer, PopUp and Float; texts,
// vectors and object references have no backup.
void GVar::BackupValue() {
    backupFloatVal = floatVal;
    backupVal = val;
}

void GVar::RestoreBackupValue() {
    floatVal = backupFloatVal;
    val = backupVal;
}

} // namespace Kel
