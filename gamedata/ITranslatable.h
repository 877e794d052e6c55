#pragma once

#include <string>

namespace Kel {

// The kind of a stored text, as the language data records it.
enum class Kel_TextType {
    Speech = 0,
    Hotspot = 1,
    DialogueOption = 2,
    InventoryItem = 3,
    CursorIcon = 4,
    MenuElement = 5,
    HotspotPrefix = 6,
    JournalEntry = 7,
    InventoryItemProperty = 8,
    Variable = 9,
    Character = 10,
    Document = 11,
    Custom = 12,
    Objective = 13
};

// A record that carries texts to translate, each by index.
class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    // The text in the base language.
    virtual std::string GetTranslatableString(int index) const = 0;
    virtual int GetTranslationID(int index) const = 0;
    virtual Kel_TextType GetTranslationType(int index) const = 0;
};

} // namespace Kel
