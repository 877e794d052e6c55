#pragma once

#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "persistence/SaveText.h"
#include "persistence/Serializer.h"
#include "platform/Serializable.h"

#include <memory>
#include <string>

namespace Kel {

// The start state of a switchable remembered component.
enum class Kel_OnOff { On = 0, Off = 1 };

// Base of every remembered-object component: turns one aspect of its object into a record text
// (SaveData) and restores it from one (LoadData).
class Remember : public ConstantID {
public:
    std::string_view TypeName() const override { return "Kel.Remember"; }

    bool SavePrevented() const { return savePrevented; }
    void SetSavePrevented(bool value) { savePrevented = value; }

    // The component's state is not to be restored.
    bool savePrevented = false;

protected:
    // The record a text holds; none for a text of another kind or one that cannot be read, which
    // is reported so the rest of the scene still loads.
    template <Ostra::RecordClass T> std::unique_ptr<T> LoadRecord(const std::string& stringData) const;
    void ReportUnreadable(std::string_view recordClassName) const;
    // The record a text holds when its state is to be restored: none when it cannot be read or
    // its save was prevented, the flag being taken from it either way it was read.
    template <Ostra::RecordClass T> std::unique_ptr<T> LoadRestorable(const std::string& stringData);
    // A new record stamped with this component's ID and its save-prevented flag.
    template <class T> T NewRecord() const;
};

// Base of every remembered component's record: the component's constant ID, and whether its
// state is not to be restored.
class RememberData : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.RememberData";

    std::string_view ClassName() const override { return recordClassName; }
    // A derived record's own members come first, then these: the order in which the platform's
    // binary formatter writes a derived class.
    void VisitFields(Ostra::FieldVisitor& visitor) final;

    int objectID = 0;
    bool savePrevented = false;

protected:
    virtual void VisitOwnFields(Ostra::FieldVisitor&) {}

    // Stand-ins for the text members while a serialiser visits them.
    FieldScratch scratch;
};

template <Ostra::RecordClass T> std::unique_ptr<T> Remember::LoadRecord(const std::string& stringData) const {
    if (stringData.empty()) return nullptr;
    std::unique_ptr<T> record = Serializer::LoadScriptData<T>(stringData);
    if (!record) ReportUnreadable(T::recordClassName);
    return record;
}

template <Ostra::RecordClass T> std::unique_ptr<T> Remember::LoadRestorable(const std::string& stringData) {
    std::unique_ptr<T> record = LoadRecord<T>(stringData);
    if (!record) return nullptr;
    savePrevented = record->savePrevented;
    if (savePrevented) return nullptr;
    return record;
}

template <class T> T Remember::NewRecord() const {
    T data;
    data.objectID = constantID;
    data.savePrevented = savePrevented;
    return data;
}

} // namespace Kel
