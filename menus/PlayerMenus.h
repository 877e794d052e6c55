#pragma once

#include "menus/Menu.h"
#include "platform/Component.h"
#include <memory>
#include <vector>

namespace Kel {

class Hotspot;
class InvItem;
class InvInstance;
class Speech;

// The menu runtime.
class PlayerMenus : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerMenus"; }

    void OnInitPersistentEngine();
    void RecalculateAll();
    // Whether a menu that pauses the game is on, leaving one menu out.
    bool ArePauseMenusOn(const Menu* excludingMenu = nullptr) const;
    void UpdateLoadingMenus();
    void CheckForInput();
    void UpdateAllMenus();
    void DrawLoadingMenus();
    void DrawMenus();
    void ShowEnabledOnStartMenus();
    bool IsMouseOverMenu() const;
    bool IsMouseOverInteractionMenu() const;
    bool InteractionMenuIsOn() const;
    bool InteractionMenuPauses() const;
    // Opens (or closes) the interaction menus of a hotspot or an item.
    void SetInteractionMenus(bool turnOn, Hotspot* hotspotFor, InvInstance* itemFor);
    void DisableHotspotMenus();
    void CloseInteractionMenus();
    // Every menu that shows items recalculates.
    void ResetInventoryBoxes();
    void EnableInteractionMenus(InvItem* invItem);
    // Subtitle menus.
    void AssignSpeechToMenu(Speech* speech);
    void RemoveSpeechFromMenu(Speech* speech);
    void ForceOffSubtitles(SpeechMenuLimit speechMenuLimit);
    // Every conversation list shows its conversation's options afresh.
    static void RefreshDialogueOptions();

    std::vector<std::shared_ptr<Menu>> menus;
};

} // namespace Kel
