/*
 * Turns a JSON bundle into Object instances filed by name. LoadFromFile reads the whole file and
 * passes its text to LoadFromText, which runs ReadAsset on each entry and gives up on the bundle
 * at the first malformed one. Entries of an unknown type are skipped, so a bundle can load with
 * fewer assets than its file lists. Lookups go through AssetsNamed, and Unload empties the map
 * they search. The create request does the same load inside its constructor.
 */
#include "platform/AssetBundle.h"

#include "platform/AudioClip.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <variant>

namespace Ostra {

namespace {

using Json = nlohmann::json;

// A field's text; none when it is present but not a text.
std::optional<std::string> TextField(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    // A missing field counts as empty text and is accepted; the null result is kept for a field of
    // the wrong type.
    if (found == entry.end()) return std::string();
    if (!found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A field's whole number; none when it is present but not a whole number that fits an int.
std::optional<int> IntField(const Json& entry, const char* key, int fallback) {
    const auto found = entry.find(key);
    // The fallback covers a missing key only. A value that is present but unusable gives none, so
    // 3000000000, above the int maximum of 2147483647, is refused instead of replaced.
    if (found == entry.end()) return fallback;
    if (found->is_number_integer()) {
        const auto value = found->get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
        return std::nullopt;
    }
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(value);
    }
    // Numbers written with a fraction or exponent end here too, as the parser stores them as
    // floating point: 44100.0 is refused where 44100 is accepted.
    return std::nullopt;
}

// The entry's asset, none for a type this engine does not keep in bundles; an error text for an
// entry that is malformed.
std::variant<std::shared_ptr<Object>, std::string> ReadAsset(const Json& entry) {
    // Three results are possible: an asset, a null pointer for an entry to skip, or a text that
    // makes the caller refuse the bundle.
    if (!entry.is_object()) return std::string("an entry is not an object");
    const std::optional<std::string> name = TextField(entry, "name");
    const std::optional<std::string> type = TextField(entry, "type");
    // Checked before the type, because the later messages quote the name.
    if (!name) return std::string("an asset's name is not a text");
    if (!type) return std::string("the type of '" + *name + "' is not a text");
    if (*type == "AudioClip") {
        // Without "samples" the length is 0, which AudioClip::Create refuses, so that field is in
        // effect required while channels and frequency have usable defaults.
        const std::optional<int> samples = IntField(entry, "samples", 0);
        const std::optional<int> channels = IntField(entry, "channels", 1);
        const std::optional<int> frequency = IntField(entry, "frequency", 44100);
        if (!samples || !channels || !frequency)
            return std::string("the clip '" + *name + "' has a size that is not a whole number in range");
        std::shared_ptr<Object> clip = AudioClip::Create(*name, *samples, *channels, *frequency, false);
        if (!clip) return std::string("the clip '" + *name + "' cannot be made");
        return clip;
    }
    if (*type == "TextAsset") {
        const std::optional<std::string> text = TextField(entry, "text");
        if (!text) return std::string("the text of '" + *name + "' is not a text");
        return std::shared_ptr<Object>(std::make_shared<TextAsset>(*name, *text));
    }
    // A null asset, not an error: a missing "type" also arrives here as empty text and is skipped.
    return std::shared_ptr<Object>();
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogWarning("AssetBundle file '" + path + "' cannot be read.");
        return nullptr;
    }
    std::stringstream content;
    // An empty file leaves the content empty, and LoadFromText then rejects it as not being a
    // bundle.
    content << file.rdbuf();
    return LoadFromText(content.str(), path);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromText(std::string_view text, const std::string& path) {
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value that
    // the next line tests.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    // The order matters: the const operator[] needs an existing key, so contains() must come
    // first.
    if (root.is_discarded() || !root.is_object() || !root.contains("assets") || !root["assets"].is_array()) {
        Debug::LogWarning("AssetBundle file '" + path + "' is not an asset bundle.");
        return nullptr;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // text. "data/ui.bundle" names the bundle "ui.bundle".
    const std::string fileName = path.substr(path.find_last_of('/') + 1);
    auto bundle = std::make_shared<AssetBundle>(fileName);
    for (const Json& entry : root["assets"]) {
        auto read = ReadAsset(entry);
        if (const auto* error = std::get_if<std::string>(&read)) {
            Debug::LogWarning("AssetBundle file '" + path + "' is not an asset bundle: " + *error + ".");
            // Assets read so far are dropped with the local bundle, so callers never get a
            // half-filled one.
            return nullptr;
        }
        // The multimap keeps assets that share a name, in file order. LoadAsset relies on this to
        // find a clip and a text both called "hit" by their type.
        if (auto& asset = std::get<std::shared_ptr<Object>>(read))
            bundle->assets.emplace(asset->name(), asset);
    }
    return bundle;
}

std::vector<std::shared_ptr<Object>> AssetBundle::AssetsNamed(std::string_view assetName) const {
    std::vector<std::shared_ptr<Object>> found;
    // The map's transparent comparison lets the string_view be searched without building a string.
    const auto [first, last] = assets.equal_range(assetName);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

// Names come in the map's sorted order, and one shared by two assets appears twice.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, asset] : assets)
        names.push_back(name);
    return names;
}

void AssetBundle::Unload() {
    // Only the bundle's own references go. Later lookups find nothing, and the flag tells this
    // state apart from a bundle that was empty from the start.
    assets.clear();
    unloaded = true;
}

// The load finishes within the initialiser. done is true after a failure as well, so callers must
// also check assetBundle() for null.
AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path)
    : bundle(AssetBundle::LoadFromFile(path)), done(true) {}

// Blocks the caller until the file has been read and parsed.
std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleFromFileAsync(const std::string& path) {
    return std::make_shared<AssetBundleCreateRequest>(path);
}

} // namespace Ostra
