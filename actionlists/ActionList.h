#pragma once

#include "platform/Component.h"

#include <memory>
#include <vector>

namespace Kel {

class Action;

enum class ActionListType { PauseGameplay = 0, RunInBackground = 1 };

// A list of actions in a scene.
class ActionList : public Ostra::ScriptBehaviour {
public:
    ActionList();
    ~ActionList() override;
    std::string_view TypeName() const override { return "Kel.ActionList"; }

    // Starts the list from its first action.
    virtual void Interact();

    // Index of the action in this list, or -1.
    int IndexOf(const Action* action) const;

    std::vector<std::unique_ptr<Action>> actions;
    ActionListType actionListType = ActionListType::PauseGameplay;
    bool unfreezePauseMenus = true;
};

// A scene list run as a cutscene (scene start, load, variable change...).
class Cutscene : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.Cutscene"; }
};

} // namespace Kel
