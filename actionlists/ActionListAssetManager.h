#pragma once

#include "actionlists/RuntimeActionList.h"
#include "platform/Component.h"
#include <vector>

namespace Kel {

class ActionListAsset;

// The registry of running action-list assets.
class ActionListAssetManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ActionListAssetManager"; }

    // Records a running copy of an asset.
    void AddToList(RuntimeActionList* runtimeList, ActionListAsset* asset);
    // The running copies of the asset.
    int GetNumInstances(const ActionListAsset* asset) const;
    void DrawStatus() {} // Its lines in the debug window.

private:
    struct Entry {
        Ostra::Ref<RuntimeActionList> runtimeList;
        const ActionListAsset* asset;
    };
    std::vector<Entry> activeLists;
};

} // namespace Kel
