/*
 * Pairs the chosen track and region ID with runtime copies, which AssignValues fills and Run
 * reads.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class DragTrack;

// Enables or disables one of a track's snap regions.
class ActionTrackRegion : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTrackRegion"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTrackRegion>(*this); }
    ActionCategory Category() const override { return ActionCategory::Moveable; }
    std::string Title() const override { return "Toggle track region"; }
    std::string Description() const override { return "Enables or disables a Track region"; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    // Returns 0 on each path, so there is no waiting phase.
    float Run() override;

    static std::shared_ptr<ActionTrackRegion> CreateNew(DragTrack* _track, int _regionID, bool _enable);

    Ostra::Ref<DragTrack> track;
    int trackConstantID = 0;
    int trackRegionID = 0;
    int trackRegionParameterID = -1;
    Ostra::Ref<DragTrack> runtimeTrack;
    // The state to set, not a toggle: running twice with the same value leaves the region as it
    // was after the first run.
    bool enable = false;

private:
    // Holds the outcome of AssignValues; Run uses this and not trackRegionID, so a change to
    // trackRegionID needs another AssignValues to take effect.
    int runtimeTrackRegionID = 0;
};

} // namespace Kel
