#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class SceneObject;
class Transform;
struct Vector3;
struct Quaternion;

// Text read from a file under the resources root, or registered by content code.
class TextAsset : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string content) : Object(std::move(name)), content(std::move(content)) {}
    std::string_view TypeName() const override { return "Ostra.TextAsset"; }
    const std::string& text() const { return content; }
    std::vector<std::uint8_t> bytes() const { return {content.begin(), content.end()}; }

private:
    std::string content;
};

// A named factory of scene-object trees, made afresh on each instantiation.
class Template : public Object {
public:
    using Builder = std::function<void(SceneObject& root)>;
    Template(std::string name, Builder builder) : Object(std::move(name)), build(std::move(builder)) {}
    std::string_view TypeName() const override { return "Ostra.Template"; }

    // Builds a fresh tree in the active scene; creation and enable callbacks run before it returns.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    SceneObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr) const;

private:
    Builder build;
};

// Assets and templates by name and type. Registered assets stay until the world is reset; text
// assets read from files are cached and dropped by UnloadUnusedAssets when nobody holds them.
class Resources {
public:
    static void Add(std::string path, std::shared_ptr<Object> asset);
    static std::shared_ptr<Template> AddTemplate(std::string path, Template::Builder builder);

    static std::shared_ptr<Object> Load(std::string_view path);
    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        for (const auto& asset : LoadCandidates(path))
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        if constexpr (std::is_base_of_v<TextAsset, T> && std::is_same_v<T, TextAsset>)
            return LoadTextFile(path);
        return nullptr;
    }

    // Every registered asset of type T under a folder ("" for everywhere), in registration order.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& asset : AssetsUnder(folder))
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) result.push_back(typed);
        return result;
    }

    static bool UnloadAsset(const Object* asset);
    static void UnloadUnusedAssets();

    // The registered asset with the instance ID, or none.
    static std::shared_ptr<Object> FindByInstanceID(int instanceID);

    // The folder of text assets, "resources" until set; a reset of the world sets it back.
    static void SetRoot(std::filesystem::path folder);
    static const std::filesystem::path& root();

private:
    static std::vector<std::shared_ptr<Object>> LoadCandidates(std::string_view path);
    static std::vector<std::shared_ptr<Object>> AssetsUnder(std::string_view folder);
    static std::shared_ptr<TextAsset> LoadTextFile(std::string_view path);
};

} // namespace Ostra
