/*
 * Gives game code its shared services: replacing bracketed tokens in text, starting action-list
 * assets, joining words in reading order, turning a look direction into a vector and drawing
 * outlined or shadowed text. ConvertTokens works in stages: tokens answered by event listeners
 * first, then repeated TokenPass sweeps over the built-in kinds, then custom tokens. The overloads
 * for running or skipping an asset set a parameter where one is given and end in the one full
 * RunActionListAsset. The functions keep no state of their own; managers and engine components are
 * fetched through KickStarter at each call and may be missing.
 */
#include "core/KelGame.h"
#include "core/KelScreen.h"
#include "core/References.h"
#include "menus/MenuManager.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionParameter.h"
#include "actionlists/RuntimeActionList.h"
#include "cameras/MainCamera.h"
#include "characters/Char.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/FormulaEvaluator.h"
#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/Resource.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/Variables.h"
#include "menus/MenuManager.h"
#include "persistence/Options.h"
#include "platform/AnimationCurve.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GUI.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace Kel {

using Ostra::StringUtil;

namespace {

// The value of the first occurrence of `opening` up to the next "]", when it has at least one
// character; `end` is the position of that "]".
std::optional<std::string> FirstTokenValue(const std::string& text, const std::string& opening,
                                           std::size_t& end) {
    // For "[var:12]" and the opening "[var:" the value starts at 5, the bracket is at 7 and the
    // result is "12"; "[var:]" gives nothing, since the bracket stands right where the value
    // should start.
    const std::size_t start = text.find(opening);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t valueStart = start + opening.size();
    end = text.find(']', valueStart);
    if (end == std::string::npos || end == valueStart) return std::nullopt;
    return text.substr(valueStart, end - valueStart);
}

// Skipped means that no token of the kind, or no value for it, was found; TooLong means that a
// value was found but would not fit. Both leave the text as it was, yet only TooLong makes the
// caller give up.
enum class TokenResult { Skipped, Replaced, TooLong };

// Replaces every occurrence of the token, unless that would make the text longer than the
// bound; the text is then left as it is.
TokenResult ReplaceToken(std::string& text, const std::string& token, const std::string& replacement) {
    std::size_t occurrences = 0;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + token.size()))
        ++occurrences;
    if (replacement.size() > token.size()) {
        // The min keeps this unsigned subtraction from wrapping round: a text already longer than
        // the bound gets a room of 0, not a huge one.
        const std::size_t room =
            KelGame::maxTokenTextLength - std::min(text.size(), KelGame::maxTokenTextLength);
        // Dividing the room avoids multiplying two sizes, which could overflow. With 3
        // occurrences, each growing by 10, a room of 30 gives 10 and the text fits exactly, while
        // a room of 29 gives 9 and it is refused. Testing occurrences first keeps the division
        // from dividing by zero.
        if (occurrences > 0 && (replacement.size() - token.size()) > room / occurrences)
            return TokenResult::TooLong;
    }
    text = StringUtil::Replace(text, token, replacement);
    return TokenResult::Replaced;
}

// Replaces every occurrence of the first token of a kind whose value is an integer that the
// look-up knows.
template <class Lookup>
TokenResult ReplaceIntegerToken(std::string& text, const std::string& opening, Lookup&& lookup) {
    // One call settles one distinct token, so "[var:1] [var:2] [var:1]" loses both copies of the
    // first here, and "[var:2]" waits for the next pass.
    std::size_t end = 0;
    const auto value = FirstTokenValue(text, opening, end);
    int id = 0;
    if (!value || !StringUtil::TryParseInt(*value, id)) return TokenResult::Skipped;
    // An empty text is a valid value and simply removes the token; only nullopt leaves the token
    // in place.
    const std::optional<std::string> replacement = lookup(id);
    if (!replacement) return TokenResult::Skipped;
    return ReplaceToken(text, opening + *value + "]", *replacement);
}

const ActionParameter* FindParameter(const std::vector<ActionParameter>& parameters, int id) {
    for (const ActionParameter& parameter : parameters)
        if (parameter.ID == id) return &parameter;
    return nullptr;
}

} // namespace
// Tokens

std::string KelGame::ConvertTokens(const std::string& text) {
    return ConvertTokens(text, Options::GetLanguage(), nullptr, nullptr);
}
// The order of the stages matters: a value from an event may hold built-in tokens, which the
// passes then resolve, but an event token that first appears during the passes is no longer looked
// for.
std::string KelGame::ConvertTokens(const std::string& input, int languageNumber,
                                   LocalVariables* localVariables,
                                   const std::vector<ActionParameter>* parameters) {
    // Every token opens with a bracket: a text without one has nothing to replace.
    if (input.find('[') == std::string::npos) return input;
    if (localVariables == nullptr) localVariables = KickStarter::localVariables();
    std::string text = input;
    bool tooLong = false;

    RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    EventManager* eventManager = KickStarter::eventManager();
    if (runtimeVariables != nullptr && eventManager != nullptr) {
        // Each key gets one turn, for its first value in the text. With the key "clue" and the
        // text "[clue:7]", listeners are asked with "clue" and "7", and every "[clue:7]" then
        // takes the answer.
        for (const std::string& key : runtimeVariables->textEventTokenKeys) {
            if (key.empty()) continue;
            const std::string opening = "[" + key + ":";
            std::size_t end = 0;
            const auto value = FirstTokenValue(text, opening, end);
            if (!value) continue;
            const std::string replacement = eventManager->Call_OnRequestTextTokenReplacement(key, *value);
            if (ReplaceToken(text, opening + *value + "]", replacement) == TokenResult::TooLong)
                tooLong = true;
        }
    }

    // Replaced values may hold tokens themselves, so passes repeat; a value that holds its own
    // token would never stop, or would double the text each pass, so both the passes and the
    // text's length are bounded, and the text is then left as it stands.
    int pass = 0;
    // A text that was refused an event value skips the passes altogether. Otherwise each turn
    // needs the one before to have replaced something: "[var:1]" giving "[var:2]" giving "red"
    // takes two passes and a third that finds nothing and ends the loop.
    for (; pass < maxTokenPasses && !tooLong; ++pass) {
        const std::optional<int> replaced = TokenPass(text, languageNumber, localVariables, parameters);
        if (!replaced)
            tooLong = true;
        else if (*replaced == 0)
            break;
    }
    // The loop reaches maxTokenPasses without a refusal only if its last pass still replaced
    // something, since a pass with nothing to do breaks out first.
    if (tooLong)
        KelDebug::LogWarning("Cannot replace the tokens of a text that keeps growing: it is left at " +
                             std::to_string(text.size()) + " characters.");
    else if (pass == maxTokenPasses)
        KelDebug::LogWarning(
            "Cannot replace the tokens of a text whose values keep giving tokens: it is left "
            "after " +
            std::to_string(maxTokenPasses) + " passes.");

    // Custom tokens come last and once, even for a text that was left unfinished, so a built-in
    // token inside a custom value is not replaced.
    if (runtimeVariables != nullptr) text = runtimeVariables->ConvertCustomTokens(text);
    return text;
}
// Tries each kind once, in a fixed order, on the text as the kinds before left it: a line that
// holds "[var:2]" can have it resolved in the same pass, while a variable that holds "[line:4]"
// needs another pass. The result counts the kinds replaced, and 0 tells the caller that the text
// is settled.
std::optional<int> KelGame::TokenPass(std::string& text, int languageNumber, LocalVariables* localVariables,
                                      const std::vector<ActionParameter>* parameters) {
    int replaced = 0;
    bool tooLong = false;
    const auto tally = [&replaced, &tooLong](TokenResult result) {
        if (result == TokenResult::Replaced) ++replaced;
        if (result == TokenResult::TooLong) tooLong = true;
    };

    tally(ReplaceIntegerToken(text, "[line:", [](int id) -> std::optional<std::string> {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        if (languages == nullptr) return std::nullopt;
        std::string line = languages->GetCurrentLanguageText(id);
        if (line.empty()) return std::nullopt;
        return line;
    }));

    if (parameters != nullptr) {
        tally(ReplaceIntegerToken(text, "[param:", [parameters](int id) -> std::optional<std::string> {
            const ActionParameter* parameter = FindParameter(*parameters, id);
            if (parameter == nullptr) return std::nullopt;
            return parameter->GetValueAsString();
        }));
        tally(ReplaceIntegerToken(
            text, "[paramval:", [parameters, languageNumber](int id) -> std::optional<std::string> {
                const ActionParameter* parameter = FindParameter(*parameters, id);
                if (parameter == nullptr) return std::nullopt;
                if (const GVar* variable = parameter->GetVariable())
                    return variable->GetValue(languageNumber);
                return parameter->GetValueAsString();
            }));
        tally(ReplaceIntegerToken(text, "[paramlabel:", [parameters](int id) -> std::optional<std::string> {
            const ActionParameter* parameter = FindParameter(*parameters, id);
            if (parameter == nullptr) return std::nullopt;
            return parameter->label;
        }));
    }

    const auto globalValue = [languageNumber](int id) -> std::optional<std::string> {
        const GVar* variable = GlobalVariables::GetVariable(id, true);
        if (variable == nullptr) return std::nullopt;
        return variable->GetValue(languageNumber);
    };
    tally(ReplaceIntegerToken(text, "[var:", globalValue));
    tally(ReplaceIntegerToken(text, "[Var:", globalValue));

    tally(ReplaceIntegerToken(
        text, "[localvar:", [localVariables, languageNumber](int id) -> std::optional<std::string> {
            const GVar* variable = LocalVariables::GetVariable(id, localVariables);
            if (variable == nullptr) return std::nullopt;
            return variable->GetValue(languageNumber);
        }));

    // "[compvar:" + constant ID + ":" + variable ID + "]"
    const std::string compOpening = "[compvar:";
    // Two numbers do not fit ReplaceIntegerToken, so this kind is cut up by hand. In
    // "[compvar:120:3]" idStart is 9, the colon is at 12 and the closing bracket at 14, which
    // gives the constant ID 120 and the variable ID 3.
    if (const std::size_t start = text.find(compOpening); start != std::string::npos) {
        const std::size_t idStart = start + compOpening.size();
        const std::size_t colon = text.find(':', idStart);
        int constantValue = 0;
        if (colon != std::string::npos && colon > idStart &&
            StringUtil::TryParseInt(std::string_view(text).substr(idStart, colon - idStart), constantValue) &&
            constantValue != 0) {
            const std::size_t end = text.find(']', colon + 1);
            int variableID = 0;
            if (end != std::string::npos && end > colon + 1 &&
                StringUtil::TryParseInt(std::string_view(text).substr(colon + 1, end - colon - 1),
                                        variableID)) {
                // The constant ID leads to a component, and the Variables component is sought on
                // that component's scene object; a gap anywhere in the chain leaves the token as
                // text.
                ConstantID* owner = ConstantID::GetComponent(constantValue);
                Variables* variables =
                    owner != nullptr ? owner->sceneObject().GetComponent<Variables>() : nullptr;
                if (const GVar* variable =
                        variables != nullptr ? variables->GetVariable(variableID) : nullptr) {
                    tally(ReplaceToken(text, text.substr(start, end + 1 - start),
                                       variable->GetValue(languageNumber)));
                }
            }
        }
    }
    if (tooLong) return std::nullopt;
    return replaced;
}
// Running action-list assets

RuntimeActionList* KelGame::RunActionListAsset(ActionListAsset* actionListAsset,
                                               Conversation* endConversation, int i, bool doSkip,
                                               bool addToSkipQueue) {
    // The other overloads end here. A missing manager is reported, while a null or empty asset
    // just gives null, so callers must be ready for no list at all.
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) {
        KelDebug::LogWarning(
            "Cannot run an ActionList asset file without the presence of the Action List Asset "
            "Manager component - is this an Kel scene?");
        return nullptr;
    }
    if (actionListAsset == nullptr || actionListAsset->actions.empty()) return nullptr;

    // The count is taken before the new object exists: with none counted a run of "Door" is named
    // "Door", and with 2 counted the next is named "Door 2".
    const int instances = manager->GetNumInstances(actionListAsset);
    std::string name = actionListAsset->name();
    if (instances > 0) name += " " + std::to_string(instances);
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    auto* runtimeList = object->AddComponent<RuntimeActionList>();
    runtimeList->DownloadActions(actionListAsset, endConversation, i, doSkip, addToSkipQueue, false);
    return runtimeList;
}
RuntimeActionList* KelGame::RunActionListAsset(ActionListAsset* actionListAsset, int parameterID,
                                               int parameterValue) {
    // A negative ID means that no parameter is to be set. The value goes into the asset before the
    // run starts, and an unknown or non-integer parameter does not stop the run.
    if (parameterID >= 0 && actionListAsset != nullptr && actionListAsset->useParameters &&
        !actionListAsset->parameters.empty()) {
        if (ActionParameter* parameter = actionListAsset->GetParameter(parameterID)) {
            if (parameter->IsIntegerBased())
                parameter->SetValue(parameterValue);
            else
                KelDebug::LogWarning("Cannot update " + actionListAsset->name() + "'s parameter '" +
                                     parameter->label + "' because it's value is not integer-based.");
        }
    }
    return RunActionListAsset(actionListAsset, nullptr, 0, false, true);
}
RuntimeActionList* KelGame::RunActionListAsset(ActionListAsset* actionListAsset,
                                               Ostra::SceneObject* parameterValue) {
    if (actionListAsset != nullptr && actionListAsset->useParameters &&
        !actionListAsset->parameters.empty()) {
        // The run copies the asset's run-time values, so the first of those takes the object.
        ActionParameter& first = actionListAsset->GetParameters()->front();
        if (first.parameterType == ParameterType::SceneObject)
            first.SetValue(parameterValue);
        else
            KelDebug::LogWarning("Cannot update " + actionListAsset->name() + "'s parameter '" + first.label +
                                 "' because it is not a SceneObject!");
    }
    return RunActionListAsset(actionListAsset, nullptr, 0, false, true);
}
RuntimeActionList* KelGame::RunActionListAsset(ActionListAsset* actionListAsset, int i, bool addToSkipQueue) {
    return RunActionListAsset(actionListAsset, nullptr, i, false, addToSkipQueue);
}
RuntimeActionList* KelGame::RunActionListAsset(ActionListAsset* actionListAsset,
                                               Conversation* endConversation) {
    return RunActionListAsset(actionListAsset, endConversation, 0, false, true);
}
// Skipping is the same run with doSkip set and addToSkipQueue off.
RuntimeActionList* KelGame::SkipActionListAsset(ActionListAsset* actionListAsset) {
    return RunActionListAsset(actionListAsset, nullptr, 0, true, false);
}
RuntimeActionList* KelGame::SkipActionListAsset(ActionListAsset* actionListAsset, int i,
                                                Conversation* endConversation) {
    return RunActionListAsset(actionListAsset, endConversation, i, true, false);
}
std::string KelGame::CombineLanguageString(const std::string& string1, const std::string& string2,
                                           int langugeIndex, bool separateWithSpace) {
    // An empty part leaves the other as it is, with no stray space. Otherwise "open" and "door"
    // give "open door", or "door open" in a right-to-left language.
    if (string1.empty()) return string2;
    if (string2.empty()) return string1;
    const std::string space = separateWithSpace ? " " : "";
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (languages != nullptr && languages->LanguageReadsRightToLeft(langugeIndex))
        return string2 + space + string1;
    return string1 + space + string2;
}
Ostra::Vector3 KelGame::GetCharLookVector(CharDirection direction, const Char* character) {
    MainCamera* camera = KickStarter::mainCamera();
    const Ostra::Vector3 cameraForward =
        camera != nullptr ? camera->transform().forward() : Ostra::Vector3::forward();
    const Ostra::Vector3 cameraRight =
        camera != nullptr ? camera->transform().right() : Ostra::Vector3::right();
    const Ostra::Vector3 cameraUp = camera != nullptr ? camera->transform().up() : Ostra::Vector3::up();

    const auto settings = KickStarter::settingsManager();
    const bool topDown = SceneSettings::IsTopDown();
    const bool twoD = SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD;

    // Dropping the height and bringing the length back to 1 lets a camera that looks down at an
    // angle still give a level direction. Top-down is tested before 2D, so it wins when both hold.
    Ostra::Vector3 forward = Ostra::Vector3(cameraForward.x, 0.0f, cameraForward.z).normalized();
    if (topDown)
        forward = -cameraForward;
    else if (twoD)
        forward = cameraUp;

    Ostra::Vector3 right(cameraRight.x, 0.0f, cameraRight.z);
    // Outside first person, right leans slightly against forward: with forward (0, 0, 1) and right
    // (1, 0, 0) it becomes (1, 0, -0.01), and left, its negative, (-1, 0, 0.01).
    if (!(settings && settings->IsInFirstPerson())) {
        if (twoD)
            right.z -= 0.01f;
        else
            right = right - 0.01f * forward;
    }

    if (character != nullptr) {
        forward = character->TransformForward();
        right = character->TransformRight();
    }

    Ostra::Vector3 result;
    switch (direction) {
    case CharDirection::Up:
        result = forward;
        break;
    case CharDirection::Down:
        result = -forward;
        break;
    case CharDirection::Left:
        result = -right;
        break;
    case CharDirection::Right:
        result = right;
        break;
    case CharDirection::UpLeft:
        result = (forward - right).normalized();
        break;
    case CharDirection::DownLeft:
        result = (-forward - right).normalized();
        break;
    case CharDirection::UpRight:
        result = (forward + right).normalized();
        break;
    case CharDirection::DownRight:
        result = (right - forward).normalized();
        break;
    }

    // In 2D forward was the camera's up vector; the swap turns height into depth, so (0, 1, 0)
    // comes out as (0, 0, 1). A character's own axes are returned without the swap.
    if (twoD && !topDown && character == nullptr)
        return Ostra::Vector3(result.x, 0.0f, result.y).normalized();
    return result;
}
// Outlined and shadowed text

void KelGame::DrawTextEffect(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                             Ostra::Color outColor, Ostra::Color inColor, float size,
                             TextEffects textEffects) {
    // The setting makes the effect follow the screen: a safe area 1000 wide and a size of 2 give 5
    // / 2 = 2.5, so a larger size gives a smaller result. Sizes of 0 or less are kept, which also
    // avoids dividing by zero.
    const auto references = GetReferences();
    if (references && references->menuManager && references->menuManager->scaleTextEffects && size > 0.0f)
        size = (KelScreen::safeArea().width / 200.0f) / size;
    if (text.empty()) return;

    // Made once and shared by both effects. The outline is drawn before the shadow, and None draws
    // nothing, not even the plain text.
    const std::string effectText = GetEffectText(text);
    switch (textEffects) {
    case TextEffects::Outline:
        DrawTextOutline(rect, text, style, outColor, inColor, size, effectText);
        break;
    case TextEffects::Shadow:
        DrawTextShadow(rect, text, style, outColor, inColor, size, effectText);
        break;
    case TextEffects::OutlineAndShadow:
        DrawTextOutline(rect, text, style, outColor, inColor, size, effectText);
        DrawTextShadow(rect, text, style, outColor, inColor, size, effectText);
        break;
    case TextEffects::None:
        break;
    }
}

} // namespace Kel
