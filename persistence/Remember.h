#pragma once

#include "core/ConstantID.h"
#include "platform/Serializable.h"

namespace Kel {

// Base of every remembered-object component.
class Remember : public ConstantID {
public:
    std::string_view TypeName() const override { return "Kel.Remember"; }
};

// Base of every remembered component's record: the component's constant ID, and whether its
// state is not to be restored.
class RememberData : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.RememberData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int objectID = 0;
    bool savePrevented = false;
};

} // namespace Kel
