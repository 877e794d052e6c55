#pragma once

#include "platform/Serializable.h"

#include <string>

namespace Kel {

// The save text of one remembered component, by the constant ID of its object.
struct ScriptData : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.ScriptData";

    ScriptData() = default;
    ScriptData(int objectID, Ostra::NullableString data) : objectID(objectID), data(std::move(data)) {}

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int objectID = 0;
    Ostra::NullableString data;
};

} // namespace Kel
