/*
 * Finds scene objects by integer identity and converts saved array text back to values. Components
 * join the registry through the state handler on enable and start and leave it on disable, except
 * save components under a persistent menu canvas, which sit in a separate set and stay. The static
 * look-ups go to that registry, which searches the ordinary set before the menu set and weighs
 * scenes only while sub-scenes are open.
 */
#include "core/ConstantID.h"

#include "characters/Player.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneObjectExtensions.h"
#include "persistence/Remember.h"
#include "persistence/SceneChanger.h"
#include "platform/Canvas.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

// ConstantID

void ConstantID::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void ConstantID::Start() {
    // Registers a second time because OnEnable skips the step when no state handler exists yet.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void ConstantID::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

std::string ConstantID::SaveData() {
    return "";
}

void ConstantID::LoadData(const std::string&) {}

ConstantIDManager* ConstantID::Registry() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? &handler->ConstantIDManagerView() : nullptr;
}

ConstantID* ConstantID::GetComponent(int constantIDValue) {
    // 0 is the field's default, so it marks an identity that was not assigned and must not match
    // anything.
    if (constantIDValue == 0) return nullptr;
    if (ConstantIDManager* registry = Registry()) return registry->GetConstantID(constantIDValue, true);
    // Without a registry, this falls back to a search of the loaded objects and takes the first
    // match, with no scene preference.
    for (ConstantID* id : Ostra::FindObjectsOfType<ConstantID>())
        if (id->constantID == constantIDValue) return id;
    return nullptr;
}

ConstantID* ConstantID::GetComponent(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises) {
    ConstantIDManager* registry = Registry();
    return registry != nullptr ? registry->GetConstantID(constantIDValue, scene, sceneOnlyPrioritises)
                               : nullptr;
}

std::string ConstantID::ElementToString(bool value) {
    return value ? "True" : "False";
}

std::string ConstantID::ElementToString(int value) {
    return Ostra::StringUtil::IntToString(value);
}

std::string ConstantID::ElementToString(float value) {
    return Ostra::StringUtil::FloatToString(value);
}

std::string ConstantID::ElementToString(const std::string& value) {
    // StringToStringArray undoes this with PrepareStringForLoading, so the two calls must stay a
    // matching pair.
    return KelGame::PrepareStringForSaving(value);
}

std::vector<bool> ConstantID::StringToBoolArray(const std::string& text) {
    std::vector<bool> result;
    // Empty text is what ArrayToString makes of an empty list, so it reads back as no elements.
    if (text.empty()) return result;
    // Only the exact text "False" reads as false: "True|False|x" gives true, false, true.
    for (const std::string& part : Ostra::StringUtil::Split(text, "|"))
        result.push_back(part != "False");
    return result;
}

std::vector<int> ConstantID::StringToIntArray(const std::string& text) {
    std::vector<int> result;
    if (text.empty()) return result;
    for (const std::string& part : Ostra::StringUtil::Split(text, "|"))
        result.push_back(Ostra::StringUtil::ParseInt(part, 0));
    return result;
}

std::vector<float> ConstantID::StringToFloatArray(const std::string& text) {
    std::vector<float> result;
    if (text.empty()) return result;
    for (const std::string& part : Ostra::StringUtil::Split(text, "|"))
        result.push_back(Ostra::StringUtil::ParseFloat(part, 0.0f));
    return result;
}

std::vector<std::string> ConstantID::StringToStringArray(const std::string& text) {
    std::vector<std::string> result;
    if (text.empty()) return result;
    // The text is split before the parts are unescaped, so a separator restored inside an element
    // cannot be taken for a boundary.
    for (const std::string& part : Ostra::StringUtil::Split(text, "|"))
        result.push_back(KelGame::PrepareStringForLoading(part));
    return result;
}

// ConstantIDManager

void ConstantIDManager::Register(ConstantID* constantID) {
    if (constantID == nullptr || menuConstantIDs.Contains(constantID)) return;
    if (IsUnderPersistentMenuCanvas(*constantID))
        menuConstantIDs.Add(constantID);
    else
        constantIDs.Add(constantID);
}

void ConstantIDManager::Unregister(ConstantID* constantID) {
    // Menu identities stay registered when disabled, which is why Register returns early when one
    // of them is enabled again.
    if (menuConstantIDs.Contains(constantID)) return;
    constantIDs.Remove(constantID);
}

bool ConstantIDManager::IsUnderPersistentMenuCanvas(const ConstantID& constantID) {
    if (dynamic_cast<const Remember*>(&constantID) == nullptr) return false;
    // Only the root object is examined, so a canvas further down the hierarchy does not count.
    const Ostra::SceneObject& root = constantID.transform().root().sceneObject();
    return root.GetComponent<Ostra::UI::Canvas>() != nullptr && SceneObjectExtensions::IsPersistent(&root);
}

std::vector<ConstantID*> ConstantIDManager::Registered() const {
    std::vector<ConstantID*> result = constantIDs.Live();
    for (ConstantID* id : menuConstantIDs.Live())
        result.push_back(id);
    return result;
}

bool ConstantIDManager::SubScenesAreOpen() {
    SceneChanger* changer = KickStarter::sceneChanger();
    // Without a scene changer the answer is no, and the look-ups then ignore scenes.
    return changer != nullptr && changer->SubScenesAreOpen();
}

bool ConstantIDManager::IsInPersistentOrMainScene(const ConstantID& constantID) {
    const Ostra::SceneObject& object = constantID.sceneObject();
    return SceneObjectExtensions::IsPersistent(&object) || object.scene() == SceneChanger::CurrentScene();
}

bool ConstantIDManager::IsInsidePlayer(const ConstantID& constantID) {
    return constantID.sceneObject().GetComponentInParent<Player>(true) != nullptr;
}

ConstantID* ConstantIDManager::GetConstantID(int constantIDValue,
                                             bool prioritisePersistentOrMainScene) const {
    const auto hasValue = [constantIDValue](const ConstantID& id) {
        return id.constantID == constantIDValue;
    };
    // If 42 exists in both a sub-scene and the main scene, the main one wins here even when it was
    // registered later.
    if (prioritisePersistentOrMainScene && SubScenesAreOpen()) {
        if (ConstantID* found = FirstRegistered(
                [&](const ConstantID& id) { return hasValue(id) && IsInPersistentOrMainScene(id); }))
            return found;
    }
    // Reached without the preference, without sub-scenes, or when the preferred scenes lack the
    // value; registration in any scene is then enough.
    return FirstRegistered(hasValue);
}

ConstantID* ConstantIDManager::GetConstantID(int constantIDValue, Ostra::Scene scene,
                                             bool sceneOnlyPrioritises) const {
    const auto hasValue = [constantIDValue](const ConstantID& id) {
        return id.constantID == constantIDValue;
    };
    if (SubScenesAreOpen()) {
        if (ConstantID* found = FirstRegistered(
                [&](const ConstantID& id) { return hasValue(id) && id.sceneObject().scene() == scene; }))
            return found;
        // With sub-scenes open, the scene is a strict requirement unless the caller asked for a
        // mere preference, so a match elsewhere is not returned.
        if (!sceneOnlyPrioritises) return nullptr;
    }
    return FirstRegistered(hasValue);
}

} // namespace Kel
