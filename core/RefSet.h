#pragma once

#include "platform/Object.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Kel {

// An insertion-ordered set of weak references: a destroyed member drops out by itself.
// Scenes register and remove thousands of objects, so members are found through an index and a
// removal leaves a hole that a later sweep closes; both sweeps cost as much as the adds or
// removals since the last one.
template <class T> class RefSet {
public:
    // False when already present.
    bool Add(T* item) {
        if (item == nullptr || Contains(item)) return false;
        if (members.size() >= nextSweep) Sweep();
        // An entry left for a destroyed member at the same address is replaced.
        index[item] = members.size();
        members.emplace_back(item);
        return true;
    }

    // False when absent.
    bool Remove(const T* item) {
        if (item == nullptr) return false;
        const auto found = index.find(item);
        if (found == index.end()) return false;
        const std::size_t slot = found->second;
        index.erase(found);
        if (members[slot].Get() != item) return false;
        members[slot] = nullptr;
        ++holes;
        if (holes >= minimumSweep && holes * 2 >= members.size()) Sweep();
        return true;
    }

    bool Contains(const T* item) const {
        if (item == nullptr) return false;
        const auto found = index.find(item);
        return found != index.end() && members[found->second].Get() == item;
    }

    // The live members in the order added; a copy, so members may (un)register while it is walked.
    std::vector<T*> Live() const {
        std::vector<T*> result;
        result.reserve(members.size() - holes);
        for (const auto& r : members)
            if (T* t = r.Get()) result.push_back(t);
        return result;
    }

    // Walks a snapshot and skips members destroyed during the walk.
    template <class F> void ForEach(F&& f) const {
        const auto snapshot = members;
        for (const auto& r : snapshot)
            if (T* t = r.Get()) f(*t);
    }

    int Count() const {
        return static_cast<int>(std::count_if(members.begin(), members.end(),
                                              [](const Ostra::Ref<T>& r) { return static_cast<bool>(r); }));
    }

    void Clear() {
        members.clear();
        index.clear();
        holes = 0;
        nextSweep = minimumSweep;
    }

private:
    static constexpr std::size_t minimumSweep = 16;

    // Drops removed and destroyed members and renumbers the rest.
    void Sweep() {
        std::erase_if(members, [](const Ostra::Ref<T>& r) { return !r; });
        index.clear();
        for (std::size_t i = 0; i < members.size(); ++i)
            index.emplace(members[i].Get(), i);
        holes = 0;
        nextSweep = std::max(minimumSweep, members.size() * 2);
    }

    std::vector<Ostra::Ref<T>> members;
    std::unordered_map<const T*, std::size_t> index;
    std::size_t holes = 0;
    std::size_t nextSweep = minimumSweep;
};

} // namespace Kel
