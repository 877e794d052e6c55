/*
 * Turns level text into a checked Level in two steps: ParseLevelLine makes JSON of a line without
 * throwing, and ParseLevel checks that JSON and copies it. Problems are returned as false or null
 * with a message, which the caller can put into its log. ParseLevel fills a local Level and moves
 * it to the output at the very end, so no failure leaves a partly read board.
 */
#include "pathpuzzle/Level.h"

#include <charconv>
#include <limits>

namespace Zarnet_Varrows {

namespace {

// A JSON integer, or a string holding a decimal integer; an empty string reads as `empty`.
bool ReadInt(const nlohmann::json& value, int empty, int& out) {
    if (value.is_number_integer()) {
        // Unsigned first: a JSON number above the signed range must not wrap.
        if (value.is_number_unsigned()) {
            // For example 4294967297 is refused here; a plain cast to int would typically turn it
            // into 1.
            if (value.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return false;
        } else {
            const auto n = value.get<long long>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        }
        // Both branches above have limited the value to the range of int, so the cast loses
        // nothing.
        out = static_cast<int>(value.get<long long>());
        return true;
    }
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) {
        // The caller picks the meaning: coordinates pass 0, while the board size passes -1, which
        // then fails its range check.
        out = empty;
        return true;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end test refuses trailing text: "12" gives 12, but "12a" stops after two characters and
    // fails. Leading spaces and a plus sign fail as well, since from_chars skips neither.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string CellText(LevelCell cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

bool ReadCoordinate(const nlohmann::json& cell, const char* key, int& out) {
    const auto it = cell.find(key);
    // An absent key and an explicit null count the same; {"y": 3} is the cell (0, 3).
    if (it == cell.end() || it->is_null()) {
        out = 0;
        return true;
    }
    return ReadInt(*it, 0, out);
}

} // namespace

bool ParseLevel(const nlohmann::json& node, Level& out, std::string& error) {
    // Cleared before the first check, so each failing return hands back an empty level, whatever
    // the caller passed in.
    out = Level{};
    if (!node.is_object()) {
        error = "the level is not a JSON object";
        return false;
    }
    Level level;
    const auto size = node.find("r");
    if (size == node.end()) {
        error = "the level has no board size \"r\"";
        return false;
    }
    // Bounded before any use: the board has size * size cells.
    if (!ReadInt(*size, -1, level.size) || level.size < 1 || level.size > Level::maxSize) {
        error = "the level's board size \"r\" is " + size->dump() + ", not a whole number from 1 to " +
                std::to_string(Level::maxSize);
        return false;
    }
    const auto colours = node.find("l");
    if (colours == node.end() || !colours->is_array()) {
        error = "the level has no colour list \"l\"";
        return false;
    }
    // An empty list passes: the level then has a board but no colours.
    if (static_cast<int>(colours->size()) > Level::maxColours) {
        error = "the level has " + std::to_string(colours->size()) + " colours, more than " +
                std::to_string(Level::maxColours);
        return false;
    }
    for (std::size_t k = 0; k < colours->size(); ++k) {
        // Messages count colours from 1, as the board does, while k counts from 0.
        const std::string which = "colour " + std::to_string(k + 1);
        const nlohmann::json& colour = (*colours)[k];
        // Non-objects take end() here and are caught by the first test below, which stops the
        // condition before `cells` is compared or read.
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
            // With size 5, coordinates 0 to 4 pass. CellId needs this bound on x: (5, 0) would
            // otherwise share id 5 with (0, 1).
            if (c.x < 0 || c.y < 0 || c.x >= level.size || c.y >= level.size) {
                error = which + " has the cell " + CellText(c) + " off the board";
                return false;
            }
            path.push_back(c);
        }
        // A cell holds one dot: a second colour's dot there would hide the first colour's.
        for (const LevelCell dot : {path.front(), path.back()})
            for (std::size_t other = 0; other < level.colours.size(); ++other) {
                // Holds earlier colours only, because the current path is added after the loop. A
                // path that starts and ends on one cell therefore does not clash with itself.
                const auto& ends = level.colours[other];
                if (dot == ends.front() || dot == ends.back()) {
                    error = which + " has a dot on the cell " + CellText(dot) + ", where colour " +
                            std::to_string(other + 1) + " has one";
                    return false;
                }
            }
        level.colours.push_back(std::move(path));
    }
    out = std::move(level);
    return true;
}

nlohmann::json ParseLevelLine(const std::string& line, std::string& error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value. A
    // carriage return left at the end of a line does no harm, as JSON treats it as white space.
    nlohmann::json node = nlohmann::json::parse(line, nullptr, false);
    if (node.is_discarded()) {
        error = "the line is not valid JSON";
        return nullptr;
    }
    return node;
}

} // namespace Zarnet_Varrows
