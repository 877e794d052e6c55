/*
 * Writes a new value into one Global, Local or Component variable, with the variable's own type
 * deciding which entered value and which method apply. AssignParentList finds the local variables,
 * AssignValues then takes parameter values and resolves the target, and Run or Skip passes that
 * target to SetVariable, so the calls must come in that order. Run and Skip differ only in the
 * doSkip flag, which keeps an increase from being counted twice when a cutscene is skipped after
 * the action has run. Numbers rely on the variable's backup for this, while texts and vectors rely
 * on addedThisRun. The static factories at the end build actions that still need both assignment
 * steps before they can run.
 */
#include "actions/ActionVarSet.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionListManager.h"
#include "actions/FiniteFloatParameter.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/MenuInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Animator.h"
#include "platform/Random.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVarSet, "ActionVarSet")

std::string ActionVarSet::Description() const {
    return "Sets the value of both Global and Local Variables, as declared in the Variables Manager. "
           "Integers can "
           "be set to absolute, incremented or assigned a random value. Strings can also be set to the value "
           "of a "
           "MenuInput element, while Integers, Booleans and Floats can also be set to the value of a Animo "
           "parameter. When setting Integers and Floats, you can also opt to type in a forumla (e.g. 2 + 3 "
           "*4), "
           "which can also include tokens of the form [var:ID] to denote the value of a Variable, where ID "
           "is the "
           "unique number given to a Variable in the Variables Manager.";
}

// Hands the authored fields to the visitor, base class first. The runtime fields, localVariables
// and addedThisRun are left out because the assignment steps or the run itself fill them in.
void ActionVarSet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "setVarMethod", setVarMethod);
    ActionFields::Enum(visitor, "setVarMethodString", setVarMethodString);
    ActionFields::Enum(visitor, "setVarMethodIntBool", setVarMethodIntBool);
    ActionFields::Enum(visitor, "setVarMethodVector", setVarMethodVector);
    visitor.Field("parameterID", parameterID);
    visitor.Field("variableID", variableID);
    visitor.Field("variableNumber", variableNumber);
    visitor.Field("setParameterID", setParameterID);
    visitor.Field("slotNumber", slotNumber);
    visitor.Field("slotNumberParameterID", slotNumberParameterID);
    visitor.Field("slotAccountsForOffset", slotAccountsForOffset);
    visitor.Field("intValue", intValue);
    visitor.Field("floatValue", floatValue);
    ActionFields::Enum(visitor, "boolValue", boolValue);
    ActionFields::Text(visitor, "stringValue", stringValue);
    ActionFields::Text(visitor, "formula", formula);
    ActionFields::Vector(visitor, "vector3Value", vector3Value);
    ActionFields::Object(visitor, "sceneObjectValue", sceneObjectValue);
    ActionFields::Object(visitor, "ostraObjectValue", ostraObjectValue);
    visitor.Field("lineID", lineID);
    ActionFields::Enum(visitor, "location", location);
    ActionFields::Text(visitor, "menuName", menuName);
    ActionFields::Text(visitor, "elementName", elementName);
    ActionFields::Object(visitor, "animator", animator);
    ActionFields::Text(visitor, "parameterName", parameterName);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
}

// Must come before AssignValues, which uses localVariables both to resolve a Local target and to
// convert the tokens in the formula.
void ActionVarSet::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

// Parameter values are written over the entered fields themselves, with the current field passed
// in as the fallback. The target variable is resolved last and may come out null, which Run and
// Skip both check for.
void ActionVarSet::AssignValues(std::vector<ActionParameter>* parameters) {
    // One setParameterID feeds the value fields of every type. The type of the variable is not
    // consulted here, so all of them are assigned and SetVariable later picks the one that
    // matches.
    intValue = AssignInteger(parameters, setParameterID, intValue);
    boolValue = AssignBoolean(parameters, setParameterID, boolValue);
    floatValue = AssignFiniteFloat(*this, parameters, setParameterID, floatValue);
    vector3Value = AssignVector3(parameters, setParameterID, vector3Value);
    // The text goes through two token passes. This one has the parameters but no local variables;
    // ReplaceTokens makes the second when the action runs, with the local variables but no
    // parameters.
    runtimeStringValue = KelGame::ConvertTokens(AssignString(parameters, setParameterID, stringValue),
                                                Options::GetLanguage(), nullptr, parameters);
    formula = AssignString(parameters, setParameterID, formula);
    slotNumber = AssignInteger(parameters, slotNumberParameterID, slotNumber);
    runtimeSceneObjectValue =
        VariableTargets::SceneObjectFrom(parameters, setParameterID, sceneObjectValue.Get());
    runtimeOstraObjectValue = AssignObject<Ostra::Object>(parameters, setParameterID, ostraObjectValue.Get());

    // Has to be set before the next statement, since Resolve takes this component to look the
    // variable up in, and SetVariable later hands the same component to Upload.
    runtimeVariables =
        VariableTargets::Component(location, parameters, parameterID, variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(location, variableID, parameters, parameterID,
                                               localVariables.Get(), isAssetFile, runtimeVariables.Get());
    // Converted with both local variables and parameters while the parameters are at hand. The
    // Integer case reads this text, whereas the PopUp and Float cases convert formula when they
    // run.
    runtimeFormula =
        KelGame::ConvertTokens(formula, Options::GetLanguage(), localVariables.Get(), parameters);
}

// Does its work in one call and returns zero, so there is no second pass as in an action that
// waits. An unresolved variable makes it a no-op.
float ActionVarSet::Run() {
    if (runtimeVariable != nullptr) SetVariable(*runtimeVariable, false);
    return 0.0f;
}

// Takes the same path as Run, but with doSkip set, so that an increase which Run may already have
// made is not added again.
void ActionVarSet::Skip() {
    if (runtimeVariable != nullptr) SetVariable(*runtimeVariable, true);
}

// Has no parameters to offer, because they are only passed to AssignValues. Tokens that depend on
// them must be converted there.
std::string ActionVarSet::ReplaceTokens(const std::string& text) const {
    return KelGame::ConvertTokens(text, Options::GetLanguage(), localVariables.Get(), nullptr);
}

int ActionVarSet::IntegerFormula(const std::string& text) const {
    const double result = KelGame::CalculateFormula(text);
    // This test has to precede the clamp: a NaN would pass through std::clamp unchanged, and
    // converting it to int is undefined.
    if (!std::isfinite(result)) {
        LogWarning("Cannot compute formula: " + text);
        return 0;
    }
    // Beyond the integer range the value saturates rather than wrapping.
    const double clamped =
        std::clamp(std::trunc(result), static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    // The cast is well defined because the value now lies within the int range, whose limits a
    // double holds exactly. A result of 2.9 gives 2, -2.9 gives -2, and 3000000000 gives
    // 2147483647.
    return static_cast<int>(clamped);
}

// Shared by the Integer and PopUp cases. The meaning of value depends on setVarMethod: an amount
// to add, the bound for a random number, or the final value. Take a variable backed up at 10 and
// an increase of 5: Run makes it 15, and a skip afterwards first restores 10 and so ends at 15
// again, not 20.
void ActionVarSet::SetInteger(GVar& variable, int value, bool doSkip) {
    // Values are backed up when a skippable cutscene begins, so a skip does not add twice.
    if (doSkip && setVarMethod == SetVarMethod::IncreaseByValue) variable.RestoreBackupValue();
    if (setVarMethod == SetVarMethod::SetAsRandom) {
        value = Ostra::Random::Range(0, value);
    } else if (setVarMethod == SetVarMethod::IncreaseByValue) {
        // Added in 64 bits because int overflow is undefined. 2147483647 plus 5 is held as
        // 2147483652 and then clamped back to 2147483647.
        const std::int64_t sum = static_cast<std::int64_t>(variable.IntegerValue()) + value;
        value = static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    variable.SetIntegerValue(value);
    // Renews the backup so that the next skipped increase builds on this result. Two skipped
    // increases of 5 from 10 give 15 and then 20; with the old backup, the second would restore 10
    // and end at 15.
    if (doSkip) variable.BackupValue();
}

// Gets its text in one of two ways: a MenuInput gives its contents directly, while any other
// element is prepared for display and asked for the label of a slot. A missing element gives an
// empty text and a warning, and the variable is still set to that empty text.
std::string ActionVarSet::MenuElementText() const {
    MenuElement* element = PlayerMenus::GetElementWithName(menuName, elementName);
    if (element == nullptr) {
        LogWarning("Could not find MenuInput '" + elementName + "' in Menu '" + menuName + "'");
        return "";
    }
    const int language = Options::GetLanguage();
    if (const auto* input = dynamic_cast<MenuInput*>(element)) {
        std::string contents = input->GetContents();
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        // Without a RuntimeLanguages object the contents are returned in their stored order.
        if (languages != nullptr && languages->LanguageReadsRightToLeft(language)) {
            // Reversed by characters, not bytes, so that multi-byte characters stay whole.
            std::vector<std::string> characters;
            for (std::size_t i = 0; i < contents.size();) {
                // Each piece starts with one byte and takes in the UTF-8 continuation bytes after
                // it, those whose top two bits are 10. The bytes 61 C3 A9 split into 61 and C3 A9,
                // and come out as C3 A9 61. The length starts at 1, so the loop always advances,
                // even on a stray continuation byte.
                std::size_t length = 1;
                while (i + length < contents.size() &&
                       (static_cast<unsigned char>(contents[i + length]) & 0xC0) == 0x80)
                    ++length;
                characters.push_back(contents.substr(i, length));
                i += length;
            }
            contents.clear();
            for (auto it = characters.rbegin(); it != characters.rend(); ++it)
                contents += *it;
        }
        return contents;
    }
    // The order matters from here on: the menu is recalculated first, then the element is prepared
    // for the slot, and only then is its label read.
    if (Menu* menu = PlayerMenus::GetMenuWithName(menuName)) menu->Recalculate();
    // With slotAccountsForOffset set, the element's offset is taken off the entered number: slot 5
    // with an offset of 2 reads slot 3. Otherwise slot 5 is read as it stands.
    const int slot = slotNumber - (slotAccountsForOffset ? element->GetOffset() : 0);
    element->PreDisplay(slot, language, false);
    return element->GetLabel(slot, language);
}

// Chooses by the variable's type, stores the value, then uploads it and announces the change
// whichever case ran. The animator choice is looked at only for Boolean, Integer and Float, so it
// has no effect on the other types.
void ActionVarSet::SetVariable(GVar& variable, bool doSkip) {
    const bool fromAnimator = setVarMethodIntBool == SetVarMethodIntBool::SetAsAnimoParameter;
    Ostra::Animator* source = animator.Get();
    // When the animator is absent or no parameter is named, the cases below use false, 0 or 0.0
    // instead of the entered value.
    const bool canReadAnimator = source != nullptr && !parameterName.empty();
    switch (variable.type) {
    case VariableType::Boolean:
        if (fromAnimator)
            variable.SetBooleanValue(canReadAnimator && source->GetBool(parameterName));
        else
            variable.SetBooleanValue(boolValue == BoolValue::True);
        break;
    case VariableType::Integer: {
        int value = intValue;
        if (fromAnimator) {
            value = 0;
            if (canReadAnimator) {
                value = source->GetInteger(parameterName);
                // Makes SetInteger store the animator's number as it is, instead of adding it or
                // using it as a random bound. The Float case does the same for its own steps
                // further down.
                setVarMethod = SetVarMethod::SetValue;
            }
        } else if (setVarMethod == SetVarMethod::Formula) {
            value = IntegerFormula(runtimeFormula);
        }
        SetInteger(variable, value, doSkip);
        break;
    }
    case VariableType::PopUp: {
        // An entered value is held to the indices 0 to count - 1. With 4 values, 9 becomes 3 and
        // -1 becomes 0. With none, the upper limit is -1 and the outer max still gives 0. For a
        // random choice the count itself is passed on as the bound.
        const int count = variable.GetNumPopUpValues();
        int value = 0;
        if (setVarMethod == SetVarMethod::SetAsRandom)
            value = count;
        else if (setVarMethod == SetVarMethod::Formula)
            value = IntegerFormula(ReplaceTokens(formula));
        else
            value = std::max(0, std::min(intValue, count - 1));
        SetInteger(variable, value, doSkip);
        break;
    }
    case VariableType::Float: {
        float value = floatValue;
        if (fromAnimator) {
            value = 0.0f;
            if (canReadAnimator) {
                value = source->GetFloat(parameterName);
                setVarMethod = SetVarMethod::SetValue;
            }
        } else if (setVarMethod == SetVarMethod::Formula) {
            const std::string text = ReplaceTokens(formula);
            const double result = KelGame::CalculateFormula(text);
            value = static_cast<float>(result);
            // Tested after narrowing to float, because a result such as 1e300 is finite as a
            // double but too large for a float.
            if (!std::isfinite(value)) {
                LogWarning("Cannot compute formula: " + text);
                value = 0.0f;
            }
        }
        // Restoring must come before FloatValue is read below, or a skip after a run would add to
        // the already increased number. From a backup of 1.5 with an increase of 0.5, run and skip
        // together give 2.0.
        if (doSkip && setVarMethod == SetVarMethod::IncreaseByValue) variable.RestoreBackupValue();
        if (setVarMethod == SetVarMethod::SetAsRandom)
            value = Ostra::Random::Range(0.0f, value);
        else if (setVarMethod == SetVarMethod::IncreaseByValue)
            value += variable.FloatValue();
        variable.SetFloatValue(value);
        if (doSkip) variable.BackupValue();
        break;
    }
    case VariableType::String:
        if (setVarMethodString == SetVarMethodString::CombinedWithOtherString) {
            // When the addition is refused the text is left alone, but the upload and the change
            // notice after the switch still take place.
            if (AppliesAddition(doSkip))
                variable.SetStringValue(variable.TextValue() + ReplaceTokens(stringValue), lineID);
        } else if (setVarMethodString == SetVarMethodString::SetAsMenuElementText) {
            variable.SetStringValue(MenuElementText(), lineID);
        } else {
            // Second token pass, this time with the local variables, over the text that
            // AssignValues prepared with the parameters.
            variable.SetStringValue(ReplaceTokens(runtimeStringValue), lineID);
        }
        break;
    case VariableType::Vector3:
        if (setVarMethodVector != SetVarMethodVector::IncreaseByValue)
            variable.SetVector3Value(vector3Value);
        else if (AppliesAddition(doSkip))
            variable.SetVector3Value(variable.Vector3Value() + vector3Value);
        break;
    case VariableType::SceneObject:
        variable.SetSceneObjectValue(runtimeSceneObjectValue.Get());
        break;
    case VariableType::OstraObject:
        variable.SetOstraObjectValue(runtimeOstraObjectValue.Get());
        break;
    }
    // Comes after the switch so that the newly stored value is the one uploaded. The component is
    // the one AssignValues resolved, not the authored reference.
    variable.Upload(location, runtimeVariables.Get());
    if (ActionListManager* manager = KickStarter::actionListManager()) manager->VariableChanged();
}

// Answers and records at once, so it must be called just once for each addition. A run always gets
// true. A skip gets true if nothing was added since the last reset, and false if the run got there
// first.
bool ActionVarSet::AppliesAddition(bool doSkip) {
    // Texts and vectors keep no backup to replay an addition from: a skip of the run that added
    // leaves the value as that run made it.
    const bool applies = !doSkip || !addedThisRun;
    addedThisRun = true;
    return applies;
}

// Starts a new run of the list as far as additions are concerned. If the flag stayed set, a skip
// in a later run that had not yet reached this action would leave its addition out.
void ActionVarSet::ResetLastResult() {
    addedThisRun = false;
    Action::ResetLastResult();
}

// There is a single translatable text, so the index is ignored here and in GetTranslationID.
std::string ActionVarSet::GetTranslatableString(int) const {
    return stringValue;
}

// The same ID is passed to SetStringValue with the text, whichever string method is used.
int ActionVarSet::GetTranslationID(int) const {
    return lineID;
}

// Common body of the factories. It fills in only authored fields; runtimeVariable stays null, and
// Run does nothing, until AssignValues has resolved it.
template <class T>
std::shared_ptr<ActionVarSet> ActionVarSet::Make(VariableLocation location, Variables* variables,
                                                 int variableID, T newValue) {
    auto action = Action::CreateNew<ActionVarSet>();
    action->location = location;
    action->variables = variables;
    action->variableID = variableID;
    SetEnteredValue(*action, newValue);
    return action;
}

// Defines the Global, Local and Component factory for one value type. Only the Component form
// passes a Variables object; the others pass null. A type added here also needs its three
// declarations in the class.
#define KEL_VAR_SET_FACTORIES(Type)                                                                          \
    std::shared_ptr<ActionVarSet> ActionVarSet::CreateNew_Global(int variableID, Type newValue) {            \
        return Make(VariableLocation::Global, nullptr, variableID, newValue);                                \
    }                                                                                                        \
    std::shared_ptr<ActionVarSet> ActionVarSet::CreateNew_Local(int variableID, Type newValue) {             \
        return Make(VariableLocation::Local, nullptr, variableID, newValue);                                 \
    }                                                                                                        \
    std::shared_ptr<ActionVarSet> ActionVarSet::CreateNew_Component(Variables* variables, int variableID,    \
                                                                    Type newValue) {                         \
        return Make(VariableLocation::Component, variables, variableID, newValue);                           \
    }
// Six types with three factories each make 18 functions. The macro is undefined afterwards to keep
// it local to this spot.
KEL_VAR_SET_FACTORIES(int)
KEL_VAR_SET_FACTORIES(float)
KEL_VAR_SET_FACTORIES(bool)
KEL_VAR_SET_FACTORIES(Ostra::Vector3)
KEL_VAR_SET_FACTORIES(const std::string&)
KEL_VAR_SET_FACTORIES(const char*)
#undef KEL_VAR_SET_FACTORIES

} // namespace Kel
