#pragma once

namespace Kel {

class InvItem;
class InvCollection;

// One stack of one item in one slot.
class InvInstance {
public:
    InvItem* invItem = nullptr;
    int count = 1;

    // The collection the stack sits in, if any.
    InvCollection* GetSource() const { return sourceCollection; }
    void SetSource(InvCollection* collection) { sourceCollection = collection; }

    // A stack counts only while it names an item.
    static bool IsValid(const InvInstance* instance) {
        return instance != nullptr && instance->invItem != nullptr;
    }

private:
    InvCollection* sourceCollection = nullptr;
};

} // namespace Kel
