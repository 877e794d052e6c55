#include "game/DEFvalueINPUYT.h"

#include "game/GameValues.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <charconv>
#include <string>

namespace Kel {

namespace {
// The whole text as a number; none for anything else.
bool ReadWholeNumber(const std::string& text, int& value) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}
} // namespace

void DEFvalueINPUYT::Start() {
    ShowPage();
}

void DEFvalueINPUYT::Update() {
    if (std::to_string(page) != GameValues::GetText(GameValues::pageNumberVar)) ShowPage();
}

void DEFvalueINPUYT::ShowPage() {
    const std::string text = GameValues::GetText(GameValues::pageNumberVar);
    // A text that is not a page number is shown as it is and leaves the page.
    ReadWholeNumber(text, page);
    if (auto* field = sceneObject().GetComponent<Ostra::UI::InputField>()) {
        if (field->text() != text) field->SetTextWithoutNotify(text);
    }
}

} // namespace Kel
