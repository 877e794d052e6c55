#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class PresetValue;
class Variables;

enum class VariableType {
    Boolean = 0,
    Integer = 1,
    String = 2,
    Float = 3,
    PopUp = 4,
    Vector3 = 5,
    SceneObject = 6,
    OstraObject = 7
};
enum class VariableLocation { Global = 0, Local = 1, Component = 2 };
// The location's name in messages.
const char* VariableLocationName(VariableLocation location);
enum class VarLink { None = 0, VornVariable = 1, OptionsData = 2, CustomScript = 3 };

// A variable's own pop-up labels, held by handle: a variable made from a manager's variable shares
// them with it. Assigning a new list replaces the handle, as for the variable it came from.
class PopUpLabels {
public:
    PopUpLabels() = default;
    PopUpLabels(std::vector<std::string> labels)
        : shared(std::make_shared<std::vector<std::string>>(std::move(labels))) {}

    std::size_t size() const { return shared ? shared->size() : 0; }
    bool empty() const { return size() == 0; }
    const std::string& operator[](std::size_t index) const { return (*shared)[index]; }
    std::string& operator[](std::size_t index) { return (*shared)[index]; }
    bool SharesWith(const PopUpLabels& other) const { return shared && shared == other.shared; }

private:
    std::shared_ptr<std::vector<std::string>> shared;
};

// A variable of any type and scope.
class GVar : public ITranslatable {
public:
    GVar() = default;
    GVar(int variableID, VariableType variableType) : id(variableID), type(variableType) {}
    // The first free ID of the array, labelled "Variable " + (id + 1).
    explicit GVar(const std::vector<int>& idArray);
    // The run-time copy of a manager's variable: the pop-up labels shared, the backups taken,
    // no translations yet, and an object value's name as its text.
    static GVar FromAsset(const GVar& assetVar);
    // The variable at that position of a holder's list, or none.
    static const GVar* At(const std::vector<GVar>& vars, int index);

    // The value as text in the language.
    std::string GetValue(int languageNumber = 0) const;
    // Sets the text and, for a String variable given a line, its translation line.
    void SetStringValue(const std::string& newValue, int newLineID = -1);
    // "" for an index outside the labels.
    std::string GetPopUpForIndex(int index, int language) const;
    // The labels joined by "]".
    std::string GetPopUpsString() const;
    bool SaveTemplateReference() const;

    // The translations of the String value or of the joined labels, one per language after the first.
    void CreateRuntimeTranslations() const;
    bool HasTranslations() const;
    const std::vector<std::string>& GetTranslations() const { return runtimeTranslations; }

    // Takes the other variable's value, converted to this one's type.
    void CopyFromVariable(GVar& oldVar, VariableLocation oldLocation);
    void AssignPreset(const PresetValue& presetValue);
    // Pulls the value from the link / pushes it to the link; variables is the owner of a component variable.
    void Download(VariableLocation location, Variables* variables = nullptr);
    void Upload(VariableLocation location, Variables* variables = nullptr);
    // This very record is one of the run-time global variables.
    bool IsGlobalVariable() const;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    // Setters store the value, then announce a real change while the game plays.
    int IntegerValue() const { return val; }
    // Pop-up values are clamped to the labels; with no labels any value of 0 or more is -1.
    void SetIntegerValue(int value);
    bool BooleanValue() const { return val == 1; }
    void SetBooleanValue(bool value);
    const std::string& TextValue() const { return textVal; }
    void SetTextValue(const std::string& value);
    float FloatValue() const { return floatVal; }
    void SetFloatValue(float value);
    Ostra::Vector3 Vector3Value() const { return vector3Val; }
    void SetVector3Value(Ostra::Vector3 value);
    Ostra::SceneObject* SceneObjectValue() const { return sceneObjectVal.Get(); }
    void SetSceneObjectValue(Ostra::SceneObject* value);
    Ostra::Object* OstraObjectValue() const { return objectVal.Get(); }
    void SetOstraObjectValue(Ostra::Object* value);

    int GetNumPopUpValues() const;

    // Backups of the number values, restored without a change event.
    void BackupValue();
    void RestoreBackupValue();

    int id = 0;
    std::string label;
    VariableType type = VariableType::Boolean;
    int val = 0;
    float floatVal = 0.0f;
    std::string textVal;
    Ostra::Ref<Ostra::SceneObject> sceneObjectVal;
    SceneObjectParameterReferences sceneObjectSaveReferences =
        SceneObjectParameterReferences::ReferenceSceneInstance;
    Ostra::Ref<Ostra::Object> objectVal;
    PopUpLabels popUps;
    Ostra::Vector3 vector3Val;
    VarLink link = VarLink::None;
    std::string vornVar;
    bool updateLinkOnStart = false;
    bool canTranslate = true;
    int popUpID = 0;
    int textValLineID = -1;
    int popUpsLineID = -1;
    float backupFloatVal = 0.0f;
    int backupVal = 0;

private:
    void AnnounceChange();

    mutable std::vector<std::string> runtimeTranslations;
};

} // namespace Kel
