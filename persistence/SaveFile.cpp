/*
 * Turns raw slot data into what a save list needs: a sort key from a write time, and labels
 * converted between display and save text. The same file picks default labels and their
 * translation IDs by index.
 */
#include "persistence/SaveFile.h"

#include "core/KelGame.h"

namespace Kel {

// The label is stored as given, without the unescaping SetLabel does. An updatedTime of 100
// becomes 2147483547 and 200 becomes 2147483447, so the later one sorts first.
SaveFile::SaveFile(int saveID, int profileID, const std::string& label, const std::string& fileName,
                   std::shared_ptr<Ostra::Texture2D> screenShot, const std::string& screenshotFilename,
                   int64_t updatedTime)
    : saveID(saveID), profileID(profileID), label(label), screenShot(std::move(screenShot)),
      fileName(fileName), screenshotFilename(screenshotFilename) {
    // Past 2083 the key stays at 1: still after every untimed slot, no longer ordered by time.
    if (updatedTime > 0)
        this->updatedTime =
            static_cast<int>(updatedTime < updatedTimeBase ? updatedTimeBase - updatedTime : 1);
}

void SaveFile::SetLabel(const std::string& newLabel) {
    label = KelGame::PrepareStringForLoading(newLabel);
}

std::string SaveFile::GetSafeLabel() const {
    return KelGame::PrepareStringForSaving(label);
}

// Index 1 is the import label, 2 the autosave label and every other value the save label.
// GetTranslationID must keep the same mapping, or a text would be paired with another label's ID.
std::string SaveLabels::GetTranslatableString(int index) const {
    if (index == 1) return defaultImportLabel;
    if (index == 2) return defaultAutosaveLabel;
    return defaultSaveLabel;
}

int SaveLabels::GetTranslationID(int index) const {
    if (index == 1) return importLabelID;
    if (index == 2) return autosaveLabelID;
    return saveLabelID;
}

Kel_TextType SaveLabels::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
