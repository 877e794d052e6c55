/*
 * Builds the engine object in code by creating it under the given name, adding its components one
 * after another and handing it back to the caller.
 */
#include "runtime/SceneEngine.h"

#include "actionlists/ActionListManager.h"
#include "characters/NavigationManager.h"
#include "characters/PlayerMovement.h"
#include "characters/PlayerQTE.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "gamedata/LocalVariables.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSystem.h"
#include "platform/SceneObject.h"
#include "runtime/MultiSceneChecker.h"
#include "speech/Dialog.h"

namespace Kel {

Ostra::SceneObject* CreateSceneEngine(const std::string& name) {
    Ostra::SceneObject* engine = Ostra::SceneObject::Create(name);
    // KickStarter has to be present before MultiSceneChecker, whose Awake and OnEnable look it up
    // on the same object. Added the other way round, an Awake that ran during AddComponent would
    // find none and skip Initialise.
    engine->AddComponent<KickStarter>();
    engine->AddComponent<MultiSceneChecker>();
    engine->AddComponent<SceneSettings>();
    engine->AddComponent<EventManager>();
    engine->AddComponent<PlayerInput>();
    engine->AddComponent<PlayerInteraction>();
    engine->AddComponent<PlayerMovement>();
    engine->AddComponent<PlayerCursor>();
    engine->AddComponent<PlayerQTE>();
    engine->AddComponent<Dialog>();
    engine->AddComponent<MenuSystem>();
    engine->AddComponent<MenuPreview>();
    engine->AddComponent<NavigationManager>();
    engine->AddComponent<ActionListManager>();
    engine->AddComponent<LocalVariables>();
    return engine;
}

} // namespace Kel
