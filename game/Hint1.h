#pragma once

#include "platform/Component.h"

#include <memory>
#include <string_view>

namespace Kel {

class Menu;

// The hint menu's first hint: opens the document of global variable 11 and closes the menu.
class Hint1 : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Hint1"; }
    void ShowHint();

    // Not used: the document comes from the game-wide value.
    int documentID = 0;
    std::weak_ptr<Menu> mymenu;
};

// The hint menu's second hint: opens the document of global variable 12 and closes the menu.
class Hint2 : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Hint2"; }
    void ShowHint2();

    // Not used: the document comes from the game-wide value.
    int documentID = 0;
    std::weak_ptr<Menu> mymenu;
};

} // namespace Kel
