/*
 * Inline static functions that hold no state: queries return a fixed neutral value, while setters
 * and events have empty bodies. Code that calls them compiles and runs without the add-on, but
 * nothing it sets can be read back.
 */
#pragma once

#include "platform/Vector.h"

#include <string>

namespace Ostra {
class Object;
class SceneObject;
} // namespace Ostra

namespace Kel {

// Where the visual-scripting add-on would plug in. It is not part of the game, so every query
// answers with a neutral value and every change is ignored.
class VornIntegration {
public:
    // Constant false, so a caller that tests this takes its path for an absent add-on.
    static bool IsDefinePresent() { return false; }
    static bool HasFSM(const Ostra::SceneObject*) { return false; }
    static void CallEvent(Ostra::SceneObject*, const std::string&) {}
    static void CallEvent(Ostra::SceneObject*, const std::string&, const std::string&) {}

    static int GetInt(const std::string&, Ostra::SceneObject*) { return 0; }
    static bool GetBool(const std::string&, Ostra::SceneObject*) { return false; }
    static std::string GetString(const std::string&, Ostra::SceneObject*) { return ""; }
    static float GetFloat(const std::string&, Ostra::SceneObject*) { return 0.0f; }
    static Ostra::Vector3 GetVector3(const std::string&, Ostra::SceneObject*) {
        return Ostra::Vector3::zero();
    }
    // Both object lookups give null whatever the name, so a caller must check the result before
    // using it.
    static Ostra::SceneObject* GetSceneObject(const std::string&, Ostra::SceneObject*) { return nullptr; }
    static Ostra::Object* GetObject(const std::string&, Ostra::SceneObject*) { return nullptr; }

    // The value is dropped: after SetInt("n", 5, object), GetInt("n", object) still returns 0.
    static void SetInt(const std::string&, int, Ostra::SceneObject*) {}
    static void SetBool(const std::string&, bool, Ostra::SceneObject*) {}
    static void SetString(const std::string&, const std::string&, Ostra::SceneObject*) {}
    static void SetFloat(const std::string&, float, Ostra::SceneObject*) {}
    static void SetVector3(const std::string&, Ostra::Vector3, Ostra::SceneObject*) {}
    static void SetSceneObject(const std::string&, Ostra::SceneObject*, Ostra::SceneObject*) {}
    static void SetObject(const std::string&, Ostra::Object*, Ostra::SceneObject*) {}
};

} // namespace Kel
