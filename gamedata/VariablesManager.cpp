/*
 * Finds global variables and shared pop-up label sets by ID with linear scans that return pointers
 * into the manager's own vectors, so a kept pointer goes stale once its vector reallocates.
 */
#include "gamedata/VariablesManager.h"

#include "core/FirstFreeID.h"
#include "platform/StringUtil.h"

namespace Kel {

PopUpLabelData::PopUpLabelData(const std::vector<int>& idArray, std::vector<std::string> existingLabels,
                               int labelsLineID)
    : id(FirstFreeID(idArray, 1)), labels(std::move(existingLabels)), lineID(labelsLineID) {}

std::string PopUpLabelData::GetValue(int index) const {
    // The range test comes before the cast, since a negative index would turn into a huge size_t.
    return index >= 0 && index < Length() ? labels[static_cast<std::size_t>(index)] : "";
}

std::string PopUpLabelData::GetPopUpsString() const {
    return Ostra::StringUtil::Join(labels, "]");
}

bool PopUpLabelData::CanTranslate() const {
    // Two blank labels join to "]" and count as text, while an empty set or a single blank label
    // joins to "" and does not.
    return canTranslate && !GetPopUpsString().empty();
}

GVar* VariablesManager::GetVariable(int id) {
    for (GVar& variable : vars)
        if (variable.id == id) return &variable;
    return nullptr;
}

PopUpLabelData* VariablesManager::GetPopUpLabelData(int ID) {
    if (ID <= 0) return nullptr;
    for (PopUpLabelData& labels : popUpLabelData)
        if (labels.ID() == ID) return &labels;
    return nullptr;
}

} // namespace Kel
