/*
 * Holds the settings for two kinds of change to a follower, picked by tintMapMethod, along with
 * the follower and map found for one run. A switch of map reads followDefault and the newTintMap
 * fields; a change of intensity reads newIntensity, isInstant and timeToChange.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class FollowTintMap;
class TintMap;

enum class TintMapMethod { ChangeTintMap = 0, ChangeIntensity = 1 };

// Changes which tint map an object follows, or how strongly it is tinted.
class ActionTintMap : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTintMap"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTintMap>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Change Tint map"; }
    std::string Description() const override {
        return "Changes which Tint map a Follow Tint Map component uses, and the intensity of the effect.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionTintMap> CreateNew_ChangeTintMap(FollowTintMap* followTintMap,
                                                                  TintMap* newTintMap);
    static std::shared_ptr<ActionTintMap> CreateNew_ChangeIntensity(FollowTintMap* followTintMap,
                                                                    float newIntensity,
                                                                    float transitionTime = 0.0f,
                                                                    bool waitUntilFinish = false);

    // Makes AssignValues use playerID and playerParameterID and pass over the followTintMap
    // fields.
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Ostra::Ref<FollowTintMap> followTintMap;
    int followTintMapConstantID = 0;
    int followTintMapParameterID = -1;
    Ostra::Ref<FollowTintMap> runtimeFollowTintMap;
    TintMapMethod tintMapMethod = TintMapMethod::ChangeTintMap;
    float newIntensity = 1.0f;
    bool isInstant = true;
    // Used only when isInstant is false; AssignValues raises a negative value to zero.
    float timeToChange = 0.0f;
    // Wins over newTintMap, which is then neither looked up nor applied.
    bool followDefault = false;
    Ostra::Ref<TintMap> newTintMap;
    int newTintMapConstantID = 0;
    int newTintMapParameterID = -1;
    // Set again by each AssignValues; if it is null when a map is needed, Run warns and leaves the
    // follower as it was.
    Ostra::Ref<TintMap> runtimeNewTintMap;
};

} // namespace Kel
