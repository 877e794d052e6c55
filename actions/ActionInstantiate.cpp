/*
 * Adds a copy of a template to the scene, takes an object out, or puts a new copy in another
 * object's place. AssignValues has to come before Run: it turns parameters, identities and direct
 * references into runtime targets, and Run acts on those. Adding goes through Spawn while
 * replacing is done inside Run, but both ask PresentInstance what is already in the scene and both
 * build their copy with MakeCopy. Objects to be removed are handed to the SceneChanger as
 * scheduled deletions.
 */
#include "actions/ActionInstantiate.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Variables.h"
#include "persistence/RememberTransform.h"
#include "persistence/SceneChanger.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInstantiate, "ActionInstantiate")

namespace {

// A null pointer or an object of another type fails the cast and gives false, so callers need no
// check of their own. An object that is not active in the hierarchy counts as not live too.
bool IsLiveSceneObject(Ostra::Object* object) {
    const auto* sceneObject = dynamic_cast<Ostra::SceneObject*>(object);
    return sceneObject != nullptr && sceneObject->activeInHierarchy();
}

// MakeCopy calls this after each successful copy, because an earlier call cannot have covered an
// object that did not exist yet. Without a state handler the step is skipped.
void RefreshNavMeshCollisions() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->IgnoreNavMeshCollisions();
}

} // namespace

std::string ActionInstantiate::Description() const {
    return "Instantiates or deletes SceneObjects within the current scene. To ensure this works with save "
           "games "
           "correctly, place any templates to be added in a Resources asset folder.";
}

// The runtime targets, such as _sceneObject and runtimeVariable, are left out because AssignValues
// works them out again.
void ActionInstantiate::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Object(visitor, "sceneObject", sceneObject);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "replaceSceneObject", replaceSceneObject);
    visitor.Field("replaceParameterID", replaceParameterID);
    visitor.Field("replaceConstantID", replaceConstantID);
    ActionFields::Object(visitor, "relativeSceneObject", relativeSceneObject);
    visitor.Field("relativeSceneObjectID", relativeSceneObjectID);
    visitor.Field("relativeSceneObjectParameterID", relativeSceneObjectParameterID);
    visitor.Field("relativeVectorParameterID", relativeVectorParameterID);
    ActionFields::Vector(visitor, "relativeVector", relativeVector);
    visitor.Field("vectorVarParameterID", vectorVarParameterID);
    visitor.Field("vectorVarID", vectorVarID);
    ActionFields::Enum(visitor, "variableLocation", variableLocation);
    ActionFields::Enum(visitor, "invAction", invAction);
    ActionFields::Enum(visitor, "positionRelativeTo", positionRelativeTo);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
    visitor.Field("spawnedObjectParameterID", spawnedObjectParameterID);
}

void ActionInstantiate::AssignParentList(ActionList* actionList) {
    // Kept for AssignValues, which receives only the parameters and needs the local variables to
    // find a vector variable.
    localVariables = ListLocalVariables(actionList);
    Action::AssignParentList(actionList);
}

void ActionInstantiate::AssignValues(std::vector<ActionParameter>* parameters) {
    // Stays null unless the parameter is an inventory item with a linked template. That template
    // then takes precedence over the sceneObject field in every mode. With no manager or an
    // unknown item it stays null, and the ordinary lookups below apply.
    Ostra::Object* candidate = nullptr;
    if (const ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
        parameter != nullptr && parameter->parameterType == ParameterType::InventoryItem) {
        const auto inventory = KickStarter::inventoryManager();
        if (const InvItem* item = inventory ? inventory->GetItem(parameter->intValue) : nullptr)
            candidate = item->linkedTemplate.get();
    }
    if (invAction == InvAction::Remove) {
        if (candidate == nullptr) {
            // The field may hold a template, in which case the cast gives null and the lookup has
            // no scene object to fall back on.
            Ostra::SceneObject* fallback = dynamic_cast<Ostra::SceneObject*>(sceneObject.Get());
            Ostra::SceneObject* found = AssignFile(parameters, parameterID, constantID, fallback);
            _sceneObject = found != nullptr ? static_cast<Ostra::Object*>(found) : sceneObject.Get();
        } else if (constantID == 0) {
            // The item leads only to a template, so the object to remove can be found by identity
            // alone.
            LogWarning("Cannot locate scene instance of template " + candidate->name() +
                       " as it has no Constant ID number");
            _sceneObject = nullptr;
        } else {
            // The identity comes from this action's constantID and not from the item, so that
            // field must match the one carried by the copy in the scene.
            const ConstantID* instance = ConstantID::GetComponent(constantID);
            _sceneObject = instance != nullptr ? &instance->sceneObject() : nullptr;
        }
        // A template is never in the scene, so there is nothing of it to take out.
        if (!IsLiveSceneObject(_sceneObject.Get())) _sceneObject = nullptr;
    } else {
        if (candidate == nullptr) {
            // A parameter of a matching type wins even when its value is empty: the target is then
            // null and Run does nothing, with no return to the sceneObject field.
            const ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
            if (parameter != nullptr && parameter->parameterType == ParameterType::SceneObject)
                candidate = parameter->sceneObject.Get();
            else if (parameter != nullptr && parameter->parameterType == ParameterType::OstraObject)
                candidate = parameter->objectValue.Get();
            else
                candidate = sceneObject.Get();
        }
        // Templates are expected here, so there is no test for a live object. Only the reference
        // that the current mode reads is refreshed below: the relative object for Add, the object
        // to give way for Replace.
        _sceneObject = candidate;
        if (invAction == InvAction::Add)
            runtimeRelativeSceneObject = AssignFile(parameters, relativeSceneObjectParameterID,
                                                    relativeSceneObjectID, relativeSceneObject.Get());
        else
            runtimeReplaceSceneObject =
                AssignFile(parameters, replaceParameterID, replaceConstantID, replaceSceneObject.Get());
    }
    relativeVector = AssignVector3(parameters, relativeVectorParameterID, relativeVector);
    // Cleared first so that a pointer from an earlier pass cannot outlive a change of mode or
    // placement.
    runtimeVariable = nullptr;
    if (invAction == InvAction::Add && positionRelativeTo == PositionRelativeTo::VectorVariable)
        runtimeVariable =
            VariableTargets::Find(variableLocation, vectorVarID, parameters, vectorVarParameterID,
                                  variablesConstantID, variables.Get(), localVariables, isAssetFile);
    // Run writes through this pointer, so the parameter it points to must still exist by then. A
    // parameter that is not a scene object is ignored and leaves it null.
    runtimeSpawnedObjectParameter = nullptr;
    if (invAction == InvAction::Add)
        if (ActionParameter* parameter = GetParameterWithID(parameters, spawnedObjectParameterID);
            parameter != nullptr && parameter->parameterType == ParameterType::SceneObject)
            runtimeSpawnedObjectParameter = parameter;
}

Ostra::SceneObject* ActionInstantiate::PresentInstance(Ostra::Object* object) const {
    // The static cast needs no second test, since IsLiveSceneObject has just confirmed the type.
    if (IsLiveSceneObject(object)) return static_cast<Ostra::SceneObject*>(object);
    // Identity 0 is no identity: it never names an object of the scene.
    if (constantID == 0) return nullptr;
    const ConstantID* instance = ConstantID::GetComponent(constantID);
    // An inactive object with the right identity does not count as present, so it does not block a
    // new copy.
    if (instance == nullptr || !instance->sceneObject().activeInHierarchy()) return nullptr;
    return &instance->sceneObject();
}

Ostra::SceneObject* ActionInstantiate::MakeCopy(const Ostra::Template& source) const {
    Ostra::SceneObject* copy = source.Instantiate();
    if (copy == nullptr) return nullptr;
    // Replaces whatever name the copy was given on creation. This and the next steps come before
    // placement, which is left to the caller.
    copy->SetName(source.name());
    if (RememberTransform* remember = copy->GetComponent<RememberTransform>()) remember->OnSpawn();
    RefreshNavMeshCollisions();
    return copy;
}

void ActionInstantiate::Spawn(Ostra::Object* object) {
    if (Ostra::SceneObject* present = PresentInstance(object)) {
        const RememberTransform* remember = present->GetComponent<RememberTransform>();
        // All three conditions must hold to refuse. With linkedTemplateID 0 a second copy is
        // turned down, with 7 it is made, and an object without a RememberTransform never blocks
        // one.
        if (remember != nullptr && remember->saveScenePresence && remember->linkedTemplateID == 0) {
            LogWarning(
                object->name() +
                " cannot be instantiated, as it is already present in the scene.  To allow for multiple "
                "instances to be spawned, assign a non-zero value in its Remember Transform component's "
                "'Linked template ConstantID' field.");
            return;
        }
    }
    const auto* source = dynamic_cast<const Ostra::Template*>(object);
    if (source == nullptr) {
        LogWarning(object->name() + " cannot be instantiated, as it is not a template.");
        return;
    }
    Ostra::SceneObject* copy = MakeCopy(*source);
    if (copy == nullptr) return;
    // The template's own placement is the offset from the reference.
    Ostra::Vector3 position = copy->transform().position();
    Ostra::Quaternion rotation = copy->transform().rotation();
    // Position and rotation go in as the copy's own placement and are read back afterwards, so
    // they serve as both input and result.
    ActionLookup::PlaceRelative(positionRelativeTo, true, runtimeRelativeSceneObject.Get(), relativeVector,
                                runtimeVariable, position, rotation);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    // Set last, once the copy is in place. When any earlier return is taken, the parameter keeps
    // its old value.
    if (runtimeSpawnedObjectParameter != nullptr) runtimeSpawnedObjectParameter->SetValue(copy);
}

float ActionInstantiate::Run() {
    Ostra::Object* object = _sceneObject.Get();
    // Null means that AssignValues found no target, and the step then ends without a message of
    // its own.
    if (object == nullptr) return 0.0f;
    switch (invAction) {
    case InvAction::Remove:
        // The cast relies on AssignValues, which in Remove mode keeps only live scene objects.
        // Changing invAction between the two calls would break that.
        if (SceneChanger* changer = KickStarter::sceneChanger())
            changer->ScheduleForDeletion(static_cast<Ostra::SceneObject*>(object));
        break;
    case InvAction::Add:
        Spawn(object);
        break;
    case InvAction::Replace: {
        // Every check in this branch comes before the deletion, so a swap that is refused leaves
        // the old object where it is.
        Ostra::SceneObject* toRemove = runtimeReplaceSceneObject.Get();
        if (toRemove == nullptr) {
            LogWarning("Cannot perform swap because the object to remove was not found in the scene.");
            break;
        }
        // Stricter than Spawn: any present instance stops the swap, whatever its RememberTransform
        // says. A linkedTemplateID of 7 permits a second copy through Add but not through Replace.
        if (PresentInstance(object) != nullptr) {
            Log(object->name() + " won't be instantiated, as it is already present in the scene.");
            break;
        }
        const auto* source = dynamic_cast<const Ostra::Template*>(object);
        if (source == nullptr) {
            LogWarning(object->name() + " cannot be instantiated, as it is not a template.");
            break;
        }
        // Read before the deletion is scheduled, so the copy's placement does not depend on what
        // becomes of the old object. The template's own offset is not added, unlike in Spawn.
        const Ostra::Vector3 position = toRemove->transform().position();
        const Ostra::Quaternion rotation = toRemove->transform().rotation();
        if (SceneChanger* changer = KickStarter::sceneChanger()) changer->ScheduleForDeletion(toRemove);
        if (Ostra::SceneObject* copy = MakeCopy(*source)) {
            copy->transform().SetPosition(position);
            copy->transform().SetRotation(rotation);
        }
        break;
    }
    }
    return 0.0f;
}

// Leaves invAction at its default, Add. It does not set constantID either, and while that is 0
// PresentInstance cannot find earlier copies by identity.
std::shared_ptr<ActionInstantiate> ActionInstantiate::CreateNew_Add(Ostra::Template* templateToAdd) {
    auto action = Action::CreateNew<ActionInstantiate>();
    action->sceneObject = templateToAdd;
    return action;
}

std::shared_ptr<ActionInstantiate> ActionInstantiate::CreateNew_Remove(Ostra::SceneObject* objectToRemove) {
    auto action = Action::CreateNew<ActionInstantiate>();
    action->invAction = InvAction::Remove;
    action->sceneObject = objectToRemove;
    return action;
}

// The two arguments go to separate fields: the template to sceneObject, as for Add, and the object
// giving way to replaceSceneObject.
std::shared_ptr<ActionInstantiate> ActionInstantiate::CreateNew_Replace(Ostra::Template* templateToAdd,
                                                                        Ostra::SceneObject* objectToRemove) {
    auto action = Action::CreateNew<ActionInstantiate>();
    action->invAction = InvAction::Replace;
    action->sceneObject = templateToAdd;
    action->replaceSceneObject = objectToRemove;
    return action;
}

} // namespace Kel
