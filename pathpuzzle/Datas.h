#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zarnet_Varrows {

// The level files: text resource name + "/" + difficulty, one level per line.
class Datas {
public:
    // The lines of the current difficulty's file, split on line feeds only; a final line feed
    // ends the last line rather than starting an empty one. A missing file is logged and gives
    // no lines.
    static std::vector<std::string> GetData(std::string_view name);
};

} // namespace Zarnet_Varrows
