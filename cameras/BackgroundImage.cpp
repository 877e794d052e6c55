/*
 * Shows a backdrop by passing its still or film texture to one shared image on a canvas drawn by
 * the background camera. Turning on moves the object to the background-image layer, shows the
 * still if there is one and, for a film, starts a routine that swaps in the film's texture once it
 * is playing. Turning off clears a picture only while it is still the one shown. Shaking runs as a
 * separate routine that changes the shared image's scale and position, so it affects whichever
 * backdrop is up.
 */
#include "cameras/BackgroundImage.h"

#include "cameras/BackgroundCamera.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/Resource.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/Canvas.h"
#include "platform/LayerMask.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "platform/Video.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// Moves the object to the named layer; false with a warning when there is no such layer.
bool PlaceOnLayer(Ostra::SceneObject& object, const std::string& layerName) {
    const int layer = Ostra::LayerMask::NameToLayer(layerName);
    // A negative index means the name is unknown; the object then keeps its present layer.
    if (layer < 0) {
        KelDebug::LogWarning("No '" + layerName + "' layer exists - please define one in the Tags Manager.");
        return false;
    }
    object.SetLayer(layer);
    return true;
}

Ostra::Ref<BackgroundImageUI>& CachedUI() {
    static Ostra::Ref<BackgroundImageUI> instance;
    return instance;
}

} // namespace

KEL_REGISTER_RESET(&BackgroundImageUI::ResetStatics)

// BackgroundImage

void BackgroundImage::Awake() {
    if (backgroundImageSource == BackgroundImageSource::VideoClip) PrepareVideo();
}

void BackgroundImage::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void BackgroundImage::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void BackgroundImage::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

void BackgroundImage::PrepareVideo() {
    Ostra::VideoPlayer* player = GetComponent<Ostra::VideoPlayer>();
    // A player already on the object keeps its own looping setting; only one added here is set to
    // loop.
    if (player == nullptr) {
        player = sceneObject().AddComponent<Ostra::VideoPlayer>();
        player->isLooping = true;
    }
    player->playOnAwake = false;
    // The film is drawn only into its texture, which the background image shows.
    player->renderMode = Ostra::VideoRenderMode::RenderTexture;
    // The texture matches the film's size, so a 1920 by 1080 film gets a 1920 by 1080 texture. One
    // assigned beforehand is kept.
    if (backgroundVideo && !player->targetTexture)
        player->targetTexture =
            std::make_shared<Ostra::RenderTexture>(backgroundVideo->width(), backgroundVideo->height());
    player->SetClip(backgroundVideo);
    videoPlayer = player;
}

void BackgroundImage::TurnOn() {
    if (const auto settings = KickStarter::settingsManager())
        PlaceOnLayer(sceneObject(), settings->backgroundImageLayer);
    TurnOnUI();
}

void BackgroundImage::TurnOnUI() {
    // The canvas stands 0.015 from the camera once SetTexture has run, just inside this far plane
    // of 0.02; a plane nearer than the canvas would cut the image off.
    SetBackgroundCameraFarClipPlane(0.02f);
    if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) ui->SetTexture(backgroundTexture);
    // The still stays up while the film is prepared; PlayVideo replaces it.
    if (backgroundImageSource == BackgroundImageSource::VideoClip) videoRoutine = StartRoutine(PlayVideo());
}

void BackgroundImage::TurnOff() {
    if (const auto settings = KickStarter::settingsManager()) {
        const int layer = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
        if (layer >= 0) sceneObject().SetLayer(layer);
    }
    TurnOffUI();
}

void BackgroundImage::TurnOffUI() {
    Ostra::VideoPlayer* player = videoPlayer.Get();
    if (backgroundImageSource == BackgroundImageSource::VideoClip && player != nullptr) {
        player->Stop();
        if (player->isPrepared()) {
            if (player->targetTexture) {
                if (BackgroundImageUI* ui = BackgroundImageUI::Instance())
                    ui->ClearTexture(player->targetTexture);
            }
            return;
        }
    }
    if (backgroundTexture) {
        if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) ui->ClearTexture(backgroundTexture);
    }
}

void BackgroundImage::Shake(float intensity, float duration, const Ostra::AnimationCurve* curve) {
    // Both routines would write the same fields, so the old one has to stop before they are
    // overwritten.
    if (shakeRoutine) StopRoutine(shakeRoutine);
    shakeDuration = duration;
    startTime = Ostra::Time::time();
    // Copied, since the routine reads the curve on later frames, when the caller's may be gone.
    shakeCurve = curve != nullptr ? std::optional<Ostra::AnimationCurve>(*curve) : std::nullopt;
    startShakeIntensity = shakeIntensity = intensity;
    shakeRoutine = StartRoutine(UpdateShake());
}

Ostra::Routine BackgroundImage::UpdateShake() {
    while (true) {
        BackgroundImageUI* ui = BackgroundImageUI::Instance();
        // The end takes two passes: one sets the intensity to 0, and the next, a frame later, puts
        // the image back at rest and finishes.
        if (shakeIntensity <= 0.0f) {
            shakeIntensity = 0.0f;
            if (ui != nullptr) ui->SetShakeIntensity(0.0f);
            co_return;
        }
        const float r = Ostra::Random::Range(0.0f, shakeIntensity);
        // A backdrop shake of 5 sends at most 1 to the image.
        if (ui != nullptr) ui->SetShakeIntensity(r * 0.2f);
        // A shake without a duration is over at once.
        const float p =
            shakeDuration > 0.0f ? KelGame::Interpolate(startTime, shakeDuration, MoveMethod::Linear) : 1.0f;
        if (p >= 1.0f) {
            shakeIntensity = 0.0f;
        } else {
            // With no curve, a shake of 5 falls to 2.5 halfway through.
            const float i =
                shakeCurve ? startShakeIntensity * shakeCurve->Evaluate(p) : startShakeIntensity * (1.0f - p);
            // Without this floor, a curve that touches 0 midway would end the shake before its
            // time.
            shakeIntensity = std::max(i, 0.001f);
        }
        co_await Ostra::WaitForEndOfFrame{};
    }
}

Ostra::Routine BackgroundImage::PlayVideo() {
    // Stops the films of the registered backdrops first, so that they don't play alongside this
    // one.
    if (StateHandler* handler = KickStarter::stateHandler())
        for (BackgroundImage* image : handler->BackgroundImages())
            image->CancelVideoPlayback();
    co_await Ostra::WaitForEndOfFrame{};
    Ostra::VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) co_return;
    player->Prepare();
    // The player may be destroyed during a wait, so the reference is tested anew after each one.
    while (videoPlayer && !videoPlayer->isPrepared())
        co_await Ostra::WaitForEndOfFrame{};
    if (!videoPlayer) co_return;
    videoPlayer->Play();
    co_await Ostra::WaitForEndOfFrame{};
    if (!videoPlayer) co_return;
    if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) ui->SetTexture(videoPlayer->targetTexture);
}

Ostra::VideoPlayer* BackgroundImage::VideoPlayer() const {
    return videoPlayer.Get();
}

void BackgroundImage::CancelVideoPlayback() {
    if (Ostra::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    // Stopping the routine as well keeps a film that is still being prepared from starting later.
    if (videoRoutine) StopRoutine(videoRoutine);
    videoRoutine = {};
}

void BackgroundImage::SetBackgroundCameraFarClipPlane(float value) {
    BackgroundCamera* background = BackgroundCamera::Instance();
    Ostra::Camera* camera = background != nullptr ? background->GetCamera() : nullptr;
    if (camera == nullptr) {
        KelDebug::LogWarning("Cannot find BackgroundCamera");
        return;
    }
    camera->SetFarClipPlane(value);
}

// BackgroundImageUI

void BackgroundImageUI::ResetStatics() {
    CachedUI() = nullptr;
}

BackgroundImageUI* BackgroundImageUI::Instance() {
    // Looks in the scene before making a copy, so that an image already placed there is used
    // rather than doubled.
    if (!CachedUI()) CachedUI() = Ostra::FindObjectOfType<BackgroundImageUI>();
    if (!CachedUI()) {
        if (const auto made = Resource::BackgroundImageUI()) {
            Ostra::SceneObject* object = made->Instantiate();
            CachedUI() = object->GetComponentInChildren<BackgroundImageUI>(true);
            object->SetName(made->name());
        }
    }
    BackgroundImageUI* instance = CachedUI().Get();
    if (instance == nullptr) return nullptr;
    // Repeated on each read, as the layer setting may change and the camera may have been missing
    // before.
    instance->CorrectLayer();
    instance->AssignCamera();
    return instance;
}

void BackgroundImageUI::Start() {
    ImageRect();
    CorrectLayer();
}

Ostra::UI::RectTransform* BackgroundImageUI::ImageRect() {
    // Looked up on demand, so a shake that comes before Start still finds it.
    if (!rawImageRectTransform && rawImage)
        rawImageRectTransform = rawImage->GetComponent<Ostra::UI::RectTransform>();
    return rawImageRectTransform.Get();
}

void BackgroundImageUI::SetTexture(const std::shared_ptr<Ostra::Texture>& texture) {
    // A backdrop without a still leaves the current picture up.
    if (!texture) return;
    AssignCamera();
    if (Ostra::UI::Canvas* own = canvas.Get()) own->SetPlaneDistance(0.015f);
    if (Ostra::UI::RawImage* image = rawImage.Get(); image != nullptr && image->texture != texture)
        image->texture = texture;
}

void BackgroundImageUI::ClearTexture(const std::shared_ptr<Ostra::Texture>& texture) {
    Ostra::UI::RawImage* image = rawImage.Get();
    if (image == nullptr) return;
    // If another backdrop has been turned on in the meantime, its texture differs and stays;
    // passing null clears whatever is shown.
    if (!texture || image->texture == texture) image->texture = emptyTexture;
}

std::shared_ptr<Ostra::Texture> BackgroundImageUI::ShownTexture() const {
    Ostra::UI::RawImage* image = rawImage.Get();
    return image != nullptr ? image->texture : nullptr;
}

void BackgroundImageUI::SetShakeIntensity(float intensity) {
    Ostra::UI::RectTransform* rect = ImageRect();
    if (rect == nullptr) return;
    // An intensity of 1 gives scale 1.02 and shifts of up to 2 units each way; 0 gives scale 1 and
    // no shift, which is how UpdateShake restores the image.
    const float scale = 1.0f + intensity / 50.0f;
    const float u = Ostra::Random::Range(-intensity, intensity);
    const float v = Ostra::Random::Range(-intensity, intensity);
    rect->transform().SetLocalScale(Ostra::Vector3(scale, scale, scale));
    rect->transform().SetLocalPosition(Ostra::Vector3(2.0f * u, 2.0f * v, 0.0f));
}

void BackgroundImageUI::CorrectLayer() {
    if (const auto settings = KickStarter::settingsManager())
        PlaceOnLayer(sceneObject(), settings->backgroundImageLayer);
}

void BackgroundImageUI::AssignCamera() {
    Ostra::UI::Canvas* own = canvas.Get();
    // A camera already set is kept, so the search and its warning occur only while the canvas has
    // none.
    if (own == nullptr || own->worldCamera() != nullptr) return;
    BackgroundCamera* background = BackgroundCamera::Instance();
    Ostra::Camera* camera = background != nullptr ? background->GetCamera() : nullptr;
    if (camera == nullptr) {
        KelDebug::LogWarning(
            "No 'BackgroundCamera' found - is it present in the scene? If not, drag it in from "
            "/Kel/Templates/Automatic.");
        return;
    }
    own->SetWorldCamera(camera);
}

} // namespace Kel
