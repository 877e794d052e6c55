#include "core/KelGame.h"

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
#include "core/KickStarter.h"
#include "core/Resource.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/Variables.h"
#include "persistence/Options.h"
#include "platform/AnimationCurve.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/RuntimeLanguages.h"

#include <cmath>
#include <optional>

namespace Kel {

using Ostra::StringUtil;

namespace {

// The value of the first occurrence of `opening` up to the next "]", when it has at least one
// character; `end` is the position of that "]".
std::optional<std::string> FirstTokenValue(const std::string& text, const std::string& opening,
                                           std::size_t& end) {
    const std::size_t start = text.find(opening);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t valueStart = start + opening.size();
    end = text.find(']', valueStart);
    if (end == std::string::npos || end == valueStart) return std::nullopt;
    return text.substr(valueStart, end - valueStart);
}

// Replaces every occurrence of the first token of a kind whose value is an integer that the
// look-up knows. Returns whether it replaced.
template <class Lookup>
bool ReplaceIntegerToken(std::string& text, const std::string& opening, Lookup&& lookup) {
    std::size_t end = 0;
    const auto value = FirstTokenValue(text, opening, end);
    int id = 0;
    if (!value || !StringUtil::TryParseInt(*value, id)) return false;
    const std::optional<std::string> replacement = lookup(id);
    if (!replacement) return false;
    text = StringUtil::Replace(text, opening + *value + "]", *replacement);
    return true;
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

std::string KelGame::ConvertTokens(const std::string& input, int languageNumber,
                                   LocalVariables* localVariables,
                                   const std::vector<ActionParameter>* parameters) {
    if (input.empty()) return input;
    if (localVariables == nullptr) localVariables = KickStarter::localVariables();
    std::string text = input;

    RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    EventManager* eventManager = KickStarter::eventManager();
    if (runtimeVariables != nullptr && eventManager != nullptr) {
        for (const std::string& key : runtimeVariables->textEventTokenKeys) {
            if (key.empty()) continue;
            const std::string opening = "[" + key + ":";
            std::size_t end = 0;
            const auto value = FirstTokenValue(text, opening, end);
            if (!value) continue;
            const std::string replacement = eventManager->Call_OnRequestTextTokenReplacement(key, *value);
            text = StringUtil::Replace(text, opening + *value + "]", replacement);
        }
    }

    // Replaced values may hold tokens themselves, so passes repeat; a value that holds its own
    // token would never stop, so the passes are bounded and the text is then left as it stands.
    for (int pass = 0; pass < maxTokenPasses; ++pass)
        if (TokenPass(text, languageNumber, localVariables, parameters) == 0) break;

    if (runtimeVariables != nullptr) text = runtimeVariables->ConvertCustomTokens(text);
    return text;
}

int KelGame::TokenPass(std::string& text, int languageNumber, LocalVariables* localVariables,
                       const std::vector<ActionParameter>* parameters) {
    int replaced = 0;

    replaced += ReplaceIntegerToken(text, "[line:", [](int id) -> std::optional<std::string> {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        if (languages == nullptr) return std::nullopt;
        std::string line = languages->GetCurrentLanguageText(id);
        if (line.empty()) return std::nullopt;
        return line;
    });

    if (parameters != nullptr) {
        replaced += ReplaceIntegerToken(text, "[param:", [parameters](int id) -> std::optional<std::string> {
            const ActionParameter* parameter = FindParameter(*parameters, id);
            if (parameter == nullptr) return std::nullopt;
            return parameter->GetValueAsString();
        });
        replaced += ReplaceIntegerToken(
            text, "[paramval:", [parameters, languageNumber](int id) -> std::optional<std::string> {
                const ActionParameter* parameter = FindParameter(*parameters, id);
                if (parameter == nullptr) return std::nullopt;
                if (const GVar* variable = parameter->GetVariable())
                    return variable->GetValue(languageNumber);
                return parameter->GetValueAsString();
            });
        replaced +=
            ReplaceIntegerToken(text, "[paramlabel:", [parameters](int id) -> std::optional<std::string> {
                const ActionParameter* parameter = FindParameter(*parameters, id);
                if (parameter == nullptr) return std::nullopt;
                return parameter->label;
            });
    }

    const auto globalValue = [languageNumber](int id) -> std::optional<std::string> {
        const GVar* variable = GlobalVariables::GetVariable(id, true);
        if (variable == nullptr) return std::nullopt;
        return variable->GetValue(languageNumber);
    };
    replaced += ReplaceIntegerToken(text, "[var:", globalValue);
    replaced += ReplaceIntegerToken(text, "[Var:", globalValue);

    replaced += ReplaceIntegerToken(
        text, "[localvar:", [localVariables, languageNumber](int id) -> std::optional<std::string> {
            const GVar* variable = LocalVariables::GetVariable(id, localVariables);
            if (variable == nullptr) return std::nullopt;
            return variable->GetValue(languageNumber);
        });

    // "[compvar:" + constant ID + ":" + variable ID + "]"
    const std::string compOpening = "[compvar:";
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
                ConstantID* owner = ConstantID::GetComponent(constantValue);
                Variables* variables =
                    owner != nullptr ? owner->sceneObject().GetComponent<Variables>() : nullptr;
                if (const GVar* variable =
                        variables != nullptr ? variables->GetVariable(variableID) : nullptr) {
                    text = StringUtil::Replace(text, text.substr(start, end + 1 - start),
                                               variable->GetValue(languageNumber));
                    ++replaced;
                }
            }
        }
    }
    return replaced;
}

// Formulas

double KelGame::CalculateFormula(const std::string& formula) {
    std::string expression;
    for (const char c : formula) {
        switch (c) {
        case '+':
        case '-':
        case '*':
        case '^':
            expression += ' ';
            expression += c;
            expression += ' ';
            break;
        case '/':
            expression += " div ";
            break;
        case '%':
            expression += " mod ";
            break;
        default:
            expression += c;
            break;
        }
    }
    const auto result = FormulaEvaluator::Evaluate("number(" + expression + ")");
    // A result that is not a number would reach its users' integer conversions; it counts as a failure.
    if (!result || std::isnan(*result)) {
        KelDebug::LogWarning("Cannot compute formula: " + formula);
        return 0.0;
    }
    return *result;
}

// Save-string escapes

std::string KelGame::PrepareStringForSaving(const std::string& text) {
    return StringUtil::Replace(StringUtil::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

std::string KelGame::PrepareStringForLoading(const std::string& text) {
    return StringUtil::Replace(StringUtil::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

// Running action-list assets

RuntimeActionList* KelGame::RunActionListAsset(ActionListAsset* actionListAsset,
                                               Conversation* endConversation, int i, bool doSkip,
                                               bool addToSkipQueue) {
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) {
        KelDebug::LogWarning(
            "Cannot run an ActionList asset file without the presence of the Action List Asset "
            "Manager component - is this an Kel scene?");
        return nullptr;
    }
    if (actionListAsset == nullptr || actionListAsset->actions.empty()) return nullptr;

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

RuntimeActionList* KelGame::SkipActionListAsset(ActionListAsset* actionListAsset) {
    return RunActionListAsset(actionListAsset, nullptr, 0, true, false);
}

RuntimeActionList* KelGame::SkipActionListAsset(ActionListAsset* actionListAsset, int i,
                                                Conversation* endConversation) {
    return RunActionListAsset(actionListAsset, endConversation, i, true, false);
}

// Small helpers

int KelGame::GetAnimLayerInt(AnimLayer animLayer) {
    const int value = static_cast<int>(animLayer);
    // Layer number 5 is never used.
    return value <= static_cast<int>(AnimLayer::Neck) ? value : value + 1;
}

std::string KelGame::CombineLanguageString(const std::string& string1, const std::string& string2,
                                           int langugeIndex, bool separateWithSpace) {
    if (string1.empty()) return string2;
    if (string2.empty()) return string1;
    const std::string space = separateWithSpace ? " " : "";
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (languages != nullptr && languages->LanguageReadsRightToLeft(langugeIndex))
        return string2 + space + string1;
    return string1 + space + string2;
}

float KelGame::Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

Ostra::Vector2 KelGame::Lerp(Ostra::Vector2 from, Ostra::Vector2 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}

Ostra::Vector3 KelGame::Lerp(Ostra::Vector3 from, Ostra::Vector3 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}

Ostra::Quaternion KelGame::Lerp(Ostra::Quaternion from, Ostra::Quaternion to, float t) {
    if (t >= 0.0f && t <= 1.0f) return Ostra::Quaternion::Lerp(from, to, t);
    const Ostra::Vector3 fromAngles = from.eulerAngles();
    Ostra::Vector3 toAngles = to.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        const float difference = fromAngles[axis] - toAngles[axis];
        if (difference < -180.0f)
            toAngles[axis] -= 360.0f;
        else if (difference > 180.0f)
            toAngles[axis] += 360.0f;
    }
    return Ostra::Quaternion::Euler(Lerp(fromAngles, toAngles, t));
}

float KelGame::Interpolate(float startT, float deltaT, MoveMethod moveMethod,
                           const Ostra::AnimationCurve* timeCurve) {
    return Interpolate((Ostra::Time::time() - startT) / deltaT, moveMethod, timeCurve);
}

float KelGame::Interpolate(float weight, MoveMethod moveMethod, const Ostra::AnimationCurve* timeCurve) {
    const double pi = 3.14159265358979323846;
    const double p = weight;
    switch (moveMethod) {
    case MoveMethod::Smooth:
    case MoveMethod::Curved:
        return static_cast<float>((1.0 - std::cos(pi * p)) / 2.0);
    case MoveMethod::EaseIn:
        return static_cast<float>(1.0 - std::cos(p * pi / 2.0));
    case MoveMethod::EaseOut:
        return static_cast<float>(std::sin(p * pi / 2.0));
    case MoveMethod::CustomCurve: {
        if (timeCurve == nullptr || timeCurve->length() == 0) return 1.0f;
        const float t0 = timeCurve->keys().front().time;
        const float t1 = timeCurve->keys().back().time;
        return timeCurve->Evaluate(t0 + (t1 - t0) * weight);
    }
    default:
        return weight;
    }
}

float KelGame::SignedAngle(Ostra::Vector2 from, Ostra::Vector2 to) {
    const double d =
        std::sqrt(static_cast<double>(from.sqrMagnitude()) * static_cast<double>(to.sqrMagnitude()));
    double magnitude = 0.0;
    if (d >= 1e-15) {
        const double cosine = std::clamp(static_cast<double>(Ostra::Vector2::Dot(from, to)) / d, -1.0, 1.0);
        magnitude = std::acos(cosine) * 57.29578;
    }
    const float cross = from.x * to.y - from.y * to.x;
    return static_cast<float>(magnitude) * (cross < 0.0f ? -1.0f : 1.0f);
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

    Ostra::Vector3 forward = Ostra::Vector3(cameraForward.x, 0.0f, cameraForward.z).normalized();
    if (topDown)
        forward = -cameraForward;
    else if (twoD)
        forward = cameraUp;

    Ostra::Vector3 right(cameraRight.x, 0.0f, cameraRight.z);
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

    if (twoD && !topDown && character == nullptr)
        return Ostra::Vector3(result.x, 0.0f, result.y).normalized();
    return result;
}

Ostra::Matrix4x4 KelGame::PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                               float far) {
    Ostra::Matrix4x4 m = Ostra::Matrix4x4::zero();
    m(0, 0) = 2.0f * near / (right - left);
    m(0, 2) = (right + left) / (right - left);
    m(1, 1) = 2.0f * near / (top - bottom);
    m(1, 2) = (top + bottom) / (top - bottom);
    m(2, 2) = -(far + near) / (far - near);
    m(2, 3) = -(2.0f * far * near) / (far - near);
    m(3, 2) = -1.0f;
    return m;
}

std::string KelGame::UniqueName(const std::string& name) {
    if (Ostra::SceneObject::Find(name) == nullptr) return name;
    for (int suffix = 2; suffix < 20; ++suffix) {
        const std::string candidate = name + std::to_string(suffix);
        if (Ostra::SceneObject::Find(candidate) == nullptr) return candidate;
    }
    return name + "19";
}

std::string KelGame::GetEffectText(const std::string& text) {
    static const std::string opening = "<color=";
    static const std::string black = "<color=black>";
    std::string result = text;
    std::size_t from = 0;
    while (true) {
        const std::size_t start = result.find(opening, from);
        if (start == std::string::npos) break;
        const std::size_t close = result.find('>', start);
        // An unclosed tag stays as written.
        if (close == std::string::npos) break;
        result.replace(start, close + 1 - start, black);
        // Go on behind the replacement, so that it is never scanned again.
        from = start + black.size();
    }
    return result;
}

std::shared_ptr<References> KelGame::GetReferences() {
    return Resource::References();
}

} // namespace Kel
