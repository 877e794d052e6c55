#pragma once

#include "platform/Component.h"

#include <memory>
#include <string_view>

namespace Kel {

class Menu;

// The first hint, kept: opens the document of global variable 11 (adding it to the player's
// documents when asked), closes the hint menu and records "1" in the scene.
class RewardedAds : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RewardedAds"; }
    void ShowRewardedAd();

    // Not used: the document comes from the game-wide value.
    int documentID = 0;
    std::weak_ptr<Menu> mymenu;
    bool addToCollection = false;
};

// The second hint, kept: as the first with global variable 12, recording "2".
class RewardedAds2 : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RewardedAds2"; }
    void ShowRewardedAd2();

    // Not used: the document comes from the game-wide value.
    int documentID = 0;
    std::weak_ptr<Menu> mymenu;
    bool addToCollection = false;
};

} // namespace Kel
