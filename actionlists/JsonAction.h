#pragma once

#include "platform/Serializable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kel {

class Action;
class ActionEnd;

// An action kept as its class name and its settings in JSON, from which a new action is made.
class JsonAction : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.JsonAction";

    JsonAction() = default;
    // The class name is kept without "Kel."; both arrays get one element per output.
    JsonAction(std::string className, std::string jsonData, const std::vector<ActionEnd>& endings);

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // A new action of the class with its settings read from the data; none for an unknown class.
    std::shared_ptr<Action> CreateAction() const;
    // A deep copy of the action's settings (its outputs copied alongside); none for no action.
    static std::shared_ptr<Action> CreateCopy(Action* action);

    Ostra::NullableString className;
    Ostra::NullableString jsonData;
    Ostra::NullableList<bool> endingReferencesBuffer;
    Ostra::NullableList<int32_t> endingOverrideIndex;
};

} // namespace Kel
