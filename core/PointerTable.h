#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Kel {

// A map from object addresses to small values, kept in one open-addressed array: finding, adding
// and removing an entry touch that array only, where a node-based map takes a heap node per entry,
// which a registry of thousands of lists then reaches one cache miss at a time.
template <class Key, class Value> class PointerTable {
public:
    std::size_t size() const { return count; }

    // The value filed under the key, or none.
    Value* Find(const Key* key) {
        const std::size_t at = IndexOf(key);
        return at != none ? &entries[at].value : nullptr;
    }
    const Value* Find(const Key* key) const { return const_cast<PointerTable*>(this)->Find(key); }

    // Files the value unless the key has one; gives the key's value and whether it was added. A null
    // key marks an empty place, so it is never filed.
    std::pair<Value*, bool> TryEmplace(const Key* key, Value value) {
        if (key == nullptr) return {nullptr, false};
        if (const std::size_t at = IndexOf(key); at != none) return {&entries[at].value, false};
        // At most half full, so that a search meets an empty place soon.
        if ((count + 1) * 2 > entries.size()) Grow();
        std::size_t at = Home(key);
        while (entries[at].key != nullptr)
            at = (at + 1) & Mask();
        entries[at] = Entry{key, std::move(value)};
        ++count;
        return {&entries[at].value, true};
    }

    void Erase(const Key* key) {
        std::size_t hole = IndexOf(key);
        if (hole == none) return;
        // Later entries of the run move back into the hole, so that no search stops short of them.
        for (std::size_t at = (hole + 1) & Mask(); entries[at].key != nullptr; at = (at + 1) & Mask()) {
            const std::size_t home = Home(entries[at].key);
            const bool between = hole <= at ? hole < home && home <= at : hole < home || home <= at;
            if (between) continue;
            entries[hole] = std::move(entries[at]);
            hole = at;
        }
        entries[hole] = Entry{};
        --count;
    }

    // Empties the table, keeping room for the given number of entries.
    void Clear(std::size_t room = 0) {
        const std::size_t wanted = room == 0 ? 0 : std::bit_ceil(room * 2);
        if (wanted > entries.size() || wanted * 4 < entries.size())
            entries.assign(wanted, Entry{});
        else
            std::fill(entries.begin(), entries.end(), Entry{});
        count = 0;
    }

private:
    struct Entry {
        const Key* key = nullptr;
        Value value{};
    };
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t Mask() const { return entries.size() - 1; }

    // Objects are aligned, so the low bits carry nothing; the multiply spreads the rest.
    std::size_t Home(const Key* key) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(key) >> 4;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
    }

    std::size_t IndexOf(const Key* key) const {
        if (entries.empty() || key == nullptr) return none;
        for (std::size_t at = Home(key); entries[at].key != nullptr; at = (at + 1) & Mask())
            if (entries[at].key == key) return at;
        return none;
    }

    void Grow() {
        std::vector<Entry> old = std::move(entries);
        entries.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        count = 0;
        for (Entry& entry : old)
            if (entry.key != nullptr) TryEmplace(entry.key, std::move(entry.value));
    }

    std::vector<Entry> entries;
    std::size_t count = 0;
};

} // namespace Kel
