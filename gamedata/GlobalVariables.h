#pragma once

#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Kel {

class GVar;

// Facade of the global variables held by RuntimeVariables. Getters of a missing variable warn and
// give the type's empty value; setters of a missing variable do nothing.
class GlobalVariables {
public:
    // The run-time list, or none.
    static std::vector<GVar>* GetAllVars();
    static void BackupAll();
    static void UploadAll();
    static void DownloadAll();
    // The global variable, pulled from its link first when asked; or none.
    static GVar* GetVariable(int ID, bool synchronise = false);
    static GVar* GetVariable(const std::string& name, bool synchronise = false);

    static int GetIntegerValue(int ID, bool synchronise = false);
    static bool GetBooleanValue(int ID, bool synchronise = false);
    static float GetFloatValue(int ID, bool synchronise = false);
    static Ostra::Vector3 GetVector3Value(int ID, bool synchronise = false);
    static std::string GetStringValue(int ID, bool synchronise = false, int languageNumber = 0);
    static std::string GetPopupValue(int ID, bool synchronise = false, int languageNumber = 0);
    static void SetIntegerValue(int ID, int value, bool synchronise = false);
    static void SetBooleanValue(int ID, bool value, bool synchronise = false);
    static void SetFloatValue(int ID, float value, bool synchronise = false);
    static void SetStringValue(int ID, const std::string& value, bool synchronise = false);
    static void SetVector3Value(int ID, Ostra::Vector3 value, bool synchronise = false);
    static void SetPopupValue(int ID, int value, bool synchronise = false);
};

} // namespace Kel
