/*
 * Declares the animation action, the enums that say what it should do, and the factories that
 * build it from code. Two sets of choices live side by side in one class: method with standard,
 * and methodAnimo with the animo fields, with the character's engine reading the action to carry
 * it out. Fields come in pairs where a value can be overridden, the value itself and the ID of the
 * parameter that may replace it. The fields are public so that engines and calling code can reach
 * them directly.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"
#include "platform/Animation.h"

#include <memory>
#include <string>

namespace Ostra {
class AudioClip;
}

namespace Kel {

// A bare declaration is enough, as this header names Char only through pointers, references and
// Ref.
class Char;

// The numbers are written out so that reordering the names does not change their values.
enum class AnimMethodChar { PlayCustom = 0, StopCustom = 1, ResetToIdle = 2, SetStandard = 3 };
// Talk and Idle take a new standard animation, but ApplyStandardSpeedAndSound does nothing for
// them.
enum class AnimStandard { Idle = 0, Walk = 1, Run = 2, Talk = 3 };
enum class AnimPlayMode { PlayOnce = 0, PlayOnceAndClamp = 1, Loop = 2 };
// Starts at 1 so that both names have the same values as in AnimPlayMode. PlayOnce, which is 0
// there, has no counterpart here.
enum class AnimPlayModeBase { PlayOnceAndClamp = 1, Loop = 2 };
// The numbering differs from AnimMethodChar: PlayCustom is 2 here and 0 there, SetStandard 1 here
// and 3 there. Casting from one to the other would change the request.
enum class AnimMethodCharAnimo { ChangeParameterValue = 0, SetStandard = 1, PlayCustom = 2 };
enum class AnimoCharParameter { MoveSpeedFloat = 0, TalkBool = 1, TurnFloat = 2 };
enum class AnimoParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// Plays, stops or changes a character's animation through the character's animation engine.
class ActionCharAnim : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharAnim"; }
    // Copies every field, the resolved character included. The clip and sound are shared pointers,
    // so the copy refers to the same assets.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharAnim>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Animate"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // Must run before Run or Skip, and again whenever parameters change, since it sets
    // runtimeAnimChar.
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // The engines' warnings, given as the action's own.
    void ReportWarning(const std::string& message, const Ostra::Object* context = nullptr) const;
    Char* RuntimeAnimChar() const;
    // The new walking or running speed and footstep sound of a SetStandard, as asked.
    void ApplyStandardSpeedAndSound(Char& character) const;

    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstra_PlayCustom(Char* character, const std::string& clipName, bool addDirectionalSuffix,
                                      int layerIndex, float transitionTime, bool waitUntilFinish,
                                      bool returnToIdleAfter);
    // With both defaults left in place, the standard animation changes while the speed and sound
    // stay as they are.
    static std::shared_ptr<ActionCharAnim> CreateNew_SpritesOstra_SetStandard(
        Char* character, AnimStandard standardToChange, const std::string& newStandardName,
        std::shared_ptr<Ostra::AudioClip> newSound = nullptr, float newSpeed = 0.0f);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstra_ResetToIdle(Char* character, bool waitForCustomAnimationToFinish);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstraComplex_PlayCustom(Char* character, const std::string& clipName,
                                             bool addDirectionalSuffix, int layerIndex, float transitionTime,
                                             bool waitUntilFinish);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Char* character, const std::string& parameterName);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Char* character, const std::string& parameterName,
                                                       int value);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Char* character, const std::string& parameterName,
                                                       float value);
    // A string literal passed as value would also land here, because a pointer converts to bool
    // but not to int or float.
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstraComplex_ChangeParameterValue(Char* character, const std::string& parameterName,
                                                       bool value);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_SpritesOstraComplex_SetStandard(Char* character, AnimoCharParameter parameterToChange,
                                              const std::string& newParameterName);
    static std::shared_ptr<ActionCharAnim> CreateNew_Animo_PlayCustom(Char* character,
                                                                      const std::string& clipName,
                                                                      int layerIndex, float transitionTime,
                                                                      bool waitUntilFinish);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName, int value);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName, float value);
    static std::shared_ptr<ActionCharAnim>
    CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName, bool value);
    static std::shared_ptr<ActionCharAnim> CreateNew_Animo_SetStandard(Char* character,
                                                                       AnimoCharParameter parameterToChange,
                                                                       const std::string& newParameterName);

    // The IDs ending in ParameterID start at -1, which stands for no parameter chosen.
    int parameterID = -1;
    int constantID = 0;
    bool isPlayer = false;
    int playerID = -1;
    // The character as set by a factory or in the authored data. AssignValues reads it and leaves
    // it unchanged.
    Ostra::Ref<Char> animChar;
    // The character for the present run; Run and Skip use this one.
    Ostra::Ref<Char> runtimeAnimChar;
    std::shared_ptr<Ostra::AnimationClip> clip;
    int clipParameterID = -1;
    // Holds the clip name for PlayCustom, but the new standard animation's name for SetStandard.
    std::string clip2D;
    int clip2DParameterID = -1;
    AnimMethodChar method = AnimMethodChar::PlayCustom;
    Ostra::AnimationBlendMode blendMode = Ostra::AnimationBlendMode::Blend;
    AnimLayer layer = AnimLayer::Base;
    AnimStandard standard = AnimStandard::Idle;
    bool includeDirection = false;
    // Must be true for newSound to reach the character, even when newSound is set.
    bool changeSound = false;
    std::shared_ptr<Ostra::AudioClip> newSound;
    int newSoundParameterID = -1;
    int newSpeedParameterID = -1;
    // A plain layer number, set by the PlayCustom factories; layer is the separate enum choice.
    int layerInt = 0;
    bool idleAfter = true;
    bool idleAfterCustom = false;
    AnimPlayMode playMode = AnimPlayMode::PlayOnce;
    AnimPlayModeBase playModeBase = AnimPlayModeBase::PlayOnceAndClamp;
    float fadeTime = 0.0f;
    // Guards newSpeed, so its starting value of 0 does not bring a character to a halt.
    bool changeSpeed = false;
    float newSpeed = 0.0f;
    AnimMethodCharAnimo methodAnimo = AnimMethodCharAnimo::ChangeParameterValue;
    AnimoCharParameter animoCharParameter = AnimoCharParameter::MoveSpeedFloat;
    AnimoParameterType animoParameterType = AnimoParameterType::Float;
    std::string parameterName;
    int parameterNameID = -1;
    // Holds int and bool values too, converted to float; animoParameterType tells them apart.
    float parameterValue = 0.0f;
    int parameterValueParameterID = -1;
    bool hideHead = false;
    bool doLoop = false;

private:
    // Kept under its own name so that the public overloads can pass the type explicitly.
    static std::shared_ptr<ActionCharAnim> ChangeParameterValue(Char* character,
                                                                const std::string& parameterName,
                                                                AnimoParameterType type, float value);
};

} // namespace Kel
