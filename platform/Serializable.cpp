/*
 * Maps class names to factory functions so that readers can build a record from a name found in
 * data.
 */
#include "platform/Serializable.h"

#include "platform/Debug.h"

#include <map>

namespace Ostra {

namespace {
std::map<std::string, RecordRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, because records register from static initialisers whose order across
    // source files is not defined. The transparent comparison allows look-ups by string_view
    // without making a string.
    static std::map<std::string, RecordRegistry::Factory, std::less<>> factories;
    return factories;
}
} // namespace

bool RecordRegistry::Register(std::string_view className, Factory factory) {
    if (factory == nullptr || className.empty()) {
        Debug::LogError("RecordRegistry: a record class needs a name and a factory.");
        return false;
    }
    // emplace never overwrites, so the first factory registered under a name stays.
    auto [it, inserted] = Factories().emplace(std::string(className), factory);
    if (!inserted) {
        Debug::LogError("RecordRegistry: the record class '" + std::string(className) +
                        "' is already registered.");
        return false;
    }
    return true;
}

std::unique_ptr<Record> RecordRegistry::Create(std::string_view className) {
    auto it = Factories().find(className);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

bool RecordRegistry::IsRegistered(std::string_view className) {
    return Factories().contains(className);
}

} // namespace Ostra
