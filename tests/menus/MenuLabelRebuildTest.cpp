/*
 * Checks that a label's text is built again when one of its sources changes, and is left alone
 * otherwise. The cache is tested first by itself, through pairs of Changed and Built calls, then
 * through buttons, toggles and cycles whose fields are altered between two PreDisplay calls. The
 * elements stand in no menu, so PreDisplay is called on them directly and the text is read from
 * the element afterwards.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/RuntimeVariables.h"
#include "menus/LabelCache.h"
#include "menus/MenuButton.h"
#include "menus/MenuCycle.h"
#include "menus/MenuToggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace MenusTest {
namespace {

// Built receives only the text and a flag, so Changed itself has to remember the second part and
// the numbers it was last given.
TEST(LabelCacheTest, RebuildsOnlyWhenASourceChangesOrTheTextIsVolatile) {
    Kel::LabelCache cache;
    EXPECT_TRUE(cache.Changed("Play", "", {0, 1})) << "nothing built yet";
    cache.Built("Play", true);
    EXPECT_FALSE(cache.Changed("Play", "", {0, 1}));

    struct Case {
        const char* what;
        std::string text;
        std::string part;
        int language;
    };
    // The cases build on each other: each differs from the one before in a single source, so a
    // true result can come from that source alone.
    const Case cases[] = {
        {"the text", "Quit", "", 0},
        {"the second part", "Quit", "On", 0},
        {"the language", "Quit", "On", 2},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(cache.Changed(c.text, c.part, {c.language, 1})) << c.what;
        cache.Built(c.text, true);
        EXPECT_FALSE(cache.Changed(c.text, c.part, {c.language, 1})) << c.what;
    }
    // The values 2 and 1 are as before; the longer list alone counts as a change.
    EXPECT_TRUE(cache.Changed("Quit", "On", {2, 1, 5})) << "a number more";

    // From here the inputs stay the same, yet Changed must keep returning true, first because the
    // built text holds a token, then because the flag given to Built is false.
    cache.Built("Coins: [var:7]", true);
    EXPECT_TRUE(cache.Changed("Quit", "On", {2, 1, 5})) << "tokens";
    cache.Built("Quit", false);
    EXPECT_TRUE(cache.Changed("Quit", "On", {2, 1, 5})) << "a translation not found yet";
}

class MenuLabelRebuildTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Start({});
        Kel::GVar coins(7, Kel::VariableType::Integer);
        coins.val = 12;
        // The list keeps a copy, so later changes must go through globalVars and not through
        // coins.
        Kel::KickStarter::runtimeVariables()->globalVars.push_back(coins);
    }
    // Declare sets the element's defaults, so the tests assign their fields after it.
    template <class T> std::shared_ptr<T> Declared() {
        auto element = std::make_shared<T>();
        element->Declare();
        return element;
    }
};

TEST_F(MenuLabelRebuildTest, AButtonShowsItsCurrentLabelAndTokenValues) {
    auto button = Declared<Kel::MenuButton>();
    button->label = "Play";
    button->PreDisplay(0, 0, false);
    EXPECT_EQ(button->fullText, "Play");
    button->label = "Coins: [var:7]";
    button->PreDisplay(0, 0, false);
    EXPECT_EQ(button->fullText, "Coins: 12");
    // Only the variable changes here, the label stays the same, so comparing label texts would
    // miss it.
    Kel::KickStarter::runtimeVariables()->globalVars.back().val = 13;
    button->PreDisplay(0, 0, false);
    EXPECT_EQ(button->fullText, "Coins: 13") << "tokens are read every frame";
}

// The state, the state's own text and the choice to append it are each changed alone. The cycle
// also has to notice an option reworded in place while selected stays at 1.
TEST_F(MenuLabelRebuildTest, AToggleAndACycleFollowTheirStateAndText) {
    auto toggle = Declared<Kel::MenuToggle>();
    toggle->label = "Music";
    toggle->appendState = true;
    toggle->PreDisplay(0, 0, false);
    EXPECT_EQ(toggle->fullText, "Music : Off");
    toggle->isOn = true;
    toggle->PreDisplay(0, 0, false);
    EXPECT_EQ(toggle->fullText, "Music : On");
    toggle->onText = "Loud";
    toggle->PreDisplay(0, 0, false);
    EXPECT_EQ(toggle->fullText, "Music : Loud");
    toggle->appendState = false;
    toggle->PreDisplay(0, 0, false);
    EXPECT_EQ(toggle->fullText, "Music");

    auto cycle = Declared<Kel::MenuCycle>();
    cycle->label = "Speed";
    cycle->optionsArray = {"Slow", "Fast"};
    cycle->PreDisplay(0, 0, false);
    EXPECT_EQ(cycle->cycleText, "Speed : Slow");
    cycle->selected = 1;
    cycle->PreDisplay(0, 0, false);
    EXPECT_EQ(cycle->cycleText, "Speed : Fast");
    cycle->optionsArray[1] = "Quick";
    cycle->PreDisplay(0, 0, false);
    EXPECT_EQ(cycle->cycleText, "Speed : Quick");
}

} // namespace
} // namespace MenusTest
