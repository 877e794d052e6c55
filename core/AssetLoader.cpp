/*
 * Keeps a shared cache of action-list assets for look-up by name, and builds ID strings from an
 * object's type and name.
 */
#include "core/AssetLoader.h"

#include "core/Statics.h"

namespace Kel {

namespace {
std::vector<std::shared_ptr<ActionListAsset>>& ActionListAssets() {
    static std::vector<std::shared_ptr<ActionListAsset>> assets;
    return assets;
}
} // namespace

KEL_REGISTER_RESET(&AssetLoader::ResetStatics)

void AssetLoader::ResetStatics() {
    ActionListAssets().clear();
}

std::string AssetLoader::WithoutInstance(const std::string& name) {
    return Ostra::StringUtil::Replace(name, " (Instance)", "");
}

std::string AssetLoader::GetAssetInstanceID(const Ostra::Object* file) {
    if (file == nullptr) return "";
    return WithoutInstance(std::string(file->TypeName()) + file->name());
}

std::shared_ptr<ActionListAsset> AssetLoader::RetrieveActionListAssets(const std::string& name) {
    auto& cache = ActionListAssets();
    // The old cache is passed in and replaced by the result, so the look-up below searches the
    // refreshed list.
    cache = RetrieveAssetFiles(cache, "ActionLists");
    return GetAssetFile(cache, name);
}

void AssetLoader::UnloadAssets() {
    // Cleared first, so the cache's own references are gone when unused assets are unloaded.
    ActionListAssets().clear();
    Ostra::Resources::UnloadUnusedAssets();
}

} // namespace Kel
