#include "platform/AssetBundle.h"

#include "platform/AudioClip.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Ostra {

namespace {

std::shared_ptr<Object> ReadAsset(const nlohmann::json& entry) {
    const std::string name = entry.value("name", "");
    const std::string type = entry.value("type", "");
    if (type == "AudioClip")
        return AudioClip::Create(name, entry.value("samples", 0), entry.value("channels", 1),
                                 entry.value("frequency", 44100), false);
    if (type == "TextAsset") return std::make_shared<TextAsset>(name, entry.value("text", ""));
    return nullptr;
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogWarning("AssetBundle file '" + path + "' cannot be read.");
        return nullptr;
    }
    std::stringstream content;
    content << file.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(content.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("assets") || !root["assets"].is_array()) {
        Debug::LogWarning("AssetBundle file '" + path + "' is not an asset bundle.");
        return nullptr;
    }
    const std::string fileName = path.substr(path.find_last_of('/') + 1);
    auto bundle = std::make_shared<AssetBundle>(fileName);
    for (const nlohmann::json& entry : root["assets"]) {
        if (!entry.is_object()) continue;
        if (std::shared_ptr<Object> asset = ReadAsset(entry)) bundle->assets.emplace(asset->name(), asset);
    }
    return bundle;
}

std::vector<std::shared_ptr<Object>> AssetBundle::AssetsNamed(std::string_view assetName) const {
    std::vector<std::shared_ptr<Object>> found;
    const auto [first, last] = assets.equal_range(assetName);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, asset] : assets)
        names.push_back(name);
    return names;
}

void AssetBundle::Unload() {
    assets.clear();
    unloaded = true;
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path)
    : bundle(AssetBundle::LoadFromFile(path)), done(true) {}

std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleFromFileAsync(const std::string& path) {
    return std::make_shared<AssetBundleCreateRequest>(path);
}

} // namespace Ostra
