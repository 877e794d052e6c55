/*
 * Turns lists of variables into one line of save text and back. CreateVariablesData writes the
 * entries, and UnloadVariablesData splits them in the reverse order, finds variables by ID and
 * sets each by its own type, so the two switches must stay in step. AssignVariables is the entry
 * for the runtime global list and loads into it in place. Options-linked variables are kept apart
 * from the rest by a flag on both paths. Object values are stored as a name or a Constant ID and
 * looked up again on load.
 */
#include "persistence/SaveSystem.h"

#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"

// The variables' save text: each variable as "ID:value", joined by "|".

namespace Kel {

using Ostra::StringUtil;

// Empty text or absent RuntimeVariables leaves everything as it was, the speech log included.
void SaveSystem::AssignVariables(const std::string& runtimeVariablesData, bool fromOptions) {
    if (runtimeVariablesData.empty()) return;
    RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    if (runtimeVariables == nullptr) return;
    runtimeVariables->ClearSpeechLog();
    // Passing true makes the load write straight into globalVars, so the returned copy can be
    // ignored. UploadAll has to follow, once the list holds the loaded values.
    UnloadVariablesData(runtimeVariablesData, true, &runtimeVariables->globalVars, fromOptions);
    GlobalVariables::UploadAll();
}

// Produces, for example, "3:1|7:250" for a Boolean 3 that is on and an Integer 7 of 250. The type
// is not stored, so loading relies on the variable with that ID still having the same type.
std::string SaveSystem::CreateVariablesData(const std::vector<GVar>& vars, bool isOptionsData,
                                            VariableLocation location) {
    std::string text;
    for (const GVar& variable : vars) {
        // Global variables are split over two texts: with isOptionsData only the options-linked
        // ones are written, without it only the others. Other locations are written whole.
        if (location == VariableLocation::Global && (variable.link == VarLink::OptionsData) != isOptionsData)
            continue;
        text += std::to_string(variable.id) + std::string(colon);
        switch (variable.type) {
        case VariableType::Boolean:
        case VariableType::Integer:
        case VariableType::PopUp:
            text += std::to_string(variable.val);
            break;
        case VariableType::String:
            // Strings take a third piece, the line ID, giving "ID:text:lineID". The text is
            // prepared first because the load splits at the separators before it restores the
            // text.
            text += KelGame::PrepareStringForSaving(variable.textVal) + std::string(colon) +
                    std::to_string(variable.textValLineID);
            break;
        case VariableType::Float:
            text += StringUtil::FloatToString(variable.floatVal);
            break;
        case VariableType::Vector3: {
            const Ostra::Vector3 value = variable.Vector3Value();
            // The three numbers are joined by commas and then prepared as one string, so loading
            // must undo the preparation before it splits at the commas.
            text += KelGame::PrepareStringForSaving(StringUtil::FloatToString(value.x) + "," +
                                                    StringUtil::FloatToString(value.y) + "," +
                                                    StringUtil::FloatToString(value.z));
            break;
        }
        case VariableType::SceneObject: {
            const Ostra::SceneObject* object = variable.SceneObjectValue();
            // A null object still leaves "ID:" in the text; on load that empty value changes
            // nothing.
            if (object == nullptr) break;
            // The three forms here must match the choice in UnloadVariablesData: global variables
            // and template references go by name, the rest by the number of a Constant ID found in
            // the scene.
            if (location == VariableLocation::Global) {
                text += variable.textVal;
            } else if (variable.SaveTemplateReference()) {
                text += object->name();
            } else if (const ConstantID* constantID = object->GetComponent<ConstantID>()) {
                text += std::to_string(constantID->constantID);
            } else {
                KelDebug::LogWarning(
                    "Cannot save the value of " + std::string(VariableLocationName(location)) +
                        " SceneObject variable " + variable.label + ", because the assigned object, '" +
                        object->name() + "', has no Constant ID value.",
                    object);
            }
            break;
        }
        case VariableType::OstraObject:
            if (variable.OstraObjectValue() != nullptr) text += variable.textVal;
            break;
        }
        text += std::string(pipe);
    }
    // Each entry ended with a separator, so the last one is cut off. The check matters because
    // pop_back on an empty string is undefined, and the text is empty when no variable passed the
    // filter.
    if (!text.empty()) text.pop_back();
    return text;
}

// With updateExistingVars the caller's list is changed and a copy of it returned; otherwise the
// list stays untouched and only the returned copies hold the loaded values. A null list gives
// nullopt, and empty text gives the values as they stand.
std::optional<std::vector<GVar>> SaveSystem::UnloadVariablesData(const std::string& data,
                                                                 bool updateExistingVars,
                                                                 std::vector<GVar>* existingVars,
                                                                 bool fromOptions) {
    if (existingVars == nullptr) return std::nullopt;
    std::vector<GVar> copies;
    if (!updateExistingVars) {
        for (const GVar& variable : *existingVars) {
            copies.push_back(variable);
            // Called on the copy inside the new vector, not on the caller's variable.
            copies.back().CreateRuntimeTranslations();
        }
    }
    std::vector<GVar>& result = updateExistingVars ? *existingVars : copies;
    if (data.empty()) return result;

    // The first variable speaks for the whole list, so a list must not mix global variables with
    // others.
    const bool listIsGlobal = !existingVars->empty() && existingVars->front().IsGlobalVariable();
    std::vector<std::shared_ptr<Ostra::SceneObject>> templates;
    bool templatesLoaded = false;
    // Loads the templates at most once per call, and only when an entry needs them. The whole
    // Resources tree is searched only if the templates folder gives nothing.
    auto loadTemplates = [&] {
        if (templatesLoaded) return;
        templatesLoaded = true;
        templates = Ostra::Resources::LoadAll<Ostra::SceneObject>("SaveableData/Templates");
        if (templates.empty()) templates = Ostra::Resources::LoadAll<Ostra::SceneObject>("");
    };

    for (const std::string& entry : StringUtil::Split(data, pipe)) {
        const std::vector<std::string> pieces = StringUtil::Split(entry, colon);
        const int id = StringUtil::ParseInt(pieces[0], 0);
        // An entry without a separator counts as having an empty value.
        const std::string value = pieces.size() > 1 ? pieces[1] : "";
        // The search does not stop at the first match, so each variable with this ID is set. IDs
        // that match none are passed over, and variables absent from the text keep their values.
        for (GVar& variable : result) {
            if (variable.id != id) continue;
            // Applies to lists of each kind: an options load touches only options-linked
            // variables, and a normal load skips them.
            if ((variable.link == VarLink::OptionsData) != fromOptions) continue;
            switch (variable.type) {
            case VariableType::Boolean:
            case VariableType::Integer:
            case VariableType::PopUp:
                variable.SetIntegerValue(StringUtil::ParseInt(value, 0));
                break;
            case VariableType::String:
                // Text without a third piece gets line ID -1.
                variable.SetStringValue(KelGame::PrepareStringForLoading(value),
                                        pieces.size() > 2 ? StringUtil::ParseInt(pieces[2], -1) : -1);
                break;
            case VariableType::Float:
                variable.SetFloatValue(StringUtil::ParseFloat(value, 0.0f));
                break;
            case VariableType::Vector3: {
                const std::vector<std::string> parts =
                    StringUtil::Split(KelGame::PrepareStringForLoading(value), ",");
                Ostra::Vector3 vector{};
                // Anything but exactly three parts sets the variable to the zero vector rather
                // than keeping its old value.
                if (parts.size() == 3)
                    vector = Ostra::Vector3(StringUtil::ParseFloat(parts[0], 0.0f),
                                            StringUtil::ParseFloat(parts[1], 0.0f),
                                            StringUtil::ParseFloat(parts[2], 0.0f));
                variable.SetVector3Value(vector);
                break;
            }
            case VariableType::SceneObject: {
                if (existingVars->empty()) break;
                const bool byName = !value.empty() && (listIsGlobal || variable.SaveTemplateReference());
                if (!byName) {
                    const int constantID = StringUtil::ParseInt(value, 0);
                    // No ID was stored, so the variable keeps its present object without a
                    // warning.
                    if (constantID == 0) break;
                    if (ConstantID* found = ConstantID::GetComponent(constantID))
                        variable.SetSceneObjectValue(&found->sceneObject());
                    else
                        KelDebug::LogWarning("Could not find SceneObject with ID " + value +
                                             " - cannot restore SceneObject variable " + variable.label +
                                             " value");
                    break;
                }
                loadTemplates();
                bool found = false;
                // There is no break, so if several templates share the name, the last one is kept.
                for (const auto& candidate : templates) {
                    if (candidate->name() != value) continue;
                    variable.SetSceneObjectValue(candidate.get());
                    found = true;
                }
                if (!found)
                    KelDebug::LogWarning("Could not find Resources template with ID " + value +
                                         "- cannot restore SceneObject variable " + variable.label +
                                         " value.  Is it placed in a Resources folder?");
                break;
            }
            case VariableType::OstraObject: {
                if (existingVars->empty() || value.empty()) break;
                // The templates are not searched in this case; the call sets templatesLoaded,
                // which brings about the unloading at the end.
                loadTemplates();
                bool found = false;
                for (const auto& candidate : Ostra::Resources::LoadAll<Ostra::Object>("")) {
                    if (candidate->name() != value) continue;
                    variable.SetOstraObjectValue(candidate.get());
                    found = true;
                }
                if (!found)
                    KelDebug::LogWarning("Could not find Resources object with ID " + value +
                                         "- cannot restore Ostra Object variable " + variable.label +
                                         " value.  Is it placed in a Resources folder?");
                break;
            }
            }
        }
    }
    // Runs after all entries are handled, so assets just assigned are already referenced by their
    // variables, and is skipped when nothing was loaded.
    if (templatesLoaded) Ostra::Resources::UnloadUnusedAssets();
    return result;
}

} // namespace Kel
