/*
 * Colours sprites by the texture pixel that lies under them. FollowTintMap chooses a map in
 * ResetTintMap, then each LateUpdate advances its intensity fade and asks the map for a colour for
 * each sprite. TintMap answers with a very short raycast onto its own plane and a filtered texture
 * lookup. Until AssignTexture has found a texture, the answer is plain white.
 */
#include "characters/TintMap.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

// Blends the four texels around a point, holding the edge texels at the borders. Texel centres sit
// at half positions, hence the shift by 0.5: with a width of 4, a uv.x of 0.5 gives 1.5, an equal
// mix of columns 1 and 2.
Ostra::Color Bilinear(const Ostra::Texture2D& texture, Ostra::Vector2 uv) {
    const int w = texture.width(), h = texture.height();
    // With an empty texture the upper clamp limits below would be -1, under the lower limit, which
    // std::clamp does not allow.
    if (w <= 0 || h <= 0) return Ostra::Color::white();
    const float x = std::clamp(uv.x, 0.0f, 1.0f) * static_cast<float>(w) - 0.5f;
    const float y = std::clamp(uv.y, 0.0f, 1.0f) * static_cast<float>(h) - 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, h - 1);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f);
    const float fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
    const Ostra::Color bottom = Ostra::Color::Lerp(texture.GetPixel(x0, y0), texture.GetPixel(x1, y0), fx);
    const Ostra::Color top = Ostra::Color::Lerp(texture.GetPixel(x0, y1), texture.GetPixel(x1, y1), fx);
    return Ostra::Color::Lerp(bottom, top, fy);
}

} // namespace

void TintMap::Awake() {
    AssignTexture(tintMapTexture);
    if (disableRenderer)
        if (Ostra::MeshRenderer* renderer = GetComponent<Ostra::MeshRenderer>()) renderer->SetEnabled(false);
}

// A null texture leaves the material's own in place and adopts it for sampling, so Awake works
// with tintMapTexture unset. A main texture that is not a Texture2D leaves actualTexture null.
void TintMap::AssignTexture(std::shared_ptr<Ostra::Texture2D> newTexture) {
    Ostra::MeshRenderer* renderer = GetComponent<Ostra::MeshRenderer>();
    if (renderer == nullptr || !renderer->material()) return;
    const auto material = renderer->material();
    if (newTexture) material->SetMainTexture(newTexture);
    actualTexture = std::dynamic_pointer_cast<Ostra::Texture2D>(material->mainTexture());
}

Ostra::Color TintMap::GetColorData(Ostra::Vector3 position, float intensity, float alpha) const {
    if (intensity <= 0.0f || !actualTexture) return Ostra::Color(1.0f, 1.0f, 1.0f, alpha);
    Ostra::RaycastHit hit;
    // The depth comes from the map, not from the given position: the ray starts 0.0005 before the
    // map's plane and ends 0.0005 beyond it, so a sprite's own depth does not matter.
    const Ostra::Vector3 origin(position.x, position.y, transform().position().z - 0.0005f);
    if (!Ostra::Physics::Raycast(origin, Ostra::Vector3::forward(), hit, 0.001f))
        return Ostra::Color(1.0f, 1.0f, 1.0f, alpha) * colorModifier;
    const Ostra::Color c = Bilinear(*actualTexture, hit.textureCoord) * colorModifier;
    // Partial intensity mixes the tint with white: a red of 0.2 at intensity 0.5 becomes 0.6. The
    // alpha is then put back, as the blend would change it too.
    if (intensity < 1.0f) {
        Ostra::Color blended = Ostra::Color::Lerp(Ostra::Color::white(), c, intensity);
        blended.a = alpha;
        return blended;
    }
    return Ostra::Color(c.r, c.g, c.b, alpha * colorModifier.a);
}

void FollowTintMap::Awake() {
    _spriteRenderer = GetComponent<Ostra::SpriteRenderer>();
    for (Ostra::SpriteRenderer* renderer : GetComponentsInChildren<Ostra::SpriteRenderer>(true))
        _spriteRenderers.emplace_back(renderer);
    // Starts with no fade pending. The renderers must be collected before the reset, which whitens
    // them.
    targetIntensity = initialIntensity = intensity;
    ResetTintMap();
}

void FollowTintMap::OnEnable() {
    // The default map belongs to the scene settings, so it is looked up again when a scene is
    // initialised.
    EventManager::OnInitialiseScene.Add([this] { ResetTintMap(); }, this);
}

void FollowTintMap::OnDisable() {
    // The handler captures this object, so it must not outlast the enabled state.
    EventManager::OnInitialiseScene.RemoveOwner(this);
}

std::vector<Ostra::SpriteRenderer*> FollowTintMap::TintedSprites() const {
    std::vector<Ostra::SpriteRenderer*> sprites;
    if (affectChildren) {
        for (const auto& renderer : _spriteRenderers)
            if (renderer) sprites.push_back(renderer.Get());
    } else if (_spriteRenderer) {
        sprites.push_back(_spriteRenderer.Get());
    }
    return sprites;
}

// Falls back to the object's own tintMap when the scene offers none. Sprites go back to white with
// their alpha kept, and stay so if no map is found, since LateUpdate then returns early.
void FollowTintMap::ResetTintMap() {
    actualTintMap = tintMap.Get();
    if (useDefaultTintMap) {
        SceneSettings* scene = KickStarter::sceneSettings();
        if (scene != nullptr && scene->tintMap)
            actualTintMap = scene->tintMap.Get();
        else
            KelDebug::Log(sceneObject().name() + " cannot find Tint Map to follow!");
    }
    for (Ostra::SpriteRenderer* sprite : TintedSprites())
        sprite->color = Ostra::Color(1.0f, 1.0f, 1.0f, sprite->color.a);
}

void FollowTintMap::SetIntensity(float _targetIntensity, float _fadeTime) {
    targetIntensity = _targetIntensity;
    // Starting from the current intensity lets a new fade take over from an unfinished one without
    // a jump.
    initialIntensity = intensity;
    if (_fadeTime > 0.0f) {
        fadeStartTime = Ostra::Time::time();
        fadeTime = _fadeTime;
    } else {
        intensity = targetIntensity;
        fadeStartTime = 0.0f;
        fadeTime = _fadeTime;
    }
}

void FollowTintMap::LateUpdate() {
    const TintMap* map = actualTintMap.Get();
    if (map == nullptr) return;
    // A fadeTime of 0 or less means that no fade is running. Going from 1 to 0 over 2 seconds,
    // progress is 0.25 after half a second and the intensity 0.75.
    if (fadeTime > 0.0f) {
        const float progress = (Ostra::Time::time() - fadeStartTime) / fadeTime;
        if (progress >= 1.0f) {
            // Clearing the time stops later frames from writing intensity, so it can be set
            // directly again.
            fadeStartTime = fadeTime = 0.0f;
            intensity = targetIntensity;
        } else {
            intensity = Ostra::Mathf::Lerp(initialIntensity, targetIntensity, progress);
        }
    }
    const Ostra::Vector3 position = transform().position();
    for (Ostra::SpriteRenderer* sprite : TintedSprites())
        sprite->color = map->GetColorData(position, intensity, sprite->color.a);
}

} // namespace Kel
