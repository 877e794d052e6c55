#pragma once

#include "platform/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// A file of named assets loaded at run time. The file is JSON: {"assets": [{"name": ...,
// "type": "AudioClip", "samples": n, "channels": n, "frequency": n} or {"name": ..., "type":
// "TextAsset", "text": ...}, ...]}.
class AssetBundle : public Object {
public:
    using Object::Object;
    std::string_view TypeName() const override { return "Ostra.AssetBundle"; }

    // None, with a warning, when the file is missing or not a bundle: whatever is wrong in it
    // (a field of the wrong type, a number out of range) refuses the whole bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // The same for a bundle's text; `fileName` names the bundle and the warning's file.
    static std::shared_ptr<AssetBundle> LoadFromText(std::string_view text, const std::string& fileName);

    // The first asset of that name whose type fits; none when there is none or after Unload.
    template <class T> std::shared_ptr<T> LoadAsset(std::string_view assetName) const {
        for (const auto& asset : AssetsNamed(assetName))
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        return nullptr;
    }
    std::vector<std::string> GetAllAssetNames() const;
    // The bundle lets go of its assets; what was loaded from it lives on only where it is held.
    void Unload();
    bool isUnloaded() const { return unloaded; }

private:
    std::vector<std::shared_ptr<Object>> AssetsNamed(std::string_view assetName) const;

    std::multimap<std::string, std::shared_ptr<Object>, std::less<>> assets;
    bool unloaded = false;
};

// A bundle load in progress.
class AssetBundleCreateRequest {
public:
    explicit AssetBundleCreateRequest(std::string path);
    bool isDone() const { return done; }
    // None when loading failed.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle; }

private:
    std::shared_ptr<AssetBundle> bundle;
    bool done = false;
};

// The headless engine reads the file at once; the request is done when made.
std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleFromFileAsync(const std::string& path);

} // namespace Ostra
