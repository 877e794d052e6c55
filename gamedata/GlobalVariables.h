#pragma once

namespace Kel {

class GVar;

// Facade of the global variables held by RuntimeVariables.
class GlobalVariables {
public:
    // The global variable, or none.
    static GVar* GetVariable(int ID, bool synchronise = false);
    // Backs up the value of every global variable.
    static void BackupAll();
};

} // namespace Kel
