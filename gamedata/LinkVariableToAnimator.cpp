/*
 * Keeps script values in step with component or global variables by answering two events. A
 * download event copies the outside value into the variable, and an upload event copies the
 * variable out again. Enabling a script registers its handlers with the script as owner, and
 * disabling removes them by that same owner. The animator link finds its variable by label within
 * one holder, and that label doubles as the animator parameter name. The example script needs no
 * animator: it matches by variable ID and mirrors a plain integer field.
 */
#include "gamedata/LinkVariableToAnimator.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "gamedata/GVar.h"
#include "gamedata/Variables.h"
#include "platform/Animator.h"
#include "platform/StringUtil.h"

namespace Kel {

// Fills references left unset from the same object's components, so references assigned beforehand
// win. With no holder, no animator, an empty name or no variable of that label, it returns before
// registering, and the script stays idle until it is enabled again.
void LinkVariableToAnimator::OnEnable() {
    if (!variables) variables = GetComponent<Variables>();
    if (!_animator) _animator = GetComponent<Ostra::Animator>();
    Variables* holder = variables.Get();
    if (holder == nullptr || !_animator || sharedVariableName.empty()) return;
    const GVar* variable = nullptr;
    for (const GVar& candidate : holder->vars)
        if (candidate.label == sharedVariableName) {
            variable = &candidate;
            break;
        }
    if (variable == nullptr) return;
    // A wrong link setting is only logged; the handlers below are still registered.
    if (variable->link != VarLink::CustomScript)
        KelDebug::LogWarning(
            "The component variable " + sharedVariableName +
                " must have its 'Link to' field set to 'Custom Script' in order to link it to an "
                "Animator",
            this);
    // The lambdas capture this, so they must not outlive the script; passing this as owner is what
    // lets OnDisable take them out.
    EventManager::OnDownloadVariable.Add([this](GVar* v, Variables* h) { OnDownload(v, h); }, this);
    EventManager::OnUploadVariable.Add([this](GVar* v, Variables* h) { OnUpload(v, h); }, this);
}

void LinkVariableToAnimator::OnDisable() {
    EventManager::OnDownloadVariable.RemoveOwner(this);
    EventManager::OnUploadVariable.RemoveOwner(this);
}

// The events arrive for other variables too, so both handlers filter here first. Comparing the
// holder keeps a variable of the same label on another component from matching. A true result also
// means the animator is set, which the handlers rely on when they dereference it.
bool LinkVariableToAnimator::Concerns(const GVar* variable, const Variables* holder) const {
    return variable != nullptr && holder != nullptr && holder == variables.Get() && _animator &&
           variable->label == sharedVariableName;
}

void LinkVariableToAnimator::OnDownload(GVar* variable, Variables* holder) {
    if (!Concerns(variable, holder)) return;
    Ostra::Animator& animator = *_animator.Get();
    // The variable's type picks the animator getter; types with no case here leave the variable as
    // it is.
    switch (variable->type) {
    case VariableType::Float:
        variable->SetFloatValue(animator.GetFloat(sharedVariableName));
        break;
    case VariableType::Integer:
        variable->SetIntegerValue(animator.GetInteger(sharedVariableName));
        break;
    case VariableType::Boolean:
        variable->SetBooleanValue(animator.GetBool(sharedVariableName));
        break;
    default:
        break;
    }
}

void LinkVariableToAnimator::OnUpload(GVar* variable, Variables* holder) {
    if (!Concerns(variable, holder)) return;
    Ostra::Animator& animator = *_animator.Get();
    switch (variable->type) {
    case VariableType::Float:
        animator.SetFloat(sharedVariableName, variable->floatVal);
        break;
    case VariableType::Integer:
        animator.SetInteger(sharedVariableName, variable->val);
        break;
    case VariableType::Boolean:
        // Booleans are stored in the integer field, where 1 means true and any other number, such
        // as 0 or 2, means false.
        animator.SetBool(sharedVariableName, variable->val == 1);
        break;
    default:
        break;
    }
}

void VariableLinkingExample::OnEnable() {
    EventManager::OnDownloadVariable.Add(
        [this](GVar* variable, Variables*) {
            // The holder argument is ignored, so the ID alone decides the match.
            if (variable == nullptr || variable->id != variableIDToSyncWith) return;
            variable->SetIntegerValue(myCustomInteger);
            KelDebug::Log("DOWNLOADED : " + Ostra::StringUtil::IntToString(myCustomInteger));
        },
        this);
    EventManager::OnUploadVariable.Add(
        [this](GVar* variable, Variables*) {
            if (variable == nullptr || variable->id != variableIDToSyncWith) return;
            // Stores the uploaded number, so the next download hands the same number back unless
            // the script changes it in between.
            myCustomInteger = variable->val;
            KelDebug::Log("UPLOADED : " + Ostra::StringUtil::IntToString(myCustomInteger));
        },
        this);
}

void VariableLinkingExample::OnDisable() {
    EventManager::OnDownloadVariable.RemoveOwner(this);
    EventManager::OnUploadVariable.RemoveOwner(this);
}

} // namespace Kel
