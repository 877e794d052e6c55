/*
 * Checks that parameter presets for a hotspot's or an item's interaction reach the list that
 * interaction runs, and that presets meant for another interaction don't. The lists start with 3
 * and the presets carry 7, so the number NoteCount records tells whether the presets were applied.
 * Actions write to a shared vector that the test reads afterwards. One test goes through a real
 * mouse click, the other calls the held item directly.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/SetParametersBase.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Runs = std::shared_ptr<std::vector<int>>;

// Notes the value its list's parameter 0 has when it runs.
class NoteCount : public Kel::Action {
public:
    explicit NoteCount(Runs sink) : runs(std::move(sink)) {}
    // The copy shares the runs pointer, so a cloned action still reports to the test's vector.
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<NoteCount>(*this); }
    void AssignValues(std::vector<Kel::ActionParameter>* parameters) override {
        // The fallback -100 is neither the default nor the preset, so a list whose parameter 0
        // can't be read fails the test visibly. The value is stored here and recorded later by
        // Run.
        count = AssignInteger(parameters, 0, -100);
    }
    float Run() override {
        runs->push_back(count);
        return 0.0f;
    }

    Runs runs;
    int count = -100;
};

// These two must stay different, or a case could pass without showing which value the list used.
constexpr int defaultCount = 3;
constexpr int presetCount = 7;

// The ID 0 ties three places together: the list's own parameter, the preset that overrides it and
// the lookup in NoteCount.
Kel::ActionParameter CountParameter(int value) {
    Kel::ActionParameter parameter(0, "Count", Kel::ParameterType::Integer);
    parameter.intValue = value;
    return parameter;
}

// The asset carries the default 3 itself, so a run without presets records 3. Several assets can
// report to the same vector.
std::shared_ptr<Kel::ActionListAsset> CountingAsset(const std::string& name, const Runs& runs) {
    auto asset = std::make_shared<Kel::ActionListAsset>(name);
    asset->useParameters = true;
    asset->parameters = {CountParameter(defaultCount)};
    asset->actionListType = Kel::ActionListType::RunInBackground;
    asset->actions = {std::make_shared<NoteCount>(runs)};
    return asset;
}

class InteractionParameters : public KelTest {
protected:
    Runs runs = std::make_shared<std::vector<int>>();
};

TEST_F(InteractionParameters, AHotspotsConfiguredInteractionRunsWithThePresets) {
    using Type = Kel::SetInteractionParameters::InteractionType;
    // The type and buttonIndex say which interaction the presets are for; the click itself is the
    // same in every case.
    struct Case {
        const char* name;
        Kel::InteractionSource source;
        Type type;
        int buttonIndex;
        int seen;
    };
    // The click runs the hotspot's first use interaction.
    const std::vector<Case> cases = {
        {"its scene list", Kel::InteractionSource::InScene, Type::Use, 0, presetCount},
        {"its asset", Kel::InteractionSource::AssetFile, Type::Use, 0, presetCount},
        {"another use button", Kel::InteractionSource::InScene, Type::Use, 1, defaultCount},
        {"the examine button", Kel::InteractionSource::AssetFile, Type::Examine, 0, defaultCount},
    };
    // The first two cases aim the presets at the clicked button and expect 7. The last two aim
    // them at use button 1 or at examine, so the click still records 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector belongs to the fixture object and survives the manual TearDown and SetUp
        // below, so it has to be emptied here.
        runs->clear();
        RegisterManagers();
        const Runs sink = runs;
        const auto asset = CountingAsset("OpenDrawer", sink);
        // The case is captured by reference, so the scene has to be built within this pass of the
        // loop, which LoadAndRun does.
        AddGameScene("Study", [&c, sink, asset] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            // Ten units back from the world origin, where the drawer stands and the click is
            // aimed.
            camera->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -10.0f));
            camera->AddComponent<Ostra::Camera>();
            Ostra::SceneObject::Create("Detective")->AddComponent<Kel::Player>();

            auto* open = Ostra::SceneObject::Create("OpenDrawer")->AddComponent<Kel::Interaction>();
            open->useParameters = true;
            open->parameters = {CountParameter(defaultCount)};
            open->actions = {std::make_shared<NoteCount>(sink)};
            Ostra::SceneObject* drawer = Ostra::SceneObject::Create("Drawer");
            drawer->AddComponent<Ostra::BoxCollider>();
            auto* hotspot = drawer->AddComponent<Kel::Hotspot>();
            hotspot->interactionSource = c.source;
            hotspot->provideUseInteraction = true;
            hotspot->provideLookInteraction = true;
            // Both use buttons point to the same list and the same asset. Presets matched by list
            // instead of by button would therefore give 7 in the third case, where 3 is expected.
            for (int i = 0; i < 2; ++i) {
                auto use = std::make_shared<Kel::Button>();
                use->interaction = open;
                use->assetFile = asset;
                hotspot->useButtons.push_back(use);
            }
            // A separate button with the same lists as the first use button, so the examine case
            // too can only be told apart by the button.
            hotspot->lookButton = std::make_shared<Kel::Button>(*hotspot->useButtons.front());

            auto* setter =
                Ostra::SceneObject::Create("Presets")->AddComponent<Kel::SetInteractionParameters>();
            setter->hotspot = hotspot;
            setter->interactionType = c.type;
            setter->buttonIndex = c.buttonIndex;
            // The preset has the same parameter ID as the lists, with 7 in place of 3.
            setter->initialGUIData = Kel::GUIData({CountParameter(presetCount)}, {-1});
        });
        LoadAndRun("Study");
        // Gives the scene a few frames to start before the mouse is used.
        RunFrames(5, 1.0f / 60.0f);

        // Projecting the origin finds the drawer on the screen without relying on a fixed window
        // size.
        const Ostra::Vector3 centre = Ostra::Camera::main()->WorldToScreenPoint(Ostra::Vector3::zero());
        Ostra::InputDriver::SetMousePosition(Ostra::Vector2(centre.x, centre.y));
        Ostra::InputDriver::PressMouse(0);
        // Press and release fall in different frames, so the game sees a complete click; the
        // frames after it let the list run.
        RunFrames(1, 1.0f / 60.0f);
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(10, 1.0f / 60.0f);
        // Comparing the whole vector also proves that exactly one list ran, and ran once.
        EXPECT_EQ(*runs, std::vector<int>{c.seen});
        // The framework does this once per test, so the loop does it by hand to give each case a
        // new scene and managers.
        TearDown();
        SetUp();
    }
}

TEST_F(InteractionParameters, AnItemsInteractionRunsWithThePresets) {
    using Type = Kel::SetInventoryInteractionParameters::InteractionType;
    constexpr int lookIcon = 2;
    struct Case {
        const char* name;
        bool multiple;
        Type type;
        int cursorIndex;
        // Which interaction the player uses: -1 its use, -2 its examine, else the icon.
        int used;
        int seen;
    };
    // The item's icons are 4 at index 0 and 5 at index 1. Presets for cursor index 1 therefore
    // reach icon 5 and give 7, while presets for index 0 belong to icon 4 and leave icon 5 with 3.
    const std::vector<Case> cases = {
        {"use", false, Type::Use, 0, -1, presetCount},
        {"examine", false, Type::Examine, 0, -2, presetCount},
        {"examine, set for use", false, Type::Use, 0, -2, defaultCount},
        {"the icon at the cursor index", true, Type::Use, 1, 5, presetCount},
        {"an icon at another index", true, Type::Use, 0, 5, defaultCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs->clear();
        const auto references = RegisterManagers();
        // The examine icon gets an ID that neither of the item's own icons, 4 and 5, uses.
        references->cursorManager->lookCursor_ID = lookIcon;
        if (c.multiple) {
            settings->interactionMethod = Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction;
            settings->inventoryInteractions = Kel::InventoryInteractions::Multiple;
        }
        auto lens = std::make_shared<Kel::InvItem>(4);
        lens->label = "Lens";
        // Use, examine and each icon have a list of their own, but all report to one vector, so a
        // wrong extra run would show as a second entry.
        lens->useActionList = CountingAsset("UseLens", runs);
        lens->lookActionList = CountingAsset("LookAtLens", runs);
        for (int icon : {4, 5}) {
            Kel::InvInteraction interaction;
            interaction.icon.id = icon;
            interaction.actionList = CountingAsset("Lens" + std::to_string(icon), runs);
            lens->interactions.push_back(interaction);
        }
        references->inventoryManager->items = {lens};
        AddGameScene("Study", [&c] {
            Ostra::SceneObject::Create("Detective")->AddComponent<Kel::Player>();
            auto* setter =
                Ostra::SceneObject::Create("Presets")->AddComponent<Kel::SetInventoryInteractionParameters>();
            // Matches the ID of the lens above; the presets find their item by this number.
            setter->itemID = 4;
            setter->interactionType = c.type;
            setter->cursorIndex = c.cursorIndex;
            setter->initialGUIData = Kel::GUIData({CountParameter(presetCount)}, {-1});
        });
        LoadAndRun("Study");
        Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
        // The item is added after the scene has loaded, and the test then acts on the instance
        // held in the inventory, not on the item's definition.
        inventory->Add(4, 1);
        const std::shared_ptr<Kel::InvInstance> held = inventory->GetInstance(4);
        ASSERT_NE(held, nullptr);
        if (c.used == -1)
            held->Use(false);
        else if (c.used == -2)
            held->Examine();
        else
            held->Use(c.used);
        RunFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(*runs, std::vector<int>{c.seen});
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace KelTest
