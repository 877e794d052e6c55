#pragma once

#include "gamedata/GVar.h"
#include "gamedata/ITranslatable.h"
#include "gamedata/VarPreset.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace Kel {

// The scene's local variables and their presets. Local variables are never linked. The static
// accessors of a missing variable warn and give the type's empty value, as the global ones do.
class LocalVariables : public Ostra::ScriptBehaviour, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.LocalVariables"; }

    // Each variable makes its translations and takes its backup.
    void OnInitGameEngine();
    void BackupAllValues();
    void AssignFromPreset(const VarPreset& varPreset);
    void AssignFromPreset(int varPresetID);
    VarPreset* GetPreset(int varPresetID);

    // The variable of the given holder (the scene's when none is given), or none.
    static GVar* GetVariable(int ID, LocalVariables* localVariables = nullptr);
    static GVar* GetVariable(const std::string& name, LocalVariables* localVariables = nullptr);
    static std::vector<GVar>* GetAllVars();
    static int GetIntegerValue(int ID);
    static bool GetBooleanValue(int ID);
    static float GetFloatValue(int ID);
    static Ostra::Vector3 GetVector3Value(int ID);
    static std::string GetStringValue(int ID, int languageNumber = 0);
    static std::string GetPopupValue(int ID, int languageNumber = 0);
    static void SetIntegerValue(int ID, int value);
    static void SetBooleanValue(int ID, bool value);
    static void SetFloatValue(int ID, float value);
    static void SetStringValue(int ID, const std::string& value);
    static void SetVector3Value(int ID, Ostra::Vector3 value);
    static void SetPopupValue(int ID, int value);

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Variable; }

    std::vector<GVar> localVars;
    std::vector<VarPreset> varPresets;
};

} // namespace Kel
