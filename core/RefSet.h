#pragma once

#include "platform/Object.h"

#include <algorithm>
#include <vector>

namespace Kel {

// An insertion-ordered set of weak references: a destroyed member drops out by itself.
template <class T> class RefSet {
public:
    // False when already present.
    bool Add(T* item) {
        if (item == nullptr || Contains(item)) return false;
        Compact();
        members.emplace_back(item);
        return true;
    }

    // False when absent.
    bool Remove(const T* item) {
        const auto it = std::find_if(members.begin(), members.end(),
                                     [item](const Ostra::Ref<T>& r) { return r.Get() == item; });
        if (item == nullptr || it == members.end()) return false;
        members.erase(it);
        Compact();
        return true;
    }

    bool Contains(const T* item) const {
        return item != nullptr && std::any_of(members.begin(), members.end(),
                                              [item](const Ostra::Ref<T>& r) { return r.Get() == item; });
    }

    // The live members in the order added; a copy, so members may (un)register while it is walked.
    std::vector<T*> Live() const {
        std::vector<T*> result;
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

    int Count() const { return static_cast<int>(Live().size()); }
    void Clear() { members.clear(); }

private:
    void Compact() {
        std::erase_if(members, [](const Ostra::Ref<T>& r) { return !r; });
    }

    std::vector<Ostra::Ref<T>> members;
};

} // namespace Kel
