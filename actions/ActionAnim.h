/*
 * Declares an action that holds the settings for several animation engines side by side and leaves
 * the playing to an AnimEngine it owns a share of. Which fields matter depends on animationEngine
 * and on the method field read for it. Configured references such as shapeObject have runtime
 * counterparts, so resolving them for a run need not overwrite the setup. The expected order is a
 * factory or a visitor to fill the settings, then AssignValues, then Run or Skip.
 */
#pragma once

#include "actionlists/Action.h"
#include "actions/ActionCharAnim.h"
#include "characters/Char.h"

#include <memory>
#include <string>

namespace Ostra {
class Animation;
class Animator;
} // namespace Ostra

namespace Kel {

// A shared_ptr member accepts an incomplete type, so the full definition is needed only where the
// engine is created and called.
class AnimEngine;
class Shapeable;

enum class WrapMode2D { Once = 0, Loop = 1, PingPong = 2 };
// Read by IsBlendShape for the engines other than Legacy. PlayCustom is 1 here but 0 in
// AnimMethod, so values must not be cast between the two enums.
enum class AnimMethodAnimo { ChangeParameterValue = 0, PlayCustom = 1, BlendShape = 2 };
// Read by IsBlendShape for the Legacy engine only.
enum class AnimMethod { PlayCustom = 0, StopCustom = 1, BlendShape = 2 };

// Plays or stops an animation on any object, or sets a blend shape, through an animation engine
// made for the action.
class ActionAnim : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionAnim"; }
    // A member-wise copy: a clone taken after AssignValues points to the same animEngine as its
    // source, while one taken before it creates its own.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionAnim>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Animate"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // Forwards to LogWarning so that code holding the action, but outside the class, can report
    // through it.
    void ReportWarning(const std::string& message, const Ostra::Object* context = nullptr) const;

    static std::shared_ptr<ActionAnim> CreateNew_SpritesOstra_PlayCustom(Ostra::Animator* animator,
                                                                         const std::string& clipName,
                                                                         int layerIndex, float transitionTime,
                                                                         bool waitUntilFinish);
    static std::shared_ptr<ActionAnim>
    CreateNew_SpritesOstraComplex_PlayCustom(Ostra::Animator* animator, const std::string& clipName,
                                             int layerIndex, float transitionTime, bool waitUntilFinish);
    static std::shared_ptr<ActionAnim> CreateNew_Animo_PlayCustom(Ostra::Animator* animator,
                                                                  const std::string& clipName, int layerIndex,
                                                                  float transitionTime, bool waitUntilFinish);
    // In this overload set the argument type picks the parameter type, and no value means a
    // trigger. Write 0.5f and not 0.5: a double converts equally well to int, float and bool, so
    // the call would be ambiguous.
    static std::shared_ptr<ActionAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Ostra::Animator* animator,
                                                       const std::string& parameterName);
    static std::shared_ptr<ActionAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Ostra::Animator* animator,
                                                       const std::string& parameterName, int newValue);
    static std::shared_ptr<ActionAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Ostra::Animator* animator,
                                                       const std::string& parameterName, float newValue);
    static std::shared_ptr<ActionAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Ostra::Animator* animator,
                                                       const std::string& parameterName, bool newValue);
    static std::shared_ptr<ActionAnim> CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                            const std::string& parameterName);
    static std::shared_ptr<ActionAnim> CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                            const std::string& parameterName,
                                                                            int newValue);
    static std::shared_ptr<ActionAnim> CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                            const std::string& parameterName,
                                                                            float newValue);
    static std::shared_ptr<ActionAnim> CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                            const std::string& parameterName,
                                                                            bool newValue);
    static std::shared_ptr<ActionAnim> CreateNew_BlendShape(Shapeable* shapeable, int shapeKey,
                                                            float shapeValue, float transitionTime,
                                                            bool waitUntilFinish);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Ostra::Animation> _anim;
    // Runtime counterpart of _anim; like the other runtime references it is not passed to
    // visitors.
    Ostra::Ref<Ostra::Animation> runtimeAnim;
    std::shared_ptr<Ostra::AnimationClip> clip;
    float fadeTime = 0.0f;
    int clipParameterID = -1;
    Ostra::Ref<Ostra::Transform> _anim2D;
    Ostra::Ref<Ostra::Transform> runtimeAnim2D;
    Ostra::Ref<Ostra::Animator> animator;
    Ostra::Ref<Ostra::Animator> runtimeAnimator;
    // Also the place where AssignValues writes the resolved text, so it may differ from the
    // configured one after a run.
    std::string clip2D;
    int clip2DParameterID = -1;
    WrapMode2D wrapMode2D = WrapMode2D::Once;
    int layerInt = 0;
    Ostra::Ref<Shapeable> shapeObject;
    // For a player blend shape AssignValues fills this from the player, and it may be null.
    // shapeObject is left as configured.
    Ostra::Ref<Shapeable> runtimeShapeObject;
    int shapeKey = 0;
    float shapeValue = 0.0f;
    // Matters to AssignValues and Run only when IsBlendShape is true.
    bool isPlayer = false;
    AnimMethodAnimo methodAnimo = AnimMethodAnimo::ChangeParameterValue;
    AnimoParameterType animoParameterType = AnimoParameterType::Float;
    std::string parameterName;
    int parameterNameID = -1;
    // One float for all parameter types. The factories store an int converted, a bool as 1 or 0,
    // and 0 for a trigger.
    float parameterValue = 0.0f;
    int parameterValueParameterID = -1;
    AnimMethod method = AnimMethod::PlayCustom;
    Ostra::AnimationBlendMode blendMode = Ostra::AnimationBlendMode::Blend;
    AnimPlayMode playMode = AnimPlayMode::PlayOnce;
    AnimationEngine animationEngine = AnimationEngine::Legacy;
    // Registry name of the engine class, used when animationEngine is Custom.
    std::string customClassName;
    // Null until AssignValues creates it, and still null afterwards if that failed, so each use
    // checks it first.
    std::shared_ptr<AnimEngine> animEngine;

    // Whether the action sets a blend shape, by the method its engine reads.
    bool IsBlendShape() const;

private:
    // Common part of the custom-play factories; it sets methodAnimo and leaves method to the
    // caller.
    static std::shared_ptr<ActionAnim> PlayCustom(AnimationEngine engine, Ostra::Animator* animator,
                                                  const std::string& clipName, int layerIndex,
                                                  float transitionTime, bool waitUntilFinish);
    static std::shared_ptr<ActionAnim> ChangeParameterValue(AnimationEngine engine, Ostra::Animator* animator,
                                                            const std::string& parameterName,
                                                            AnimoParameterType type, float value);
};

} // namespace Kel
