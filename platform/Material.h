#pragma once

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ostra {

// Shader name plus named properties. Every material has "_Color" (white) and "_MainTex" (none);
// setting a property adds it. A copy is a new material with the same name and values.
class Material : public Object {
public:
    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other) = default;

    std::string_view TypeName() const override { return "Ostra.Material"; }

    std::string shader;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    bool HasProperty(std::string_view name) const;
    // Reading a property the material lacks logs an error and gives black, 0 or none.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

private:
    void Missing(std::string_view kind, std::string_view name) const;

    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

} // namespace Ostra
