#pragma once

#include "game/GameValues.h"
#include "platform/Component.h"

#include <string_view>

namespace Kel {

// Sets the retained-UI text on its object to a fixed label in the current language.
class LanguageLabel : public Ostra::ScriptBehaviour {
public:
    explicit LanguageLabel(const GameValues::LanguageTexts& labels) : labels(labels) {}

    void Start() override;
    void Update() override;

    int linguaAttuale = 0;
    int linguaSettata = 0;

private:
    void ShowLabel();

    const GameValues::LanguageTexts& labels;
};

// "Are you sure?"
class testoCONFIRM : public LanguageLabel {
public:
    testoCONFIRM();
    std::string_view TypeName() const override { return "Kel.testoCONFIRM"; }
};

// "PLAY"
class testoPLAY : public LanguageLabel {
public:
    testoPLAY();
    std::string_view TypeName() const override { return "Kel.testoPLAY"; }
};

// "RESET"
class testoRESET : public LanguageLabel {
public:
    testoRESET();
    std::string_view TypeName() const override { return "Kel.testoRESET"; }
};

} // namespace Kel
