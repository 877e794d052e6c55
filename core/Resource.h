#pragma once

#include <memory>

namespace Ostra {
class Object;
class Template;
} // namespace Ostra

namespace Kel {

class References;

// The resources the framework loads by name; each is cached once found.
class Resource {
public:
    static constexpr const char* referencesName = "References";
    static constexpr const char* persistentEngineName = "PersistentEngine";
    static constexpr const char* backgroundImageUIName = "BackgroundImageUI";
    static constexpr const char* dragColliderName = "DragCollider";
    static constexpr const char* emptySlotName = "EmptySlot";

    // Loaded by name, else the first References asset registered anywhere.
    static std::shared_ptr<Kel::References> References();
    static void SetReferences(std::shared_ptr<Kel::References> value);
    static std::shared_ptr<Ostra::Template> BackgroundImageUI();
    static std::shared_ptr<Ostra::Template> DragCollider();
    static std::shared_ptr<Ostra::Object> EmptySlot();

    static void ResetStatics();
};

} // namespace Kel
