/*
 * Keeps an item property's value in the field its type calls for: val for Boolean, Integer and
 * PopUp, and a field of its own for Float, String, Vector3 and the object types. LoadData turns
 * saved text into that field, TransferValues moves values between properties, and GetDisplayValue
 * turns the field into text for a stack.
 */
#include "gamedata/InvVar.h"

#include "core/FirstFreeID.h"
#include "platform/StringUtil.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

using Ostra::StringUtil;

InvVar::InvVar(const std::vector<int>& idArray) {
    id = FirstFreeID(idArray);
    label = "Property " + StringUtil::IntToString(id + 1);
    type = VariableType::Boolean;
}

InvVar::InvVar(int propertyID, VariableType propertyType) {
    id = propertyID;
    type = propertyType;
}

// Starts from an empty GVar and takes over just the fields listed, unlike assignment and moves,
// which take everything. A field added to GVar or InvVar has to be listed here to survive a copy.
InvVar::InvVar(const InvVar& other) : GVar() {
    val = other.val;
    floatVal = other.floatVal;
    textVal = other.textVal;
    type = other.type;
    id = other.id;
    label = other.label;
    link = other.link;
    vornVar = other.vornVar;
    popUps = other.popUps;
    updateLinkOnStart = other.updateLinkOnStart;
    categoryIDs = other.categoryIDs;
    limitToCategories = other.limitToCategories;
    textValLineID = other.textValLineID;
    popUpsLineID = other.popUpsLineID;
    vector3Val = other.vector3Val;
    popUpID = other.popUpID;
}

void InvVar::LoadData(const std::string& dataValue) {
    switch (type) {
    case VariableType::String:
        // A String property keeps its textVal whatever the data holds.
        break;
    case VariableType::Vector3: {
        const std::vector<std::string> parts = StringUtil::Split(dataValue, ",");
        // Parsed into a local first, so that "1,2,x" leaves all of vector3Val alone instead of
        // changing two parts of it.
        Ostra::Vector3 value;
        if (parts.size() == 3 && StringUtil::TryParseFloat(parts[0], value.x) &&
            StringUtil::TryParseFloat(parts[1], value.y) && StringUtil::TryParseFloat(parts[2], value.z))
            vector3Val = value;
        break;
    }
    case VariableType::Float: {
        float value = 0.0f;
        if (StringUtil::TryParseFloat(dataValue, value)) floatVal = value;
        break;
    }
    // Types not named above store a whole number in val.
    default: {
        int value = 0;
        if (StringUtil::TryParseInt(dataValue, value)) val = value;
        break;
    }
    }
}

// The id, type and label of the receiver stay, and nothing checks that they match the source, so
// the caller must pair the properties. Adding 2 to a val of 3 gives 5.
void InvVar::TransferValues(const InvVar& invVar, bool addValues) {
    if (addValues) {
        val += invVar.val;
        floatVal += invVar.floatVal;
    } else {
        val = invVar.val;
        floatVal = invVar.floatVal;
    }
    textVal = invVar.textVal;
    textValLineID = invVar.textValLineID;
    vector3Val = invVar.vector3Val;
    popUpsLineID = invVar.popUpsLineID;
    popUpID = invVar.popUpID;
    sceneObjectVal = invVar.sceneObjectVal;
}

// Only Integer and Float scale with the stack: a val of 5 in a stack of 3 shows "15". Other types
// ignore itemCount, and an object type with nothing set shows an empty text.
std::string InvVar::GetDisplayValue(int languageNumber, int itemCount) {
    switch (type) {
    case VariableType::Boolean:
        return val == 1 ? "True" : "False";
    case VariableType::Integer:
        return StringUtil::IntToString(val * itemCount);
    case VariableType::Float:
        return StringUtil::FloatToString(floatVal * static_cast<float>(itemCount));
    case VariableType::String:
        return languageNumber > 0 ? RuntimeLanguages::Translate(textVal, textValLineID, languageNumber,
                                                                Kel_TextType::InventoryItemProperty)
                                  : textVal;
    case VariableType::PopUp:
        return GetValue(languageNumber);
    case VariableType::Vector3:
        return "(" + StringUtil::FloatToString(vector3Val.x) + ", " +
               StringUtil::FloatToString(vector3Val.y) + ", " + StringUtil::FloatToString(vector3Val.z) + ")";
    case VariableType::SceneObject:
        return sceneObjectVal ? sceneObjectVal->name() : "";
    case VariableType::OstraObject:
        return objectVal ? objectVal->name() : "";
    }
    return "";
}

// There is one entry, so the index is ignored. The property's own textVal is offered by InvItem
// instead, under textValLineID.
std::string InvVar::GetTranslatableString(int) const {
    return GetPopUpsString();
}

int InvVar::GetTranslationID(int) const {
    return popUpsLineID;
}

Kel_TextType InvVar::GetTranslationType(int) const {
    return Kel_TextType::InventoryItemProperty;
}

} // namespace Kel
