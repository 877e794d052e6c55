#pragma once

#include "core/KelEnums.h"
#include "platform/Animation.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class AnimationCurve;
class AudioMixerGroup;
class AudioSource;
class Camera;
class GUIStyle;
class SceneObject;
class Transform;
} // namespace Ostra

namespace Kel {

class ActionListAsset;
class ActionParameter;
class Char;
class Conversation;
class LocalVariables;
class References;
class RuntimeActionList;

// The framework's static helpers: text tokens, formulas, save-string escapes, running
// action-list assets, mixer routing, interpolation, screen and camera maths, the clip player and
// outlined text.
class KelGame {
public:
    // The suffix the clip player gives to queued copies of a clip.
    static constexpr const char* queuedCloneAnimSuffix = " - Queued Clone";
    // Passes of token replacement before a text whose values keep producing tokens is left as it is.
    static constexpr int maxTokenPasses = 32;
    // The longest text token replacement makes; a value holding its own token twice doubles the
    // text each pass, so growth is bounded as well as the passes.
    static constexpr std::size_t maxTokenTextLength = std::size_t{1} << 20;

    static std::string ConvertTokens(const std::string& text);
    static std::string ConvertTokens(const std::string& text, int languageNumber,
                                     LocalVariables* localVariables,
                                     const std::vector<ActionParameter>* parameters);

    // 0, with a warning, for a formula that cannot be computed or that gives no number.
    static double CalculateFormula(const std::string& formula);

    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);

    static RuntimeActionList* RunActionListAsset(ActionListAsset* actionListAsset,
                                                 Conversation* endConversation, int i, bool doSkip,
                                                 bool addToSkipQueue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* actionListAsset, int parameterID,
                                                 int parameterValue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* actionListAsset,
                                                 Ostra::SceneObject* parameterValue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* actionListAsset, int i,
                                                 bool addToSkipQueue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* actionListAsset,
                                                 Conversation* endConversation = nullptr);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* actionListAsset);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* actionListAsset, int i,
                                                  Conversation* endConversation);

    // Writes the volume (0..1) in decibels to a mixer parameter, when volumes go through mixer groups.
    static void SetMixerVolume(const Ostra::AudioMixerGroup* audioMixerGroup, const std::string& parameter,
                               float volume);
    // Routes a source that has no output group yet to the settings' group for the sound type.
    static void AssignMixerGroup(Ostra::AudioSource* audioSource, SoundType soundType);

    static int GetAnimLayerInt(AnimLayer animLayer);
    static std::string CombineLanguageString(const std::string& string1, const std::string& string2,
                                             int langugeIndex, bool separateWithSpace);

    // Unclamped interpolation.
    static float Lerp(float from, float to, float t);
    static Ostra::Vector2 Lerp(Ostra::Vector2 from, Ostra::Vector2 to, float t);
    static Ostra::Vector3 Lerp(Ostra::Vector3 from, Ostra::Vector3 to, float t);
    static Ostra::Quaternion Lerp(Ostra::Quaternion from, Ostra::Quaternion to, float t);

    static float Interpolate(float startT, float deltaT, MoveMethod moveMethod,
                             const Ostra::AnimationCurve* timeCurve = nullptr);
    static float Interpolate(float weight, MoveMethod moveMethod,
                             const Ostra::AnimationCurve* timeCurve = nullptr);

    static float SignedAngle(Ostra::Vector2 from, Ostra::Vector2 to);
    static Ostra::Vector3 GetCharLookVector(CharDirection direction, const Char* character = nullptr);
    // The main camera's screen-space direction from one world point to another, as (x, 0, y).
    static Ostra::Vector3 GetScreenDirection(Ostra::Vector3 originWorldPosition,
                                             Ostra::Vector3 targetWorldPosition);
    // The navigation surface under the point's screen position; the point itself when none is hit.
    static Ostra::Vector3 GetScreenNavMesh(Ostra::Vector3 targetWorldPosition);
    // The camera's projection with its centre shifted by the offset.
    static Ostra::Matrix4x4 SetVanishingPoint(const Ostra::Camera* camera, Ostra::Vector2 perspectiveOffset,
                                              bool accountForFOV);
    static Ostra::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                 float far);
    static std::string UniqueName(const std::string& name);

    // Screen rectangles from fractions of the screen; both sizes are fractions of its width.
    static Ostra::Rect GUIRect(float centre_x, float centre_y, float width, float height);
    static Ostra::Rect GUIBox(float centre_x, float centre_y, float size);
    // From a pixel position measured from the bottom of the screen.
    static Ostra::Rect GUIBox(Ostra::Vector2 posVector, float size);

    // The clip player: clips are added under their own names.
    static void AddAnimClip(Ostra::Animation* animation, int layer,
                            const std::shared_ptr<Ostra::AnimationClip>& clip,
                            Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode,
                            Ostra::Transform* mixingBone);
    static void PlayAnimClip(Ostra::Animation* animation, int layer,
                             const std::shared_ptr<Ostra::AnimationClip>& clip,
                             Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode, float fadeTime,
                             Ostra::Transform* mixingBone, bool reverse);
    static void PlayAnimClipFrame(Ostra::Animation* animation, int layer,
                                  const std::shared_ptr<Ostra::AnimationClip>& clip,
                                  Ostra::AnimationBlendMode blendMode, Ostra::WrapMode wrapMode,
                                  float fadeTime, Ostra::Transform* mixingBone, float normalisedFrame);
    // Removes the clips of every state that is not playing.
    static void CleanUnusedClips(Ostra::Animation* animation);

    // Immediate-mode text with an outline and/or shadow in outColor behind the text in inColor.
    // The style keeps its background; its text colour is inColor afterwards.
    static void DrawTextEffect(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                               Ostra::Color outColor, Ostra::Color inColor, float size,
                               TextEffects textEffects);
    static void DrawTextOutline(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                                Ostra::Color outColor, Ostra::Color inColor, float size,
                                const std::string& effectText = "");
    static void DrawTextShadow(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                               Ostra::Color outColor, Ostra::Color inColor, float size,
                               const std::string& effectText = "");

    // The text that outlines and shadows draw: each "<color=" opening up to its ">" becomes
    // "<color=black>", so that the effect ignores the text's own colours.
    static std::string GetEffectText(const std::string& text);

    static std::shared_ptr<References> GetReferences();

private:
    static void DrawTextPasses(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                               Ostra::Color outColor, Ostra::Color inColor, const std::string& effectText,
                               const std::vector<Ostra::Vector2>& offsets);
    // The number of tokens replaced; none when a replacement was left out because the text would
    // grow past maxTokenTextLength.
    static std::optional<int> TokenPass(std::string& text, int languageNumber, LocalVariables* localVariables,
                                        const std::vector<ActionParameter>* parameters);
};

} // namespace Kel
