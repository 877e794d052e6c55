/*
 * Independent helpers for formulas, save text, easing, mixer routing, screen and projection maths,
 * clip playback and text effects. They keep no state between calls: settings, camera and
 * references are looked up afresh, and where one is missing the helper gives a fallback value or
 * does nothing. Larger helpers rest on smaller ones: both clip players first register the clip and
 * finish by removing disabled ones, and the outline and the shadow are just different offset lists
 * for one drawing routine.
 */
#include "core/KelGame.h"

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

#include <cmath>
#include <optional>
#include <string_view>

namespace Kel {

using Ostra::StringUtil;

// Formulas

double KelGame::CalculateFormula(const std::string& formula) {
    // Rewrites the formula's operators into the evaluator's own, so "6/4" becomes "6 div 4" and
    // gives 1.5. The spaces matter because a name may contain '-': without them "7%-2" would turn
    // into the single unknown name "mod-" followed by 2's digits, and be refused.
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
    // An empty formula becomes "number()", which is NaN, so it ends in the warning and gives 0. An
    // infinity, as from "1/0", is passed on to the caller.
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
    // Turns "a|b:c" into "a*PIPE*b*COLON*c". PrepareStringForLoading undoes it with the same two
    // marks, so the two must change together, and a changed mark would no longer be recognised in
    // text saved earlier.
    return StringUtil::Replace(StringUtil::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

std::string KelGame::PrepareStringForLoading(const std::string& text) {
    return StringUtil::Replace(StringUtil::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

// Small helpers

int KelGame::GetAnimLayerInt(AnimLayer animLayer) {
    // Base to Neck keep their values 0 to 4; Head, Face and Mouth move up by one, so Head becomes
    // 6 and Mouth 8.
    const int value = static_cast<int>(animLayer);
    // Layer number 5 is never used.
    return value <= static_cast<int>(AnimLayer::Neck) ? value : value + 1;
}

// The weight is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10 at 1.2 gives 12.
float KelGame::Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

Ostra::Vector2 KelGame::Lerp(Ostra::Vector2 from, Ostra::Vector2 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}

Ostra::Vector3 KelGame::Lerp(Ostra::Vector3 from, Ostra::Vector3 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}

// Weights from 0 to 1 go to the engine's own blend; anything outside is extrapolated on Euler
// angles.
Ostra::Quaternion KelGame::Lerp(Ostra::Quaternion from, Ostra::Quaternion to, float t) {
    if (t >= 0.0f && t <= 1.0f) return Ostra::Quaternion::Lerp(from, to, t);
    const Ostra::Vector3 fromAngles = from.eulerAngles();
    Ostra::Vector3 toAngles = to.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        // Brings the target angle to within half a turn of the start, so the move takes the short
        // way round. From 350 to 10 the difference is 340, so the target becomes 370 and the angle
        // goes forward by 20 instead of back by 340.
        const float difference = fromAngles[axis] - toAngles[axis];
        if (difference < -180.0f)
            toAngles[axis] -= 360.0f;
        else if (difference > 180.0f)
            toAngles[axis] += 360.0f;
    }
    return Ostra::Quaternion::Euler(Lerp(fromAngles, toAngles, t));
}

// Turns elapsed time into a weight. startT must come from the same clock as Time::time(), and the
// weight is not capped: 3 seconds into a 2 second move it is 1.5.
float KelGame::Interpolate(float startT, float deltaT, MoveMethod moveMethod,
                           const Ostra::AnimationCurve* timeCurve) {
    // A move of no duration is already over.
    if (deltaT == 0.0f) return Interpolate(1.0f, moveMethod, timeCurve);
    return Interpolate((Ostra::Time::time() - startT) / deltaT, moveMethod, timeCurve);
}

// Maps a linear weight to an eased one. At 0.5 Smooth gives 0.5, EaseIn about 0.29 and EaseOut
// about 0.71. The cosine and sine curves turn back beyond 1, where Smooth falls to 0 at weight 2,
// so they are meant for weights from 0 to 1.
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
        // A missing or empty curve counts as a finished move.
        if (timeCurve == nullptr || timeCurve->length() == 0) return 1.0f;
        const float t0 = timeCurve->keys().front().time;
        const float t1 = timeCurve->keys().back().time;
        // The weight is stretched over the curve's own span of keys: with keys from time 2 to 6, a
        // weight of 0.5 reads the curve at 4.
        return timeCurve->Evaluate(t0 + (t1 - t0) * weight);
    }
    default:
        return weight;
    }
}

// The size of the angle comes from the dot product and its sign from the cross product: (1, 0) to
// (0, 1) is +90 degrees, and the reverse is -90. Opposite vectors along an axis have a cross
// product of zero and give +180.
float KelGame::SignedAngle(Ostra::Vector2 from, Ostra::Vector2 to) {
    const double d =
        std::sqrt(static_cast<double>(from.sqrMagnitude()) * static_cast<double>(to.sqrMagnitude()));
    double magnitude = 0.0;
    // A zero vector makes d zero; skipping the division leaves the angle at 0. The clamp keeps
    // rounding from pushing the cosine just past 1, where acos would return NaN.
    if (d >= 1e-15) {
        const double cosine = std::clamp(static_cast<double>(Ostra::Vector2::Dot(from, to)) / d, -1.0, 1.0);
        magnitude = std::acos(cosine) * 57.29578;
    }
    const float cross = from.x * to.y - from.y * to.x;
    return static_cast<float>(magnitude) * (cross < 0.0f ? -1.0f : 1.0f);
}

// Builds a perspective projection from the edges of the window on the near plane. A window centred
// on the axis makes m(0, 2) and m(1, 2) zero; shifting it skews the view without turning the
// camera. Opposite edges, and near and far, must differ, or the divisions have a zero divisor.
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

// With "Door" and "Door2" in the scene the result is "Door3". The search ends at suffix 19, which
// is then returned whether it is taken or not.
std::string KelGame::UniqueName(const std::string& name) {
    if (Ostra::SceneObject::Find(name) == nullptr) return name;
    for (int suffix = 2; suffix < 20; ++suffix) {
        const std::string candidate = name + std::to_string(suffix);
        if (Ostra::SceneObject::Find(candidate) == nullptr) return candidate;
    }
    return name + "19";
}

// Turns any opening colour tag black: "<color=red>Hi</color>" becomes "<color=black>Hi</color>".
// Closing tags do not match the searched text, so they stay and the pairs remain balanced.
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
    // Converts a linear volume to decibels: 1 gives 0, 0.5 about -6 and 0.1 gives -20. The
    // logarithm of 0 is minus infinity, so zero and negative volumes get a fixed -80 instead.
    const float level = volume > 0.0f ? 20.0f * std::log10(volume) : -80.0f;
    mixer->SetFloat(parameter, level);
}

void KelGame::AssignMixerGroup(Ostra::AudioSource* audioSource, SoundType soundType) {
    if (audioSource == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    // A source that already has an output group keeps it.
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
    // A null pointer here means no kind matched, which passes silently; a matched settings field
    // that is itself empty leads to the warning below.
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
    // Screen x becomes x and screen y becomes z, so the result lies flat with y at 0. Screen
    // points (100, 50) and (130, 90) give (30, 0, 40); the length is in screen units and is not
    // normalised.
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return Ostra::Vector3::zero();
    const Ostra::Vector3 origin = camera->WorldToScreenPoint(originWorldPosition);
    const Ostra::Vector3 target = camera->WorldToScreenPoint(targetWorldPosition);
    return {target.x - origin.x, 0.0f, target.y - origin.y};
}

// Finds the point on the navigation mesh that the camera sees at the target's place on screen. If
// a needed object is missing or the ray hits nothing, the target comes back unchanged, so callers
// cannot tell a miss from a hit by the result alone.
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
    // Raycast takes a bit mask, not a layer number: layer 8 becomes 256.
    if (Ostra::Physics::Raycast(ray, hit, settings->navMeshRaycastLength, 1 << layer)) return hit.point;
    return targetWorldPosition;
}

// Rebuilds the camera's projection with its window on the near plane moved by perspectiveOffset
// and its size kept. Only the two scale terms are taken from the current matrix, so an earlier
// shift is not carried over and repeated calls do not add up.
Ostra::Matrix4x4 KelGame::SetVanishingPoint(const Ostra::Camera* camera, Ostra::Vector2 perspectiveOffset,
                                            bool accountForFOV) {
    if (camera == nullptr) {
        KelDebug::LogWarning("Cannot set a vanishing point without a camera.");
        return Ostra::Matrix4x4::identity();
    }
    Ostra::Matrix4x4 m = camera->projectionMatrix();
    if (accountForFOV) {
        // The divisor turns degrees into radians and halves the angle in one step: a 60 degree
        // view becomes about 0.5236, whose tangent is about 0.577, so m(1, 1) is about 1.73.
        const float f = std::tan(camera->fieldOfView() / 114.59156f);
        m(0, 0) = 1.0f / f / camera->aspect();
        m(1, 1) = 1.0f / f;
    }
    const float near = camera->nearClipPlane();
    const float far = camera->farClipPlane();
    // Solves the scale terms of PerspectiveOffCenter for the window's size: near 0.3 and m(0, 0)
    // of 1.5 give a width of 0.4.
    const float width = 2.0f * near / m(0, 0);
    const float height = 2.0f * near / m(1, 1);
    const float left = perspectiveOffset.x - width / 2.0f;
    const float bottom = perspectiveOffset.y - height / 2.0f;
    return PerspectiveOffCenter(left, left + width, bottom, bottom + height, near, far);
}

// Arguments are fractions of the screen, but the height is measured against the screen's width, so
// equal sizes give a square. On a 1920 by 1080 screen, centre 0.5, 0.5 and size 0.1 give x 864, y
// 444 and sides of 192.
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
    // The position is in pixels counted from the bottom, whereas the rectangle counts from the
    // top, so y is flipped: 1000 on a 1080 high screen ends up 80 from the top.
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
    // CleanUnusedClips removes clips whose state is disabled, so this keeps the new one out of
    // that sweep.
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
    // Runs last, once the new clip has been started, so that its state is not taken for an unused
    // one.
    CleanUnusedClips(animation);
}

void KelGame::PlayAnimClipFrame(Ostra::Animation* animation, int layer,
                                const std::shared_ptr<Ostra::AnimationClip>& clip,
                                Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode, float,
                                Ostra::Transform* mixingBone, float normalisedFrame) {
    if (!clip || animation == nullptr) return;
    AddAnimClip(animation, layer, clip, blendMode, wrapMode, mixingBone);
    // Must follow AddAnimClip, which puts the time back to 0.
    if (Ostra::AnimationState* state = animation->GetState(clip->name()))
        state->SetNormalizedTime(normalisedFrame);
    animation->Play(clip->name());
    CleanUnusedClips(animation);
}

// Names are collected before anything is removed, so the removals do not disturb the list being
// walked. A queued copy's suffix is cut off because RemoveClip is given the clip's own name.
void KelGame::CleanUnusedClips(Ostra::Animation* animation) {
    if (animation == nullptr) return;
    std::vector<std::string> unused;
    for (const Ostra::AnimationState* state : animation->states())
        if (!state->enabled) unused.push_back(StringUtil::Replace(state->name, queuedCloneAnimSuffix, ""));
    for (const std::string& name : unused)
        animation->RemoveClip(name);
}

void KelGame::DrawTextOutline(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                              Ostra::Color outColor, Ostra::Color inColor, float size,
                              const std::string& effectText) {
    // Half the size in each of eight directions: size 4 draws copies 2 units away around the text.
    const float o = size / 2.0f;
    DrawTextPasses(rect, text, style, outColor, inColor, effectText,
                   {{-o, 0.0f}, {-o, -o}, {0.0f, -o}, {o, -o}, {o, 0.0f}, {o, o}, {0.0f, o}, {-o, o}});
}

void KelGame::DrawTextShadow(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                             Ostra::Color outColor, Ostra::Color inColor, float size,
                             const std::string& effectText) {
    // The shadow uses the full size, not half: size 4 puts copies at (4, 0) and (4, 4), to the
    // right and below right.
    DrawTextPasses(rect, text, style, outColor, inColor, effectText, {{size, 0.0f}, {size, size}});
}

// Draws in layers, later ones over earlier ones: the background, the shifted copies in outColor,
// then the real text in inColor. The copies use effectText when there is one; the top layer always
// uses text, with its own colour tags.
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

    // Taking the alpha of the current GUI colour lets the copies fade together with the text.
    outColor.a = backupColor.a;
    style.normal.textColor = outColor;
    Ostra::GUI::SetColor(outColor);
    for (const Ostra::Vector2 offset : offsets)
        Ostra::GUI::Label(Ostra::Rect(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height),
                          Ostra::GUIContent(shown), style);

    style.normal.textColor = inColor;
    Ostra::GUI::SetColor(backupColor);
    Ostra::GUI::Label(rect, Ostra::GUIContent(text), style);
    // The style belongs to the caller, so the background taken out above is put back; otherwise
    // later labels in this style would lack it. Its text colour stays at inColor.
    style.normal.background = background;
}

std::shared_ptr<References> KelGame::GetReferences() {
    return Resource::References();
}

} // namespace Kel
