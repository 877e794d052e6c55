/*
 * Maps a name to a factory in one table per Base. Constants made by the macro at the end fill the
 * table while static objects are initialised, and Create later looks the name up and runs the
 * factory.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// Creation by class name. Each class registers itself once, next to its definition.
template <class Base> class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // A name already taken keeps its first factory, and the result is false.
    static bool Register(std::string name, Factory factory) {
        return Map().emplace(std::move(name), std::move(factory)).second;
    }
    template <class T> static bool Register(std::string name) {
        return Register(std::move(name), [] { return std::unique_ptr<Base>(std::make_unique<T>()); });
    }
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto it = Map().find(name);
        if (it == Map().end()) return nullptr;
        return it->second();
    }
    static bool Has(std::string_view name) { return Map().find(name) != Map().end(); }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, factory] : Map())
            names.push_back(name);
        return names;
    }

private:
    // A local static is built on first use, so registration works whatever order the source files
    // initialise in. std::less<> lets find take a string_view without building a string.
    static std::map<std::string, Factory, std::less<>>& Map() {
        static std::map<std::string, Factory, std::less<>> map;
        return map;
    }
};

} // namespace Ostra

#define OSTRA_CONCAT_INNER(a, b) a##b
#define OSTRA_CONCAT(a, b) OSTRA_CONCAT_INNER(a, b)
// Registers Type under Name in TypeRegistry<Base> at start-up.
#define OSTRA_REGISTER_TYPE(Base, Type, Name)                                                                \
    namespace {                                                                                              \
    [[maybe_unused]] const bool OSTRA_CONCAT(ostraTypeRegistered_, __LINE__) =                               \
        ::Ostra::TypeRegistry<Base>::template Register<Type>(Name);                                          \
    }
