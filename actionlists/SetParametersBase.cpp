/*
 * Writes preset values into the parameters of action lists and assets. Three components listen for
 * a trigger, hotspot or inventory event, check that it concerns the target they are set up for,
 * and pass the matching list or asset to AssignParameterValues. That method picks a preset set by
 * index and decides which copy of the parameters receives it, and BulkAssignParameterValues does
 * the writing by position. Each component adds its handler in OnEnable and removes it in
 * OnDisable.
 */
#include "actionlists/SetParametersBase.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/Kel_Trigger.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/Variables.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "platform/SceneObject.h"

#include <memory>
#include <optional>

namespace Kel {

// Index 0 is the initial set and later sets start at 1. With two later sets, index 2 returns the
// second of them, while 3 is out of range and falls back to the initial set, as negative values
// do.
const GUIData& SetParametersBase::GetFromParameters(int index) const {
    if (index <= 0) return initialGUIData;
    const auto successive = static_cast<std::size_t>(index - 1);
    if (successive >= successiveGUIData.size()) return initialGUIData;
    return successiveGUIData[successive];
}

// There are three possible targets: the list's own parameters for an in-scene source, the asset's
// runtime parameters when values are synced, and otherwise the list's own parameters for its
// asset. The two flags passed on tell these cases apart, which matters for scene objects.
void SetParametersBase::AssignParameterValues(ActionList* list, int index) const {
    if (list == nullptr) return;
    const std::vector<ActionParameter>& presets = GetFromParameters(index).fromParameters;
    if (list->source == ActionListSource::InScene) {
        if (list->useParameters) BulkAssignParameterValues(list->parameters, presets, false, false);
        return;
    }
    if (!list->assetFile || list->assetFile->DefaultParameters().empty()) return;
    if (list->syncParamValues) {
        if (std::vector<ActionParameter>* runtime = list->assetFile->GetParameters())
            BulkAssignParameterValues(*runtime, presets, true, true);
    } else {
        BulkAssignParameterValues(list->parameters, presets, true, false);
    }
}

// With no list involved, the values go straight into the asset's runtime parameters, where later
// runs that read them will find them too.
void SetParametersBase::AssignParameterValues(ActionListAsset* asset, int index) const {
    if (asset == nullptr || asset->DefaultParameters().empty()) return;
    if (std::vector<ActionParameter>* runtime = asset->GetParameters())
        BulkAssignParameterValues(*runtime, GetFromParameters(index).fromParameters, true, true);
}

// The pointers stay owned elsewhere, and an asset used by several presets appears once for each
// use.
std::vector<ActionListAsset*> SetParametersBase::GetReferencedActionListAssets() const {
    std::vector<ActionListAsset*> assets;
    auto collect = [&assets](const GUIData& data) {
        for (const ActionParameter& preset : data.fromParameters)
            if (preset.parameterType == ParameterType::OstraObject && preset.objectValue)
                if (auto* asset = dynamic_cast<ActionListAsset*>(preset.objectValue.Get()))
                    assets.push_back(asset);
    };
    collect(initialGUIData);
    for (const GUIData& data : successiveGUIData)
        collect(data);
    return assets;
}

// The result takes its order and length from the external parameters, which lets presets be
// matched by position later. With external IDs 3 and 5 and local IDs 5 and 7, it holds a new entry
// for 3 and the local entry for 5; 7 is dropped.
GUIData SetParametersBase::SyncLists(const std::vector<ActionParameter>& externalParameters,
                                     const GUIData& guiData) {
    GUIData synced;
    for (const ActionParameter& external : externalParameters) {
        std::optional<std::size_t> match;
        for (std::size_t i = 0; i < guiData.fromParameters.size() && !match; ++i)
            if (guiData.fromParameters[i].ID == external.ID) match = i;
        if (!match) {
            synced.fromParameters.emplace_back(external, true);
            synced.parameterIDs.push_back(-1);
            continue;
        }
        ActionParameter local = guiData.fromParameters[*match];
        // The external side decides the type, so a local entry whose type is out of date is
        // corrected while its values are kept.
        local.parameterType = external.parameterType;
        synced.fromParameters.push_back(std::move(local));
        // The ID list may be shorter than the presets; a missing ID becomes -1, as for a new
        // entry.
        synced.parameterIDs.push_back(*match < guiData.parameterIDs.size() ? guiData.parameterIDs[*match]
                                                                           : -1);
    }
    return synced;
}

void SetParametersBase::BulkAssignParameterValues(std::vector<ActionParameter>& targets,
                                                  const std::vector<ActionParameter>& presets,
                                                  bool sendingToAsset, bool isAssetFile) {
    // Pairs are formed by position and IDs are not compared, so both lists must be in the same
    // order. With three targets and two presets, the third target keeps its value.
    for (std::size_t i = 0; i < targets.size() && i < presets.size(); ++i) {
        ActionParameter& target = targets[i];
        const ActionParameter& preset = presets[i];
        // The target's type, not the preset's, chooses which preset field is read.
        switch (target.parameterType) {
        case ParameterType::SceneObject: {
            target.sceneObjectParameterReferences = preset.sceneObjectParameterReferences;
            Ostra::SceneObject* object = preset.sceneObject.Get();
            // An in-scene target can hold the object directly; without one, the preset's integer
            // is stored instead.
            if (!sendingToAsset) {
                if (object != nullptr)
                    target.SetValue(object);
                else
                    target.SetValue(preset.intValue);
            } else if ((sendingToAsset && !isAssetFile) ||
                       preset.sceneObjectParameterReferences ==
                           SceneObjectParameterReferences::ReferenceSceneInstance) {
                // Reached for a list's own copy of asset parameters, or for the asset itself when
                // the preset refers to a scene instance. The object is sent together with its
                // constant ID.
                if (object == nullptr) {
                    target.SetValue(preset.intValue);
                } else {
                    const ConstantID* id = object->GetComponent<ConstantID>();
                    if (id == nullptr)
                        KelDebug::LogWarning(object->name() + " requires a ConstantID script component!",
                                             object);
                    // Without the component the object is still assigned, with 0 as its ID.
                    target.SetValue(object, id != nullptr ? id->constantID : 0);
                }
            } else if (object != nullptr) {
                // Here the asset itself is the target and the preset does not refer to a scene
                // instance, so no ID is sent. An empty object leaves the target as it was.
                target.SetValue(object);
            }
            break;
        }
        case ParameterType::String:
            target.SetValue(preset.stringValue);
            break;
        case ParameterType::Float:
            target.SetValue(preset.floatValue);
            break;
        case ParameterType::OstraObject:
            target.SetValue(preset.objectValue.Get());
            break;
        case ParameterType::Vector3:
            target.SetValue(preset.vector3Value);
            break;
        case ParameterType::ComponentVariable: {
            Variables* variables = preset.variables.Get();
            // When the direct reference is empty, the component is looked up by its constant ID; 0
            // means there is none to look for. The result may still be null and is passed on as
            // such.
            if (variables == nullptr && preset.constantID != 0)
                variables = ConstantID::GetComponent<Variables>(preset.constantID);
            target.SetValue(variables, preset.intValue);
            break;
        }
        default:
            // The remaining types are all stored through the integer value.
            target.SetValue(preset.intValue);
            break;
        }
    }
}

void SetTriggerParameters::OnEnable() {
    // Remembered so that OnRunTrigger can tell this object's first trigger from others beside it.
    ownTrigger = GetComponent<Kel_Trigger>();
    EventManager::OnRunTrigger.Add(
        [this](Kel_Trigger* trigger, Ostra::SceneObject* object) { OnRunTrigger(trigger, object); }, this);
}

void SetTriggerParameters::OnDisable() {
    EventManager::OnRunTrigger.RemoveOwner(this);
}

void SetTriggerParameters::OnRunTrigger(Kel_Trigger* trigger, Ostra::SceneObject*) {
    // The event is shared by all triggers, so one on another scene object is ignored, as is one
    // that does not run an asset with parameters.
    if (trigger == nullptr || trigger->source != ActionListSource::AssetFile || !trigger->assetFile ||
        trigger->assetFile->DefaultParameters().empty() || &trigger->sceneObject() != &sceneObject())
        return;
    // Another trigger on the same object is accepted only if its asset has as many parameters as
    // the own trigger's asset. With 2 against 3, the presets would not line up by position.
    if (trigger != ownTrigger.Get() && ownTrigger && ownTrigger->assetFile &&
        ownTrigger->assetFile->DefaultParameters().size() != trigger->assetFile->DefaultParameters().size())
        return;
    AssignParameterValues(trigger, 0);
}

namespace {

// Whether the button sits at the index of the buttons.
bool IsButtonAt(const std::vector<std::shared_ptr<Button>>& buttons, int index, const Button* button) {
    // Compares addresses, so an equal but separate button does not match. An index outside the
    // list gives false.
    return index >= 0 && static_cast<std::size_t>(index) < buttons.size() &&
           buttons[static_cast<std::size_t>(index)].get() == button;
}

} // namespace

void SetInteractionParameters::OnEnable() {
    EventManager::OnHotspotInteract.Add(
        [this](Hotspot* interacted, Button* button) { OnHotspotInteract(interacted, button); }, this);
}

void SetInteractionParameters::OnDisable() {
    EventManager::OnHotspotInteract.RemoveOwner(this);
}

// The button must be the very one chosen by type and index, and the hotspot must currently provide
// that kind of interaction. The index plays no part for Examine and UnhandledInventory, which have
// a single button each.
bool SetInteractionParameters::IsConfiguredButton(const Hotspot& target, const Button* button) const {
    switch (interactionType) {
    case InteractionType::Use:
        return target.provideUseInteraction && IsButtonAt(target.useButtons, buttonIndex, button);
    case InteractionType::Examine:
        return target.provideLookInteraction && target.lookButton.get() == button;
    case InteractionType::Inventory:
        return target.provideInvInteraction && IsButtonAt(target.invButtons, buttonIndex, button);
    case InteractionType::UnhandledInventory:
        return target.provideUnhandledInvInteraction && target.unhandledInvButton.get() == button;
    }
    return false;
}

void SetInteractionParameters::OnHotspotInteract(Hotspot* interacted, Button* button) {
    // The button check comes before IsConfiguredButton because a null button would equal an empty
    // lookButton or unhandledInvButton.
    if (interacted == nullptr || interacted != hotspot.Get() || button == nullptr) return;
    if (!IsConfiguredButton(*interacted, button)) return;
    // The source picks the overload: an asset gets its runtime parameters changed, an in-scene
    // list its own. Either may be null, which AssignParameterValues ignores.
    if (interacted->interactionSource == InteractionSource::AssetFile)
        AssignParameterValues(button->assetFile.get(), 0);
    else if (interacted->interactionSource == InteractionSource::InScene)
        AssignParameterValues(button->interaction.Get(), 0);
}

void SetInventoryInteractionParameters::OnEnable() {
    EventManager::OnInventoryInteract_Alt.Add(
        [this](InvInstance* invInstance, int iconID) { OnInventoryInteract(invInstance, iconID); }, this);
}

void SetInventoryInteractionParameters::OnDisable() {
    EventManager::OnInventoryInteract_Alt.RemoveOwner(this);
}

void SetInventoryInteractionParameters::OnInventoryInteract(InvInstance* invInstance, int iconID) {
    if (!InvInstance::IsValid(invInstance) || invInstance->ItemID() != itemID) return;
    const InvItem* item = invInstance->GetInvItem();
    const auto settings = KickStarter::settingsManager();
    std::shared_ptr<ActionListAsset> target;
    // With multiple interactions outside context-sensitive mode, cursorIndex picks the interaction
    // and interactionType is not consulted. Otherwise the item's own examine or use list is the
    // target.
    if (settings && settings->interactionMethod != Kel_InteractionMethod::ContextSensitive &&
        settings->InventoryInteractionsRule() == InventoryInteractions::Multiple) {
        const std::vector<InvInteraction>& interactions = invInstance->Interactions();
        // The index is set up in advance, and the item may have fewer interactions than it
        // expects.
        if (cursorIndex < 0 || static_cast<std::size_t>(cursorIndex) >= interactions.size()) return;
        const InvInteraction& interaction = interactions[static_cast<std::size_t>(cursorIndex)];
        // The event reports whichever icon was used, so it must be the one belonging to the chosen
        // interaction.
        if (interaction.icon.id != iconID) return;
        target = interaction.actionList;
    } else if (interactionType == InteractionType::Examine) {
        const auto cursorManager = KickStarter::cursorManager();
        // Examining is recognised by the look cursor's icon, so without a cursor manager it cannot
        // be confirmed.
        if (!cursorManager || iconID != cursorManager->lookCursor_ID) return;
        target = item->lookActionList;
    } else if (iconID == 0) {
        target = item->useActionList;
    }
    // The target may be empty, for example when a Use setup receives icon 5; the call then returns
    // without writing anything.
    AssignParameterValues(target.get(), 0);
}

} // namespace Kel
