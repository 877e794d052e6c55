#pragma once

#include "tests/support/kel/KelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {
class InventoryManager;
class SaveFile;
class iSaveFileHandler;
class SaveSystem;
class VariablesManager;
} // namespace Kel

namespace KelTest {

// A started framework in the scene "Room" (a "Hall" is in the build too) with two items and
// global variables of each plain type, saving under the prefix "Test"; the save and load events
// are recorded.
class SaveTest : public KelTest {
protected:
    void SetUp() override;

    Kel::SaveSystem& Saves();
    // Saves to the slot and runs frames until the save has ended; false when it failed.
    bool SaveAndWait(int saveID, int maxFrames = 1000);
    std::string SlotPath(int saveID) const;
    std::string ReadSlot(int saveID) const;
    void WriteSlot(int saveID, const std::string& text) const;
    int Score() const;
    void SetScore(int value);

    std::shared_ptr<Kel::InventoryManager> inventoryManager;
    std::shared_ptr<Kel::VariablesManager> variablesManager;
    // "Before 1", "After 1", "Fail 1", "LoadBefore 1", "LoadAfter", "LoadFail 1", in the order raised.
    std::vector<std::string> events;
};

// Saves the text into the slot over and over in a child process and kills it after 30 ms, most
// likely in the middle of a write; true when the child was killed.
bool KillWriterMidSave(Kel::iSaveFileHandler& store, const Kel::SaveFile& slot, const std::string& text);

} // namespace KelTest
