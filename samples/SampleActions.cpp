#include "samples/SampleActions.h"

#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "characters/PlayerQTE.h"
#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInteraction.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Transform.h"
#include "speech/Conversation.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"

namespace Samples {

KEL_REGISTER_ACTION(SampleWait, "SampleWait")
KEL_REGISTER_ACTION(SampleInventoryCombine, "SampleInventoryCombine")
KEL_REGISTER_ACTION(SampleCraft, "SampleCraft")
KEL_REGISTER_ACTION(SampleSwitchPlayer, "SampleSwitchPlayer")
KEL_REGISTER_ACTION(SampleMash, "SampleMash")
KEL_REGISTER_ACTION(SampleSpeak, "SampleSpeak")
KEL_REGISTER_ACTION(SampleAsk, "SampleAsk")
KEL_REGISTER_ACTION(SampleFade, "SampleFade")
KEL_REGISTER_ACTION(SampleChangeScene, "SampleChangeScene")

SampleWait::SampleWait() {
    category = Kel::ActionCategory::Engine;
    title = "Wait";
}

float SampleWait::Run() {
    if (!isRunning) {
        isRunning = true;
        return seconds;
    }
    isRunning = false;
    return 0.0f;
}

SampleInventoryCombine::SampleInventoryCombine() {
    category = Kel::ActionCategory::Inventory;
    title = "Combine";
}

float SampleInventoryCombine::Run() {
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    if (inventory == nullptr) return 0.0f;
    const auto used = inventory->GetInstance(itemID);
    const auto target = inventory->GetInstance(otherItemID);
    if (used && target) used->Combine(target.get());
    return 0.0f;
}

SampleCraft::SampleCraft() {
    category = Kel::ActionCategory::Inventory;
    title = "Craft";
}

float SampleCraft::Run() {
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    const auto inventoryManager = Kel::KickStarter::inventoryManager();
    Kel::Recipe* recipe = inventoryManager ? inventoryManager->GetRecipe(recipeID) : nullptr;
    if (inventory == nullptr || recipe == nullptr) return 0.0f;
    for (const Kel::Ingredient& ingredient : recipe->ingredients)
        inventory->CraftingInvCollection().Transfer(ingredient.itemID, inventory->PlayerInvCollection(),
                                                    ingredient.Amount());
    if (inventory->CalculateRecipe() == recipe) {
        inventory->PerformCrafting(*recipe, false);
        if (Kel::EventManager* eventManager = Kel::KickStarter::eventManager())
            eventManager->Call_OnCraftingSucceed(recipe);
    }
    inventory->RemoveRecipes();
    return 0.0f;
}

namespace {

std::string Carried(const Kel::InvCollection& collection) {
    std::string carried;
    for (const auto& stack : collection.InvInstances())
        if (Kel::InvInstance::IsValid(stack))
            carried += (carried.empty() ? "" : ", ") + stack->GetInvItem()->label + " x" +
                       std::to_string(stack->Count());
    return carried.empty() ? "nothing" : carried;
}

std::string Whereabouts(const Kel::Player& player, const Kel::PlayerData& record) {
    const Ostra::Vector3 p = player.transform().position();
    const std::string scene = !record.currentSceneName.empty()
                                  ? record.currentSceneName
                                  : Kel::SceneChanger::IndexToName(record.currentScene);
    return player.name() + " at " + Ostra::Vector2(p.x, p.y).ToString() + " in " + scene;
}

} // namespace

SampleSwitchPlayer::SampleSwitchPlayer() {
    category = Kel::ActionCategory::Player;
    title = "Switch";
}

float SampleSwitchPlayer::Run() {
    const auto settings = Kel::KickStarter::settingsManager();
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    Kel::PlayerTemplate* entry = settings ? settings->GetPlayerTemplate(playerID) : nullptr;
    Kel::Player* old = Kel::KickStarter::player();
    if (entry == nullptr || saves == nullptr || old == nullptr || old->ID() == playerID) return 0.0f;
    if (Kel::PlayerInteraction* interaction = Kel::KickStarter::playerInteraction())
        interaction->StopMovingToHotspot();
    saves->SaveCurrentPlayerData();
    if (!old->IsPathfinding()) old->EndPath();
    Kel::Player* next = entry->GetSceneInstance(true);
    if (next == nullptr) return 0.0f;
    Kel::KickStarter::SetPlayer(next);
    const Kel::PlayerData* nextRecord = saves->GetPlayerData(playerID);
    const Kel::PlayerData* oldRecord = saves->GetPlayerData(old->ID());
    if (nextRecord == nullptr || oldRecord == nullptr) return 0.0f;
    Kel::KelDebug::Log("Now playing " + Whereabouts(*next, *nextRecord) + ", carrying " +
                       Carried(Kel::KickStarter::runtimeInventory()->PlayerInvCollection()) + "; " +
                       Whereabouts(*old, *oldRecord) + " keeps " +
                       Carried(*saves->GetItemsFromPlayer(old->ID())) + ".");
    return 0.0f;
}

SampleMash::SampleMash() {
    category = Kel::ActionCategory::Input;
    title = "Button mash";
}

float SampleMash::Run() {
    Kel::PlayerQTE* qte = Kel::KickStarter::playerQTE();
    if (qte == nullptr) return 0.0f;
    if (!isRunning) {
        qte->StartButtonMashQTE(inputName, duration, targetPresses, false, 0.0f);
        isRunning = qte->QTEIsActive();
        return isRunning ? defaultPauseTime : 0.0f;
    }
    if (qte->QTEIsActive()) return defaultPauseTime;
    isRunning = false;
    Kel::KelDebug::Log(qte->GetState() == Kel::QTEState::Win ? wonText : lostText);
    return 0.0f;
}

SampleAsk::SampleAsk() {
    category = Kel::ActionCategory::Dialogue;
    title = "Conversation";
}

float SampleAsk::Run() {
    if (conversation != nullptr) conversation->Interact();
    return 0.0f;
}

SampleSpeak::SampleSpeak() {
    category = Kel::ActionCategory::Dialogue;
    title = "Speak";
}

float SampleSpeak::Run() {
    if (!isRunning) {
        Kel::Dialog* dialog = Kel::KickStarter::dialog();
        line = dialog != nullptr ? dialog->StartDialog(Kel::KickStarter::player(), text, false, lineID, false)
                                 : nullptr;
        if (!line) return 0.0f;
        isRunning = true;
        return -1.0f;
    }
    if (line->continueState == Kel::Speech::ContinueState::Pending) {
        line->continueState = Kel::Speech::ContinueState::Continued;
    } else if (line->isAlive) {
        return -1.0f;
    }
    isRunning = false;
    line = nullptr;
    return 0.0f;
}

SampleFade::SampleFade() {
    category = Kel::ActionCategory::Camera;
    title = "Fade";
}

float SampleFade::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    Kel::MainCamera* camera = Kel::KickStarter::mainCamera();
    if (camera == nullptr) return 0.0f;
    // A fade-in starts from a covered view, whatever the view shows now.
    if (fadeIn)
        camera->FadeIn(duration, true);
    else
        camera->FadeOut(duration, true);
    isRunning = true;
    return duration;
}

SampleChangeScene::SampleChangeScene() {
    category = Kel::ActionCategory::Scene;
    title = "Change scene";
}

float SampleChangeScene::Run() {
    if (Kel::SceneChanger* changer = Kel::KickStarter::sceneChanger())
        changer->ChangeScene(sceneName, saveRoomData, false, false);
    return 0.0f;
}

} // namespace Samples
