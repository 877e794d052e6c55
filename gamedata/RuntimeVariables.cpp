/*
 * Holds the run's own copies of the global variables, together with custom text tokens and a log
 * of spoken lines. TransferFromManager fills the variables from the asset, after which values
 * linked to options or scripts are brought in line, so the copy has to come before the linking.
 * Presets overwrite matching variables later on and push the result to their links. Saving pulls
 * linked values in first and then writes variables and tokens as text.
 */
#include "gamedata/RuntimeVariables.h"

#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/VarPreset.h"
#include "gamedata/VariablesManager.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"
#include "platform/StringUtil.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

std::string CustomToken::GetSafeReplacementText() const {
    return KelGame::PrepareStringForSaving(replacementText);
}

void CustomToken::SetSafeReplacementText(const std::string& safeText) {
    replacementText = KelGame::PrepareStringForLoading(safeText);
}

void RuntimeVariables::TransferFromManager() {
    const auto variablesManager = KickStarter::variablesManager();
    // Leaves before the clear below, so the present variables are kept when there is nothing to
    // copy from.
    if (!KelGame::GetReferences() || !variablesManager) return;
    globalVars.clear();
    for (const GVar& assetVar : variablesManager->vars) {
        // Works on a copy, so changes during play do not reach the manager's asset.
        GVar copy = GVar::FromAsset(assetVar);
        copy.CreateRuntimeTranslations();
        globalVars.push_back(std::move(copy));
    }
}

// Works on the variables already in globalVars; before TransferFromManager has filled it,
// LinkAllValues has nothing to go through.
void RuntimeVariables::OnInitPersistentEngine() {
    AssignOptionsLinkedVariables();
    LinkAllValues();
}

void RuntimeVariables::AssignOptionsLinkedVariables() {
    const auto& options = Options::optionsData;
    if (!KelGame::GetReferences() || !KickStarter::variablesManager() || !options ||
        options->linkedVariables.empty())
        return;
    SaveSystem::AssignVariables(options->linkedVariables, true);
}

void RuntimeVariables::LinkAllValues() {
    for (GVar& variable : globalVars) {
        // Other kinds of link are passed over; options-linked variables are dealt with by
        // AssignOptionsLinkedVariables.
        if (variable.link != VarLink::VornVariable && variable.link != VarLink::CustomScript) continue;
        // The flag settles which side wins at the start: when set, the linked value overwrites the
        // variable, otherwise the variable overwrites the linked value.
        if (variable.updateLinkOnStart)
            variable.Download(VariableLocation::Global);
        else
            variable.Upload(VariableLocation::Global);
    }
}

void RuntimeVariables::SetCustomToken(int ID, const std::string& replacementText) {
    const auto found = std::find_if(customTokens.begin(), customTokens.end(),
                                    [ID](const CustomToken& token) { return token.ID == ID; });
    // Removing the old entry first keeps one token per ID here, and puts the new one last in the
    // replacement order.
    if (found != customTokens.end()) customTokens.erase(found);
    customTokens.emplace_back(ID, replacementText);
}

std::string RuntimeVariables::ConvertCustomTokens(const std::string& text) const {
    if (!StringUtil::Contains(text, "[token:")) return text;
    std::string result = text;
    // Tokens are applied one after another to the running result, so a replacement can itself
    // contain a later token. If token 1 gives "[token:2]" and token 2 gives "Key", then
    // "[token:1]" ends as "Key" when 1 stands before 2 in the list, but as "[token:2]" when it
    // stands after.
    for (const CustomToken& token : customTokens)
        result = StringUtil::Replace(result, "[token:" + StringUtil::IntToString(token.ID) + "]",
                                     token.replacementText);
    return result;
}

std::string RuntimeVariables::GetCustomTokensAsString() const {
    std::vector<std::string> records;
    for (const CustomToken& token : customTokens)
        records.push_back(StringUtil::IntToString(token.ID) + ":" + token.GetSafeReplacementText());
    return StringUtil::Join(records, "|");
}

void RuntimeVariables::AssignCustomTokensFromString(const std::string& tokenData) {
    if (tokenData.empty()) return;
    customTokens.clear();
    for (const std::string& entry : StringUtil::Split(tokenData, "|")) {
        const std::vector<std::string> parts = StringUtil::Split(entry, ":");
        // An entry without its separator cannot be read.
        if (parts.size() < 2) continue;
        CustomToken token(StringUtil::ParseInt(parts[0], 0), "");
        // Only the second part is read, so a bare ":" in the stored text would cut it short; the
        // text therefore goes through the escaping pair of CustomToken.
        token.SetSafeReplacementText(parts[1]);
        customTokens.push_back(std::move(token));
    }
}

MainData& RuntimeVariables::SaveMainData(MainData& mainData) {
    // Must come before the variables text is built, so that the text is made from the values as
    // they stand after the download.
    GlobalVariables::DownloadAll();
    mainData.runtimeVariablesData =
        SaveSystem::CreateVariablesData(globalVars, false, VariableLocation::Global);
    mainData.customTokenData = GetCustomTokensAsString();
    return mainData;
}

// Variables without a value in the preset keep theirs. The inner loop does not stop at a match, so
// if the preset holds an ID twice, the later value wins.
void RuntimeVariables::AssignFromPreset(const VarPreset& varPreset, bool ignoreOptionLinked) {
    for (GVar& variable : globalVars) {
        if (ignoreOptionLinked && variable.link == VarLink::OptionsData) continue;
        for (const PresetValue& value : varPreset.presetValues) {
            if (value.id != variable.id) continue;
            variable.AssignPreset(value);
            // Pushes the new value to the link at once, so the linked side does not keep the old
            // one.
            variable.Upload(VariableLocation::Global);
        }
    }
}

void RuntimeVariables::AssignFromPreset(int varPresetID, bool ignoreOptionLinked) {
    if (const VarPreset* preset = GetPreset(varPresetID)) AssignFromPreset(*preset, ignoreOptionLinked);
}

VarPreset* RuntimeVariables::GetPreset(int varPresetID) const {
    const auto variablesManager = KickStarter::variablesManager();
    if (!variablesManager) return nullptr;
    // Returns a pointer to the manager's own preset, not a copy, so changes through it alter the
    // asset data.
    for (VarPreset& preset : variablesManager->varPresets)
        if (preset.ID == varPresetID) return &preset;
    return nullptr;
}

void RuntimeVariables::AddToSpeechLog(const SpeechLog& line) {
    // Lines with the default ID of -1 cannot be told apart, so each is kept; only lines with a
    // real ID replace their earlier entry.
    if (line.lineID > -1) {
        const auto found =
            std::find_if(speechLines.begin(), speechLines.end(),
                         [&line](const SpeechLog& logged) { return logged.lineID == line.lineID; });
        if (found != speechLines.end()) speechLines.erase(found);
    }
    speechLines.push_back(line);
}

// Points into globalVars, so the pointer is no longer valid once TransferFromManager rebuilds the
// list.
GVar* RuntimeVariables::GetVariable(int ID) {
    for (GVar& variable : globalVars)
        if (variable.id == ID) return &variable;
    return nullptr;
}

} // namespace Kel
