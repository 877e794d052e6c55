/*
 * Decides for a scene's checker whether to start the framework or to give the scene to a SubScene.
 * Awake makes that choice and sets runStart, OnEnable puts the KickStarter forward as the active
 * one in StateHandler, and Start then uses runStart once to let SaveSystem initialise. Per-frame
 * work is left to StateHandler, which runs only while a KickStarter is registered.
 */
#include "runtime/MultiSceneChecker.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/References.h"
#include "core/Resource.h"
#include "core/SettingsManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/SubScene.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"

#include <string>
#include <vector>

namespace Kel {

void MultiSceneChecker::Awake() {
    // A checker outside the active scene leaves runStart false, so its Start does nothing.
    if (!OstraVersionHandler::ObjectIsInActiveScene(&sceneObject(), true)) {
        Ostra::SceneObject* holder = Ostra::SceneObject::Create("");
        holder->AddComponent<SubScene>()->Initialise(this);
        return;
    }
    // With a manager unassigned the KickStarter is not initialised and runStart stays false, so
    // Start returns at once.
    if (!TestManagerPresence()) return;
    if (KickStarter* kickStarter = GetComponent<KickStarter>()) kickStarter->Initialise();
    runStart = true;
}

void MultiSceneChecker::OnEnable() {
    if (!OstraVersionHandler::ObjectIsInActiveScene(&sceneObject(), true)) return;
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(GetComponent<KickStarter>());
}

void MultiSceneChecker::OnDisable() {
    // No scene check is needed here: StateHandler ignores a KickStarter that is not the active
    // one.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(GetComponent<KickStarter>());
}

void MultiSceneChecker::Start() {
    if (!runStart) return;
    // Cleared first, so this is a one-time step whichever return below is taken.
    runStart = false;
    if (!OstraVersionHandler::ObjectIsInActiveScene(&sceneObject(), true)) return;
    const auto settings = KickStarter::settingsManager();
    SaveSystem* saves = KickStarter::saveSystem();
    if (!settings || saves == nullptr) return;
    if (settings->IsInLoadingScene()) {
        KelDebug::Log("Bypassing regular Kel startup because the current scene is the 'Loading' scene.");
        return;
    }
    saves->InitAfterLoad();
}

bool MultiSceneChecker::TestManagerPresence() {
    const auto references = Resource::References();
    if (!references) {
        KelDebug::LogError("No References object found. Please set one using the main Kel window");
        return false;
    }
    std::vector<std::string> missing;
    if (!references->sceneManager) missing.emplace_back("Scene");
    if (!references->settingsManager) missing.emplace_back("Settings");
    if (!references->actionsManager) missing.emplace_back("Actions");
    if (!references->variablesManager) missing.emplace_back("Variables");
    if (!references->inventoryManager) missing.emplace_back("Inventory");
    if (!references->speechManager) missing.emplace_back("Speech");
    if (!references->cursorManager) missing.emplace_back("Cursor");
    if (!references->menuManager) missing.emplace_back("Menu");
    if (missing.empty()) return true;

    std::string list;
    // With Scene and Menu unassigned the list reads "Scene, Menu": the separator goes before each
    // name but the first.
    for (std::size_t i = 0; i < missing.size(); ++i)
        list += (i > 0 ? ", " : "") + missing[i];
    KelDebug::LogError(
        "Unassigned Kel Manager(s): " + list +
        " - all Managers must be assigned in the Kel Game Editor window for Kel to initialise");
    return false;
}

// Returns the first checker found in the scene, or null when there is none.
MultiSceneChecker* MultiSceneChecker::GetSceneInstance(Ostra::Scene scene) {
    for (MultiSceneChecker* checker : Ostra::FindObjectsOfType<MultiSceneChecker>())
        if (checker->sceneObject().scene() == scene) return checker;
    return nullptr;
}

} // namespace Kel
