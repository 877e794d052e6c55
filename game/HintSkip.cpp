/*
 * Forwards both skip buttons to HintMenu::Skip; each keeps its own inventory pointer between
 * presses.
 */
#include "game/HintSkip.h"

#include "game/HintMenu.h"

namespace Kel {

void HintSkip::ShowHint3() {
    mymenu = HintMenu::Skip(myinventory);
}

void RewardedAdsSkip::ShowRewardedAd3() {
    mymenu = HintMenu::Skip(myinventory);
}

} // namespace Kel
