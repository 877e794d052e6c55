#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Ostra {

// An insertion-ordered set of objects, for components that sign in on enable and out on disable.
// Adding and removing cost the same however many members there are: a hash map gives each
// member's slot, and a member taken out leaves a hole that is squeezed out once holes outnumber
// members. A member destroyed without being taken out is skipped, and its slot freed, all the same.
template <class T> class ObjectRegistry {
public:
    // Goes after every current member; false (and no move) when it is a member already.
    bool Add(T* object);
    // False when it was not a member.
    bool Remove(const T* object);
    bool Contains(const T* object) const;

    // Each live member in the order added. `f` must not add or remove members.
    template <class F> void ForEach(F&& f) const;
    // The first live member for which `test` holds; none when there is none.
    template <class Test> T* FindFirst(Test&& test) const;

private:
    struct Slot {
        const T* key = nullptr; // none for a hole
        Ref<T> object;
    };
    void Compact();

    std::vector<Slot> slots;
    std::unordered_map<const T*, std::size_t> index;
    std::size_t holes = 0;
};

template <class T> bool ObjectRegistry<T>::Add(T* object) {
    if (object == nullptr || !object->IsAlive()) return false;
    if (auto it = index.find(object); it != index.end()) {
        Slot& slot = slots[it->second];
        if (slot.object.Get() == object) return false;
        // A dead member whose address was taken again by a new object.
        slot = Slot{};
        ++holes;
        index.erase(it);
    }
    index.emplace(object, slots.size());
    slots.push_back(Slot{object, Ref<T>(object)});
    return true;
}

template <class T> bool ObjectRegistry<T>::Remove(const T* object) {
    auto it = index.find(object);
    if (it == index.end()) return false;
    slots[it->second] = Slot{};
    index.erase(it);
    ++holes;
    if (holes > 16 && holes * 2 > slots.size()) Compact();
    return true;
}

template <class T> bool ObjectRegistry<T>::Contains(const T* object) const {
    auto it = index.find(object);
    return it != index.end() && slots[it->second].object.Get() == object;
}

template <class T> template <class F> void ObjectRegistry<T>::ForEach(F&& f) const {
    for (const Slot& slot : slots)
        if (T* object = slot.object.Get()) f(object);
}

template <class T> template <class Test> T* ObjectRegistry<T>::FindFirst(Test&& test) const {
    for (const Slot& slot : slots)
        if (T* object = slot.object.Get(); object != nullptr && test(object)) return object;
    return nullptr;
}

template <class T> void ObjectRegistry<T>::Compact() {
    std::size_t next = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].key == nullptr) continue;
        if (!slots[i].object) {
            // Destroyed without being taken out.
            index.erase(slots[i].key);
            continue;
        }
        index[slots[i].key] = next;
        if (next != i) slots[next] = std::move(slots[i]);
        ++next;
    }
    slots.resize(next);
    holes = 0;
}

} // namespace Ostra
