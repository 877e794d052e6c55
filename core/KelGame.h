#pragma once

#include "core/KelEnums.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AnimationCurve;
class SceneObject;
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
// action-list assets, interpolation and small maths.
class KelGame {
public:
    // The suffix the clip player gives to queued copies of a clip.
    static constexpr const char* queuedCloneAnimSuffix = " - Queued Clone";
    // Passes of token replacement before a text whose values keep producing tokens is left as it is.
    static constexpr int maxTokenPasses = 32;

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
    static Ostra::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                 float far);
    static std::string UniqueName(const std::string& name);

    // The text that outlines and shadows draw: each "<color=" opening up to its ">" becomes
    // "<color=black>", so that the effect ignores the text's own colours.
    static std::string GetEffectText(const std::string& text);

    static std::shared_ptr<References> GetReferences();

private:
    static int TokenPass(std::string& text, int languageNumber, LocalVariables* localVariables,
                         const std::vector<ActionParameter>* parameters);
};

} // namespace Kel
