#pragma once

#include "actionlists/ActionListAsset.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "platform/Timeline.h"
#include "platform/Video.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Finds assets by the names stored in save data.
class AssetLoader {
public:
    // The saved key of an asset: its class name followed by its name, without " (Instance)".
    static std::string GetAssetInstanceID(const Ostra::Object* file);

    // Each kind is looked for under its own "SaveableData/" folder, or among all resources of
    // the kind when that folder holds none.
    static std::shared_ptr<Ostra::Texture> RetrieveTextures(const std::string& name);
    static std::shared_ptr<Ostra::AudioClip> RetrieveAudioClip(const std::string& name);
    static std::shared_ptr<Ostra::AnimationClip> RetrieveAnimClips(const std::string& name);
    static std::shared_ptr<Ostra::Material> RetrieveMaterials(const std::string& name);
    static std::shared_ptr<ActionListAsset> RetrieveActionListAssets(const std::string& name);
    static std::shared_ptr<Ostra::TimelineAsset> RetrieveTimelines(const std::string& name);
    static std::shared_ptr<Ostra::VideoClip> RetrieveVideoClips(const std::string& name);
    static std::shared_ptr<Ostra::RuntimeAnimatorController>
    RetrieveRuntimeAnimatorControllerAssets(const std::string& name);

    // The asset the name stands for, of the file's kind; the file itself when nothing is found.
    template <class T>
    static std::shared_ptr<T> RetrieveAsset(const std::shared_ptr<T>& file, const std::string& name);

    // The first entry whose key or plain name equals the name.
    template <class T>
    static std::shared_ptr<T> GetAssetFile(const std::vector<std::shared_ptr<T>>& assetFiles,
                                           const std::string& name);

    // Every resource of the type under "SaveableData/" + folder; all resources of the type when that is
    // empty.
    template <class T>
    static std::vector<std::shared_ptr<T>> RetrieveAssetFiles(const std::vector<std::shared_ptr<T>>& cache,
                                                              const std::string& folderName);

    // Drops the caches (all but the video clips') and unloads unused assets.
    static void UnloadAssets();
    static void ResetStatics();

private:
    static std::string WithoutInstance(const std::string& name);
    // The asset of the file's kind that the name stands for; `known` is false for a file of no
    // listed kind.
    static std::shared_ptr<Ostra::Object> RetrieveOfKind(const Ostra::Object& file, const std::string& name,
                                                         bool& known);
};

template <class T>
std::shared_ptr<T> AssetLoader::GetAssetFile(const std::vector<std::shared_ptr<T>>& assetFiles,
                                             const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string wanted = WithoutInstance(name);
    for (const auto& file : assetFiles) {
        if (!file) continue;
        if (GetAssetInstanceID(file.get()) == wanted || file->name() == wanted) return file;
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> AssetLoader::RetrieveAssetFiles(const std::vector<std::shared_ptr<T>>& cache,
                                                                const std::string& folderName) {
    std::vector<std::shared_ptr<T>> files = cache;
    if (files.empty() && !folderName.empty())
        files = Ostra::Resources::LoadAll<T>("SaveableData/" + folderName);
    if (files.empty()) files = Ostra::Resources::LoadAll<T>("");
    return files;
}

template <class T>
std::shared_ptr<T> AssetLoader::RetrieveAsset(const std::shared_ptr<T>& file, const std::string& name) {
    if (name.empty()) return file;
    if (!file) return nullptr;
    bool known = false;
    const std::shared_ptr<Ostra::Object> ofKind = RetrieveOfKind(*file, name, known);
    const std::shared_ptr<T> found =
        known ? std::dynamic_pointer_cast<T>(ofKind) : GetAssetFile(Ostra::Resources::LoadAll<T>(""), name);
    return found ? found : file;
}

} // namespace Kel
