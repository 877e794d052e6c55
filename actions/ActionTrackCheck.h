/*
 * Keeps the settings of a track check next to the runtime references that AssignValues derives
 * from them. The method field decides which settings count: checkPosition, condition and
 * errorMargin for a position test, snapID for a region test. The object and the optional track
 * matter to both.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class DragTrack;
class Moveable_Drag;

// PositionValue compares a number with checkPosition; WithinTrackRegion looks up the region whose
// id equals snapID.
enum class TrackCheckMethod { PositionValue = 0, WithinTrackRegion = 1 };

// How far a draggable is along its track, or whether it is inside one of the track's regions.
class ActionTrackCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionTrackCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTrackCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Moveable; }
    std::string Title() const override { return "Check track position"; }
    std::string Description() const override {
        return "Queries how far a Draggable object is along its track.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionTrackCheck> CreateNew(Moveable_Drag* dragObject, float trackPosition,
                                                       IntCondition condition = IntCondition::EqualTo,
                                                       float errorMargin = 0.05f);
    static std::shared_ptr<ActionTrackCheck> CreateNew(Moveable_Drag* dragObject, int trackRegionID);

    Ostra::Ref<Moveable_Drag> dragObject;
    int dragConstantID = 0;
    int dragParameterID = -1;
    // While this is null, CheckCondition answers false.
    Ostra::Ref<Moveable_Drag> runtimeDragObject;
    // Optional: the track the object must be on.
    Ostra::Ref<DragTrack> dragTrack;
    int dragTrackConstantID = 0;
    int dragTrackParameterID = -1;
    // Null means that no particular track is demanded.
    Ostra::Ref<DragTrack> runtimeDragTrack;
    // 0 to 1 along the track.
    float checkPosition = 0.0f;
    int checkPositionParameterID = -1;
    // Distance allowed on either side of checkPosition by EqualTo and NotEqualTo: 0.05 around 0.5
    // spans 0.45 to 0.55.
    float errorMargin = 0.05f;
    IntCondition condition = IntCondition::EqualTo;
    int snapID = 0;
    int snapParameterID = -1;
    TrackCheckMethod method = TrackCheckMethod::PositionValue;
};

} // namespace Kel
