#pragma once

#include "gamedata/GVar.h"
#include "gamedata/VarPreset.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace Kel {

// A set of pop-up labels shared by several variables.
class PopUpLabelData {
public:
    // The first free ID from 1, the given labels and their translation line.
    PopUpLabelData(const std::vector<int>& idArray, std::vector<std::string> existingLabels,
                   int labelsLineID);

    int ID() const { return id; }
    const std::vector<std::string>& Labels() const { return labels; }
    int LineID() const { return lineID; }
    int Length() const { return static_cast<int>(labels.size()); }
    // "" outside the labels.
    std::string GetValue(int index) const;
    std::string GetPopUpsString() const;
    bool CanTranslate() const;

    bool canTranslate = false;

private:
    int id = 1;
    std::vector<std::string> labels;
    int lineID = -1;
};

// The authored asset of the global variables.
class VariablesManager : public Ostra::Object {
public:
    VariablesManager() : Ostra::Object("VariablesManager") {}
    std::string_view TypeName() const override { return "Kel.VariablesManager"; }

    GVar* GetVariable(int id);
    // None for an ID of 0 or less.
    PopUpLabelData* GetPopUpLabelData(int ID);

    std::vector<GVar> vars;
    std::vector<VarPreset> varPresets;
    bool updateRuntime = true;
    std::vector<PopUpLabelData> popUpLabelData;
};

} // namespace Kel
