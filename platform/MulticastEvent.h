#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Ostra {

// A multicast delegate. Handlers run in the order added, on a snapshot of the list; adding twice
// runs twice; removing takes the last occurrence; removing an absent handler does nothing; a
// returning event gives the last handler's result. Handlers are identified by the token Add
// returns, or by an owner given at Add. Thousands of objects subscribe on enable, so a removal
// finds its handler through an index and leaves a hole that a later sweep closes.
template <class Signature> class MulticastEvent;

template <class R, class... Args> class MulticastEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Token = std::size_t;

    Token Add(Handler handler, const void* owner = nullptr) {
        const Token token = ++lastToken;
        const std::size_t slot = slots.size();
        slots.push_back(std::make_shared<Entry>(Entry{token, owner, std::move(handler)}));
        byToken.emplace(token, slot);
        if (owner != nullptr) byOwner[owner].push_back(slot);
        return token;
    }

    // Removes the handler added with this token; absent tokens are ignored.
    void Remove(Token token) {
        const auto found = byToken.find(token);
        if (found == byToken.end()) return;
        const std::size_t slot = found->second;
        if (const void* owner = slots[slot]->owner) {
            std::vector<std::size_t>& owned = byOwner[owner];
            owned.erase(std::lower_bound(owned.begin(), owned.end(), slot));
            if (owned.empty()) byOwner.erase(owner);
        }
        Release(slot);
        SweepWhenHalfEmpty();
    }

    // Removes the last handler added by this owner.
    void RemoveOwner(const void* owner) {
        if (owner == nullptr) return;
        const auto found = byOwner.find(owner);
        if (found == byOwner.end()) return;
        const std::size_t slot = found->second.back();
        found->second.pop_back();
        if (found->second.empty()) byOwner.erase(found);
        Release(slot);
        SweepWhenHalfEmpty();
    }

    void RemoveAllOf(const void* owner) {
        if (owner == nullptr) return;
        const auto found = byOwner.find(owner);
        if (found == byOwner.end()) return;
        const std::vector<std::size_t> owned = std::move(found->second);
        byOwner.erase(found);
        for (const std::size_t slot : owned)
            Release(slot);
        SweepWhenHalfEmpty();
    }

    void Clear() {
        slots.clear();
        byToken.clear();
        byOwner.clear();
        holes = 0;
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const { return slots.size() - holes; }

    // Raises the event; for a returning event the last handler's result (or a default value).
    R Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        snapshot.reserve(Count());
        for (const auto& e : slots)
            if (e) snapshot.push_back(e);
        if constexpr (std::is_void_v<R>) {
            for (const auto& e : snapshot)
                e->handler(args...);
        } else {
            R result{};
            for (const auto& e : snapshot)
                result = e->handler(args...);
            return result;
        }
    }

    R operator()(Args... args) const { return Invoke(args...); }

private:
    struct Entry {
        Token token;
        const void* owner;
        Handler handler;
    };

    static constexpr std::size_t minimumSweep = 16;

    // The caller has already taken the slot out of its owner's list.
    void Release(std::size_t slot) {
        byToken.erase(slots[slot]->token);
        slots[slot] = nullptr;
        ++holes;
    }

    void SweepWhenHalfEmpty() {
        if (holes >= minimumSweep && holes * 2 >= slots.size()) Sweep();
    }

    // Closes the holes and renumbers the indexes.
    void Sweep() {
        std::erase(slots, nullptr);
        byToken.clear();
        byOwner.clear();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            byToken.emplace(slots[i]->token, i);
            if (slots[i]->owner != nullptr) byOwner[slots[i]->owner].push_back(i);
        }
        holes = 0;
    }

    std::vector<std::shared_ptr<Entry>> slots;
    std::unordered_map<Token, std::size_t> byToken;
    // Each owner's slots, in the order added.
    std::unordered_map<const void*, std::vector<std::size_t>> byOwner;
    std::size_t holes = 0;
    Token lastToken = 0;
};

} // namespace Ostra
