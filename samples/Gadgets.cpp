/*
 * Sets up the sample room's small gadgets in two halves that meet by name. One half defines the
 * keys and ties them to action lists. The other creates the scene objects, which the lists look up
 * only when they run. Most list steps are plain callbacks wrapped as actions, so a name changed in
 * one half must be changed in the other. The reporter components change nothing: they watch the
 * cursor, the inventory key and the click marker, and write what they see to the log.
 */
#include "samples/Gadgets.h"
#include "samples/SamplePictures.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actions/ActionComment.h"
#include "actions/ActionPause.h"
#include "core/ActiveInput.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/LightSwitch.h"
#include "core/ParticleSwitch.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/ArrowPrompt.h"
#include "interaction/ClickMarker.h"
#include "interaction/CursorManager.h"
#include "interaction/PlayerCursor.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "samples/SampleActions.h"

#include <functional>
#include <string>
#include <vector>

namespace Samples {

namespace {

// One step of a gadget's list.
class GadgetStep : public Kel::Action {
public:
    explicit GadgetStep(std::function<void()> what) : step(std::move(what)) {}
    std::string_view TypeName() const override { return "Kel.GadgetStep"; }
    // The copy holds its own copy of the callback. The callbacks given in this document capture
    // nothing, so a cloned step acts just like the first.
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<GadgetStep>(*this); }
    // The callback runs to its end within this one call, and 0 is returned whatever it did; a
    // delay between steps needs an action of its own, as Wait() gives.
    float Run() override {
        step();
        return 0.0f;
    }

private:
    std::function<void()> step;
};

// Each call makes a new asset. The actions are taken by value and moved in, so the caller's braces
// can hold them directly.
std::shared_ptr<Kel::ActionListAsset> List(const std::string& name,
                                           std::vector<std::shared_ptr<Kel::Action>> actions) {
    auto asset = std::make_shared<Kel::ActionListAsset>(name);
    asset->actionListType = Kel::ActionListType::RunInBackground;
    asset->actions = std::move(actions);
    return asset;
}

std::shared_ptr<Kel::Action> Step(std::function<void()> what) {
    return std::make_shared<GadgetStep>(std::move(what));
}

std::shared_ptr<Kel::Action> Wait(float seconds) {
    return Kel::ActionPause::CreateNew(seconds);
}

// The input name doubles as the label. It must equal a name given to DefineButton, and the ID
// should differ from those of the other active inputs.
Kel::ActiveInput Key(int id, const std::string& inputName, std::shared_ptr<Kel::ActionListAsset> list) {
    Kel::ActiveInput input(id);
    input.inputName = inputName;
    input.label = inputName;
    input.actionListAsset = std::move(list);
    return input;
}

// The object is looked up afresh on each call, so no pointer is kept between runs of a list. The
// result is null when no object has the name, which is why the callers test it.
template <class T> T* Find(const std::string& objectName) {
    Ostra::SceneObject* object = Ostra::SceneObject::Find(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The lamp is lit and the fire smokes; half a second later the smoke is counted.
std::shared_ptr<Kel::ActionListAsset> LampList() {
    // Three actions in order: switch on, wait, report. MakeGadgets sets 20 particles a second, so
    // the half second leaves time for about 10 to appear; without the wait the count would be
    // taken at once.
    return List("LightTheLamp",
                {Step([] {
                     if (auto* lamp = Find<Kel::LightSwitch>("DeskLamp")) lamp->TurnOn();
                     if (auto* fire = Find<Kel::ParticleSwitch>("Fireplace")) fire->TurnOn();
                 }),
                 Wait(0.5f), Step([] {
                     // Both components are fetched again, since the first step ran half a second
                     // ago. A missing light is told as "off" and a missing particle system as 0
                     // particles.
                     const auto* light = Find<Ostra::Light>("DeskLamp");
                     const auto* smoke = Find<Ostra::ParticleSystem>("Fireplace");
                     Kel::KelDebug::Log(std::string("The desk lamp's light is ") +
                                        (light != nullptr && light->enabled() ? "on" : "off") +
                                        "; smoke rises from the fireplace (" +
                                        std::to_string(smoke != nullptr ? smoke->particleCount() : 0) +
                                        " particles).");
                 })});
}

// The inventory bar closes, or opens again.
std::shared_ptr<Kel::ActionListAsset> InventoryList() {
    return List("ToggleInventoryBar", {Step([] {
                    Kel::Menu* bar = Kel::PlayerMenus::GetMenuWithName("InventoryBar");
                    if (bar == nullptr) return;
                    // The menu's own lock is the toggle's memory: locked means closed by this key.
                    // No separate flag is kept that could fall out of step with it.
                    if (bar->isLocked()) {
                        Kel::KelDebug::Log("The 'Inventory' key opens the inventory bar.");
                        // Clearing the lock also makes the next press take the closing branch.
                        bar->SetIsLocked(false);
                        bar->TurnOn(false);
                    } else {
                        Kel::KelDebug::Log("The 'Inventory' key closes the inventory bar.");
                        // A locked menu refuses to turn off, so it is locked once it is off.
                        bar->TurnOff(false);
                        bar->SetIsLocked(true);
                    }
                })});
}

std::shared_ptr<Kel::ActionListAsset> ArrowsList() {
    return List("ShowArrows", {Step([] {
                    // The test guards only the prompt; the message is logged even when no prompt
                    // is found.
                    if (auto* arrows = Find<Kel::ArrowPrompt>("LookArrows")) arrows->TurnOn();
                    Kel::KelDebug::Log("Arrows offer to look up at the ceiling or down at the floor.");
                })});
}

std::shared_ptr<Kel::ActionListAsset> MatchesList() {
    return List("TakeOutMatches", {Step([] {
                    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
                    if (inventory != nullptr) inventory->SelectItem(inventory->GetInstance(1));
                })});
}

// Says what the software cursor shows whenever that changes, with the count it draws beside it.
class CursorReporter : public Ostra::ScriptBehaviour {
public:
    // Builds a description of the cursor every frame and logs it only when it differs from the one
    // logged last.
    void Update() override {
        const Kel::PlayerCursor* cursor = Kel::KickStarter::playerCursor();
        // Leaves `last` as it was, so a cursor that vanishes and comes back with the same picture
        // and count is not told again.
        if (cursor == nullptr || !cursor->GetCurrentCursorTexture()) return;
        std::string shown = cursor->GetCurrentCursorTexture()->name();
        Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
        // Having a count does not mean it is drawn, so the text is looked for among the GUI's
        // labels. A texture named "Bulb" with a drawn count of 3 is told as "Bulb with the count
        // 3".
        const std::string count = inventory != nullptr ? inventory->GetInventoryCountText() : "";
        if (!count.empty())
            for (const Ostra::GUIDrawRecord& record : Ostra::GUI::DrawList())
                if (record.kind == Ostra::GUIDrawKind::Label && record.text == count) {
                    shown += " with the count " + count;
                    // One matching label is enough; going on could add the count twice.
                    break;
                }
        // The count is part of the compared text, so a change of count under the same picture is
        // reported too.
        if (shown == last) return;
        last = shown;
        Kel::KelDebug::Log("The cursor shows " + shown + ".", this);
    }

private:
    // Empty at first, so the first named cursor is reported.
    std::string last;
};

// Says in which game state the inventory key was pressed, so that a press that does nothing shows.
class InventoryKeyReporter : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        // Reads the button itself and not the active input, so the press is logged whatever the
        // game state lets the input do.
        if (!Ostra::Input::GetButtonDown("Inventory")) return;
        const Kel::StateHandler* state = Kel::KickStarter::stateHandler();
        if (state == nullptr) return;
        Kel::KelDebug::Log("The 'Inventory' key is pressed in the " +
                               std::string(Kel::GameStateName(state->gameState())) + " state.",
                           this);
    }
};

// Says how the marker left by a tap shrinks and goes.
class MarkerReporter : public Ostra::ScriptBehaviour {
public:
    void Awake() override {
        const Ostra::Vector3 p = transform().position();
        Kel::KelDebug::Log("A click marker appears at " + Ostra::Vector2(p.x, p.y).ToString() + ".", this);
    }
    void Update() override {
        // Half is measured against a full scale of 1: at 0.6 nothing is said, and at 0.5 or below
        // the message comes once, after which `halved` keeps it quiet.
        if (halved || transform().localScale().x > 0.5f) return;
        halved = true;
        Kel::KelDebug::Log("The click marker has shrunk to half its size.", this);
    }
    void OnDestroy() override { Kel::KelDebug::Log("The click marker is gone."); }

private:
    bool halved = false;
};

// Makes a scene object that carries a list of one comment, and returns the list so that an arrow
// can be linked to it.
Kel::Cutscene* Look(const std::string& name, const std::string& line) {
    auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Cutscene>();
    list->actionListType = Kel::ActionListType::RunInBackground;
    list->actions = {Kel::ActionComment::CreateNew(line)};
    return list;
}

} // namespace

void ConfigureCursorAndInputs(Kel::CursorManager& cursorManager, Kel::SettingsManager& settings) {
    // A software cursor: the pointer, and a magnifier over hotspots of several interactions.
    cursorManager.allowMainCursor = true;
    cursorManager.pointerIcon.texture = CursorPicture("Pointer");
    cursorManager.pointerIcon.size = 0.02f;
    cursorManager.mouseOverIcon.texture = CursorPicture("Magnifier");
    cursorManager.mouseOverIcon.size = 0.03f;

    Ostra::Input::DefineButton("Inventory", {Ostra::KeyCode::I});
    Ostra::Input::DefineButton("Arrows", {Ostra::KeyCode::R});
    Ostra::Input::DefineButton("Lamp", {Ostra::KeyCode::L});
    Ostra::Input::DefineButton("TakeMatches", {Ostra::KeyCode::M});
    Ostra::AxisDefinition vertical;
    vertical.negative = Ostra::KeyCode::DownArrow;
    vertical.positive = Ostra::KeyCode::UpArrow;
    vertical.sensitivity = 1000.0f;
    Ostra::Input::DefineAxis("Vertical", vertical);

    // Each works in Normal play only: pressed in a cutscene, nothing happens.
    Kel::ActiveInput inventory = Key(1, "Inventory", InventoryList());
    // Replaces the whole set of active inputs rather than adding to it. The IDs run from 1 to 4
    // without a repeat, and the names are those of the four buttons defined above. The "Vertical"
    // axis has no list here.
    settings.activeInputs = {inventory, Key(2, "Arrows", ArrowsList()), Key(3, "Lamp", LampList()),
                             Key(4, "TakeMatches", MatchesList())};
}

std::shared_ptr<Ostra::Template> MakeClickMarkerTemplate() {
    // Both components share one object, so the scale the reporter reads is that of the marker
    // itself.
    return Ostra::Resources::AddTemplate("ClickMarker", [](Ostra::SceneObject& root) {
        root.AddComponent<Kel::ClickMarker>();
        root.AddComponent<MarkerReporter>();
    });
}

// The names "LookArrows", "DeskLamp" and "Fireplace" are what the lists pass to Find(); under
// another name the object would be passed over without an error.
void MakeGadgets() {
    auto* arrows = Ostra::SceneObject::Create("LookArrows")->AddComponent<Kel::ArrowPrompt>();
    arrows->arrowPromptType = Kel::ArrowPromptType::KeyOnly;
    arrows->upArrow.isPresent = true;
    arrows->upArrow.linkedCutscene =
        Look("LookUp", "The detective looks up: a crack runs across the ceiling.");
    arrows->upArrow.texture = CursorPicture("ArrowUp");
    arrows->downArrow.isPresent = true;
    arrows->downArrow.linkedCutscene =
        Look("LookDown", "The detective looks down: the floorboards are scuffed.");
    arrows->downArrow.texture = CursorPicture("ArrowDown");

    Ostra::SceneObject* lamp = Ostra::SceneObject::Create("DeskLamp");
    lamp->transform().SetPosition(Ostra::Vector3(1.0f, 2.0f, 0.0f));
    lamp->AddComponent<Ostra::Light>();
    lamp->AddComponent<Kel::LightSwitch>();

    Ostra::SceneObject* fireplace = Ostra::SceneObject::Create("Fireplace");
    fireplace->transform().SetPosition(Ostra::Vector3(-5.0f, 0.0f, 2.0f));
    auto* smoke = fireplace->AddComponent<Ostra::ParticleSystem>();
    // Keeps the fireplace from smoking when the scene starts, so that the lamp's list is what sets
    // it going.
    smoke->main.playOnAwake = false;
    smoke->emission.rateOverTime = 20.0f;
    fireplace->AddComponent<Kel::ParticleSwitch>();

    Ostra::SceneObject::Create("CursorReporter")->AddComponent<CursorReporter>();
    Ostra::SceneObject::Create("InventoryKeyReporter")->AddComponent<InventoryKeyReporter>();
}

} // namespace Samples
