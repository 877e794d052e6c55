/*
 * Declares a scene-category action whose stored settings sit beside a separate runtime marker
 * reference, so a marker resolved for one run has its own place. Clone copies the whole object, so
 * settings and runtime state are duplicated together.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

class Marker;

// Moves the player back to the scene visited before this one.
class ActionSceneSwitchPrevious : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSceneSwitchPrevious"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionSceneSwitchPrevious>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string Title() const override { return "Switch previous"; }
    std::string Description() const override;
    // The socket count follows the setting: one way onward when only preloading, none otherwise,
    // so it can change whenever onlyPreload is edited.
    int NumSockets() const override { return onlyPreload ? 1 : 0; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionSceneSwitchPrevious> CreateNew(bool overlayCurrentScreen = false);

    bool useActivePlayer = false;
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    bool relativePosition = false;
    Ostra::Ref<Marker> relativeMarker;
    Ostra::Ref<Marker> runtimeRelativeMarker;
    int relativeMarkerID = 0;
    int relativeMarkerParameterID = -1;
};

} // namespace Kel
