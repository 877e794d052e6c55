#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kel {

// Reads and writes the CSV texts that translations are imported from and exported to.
class CSVReader {
public:
    // Cells indexed [column][row].
    using Grid = std::vector<std::vector<std::string>>;

    // The grid of the text in the editor's CSV format, one column and one row larger than the
    // data (the extra ones stay empty); none for a Standard text without a line.
    static std::optional<Grid> SplitCsvGrid(const std::string& csvText);
    // Rows of cells as CSV text, one line per row with a line break after each.
    static std::string CreateCSVGrid(const std::vector<std::vector<std::string>>& contents);

    // Cells separated by "|"; commas belong to the text.
    static Grid SplitLegacyGrid(const std::string& csvText);
    // Cells separated by commas outside double quotes; empty lines dropped.
    static std::optional<Grid> SplitStandardGrid(const std::string& csvText);
    static std::string CreateLegacyGrid(const std::vector<std::vector<std::string>>& contents);
    static std::string CreateStandardGrid(const std::vector<std::vector<std::string>>& contents);
};

} // namespace Kel
