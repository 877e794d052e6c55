#pragma once

#include "gamedata/GVar.h"

#include <string>
#include <vector>

namespace Kel {

// An item property: a typed value, with the categories the property is offered for.
class InvVar : public GVar {
public:
    InvVar() = default;
    // The first free id, labelled "Property " + (id + 1), of type Boolean.
    explicit InvVar(const std::vector<int>& idArray);
    InvVar(int propertyID, VariableType propertyType);
    // Copies the authored value and its labels; the copy starts without backups or translations.
    InvVar(const InvVar& other);
    // Moves keep everything, so that lists of properties can grow without losing values.
    InvVar(InvVar&&) noexcept = default;
    InvVar& operator=(const InvVar&) = default;
    InvVar& operator=(InvVar&&) noexcept = default;

    // Reads a saved value by type; a text that does not read leaves the value as it is.
    void LoadData(const std::string& dataValue);
    // Adds or copies the numbers; the other values are always copied.
    void TransferValues(const InvVar& invVar, bool addValues);
    // The value as shown for a stack of itemCount.
    std::string GetDisplayValue(int languageNumber, int itemCount);

    // The joined pop-up labels, whatever the type.
    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    bool limitToCategories = false;
    std::vector<int> categoryIDs;
};

} // namespace Kel
