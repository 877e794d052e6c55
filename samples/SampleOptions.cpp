/*
 * Builds the options menu and the scene object that answers it. The language, subtitles and music
 * elements are bound to the game's options by their types; the reporter hears the clicks, reads
 * the values back from Options and logs them. The Save button is handled by the reporter itself,
 * which takes the name from the text box, saves to slot 2 and logs the label once that save is
 * finished. Menu and reporter are joined by titles alone, so both must be in place for saving to
 * work.
 */
#include "samples/SampleOptions.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuCycle.h"
#include "menus/MenuInput.h"
#include "menus/MenuSlider.h"
#include "menus/MenuToggle.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "samples/PlacedElement.h"
#include "samples/SamplePictures.h"

#include <string>

namespace Samples {

namespace {

constexpr int namedSaveSlot = 2;

std::shared_ptr<Ostra::Texture2D> Plain(Ostra::Color colour) {
    auto texture = std::make_shared<Ostra::Texture2D>(1, 1);
    texture->SetPixel(0, 0, colour);
    texture->Apply();
    return texture;
}

// Reports each change the options menu makes, and names a save after the text box.
class OptionsReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.OptionsReporter"; }

    void OnEnable() override {
        Kel::EventManager::OnMenuElementClick.Add(
            [](Kel::Menu* menu, Kel::MenuElement* element, int, int) {
                // Clicks in other menus can raise the same event, so the title picks out this one.
                if (menu != nullptr && element != nullptr && menu->title == "Options")
                    OnClick(*menu, *element);
            },
            this);
        Kel::EventManager::OnFinishSaving.Add(
            [](Kel::SaveFile* saveFile) {
                // Compares with the slot that OnClick saves to, so saves to other slots go
                // unlogged.
                if (saveFile != nullptr && saveFile->saveID == namedSaveSlot)
                    Kel::KelDebug::Log("Slot " + std::to_string(namedSaveSlot) + " is labelled '" +
                                       saveFile->label + "'.");
            },
            this);
    }

    void OnDisable() override {
        Kel::EventManager::OnMenuElementClick.RemoveOwner(this);
        Kel::EventManager::OnFinishSaving.RemoveOwner(this);
    }

private:
    static void OnClick(const Kel::Menu& menu, const Kel::MenuElement& element) {
        // The titles are those set in MakeOptionsMenu, and renaming an element there silences its
        // branch here. The values come from Options and not from the element, so the log shows
        // what the setting holds. A click on SaveName matches no branch.
        if (element.title == "Language") {
            Kel::KelDebug::Log("The language cycle sets language " +
                               std::to_string(Kel::Options::GetLanguage()) + " (" +
                               Kel::Options::GetLanguageName() + ").");
        } else if (element.title == "Subtitles") {
            Kel::KelDebug::Log(std::string("Subtitles are now ") +
                               (Kel::Options::AreSubtitlesOn() ? "on" : "off") + ".");
        } else if (element.title == "Music") {
            Kel::KelDebug::Log("Music volume is now " +
                               Ostra::StringUtil::FloatToString(Kel::Options::GetMusicVolume()) + ".");
        } else if (element.title == "Save") {
            const auto* box = dynamic_cast<const Kel::MenuInput*>(menu.GetElementWithName("SaveName"));
            // With no text box the name is empty, and the save still goes ahead.
            const std::string name = box != nullptr ? box->GetContents() : "";
            Kel::KelDebug::Log("The text box names the save '" + name + "'.");
            Kel::SaveSystem::SaveGame(namedSaveSlot, true, name);
        }
    }
};

} // namespace

std::shared_ptr<Kel::Menu> MakeOptionsMenu(int id) {
    auto menu = std::make_shared<Kel::Menu>();
    // The caller picks the id; MakeSampleMenus already uses 0 to 4.
    menu->id = id;
    menu->title = "Options";
    menu->appearType = Kel::AppearType::OnInputKey;
    menu->toggleKey = "Options";
    menu->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu->manualSize = Ostra::Vector2(800.0f, 340.0f);
    menu->positionType = Kel::Kel_PositionType::Centred;
    menu->backgroundTexture = Plain(Ostra::Color(0.1f, 0.1f, 0.2f, 0.9f));

    // Rows start 80 apart, at 20, 100, 180 and 260, and are 60 high, so the last ends at 320 and
    // leaves 20 of the menu's 340. In that row the text box ends at 520 and the button starts at
    // 540.
    auto language = Placed<Kel::MenuCycle>("Language", Ostra::Rect(20.0f, 20.0f, 760.0f, 60.0f));
    language->cycleType = Kel::Kel_CycleType::Language;
    language->label = "Language";
    auto subtitles = Placed<Kel::MenuToggle>("Subtitles", Ostra::Rect(20.0f, 100.0f, 760.0f, 60.0f));
    subtitles->toggleType = Kel::Kel_ToggleType::Subtitles;
    subtitles->label = "Subtitles";
    // The bar is the right half of the element, and snaps to quarters.
    auto music = Placed<Kel::MenuSlider>("Music", Ostra::Rect(20.0f, 180.0f, 760.0f, 60.0f));
    music->sliderType = Kel::Kel_SliderType::Music;
    music->label = "Music";
    music->numberOfSteps = 4;
    music->sliderTexture = Plain(Ostra::Color(0.8f, 0.7f, 0.2f, 1.0f));
    music->backgroundTexture = SliderTrackPicture();
    auto name = Placed<Kel::MenuInput>("SaveName", Ostra::Rect(20.0f, 260.0f, 500.0f, 60.0f));
    name->inputType = Kel::Kel_InputType::AllowSpecialCharacters;
    name->characterLimit = 20;
    name->label = "";
    // Has to be the title of the button below, for Return to act as a press of it.
    name->linkedButton = "Save";
    name->backgroundTexture = TextBoxPicture();
    auto save = Placed<Kel::MenuButton>("Save", Ostra::Rect(540.0f, 260.0f, 240.0f, 60.0f));
    save->label = "Save";
    save->backgroundTexture = ButtonPicture();
    // The saving is done by OnClick, so without an OptionsReporter in the scene this button saves
    // nothing.
    save->buttonClickType = Kel::Kel_ButtonClickType::CustomScript;
    menu->elements = {language, subtitles, music, name, save};
    return menu;
}

void AddOptionsReporter() {
    Ostra::SceneObject::Create("OptionsReporter")->AddComponent<OptionsReporter>();
}

} // namespace Samples
