#include "pathpuzzle/Level.h"

#include <charconv>
#include <limits>

namespace Zarnet_Varrows {

namespace {

// A JSON integer, or a string holding a decimal integer; an empty string reads as `empty`.
bool ReadInt(const nlohmann::json& value, int empty, int& out) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) {
        out = empty;
        return true;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadCoordinate(const nlohmann::json& cell, const char* key, int& out) {
    const auto it = cell.find(key);
    if (it == cell.end() || it->is_null()) {
        out = 0;
        return true;
    }
    return ReadInt(*it, 0, out);
}

} // namespace

bool ParseLevel(const nlohmann::json& node, Level& out, std::string& error) {
    out = Level{};
    if (!node.is_object()) {
        error = "the level is not a JSON object";
        return false;
    }
    Level level;
    const auto size = node.find("r");
    if (size == node.end() || !ReadInt(*size, -1, level.size) || level.size < 1) {
        error = "the level has no board size \"r\" of at least 1";
        return false;
    }
    const auto colours = node.find("l");
    if (colours == node.end() || !colours->is_array()) {
        error = "the level has no colour list \"l\"";
        return false;
    }
    if (static_cast<int>(colours->size()) > Level::maxColours) {
        error = "the level has " + std::to_string(colours->size()) + " colours, more than " +
                std::to_string(Level::maxColours);
        return false;
    }
    for (std::size_t k = 0; k < colours->size(); ++k) {
        const std::string which = "colour " + std::to_string(k + 1);
        const nlohmann::json& colour = (*colours)[k];
        const auto cells = colour.is_object() ? colour.find("v") : colour.end();
        if (!colour.is_object() || cells == colour.end() || !cells->is_array() || cells->empty()) {
            error = which + " has no cells \"v\"";
            return false;
        }
        std::vector<LevelCell> path;
        for (const nlohmann::json& cell : *cells) {
            LevelCell c;
            if (!cell.is_object() || !ReadCoordinate(cell, "x", c.x) || !ReadCoordinate(cell, "y", c.y)) {
                error = which + " has a cell without integer \"x\" and \"y\"";
                return false;
            }
            if (c.x < 0 || c.y < 0 || c.x >= level.size || c.y >= level.size) {
                error = which + " has the cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                        ") off the board";
                return false;
            }
            path.push_back(c);
        }
        level.colours.push_back(std::move(path));
    }
    out = std::move(level);
    return true;
}

nlohmann::json ParseLevelLine(const std::string& line, std::string& error) {
    nlohmann::json node = nlohmann::json::parse(line, nullptr, false);
    if (node.is_discarded()) {
        error = "the line is not valid JSON";
        return nullptr;
    }
    return node;
}

} // namespace Zarnet_Varrows
