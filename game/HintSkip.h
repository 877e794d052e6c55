#pragma once

#include "platform/Component.h"

#include <memory>
#include <string_view>

namespace Kel {

class Menu;

// The hint menu's skip: runs the puzzle's skip cutscene, closes the hint menu and opens the
// episode's inventory menu, unlocked.
class HintSkip : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.HintSkip"; }
    void ShowHint3();

    std::weak_ptr<Menu> mymenu;
    std::weak_ptr<Menu> myinventory;
};

// The same skip, offered beside the kept hints.
class RewardedAdsSkip : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RewardedAdsSkip"; }
    void ShowRewardedAd3();

    std::weak_ptr<Menu> mymenu;
    std::weak_ptr<Menu> myinventory;
};

} // namespace Kel
