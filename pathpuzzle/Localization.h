#pragma once

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/MulticastEvent.h"
#include "platform/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class TextAsset;
namespace UI {
class Text;
}
} // namespace Ostra

namespace Zarnet_Varrows {

// One component of a kind per world: the first registers itself, later ones destroy their own
// object. Instance() finds one in the scene when none is registered.
template <class T> class Singleton : public Ostra::ScriptBehaviour {
public:
    static T* Instance() {
        Slot& slot = Ostra::Engine::Instance().Module<Slot>();
        if (!slot.instance) slot.instance = Ostra::FindObjectOfType<T>();
        if (!slot.instance)
            Ostra::Debug::LogWarning("An instance of " + std::string(T::typeName) +
                                     " is needed in the scene, but there is none.");
        return slot.instance.Get();
    }
    static bool IsInstance() { return static_cast<bool>(Ostra::Engine::Instance().Module<Slot>().instance); }

    void Awake() override {
        Slot& slot = Ostra::Engine::Instance().Module<Slot>();
        if (slot.instance && slot.instance.Get() != this) {
            Ostra::Destroy(&sceneObject());
            return;
        }
        slot.instance = static_cast<T*>(this);
    }

private:
    struct Slot : Ostra::EngineModule {
        Ostra::Ref<T> instance;
    };
};

using LanguageTable = std::map<std::string, std::string, std::less<>>;

// Per-language tables of texts: one text asset per language, lines "key = text".
class Localization : public Singleton<Localization> {
public:
    static constexpr const char* typeName = "Localization";

    // Reads "key = value" lines: both sides trimmed, "\n" in a value becomes a line break, lines
    // without "=" skipped. A repeated key makes the file unreadable: false, with the reason.
    static bool ParseTable(std::string_view text, LanguageTable& table, std::string& error);

    // Makes table `id` current and tells the listeners; an id beyond the files is ignored.
    void SetLanguage(int id);
    // The text of key in the current table (table 0 when none is current), else the key itself.
    std::string GetString(std::string_view key);
    // GetString on the scene's instance; the key itself when there is none.
    static std::string Get(std::string_view key);

    const LanguageTable* CurrentData() const { return current; }

    Ostra::MulticastEvent<void()> onLocalize;
    std::vector<std::shared_ptr<Ostra::TextAsset>> languages;

private:
    void Build();

    std::map<std::string, LanguageTable, std::less<>> data;
    bool built = false;
    const LanguageTable* current = nullptr;
};

// Keeps a text showing the localised text of its key.
class TextLocalizer : public Ostra::ScriptBehaviour {
public:
    explicit TextLocalizer(std::string key) : key(std::move(key)) {}

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string key;

private:
    void Refresh();

    Ostra::UI::Text* text = nullptr;
    Ostra::Ref<Localization> subscribed;
};

} // namespace Zarnet_Varrows
