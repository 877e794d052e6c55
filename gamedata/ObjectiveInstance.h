#pragma once

namespace Kel {

class Objective;
class ObjectiveState;

// An objective and the state it is in now.
class ObjectiveInstance {
public:
    Objective* objective = nullptr;
    ObjectiveState* currentState = nullptr;
};

} // namespace Kel
