#pragma once

#include "platform/Object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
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
        if (walks == 0 && members.size() >= nextSweep) Sweep();
        // An entry left for a destroyed member at the same address is replaced.
        index[item] = members.size();
        members.push_back({Ostra::Ref<T>(item), notRemoved});
        return true;
    }

    // False when absent.
    bool Remove(const T* item) {
        if (item == nullptr) return false;
        const auto found = index.find(item);
        if (found == index.end()) return false;
        const std::size_t slot = found->second;
        index.erase(found);
        Member& member = members[slot];
        if (member.ref.Get() != item) return false;
        if (walks > 0) {
            // The walks under way still see it; it goes when the last of them ends.
            member.removedAfter = walksBegun;
            ++removedWhileWalking;
            return true;
        }
        member.ref = nullptr;
        ++holes;
        if (holes >= minimumSweep && holes * 2 >= members.size()) Sweep();
        return true;
    }

    bool Contains(const T* item) const {
        if (item == nullptr) return false;
        const auto found = index.find(item);
        return found != index.end() && members[found->second].ref.Get() == item;
    }

    // The live members in the order added; a copy, so members may (un)register while it is walked.
    std::vector<T*> Live() const {
        std::vector<T*> result;
        result.reserve(members.size() - holes);
        for (const Member& member : members)
            if (T* t = member.Listed()) result.push_back(t);
        return result;
    }

    // The first live member, in the order added, that pred accepts, or none. Walked in place, so
    // pred must not add or remove members.
    template <class P> T* FindFirst(P&& pred) const {
        for (const Member& member : members)
            if (T* t = member.Listed(); t != nullptr && pred(*t)) return t;
        return nullptr;
    }

    // Walks the members as they were when the walk began, in place: members added meanwhile are
    // not walked, members removed meanwhile still are, members destroyed meanwhile are not.
    template <class F> void ForEach(F&& f) {
        const std::size_t end = members.size();
        const std::uint64_t walk = ++walksBegun;
        ++walks;
        const WalkEnd done{*this};
        // By index: a callback that adds members may move them.
        for (std::size_t i = 0; i < end; ++i) {
            const Member& member = members[i];
            if (member.removedAfter < walk) continue;
            if (T* t = member.ref.Get()) f(*t);
        }
    }

    int Count() const {
        return static_cast<int>(std::count_if(
            members.begin(), members.end(), [](const Member& member) { return member.Listed() != nullptr; }));
    }

    void Clear() {
        if (walks > 0) {
            for (Member& member : members)
                if (member.removedAfter == notRemoved) member.removedAfter = walksBegun;
            removedWhileWalking = members.size();
            index.clear();
            return;
        }
        members.clear();
        index.clear();
        holes = 0;
        nextSweep = minimumSweep;
    }

private:
    static constexpr std::size_t minimumSweep = 16;
    static constexpr std::uint64_t notRemoved = std::numeric_limits<std::uint64_t>::max();

    struct Member {
        Ostra::Ref<T> ref;
        // The number of walks begun when it was removed during a walk; those walks still see it.
        std::uint64_t removedAfter;

        T* Listed() const { return removedAfter == notRemoved ? ref.Get() : nullptr; }
    };

    // Closes the removals that the walks deferred, once the outermost walk is over.
    struct WalkEnd {
        RefSet& set;
        ~WalkEnd() {
            if (--set.walks > 0 || set.removedWhileWalking == 0) return;
            set.removedWhileWalking = 0;
            for (Member& member : set.members)
                if (member.removedAfter != notRemoved) {
                    member.ref = nullptr;
                    member.removedAfter = notRemoved;
                    ++set.holes;
                }
            if (set.holes >= minimumSweep && set.holes * 2 >= set.members.size()) set.Sweep();
        }
    };

    // Drops removed and destroyed members and renumbers the rest.
    void Sweep() {
        std::erase_if(members, [](const Member& member) { return !member.ref; });
        index.clear();
        for (std::size_t i = 0; i < members.size(); ++i)
            index.emplace(members[i].ref.Get(), i);
        holes = 0;
        nextSweep = std::max(minimumSweep, members.size() * 2);
    }

    std::vector<Member> members;
    std::unordered_map<const T*, std::size_t> index;
    std::size_t holes = 0;
    std::size_t nextSweep = minimumSweep;
    std::size_t walks = 0;
    std::uint64_t walksBegun = 0;
    std::size_t removedWhileWalking = 0;
};

} // namespace Kel
