#pragma once

#include "platform/Component.h"

namespace Kel {

struct MainData;

// Base of the music and ambience players.
class Soundtrack : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Soundtrack"; }
    virtual void SaveMainData(MainData& mainData);
    virtual void LoadMainData(const MainData& mainData);
};

class Music : public Soundtrack {
public:
    std::string_view TypeName() const override { return "Kel.Music"; }
};

class Ambience : public Soundtrack {
public:
    std::string_view TypeName() const override { return "Kel.Ambience"; }
};

} // namespace Kel
