#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Ostra {

// A multicast delegate. Handlers run in the order added, on a snapshot of the list taken when
// the event is raised; a handler added twice runs twice; Remove takes the last occurrence.
// Handlers are identified by the token Add returns, or by an owner pointer given at Add.
template <class Signature> class MulticastEvent;

template <class R, class... Args> class MulticastEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Token = std::size_t;

    Token Add(Handler handler, const void* owner = nullptr) {
        entries.push_back(std::make_shared<Entry>(Entry{++lastToken, owner, std::move(handler)}));
        return lastToken;
    }

    // Removes the last handler added with this token; absent tokens are ignored.
    void Remove(Token token) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->token == token) {
                entries.erase(std::next(it).base());
                return;
            }
        }
    }

    // Removes the last handler added by this owner.
    void RemoveOwner(const void* owner) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (owner != nullptr && (*it)->owner == owner) {
                entries.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveAllOf(const void* owner) {
        std::erase_if(entries, [owner](const auto& e) { return owner != nullptr && e->owner == owner; });
    }

    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    std::size_t Count() const { return entries.size(); }

    // Raises the event; for a returning event the last handler's result (or a default value).
    R Invoke(Args... args) const {
        const auto snapshot = entries;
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
    std::vector<std::shared_ptr<Entry>> entries;
    Token lastToken = 0;
};

} // namespace Ostra
