#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>

namespace Kel {

class SceneManager;
class SettingsManager;
class ActionsManager;
class VariablesManager;
class InventoryManager;
class SpeechManager;
class CursorManager;
class MenuManager;

// The asset, loaded from the resources as "References", that names the eight manager assets.
class References : public Ostra::Object {
public:
    References();
    ~References() override;
    std::string_view TypeName() const override { return "Kel.References"; }

    std::shared_ptr<ActionsManager> actionsManager;
    std::shared_ptr<SceneManager> sceneManager;
    std::shared_ptr<SettingsManager> settingsManager;
    std::shared_ptr<InventoryManager> inventoryManager;
    std::shared_ptr<VariablesManager> variablesManager;
    std::shared_ptr<SpeechManager> speechManager;
    std::shared_ptr<CursorManager> cursorManager;
    std::shared_ptr<MenuManager> menuManager;
    bool viewingMenuManager = false; // editor only
};

// A set of the same eight managers that can be copied into References (an editor tool).
class ManagerPackage : public Ostra::Object {
public:
    ManagerPackage();
    ~ManagerPackage() override;
    std::string_view TypeName() const override { return "Kel.ManagerPackage"; }

    std::shared_ptr<ActionsManager> actionsManager;
    std::shared_ptr<SceneManager> sceneManager;
    std::shared_ptr<SettingsManager> settingsManager;
    std::shared_ptr<InventoryManager> inventoryManager;
    std::shared_ptr<VariablesManager> variablesManager;
    std::shared_ptr<SpeechManager> speechManager;
    std::shared_ptr<CursorManager> cursorManager;
    std::shared_ptr<MenuManager> menuManager;

    bool IsFullyAssigned() const;
    void AssignManagers();
};

} // namespace Kel
