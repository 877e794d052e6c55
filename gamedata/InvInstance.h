#pragma once

namespace Kel {

class InvItem;
class InvCollection;

enum class SelectItemMode { Use = 0, Give = 1 };

// One stack of one item in one slot.
class InvInstance {
public:
    InvItem* invItem = nullptr;
    int count = 1;
    SelectItemMode selectItemMode = SelectItemMode::Use;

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
