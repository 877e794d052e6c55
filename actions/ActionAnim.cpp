/*
 * Runs an animation or blend shape by handing the work to an engine object chosen through
 * animationEngine. AssignValues has to come first: it creates the engine, lets it assign its own
 * values, then fills in the texts and, for a player blend shape, the player's Shapeable. Run and
 * Skip pass the action itself to that engine, which can reach the settings through the action's
 * public fields. The factories only fill in the settings of a new action, so nothing plays until
 * those calls are made.
 */
#include "actions/ActionAnim.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/AnimEngine.h"
#include "characters/Player.h"
#include "characters/Shapeable.h"
#include "core/KickStarter.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionAnim, "ActionAnim")

namespace {

// Gives the registry name the engine is created under. Custom leaves the switch and takes
// customClassName, as would a value outside the enum; SpritesTilka gives AnimEngine_SpritesTilka
// whatever customClassName holds.
std::string EngineClassName(AnimationEngine engine, const std::string& customClassName) {
    switch (engine) {
    case AnimationEngine::Legacy:
        return "AnimEngine_Legacy";
    case AnimationEngine::SpritesTilka:
        return "AnimEngine_SpritesTilka";
    case AnimationEngine::SpritesOstra:
        return "AnimEngine_SpritesOstra";
    case AnimationEngine::Animo:
        return "AnimEngine_Animo";
    case AnimationEngine::SpritesOstraComplex:
        return "AnimEngine_SpritesOstraComplex";
    case AnimationEngine::Custom:
        break;
    }
    return customClassName;
}

} // namespace

std::string ActionAnim::Description() const {
    return "Causes a SceneObject to play or stop an animation, or modify a Blend Shape. The available "
           "options will "
           "differ depending on the chosen animation engine.";
}

// Hands over the base class's fields first, then the settings of this class. The runtime
// references and animEngine are left out, so a visitor sees what was configured and not what was
// resolved for a run. A new setting has to be added here for visitors to see it.
void ActionAnim::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "_anim", _anim);
    ActionFields::Asset(visitor, "clip", clip);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("clipParameterID", clipParameterID);
    ActionFields::Object(visitor, "_anim2D", _anim2D);
    ActionFields::Object(visitor, "animator", animator);
    ActionFields::Text(visitor, "clip2D", clip2D);
    visitor.Field("clip2DParameterID", clip2DParameterID);
    ActionFields::Enum(visitor, "wrapMode2D", wrapMode2D);
    visitor.Field("layerInt", layerInt);
    ActionFields::Object(visitor, "shapeObject", shapeObject);
    visitor.Field("shapeKey", shapeKey);
    visitor.Field("shapeValue", shapeValue);
    visitor.Field("isPlayer", isPlayer);
    ActionFields::Enum(visitor, "methodAnimo", methodAnimo);
    ActionFields::Enum(visitor, "animoParameterType", animoParameterType);
    ActionFields::Text(visitor, "parameterName", parameterName);
    visitor.Field("parameterNameID", parameterNameID);
    visitor.Field("parameterValue", parameterValue);
    visitor.Field("parameterValueParameterID", parameterValueParameterID);
    ActionFields::Enum(visitor, "method", method);
    ActionFields::Enum(visitor, "blendMode", blendMode);
    ActionFields::Enum(visitor, "playMode", playMode);
    ActionFields::Enum(visitor, "animationEngine", animationEngine);
    ActionFields::Text(visitor, "customClassName", customClassName);
}

// Two fields can name the method, and the engine decides which one counts. With Legacy, method
// BlendShape gives true even while methodAnimo is ChangeParameterValue; with Animo the same two
// values give false.
bool ActionAnim::IsBlendShape() const {
    return animationEngine == AnimationEngine::Legacy ? method == AnimMethod::BlendShape
                                                      : methodAnimo == AnimMethodAnimo::BlendShape;
}

void ActionAnim::AssignValues(std::vector<ActionParameter>* parameters) {
    // The engine is made once and kept for later calls. Changing animationEngine or
    // customClassName afterwards has no effect on it while animEngine is set.
    if (!animEngine)
        animEngine =
            Ostra::TypeRegistry<AnimEngine>::Create(EngineClassName(animationEngine, customClassName));
    // If no engine could be created, the steps below still run, Run reports the failure, and the
    // next AssignValues tries to create it again.
    if (animEngine) animEngine->ActionAnimAssignValues(this, parameters);
    // These two lines follow the engine's own assignment, so during that call the engine still
    // sees the earlier texts. The results overwrite the configured fields themselves, so a second
    // call starts from the texts the first one left.
    parameterName = AssignString(parameters, parameterNameID, parameterName);
    clip2D = AssignString(parameters, clip2DParameterID, clip2D);
    // Placed last so that the player's Shapeable replaces whatever runtimeShapeObject held after
    // the engine's assignment. With no player it becomes null, which Run then reports.
    if (IsBlendShape() && isPlayer) {
        Player* player = KickStarter::player();
        runtimeShapeObject = player != nullptr ? player->GetShapeable() : nullptr;
    }
}

float ActionAnim::Run() {
    // This only warns; the engine below is still run, with runtimeShapeObject null.
    if (IsBlendShape() && isPlayer && runtimeShapeObject.Get() == nullptr)
        LogWarning("Cannot BlendShape Player since cannot find Shapeable script on Player.");
    // Without an engine nothing can be played, so the action logs this and returns 0 instead of a
    // waiting time.
    if (!animEngine) {
        LogWarning("Could not create animation engine!");
        return 0.0f;
    }
    // The engine's result goes back unchanged. willWait is not looked at here, so taking it into
    // account is left to the engine.
    return animEngine->ActionAnimRun(this);
}

void ActionAnim::Skip() {
    // Unlike Run, this does nothing and logs nothing when there is no engine.
    if (animEngine) animEngine->ActionAnimSkip(this);
}

void ActionAnim::ReportWarning(const std::string& message, const Ostra::Object* context) const {
    LogWarning(message, context);
}

std::shared_ptr<ActionAnim> ActionAnim::PlayCustom(AnimationEngine engine, Ostra::Animator* animator,
                                                   const std::string& clipName, int layerIndex,
                                                   float transitionTime, bool waitUntilFinish) {
    // Shared by the public custom-play factories, which differ in the engine they pass. The
    // animator goes into the configured field, not into runtimeAnimator.
    auto action = Action::CreateNew<ActionAnim>();
    action->animationEngine = engine;
    // A new action starts with ChangeParameterValue here, so this has to be set; method already
    // starts as PlayCustom.
    action->methodAnimo = AnimMethodAnimo::PlayCustom;
    action->animator = animator;
    action->clip2D = clipName;
    action->layerInt = layerIndex;
    action->fadeTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionAnim> ActionAnim::ChangeParameterValue(AnimationEngine engine,
                                                             Ostra::Animator* animator,
                                                             const std::string& parameterName,
                                                             AnimoParameterType type, float value) {
    // Every parameter type travels in the one float parameterValue, and animoParameterType tells
    // how to read it. fadeTime and willWait are left as the new action has them.
    auto action = Action::CreateNew<ActionAnim>();
    action->animationEngine = engine;
    action->methodAnimo = AnimMethodAnimo::ChangeParameterValue;
    action->animator = animator;
    action->parameterName = parameterName;
    action->animoParameterType = type;
    action->parameterValue = value;
    return action;
}

std::shared_ptr<ActionAnim>
ActionAnim::CreateNew_SpritesOstra_PlayCustom(Ostra::Animator* animator, const std::string& clipName,
                                              int layerIndex, float transitionTime, bool waitUntilFinish) {
    auto action = PlayCustom(AnimationEngine::SpritesOstra, animator, clipName, layerIndex, transitionTime,
                             waitUntilFinish);
    // method already starts as PlayCustom, so this keeps the two method fields in agreement even
    // if that default changes.
    action->method = AnimMethod::PlayCustom;
    return action;
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_SpritesOstraComplex_PlayCustom(Ostra::Animator* animator,
                                                                                 const std::string& clipName,
                                                                                 int layerIndex,
                                                                                 float transitionTime,
                                                                                 bool waitUntilFinish) {
    return PlayCustom(AnimationEngine::SpritesOstraComplex, animator, clipName, layerIndex, transitionTime,
                      waitUntilFinish);
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_Animo_PlayCustom(Ostra::Animator* animator,
                                                                   const std::string& clipName,
                                                                   int layerIndex, float transitionTime,
                                                                   bool waitUntilFinish) {
    return PlayCustom(AnimationEngine::Animo, animator, clipName, layerIndex, transitionTime,
                      waitUntilFinish);
}

std::shared_ptr<ActionAnim>
ActionAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(Ostra::Animator* animator,
                                                               const std::string& parameterName) {
    // A trigger has no value to carry, so 0 just fills the argument.
    return ChangeParameterValue(AnimationEngine::SpritesOstraComplex, animator, parameterName,
                                AnimoParameterType::Trigger, 0.0f);
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(
    Ostra::Animator* animator, const std::string& parameterName, int newValue) {
    // The int is stored as a float, which holds whole numbers exactly up to 16777216 in size;
    // 16777217 would be rounded to 16777216.
    return ChangeParameterValue(AnimationEngine::SpritesOstraComplex, animator, parameterName,
                                AnimoParameterType::Int, static_cast<float>(newValue));
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(
    Ostra::Animator* animator, const std::string& parameterName, float newValue) {
    return ChangeParameterValue(AnimationEngine::SpritesOstraComplex, animator, parameterName,
                                AnimoParameterType::Float, newValue);
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_SpritesOstraComplex_ChangeParameterValue(
    Ostra::Animator* animator, const std::string& parameterName, bool newValue) {
    // A bool is stored as 1 for true and 0 for false, so it can share parameterValue with the
    // other types.
    return ChangeParameterValue(AnimationEngine::SpritesOstraComplex, animator, parameterName,
                                AnimoParameterType::Bool, newValue ? 1.0f : 0.0f);
}

std::shared_ptr<ActionAnim>
ActionAnim::CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                 const std::string& parameterName) {
    // Only the engine differs from the SpritesOstraComplex overload; the value is again a filler.
    return ChangeParameterValue(AnimationEngine::Animo, animator, parameterName, AnimoParameterType::Trigger,
                                0.0f);
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                             const std::string& parameterName,
                                                                             int newValue) {
    // The same conversion as for SpritesOstraComplex: 3 becomes 3.0, with type Int recording that
    // it was a whole number.
    return ChangeParameterValue(AnimationEngine::Animo, animator, parameterName, AnimoParameterType::Int,
                                static_cast<float>(newValue));
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                             const std::string& parameterName,
                                                                             float newValue) {
    return ChangeParameterValue(AnimationEngine::Animo, animator, parameterName, AnimoParameterType::Float,
                                newValue);
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_Animo_ChangeParameterValue(Ostra::Animator* animator,
                                                                             const std::string& parameterName,
                                                                             bool newValue) {
    return ChangeParameterValue(AnimationEngine::Animo, animator, parameterName, AnimoParameterType::Bool,
                                newValue ? 1.0f : 0.0f);
}

std::shared_ptr<ActionAnim> ActionAnim::CreateNew_BlendShape(Shapeable* shapeable, int shapeKey,
                                                             float shapeValue, float transitionTime,
                                                             bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionAnim>();
    // Both method fields are set so that IsBlendShape answers true whichever engine is chosen. The
    // engine stays at its default, Legacy, for which method is the one read.
    action->method = AnimMethod::BlendShape;
    action->methodAnimo = AnimMethodAnimo::BlendShape;
    // isPlayer stays false on the new action, so AssignValues does not put the player's Shapeable
    // in place of this one.
    action->shapeObject = shapeable;
    action->shapeKey = shapeKey;
    action->shapeValue = shapeValue;
    action->fadeTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
