#pragma once

#include "core/LerpUtils.h"
#include "gamedata/CursorIcon.h"
#include "interaction/Button.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Collider;
class Collider2D;
class SpriteRenderer;
class Transform;
} // namespace Ostra

namespace Kel {

class DetectHotspots;
class Highlight;
class InteractiveBoundary;
class InvItem;
class MatchingInvInteractionData;
class Marker;
class _Camera;

enum class InteractionSource { InScene = 0, AssetFile = 1, CustomScript = 2 };
enum class CentrePointOverrides { FacingAndIconPosition = 0, FacingPositionOnly = 1, IconPositionOnly = 2 };
enum class DoubleClickingHotspot {
    MakesPlayerRun = 0,
    TriggersInteractionInstantly = 1,
    DoesNothing = 2,
    IsRequiredToUse = 3
};
enum class HotspotInteractionType {
    NotFound = 0,
    Use = 1,
    Examine = 2,
    Inventory = 3,
    UnhandledInventory = 4,
    UnhandledUse = 5
};

// A scene object the player can interact with. It holds its name and interaction records,
// answers which record a click runs and what its label reads, and switches itself on and off by
// moving between the settings' hotspot, distant and deactivated layers.
class Hotspot : public Ostra::ScriptBehaviour {
public:
    Hotspot();
    ~Hotspot() override;
    std::string_view TypeName() const override { return "Kel.Hotspot"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Moves a changed single use record of older data into the use records.
    bool UpgradeSelf();

    // On and off.
    void TurnOn() { TurnOn(true); }
    virtual void TurnOn(bool manualSet);
    void TurnOff() { TurnOff(true); }
    virtual void TurnOff(bool manualSet);
    virtual bool IsOn() const;
    void LimitToActiveCamera(_Camera* camera);
    void PlaceOnHotspotLayer();
    void PlaceOnDistantLayer();
    void UpdateProximity(DetectHotspots* detectHotspots);
    // The numbers of the hotspot and distant layers (-1 for a name no layer has), looked up once
    // for a walk over every hotspot of a scene rather than once per hotspot.
    struct ProximityLayers {
        int hotspot = -1;
        int distant = -1;
    };
    static ProximityLayers GetProximityLayers();
    void UpdateProximity(DetectHotspots* detectHotspots, ProximityLayers layers);
    // False when the hotspot has no handled interaction for the selected icon or item.
    bool UpdateUnhandledVisibility();
    bool PlayerIsWithinBoundary() const;

    // Selection.
    void Select();
    void Deselect();
    void DeselectInstant();
    void Flash();
    void SetAsActive();
    void SetAsInactive();
    void ShowInteractionMenus();

    // Running records from scripts and actions.
    void RunUseInteraction(int iconID = -1);
    void RunExamineInteraction();
    void RunInventoryInteraction(int invID);
    void RunInventoryInteraction(InvItem* invItem);
    void RunInventoryInteraction(InvInstance* invInstance);

    // Record queries.
    std::shared_ptr<Button> GetFirstUseButton() const;
    int GetFirstUseIcon() const;
    std::shared_ptr<Button> GetUseButton(int iconID) const;
    std::shared_ptr<Button> GetInvButton(int invID) const;
    HotspotInteractionType GetButtonInteractionType(const Button* button) const;
    void SetButtonState(Button* button, bool isEnabled);
    bool IsSingleInteraction() const;
    bool HasContextUse() const;
    bool HasContextLook() const;
    bool HasInventoryInteraction(const InvItem* invItem) const;
    bool HasEnabledUseInteraction(int iconID) const;
    bool HasEnabledInvInteraction(int itemID) const;

    // Cycling: positions 0..u-1 are the use records, u.. the matching inventory interactions.
    int FindFirstEnabledInteraction() const;
    int FindLastEnabledInteraction(int numInvInteractions) const;
    void FindFirstInteractionIndex() { lastInteractionIndex = FindFirstEnabledInteraction(); }
    int GetNumInteractions(int numInvInteractions) const;
    int GetNextInteraction(int i, int numInvInteractions) const;
    int GetPreviousInteraction(int i, int numInvInteractions) const;
    // The same, counting the carried items its inventory records match (rebuilt each call).
    int GetNextInteraction(int i);
    int GetPreviousInteraction(int i);
    // The item of the inventory record at the runtime's cycle position, or -1.
    int GetActiveInvButtonID() const;
    // Back to the remembered cycle position (or the first) when the hotspot becomes active again.
    void RestoreInteraction();
    // The carried items its enabled inventory records match; rebuilt when asked or not yet made.
    MatchingInvInteractionData* GetMatchingInvInteractionData(bool rebuild);

    // Labels.
    using Ostra::ScriptBehaviour::SetName;
    std::string GetName(int languageNumber) const;
    void SetName(const std::string& newName, int newLineID);
    std::string GetLabelPrefix(int languageNumber, int cursorID) const;
    std::string GetFullLabel(int languageNumber, int cursorID = -1) const;

    // Icons and positions.
    // Each frame: eases the icon's opacity by the settings' display rule.
    void UpdateIcon();
    // Keeps iconAlpha and answers whether the icon may show at all.
    bool CanDisplayHotspotIcon();
    void DrawHotspotIcon(bool inWorldSpace);
    // The icon of the hotspot's main interaction, cached until ResetMainIcon; none without one.
    const CursorIcon* GetMainIcon();
    void ResetMainIcon() { mainIcon.reset(); }
    void SetIconVisibility(bool makeVisible, float speed);
    virtual Ostra::Vector3 GetIconPosition(bool inLocalSpace = false) const;
    virtual Ostra::Vector3 GetFacingPosition(bool inLocalSpace = false) const;
    Ostra::Vector2 GetIconScreenPosition() const;
    void SetProximity(bool isGameplay);

    InteractionSource interactionSource = InteractionSource::InScene;
    Ostra::Ref<_Camera> limitToCamera;
    // The display name; the object's name when empty.
    std::string hotspotName;
    int lineID = -1;
    Ostra::Ref<Highlight> highlight;
    // The player must be inside it for the hotspot to be used.
    Ostra::Ref<InteractiveBoundary> interactiveBoundary;
    Ostra::Ref<Marker> walkToMarker;
    Ostra::Ref<Ostra::Transform> centrePoint;
    CentrePointOverrides centrePointOverrides = CentrePointOverrides::FacingAndIconPosition;
    bool provideUseInteraction = false;
    // The single use record of older data.
    std::shared_ptr<Button> useButton;
    std::vector<std::shared_ptr<Button>> useButtons;
    bool oneClick = false;
    bool provideLookInteraction = false;
    std::shared_ptr<Button> lookButton;
    bool provideInvInteraction = false;
    std::vector<std::shared_ptr<Button>> invButtons;
    bool provideUnhandledUseInteraction = false;
    bool provideUnhandledInvInteraction = false;
    std::shared_ptr<Button> unhandledUseButton;
    std::shared_ptr<Button> unhandledInvButton;
    // The name is lower-cased after a prefix.
    bool canBeLowerCase = false;
    int lastInteractionIndex = 0;
    int displayLineID = -1;
    std::string iconSortingLayer;
    int iconSortingOrder = 0;
    DoubleClickingHotspot doubleClickingHotspot = DoubleClickingHotspot::MakesPlayerRun;
    bool playerTurnsHead = true;
    bool isOn = true;
    // The icon's opacity, 0 to 1.
    float iconAlpha = 0.0f;
    CursorIconBase hotspotIcon;
    LerpUtils::FloatLerp iconAlphaLerp;
    float manualShowIconSpeed = 5.0f;
    bool manuallyShowIcon = false;
    // Outside the player's detector.
    bool tooFarAway = false;

private:
    friend class DetectHotspots;

    // The detectors whose lists hold it, kept by them, so that each frame's proximity test of
    // every hotspot costs no search of a list. Declared first, beside tooFarAway, which the same
    // test writes: one line of memory for both.
    std::vector<int> detectorIDs;

    bool IsOnLayer(const std::string& layerName) const;
    void PlaceOnLayer(const std::string& layerName);
    // From one layer to another, when it is on the first.
    void MoveLayer(int from, int to);
    void RestartIconAnimation();
    bool IsUseButtonEnabled(size_t index) const;
    // The centre point unless its override excludes it, else the collider's centre, else the
    // hotspot's position.
    Ostra::Vector3 CentrePosition(CentrePointOverrides excluded, bool inLocalSpace) const;

    Ostra::Ref<Ostra::Collider> collider3D;
    Ostra::Ref<Ostra::Collider2D> collider2D;
    std::shared_ptr<MatchingInvInteractionData> matchingInvInteractionData;
    std::optional<CursorIcon> mainIcon;
    // The world-space icon, made on first use.
    Ostra::Ref<Ostra::SpriteRenderer> iconRenderer;
};

} // namespace Kel
