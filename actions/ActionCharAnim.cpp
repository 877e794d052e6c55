/*
 * Carries a request to play, stop or change a character's animation and leaves the animating
 * itself to that character's AnimEngine. AssignValues has to come first: it fills in parameter
 * values, resolves animChar into runtimeAnimChar, then lets the engine assign values of its own.
 * Run and Skip work from runtimeAnimChar and pass the whole action to the engine, which can read
 * the fields and use the public helpers. The static factories fill in the fields for one kind of
 * request: the SpritesOstra ones choose it through method, the SpritesOstraComplex and Animo ones
 * through methodAnimo.
 */
#include "actions/ActionCharAnim.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/AnimEngine.h"
#include "characters/Char.h"
#include "platform/AudioClip.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharAnim, "ActionCharAnim")

std::string ActionCharAnim::Description() const {
    return "Affects a Character's animation. Can play or stop a custom animation, change a standard "
           "animation "
           "(idle, walk or run), change a footstep sound, or revert the Character to idle.";
}

// The base class's fields go first, then this action's own. runtimeAnimChar is left out because
// AssignValues works it out again from the fields listed here. A field added to the class needs
// its own line in this list, or a visitor will not see it.
void ActionCharAnim::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Object(visitor, "animChar", animChar);
    ActionFields::Asset(visitor, "clip", clip);
    visitor.Field("clipParameterID", clipParameterID);
    ActionFields::Text(visitor, "clip2D", clip2D);
    visitor.Field("clip2DParameterID", clip2DParameterID);
    ActionFields::Enum(visitor, "method", method);
    ActionFields::Enum(visitor, "blendMode", blendMode);
    ActionFields::Enum(visitor, "layer", layer);
    ActionFields::Enum(visitor, "standard", standard);
    visitor.Field("includeDirection", includeDirection);
    visitor.Field("changeSound", changeSound);
    ActionFields::Asset(visitor, "newSound", newSound);
    visitor.Field("newSoundParameterID", newSoundParameterID);
    visitor.Field("newSpeedParameterID", newSpeedParameterID);
    visitor.Field("layerInt", layerInt);
    visitor.Field("idleAfter", idleAfter);
    visitor.Field("idleAfterCustom", idleAfterCustom);
    ActionFields::Enum(visitor, "playMode", playMode);
    ActionFields::Enum(visitor, "playModeBase", playModeBase);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("changeSpeed", changeSpeed);
    visitor.Field("newSpeed", newSpeed);
    ActionFields::Enum(visitor, "methodAnimo", methodAnimo);
    ActionFields::Enum(visitor, "animoCharParameter", animoCharParameter);
    ActionFields::Enum(visitor, "animoParameterType", animoParameterType);
    ActionFields::Text(visitor, "parameterName", parameterName);
    visitor.Field("parameterNameID", parameterNameID);
    visitor.Field("parameterValue", parameterValue);
    visitor.Field("parameterValueParameterID", parameterValueParameterID);
    visitor.Field("hideHead", hideHead);
    visitor.Field("doLoop", doLoop);
}

// Parameter values are written over the fields themselves, so after this call newSound, newSpeed,
// parameterName and clip2D hold what this run will use. The character is handled differently:
// animChar stays as it was set, and the resolved character goes into runtimeAnimChar.
void ActionCharAnim::AssignValues(std::vector<ActionParameter>* parameters) {
    newSound = ActionLookup::Asset(parameters, newSoundParameterID, newSound);
    newSpeed = AssignFloat(parameters, newSpeedParameterID, newSpeed);
    parameterName = AssignString(parameters, parameterNameID, parameterName);
    clip2D = AssignString(parameters, clip2DParameterID, clip2D);
    // The -1 fills the place of a player parameter ID, as this action has no field for one.
    runtimeAnimChar =
        ActionLookup::Character(parameters, isPlayer, playerID, -1, parameterID, constantID, animChar.Get());
    // The engine comes last so that it finds the character and the shared fields already resolved.
    // It gets the same parameter list for values not assigned above, such as clip or
    // parameterValue. A missing character or engine passes in silence here, because Run gives the
    // warning.
    if (Char* character = runtimeAnimChar.Get())
        if (AnimEngine* engine = character->GetAnimEngine())
            engine->ActionCharAnimAssignValues(this, parameters);
}

// The engine's answer is returned unchanged, so the engine decides how long to wait. A missing
// character or engine is logged and gives 0, which asks for no wait.
float ActionCharAnim::Run() {
    Char* character = runtimeAnimChar.Get();
    if (character == nullptr) {
        LogWarning("Could not create animation engine!");
        return 0.0f;
    }
    // The engine is fetched anew on each call instead of being kept in the action, so the request
    // goes to whichever engine the character has at that moment.
    AnimEngine* engine = character->GetAnimEngine();
    if (engine == nullptr) {
        LogWarning("Could not create animation engine for " + character->name());
        return 0.0f;
    }
    return engine->ActionCharAnimRun(this);
}

// Asks the engine to bring the animation straight to its end state. Unlike Run, it logs nothing
// when the character or engine is missing.
void ActionCharAnim::Skip() {
    Char* character = runtimeAnimChar.Get();
    if (character == nullptr) return;
    if (AnimEngine* engine = character->GetAnimEngine()) engine->ActionCharAnimSkip(this);
}

// Walk and Run are the standards with a speed and a sound to change; for Idle or Talk both blocks
// leave the character as it is. The two flags work separately: with Walk, changeSpeed true,
// newSpeed 1.5 and changeSound false, walkSpeedScale becomes 1.5 and walkSound is kept.
void ActionCharAnim::ApplyStandardSpeedAndSound(Char& character) const {
    if (changeSpeed) {
        if (standard == AnimStandard::Run)
            character.runSpeedScale = newSpeed;
        else if (standard == AnimStandard::Walk)
            character.walkSpeedScale = newSpeed;
    }
    // The flag decides, not the clip, so a null newSound with changeSound set is assigned as well
    // and takes the footstep sound away.
    if (changeSound) {
        if (standard == AnimStandard::Run)
            character.runSound = newSound;
        else if (standard == AnimStandard::Walk)
            character.walkSound = newSound;
    }
}

void ActionCharAnim::ReportWarning(const std::string& message, const Ostra::Object* context) const {
    LogWarning(message, context);
}

// Fills in animChar but not runtimeAnimChar, as do the other factories, so the new action needs
// AssignValues before Run can find its character.
std::shared_ptr<ActionCharAnim> ActionCharAnim::CreateNew_SpritesOstra_PlayCustom(
    Char* character, const std::string& clipName, bool addDirectionalSuffix, int layerIndex,
    float transitionTime, bool waitUntilFinish, bool returnToIdleAfter) {
    auto action = Action::CreateNew<ActionCharAnim>();
    action->animChar = character;
    action->method = AnimMethodChar::PlayCustom;
    action->clip2D = clipName;
    action->includeDirection = addDirectionalSuffix;
    action->layerInt = layerIndex;
    action->fadeTime = transitionTime;
    action->willWait = waitUntilFinish;
    // The field starts as true, so it has to be written here for a caller's false to count.
    action->idleAfter = returnToIdleAfter;
    return action;
}

// A null sound or a speed of 0 or less means "leave this as it is". For Walk with a null sound and
// a speed of 1.5, changeSound is false and changeSpeed is true, so ApplyStandardSpeedAndSound
// changes the speed alone.
std::shared_ptr<ActionCharAnim> ActionCharAnim::CreateNew_SpritesOstra_SetStandard(
    Char* character, AnimStandard standardToChange, const std::string& newStandardName,
    std::shared_ptr<Ostra::AudioClip> newSound, float newSpeed) {
    auto action = Action::CreateNew<ActionCharAnim>();
    action->animChar = character;
    action->method = AnimMethodChar::SetStandard;
    action->standard = standardToChange;
    action->clip2D = newStandardName;
    // This test must stay ahead of the move below, which empties the argument; made afterwards, it
    // would give false even when a sound was passed.
    action->changeSound = newSound != nullptr;
    action->newSound = std::move(newSound);
    action->changeSpeed = newSpeed > 0.0f;
    // Stored even when it is 0 or negative; changeSpeed is what keeps such a value from being
    // applied.
    action->newSpeed = newSpeed;
    return action;
}

// The choice to wait goes into idleAfterCustom. The similarly named idleAfter belongs to custom
// animations and keeps its default here.
std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_SpritesOstra_ResetToIdle(Char* character, bool waitForCustomAnimationToFinish) {
    auto action = Action::CreateNew<ActionCharAnim>();
    action->animChar = character;
    action->method = AnimMethodChar::ResetToIdle;
    action->idleAfterCustom = waitForCustomAnimationToFinish;
    return action;
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_SpritesOstraComplex_PlayCustom(Char* character, const std::string& clipName,
                                                         bool addDirectionalSuffix, int layerIndex,
                                                         float transitionTime, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionCharAnim>();
    action->animChar = character;
    // methodAnimo starts as ChangeParameterValue, so it must be set for the clip to be played.
    // There is no argument for returning to idle, and idleAfter therefore stays true.
    action->methodAnimo = AnimMethodCharAnimo::PlayCustom;
    action->clip2D = clipName;
    action->includeDirection = addDirectionalSuffix;
    action->layerInt = layerIndex;
    action->fadeTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

// The shared end of the ChangeParameterValue factories. One float holds the value of every type,
// and animoParameterType says how to read it: the int 3 is kept as 3.0 and the bool true as 1.0.
std::shared_ptr<ActionCharAnim> ActionCharAnim::ChangeParameterValue(Char* character,
                                                                     const std::string& parameterName,
                                                                     AnimoParameterType type, float value) {
    auto action = Action::CreateNew<ActionCharAnim>();
    action->animChar = character;
    action->methodAnimo = AnimMethodCharAnimo::ChangeParameterValue;
    action->parameterName = parameterName;
    action->animoParameterType = type;
    action->parameterValue = value;
    return action;
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(Char* character,
                                                                   const std::string& parameterName) {
    // A trigger is fired and not set to a value, so the 0 is a filler.
    return ChangeParameterValue(character, parameterName, AnimoParameterType::Trigger, 0.0f);
}

std::shared_ptr<ActionCharAnim> ActionCharAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(
    Char* character, const std::string& parameterName, int value) {
    // A float holds whole numbers exactly up to 16777216; beyond that, neighbours merge, so
    // 16777217 is stored as 16777216.
    return ChangeParameterValue(character, parameterName, AnimoParameterType::Int, static_cast<float>(value));
}

std::shared_ptr<ActionCharAnim> ActionCharAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(
    Char* character, const std::string& parameterName, float value) {
    // A literal needs its f suffix to reach this overload: a plain 0.5 is a double, which converts
    // equally well to int, float or bool, and the call would be ambiguous.
    return ChangeParameterValue(character, parameterName, AnimoParameterType::Float, value);
}

std::shared_ptr<ActionCharAnim> ActionCharAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(
    Char* character, const std::string& parameterName, bool value) {
    return ChangeParameterValue(character, parameterName, AnimoParameterType::Bool, value ? 1.0f : 0.0f);
}

// Here parameterName is the new name for the parameter picked by animoCharParameter, while in
// ChangeParameterValue it names the parameter whose value is to change.
std::shared_ptr<ActionCharAnim> ActionCharAnim::CreateNew_SpritesOstraComplex_SetStandard(
    Char* character, AnimoCharParameter parameterToChange, const std::string& newParameterName) {
    auto action = Action::CreateNew<ActionCharAnim>();
    action->animChar = character;
    action->methodAnimo = AnimMethodCharAnimo::SetStandard;
    action->animoCharParameter = parameterToChange;
    action->parameterName = newParameterName;
    return action;
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_Animo_PlayCustom(Char* character, const std::string& clipName, int layerIndex,
                                           float transitionTime, bool waitUntilFinish) {
    // The Animo factories build their actions through the SpritesOstraComplex ones, so a change
    // there reaches both. The false turns off the directional suffix, which this variant does not
    // offer.
    auto action = CreateNew_SpritesOstraComplex_PlayCustom(character, clipName, false, layerIndex,
                                                           transitionTime, waitUntilFinish);
    return action;
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName) {
    return CreateNew_SpritesOstraComplex_ChangeParameterValue(character, parameterName);
}

// The type of value picks the overload below, and with it the parameter type, so an int must stay
// an int on its way through.
std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName,
                                                     int value) {
    return CreateNew_SpritesOstraComplex_ChangeParameterValue(character, parameterName, value);
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName,
                                                     float value) {
    return CreateNew_SpritesOstraComplex_ChangeParameterValue(character, parameterName, value);
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_Animo_ChangeParameterValue(Char* character, const std::string& parameterName,
                                                     bool value) {
    return CreateNew_SpritesOstraComplex_ChangeParameterValue(character, parameterName, value);
}

std::shared_ptr<ActionCharAnim>
ActionCharAnim::CreateNew_Animo_SetStandard(Char* character, AnimoCharParameter parameterToChange,
                                            const std::string& newParameterName) {
    return CreateNew_SpritesOstraComplex_SetStandard(character, parameterToChange, newParameterName);
}

// Null before AssignValues has run or when it found no character, so callers have to check the
// result.
Char* ActionCharAnim::RuntimeAnimChar() const {
    return runtimeAnimChar.Get();
}

} // namespace Kel
