// varrows-levels: writes the puzzle game's five level files into a folder, one level per line.
// Each level covers its whole board with paths of at least three cells: a path through every cell
// is shuffled by backbite moves and then cut into pieces, one piece per colour.

#include "pathpuzzle/DotLevel.h"
#include "pathpuzzle/Level.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Zarnet_Varrows::DotArr;
using Zarnet_Varrows::DotLevel;
using Zarnet_Varrows::DotPosition;
using Zarnet_Varrows::Level;
using Zarnet_Varrows::LevelCell;

// splitmix64: the same numbers on every compiler, so the files never change between builds.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state(seed) {}
    // 0 <= result < bound.
    int Below(int bound) {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int>(z % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t state;
};

bool Adjacent(LevelCell a, LevelCell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

// A path through every cell of an n x n board: rows walked alternately left and right, then
// reshaped by backbite moves (an end joins one of its other neighbours and the loop it closes is
// reversed), which keep it a single path through every cell.
std::vector<LevelCell> ShuffledSnake(int n, Numbers& numbers) {
    std::vector<LevelCell> path;
    for (int y = 0; y < n; ++y)
        for (int i = 0; i < n; ++i)
            path.push_back({y % 2 == 0 ? i : n - 1 - i, y});
    std::vector<int> position(static_cast<std::size_t>(n * n));
    const auto reindex = [&] {
        for (std::size_t i = 0; i < path.size(); ++i)
            position[static_cast<std::size_t>(path[i].x + path[i].y * n)] = static_cast<int>(i);
    };
    reindex();
    const std::array<LevelCell, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (int move = 0; move < 20 * n * n; ++move) {
        if (numbers.Below(2) == 0) {
            std::reverse(path.begin(), path.end());
            reindex();
        }
        const LevelCell end = path.back();
        const LevelCell step = steps[static_cast<std::size_t>(numbers.Below(4))];
        const LevelCell next{end.x + step.x, end.y + step.y};
        if (next.x < 0 || next.y < 0 || next.x >= n || next.y >= n) continue;
        const int at = position[static_cast<std::size_t>(next.x + next.y * n)];
        if (at == static_cast<int>(path.size()) - 2) continue;
        std::reverse(path.begin() + at + 1, path.end());
        reindex();
    }
    return path;
}

// Cuts the path into pieces of 3 to maxLength cells; a rest too short to stand alone joins the
// last piece.
std::vector<std::vector<LevelCell>> Cut(const std::vector<LevelCell>& path, int maxLength, Numbers& numbers) {
    std::vector<std::vector<LevelCell>> pieces;
    std::size_t start = 0;
    while (start < path.size()) {
        const int left = static_cast<int>(path.size() - start);
        int length = 3 + numbers.Below(maxLength - 2);
        if (left - length < 3) length = left;
        pieces.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(start),
                            path.begin() + static_cast<std::ptrdiff_t>(start) + length);
        start += static_cast<std::size_t>(length);
    }
    return pieces;
}

std::string MakeLevel(int n, Numbers& numbers) {
    for (;;) {
        const auto path = ShuffledSnake(n, numbers);
        auto pieces = Cut(path, n + 2, numbers);
        if (static_cast<int>(pieces.size()) > Level::maxColours) continue;
        // Colours in board order rather than path order, so the hint order is not the snake.
        std::sort(pieces.begin(), pieces.end(), [n](const auto& a, const auto& b) {
            return a.front().x + a.front().y * n < b.front().x + b.front().y * n;
        });
        DotLevel level{n, n, {}};
        for (const auto& piece : pieces) {
            DotArr colour;
            for (std::size_t i = 0; i < piece.size(); ++i) {
                if (i > 0 && !Adjacent(piece[i - 1], piece[i])) return {};
                colour.v.push_back({piece[i].x, piece[i].y});
            }
            level.l.push_back(std::move(colour));
        }
        return level.SaveToJSON().dump();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: varrows-levels <folder>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Levels per difficulty and the board size of the first and second half of each file.
    const std::array<int, 5> counts{100, 99, 50, 50, 50};
    const std::array<int, 5> sizes{5, 6, 7, 8, 9};
    for (int d = 0; d < 5; ++d) {
        Numbers numbers(0x5EED0000u + static_cast<std::uint64_t>(d));
        const auto path = folder / (std::to_string(d) + ".txt");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < counts[static_cast<std::size_t>(d)]; ++i) {
            const int n =
                sizes[static_cast<std::size_t>(d)] + (2 * i >= counts[static_cast<std::size_t>(d)] ? 1 : 0);
            const std::string line = MakeLevel(n, numbers);
            if (line.empty()) {
                std::fprintf(stderr, "varrows-levels: a path broke in level %d of difficulty %d\n", i, d);
                return 1;
            }
            out << line << '\n';
        }
        if (!out.flush()) {
            std::fprintf(stderr, "varrows-levels: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
