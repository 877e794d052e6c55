#pragma once

#include "persistence/Remember.h"

#include <string>

namespace Ostra {
class Renderer;
}

namespace Kel {

class Button;
class Hotspot;
class LimitVisibility;

// Records of the switch-like save components, each after the common objectID and savePrevented.

// The records that hold only whether their object is on.
class OnOffData : public RememberData {
public:
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isOn = false;
};

class TriggerData : public OnOffData {
public:
    static constexpr std::string_view recordClassName = "Kel.TriggerData";
    std::string_view ClassName() const override { return recordClassName; }
};

class ColliderData : public OnOffData {
public:
    static constexpr std::string_view recordClassName = "Kel.ColliderData";
    std::string_view ClassName() const override { return recordClassName; }
};

class LightData : public OnOffData {
public:
    static constexpr std::string_view recordClassName = "Kel.LightData";
    std::string_view ClassName() const override { return recordClassName; }
};

class NameData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.NameData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string newName;
};

class ParticleSystemData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.ParticleSystemData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isPaused = false;
    bool isPlaying = false;
    float currentTime = 0.0f;
};

class HotspotData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.HotspotData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isOn = false;
    std::string buttonStates;
    int displayLineID = 0;
    std::string hotspotName;
};

class VisibilityData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.VisibilityData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isOn = false;
    bool isFading = false;
    bool isFadingIn = false;
    float fadeTime = 0.0f;
    float fadeStartTime = 0.0f;
    float fadeAlpha = 0.0f;
    bool useDefaultTintMap = false;
    int tintMapID = 0;
    float tintIntensity = 0.0f;
    float colourR = 0.0f;
    float colourG = 0.0f;
    float colourB = 0.0f;
    float colourA = 0.0f;
};

// Whether the object's collider (its 3D one, else its 2D one) is on, in a record of type Record.
// Each kind applies its start state on waking, unless a record was loaded first.
template <class Record> class RememberColliderState : public Remember {
public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Kel_OnOff startState = Kel_OnOff::On;
    bool loadedData = false;
};

extern template class RememberColliderState<TriggerData>;
extern template class RememberColliderState<ColliderData>;

// Whether the object's trigger volume is on.
class RememberTrigger : public RememberColliderState<TriggerData> {
public:
    std::string_view TypeName() const override { return "Kel.RememberTrigger"; }

    void Awake() override;
};

// Whether the object's collider is on.
class RememberCollider : public RememberColliderState<ColliderData> {
public:
    std::string_view TypeName() const override { return "Kel.RememberCollider"; }

    void Awake() override;
};

// Whether the object's light is on. Its record is never save-prevented.
class RememberLight : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberLight"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

// The object's name.
class RememberName : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberName"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

// The playback state of the object's particle system.
class RememberParticleSystem : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberParticleSystem"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

// The hotspot's on/off state, which interaction buttons are enabled, and its display name.
class RememberHotspot : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberHotspot"; }

    void Awake() override;
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    // Examine, use and inventory groups joined by "|", each button's value by ",".
    static std::string ButtonStatesToString(const Hotspot& hotspot);
    static void StringToButtonStates(Hotspot& hotspot, const std::string& stateString);
    static std::string GetButtonDisabledValue(const Button* button);
    static bool SetButtonDisabledValue(const std::string& text);

    Kel_OnOff startState = Kel_OnOff::On;
    bool loadedData = false;

private:
    Hotspot* OwnHotspot();

    Ostra::Ref<Hotspot> ownHotspot;
};

// Whether the object is shown, how its sprite is fading or tinted, and optionally its colour.
class RememberVisibility : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberVisibility"; }

    void Awake() override;
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Kel_OnOff startState = Kel_OnOff::On;
    bool affectChildren = false;
    bool saveColour = false;
    bool loadedData = false;

private:
    void SetChildRenderers(bool isOn);

    Ostra::Ref<LimitVisibility> limitVisibility;
};

} // namespace Kel
