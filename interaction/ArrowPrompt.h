#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Geometry.h"

#include <memory>

namespace Ostra {
class Texture2D;
}

namespace Kel {

class ActionListAsset;
class Cutscene;

enum class ArrowPromptType { KeyOnly = 0, ClickOnly = 1, KeyAndClick = 2 };

// One arrow of a prompt and the list it runs.
class Arrow {
public:
    void Run(ActionListSource source) const;
    // Its texture scaled to fit its rectangle.
    void Draw() const;

    bool isPresent = false;
    Ostra::Ref<Cutscene> linkedCutscene;
    std::shared_ptr<ActionListAsset> linkedActionList;
    std::shared_ptr<Ostra::Texture2D> texture;
    // Recomputed while drawing; clicks are tested against it.
    Ostra::Rect rect;
};

// Up to four on-screen arrows over the game; choosing one, by key or click, fades the prompt out
// and runs the arrow's list.
class ArrowPrompt : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ArrowPrompt"; }

    void OnEnable() override;
    void OnDisable() override;

    void TurnOn();
    // Vanishes at once.
    void TurnOff();
    // Stops answering.
    void Disable();
    void DoUp();
    void DoDown();
    void DoLeft();
    void DoRight();
    void DrawArrows();

    // Screen fractions from the top left, fitted to the game's aspect area.
    Ostra::Rect GetUpRect(float size = 0.05f) const;
    Ostra::Rect GetDownRect(float size = 0.05f) const;
    Ostra::Rect GetLeftRect(float size = 0.05f) const;
    Ostra::Rect GetRightRect(float size = 0.05f) const;
    float SmallSize() const { return arrowSize * scaleFactor; }
    float LargeSize() const { return 2.0f * arrowSize * scaleFactor; }
    bool IsOn() const { return isOn; }
    float Alpha() const { return alpha; }
    Kel_Direction DirectionToAnimate() const { return directionToAnimate; }

    ActionListSource source = ActionListSource::InScene;
    ArrowPromptType arrowPromptType = ArrowPromptType::KeyAndClick;
    Arrow upArrow;
    Arrow downArrow;
    Arrow leftArrow;
    Arrow rightArrow;
    // While shown, hotspots cannot be clicked.
    bool disableHotspots = true;
    float positionFactor = 1.0f;
    float scaleFactor = 1.0f;

private:
    void Choose(Arrow& arrow, Kel_Direction direction);
    Ostra::Rect Fit(float centreX, float centreY, float width, float height) const;
    Ostra::Routine FadeIn();
    Ostra::Routine FadeOut(Kel_Direction direction);

    bool isOn = false;
    Kel_Direction directionToAnimate = Kel_Direction::None;
    float alpha = 0.0f;
    float arrowSize = 0.05f;
    Ostra::RoutineHandle fadeRoutine;
};

} // namespace Kel
