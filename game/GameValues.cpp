/*
 * Gives scripts plain functions over the global variables, the language option and the language
 * list, and maps language numbers to texts and episode codes to inventory menus. Nothing is stored
 * here: each call goes to the underlying store or to a constant table.
 */
#include "game/GameValues.h"

#include "core/KickStarter.h"
#include "gamedata/GlobalVariables.h"
#include "persistence/Options.h"
#include "speech/RuntimeLanguages.h"

namespace Kel::GameValues {

std::optional<std::string_view> InventoryMenuOf(std::string_view code) {
    for (const Episode& episode : episodes)
        if (episode.code == code) return episode.inventoryMenu;
    // An unknown code, including one in different letter case, ends here.
    return std::nullopt;
}

int GetInteger(int variableID) {
    return GlobalVariables::GetIntegerValue(variableID, true);
}

bool GetBoolean(int variableID) {
    return GlobalVariables::GetBooleanValue(variableID, true);
}

std::string GetText(int variableID) {
    return GlobalVariables::GetStringValue(variableID, true, 0);
}

void SetInteger(int variableID, int value) {
    GlobalVariables::SetIntegerValue(variableID, value, true);
}

void SetText(int variableID, const std::string& value) {
    GlobalVariables::SetStringValue(variableID, value, true);
}

int CurrentLanguage() {
    return Options::GetLanguage();
}

bool IsGameLanguage(int language) {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    // Without a language list no number is valid; with 10 entries, 0 to 9 are.
    return languages != nullptr && language >= 0 &&
           language < static_cast<int>(languages->Languages().size());
}

int LanguageOfSystem(Ostra::SystemLanguage systemLanguage) {
    using Ostra::SystemLanguage;
    switch (systemLanguage) {
    case SystemLanguage::Italian:
        return static_cast<int>(Language::Italian);
    case SystemLanguage::French:
        return static_cast<int>(Language::French);
    case SystemLanguage::Spanish:
        return static_cast<int>(Language::Spanish);
    case SystemLanguage::Russian:
        return static_cast<int>(Language::Russian);
    case SystemLanguage::Portuguese:
        return static_cast<int>(Language::Portuguese);
    case SystemLanguage::German:
        return static_cast<int>(Language::German);
    case SystemLanguage::ChineseSimplified:
        return static_cast<int>(Language::ChineseSimplified);
    // English itself lands here too, so the result is never Untranslated or None.
    default:
        return static_cast<int>(Language::English);
    }
}

std::optional<std::string_view> TextFor(const LanguageTexts& texts, int language) {
    // Slots are one below the language number: 7 reads slot 6. Number 8 has no slot, so 9 reads
    // slot 7 rather than 8.
    if (language >= 1 && language <= 7) return texts[static_cast<std::size_t>(language - 1)];
    if (language == static_cast<int>(Language::ChineseSimplified)) return texts[7];
    return std::nullopt;
}

} // namespace Kel::GameValues
