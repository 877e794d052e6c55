#include "core/References.h"

#include "actionlists/ActionsManager.h"
#include "core/KelDebug.h"
#include "core/Resource.h"
#include "core/SceneManager.h"
#include "core/SettingsManager.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/VariablesManager.h"
#include "interaction/CursorManager.h"
#include "menus/MenuManager.h"
#include "speech/SpeechManager.h"

namespace Kel {

References::References() : Ostra::Object("References") {}
References::~References() = default;

ManagerPackage::ManagerPackage() : Ostra::Object("ManagerPackage") {}
ManagerPackage::~ManagerPackage() = default;

bool ManagerPackage::IsFullyAssigned() const {
    return actionsManager && sceneManager && settingsManager && inventoryManager && variablesManager &&
           speechManager && cursorManager && menuManager;
}

namespace {
template <class T> void CopyIfSet(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, int& count) {
    if (!from) return;
    to = from;
    ++count;
}
} // namespace

void ManagerPackage::AssignManagers() {
    const auto references = Resource::References();
    if (!references) {
        KelDebug::LogError("Can't assign managers - no References file found in Resources folder.");
        return;
    }
    int count = 0;
    CopyIfSet(actionsManager, references->actionsManager, count);
    CopyIfSet(sceneManager, references->sceneManager, count);
    CopyIfSet(settingsManager, references->settingsManager, count);
    CopyIfSet(inventoryManager, references->inventoryManager, count);
    CopyIfSet(variablesManager, references->variablesManager, count);
    CopyIfSet(speechManager, references->speechManager, count);
    CopyIfSet(cursorManager, references->cursorManager, count);
    CopyIfSet(menuManager, references->menuManager, count);
    if (count == 1)
        KelDebug::Log(name() + " - (" + std::to_string(count) + ") Manager assigned.", this);
    else if (count > 1)
        KelDebug::Log(name() + " - (" + std::to_string(count) + ") Managers assigned.", this);
    else
        KelDebug::Log(name() + " No Mangers assigned.");
}

} // namespace Kel
