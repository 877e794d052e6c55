#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <span>
#include <string_view>
#include <utility>

// The puzzle of three overlapping wheels: each operation moves the petals ("petali") or the
// corners ("angolini") on one wheel to their next slots and makes them the wheel's children, so
// that they turn with it; SparentaTutti lets every piece go again.
class puzzleRuotaImmagini : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "puzzleRuotaImmagini"; }

    void Ruota1();
    void RuotaAngoli1();
    void Ruota2();
    void RuotaAngoli2();
    void Ruota3();
    void RuotaAngoli3();
    void SparentaTutti();

    Ostra::Ref<Ostra::SceneObject> ruota;
    Ostra::Ref<Ostra::SceneObject> ruota2;
    Ostra::Ref<Ostra::SceneObject> ruota3;

private:
    void Turn(std::string_view tag, std::span<const std::pair<int, int>> moves,
              const Ostra::Ref<Ostra::SceneObject>& wheel, std::string_view wheelField);
};
