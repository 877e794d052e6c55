/*
 * Shows a hint through the shared hint menu code, then records which one was taken, even if no
 * document was opened.
 */
#include "game/RewardedAds.h"

#include "game/GameValues.h"
#include "game/HintMenu.h"

namespace Kel {

void RewardedAds::ShowRewardedAd() {
    mymenu = HintMenu::ShowHint(GameValues::firstHintDocumentVar, addToCollection);
    HintMenu::RecordHint("1");
}

void RewardedAds2::ShowRewardedAd2() {
    mymenu = HintMenu::ShowHint(GameValues::secondHintDocumentVar, addToCollection);
    HintMenu::RecordHint("2");
}

} // namespace Kel
