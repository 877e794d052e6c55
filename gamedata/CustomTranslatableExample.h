#pragma once

#include "gamedata/ITranslatable.h"
#include "platform/Component.h"

#include <string>

namespace Kel {

// How a component of a game makes one of its texts translatable.
class CustomTranslatableExample : public Ostra::ScriptBehaviour, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.CustomTranslatableExample"; }

    std::string GetTranslatableString(int) const override { return myCustomText; }
    int GetTranslationID(int) const override { return myCustomLineID; }
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Custom; }

    std::string myCustomText;
    int myCustomLineID = -1;
};

} // namespace Kel
