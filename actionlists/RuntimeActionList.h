#pragma once

#include "actionlists/ActionList.h"

namespace Kel {

class ActionListAsset;
class Conversation;

// The running copy of an action-list asset.
class RuntimeActionList : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeActionList"; }

    // Takes the asset as its source and records itself with the asset manager as a running copy.
    void DownloadActions(ActionListAsset* actionListAsset, Conversation* endConversation, int i, bool doSkip,
                         bool addToSkipQueue, bool dontRun);

    ActionListAsset* assetSource() const { return source; }

private:
    ActionListAsset* source = nullptr;
};

} // namespace Kel
