#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionFields.h"
#include "actions/ActionInstantiate.h"
#include "gamedata/GVar.h"
#include "platform/Quaternion.h"

#include <memory>
#include <vector>

namespace Kel {

class Char;

// Look-ups that many action types share when they assign their values.
class ActionLookup {
public:
    // The player by ID (with its parameter) when isPlayer, else a character from a parameter, an
    // identity or the reference.
    static Char* Character(std::vector<ActionParameter>* parameters, bool isPlayer, int playerID,
                           int playerParameterID, int parameterID, int constantID, Char* field);

    // A placement made relative as asked. Relative to the camera, the player or an object the
    // position is an offset from it (z ahead, x to its right, y above) and its turn is added; an
    // entered value or a variable's vector is added to the position. A missing reference (or the
    // player, unless allowed) leaves the placement as it is.
    static void PlaceRelative(PositionRelativeTo relativeTo, bool playerAllowed,
                              const Ostra::SceneObject* relativeObject, Ostra::Vector3 relativeVector,
                              const GVar* variable, Ostra::Vector3& position, Ostra::Quaternion& rotation);

    // A float from a Float parameter; a value that is not finite is refused with a warning and the
    // field kept.
    static float Float(const Action& action, std::vector<ActionParameter>* parameters, int parameterID,
                       float field);

    // A shared asset from an object parameter: the parameter's asset when it has the type, none
    // when it has another; the field without such a parameter.
    template <class T>
    static std::shared_ptr<T> Asset(std::vector<ActionParameter>* parameters, int parameterID,
                                    std::shared_ptr<T> field) {
        ActionParameter* parameter = Action::GetParameterWithID(parameters, parameterID);
        if (parameter == nullptr || parameter->parameterType != ParameterType::OstraObject) return field;
        Ostra::Object* value = parameter->objectValue.Get();
        if (value == nullptr) return nullptr;
        return std::dynamic_pointer_cast<T>(ActionFields::FindAsset(value->GetInstanceID()));
    }
};

} // namespace Kel
