// The shipped level files: every line is a level the game can build, its board covered by
// paths of at least three side-by-side cells, each path joining its two dots.

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Zarnet_Varrows {
namespace {

// Reads the level files from the resources folder and puts each line through ParseLevelLine and
// ParseLevel, the same two steps in both tests. The first test checks every level's size, paths
// and coverage; the second compares only the first and last level of each file with those of the
// file before.
std::vector<std::string> ReadLines(const std::string& path) {
    // A file that cannot be opened gives an empty list, which the callers' checks on the number of
    // lines turn into a failure.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LevelFiles, EveryLevelCoversItsBoardWithPathsOfThreeOrMoreCells) {
    for (int d = 0; d < GameData::difficulties; ++d) {
        const std::string path = std::string(KEL_RESOURCES_DIR) + "/varrows/" + std::to_string(d) + ".txt";
        const auto lines = ReadLines(path);
        ASSERT_EQ(static_cast<int>(lines.size()), GameData::totalLevel[static_cast<std::size_t>(d)]) << path;
        // Starts again at 0 for each file, so sizes are compared only within one difficulty.
        int previousSize = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(path + " line " + std::to_string(i + 1));
            std::string error;
            const auto node = ParseLevelLine(lines[i], error);
            Level level;
            ASSERT_TRUE(ParseLevel(node, level, error)) << error;
            EXPECT_EQ(node.at("c"), node.at("r"));
            EXPECT_GE(level.size, previousSize) << "board sizes grow through a file";
            previousSize = level.size;
            EXPECT_LE(static_cast<int>(level.colours.size()), Level::maxColours);
            std::set<int> covered;
            for (const auto& colour : level.colours) {
                ASSERT_GE(colour.size(), 3u);
                for (std::size_t c = 0; c < colour.size(); ++c) {
                    // insert reports false for a cell that is already in the set, whether from
                    // this path or an earlier one.
                    EXPECT_TRUE(covered.insert(level.CellId(colour[c])).second) << "a cell is in two paths";
                    if (c > 0) {
                        // The steps in x and y must add up to 1: (1, 2) to (2, 2) gives 1, while a
                        // diagonal step gives 2 and a repeated cell 0.
                        EXPECT_EQ(std::abs(colour[c].x - colour[c - 1].x) +
                                      std::abs(colour[c].y - colour[c - 1].y),
                                  1);
                    }
                }
            }
            // The set holds each cell once, so a board of size 5 needs exactly 25 entries.
            EXPECT_EQ(static_cast<int>(covered.size()), level.size * level.size);
        }
    }
}

TEST(LevelFiles, BoardsGrowWithDifficulty) {
    int previousLast = 0;
    for (int d = 0; d < GameData::difficulties; ++d) {
        const auto lines =
            ReadLines(std::string(KEL_RESOURCES_DIR) + "/varrows/" + std::to_string(d) + ".txt");
        // Must stop the test here, since front and back are undefined on an empty vector.
        ASSERT_FALSE(lines.empty());
        std::string error;
        Level first, last;
        ASSERT_TRUE(ParseLevel(ParseLevelLine(lines.front(), error), first, error));
        ASSERT_TRUE(ParseLevel(ParseLevelLine(lines.back(), error), last, error));
        // A file may begin at the size where the one before ended, but within a file the last
        // board must be larger than the first.
        EXPECT_GE(first.size, previousLast);
        EXPECT_GT(last.size, first.size);
        previousLast = last.size;
    }
}

} // namespace
} // namespace Zarnet_Varrows
