#pragma once

#include "gamedata/CursorIcon.h"

#include <string>
#include <vector>

namespace Kel {

// A face a character can show, with its own portrait; ID 99 stands for no expression.
class Expression {
public:
    Expression() = default;
    // Takes the first ID the character's expressions leave free.
    explicit Expression(const std::vector<int>& idArray);
    Expression(int ID, std::string label);

    int ID = 0;
    std::string label = "New expression";
    CursorIconBase portraitIcon;
};

} // namespace Kel
