/*
 * Three actions for lists: one combines two carried items, one crafts a recipe from the player's
 * items, and one logs who is played after a switch and what both characters hold. Each fetches the
 * managers it needs when it runs, does nothing if something it checks for is missing, and returns
 * 0 on every path.
 */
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

KEL_REGISTER_ACTION(SampleInventoryCombine, "SampleInventoryCombine")
KEL_REGISTER_ACTION(SampleCraft, "SampleCraft")
KEL_REGISTER_ACTION(SampleSwitchReport, "SampleSwitchReport")

SampleInventoryCombine::SampleInventoryCombine() {
    category = Kel::ActionCategory::Inventory;
    title = "Combine";
}

float SampleInventoryCombine::Run() {
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    if (inventory == nullptr) return 0.0f;
    const auto used = inventory->GetInstance(itemID);
    const auto target = inventory->GetInstance(otherItemID);
    // Both items must be found in the inventory; with one missing, nothing is combined.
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
    // A missing manager and an unknown recipe id both end up as a null recipe, so the one check
    // below covers them.
    Kel::Recipe* recipe = inventoryManager ? inventoryManager->GetRecipe(recipeID) : nullptr;
    if (inventory == nullptr || recipe == nullptr) return 0.0f;
    // The ingredients have to be in the crafting collection before CalculateRecipe is asked what
    // they make.
    for (const Kel::Ingredient& ingredient : recipe->ingredients)
        inventory->CraftingInvCollection().Transfer(ingredient.itemID, inventory->PlayerInvCollection(),
                                                    ingredient.Amount());
    // The result is compared by address, so the ingredients must make this very recipe; otherwise
    // nothing is crafted and no event is sent.
    if (inventory->CalculateRecipe() == recipe) {
        inventory->PerformCrafting(*recipe, false);
        if (Kel::EventManager* eventManager = Kel::KickStarter::eventManager())
            eventManager->Call_OnCraftingSucceed(recipe);
    }
    // This runs whether or not the crafting worked, so both outcomes pass through the same
    // clearing step.
    inventory->RemoveRecipes();
    return 0.0f;
}

namespace {

// Invalid stacks are passed over, and the comma goes in only once something is listed: "Key x1,
// Coin x3". With no valid stack the answer is "nothing".
std::string Carried(const Kel::InvCollection& collection) {
    std::string carried;
    for (const auto& stack : collection.InvInstances())
        if (Kel::InvInstance::IsValid(stack))
            carried += (carried.empty() ? "" : ", ") + stack->GetInvItem()->label + " x" +
                       std::to_string(stack->Count());
    return carried.empty() ? "nothing" : carried;
}

// The recorded scene name wins; the scene's index is turned into a name only when that is empty.
// The position is cut to x and y.
std::string Whereabouts(const Kel::Player& player, const Kel::PlayerData& record) {
    const Ostra::Vector3 p = player.transform().position();
    const std::string scene = !record.currentSceneName.empty()
                                  ? record.currentSceneName
                                  : Kel::SceneChanger::IndexToName(record.currentScene);
    return player.name() + " at " + Ostra::Vector2(p.x, p.y).ToString() + " in " + scene;
}

} // namespace

SampleSwitchReport::SampleSwitchReport() {
    category = Kel::ActionCategory::Player;
    title = "Report switch";
}

float SampleSwitchReport::Run() {
    const auto settings = Kel::KickStarter::settingsManager();
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    Kel::PlayerTemplate* entry = settings ? settings->GetPlayerTemplate(previousPlayerID) : nullptr;
    const Kel::Player* next = Kel::KickStarter::player();
    const Kel::Player* old = entry != nullptr ? entry->GetSceneInstance(false) : nullptr;
    // A report needs two different characters, so a switch to the same one logs nothing.
    if (saves == nullptr || next == nullptr || old == nullptr || old == next) return 0.0f;
    const Kel::PlayerData* nextRecord = saves->GetPlayerData(next->ID());
    const Kel::PlayerData* oldRecord = saves->GetPlayerData(old->ID());
    if (nextRecord == nullptr || oldRecord == nullptr) return 0.0f;
    // The new character's items come from the live inventory, the old one's from the save system
    // by player ID.
    Kel::KelDebug::Log("Now playing " + Whereabouts(*next, *nextRecord) + ", carrying " +
                       Carried(Kel::KickStarter::runtimeInventory()->PlayerInvCollection()) + "; " +
                       Whereabouts(*old, *oldRecord) + " keeps " +
                       Carried(*saves->GetItemsFromPlayer(old->ID())) + ".");
    return 0.0f;
}

} // namespace Samples
