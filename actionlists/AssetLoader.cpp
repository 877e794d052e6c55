/*
 * Turns an asset name into a loaded asset, keeping one list per kind so that resources are loaded
 * only while that kind's list is empty. Each public retrieval hands its list and folder to
 * Retrieve, which fills the list if needed and then searches it by name. RetrieveOfKind instead
 * chooses the retrieval from the run-time type of an asset already in hand, on behalf of
 * RetrieveAsset. The lists hold shared pointers, so they keep their assets referenced until they
 * are cleared.
 */
#include "actionlists/AssetLoader.h"

#include "core/Statics.h"

namespace Kel {

namespace {

// An empty list means "not loaded yet"; there is no separate flag, so a kind with no resources is
// loaded again on each lookup.
struct Caches {
    std::vector<std::shared_ptr<Ostra::Texture>> textureAssets;
    std::vector<std::shared_ptr<Ostra::AudioClip>> audioAssets;
    std::vector<std::shared_ptr<Ostra::AnimationClip>> animationAssets;
    std::vector<std::shared_ptr<Ostra::Material>> materialAssets;
    std::vector<std::shared_ptr<ActionListAsset>> actionListAssets;
    std::vector<std::shared_ptr<Ostra::RuntimeAnimatorController>> runtimeAnimatorControllerAssets;
    std::vector<std::shared_ptr<Ostra::TimelineAsset>> timelineAssets;
    std::vector<std::shared_ptr<Ostra::VideoClip>> videoAssets;
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
Caches& C() {
    static Caches caches;
    return caches;
}

// The list is filled even when the name is empty, and once filled it is reused as it stands until
// cleared.
template <class T>
std::shared_ptr<T> Retrieve(std::vector<std::shared_ptr<T>>& cache, const std::string& folderName,
                            const std::string& name) {
    cache = AssetLoader::RetrieveAssetFiles(cache, folderName);
    return AssetLoader::GetAssetFile(cache, name);
}

// The retrieval for the file's kind, when it is T.
template <class T>
bool TryKind(const Ostra::Object& file, std::shared_ptr<T> (*retrieve)(const std::string&),
             const std::string& name, std::shared_ptr<Ostra::Object>& found) {
    // The cast also accepts classes derived from T. True means only that the kind matched: the
    // retrieval may still leave `found` null.
    if (dynamic_cast<const T*>(&file) == nullptr) return false;
    found = retrieve(name);
    return true;
}

} // namespace

KEL_REGISTER_RESET(&AssetLoader::ResetStatics)

void AssetLoader::ResetStatics() {
    C() = Caches{};
}

std::string AssetLoader::WithoutInstance(const std::string& name) {
    return Ostra::StringUtil::Replace(name, " (Instance)", "");
}

std::string AssetLoader::GetAssetInstanceID(const Ostra::Object* file) {
    if (file == nullptr) return "";
    // Type and name are joined without a separator: a Material named "Brick (Instance)" gives
    // "MaterialBrick".
    return WithoutInstance(std::string(file->TypeName()) + file->name());
}

std::shared_ptr<Ostra::Texture> AssetLoader::RetrieveTextures(const std::string& name) {
    return Retrieve(C().textureAssets, "Textures", name);
}

std::shared_ptr<Ostra::AudioClip> AssetLoader::RetrieveAudioClip(const std::string& name) {
    return Retrieve(C().audioAssets, "Audio", name);
}

std::shared_ptr<Ostra::AnimationClip> AssetLoader::RetrieveAnimClips(const std::string& name) {
    return Retrieve(C().animationAssets, "Animations", name);
}

std::shared_ptr<Ostra::Material> AssetLoader::RetrieveMaterials(const std::string& name) {
    return Retrieve(C().materialAssets, "Materials", name);
}

std::shared_ptr<ActionListAsset> AssetLoader::RetrieveActionListAssets(const std::string& name) {
    return Retrieve(C().actionListAssets, "ActionLists", name);
}

std::shared_ptr<Ostra::TimelineAsset> AssetLoader::RetrieveTimelines(const std::string& name) {
    return Retrieve(C().timelineAssets, "Timelines", name);
}

std::shared_ptr<Ostra::VideoClip> AssetLoader::RetrieveVideoClips(const std::string& name) {
    return Retrieve(C().videoAssets, "VideoClips", name);
}

std::shared_ptr<Ostra::RuntimeAnimatorController>
AssetLoader::RetrieveRuntimeAnimatorControllerAssets(const std::string& name) {
    return Retrieve(C().runtimeAnimatorControllerAssets, "Animators", name);
}

std::shared_ptr<Ostra::Object> AssetLoader::RetrieveOfKind(const Ostra::Object& file, const std::string& name,
                                                           bool& known) {
    std::shared_ptr<Ostra::Object> found;
    // Stops at the first matching kind. When that kind has no such name, `known` is true with a
    // null result, and RetrieveAsset then returns its own file without searching all resources.
    known =
        TryKind(file, &RetrieveTextures, name, found) || TryKind(file, &RetrieveAudioClip, name, found) ||
        TryKind(file, &RetrieveAnimClips, name, found) || TryKind(file, &RetrieveMaterials, name, found) ||
        TryKind(file, &RetrieveActionListAssets, name, found) ||
        TryKind(file, &RetrieveTimelines, name, found) || TryKind(file, &RetrieveVideoClips, name, found) ||
        TryKind(file, &RetrieveRuntimeAnimatorControllerAssets, name, found);
    return found;
}

void AssetLoader::UnloadAssets() {
    Caches& c = C();
    c.textureAssets.clear();
    c.audioAssets.clear();
    c.animationAssets.clear();
    c.materialAssets.clear();
    c.actionListAssets.clear();
    c.runtimeAnimatorControllerAssets.clear();
    c.timelineAssets.clear();
    // Comes last, after the lists above have given up their references.
    Ostra::Resources::UnloadUnusedAssets();
}

} // namespace Kel
