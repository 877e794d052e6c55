#pragma once

#include "platform/Application.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The values the game's scripts and actions share with the episodes' action lists: global
// variables by fixed ID, the episode codes and the meaning of each language number.
namespace Kel::GameValues {

// Global variables with a fixed meaning.
inline constexpr int firstHintDocumentVar = 11;  // Integer: document of the puzzle's first hint
inline constexpr int secondHintDocumentVar = 12; // Integer: document of the puzzle's second hint
inline constexpr int skipCutsceneObjectVar = 13; // String: object whose cutscene skips the puzzle
inline constexpr int hintRecordVar = 15;         // Integer: ID of the scene's local hint record
inline constexpr int systemLanguageVar = 21;     // Integer: language chosen from the device's
inline constexpr int pageNumberVar = 22;         // String: a page number as decimal text
inline constexpr int connectFourResultVar = 26;  // String: the Connect Four result shown
inline constexpr int episodeCodeVar = 33;        // String: the running episode's code

// Language numbers as the game's scripts read them.
enum class Language {
    Untranslated = 0,
    English = 1,
    Italian = 2,
    French = 3,
    Spanish = 4,
    Russian = 5,
    Portuguese = 6,
    German = 7,
    None = 8,
    ChineseSimplified = 9
};

struct Episode {
    std::string_view code;
    std::string_view inventoryMenu;
};

inline constexpr std::array<Episode, 5> episodes = {{{"baita", "Inventory"},
                                                     {"oriente", "Inventory ORI"},
                                                     {"cake", "Inventory Cake"},
                                                     {"pico", "Inventory PICO"},
                                                     {"egypt", "Inventory EGYPT"}}};

// The inventory menu of an episode code (compared exactly), or none.
std::optional<std::string_view> InventoryMenuOf(std::string_view code);

// Reads and writes of global variables always synchronise; texts are read untranslated.
int GetInteger(int variableID);
bool GetBoolean(int variableID);
std::string GetText(int variableID);
void SetInteger(int variableID, int value);
void SetText(int variableID, const std::string& value);

// The options' language number.
int CurrentLanguage();
// Whether the game's language list has the number.
bool IsGameLanguage(int language);
// The language number for the device's system language: English (1) for any the game has no text in.
int LanguageOfSystem(Ostra::SystemLanguage systemLanguage);

// One text per translated language, in the order 1 to 7, then 9.
using LanguageTexts = std::array<std::string_view, 8>;
// The text for the language, or none for a number the scripts leave alone (0, 8, above 9).
std::optional<std::string_view> TextFor(const LanguageTexts& texts, int language);

} // namespace Kel::GameValues
