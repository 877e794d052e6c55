/*
 * Runs an action list when a named button or axis fires in an allowed game state. TestForInput
 * polls the input and hands over to TriggerIfStateMatches, which checks the state and running
 * instances before it starts the list. Upgrade converts older entries in the settings, and the
 * save methods store the enabled state by ID, so IDs must stay unique and stable.
 */
#include "core/ActiveInput.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/StringUtil.h"
#include "runtime/StateHandler.h"

namespace Kel {

namespace {

// Gives each state its own bit: a state with value 2 becomes 4. Stored masks depend on the enum's
// values, so renumbering it would change their meaning.
int StateFlag(GameState state) {
    return 1 << static_cast<int>(state);
}

int ParseOrZero(const std::string& text) {
    return Ostra::StringUtil::ParseInt(text, 0);
}

} // namespace

// Numbering starts at 1 because Upgrade takes a leading ID of 0 as a sign of old data.
ActiveInput::ActiveInput(const std::vector<int>& existingIDs) : ID(FirstFreeID(existingIDs, 1)) {}

ActiveInput::ActiveInput(int id) : ID(id) {}

bool ActiveInput::IsGameStateValid() const {
    const StateHandler* stateHandler = KickStarter::stateHandler();
    // Without a state handler the game counts as being in its normal state.
    const GameState state = stateHandler != nullptr ? stateHandler->gameState() : GameState::Normal;
    return (gameStateFlags & StateFlag(state)) != 0;
}

bool ActiveInput::TestForInput() {
    if (!isEnabled) return false;
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return false;
    bool fired = false;
    if (inputType == SimulateInputType::Axis) {
        const float value = input->InputGetAxis(inputName);
        // The threshold's sign picks the direction: 0.2 fires above 0.2, -0.2 fires below -0.2. An
        // axis held past it fires on every test.
        fired = axisThreshold >= 0.0f ? value > axisThreshold : value < axisThreshold;
    } else if (buttonType == ActiveInputButtonType::OnButtonDown) {
        fired = input->InputGetButtonDown(inputName);
    } else {
        fired = input->InputGetButtonUp(inputName);
    }
    return fired && TriggerIfStateMatches();
}

// Returns true only when the list was really started.
bool ActiveInput::TriggerIfStateMatches() {
    if (!IsGameStateValid() || !actionListAsset) return false;
    // Without this check, a held axis would start the list again on each test while it still runs.
    if (!actionListAsset->canRunMultipleInstances) {
        const ActionListAssetManager* running = KickStarter::actionListAssetManager();
        if (running != nullptr && running->IsListRunning(actionListAsset.get())) return false;
    }
    KelGame::RunActionListAsset(actionListAsset.get(), -1, 0);
    return true;
}

void ActiveInput::SetEnabled(bool value) {
    // An input without a name could not be polled, so enabling it is refused and it ends up
    // disabled.
    if (value && inputName.empty()) {
        KelDebug::LogWarning("Active input " + std::to_string(ID) + " has no input name!");
        isEnabled = false;
        return;
    }
    isEnabled = value;
}

// The text is stored on the first call, so a later change of inputName does not alter it.
const std::string& ActiveInput::Label() {
    if (label.empty()) label = inputName.empty() ? "(Untitled)" : inputName;
    return label;
}

void ActiveInput::Upgrade() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    std::vector<ActiveInput>& inputs = settings->activeInputs;
    // A first ID of 0 marks a list from before IDs were used; its entries are numbered 1, 2, 3 by
    // position and enabled on start.
    if (!inputs.empty() && inputs.front().ID == 0)
        for (size_t i = 0; i < inputs.size(); ++i) {
            inputs[i].ID = static_cast<int>(i) + 1;
            inputs[i].enabledOnStart = true;
        }
    for (ActiveInput& input : inputs) {
        if (input.hasUpgraded) continue;
        // The single old state becomes a mask with one bit. The hasUpgraded mark keeps later runs
        // from overwriting a mask with several states.
        input.gameStateFlags = StateFlag(input.gameState);
        input.hasUpgraded = true;
    }
}

// Writes pairs of ID and state: input 1 on and input 2 off give "1:1|2:0".
std::string ActiveInput::CreateSaveData(const std::vector<ActiveInput>* activeInputs) {
    if (activeInputs == nullptr) return "";
    std::string data;
    for (const ActiveInput& input : *activeInputs) {
        if (!data.empty()) data += "|";
        data += std::to_string(input.ID) + ":" + (input.isEnabled ? "1" : "0");
    }
    return data;
}

void ActiveInput::LoadSaveData(const std::string& data) {
    const auto settings = KickStarter::settingsManager();
    if (data.empty() || !settings || settings->activeInputs.empty()) return;
    // Parts with fewer than two fields and unknown IDs are passed over, and inputs that the text
    // does not mention keep their state.
    for (const std::string& part : Ostra::StringUtil::Split(data, "|")) {
        const std::vector<std::string> fields = Ostra::StringUtil::Split(part, ":");
        if (fields.size() < 2) continue;
        const int id = ParseOrZero(fields[0]);
        const bool enabled = ParseOrZero(fields[1]) == 1;
        for (ActiveInput& input : settings->activeInputs)
            if (input.ID == id) input.isEnabled = enabled;
    }
}

} // namespace Kel
