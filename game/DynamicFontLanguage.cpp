/*
 * Puts the font of the current language on UI texts and on the elements of named menus. Both
 * components subscribe through the same pair of helpers while enabled, and a language change or a
 * menu turning on leads to OnChangeLanguage, which asks ChooseFont for a font and assigns it. With
 * no font to give, both leave what is shown untouched.
 */
#include "game/DynamicFontLanguage.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "game/GameValues.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"
#include "platform/Font.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

namespace Kel {

std::shared_ptr<Ostra::Font> ChooseFont(const std::vector<PerLanguageFont>& perLanguageFonts,
                                        const std::shared_ptr<Ostra::Font>& defaultFont, int language) {
    for (const PerLanguageFont& entry : perLanguageFonts)
        if (entry.languageIndex == language && entry.font) return entry.font;
    return defaultFont;
}

namespace {

// Both kinds of font component hear the same two events while enabled.
template <class T> void Listen(T* component) {
    // The component is both captured and registered as owner, so StopListening must run before it
    // goes away, or the events would call a dangling pointer.
    EventManager::OnChangeLanguage.Add(
        [component](int languageIndex) { component->OnChangeLanguage(languageIndex); }, component);
    EventManager::OnMenuTurnOn.Add(
        [component](Menu* menu, bool isInstant) { component->OnMenuTurnOn(menu, isInstant); }, component);
}

void StopListening(const void* component) {
    EventManager::OnChangeLanguage.RemoveOwner(component);
    EventManager::OnMenuTurnOn.RemoveOwner(component);
}

} // namespace

void DynamicFontLanguage::OnEnable() {
    Listen(this);
}

void DynamicFontLanguage::OnDisable() {
    StopListening(this);
}

void DynamicFontLanguage::OnChangeLanguage(int languageIndex) {
    const std::shared_ptr<Ostra::Font> font = ChooseFont(perLanguageFonts, defaultFont, languageIndex);
    // Returning before the gathering leaves textsGathered false, so the search waits for a call
    // that has a font.
    if (!font) return;
    // The texts are gathered once: one added to the object later keeps its own font.
    if (texts.empty() && !textsGathered) {
        // The flag keeps an object without texts from being searched again at each event.
        textsGathered = true;
        for (Ostra::UI::Text* text : sceneObject().GetComponentsInChildren<Ostra::UI::Text>())
            texts.emplace_back(text);
    }
    for (const Ostra::Ref<Ostra::UI::Text>& text : texts)
        if (text) text->font = font;
}

void DynamicFontLanguage::OnMenuTurnOn(Menu*, bool) {
    // Reapplies the font for any menu, as this component has no menu names to compare.
    OnChangeLanguage(GameValues::CurrentLanguage());
}

void DynamicMenuFont::OnEnable() {
    Listen(this);
}

void DynamicMenuFont::OnDisable() {
    StopListening(this);
}

void DynamicMenuFont::OnChangeLanguage(int languageIndex) {
    const std::shared_ptr<Ostra::Font> font = ChooseFont(perLanguageFonts, defaultFont, languageIndex);
    if (!font) return;
    for (const std::string& title : MenuNames) {
        Menu* menu = PlayerMenus::GetMenuWithName(title);
        // A missing menu does not stop the titles after it.
        if (menu == nullptr) {
            KelDebug::LogWarning("No menu is titled '" + title + "' to take the font.", this);
            continue;
        }
        for (const auto& element : menu->elements)
            if (element) element->font = font;
        // Sizes follow the new font.
        menu->Recalculate();
    }
}

void DynamicMenuFont::OnMenuTurnOn(Menu* menu, bool) {
    if (menu == nullptr) return;
    // One match refreshes all the named menus, not just the one that turned on.
    for (const std::string& title : MenuNames)
        if (title == menu->title) OnChangeLanguage(GameValues::CurrentLanguage());
}

} // namespace Kel
