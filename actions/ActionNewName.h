#pragma once

#include "actionlists/Action.h"
#include "gamedata/ITranslatable.h"

#include <string>

namespace Kel {

// An action that gives something a new display name: one translatable text of the given kind.
template <Kel_TextType textType> class ActionNewName : public Action, public ITranslatable {
public:
    std::string GetTranslatableString(int) const override { return newName; }
    int GetTranslationID(int) const override { return lineID; }
    Kel_TextType GetTranslationType(int) const override { return textType; }

    std::string newName;
    int lineID = -1;
};

} // namespace Kel
