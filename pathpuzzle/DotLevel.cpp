/*
 * Builds a level's JSON from the outside in: the level asks each colour, and each colour asks its
 * cells. Since ordered_json keeps insertion order, the order of the assignments here is the key
 * order in the text.
 */
#include "pathpuzzle/DotLevel.h"

namespace Zarnet_Varrows {

nlohmann::ordered_json DotPosition::SaveToJSON() const {
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["x"] = x;
    node["y"] = y;
    return node;
}

nlohmann::ordered_json DotArr::SaveToJSON() const {
    // Made an array explicitly: a default value is null, and an empty list would be written as
    // null.
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const DotPosition& p : v)
        cells.push_back(p.SaveToJSON());
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["v"] = std::move(cells);
    return node;
}

nlohmann::ordered_json DotLevel::SaveToJSON() const {
    nlohmann::ordered_json colours = nlohmann::ordered_json::array();
    for (const DotArr& a : l)
        colours.push_back(a.SaveToJSON());
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["r"] = r;
    node["c"] = c;
    node["l"] = std::move(colours);
    return node;
}

} // namespace Zarnet_Varrows
