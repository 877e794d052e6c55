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

// Mixer routing

void KelGame::SetMixerVolume(const Ostra::AudioMixerGroup* audioMixerGroup, const std::string& parameter,
                             float volume) {
    if (audioMixerGroup == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups) return;
    Ostra::AudioMixer* mixer = audioMixerGroup->audioMixer();
    if (mixer == nullptr) return;
    const float level = volume > 0.0f ? 20.0f * std::log10(volume) : -80.0f;
    mixer->SetFloat(parameter, level);
}

void KelGame::AssignMixerGroup(Ostra::AudioSource* audioSource, SoundType soundType) {
    if (audioSource == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups ||
        audioSource->outputAudioMixerGroup)
        return;

    const std::shared_ptr<Ostra::AudioMixerGroup>* group = nullptr;
    std::string_view kind;
    switch (soundType) {
    case SoundType::SFX:
        group = &settings->sfxMixerGroup;
        kind = "sfx";
        break;
    case SoundType::Speech:
        group = &settings->speechMixerGroup;
        kind = "speech";
        break;
    case SoundType::Music:
        group = &settings->musicMixerGroup;
        kind = "music";
        break;
    case SoundType::Other:
        return;
    }
    if (group == nullptr) return;
    if (*group)
        audioSource->outputAudioMixerGroup = *group;
    else
        KelDebug::LogWarning("Cannot assign " + audioSource->sceneObject().name() + " a " +
                             std::string(kind) + " AudioMixerGroup!");
}

// Screen and camera maths

Ostra::Vector3 KelGame::GetScreenDirection(Ostra::Vector3 originWorldPosition,
                                           Ostra::Vector3 targetWorldPosition) {
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return Ostra::Vector3::zero();
    const Ostra::Vector3 origin = camera->WorldToScreenPoint(originWorldPosition);
    const Ostra::Vector3 target = camera->WorldToScreenPoint(targetWorldPosition);
    return {target.x - origin.x, 0.0f, target.y - origin.y};
}

Ostra::Vector3 KelGame::GetScreenNavMesh(Ostra::Vector3 targetWorldPosition) {
    Ostra::Camera* camera = KickStarter::CameraMain();
    const auto references = GetReferences();
    const auto settings = references ? references->settingsManager : nullptr;
    if (camera == nullptr || !settings) return targetWorldPosition;
    // An unknown layer name gives no mask, so nothing is hit.
    const int layer = Ostra::LayerMask::NameToLayer(settings->navMeshLayer);
    if (layer < 0) return targetWorldPosition;
    const Ostra::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(targetWorldPosition));
    Ostra::RaycastHit hit;
    if (Ostra::Physics::Raycast(ray, hit, settings->navMeshRaycastLength, 1 << layer)) return hit.point;
    return targetWorldPosition;
}

Ostra::Matrix4x4 KelGame::SetVanishingPoint(const Ostra::Camera* camera, Ostra::Vector2 perspectiveOffset,
                                            bool accountForFOV) {
    if (camera == nullptr) {
        KelDebug::LogWarning("Cannot set a vanishing point without a camera.");
        return Ostra::Matrix4x4::identity();
    }
    Ostra::Matrix4x4 m = camera->projectionMatrix();
    if (accountForFOV) {
        const float f = std::tan(camera->fieldOfView() / 114.59156f);
        m(0, 0) = 1.0f / f / camera->aspect();
        m(1, 1) = 1.0f / f;
    }
    const float near = camera->nearClipPlane();
    const float far = camera->farClipPlane();
    const float width = 2.0f * near / m(0, 0);
    const float height = 2.0f * near / m(1, 1);
    const float left = perspectiveOffset.x - width / 2.0f;
    const float bottom = perspectiveOffset.y - height / 2.0f;
    return PerspectiveOffCenter(left, left + width, bottom, bottom + height, near, far);
}

Ostra::Rect KelGame::GUIRect(float centre_x, float centre_y, float width, float height) {
    const float w = static_cast<float>(KelScreen::width());
    const float h = static_cast<float>(KelScreen::height());
    return {w * centre_x - w * width / 2.0f, h * centre_y - w * height / 2.0f, w * width, w * height};
}

Ostra::Rect KelGame::GUIBox(float centre_x, float centre_y, float size) {
    return GUIRect(centre_x, centre_y, size, size);
}

Ostra::Rect KelGame::GUIBox(Ostra::Vector2 posVector, float size) {
    const float w = static_cast<float>(KelScreen::width());
    const float h = static_cast<float>(KelScreen::height());
    return GUIRect(posVector.x / w, (h - posVector.y) / h, size, size);
}

// The clip player

void KelGame::AddAnimClip(Ostra::Animation* animation, int layer,
                          const std::shared_ptr<Ostra::AnimationClip>& clip,
                          Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode,
                          Ostra::Transform* mixingBone) {
    if (!clip || animation == nullptr) return;
    animation->AddClip(clip, clip->name());
    Ostra::AnimationState* state = animation->GetState(clip->name());
    if (state == nullptr) return;
    if (mixingBone != nullptr) state->AddMixingTransform(*mixingBone);
    state->layer = layer;
    state->SetNormalizedTime(0.0f);
    state->blendMode = blendMode;
    state->wrapMode = wrapMode;
    state->enabled = true;
}

void KelGame::PlayAnimClip(Ostra::Animation* animation, int layer,
                           const std::shared_ptr<Ostra::AnimationClip>& clip,
                           Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode, float fadeTime,
                           Ostra::Transform* mixingBone, bool reverse) {
    if (!clip || animation == nullptr) return;
    AddAnimClip(animation, layer, clip, blendMode, wrapMode, mixingBone);
    if (Ostra::AnimationState* state = animation->GetState(clip->name())) {
        // The state outlives one play, so the direction is set rather than flipped.
        state->speed = reverse ? -std::abs(state->speed) : std::abs(state->speed);
    }
    animation->CrossFade(clip->name(), fadeTime);
    CleanUnusedClips(animation);
}

void KelGame::PlayAnimClipFrame(Ostra::Animation* animation, int layer,
                                const std::shared_ptr<Ostra::AnimationClip>& clip,
                                Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode, float,
                                Ostra::Transform* mixingBone, float normalisedFrame) {
    if (!clip || animation == nullptr) return;
    AddAnimClip(animation, layer, clip, blendMode, wrapMode, mixingBone);
    if (Ostra::AnimationState* state = animation->GetState(clip->name()))
        state->SetNormalizedTime(normalisedFrame);
    animation->Play(clip->name());
    CleanUnusedClips(animation);
}

void KelGame::CleanUnusedClips(Ostra::Animation* animation) {
    if (animation == nullptr) return;
    std::vector<std::string> unused;
    for (const Ostra::AnimationState* state : animation->states())
        if (!state->enabled) unused.push_back(StringUtil::Replace(state->name, queuedCloneAnimSuffix, ""));
    for (const std::string& name : unused)
        animation->RemoveClip(name);
}

// Outlined and shadowed text

void KelGame::DrawTextEffect(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                             Ostra::Color outColor, Ostra::Color inColor, float size,
                             TextEffects textEffects) {
    const auto references = GetReferences();
    if (references && references->menuManager && references->menuManager->scaleTextEffects && size > 0.0f)
        size = (KelScreen::safeArea().width / 200.0f) / size;
    if (text.empty()) return;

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

void KelGame::DrawTextOutline(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                              Ostra::Color outColor, Ostra::Color inColor, float size,
                              const std::string& effectText) {
    const float o = size / 2.0f;
    DrawTextPasses(rect, text, style, outColor, inColor, effectText,
                   {{-o, 0.0f}, {-o, -o}, {0.0f, -o}, {o, -o}, {o, 0.0f}, {o, o}, {0.0f, o}, {-o, o}});
}

void KelGame::DrawTextShadow(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                             Ostra::Color outColor, Ostra::Color inColor, float size,
                             const std::string& effectText) {
    DrawTextPasses(rect, text, style, outColor, inColor, effectText, {{size, 0.0f}, {size, size}});
}

void KelGame::DrawTextPasses(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                             Ostra::Color outColor, Ostra::Color inColor, const std::string& effectText,
                             const std::vector<Ostra::Vector2>& offsets) {
    const std::string& shown = effectText.empty() ? text : effectText;
    const Ostra::Color backupColor = Ostra::GUI::color();
    // The background is drawn once; the shifted copies must not repeat it.
    const std::shared_ptr<Ostra::Texture> background = style.normal.background;
    if (background) {
        Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
        style.normal.background = nullptr;
    }

    outColor.a = backupColor.a;
    style.normal.textColor = outColor;
    Ostra::GUI::SetColor(outColor);
    for (const Ostra::Vector2 offset : offsets)
        Ostra::GUI::Label(Ostra::Rect(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height),
                          Ostra::GUIContent(shown), style);

    style.normal.textColor = inColor;
    Ostra::GUI::SetColor(backupColor);
    Ostra::GUI::Label(rect, Ostra::GUIContent(text), style);
    style.normal.background = background;
}

std::shared_ptr<References> KelGame::GetReferences() {
    return Resource::References();
}

} // namespace Kel
