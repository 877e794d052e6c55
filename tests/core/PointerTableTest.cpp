/*
 * Checks a hash table keyed by object addresses, mostly by running it beside a std::map and
 * comparing the two. The keys are elements of vectors that are never resized, so their addresses
 * hold for the whole test. Separate tests cover the null key and refilling after a clear.
 */
#include "core/PointerTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <vector>

namespace KelTest {
namespace {

// The alignment leaves the low four bits of every key's address zero, so a table that picked
// places from those bits alone would crowd its keys together.
struct Keyed {
    alignas(16) int value = 0;
};

// Adds and removes keys at random and checks every key against a plain map after each change: a
// removal that moves an entry wrongly loses a later key. Few keys keep the table small, so that
// runs of places often wrap round its end.
TEST(PointerTables, FindEveryKeyThroughAddsAndRemovesThatShareRuns) {
    for (const std::size_t pool : {std::size_t{5}, std::size_t{7}, std::size_t{40}, std::size_t{300}}) {
        std::vector<Keyed> keys(pool);
        Kel::PointerTable<Keyed, std::size_t> table;
        std::map<const Keyed*, std::size_t> expected;
        // A fixed seed per pool size makes a failing step repeatable.
        std::mt19937 random(static_cast<unsigned>(pool));
        for (std::size_t step = 0; step < 20000; ++step) {
            const Keyed* key = &keys[random() % pool];
            if (random() % 3 == 0) {
                table.Erase(key);
                expected.erase(key);
            } else {
                // Adding a key that is present must keep its old value, so the value compared is
                // the step at which the key was first added since its last removal.
                const auto [value, added] = table.TryEmplace(key, step);
                const auto [known, isNew] = expected.try_emplace(key, step);
                ASSERT_EQ(added, isNew);
                ASSERT_EQ(*value, known->second);
            }
            ASSERT_EQ(table.size(), expected.size());
            // Checking 300 keys after each of 20000 steps would take 6 million lookups, so the
            // largest pool is checked on every 97th step only.
            if (pool > 40 && step % 97 != 0) continue;
            for (const Keyed& each : keys) {
                const auto found = expected.find(&each);
                const std::size_t* value = table.Find(&each);
                ASSERT_EQ(value != nullptr, found != expected.end()) << pool << " keys, step " << step;
                if (value != nullptr) {
                    ASSERT_EQ(*value, found->second) << pool << " keys, step " << step;
                }
            }
        }
    }
}

TEST(PointerTables, ANullKeyIsNeitherFiledNorFound) {
    Kel::PointerTable<Keyed, int> table;
    EXPECT_EQ(table.TryEmplace(nullptr, 1).first, nullptr);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Erase(nullptr);
    EXPECT_EQ(table.size(), 0u);
}

TEST(PointerTables, ClearingForgetsEveryKeyAndTheTableFillsAgain) {
    std::vector<Keyed> keys(100);
    Kel::PointerTable<Keyed, int> table;
    for (int round = 0; round < 3; ++round) {
        // Adding the round makes each filling differ: key 42 holds 42, then 43, then 44, so a
        // value left from before a clear would show.
        for (int i = 0; i < 100; ++i)
            table.TryEmplace(&keys[static_cast<std::size_t>(i)], i + round);
        EXPECT_EQ(*table.Find(&keys[42]), 42 + round);
        // Refilling is tested after both arguments: round 1 follows a clear with 0, and round 2
        // follows one with 1000.
        table.Clear(round == 1 ? 1000 : 0);
        EXPECT_EQ(table.size(), 0u);
        EXPECT_EQ(table.Find(&keys[42]), nullptr);
    }
}

} // namespace
} // namespace KelTest
