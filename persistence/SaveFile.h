#pragma once

#include "gamedata/ITranslatable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ostra {
class Texture2D;
}

namespace Kel {

// One listed save slot.
class SaveFile {
public:
    // Sort keys count down from here, so an ascending sort lists the newest first and untimed
    // slots (0) before all; it stays positive for writes until 2083.
    static constexpr int64_t updatedTimeBase = 2147483647;

    SaveFile() = default;
    // `updatedTime` is given in seconds since 1 January 2015; 0 or less means no time.
    SaveFile(int saveID, int profileID, const std::string& label, const std::string& fileName,
             std::shared_ptr<Ostra::Texture2D> screenShot, const std::string& screenshotFilename,
             int64_t updatedTime);

    // Stores the label with the save-text escapes undone.
    void SetLabel(const std::string& label);
    // The label with the save-text escapes applied.
    std::string GetSafeLabel() const;
    bool IsAutoSave() const { return saveID == 0; }

    int saveID = 0;
    int profileID = 0;
    std::string label;
    std::shared_ptr<Ostra::Texture2D> screenShot;
    std::string fileName;
    std::string screenshotFilename;
    int updatedTime = 0;
};

// The default labels of saves, imports and autosaves, with their translation line IDs.
class SaveLabels : public ITranslatable {
public:
    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    std::string defaultSaveLabel = "Save";
    int saveLabelID = -1;
    std::string defaultImportLabel = "Import";
    int importLabelID = -1;
    std::string defaultAutosaveLabel = "Autosave";
    int autosaveLabelID = -1;
};

} // namespace Kel
