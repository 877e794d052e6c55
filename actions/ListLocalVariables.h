#pragma once

namespace Kel {

class ActionList;
class LocalVariables;

// The local variables an action of the list reads: those of the scene that holds the list, or the
// current scene's for a stored list.
LocalVariables* ListLocalVariables(const ActionList* actionList);

} // namespace Kel
