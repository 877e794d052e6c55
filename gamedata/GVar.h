#pragma once

#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Kel {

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
enum class VarLink { None = 0, VornVariable = 1, OptionsData = 2, CustomScript = 3 };
enum class SceneObjectParameterReferences { ReferenceTemplate = 0, ReferenceSceneInstance = 1 };

// A variable of any type and scope.
class GVar {
public:
    GVar() = default;
    GVar(int variableID, VariableType variableType) : id(variableID), type(variableType) {}

    // The value as text: booleans "True"/"False", numbers in their default text forms, texts
    // as they are, pop-ups their chosen label. Other kinds have no text form here.
    std::string GetValue(int languageNumber = 0) const;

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
    SceneObjectParameterReferences sceneObjectSaveReferences = SceneObjectParameterReferences::ReferenceSceneInstance;
    Ostra::Ref<Ostra::Object> objectVal;
    std::vector<std::string> popUps;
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
};

} // namespace Kel
