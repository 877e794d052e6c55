/*
 * Saves and restores simple states of scene objects: colliders, lights, names, particle systems,
 * hotspots and visibility. SaveData copies the live component into a record and serialises it to
 * text; LoadData parses that text and pushes the values back. Where a component has a start state,
 * Awake applies it only while loadedData is false, so a record loaded before Awake wins. In the
 * components that keep loadedData, a record marked savePrevented hands over its flag and changes
 * nothing else.
 */
#include "persistence/RememberSwitches.h"

#include "actionlists/Kel_Trigger.h"
#include "cameras/LimitVisibility.h"
#include "characters/SpriteFader.h"
#include "characters/TintMap.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/Hotspot.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/StringUtil.h"

namespace Kel {

namespace {

// Registration happens as a side effect of initialising this constant, so no code has to call it.
// The && chain stops at the first Register that yields false and skips the ones after it.
const bool registered =
    Ostra::RecordRegistry::Register<TriggerData>() && Ostra::RecordRegistry::Register<ColliderData>() &&
    Ostra::RecordRegistry::Register<LightData>() && Ostra::RecordRegistry::Register<NameData>() &&
    Ostra::RecordRegistry::Register<ParticleSystemData>() && Ostra::RecordRegistry::Register<HotspotData>() &&
    Ostra::RecordRegistry::Register<VisibilityData>();

// The 3D collider when there is one, else the 2D one; -1 for neither.
int ColliderState(const Ostra::SceneObject& object) {
    // A disabled 3D collider gives 0 at once; the 2D one is not looked at as a second chance.
    if (const auto* collider = object.GetComponent<Ostra::Collider>()) return collider->enabled() ? 1 : 0;
    if (const auto* collider = object.GetComponent<Ostra::Collider2D>()) return collider->enabled() ? 1 : 0;
    return -1;
}

// Picks the collider in the same order as ColliderState, so that a saved state goes back to the
// collider it was read from. An object with neither is left alone.
void SetColliderState(Ostra::SceneObject& object, bool isOn) {
    if (auto* collider = object.GetComponent<Ostra::Collider>())
        collider->SetEnabled(isOn);
    else if (auto* collider2D = object.GetComponent<Ostra::Collider2D>())
        collider2D->SetEnabled(isOn);
}

void SetLayerByName(Ostra::SceneObject& object, const std::string& layerName) {
    const int layer = Ostra::LayerMask::NameToLayer(layerName);
    // A negative number leaves the object on its present layer.
    if (layer >= 0) object.SetLayer(layer);
}

// With no settings manager the answer is true, as for context-sensitive interaction. Saving and
// loading both ask this, so the examine group is written and read under the same condition.
bool InteractionMethodShowsExamine() {
    const auto settings = KickStarter::settingsManager();
    return settings == nullptr || settings->interactionMethod == Kel_InteractionMethod::ContextSensitive;
}

// Joins one value per button in list order: enabled, disabled, enabled gives "1,0,1". A null
// button still yields "0", which keeps the later values at their own positions.
std::string GroupText(const std::vector<std::shared_ptr<Button>>& buttons) {
    std::string text;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) text += ",";
        text += RememberHotspot::GetButtonDisabledValue(buttons[i].get());
    }
    return text;
}

// Matches values to buttons by position and stops at the shorter list. With "1,0" and three
// buttons the first two are set and the third keeps its state; a null button uses up its value
// without effect.
void LoadGroup(Hotspot& hotspot, const std::vector<std::shared_ptr<Button>>& buttons,
               const std::string& text) {
    const std::vector<std::string> values = Ostra::StringUtil::Split(text, ",");
    for (std::size_t i = 0; i < values.size() && i < buttons.size(); ++i)
        if (buttons[i]) hotspot.SetButtonState(buttons[i].get(), values[i] == "1");
}

} // namespace

void OnOffData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isOn", isOn);
}

void NameData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "newName", newName);
}

void ParticleSystemData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isPaused", isPaused);
    visitor.Field("isPlaying", isPlaying);
    visitor.Field("currentTime", currentTime);
}

void HotspotData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isOn", isOn);
    VisitText(visitor, scratch, "buttonStates", buttonStates);
    visitor.Field("displayLineID", displayLineID);
    VisitText(visitor, scratch, "hotspotName", hotspotName);
}

// SaveData does not fill every one of these: the two fade times and isFadingIn are set only during
// a fade, and the colour only when there is no SpriteFader. The others keep their defaults of
// false and zero.
void VisibilityData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isOn", isOn);
    visitor.Field("isFading", isFading);
    visitor.Field("isFadingIn", isFadingIn);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("fadeStartTime", fadeStartTime);
    visitor.Field("fadeAlpha", fadeAlpha);
    visitor.Field("useDefaultTintMap", useDefaultTintMap);
    visitor.Field("tintMapID", tintMapID);
    visitor.Field("tintIntensity", tintIntensity);
    visitor.Field("colourR", colourR);
    visitor.Field("colourG", colourG);
    visitor.Field("colourB", colourB);
    visitor.Field("colourA", colourA);
}

// RememberColliderState

template <class Record> std::string RememberColliderState<Record>::SaveData() {
    auto data = NewRecord<Record>();
    // Comparing with 1 folds the -1 for "no collider" into off.
    data.isOn = ColliderState(sceneObject()) == 1;
    return Serializer::SaveScriptData(data);
}

// A text that yields no record clears loadedData, which lets a later Awake apply the start state.
// A save-prevented record leaves loadedData as it was, so the start state can still be applied
// then too.
template <class Record> void RememberColliderState<Record>::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<Record>(stringData);
    if (!data) {
        loadedData = false;
        return;
    }
    savePrevented = data->savePrevented;
    if (savePrevented) return;
    SetColliderState(sceneObject(), data->isOn);
    loadedData = true;
}

// The member bodies are defined in this source file and the header declares these instantiations
// extern. A further Record type needs a line in both places, or its users will not link.
template class RememberColliderState<TriggerData>;
template class RememberColliderState<ColliderData>;

// RememberTrigger

void RememberTrigger::Awake() {
    // The start state goes through Kel_Trigger, whereas saving and loading work on the collider
    // itself. An object without a Kel_Trigger therefore ignores startState but still has its
    // collider remembered.
    if (loadedData || !GameIsPlaying() || !isActiveAndEnabled()) return;
    Kel_Trigger* trigger = sceneObject().GetComponent<Kel_Trigger>();
    if (trigger == nullptr) return;
    if (startState == Kel_OnOff::On)
        trigger->TurnOn();
    else
        trigger->TurnOff();
}

// RememberCollider

void RememberCollider::Awake() {
    // Unlike the trigger, this needs a settings manager and does not ask whether the component is
    // active and enabled.
    if (loadedData || KickStarter::settingsManager() == nullptr || !GameIsPlaying()) return;
    SetColliderState(sceneObject(), startState == Kel_OnOff::On);
}

// RememberLight

std::string RememberLight::SaveData() {
    // Filled by hand with just the ID, so savePrevented keeps its default; LoadData does not look
    // at it either.
    LightData data;
    data.objectID = constantID;
    const auto* light = sceneObject().GetComponent<Ostra::Light>();
    // A missing light is recorded as off.
    data.isOn = light != nullptr && light->enabled();
    return Serializer::SaveScriptData(data);
}

// This class has no start state and no Awake, so there is no loadedData flag to maintain.
void RememberLight::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<LightData>(stringData);
    if (!data) return;
    if (auto* light = sceneObject().GetComponent<Ostra::Light>()) light->SetEnabled(data->isOn);
}

// RememberName

std::string RememberName::SaveData() {
    auto data = NewRecord<NameData>();
    data.newName = sceneObject().name();
    return Serializer::SaveScriptData(data);
}

void RememberName::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<NameData>(stringData);
    if (!data) return;
    sceneObject().SetName(data->newName);
}

// RememberParticleSystem

std::string RememberParticleSystem::SaveData() {
    auto data = NewRecord<ParticleSystemData>();
    // Without a particle system the record keeps its defaults: neither playing nor paused, at time
    // 0.
    if (const auto* particles = sceneObject().GetComponent<Ostra::ParticleSystem>()) {
        data.isPlaying = particles->isPlaying();
        data.isPaused = particles->isPaused();
        data.currentTime = particles->time();
    }
    return Serializer::SaveScriptData(data);
}

void RememberParticleSystem::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<ParticleSystemData>(stringData);
    if (!data) return;
    auto* particles = sceneObject().GetComponent<Ostra::ParticleSystem>();
    if (particles == nullptr) return;
    particles->SetTime(data->currentTime);
    // Playing is tested before paused, so it wins if a record has both flags. A record with
    // neither flag stops the system.
    if (data->isPlaying) {
        particles->Simulate(data->currentTime);
        particles->Play();
    } else if (data->isPaused) {
        particles->Pause();
    } else {
        particles->Stop();
    }
    // Set a second time because the calls above may move the clock; the system thus ends at the
    // saved time in all three cases.
    particles->SetTime(data->currentTime);
}

// RememberHotspot

Hotspot* RememberHotspot::OwnHotspot() {
    // Looked up on first use and then kept, so saving and loading do not depend on Awake having
    // run. While no hotspot is found, each call searches again.
    if (!ownHotspot) ownHotspot = sceneObject().GetComponent<Hotspot>();
    return ownHotspot.Get();
}

void RememberHotspot::Awake() {
    Hotspot* hotspot = OwnHotspot();
    if (loadedData || hotspot == nullptr || KickStarter::settingsManager() == nullptr || !GameIsPlaying() ||
        !isActiveAndEnabled())
        return;
    if (startState == Kel_OnOff::On)
        hotspot->TurnOn(true);
    else
        hotspot->TurnOff(true);
}

std::string RememberHotspot::SaveData() {
    auto data = NewRecord<HotspotData>();
    // Without a hotspot the record says off, with empty texts. LoadData reads an empty text as
    // "leave this alone".
    if (const Hotspot* hotspot = OwnHotspot()) {
        data.isOn = hotspot->IsOn();
        data.buttonStates = ButtonStatesToString(*hotspot);
        data.hotspotName = hotspot->GetName(0);
        data.displayLineID = hotspot->displayLineID;
    }
    return Serializer::SaveScriptData(data);
}

void RememberHotspot::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<HotspotData>(stringData);
    if (!data) {
        loadedData = false;
        return;
    }
    savePrevented = data->savePrevented;
    if (savePrevented) return;
    // The layer follows the saved state even on an object that has no Hotspot. A layer name that
    // does not resolve is ignored by SetLayerByName.
    if (const auto settings = KickStarter::settingsManager())
        SetLayerByName(sceneObject(), data->isOn ? settings->hotspotLayer : settings->deactivatedLayer);
    if (Hotspot* hotspot = OwnHotspot()) {
        if (data->isOn)
            hotspot->TurnOn();
        else
            hotspot->TurnOff();
        StringToButtonStates(*hotspot, data->buttonStates);
        // An empty saved name keeps both the present name and its line ID, as the two are set
        // together.
        if (!data->hotspotName.empty()) hotspot->SetName(data->hotspotName, data->displayLineID);
        hotspot->ResetMainIcon();
    }
    loadedData = true;
}

// Writes three groups whatever the hotspot offers, using "0" for one that is not provided or has
// no buttons. An enabled examine button, two use buttons of which the second is disabled, and no
// inventory buttons give "1|1,0|0".
std::string RememberHotspot::ButtonStatesToString(const Hotspot& hotspot) {
    std::string text = "0";
    if (InteractionMethodShowsExamine() && hotspot.provideLookInteraction)
        text = GetButtonDisabledValue(hotspot.lookButton.get());
    text += "|";
    text +=
        hotspot.provideUseInteraction && !hotspot.useButtons.empty() ? GroupText(hotspot.useButtons) : "0";
    text += "|";
    text +=
        hotspot.provideInvInteraction && !hotspot.invButtons.empty() ? GroupText(hotspot.invButtons) : "0";
    return text;
}

// Reverses ButtonStatesToString for the groups the hotspot provides now. From "1|1,0|0" the
// examine button takes "1", the use buttons take "1" and "0", and the last group is skipped if
// there are no inventory buttons. An empty text changes nothing.
void RememberHotspot::StringToButtonStates(Hotspot& hotspot, const std::string& stateString) {
    if (stateString.empty()) return;
    const std::vector<std::string> groups = Ostra::StringUtil::Split(stateString, "|");
    if (InteractionMethodShowsExamine() && hotspot.provideLookInteraction && hotspot.lookButton)
        hotspot.SetButtonState(hotspot.lookButton.get(), groups[0] == "1");
    // A text of one group, which saving never writes, leaves the other buttons alone.
    if (hotspot.provideUseInteraction && !hotspot.useButtons.empty() && groups.size() > 1)
        LoadGroup(hotspot, hotspot.useButtons, groups[1]);
    if (hotspot.provideInvInteraction && groups.size() > 2 && !hotspot.invButtons.empty())
        LoadGroup(hotspot, hotspot.invButtons, groups[2]);
}

// Despite the name, "1" stands for enabled; a null button counts as disabled.
std::string RememberHotspot::GetButtonDisabledValue(const Button* button) {
    return button != nullptr && !button->isDisabled ? "1" : "0";
}

// The inverse of GetButtonDisabledValue: the result is the isDisabled flag, so "1" gives false and
// any other text gives true.
bool RememberHotspot::SetButtonDisabledValue(const std::string& text) {
    return text != "1";
}

// RememberVisibility

void RememberVisibility::Awake() {
    if (loadedData || !GameIsPlaying()) return;
    limitVisibility = sceneObject().GetComponent<LimitVisibility>();
    const bool isOn = startState == Kel_OnOff::On;
    // With a LimitVisibility present the renderer is not switched directly; the lock is set
    // instead, and it has the opposite sense to isOn.
    if (LimitVisibility* limit = limitVisibility.Get())
        limit->isLockedOff = !isOn;
    else if (auto* renderer = sceneObject().GetComponent<Ostra::Renderer>())
        renderer->SetEnabled(isOn);
    if (affectChildren) SetChildRenderers(isOn);
}

void RememberVisibility::SetChildRenderers(bool isOn) {
    for (Ostra::Renderer* renderer : sceneObject().GetComponentsInChildren<Ostra::Renderer>(true))
        renderer->SetEnabled(isOn);
}

std::string RememberVisibility::SaveData() {
    auto data = NewRecord<VisibilityData>();
    auto* sprite = sceneObject().GetComponent<Ostra::SpriteRenderer>();
    // An object with a fader saves its alpha here and not its colour, even when saveColour is set.
    // Without a sprite the alpha is saved as 0.
    if (const auto* fader = sceneObject().GetComponent<SpriteFader>()) {
        data.isFading = fader->isFading;
        if (fader->isFading) {
            data.isFadingIn = fader->fadeType == FadeType::fadeIn;
            data.fadeTime = fader->fadeTime;
            data.fadeStartTime = fader->fadeStartTime;
        }
        data.fadeAlpha = sprite != nullptr ? sprite->color.a : 0.0f;
    } else if (saveColour && sprite != nullptr) {
        data.colourR = sprite->color.r;
        data.colourG = sprite->color.g;
        data.colourB = sprite->color.b;
        data.colourA = sprite->color.a;
    }
    if (const auto* tint = sceneObject().GetComponent<FollowTintMap>()) {
        data.useDefaultTintMap = tint->useDefaultTintMap;
        // Zero stands for "no map"; LoadData then keeps whatever map the object has.
        data.tintMapID = tint->tintMap ? Serializer::GetConstantID(&tint->tintMap->sceneObject(), false) : 0;
        data.tintIntensity = tint->intensity;
    }

    // The first of these that exists decides isOn, and LoadData walks the first three in the same
    // order. A locked-off object whose renderer is enabled is thus saved as off.
    if (const LimitVisibility* limit = limitVisibility.Get()) {
        data.isOn = !limit->isLockedOff;
    } else if (const auto* renderer = sceneObject().GetComponent<Ostra::Renderer>()) {
        data.isOn = renderer->enabled();
    } else if (const auto* canvas = sceneObject().GetComponent<Ostra::UI::Canvas>()) {
        data.isOn = canvas->enabled();
    } else if (affectChildren) {
        const auto below = sceneObject().GetComponentsInChildren<Ostra::Renderer>(true);
        // The first renderer found speaks for all of them, which fits loading, where they all
        // receive one value.
        data.isOn = !below.empty() && below.front()->enabled();
    }
    return Serializer::SaveScriptData(data);
}

void RememberVisibility::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<VisibilityData>(stringData);
    if (!data) {
        loadedData = false;
        return;
    }
    savePrevented = data->savePrevented;
    if (savePrevented) return;

    auto* sprite = sceneObject().GetComponent<Ostra::SpriteRenderer>();
    if (auto* fader = sceneObject().GetComponent<SpriteFader>()) {
        if (!data->isFading) {
            // The fade is ended first so that the saved alpha is the last one applied. A record
            // saved in mid-fade starts a new fade instead, with the saved direction, duration and
            // alpha.
            fader->EndFade();
            fader->SetAlpha(data->fadeAlpha);
        } else {
            fader->Fade(data->isFadingIn ? FadeType::fadeIn : FadeType::fadeOut, data->fadeTime,
                        data->fadeAlpha);
        }
    } else if (saveColour && sprite != nullptr) {
        sprite->color = Ostra::Color(data->colourR, data->colourG, data->colourB, data->colourA);
    }
    if (auto* tint = sceneObject().GetComponent<FollowTintMap>()) {
        tint->useDefaultTintMap = data->useDefaultTintMap;
        if (!data->useDefaultTintMap && data->tintMapID != 0)
            tint->tintMap = ConstantID::GetComponent<TintMap>(data->tintMapID);
        // Comes after the choice of map is restored, and before the intensity, so the saved
        // intensity has the last word.
        tint->ResetTintMap();
        tint->SetIntensity(data->tintIntensity);
    }

    if (LimitVisibility* limit = limitVisibility.Get())
        limit->isLockedOff = !data->isOn;
    else if (auto* renderer = sceneObject().GetComponent<Ostra::Renderer>())
        renderer->SetEnabled(data->isOn);
    else if (auto* canvas = sceneObject().GetComponent<Ostra::UI::Canvas>())
        canvas->SetEnabled(data->isOn);
    // Runs in addition to the chain above. Renderers that differed from each other before saving
    // all end up the same.
    if (affectChildren) SetChildRenderers(data->isOn);
    loadedData = true;
}

} // namespace Kel
