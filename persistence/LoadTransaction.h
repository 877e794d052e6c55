#pragma once

#include "core/KelEnums.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/SaveData.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Kel {

// A load read and checked in full before anything of the game changes, so that a refused load
// changes nothing: the records it brings and the scene it opens.
struct LoadTransaction {
    std::shared_ptr<SaveData> saveData;
    // The scenes' records, when the load restores scene objects.
    std::optional<LevelDataList> levels;
    // The load opens the saved scene, by name or by build index, reloading it when asked.
    bool changeScene = false;
    bool reload = false;
    bool byName = false;
    std::string sceneName;
    int sceneIndex = -1;

    // The transaction of a save text, or why it is refused: a half cannot be read, its scene
    // cannot be opened, or another load or a scene change is under way.
    static std::variant<LoadTransaction, std::string>
    Check(const std::string& saveFileContents, const SelectiveLoad& selectiveLoad, LoadingGame loadingGame);
};

} // namespace Kel
