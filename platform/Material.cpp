/*
 * Stores a material's colours, numbers and textures in separate maps keyed by property name.
 * Setters add a property or replace it; getters log an error and return a fallback when the name
 * is absent from their map.
 */
#include "platform/Material.h"

#include "platform/Debug.h"

namespace Ostra {

// Both properties exist from the start, so reading "_MainTex" before it is set gives null without
// an error.
Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    colors.emplace("_Color", Color::white());
    textures.emplace("_MainTex", nullptr);
}

// True if the name exists as any kind, so a getter of another kind can still report it missing.
bool Material::HasProperty(std::string_view name) const {
    return colors.contains(name) || floats.contains(name) || textures.contains(name);
}

void Material::Missing(std::string_view kind, std::string_view name) const {
    Debug::LogError("Material '" + this->name() + "' doesn't have a " + std::string(kind) + " property '" +
                        std::string(name) + "'.",
                    this);
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = colors.find(name); it != colors.end()) return it->second;
    Missing("color", name);
    return Color::black();
}

void Material::SetColor(std::string_view name, Color value) {
    colors.insert_or_assign(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = floats.find(name); it != floats.end()) return it->second;
    Missing("float", name);
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    floats.insert_or_assign(std::string(name), value);
}

// Null can mean a property with no texture or a missing one; only the latter is logged.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    Missing("texture", name);
    return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    textures.insert_or_assign(std::string(name), std::move(value));
}

} // namespace Ostra
