#pragma once

#include "core/KelEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;

enum class ActiveInputButtonType { OnButtonDown = 0, OnButtonUp = 1 };
// Bit flags of game states: the flag of a state s is 1 << s.
enum class FlagsGameState { Normal = 1, Cutscene = 2, DialogOptions = 4, Paused = 8 };

// A named button or axis that runs an action-list asset when it fires in an allowed game state.
class ActiveInput {
public:
    // A new input whose ID none of the given ones takes.
    explicit ActiveInput(const std::vector<int>& existingIDs);
    explicit ActiveInput(int ID = 1);

    // True when the input fired and its list ran.
    bool TestForInput();
    bool TriggerIfStateMatches();
    bool IsGameStateValid() const;
    void SetDefaultState() { isEnabled = enabledOnStart; }
    bool IsEnabled() const { return isEnabled; }
    // Enabling is refused without an input name.
    void SetEnabled(bool value);
    // The label, else the input name, else "(Untitled)"; remembered.
    const std::string& Label();

    // Fix-up of older settings data: IDs from 1 and state flags from the single state.
    static void Upgrade();
    // "ID:1|ID:0..." for the enabled states, in list order.
    static std::string CreateSaveData(const std::vector<ActiveInput>* activeInputs);
    static void LoadSaveData(const std::string& data);

    std::string label;
    int ID = 1;
    std::string inputName;
    bool enabledOnStart = true;
    GameState gameState = GameState::Normal;
    int gameStateFlags = static_cast<int>(FlagsGameState::Normal);
    std::shared_ptr<ActionListAsset> actionListAsset;
    SimulateInputType inputType = SimulateInputType::Button;
    // Its sign gives the direction an axis must go.
    float axisThreshold = 0.2f;
    ActiveInputButtonType buttonType = ActiveInputButtonType::OnButtonDown;
    bool hasUpgraded = false;

private:
    bool isEnabled = true;
};

} // namespace Kel
