#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of speech lines, languages and subtitle settings.
class SpeechManager : public Ostra::Object {
public:
    SpeechManager() : Ostra::Object("SpeechManager") {}
    std::string_view TypeName() const override { return "Kel.SpeechManager"; }
};

} // namespace Kel
