#pragma once

#include "core/SettingsManager.h"
#include "platform/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Template;
}

namespace Kel {

class Player;
class PlayerData;

// One entry of the settings' player list: the template to copy, the player's ID, whether it is
// the default player, and where it starts.
class PlayerTemplate {
public:
    PlayerTemplate() = default;
    // A new entry with the first ID of 0 or more that is not among the given ones.
    explicit PlayerTemplate(const std::vector<int>& idArray);
    PlayerTemplate(std::shared_ptr<Ostra::Template> playerOb, int ID, bool isDefault);

    // The first player with this ID in the loaded scenes; else, when asked, one spawned from the
    // template; else none.
    Player* GetSceneInstance(bool spawnIfNotPresent);
    // The instance (spawned when absent), made the current player when asked; it then loads the
    // save system's record for this ID when there is one. None without a template.
    Player* SpawnInScene(bool makeActivePlayer);
    // The same, moved into the given (sub-)scene and not made current.
    Player* SpawnInScene(Ostra::Scene scene);
    void RemoveFromScene();
    // Puts the record at the player's starting scene and start.
    void SetInitialPosition(PlayerData& playerData) const;

    // -1 and "" for the default player, who starts wherever the game starts.
    int StartingSceneIndex() const;
    void SetStartingSceneIndex(int value);
    std::string StartingSceneName() const;
    void SetStartingSceneName(const std::string& value);

    // The template whose root carries the player's component.
    std::shared_ptr<Ostra::Template> playerOb;
    int ID = 0;
    bool isDefault = false;
    int startingSceneIndex = 0;
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    std::string startingSceneName;
    bool useSceneDefaultPlayerStart = true;
    int startingPlayerStartID = 0;

private:
    void LoadRecord(Player& instance) const;
};

} // namespace Kel
