#pragma once

#include "core/RefSet.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kel {

class ConstantIDManager;
class Player;

enum class AutoManual { Automatic = 0, Manual = 1 };

// Gives a scene object a persistent integer identity, so it can be found again after a reload or
// a load; the base of every save component. Registered with the state handler while enabled.
class ConstantID : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ConstantID"; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The object's save text; none in the base.
    virtual std::string SaveData();
    virtual void LoadData(const std::string& stringData);

    int constantID = 0;
    bool retainInTemplate = false;
    AutoManual autoManual = AutoManual::Automatic;

    // Look-ups through the state handler's registry; nothing without a state handler.
    static ConstantID* GetComponent(int constantIDValue);
    static ConstantID* GetComponent(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises);
    template <class T> static T* GetComponent(int constantIDValue);
    template <class T>
    static T* GetComponent(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises);
    template <class T> static std::vector<T*> GetComponents(int constantIDValue);
    template <class T> static std::vector<T*> GetComponents(int constantIDValue, Ostra::Scene scene);
    template <class T> static std::vector<T*> GetComponents(Ostra::Scene scene);

    static bool GameIsPlaying() { return true; }

    // Save texts of arrays: each element's default text, escaped, joined by "|".
    template <class T> static std::string ArrayToString(const std::vector<T>& list);
    static std::vector<bool> StringToBoolArray(const std::string& text);
    // A part that is not a number reads as 0.
    static std::vector<int> StringToIntArray(const std::string& text);
    static std::vector<float> StringToFloatArray(const std::string& text);
    static std::vector<std::string> StringToStringArray(const std::string& text);

    // One element's default text form, escaped for saving.
    static std::string ElementToString(bool value);
    static std::string ElementToString(int value);
    static std::string ElementToString(float value);
    static std::string ElementToString(const std::string& value);

private:
    static ConstantIDManager* Registry();
};

// The registry of enabled identities, held by the state handler. Save components under a menu
// canvas kept across scene loads stay registered for the whole run, so menus built at start keep
// their identities while hidden.
class ConstantIDManager {
public:
    void Register(ConstantID* constantID);
    void Unregister(ConstantID* constantID);

    std::vector<ConstantID*> ConstantIDs() const { return constantIDs.Live(); }
    std::vector<ConstantID*> MenuConstantIDs() const { return menuConstantIDs.Live(); }

    // With sub-scenes open and the preference asked for, an identity in the persistent or the
    // main scene first; otherwise the first with the value.
    ConstantID* GetConstantID(int constantIDValue, bool prioritisePersistentOrMainScene) const;
    // Without sub-scenes the scene is ignored; with them, the scene is preferred or required.
    ConstantID* GetConstantID(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises) const;

    template <class T> T* GetComponent(int constantIDValue, bool prioritisePersistentOrMainScene) const;
    template <class T>
    T* GetComponent(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises) const;
    template <class T> std::vector<T*> GetComponents(int constantIDValue) const;
    template <class T> std::vector<T*> GetComponents(int constantIDValue, Ostra::Scene scene) const;
    template <class T> std::vector<T*> GetComponents(Ostra::Scene scene) const;
    template <class T> std::vector<T*> GetPersistentButNotPlayerComponents() const;

    static bool SubScenesAreOpen();
    static bool IsInPersistentOrMainScene(const ConstantID& constantID);
    static bool IsInsidePlayer(const ConstantID& constantID);
    // A save component whose root object carries a canvas and lives in the persistent scene.
    static bool IsUnderPersistentMenuCanvas(const ConstantID& constantID);

private:
    // Every registered identity: the enabled ones, then the menus'.
    std::vector<ConstantID*> Registered() const;
    // The first of Registered that pred accepts, found without copying them; pred must not
    // register or unregister identities.
    template <class Pred> ConstantID* FirstRegistered(Pred&& pred) const;
    template <class T, class Pred> T* FirstWith(int constantIDValue, Pred&& pred) const;
    template <class T> static void AddUnique(std::vector<T*>& result, const std::vector<T*>& found);

    RefSet<ConstantID> constantIDs;
    RefSet<ConstantID> menuConstantIDs;
};

// Templates

template <class Pred> ConstantID* ConstantIDManager::FirstRegistered(Pred&& pred) const {
    if (ConstantID* found = constantIDs.FindFirst(pred)) return found;
    return menuConstantIDs.FindFirst(pred);
}

template <class T, class Pred> T* ConstantIDManager::FirstWith(int constantIDValue, Pred&& pred) const {
    T* component = nullptr;
    FirstRegistered([&](ConstantID& id) {
        if (id.constantID != constantIDValue || !pred(id)) return false;
        component = id.sceneObject().template GetComponent<T>();
        return component != nullptr;
    });
    return component;
}

template <class T> void ConstantIDManager::AddUnique(std::vector<T*>& result, const std::vector<T*>& found) {
    for (T* t : found)
        if (std::find(result.begin(), result.end(), t) == result.end()) result.push_back(t);
}

template <class T>
T* ConstantIDManager::GetComponent(int constantIDValue, bool prioritisePersistentOrMainScene) const {
    if (prioritisePersistentOrMainScene && SubScenesAreOpen()) {
        if (T* found = FirstWith<T>(constantIDValue,
                                    [](const ConstantID& id) { return IsInPersistentOrMainScene(id); }))
            return found;
    }
    return FirstWith<T>(constantIDValue, [](const ConstantID&) { return true; });
}

template <class T>
T* ConstantIDManager::GetComponent(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises) const {
    if (!SubScenesAreOpen()) return FirstWith<T>(constantIDValue, [](const ConstantID&) { return true; });
    if (T* found = FirstWith<T>(constantIDValue,
                                [scene](const ConstantID& id) { return id.sceneObject().scene() == scene; }))
        return found;
    if (!sceneOnlyPrioritises) return nullptr;
    return FirstWith<T>(constantIDValue, [](const ConstantID&) { return true; });
}

template <class T> std::vector<T*> ConstantIDManager::GetComponents(int constantIDValue) const {
    std::vector<T*> result;
    for (ConstantID* id : Registered())
        if (id->constantID == constantIDValue)
            AddUnique(result, id->sceneObject().template GetComponents<T>());
    return result;
}

template <class T>
std::vector<T*> ConstantIDManager::GetComponents(int constantIDValue, Ostra::Scene scene) const {
    if (!SubScenesAreOpen()) return GetComponents<T>(constantIDValue);
    std::vector<T*> result;
    for (ConstantID* id : Registered())
        if (id->constantID == constantIDValue && id->sceneObject().scene() == scene)
            AddUnique(result, id->sceneObject().template GetComponents<T>());
    return result;
}

template <class T> std::vector<T*> ConstantIDManager::GetComponents(Ostra::Scene scene) const {
    std::vector<T*> result;
    for (ConstantID* id : Registered())
        if (id->sceneObject().scene() == scene)
            AddUnique(result, id->sceneObject().template GetComponents<T>());
    return result;
}

template <class T> std::vector<T*> ConstantIDManager::GetPersistentButNotPlayerComponents() const {
    std::vector<T*> result;
    const Ostra::Scene persistent = Ostra::SceneManager::GetPersistentScene();
    for (ConstantID* id : constantIDs.Live())
        if (id->sceneObject().scene() == persistent && !IsInsidePlayer(*id))
            AddUnique(result, id->sceneObject().template GetComponents<T>());
    for (ConstantID* id : menuConstantIDs.Live())
        AddUnique(result, id->sceneObject().template GetComponents<T>());
    return result;
}

template <class T> T* ConstantID::GetComponent(int constantIDValue) {
    ConstantIDManager* registry = Registry();
    return registry != nullptr ? registry->GetComponent<T>(constantIDValue, true) : nullptr;
}

template <class T>
T* ConstantID::GetComponent(int constantIDValue, Ostra::Scene scene, bool sceneOnlyPrioritises) {
    ConstantIDManager* registry = Registry();
    return registry != nullptr ? registry->GetComponent<T>(constantIDValue, scene, sceneOnlyPrioritises)
                               : nullptr;
}

template <class T> std::vector<T*> ConstantID::GetComponents(int constantIDValue) {
    ConstantIDManager* registry = Registry();
    return registry != nullptr ? registry->GetComponents<T>(constantIDValue) : std::vector<T*>{};
}

template <class T> std::vector<T*> ConstantID::GetComponents(int constantIDValue, Ostra::Scene scene) {
    ConstantIDManager* registry = Registry();
    return registry != nullptr ? registry->GetComponents<T>(constantIDValue, scene) : std::vector<T*>{};
}

template <class T> std::vector<T*> ConstantID::GetComponents(Ostra::Scene scene) {
    ConstantIDManager* registry = Registry();
    return registry != nullptr ? registry->GetComponents<T>(scene) : std::vector<T*>{};
}

template <class T> std::string ConstantID::ArrayToString(const std::vector<T>& list) {
    std::string result;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) result += "|";
        result += ElementToString(static_cast<T>(list[i]));
    }
    return result;
}

} // namespace Kel
