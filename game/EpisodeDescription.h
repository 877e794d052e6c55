#pragma once

#include "game/GameValues.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <string_view>

namespace Ostra::UI {
class Text;
}

namespace Kel {

// Shows an episode's description, in the current language, in the retained-UI text on its
// object; Chinese is set larger and without best fit.
class EpisodeDescription : public Ostra::ScriptBehaviour {
public:
    explicit EpisodeDescription(const GameValues::LanguageTexts& descriptions) : descriptions(descriptions) {}

    void Start() override;
    void Update() override;

    void MyDescrizChange();
    void changeFontSize();

    int linguaAttuale = 0;
    int linguaSettata = 0;
    Ostra::Ref<Ostra::UI::Text> inputField;

private:
    const GameValues::LanguageTexts& descriptions;
};

// The cabin in the woods ("baita").
class DEFtxt : public EpisodeDescription {
public:
    DEFtxt();
    std::string_view TypeName() const override { return "Kel.DEFtxt"; }
};

// The cake and the rodents ("cake").
class DEFtxtCAKE : public EpisodeDescription {
public:
    DEFtxtCAKE();
    std::string_view TypeName() const override { return "Kel.DEFtxtCAKE"; }
};

// The museum ("egypt").
class DescrizEGYPT : public EpisodeDescription {
public:
    DescrizEGYPT();
    std::string_view TypeName() const override { return "Kel.DescrizEGYPT"; }
};

// The butler's task ("pico").
class DescrizPICO : public EpisodeDescription {
public:
    DescrizPICO();
    std::string_view TypeName() const override { return "Kel.DescrizPICO"; }
};

// The journey and the painting ("oriente").
class ORItxt : public EpisodeDescription {
public:
    ORItxt();
    std::string_view TypeName() const override { return "Kel.ORItxt"; }
};

} // namespace Kel
