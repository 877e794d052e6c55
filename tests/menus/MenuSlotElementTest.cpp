/*
 * Checks what the slotted menu elements have in common: finding a slot's object and rectangle
 * through its button, and switching the buttons on and off. The tests run over one table of
 * element kinds, filling uiSlots by hand with real buttons on a canvas. A flag in the table marks
 * the kinds whose slot buttons can be selected and switched, since the interaction icons answer
 * differently there.
 */
#include "tests/menus/MenusFixture.h"

#include "menus/MenuCrafting.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuSavesList.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <functional>
#include <gtest/gtest.h>

namespace MenusTest {
namespace {

class MenuSlotElementTest : public MenusTest {};

struct SlotKind {
    const char* name;
    // Interaction icons select and switch only their fixed icon's button.
    bool slotButtonsOnly;
    // Builds a new element on each call, so the slots filled in by one test never reach another.
    std::function<std::shared_ptr<Kel::MenuSlotElement>()> make;
};

// Clears fixedIcon so that the element works from its list of slots, as the other kinds in the
// table do.
std::shared_ptr<Kel::MenuInteraction> AllIcons() {
    auto icons = std::make_shared<Kel::MenuInteraction>();
    icons->fixedIcon = false;
    return icons;
}

const SlotKind kinds[] = {
    {"crafting", true, [] { return std::make_shared<Kel::MenuCrafting>(); }},
    {"inventory box", true, [] { return std::make_shared<Kel::MenuInventoryBox>(); }},
    {"saves list", true, [] { return std::make_shared<Kel::MenuSavesList>(); }},
    {"profiles list", true, [] { return std::make_shared<Kel::MenuProfilesList>(); }},
    {"conversation list", true, [] { return std::make_shared<Kel::MenuDialogList>(); }},
    {"all interaction icons", false, [] { return AllIcons(); }},
};

TEST_F(MenuSlotElementTest, EverySlottedKindLooksItsSlotsUpThroughTheirButtons) {
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
    Ostra::SceneObject* first = UIButton(*canvas, "First", 21);
    Ostra::SceneObject* second = UIButton(*canvas, "Second", 22);
    // Shares the canvas with the other two but is never put into a slot, so neither its object nor
    // its ID 23 may be recognised.
    Ostra::SceneObject* stranger = UIButton(*canvas, "Stranger", 23);
    for (const SlotKind& kind : kinds) {
        const std::shared_ptr<Kel::MenuSlotElement> element = kind.make();
        // The button and its ID are both set because a slot can be matched by either one: the
        // checks below pass an object with ID 0, then a null object with ID 21.
        element->uiSlots.resize(2);
        element->uiSlots[0].uiButton = first->GetComponent<Ostra::UI::Button>();
        element->uiSlots[0].uiButtonID = 21;
        element->uiSlots[1].uiButton = second->GetComponent<Ostra::UI::Button>();
        element->uiSlots[1].uiButtonID = 22;

        EXPECT_EQ(element->GetObjectToSelect(1), kind.slotButtonsOnly ? second : nullptr) << kind.name;
        EXPECT_EQ(element->GetRectTransform(0), first->GetComponent<Ostra::UI::RectTransform>()) << kind.name;
        EXPECT_EQ(element->GetRectTransform(2), nullptr) << kind.name << ": past the slots";
        EXPECT_EQ(element->GetRectTransform(-1), nullptr) << kind.name << ": before the slots";
        EXPECT_TRUE(element->ReferencesObjectOrID(second, 0)) << kind.name;
        EXPECT_TRUE(element->ReferencesObjectOrID(nullptr, 21)) << kind.name << ": by the button's ID";
        EXPECT_FALSE(element->ReferencesObjectOrID(stranger, 23)) << kind.name;
        EXPECT_FALSE(element->IsSelectedByEventSystem(0)) << kind.name << ": nothing is selected";
    }
}

TEST_F(MenuSlotElementTest, InteractabilityReachesEverySlotButton) {
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
    for (const SlotKind& kind : kinds) {
        if (!kind.slotButtonsOnly) continue;
        const std::shared_ptr<Kel::MenuSlotElement> element = kind.make();
        // Three slots but only two buttons: the last one stays null, and both calls have to pass
        // over it.
        element->uiSlots.resize(3);
        for (int i = 0; i < 2; ++i)
            element->uiSlots[static_cast<std::size_t>(i)].uiButton =
                UIButton(*canvas, "Slot " + std::to_string(i), 0)->GetComponent<Ostra::UI::Button>();
        // Switching off comes first, so that the later check for an enabled button cannot pass
        // merely because the button began that way.
        element->SetUIInteractableState(false);
        EXPECT_FALSE(element->uiSlots[0].uiButton->interactable()) << kind.name;
        EXPECT_FALSE(element->uiSlots[1].uiButton->interactable()) << kind.name;
        element->SetUIInteractableState(true);
        EXPECT_TRUE(element->uiSlots[1].uiButton->interactable())
            << kind.name << ": a slot without a button is skipped";
    }
}

} // namespace
} // namespace MenusTest
