#pragma once

#include "core/SettingsManager.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace Kel {

class _Camera;

enum class PlayerStartActiveOption { NoLimit = 0, ActivePlayerOnly = 1, InactivePlayersOnly = 2 };

// A point where the player enters a scene, chosen by the scene the player came from.
class PlayerStart : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerStart"; }

    // The start is meant for arrivals from the player's previous scene.
    bool MatchesPreviousScene(int playerID) const;
    // Places the current player here, with the offset kept by the scene changer.
    void PlacePlayerAt();
    void SetCameraOnStart();
    int GetPlayerPreviousSceneIndex(int playerID) const;
    std::string GetPlayerPreviousSceneName(int playerID) const;
    // The facing of a player placed here: in a 2D scene the start's turn about Z.
    float ForwardAngle() const;

    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int previousScene = 0;
    std::string previousSceneName;
    bool fadeInOnStart = false;
    float fadeSpeed = 0.5f;
    // The game camera made active when the player starts here, or none.
    Ostra::Ref<_Camera> cameraOnStart;
    std::vector<int> playerIDs;
    bool limitByPlayer = false;
    PlayerStartActiveOption limitByActive = PlayerStartActiveOption::NoLimit;
    Ostra::Ref<Ostra::SceneObject> playerOb;
};

} // namespace Kel
