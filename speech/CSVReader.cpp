/*
 * Turns CSV text into a grid of cells and rows of cells back into text, in the dialect the editor
 * preference names at each call. Both readers cut the text at line breaks before looking at cells,
 * so a cell cannot hold one, quoted or not. The readers collect rows first and then turn them into
 * a column-first grid, while the writers take plain rows.
 */
#include "speech/CSVReader.h"

#include "core/KelDebug.h"
#include "core/KelEditorPrefs.h"
#include "platform/Debug.h"
#include "platform/StringUtil.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

// A comma stands in for itself in Legacy cells while the cells are split.
constexpr const char* commaMark = "{{{$$}}}";

// The pair is replaced first; taking "\r" first would turn each "\r\n" into two breaks and add
// blank lines.
std::string UnifyLineBreaks(const std::string& text) {
    return StringUtil::Replace(StringUtil::Replace(text, "\r\n", "\n"), "\r", "\n");
}

// Three columns and two rows give 4 by 3 empty strings. Cells that are not filled in later stay
// empty, so short rows need no padding.
CSVReader::Grid MakeGrid(std::size_t columns, std::size_t rows) {
    return CSVReader::Grid(columns + 1, std::vector<std::string>(rows + 1));
}

// Splits at every comma that is followed by an even number of double quotes.
std::vector<std::string> SplitOutsideQuotes(const std::string& line) {
    const auto total = std::count(line.begin(), line.end(), '"');
    std::vector<std::string> cells;
    std::string cell;
    long before = 0;
    for (const char c : line) {
        // The difference is the number of quotes still to come. In a,"b,c" the first comma has two
        // after it and splits; the second has one and stays in the cell.
        if (c == ',' && (total - before) % 2 == 0) {
            cells.push_back(cell);
            cell.clear();
            continue;
        }
        if (c == '"') ++before;
        cell += c;
    }
    // The last cell has no comma after it, so it is added here; "a," gives "a" and an empty cell.
    cells.push_back(cell);
    return cells;
}

// Strips the outer quotes and halves the doubled ones, so "say ""hi""" becomes say "hi". The size
// test keeps a lone quote from counting as both ends.
std::string UnquoteCell(const std::string& cell) {
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return cell;
    return StringUtil::Replace(cell.substr(1, cell.size() - 2), "\"\"", "\"");
}

} // namespace

std::optional<CSVReader::Grid> CSVReader::SplitCsvGrid(const std::string& csvText) {
    if (KelEditorPrefs::GetCSVFormat() == CSVFormat::Legacy) return SplitLegacyGrid(csvText);
    return SplitStandardGrid(csvText);
}

CSVReader::Grid CSVReader::SplitLegacyGrid(const std::string& csvText) {
    // Commas are hidden before the bars become commas, or text and separators would mix: "a,b|c"
    // comes out as "a,b" and "c".
    std::string text = StringUtil::Replace(csvText, ",", commaMark);
    text = UnifyLineBreaks(StringUtil::Replace(text, "|", ","));
    const std::vector<std::string> lines = StringUtil::Split(text, "\n");
    std::vector<std::vector<std::string>> rows;
    std::size_t columns = 0;
    for (const std::string& line : lines) {
        std::vector<std::string> cells = StringUtil::Split(line, ",");
        for (std::string& cell : cells)
            cell = StringUtil::Replace(cell, commaMark, ",");
        // The widest row sets the width, so no row loses cells.
        columns = std::max(columns, cells.size());
        rows.push_back(std::move(cells));
    }
    Grid grid = MakeGrid(columns, rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            grid[column][row] = rows[row][column];
    return grid;
}

std::optional<CSVReader::Grid> CSVReader::SplitStandardGrid(const std::string& csvText) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : StringUtil::Split(UnifyLineBreaks(csvText), "\n")) {
        // Dropped before rows are counted, so the row numbers in the log count the kept lines,
        // with the header as 0.
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitOutsideQuotes(line);
        for (std::string& cell : cells)
            cell = UnquoteCell(cell);
        rows.push_back(std::move(cells));
    }
    if (rows.empty()) return std::nullopt;
    // The header sets the width; cells beyond it in longer rows are left out.
    const std::size_t columns = rows.front().size();
    Grid grid = MakeGrid(columns, rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            if (column < rows[row].size()) {
                grid[column][row] = rows[row][column];
                continue;
            }
            Ostra::Debug::Log("Error importing file row: " + std::to_string(row) + ", line ID: " +
                              rows[row].front() + " - its column count differs from the header. Skipping.");
        }
    }
    return grid;
}

std::string CSVReader::CreateCSVGrid(const std::vector<std::vector<std::string>>& contents) {
    if (KelEditorPrefs::GetCSVFormat() == CSVFormat::Legacy) return CreateLegacyGrid(contents);
    return CreateStandardGrid(contents);
}

std::string CSVReader::CreateLegacyGrid(const std::vector<std::vector<std::string>>& contents) {
    std::string text;
    for (std::size_t row = 0; row < contents.size(); ++row) {
        // The loop does not stop at the first hit, so each offending cell gets its own warning
        // before the row is dropped.
        bool skip = false;
        for (const std::string& cell : contents[row]) {
            if (!StringUtil::Contains(cell, "|")) continue;
            KelDebug::LogWarning("Skipping CSV export of text '" + cell + "' on row #" + std::to_string(row) +
                                 " because it contains the character '|'.");
            skip = true;
        }
        if (skip) continue;
        text += StringUtil::Join(contents[row], "|") + "\n";
    }
    return text;
}

std::string CSVReader::CreateStandardGrid(const std::vector<std::vector<std::string>>& contents) {
    std::string text;
    for (const std::vector<std::string>& row : contents) {
        std::vector<std::string> cells;
        for (const std::string& cell : row) {
            // Cells are quoted only when they need it: 5" nail becomes "5"" nail", which
            // UnquoteCell turns back.
            const bool quote = StringUtil::Contains(cell, ",") || StringUtil::Contains(cell, "\"");
            cells.push_back(quote ? "\"" + StringUtil::Replace(cell, "\"", "\"\"") + "\"" : cell);
        }
        text += StringUtil::Join(cells, ",") + "\n";
    }
    return text;
}

} // namespace Kel
