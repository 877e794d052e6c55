#include "actionlists/RuntimeActionList.h"

#include "actionlists/ActionListAssetManager.h"
#include "core/KickStarter.h"

namespace Kel {

void RuntimeActionList::DownloadActions(ActionListAsset* actionListAsset, Conversation*, int, bool, bool,
                                        bool) {
    source = actionListAsset;
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
        manager->AddToList(this, source);
}

} // namespace Kel
