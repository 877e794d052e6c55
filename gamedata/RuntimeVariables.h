#pragma once

#include "gamedata/GVar.h"
#include "gamedata/SpeechLog.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace Kel {

class VarPreset;
struct MainData;

// A text token "[token:" + ID + "]" and what replaces it.
class CustomToken {
public:
    CustomToken(int tokenID, std::string text) : ID(tokenID), replacementText(std::move(text)) {}

    // The text escaped for the save text, and back.
    std::string GetSafeReplacementText() const;
    void SetSafeReplacementText(const std::string& safeText);

    int ID = 0;
    std::string replacementText;
};

// The run-time global variables, copied from the variables manager, with the custom tokens and
// the speech log.
class RuntimeVariables : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeVariables"; }

    void TransferFromManager();
    void OnInitPersistentEngine();
    void AssignOptionsLinkedVariables();
    // Script-linked globals pull or push their values.
    void LinkAllValues();
    // The token moves to the end of the list.
    void SetCustomToken(int ID, const std::string& replacementText);
    void ClearCustomTokens() { customTokens.clear(); }
    // Replaces the custom tokens, "[token:" + ID + "]", of the text.
    std::string ConvertCustomTokens(const std::string& text) const;
    std::string GetCustomTokensAsString() const;
    // An empty text keeps the tokens of the run.
    void AssignCustomTokensFromString(const std::string& tokenData);
    MainData& SaveMainData(MainData& mainData);
    void AssignFromPreset(const VarPreset& varPreset, bool ignoreOptionLinked);
    void AssignFromPreset(int varPresetID, bool ignoreOptionLinked);
    VarPreset* GetPreset(int varPresetID) const;
    // A line with an ID spoken again moves to the end.
    void AddToSpeechLog(const SpeechLog& line);
    std::vector<SpeechLog> GetSpeechLog() const { return speechLines; }
    void ClearSpeechLog() { speechLines.clear(); }
    const std::vector<CustomToken>& CustomTokens() const { return customTokens; }
    // The variable with this ID, or none.
    GVar* GetVariable(int ID);

    std::vector<GVar> globalVars;
    // Keys of the tokens "[" + key + ":" + value + "]" that scripts replace through the event hub.
    std::vector<std::string> textEventTokenKeys;

private:
    std::vector<CustomToken> customTokens;
    std::vector<SpeechLog> speechLines;
};

} // namespace Kel
