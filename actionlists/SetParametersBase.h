#pragma once

#include "actionlists/ActionParameter.h"
#include "platform/Component.h"

#include <vector>

namespace Ostra {
class SceneObject;
}

namespace Kel {

class ActionList;
class ActionListAsset;
class Button;
class Hotspot;
class InvInstance;
class Kel_Trigger;

// The preset values of one run: one per parameter of the target list, in its order, and for
// each the ID of a parameter of the setter's own list it is copied from, or -1.
struct GUIData {
    GUIData() = default;
    GUIData(std::vector<ActionParameter> fromParameters, std::vector<int> parameterIDs)
        : fromParameters(std::move(fromParameters)), parameterIDs(std::move(parameterIDs)) {}

    std::vector<ActionParameter> fromParameters;
    std::vector<int> parameterIDs;
};

// A scene component that gives a list's parameters preset values before it runs.
class SetParametersBase : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SetParametersBase"; }

    // Run 0 (and below) takes the initial presets, run n the successive set n - 1.
    const GUIData& GetFromParameters(int index) const;
    void AssignParameterValues(ActionList* list, int index) const;
    void AssignParameterValues(ActionListAsset* asset, int index) const;
    virtual std::vector<ActionListAsset*> GetReferencedActionListAssets() const;

    // The presets rebuilt to the layout of the target's parameters: one per target parameter, in
    // its order, the preset of the same ID when there is one (its type brought to the target's),
    // else the target's own value, copied from no parameter.
    static GUIData SyncLists(const std::vector<ActionParameter>& externalParameters, const GUIData& guiData);
    // Each target parameter takes the value of the preset at the same place.
    static void BulkAssignParameterValues(std::vector<ActionParameter>& targets,
                                          const std::vector<ActionParameter>& presets, bool sendingToAsset,
                                          bool isAssetFile);

    GUIData initialGUIData;
    std::vector<GUIData> successiveGUIData;
};

// Gives the parameters of its own trigger's asset their presets each time the trigger fires.
class SetTriggerParameters : public SetParametersBase {
public:
    std::string_view TypeName() const override { return "Kel.SetTriggerParameters"; }

    void OnEnable() override;
    void OnDisable() override;

    Ostra::Ref<Kel_Trigger> ownTrigger;

private:
    void OnRunTrigger(Kel_Trigger* trigger, Ostra::SceneObject* collidingObject);
};

// Gives the parameters of one of a hotspot's interactions their presets each time it is used.
class SetInteractionParameters : public SetParametersBase {
public:
    enum class InteractionType { Use = 0, Examine = 1, Inventory = 2, UnhandledInventory = 3 };

    std::string_view TypeName() const override { return "Kel.SetInteractionParameters"; }

    void OnEnable() override;
    void OnDisable() override;

    Ostra::Ref<Hotspot> hotspot;
    InteractionType interactionType = InteractionType::Use;
    int buttonIndex = 0;

private:
    void OnHotspotInteract(Hotspot* interactedHotspot, Button* button);
    // Whether the button is the configured interaction of the hotspot.
    bool IsConfiguredButton(const Hotspot& target, const Button* button) const;
};

// Gives the parameters of one of an item's interactions their presets each time it is used.
class SetInventoryInteractionParameters : public SetParametersBase {
public:
    enum class InteractionType { Use = 0, Examine = 1 };

    std::string_view TypeName() const override { return "Kel.SetInventoryInteractionParameters"; }

    void OnEnable() override;
    void OnDisable() override;

    int itemID = 0;
    int cursorIndex = 0;
    InteractionType interactionType = InteractionType::Use;

private:
    void OnInventoryInteract(InvInstance* invInstance, int iconID);
};

} // namespace Kel
