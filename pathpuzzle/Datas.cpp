/*
 * Loads the text resource for the difficulty held in GameData and cuts it into lines, so that a
 * line's index in the result is the level number GameData::Init looks up.
 */
#include "pathpuzzle/Datas.h"

#include "pathpuzzle/GameData.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

namespace Zarnet_Varrows {

std::vector<std::string> Datas::GetData(std::string_view name) {
    const std::string path = std::string(name) + "/" + std::to_string(GameData::GetInstance().difficulty);
    const auto asset = Ostra::Resources::Load<Ostra::TextAsset>(path);
    if (!asset) {
        Ostra::Debug::LogError("The level file '" + path + "' was not found.");
        return {};
    }
    std::vector<std::string> lines;
    const std::string& text = asset->text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text, start, end - start);
        // Steps over the line feed itself. A blank line inside the file still takes an index:
        // "a\n\nb" gives "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

} // namespace Zarnet_Varrows
