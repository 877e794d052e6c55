/*
 * Finds assets by path in one list kept by the Engine, reads text files on demand, and builds
 * object trees from templates. Load searches the list first and turns to the disk only when no
 * entry fits; a file that was read joins the list, so the next request finds it there. The
 * fromFile flag on each entry separates the two kinds: unloading touches file entries alone, and
 * folder listings leave them out. Templates are ordinary entries whose builder runs at each
 * Instantiate, between the Engine's begin and end of deferred activation.
 */
#include "platform/Resources.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <fstream>
#include <sstream>

namespace Ostra {

namespace {

std::string LeafName(const std::string& path) {
    // "ui/icons/star" gives "star"; a path without a slash is returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Resource paths are relative names; anything that could leave the resources root is refused.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const auto end = path.find('/', start);
        const auto part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Compares whole parts, so "a/../b" and "a//b" are refused while a name such as "a..b"
        // passes.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

} // namespace

SceneObject* Template::Instantiate(Transform* parent) const {
    Engine& e = Engine::Instance();
    // Holds activation back until the root has its parent and the builder has finished, so
    // callbacks meet a complete tree. Each begin needs its matching end.
    e.BeginDeferredActivation();
    SceneObject* root = e.NewObject(name() + "(Clone)", e.CurrentSceneHandle());
    if (parent != nullptr) root->transform().SetParent(parent, false);
    if (build) build(*root);
    e.EndDeferredActivation();
    // Callbacks run by the end of deferral may destroy the new object, in which case the caller
    // gets null.
    return root->IsAlive() ? root : nullptr;
}

SceneObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) const {
    Engine& e = Engine::Instance();
    e.BeginDeferredActivation();
    SceneObject* root = e.NewObject(name() + "(Clone)", e.CurrentSceneHandle());
    if (parent != nullptr) root->transform().SetParent(parent, false);
    if (build) build(*root);
    // Set after the parenting and the builder, so these values replace any root pose the builder
    // chose, and before activation ends, so callbacks already see them.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    e.EndDeferredActivation();
    return root->IsAlive() ? root : nullptr;
}

void Resources::Add(std::string path, std::shared_ptr<Object> asset) {
    if (!asset) return;
    // Only an unnamed asset takes the last part of its path as its name; a name already set is
    // kept.
    if (asset->name().empty()) asset->SetName(LeafName(path));
    // Paths may repeat: nothing is replaced, and lookups meet the earlier entry first. The false
    // marks the entry as registered, which exempts it from unloading.
    Engine::Instance().assets.push_back({std::move(path), std::move(asset), false});
}

std::shared_ptr<Template> Resources::AddTemplate(std::string path, Template::Builder builder) {
    auto t = std::make_shared<Template>(LeafName(path), std::move(builder));
    Add(std::move(path), t);
    return t;
}

std::shared_ptr<Object> Resources::Load(std::string_view path) {
    auto candidates = LoadCandidates(path);
    if (!candidates.empty()) return candidates.front();
    return LoadTextFile(path);
}

// Returns every match, not just the first, because assets of different types may share a path and
// the typed Load picks among them.
std::vector<std::shared_ptr<Object>> Resources::LoadCandidates(std::string_view path) {
    std::vector<std::shared_ptr<Object>> result;
    for (const auto& entry : Engine::Instance().assets)
        if (entry.path == path) result.push_back(entry.asset);
    return result;
}

std::shared_ptr<Object> Resources::FindByInstanceID(int instanceID) {
    for (const auto& entry : Engine::Instance().assets)
        if (entry.asset && entry.asset->GetInstanceID() == instanceID) return entry.asset;
    return nullptr;
}

std::vector<std::shared_ptr<Object>> Resources::AssetsUnder(std::string_view folder) {
    std::vector<std::shared_ptr<Object>> result;
    std::string prefix(folder);
    // The closing slash keeps "ui" from matching "uikit/button". An empty folder stays empty and
    // matches every path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const auto& entry : Engine::Instance().assets)
        if (!entry.fromFile && (prefix.empty() || entry.path.starts_with(prefix)))
            result.push_back(entry.asset);
    return result;
}

std::shared_ptr<TextAsset> Resources::LoadTextFile(std::string_view path) {
    if (!IsSafeRelativePath(path)) return nullptr;
    const std::filesystem::path base =
        Engine::Instance().resourcesRoot / std::filesystem::path(std::string(path));
    std::error_code ec;
    const auto folder = base.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return nullptr;
    std::filesystem::path found;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (!item.is_regular_file(ec)) continue;
        // The request carries no extension: "notes/intro" matches intro.txt, but not intro.v2.txt,
        // whose stem is "intro.v2", nor a file named just intro.
        if (item.path().stem() == base.filename() && item.path().has_extension()) {
            // Directory order is unspecified, so the smallest path wins: intro.json is taken
            // before intro.txt on any run.
            if (found.empty() || item.path() < found) found = item.path();
        }
    }
    if (found.empty()) return nullptr;
    // Binary mode keeps the bytes as stored, with no line-ending translation.
    std::ifstream in(found, std::ios::binary);
    if (!in) {
        Debug::LogError("Could not read the resource file '" + found.string() + "'.");
        return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    auto asset = std::make_shared<TextAsset>(LeafName(std::string(path)), content.str());
    // Stored under the requested path, without the extension, so that a later Load with the same
    // path matches it.
    Engine::Instance().assets.push_back({std::string(path), asset, true});
    return asset;
}

bool Resources::UnloadAsset(const Object* asset) {
    auto& list = Engine::Instance().assets;
    const auto before = list.size();
    // Matches by address and only among file entries; for a registered asset or null nothing is
    // erased and the result is false.
    std::erase_if(list, [asset](const auto& e) { return e.fromFile && e.asset.get() == asset; });
    return list.size() != before;
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 means that the list holds the last reference.
    std::erase_if(Engine::Instance().assets,
                  [](const auto& e) { return e.fromFile && e.asset.use_count() == 1; });
}

void Resources::SetRoot(std::filesystem::path folder) {
    Engine::Instance().resourcesRoot = std::move(folder);
}

const std::filesystem::path& Resources::root() {
    return Engine::Instance().resourcesRoot;
}

} // namespace Ostra
