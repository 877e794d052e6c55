/*
 * Declares an action with two routes, chosen by moveToCurrentScene: into the current scene, or
 * into another one given by name or number. The scene fields matter just for the second route,
 * where chooseSceneBy decides which of them is read.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/SettingsManager.h"
#include "persistence/PlayerData.h"

#include <memory>
#include <string>

namespace Kel {

class PlayerStart;

// Moves the recorded position of a player that is not being controlled.
class ActionPlayerTeleportInactive : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionPlayerTeleportInactive"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionPlayerTeleportInactive>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Player; }
    std::string Title() const override { return "Teleport inactive"; }
    std::string Description() const override {
        return "Moves the recorded position of an inactive Player to the current scene.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionPlayerTeleportInactive> CreateNew(int playerID, PlayerStart* newPlayerStart,
                                                                   Ostra::Object* newCamera = nullptr);

    int playerID = 0;
    int playerIDParameterID = -1;
    Ostra::Ref<PlayerStart> newTransform;
    // Serves twice: it helps AssignValues to find the start point, and it is what Run hands over
    // when the target is another scene.
    int newTransformConstantID = 0;
    int newTransformParameterID = -1;
    // Filled by AssignValues, so that must come before Run; it is not among the fields that
    // VisitFields passes on.
    Ostra::Ref<PlayerStart> runtimePlayerStart;
    bool moveToCurrentScene = true;
    TeleportPlayerStartMethod teleportPlayerStartMethod = TeleportPlayerStartMethod::SceneDefault;
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    std::string newSceneName;
    int newSceneIndex = 0;
};

} // namespace Kel
