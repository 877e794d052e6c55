/*
 * Supplies the shared behaviour of the steps in an action list: default running and skipping, the
 * choice of output, logging, creation by class name and the resolving of values from parameters.
 * An action keeps its outputs in endings; Upgrade fills that list from the older ending fields,
 * and GetNextOutputIndex picks an index into it. The static Assign functions look up a parameter
 * by ID and fall back to the action's own setting when none fits. The check classes at the end
 * work with a pass and fail pair or a configurable number of outputs.
 */
#include "actionlists/Action.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionsManager.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "gamedata/Variables.h"
#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

namespace Kel {

std::string_view ActionCategoryName(ActionCategory category) {
    // The order must match the values of ActionCategory, since the category is used directly as
    // the index: Camera is 1 and so finds the second name.
    static constexpr std::array<std::string_view, 21> names = {
        "ActionList", "Camera", "Character", "Container", "Dialogue",   "Document", "Engine",
        "Hotspot",    "Input",  "Inventory", "Menu",      "Moveable",   "Object",   "Objective",
        "Player",     "Save",   "Scene",     "Sound",     "ThirdParty", "Variable", "Custom"};
    // The unsigned cast turns a negative category into a huge index, so the one upper bound check
    // below catches both ends.
    const auto index = static_cast<std::size_t>(category);
    return index < names.size() ? names[index] : "Custom";
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw name from type_info is used, so a message still has something
    // to show.
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates its result with malloc, so it must be freed here; freeing null after
    // a failure does nothing.
    std::free(demangled);
    const std::size_t separator = name.rfind("::");
    // Skips both colons: in "Kel::Player" the separator is at 3, so the name starts at 5 and gives
    // "Player".
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

Action::Action() : Ostra::Object("Action") {}

// Copies through the concrete type named here, so a derived class needs its own override or its
// clone would be cut down to an Action.
std::shared_ptr<Action> Action::Clone() const {
    return std::make_shared<Action>(*this);
}

// The outputs, the older ending fields and the run state are not visited here. The texts go
// through ActionFields::Text, which accepts a null string and turns it into an empty one.
void Action::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("id", id);
    ActionFields::Enum(visitor, "category", category);
    ActionFields::Text(visitor, "title", title);
    ActionFields::Text(visitor, "description", description);
    visitor.Field("isDisplayed", isDisplayed);
    visitor.Field("showComment", showComment);
    ActionFields::Text(visitor, "comment", comment);
    visitor.Field("willWait", willWait);
    visitor.Field("isEnabled", isEnabled);
    visitor.Field("isAssetFile", isAssetFile);
    visitor.Field("isMarked", isMarked);
    visitor.Field("isBreakPoint", isBreakPoint);
}

namespace {
std::vector<std::string>& LibraryNames() {
    // A local static is built on first use. The registration macro calls Register while globals
    // are being initialised, in no fixed order between source files, so a plain global might not
    // exist yet.
    static std::vector<std::string> names;
    return names;
}
} // namespace

// The constant true gives the registration macro a value to initialise its variable with, which is
// what triggers the call. A name registered twice is listed twice.
bool ActionLibrary::Register(std::string className) {
    LibraryNames().push_back(std::move(className));
    return true;
}

const std::vector<std::string>& ActionLibrary::ClassNames() {
    return LibraryNames();
}

namespace {

// Packs one set of the older ending fields into an output, so that Action and ActionCheck convert
// theirs in the same way.
ActionEnd LegacyOutput(ResultAction result, int skip, const std::weak_ptr<Action>& skipActual,
                       const Ostra::Ref<Cutscene>& cutscene, const std::shared_ptr<ActionListAsset>& asset) {
    ActionEnd output;
    output.resultAction = result;
    output.skipAction = skip;
    output.skipActionActual = skipActual;
    output.linkedCutscene = cutscene;
    output.linkedAsset = asset;
    return output;
}

} // namespace

void Action::Upgrade() {
    // Outputs that are already present win over the older fields. The marker also stops a second
    // conversion if the outputs are cleared after the first.
    if (skipAction == upgradedSkipAction || !endings.empty()) return;
    endings.push_back(LegacyOutput(endAction, skipAction, skipActionActual, linkedCutscene, linkedAsset));
    skipAction = upgradedSkipAction;
}

float Action::Run() {
    return 0.0f;
}

// Running once is enough for an action that finishes in a single call. One that waits between
// calls must override this to reach its end state at once.
void Action::Skip() {
    Run();
}

// Without outputs the result is -1, which is no valid index; otherwise it is the first output,
// however many there are.
int Action::GetNextOutputIndex() {
    return endings.empty() ? -1 : 0;
}

void Action::AssignParentList(ActionList*) {}

// Forwards to the version without parameters, so an action that has no use for them can override
// just that one.
void Action::AssignValues(std::vector<ActionParameter>*) {
    AssignValues();
}

void Action::AssignValues() {}

// Clears the running flag only. The last output stays until ResetLastResult, so resetting an
// action does not forget which way it went.
void Action::Reset(ActionList*) {
    isRunning = false;
}

void Action::SetLastResult(int index) {
    lastRunOutput = index;
}

void Action::SetOutputs(const std::vector<ActionEnd>& actionEnds) {
    // All given outputs are stored even when there are too many: three outputs on an action with
    // one socket are kept, and the warning is the only effect.
    endings = actionEnds;
    const int count = static_cast<int>(actionEnds.size());
    if (count > NumSockets())
        LogWarning("Ending mismatch - setting " + std::to_string(count) + " outputs for Action, but only " +
                   std::to_string(NumSockets()) + " are supported");
}

void Action::SetOutput(const ActionEnd& actionEnd) {
    SetOutputs({actionEnd});
}

ActionEnd Action::GenerateStopActionEnd() {
    return ActionEnd(true);
}

void Action::Log(std::string_view message, const Ostra::Object* context) const {
    KelDebug::Log(message, runningList.Get(), this, context);
}

void Action::LogWarning(std::string_view message, const Ostra::Object* context) const {
    KelDebug::LogWarning(message, runningList.Get(), this, context);
}

void Action::LogError(std::string_view message, const Ostra::Object* context) const {
    KelDebug::LogError(message, runningList.Get(), this, context);
}

void Action::PrintComment(ActionList* actionList, ActionListAsset* actionListAsset) {
    // Whether comments are wanted is not tested here: showComment is left to the caller.
    if (actionList == nullptr || comment.empty()) return;
    // Parameter tokens can be filled in only when the list uses parameters; otherwise the
    // conversion gets null.
    std::vector<ActionParameter>* parameters =
        actionList->useParameters ? actionList->ActiveParameters() : nullptr;
    std::string text = KelGame::ConvertTokens(comment, 0, nullptr, parameters);
    std::string label;
    // The catalogue supplies the label when there is one; the fallback builds it from category and
    // title, such as "Dialogue: Play speech".
    if (const auto catalogue = KickStarter::actionsManager())
        label = catalogue->GetActionTypeLabel(this);
    else
        label = std::string(ActionCategoryName(Category())) + ": " + Title();
    // With index 3 and a list named Intro, the added line reads "(From Action '(3) Dialogue: Play
    // speech' in ActionList 'Intro')".
    text += "\n(From Action '(" + std::to_string(actionList->RunningIndexOf(this)) + ") " + label;
    if (actionListAsset != nullptr)
        text += "' in ActionList asset '" + actionListAsset->name() + "')";
    else
        text += "' in ActionList '" + actionList->sceneObject().name() + "')";
    // The asset is preferred as the context of the log line. The casts give both branches the
    // common base type that the conditional operator needs.
    KelDebug::Log(text, actionListAsset != nullptr ? static_cast<const Ostra::Object*>(actionListAsset)
                                                   : static_cast<const Ostra::Object*>(actionList));
}

std::shared_ptr<Action> Action::CreateNew(std::string_view className) {
    if (className.empty()) return nullptr;
    std::string fullName(className);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "Foo" becomes "Kel.Foo", while "Kel.Foo" is left alone.
    if (fullName.rfind(classPrefix, 0) != 0) fullName = std::string(classPrefix) + fullName;
    std::unique_ptr<Action> made = Ostra::TypeRegistry<Action>::Create(fullName);
    return made ? std::shared_ptr<Action>(std::move(made)) : nullptr;
}

// A negative ID means that no parameter is chosen, and the first match wins if IDs repeat. The
// result points into the vector, so it must not be kept across changes that move or remove its
// elements.
ActionParameter* Action::GetParameterWithID(std::vector<ActionParameter>* parameters, int id) {
    if (parameters == nullptr || id < 0) return nullptr;
    for (ActionParameter& parameter : *parameters)
        if (parameter.ID == id) return &parameter;
    return nullptr;
}

namespace {

// Treats a missing parameter and one of the wrong type alike, which lets the callers fall back to
// their field with a single null check.
ActionParameter* ParameterOfType(std::vector<ActionParameter>* parameters, int id, ParameterType type) {
    ActionParameter* parameter = Action::GetParameterWithID(parameters, id);
    return parameter != nullptr && parameter->parameterType == type ? parameter : nullptr;
}

} // namespace

std::string Action::AssignString(std::vector<ActionParameter>* parameters, int parameterID,
                                 const std::string& field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::String);
    return parameter != nullptr ? parameter->stringValue : field;
}

BoolValue Action::AssignBoolean(std::vector<ActionParameter>* parameters, int parameterID, BoolValue field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::Boolean);
    if (parameter == nullptr) return field;
    // Booleans are held in intValue, and only 1 counts as true: 0, 2 and -1 all give False.
    return parameter->intValue == 1 ? BoolValue::True : BoolValue::False;
}

int Action::AssignInteger(std::vector<ActionParameter>* parameters, int parameterID, int field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::Integer);
    return parameter != nullptr ? parameter->intValue : field;
}

float Action::AssignFloat(std::vector<ActionParameter>* parameters, int parameterID, float field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::Float);
    return parameter != nullptr ? parameter->floatValue : field;
}

Ostra::Vector3 Action::AssignVector3(std::vector<ActionParameter>* parameters, int parameterID,
                                     Ostra::Vector3 field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::Vector3);
    return parameter != nullptr ? parameter->vector3Value : field;
}

int Action::AssignVariableID(std::vector<ActionParameter>* parameters, int parameterID, int field) {
    // Two types are accepted here, so the type test is written out instead of using
    // ParameterOfType.
    const ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
    if (parameter != nullptr && (parameter->parameterType == ParameterType::GlobalVariable ||
                                 parameter->parameterType == ParameterType::LocalVariable))
        return parameter->intValue;
    return field;
}

Ostra::SceneObject* Action::VariablesOwner(const ActionParameter& parameter) {
    Variables* variables = parameter.variables.Get();
    return variables != nullptr ? &variables->sceneObject() : nullptr;
}

Variables* Action::AssignVariablesComponent(std::vector<ActionParameter>* parameters, int parameterID,
                                            Variables* field) {
    const ActionParameter* parameter =
        ParameterOfType(parameters, parameterID, ParameterType::ComponentVariable);
    // Once a parameter fits, its reference is the answer even when it is null; the field is not
    // tried then.
    return parameter != nullptr ? parameter->variables.Get() : field;
}

int Action::AssignInvItemID(std::vector<ActionParameter>* parameters, int parameterID, int field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::InventoryItem);
    return parameter != nullptr ? parameter->intValue : field;
}

int Action::AssignDocumentID(std::vector<ActionParameter>* parameters, int parameterID, int field) {
    const ActionParameter* parameter = ParameterOfType(parameters, parameterID, ParameterType::Document);
    return parameter != nullptr ? parameter->intValue : field;
}

GVar* Action::AssignVariable(std::vector<ActionParameter>* parameters, int parameterID, GVar* field) {
    const ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
    return parameter != nullptr ? parameter->GetVariable() : field;
}

Player* Action::AssignPlayer(int playerID, std::vector<ActionParameter>* parameters, int playerParameterID) {
    // From here on the ID may come from an integer parameter, so the tests below apply to the
    // resolved value and not to the one passed in.
    playerID = AssignInteger(parameters, playerParameterID, playerID);
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow && playerID >= 0) {
        PlayerTemplate* playerTemplate = settings->GetPlayerTemplate(playerID);
        if (playerTemplate == nullptr) {
            KelDebug::LogWarning("No Player template found with ID = " + std::to_string(playerID));
            return nullptr;
        }
        // The template only confirms that the ID is known; the result must be a Player object that
        // exists now. With ID 2 and no such object, the result is null and not the current player.
        for (Player* player : Ostra::FindObjectsOfType<Player>())
            if (player->ID() == playerTemplate->ID) return player;
        return nullptr;
    }
    // Reached when switching is not allowed, when there are no settings or when the ID is
    // negative, as with -1: the current player is used.
    return KickStarter::player();
}

namespace {

Ostra::SceneObject* ObjectWithConstantID(int constantID) {
    // Zero stands for no constant ID, so the lookup is skipped.
    if (constantID == 0) return nullptr;
    ConstantID* found = ConstantID::GetComponent(constantID);
    return found != nullptr ? &found->sceneObject() : nullptr;
}

} // namespace

Ostra::SceneObject* Action::AssignFile(std::vector<ActionParameter>* parameters, int parameterID,
                                       int constantID, Ostra::SceneObject* field) {
    ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
    // A variables parameter with no component falls back to the field directly, without trying the
    // action's constant ID.
    if (parameter != nullptr && parameter->parameterType == ParameterType::ComponentVariable)
        return parameter->variables ? &parameter->variables->sceneObject() : field;
    if (parameter != nullptr && parameter->parameterType == ParameterType::SceneObject) {
        // The constant ID goes first, then the direct reference. A parameter of this type never
        // reaches the action's own constant ID below.
        if (Ostra::SceneObject* found = ObjectWithConstantID(parameter->intValue)) return found;
        // The parameter's value overrides the action's own setting; that is only the fallback.
        if (Ostra::SceneObject* object = parameter->sceneObject.Get()) return object;
        return field;
    }
    // Reached with no parameter or with one of another type, so the action's own settings decide.
    if (Ostra::SceneObject* found = ObjectWithConstantID(constantID)) return found;
    return field;
}

Ostra::Transform* Action::AssignFile(std::vector<ActionParameter>* parameters, int parameterID,
                                     int constantID, Ostra::Transform* field) {
    // Works on the owning object so that the scene object overload applies its order of lookups,
    // then converts the result back to a transform.
    Ostra::SceneObject* fieldObject = field != nullptr ? &field->sceneObject() : nullptr;
    Ostra::SceneObject* object = AssignFile(parameters, parameterID, constantID, fieldObject);
    return object != nullptr ? &object->transform() : nullptr;
}

Ostra::Collider* Action::AssignFile(std::vector<ActionParameter>* parameters, int parameterID, int constantID,
                                    Ostra::Collider* field) {
    // Naming the template argument selects the component template; without it the call would
    // resolve to this same overload and recurse. Missing components are not logged.
    return AssignFile<Ostra::Collider>(parameters, parameterID, constantID, field, false);
}

Ostra::SceneObject* Action::AssignFile(int constantID, Ostra::SceneObject* field) {
    if (Ostra::SceneObject* found = ObjectWithConstantID(constantID)) return found;
    return field;
}

// Checks

std::shared_ptr<Action> ActionCheck::Clone() const {
    return std::make_shared<ActionCheck>(*this);
}

void ActionCheck::Upgrade() {
    // The pass side's index alone marks the whole pair as converted; the base class's skipAction
    // is not used for it.
    if (skipActionTrue == upgradedSkipAction || !endings.empty()) return;
    // Pass must be added before fail, because GetNextOutputIndex returns 0 for pass and 1 for
    // fail.
    endings.push_back(LegacyOutput(resultActionTrue, skipActionTrue, skipActionTrueActual, linkedCutsceneTrue,
                                   linkedAssetTrue));
    endings.push_back(LegacyOutput(resultActionFail, skipActionFail, skipActionFailActual, linkedCutsceneFail,
                                   linkedAssetFail));
    skipActionTrue = upgradedSkipAction;
}

// Evaluates the condition on each call and does not look at endings, so the index is 0 or 1 even
// when there are no outputs.
int ActionCheck::GetNextOutputIndex() {
    return CheckCondition() ? 0 : 1;
}

// A check that does not override this always takes the fail output.
bool ActionCheck::CheckCondition() {
    return false;
}

void ActionCheck::SetOutputs(const ActionEnd& actionEndOnPass, const ActionEnd& actionEndOnFail) {
    endings = {actionEndOnPass, actionEndOnFail};
}

std::shared_ptr<Action> ActionCheckMultiple::Clone() const {
    return std::make_shared<ActionCheckMultiple>(*this);
}

// The socket count is saved as a setting because NumSockets reports it, and SetOutputs warns by
// it: with 4 sockets, a fifth output is the first to cause a warning.
void ActionCheckMultiple::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("numSockets", numSockets);
}

} // namespace Kel
