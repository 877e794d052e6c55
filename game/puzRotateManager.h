#pragma once

#include "platform/Component.h"

// The 3 by 3 tile puzzle's buttons: each turns a 2 by 2 block clockwise or swaps two tiles, by
// rewriting the slots of the tiles tagged "tasselli" (1 2 3 / 4 5 6 / 7 8 9).
class puzRotateManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "puzRotateManager"; }

    void Button1Pressed();
    void Button2Pressed();
    void Button3Pressed();
    void Button4Pressed();
    void ButtonUP1Pressed();
    void ButtonUP2Pressed();
    void ButtonDOWN1Pressed();
    void ButtonDOWN2Pressed();
    void ButtonLEFT1Pressed();
    void ButtonLEFT2Pressed();
    void ButtonRIGHT1Pressed();
    void ButtonRIGHT2Pressed();
};
