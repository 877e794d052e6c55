/*
 * Runs cycle, toggle and slider menu elements inside a started game and compares what they show
 * with what they write to the options or to global variables. A test authors its elements, passes
 * them to StartWith, and from then on works with the runtime menu's elements, fetched by index.
 * Data travels two ways: PreDisplay brings a stored value into the element, while ProcessClick,
 * Change and KeyboardControl push a new value out. A test that alters an option or variable from
 * outside therefore calls PreDisplay before it looks at the element again. Click events are
 * counted in one fixture-wide counter, so its totals cover all the elements of a test.
 */
#include "tests/menus/MenusFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuCycle.h"
#include "menus/MenuSlider.h"
#include "menus/MenuToggle.h"
#include "persistence/Options.h"
#include "platform/Canvas.h"
#include "platform/UIControls.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Menu;
using Kel::MouseState;

// Declare runs before the fields are assigned, so nothing it sets can replace them. The 100 by 40
// size matters to the slider tests: with a full-width bar, a horizontal position in pixels is also
// a percentage. The caption is left alone, so a test that checks text sets label itself.
template <class T> std::shared_ptr<T> Declared(const std::string& title) {
    auto element = std::make_shared<T>();
    element->Declare();
    element->title = title;
    element->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    element->slotSize = Ostra::Vector2(100.0f, 40.0f);
    element->relativeRect = Ostra::Rect(0.0f, 0.0f, 100.0f, 40.0f);
    return element;
}

// The label is the name that link warnings quote. A test that needs a starting value sets it on
// the returned variable before StartWith, which stores a copy.
Kel::GVar Variable(int id, Kel::VariableType type, const std::string& label) {
    Kel::GVar variable(id, type);
    variable.label = label;
    return variable;
}

class MenuValueElementsTest : public MenusTest {
protected:
    // The click handler captures this and sits in a static event, so it has to go before the
    // fixture is destroyed; otherwise a later click would call into a dead object.
    void TearDown() override {
        Kel::EventManager::OnMenuElementClick.RemoveOwner(this);
        MenusTest::TearDown();
    }

    // The variables join the running game's global variables before the menu first shows.
    Menu& StartWith(std::vector<std::shared_ptr<Kel::MenuElement>> elements,
                    const std::vector<Kel::GVar>& variables = {}) {
        auto menu = MakeMenu(0, "Options", Kel::AppearType::Manual, 400.0f);
        menu->elements = std::move(elements);
        Start({menu});
        // Pushes copies, so changing the caller's GVar after this point has no effect on the game;
        // tests then go through GlobalVariables by ID.
        for (const Kel::GVar& variable : variables)
            Kel::GlobalVariables::GetAllVars()->push_back(variable);
        // Registered with this as owner, the same key that TearDown removes by.
        Kel::EventManager::OnMenuElementClick.Add([this](Menu*, Kel::MenuElement*, int, int) { ++clicks; },
                                                  this);
        // The frame after TurnOn gives the elements their first preparation. Several tests depend
        // on it, checking warnings or a corrected variable without having called PreDisplay
        // themselves.
        RuntimeMenu(0).TurnOn(false);
        RunFrames(1);
        return RuntimeMenu(0);
    }

    // The cast is unchecked, so T must be the type authored at that index; an index past the end
    // throws from at().
    template <class T> T& ElementOf(Menu& menu, std::size_t index) {
        return static_cast<T&>(*menu.elements.at(index));
    }

    // Languages known to the running game, and whether the original one is never chosen.
    static void UseLanguages(std::vector<std::string> names, bool ignoreOriginalText) {
        // The first list takes a copy and the second takes the moved names; swapping the two lines
        // without moving the std::move would leave one list with unspecified contents.
        Kel::KickStarter::runtimeLanguages()->languages = names;
        Kel::KickStarter::speechManager()->languages = std::move(names);
        Kel::KickStarter::speechManager()->ignoreOriginalText = ignoreOriginalText;
    }

    // Starts at zero in each test because gtest builds a new fixture object for each one.
    int clicks = 0;
};

TEST_F(MenuValueElementsTest, ACycleWrapsBothWays) {
    auto cycle = Declared<Kel::MenuCycle>("Colour");
    cycle->label = "Colour";
    cycle->optionsArray = {"Red", "Green", "Blue"};
    // Starting on the last index makes the very first click wrap: 2 goes to 0, then two right
    // clicks give 2 and 1.
    cycle->selected = 2;
    cycle->rightClickGoesBack = true;
    auto plain = Declared<Kel::MenuCycle>("Plain");
    plain->optionsArray = {"Red", "Green", "Blue"};
    Menu& menu = StartWith({cycle, plain});
    auto& colour = ElementOf<Kel::MenuCycle>(menu, 0);

    EXPECT_TRUE(colour.ProcessClick(&menu, 0, MouseState::SingleClick));
    EXPECT_EQ(colour.selected, 0) << "past the last option is the first";
    EXPECT_TRUE(colour.ProcessClick(&menu, 0, MouseState::RightClick));
    EXPECT_EQ(colour.selected, 2) << "back from the first option is the last";
    EXPECT_TRUE(colour.ProcessClick(&menu, 0, MouseState::RightClick));
    EXPECT_EQ(colour.selected, 1);
    auto& other = ElementOf<Kel::MenuCycle>(menu, 1);
    // One step from index 0 tells the directions apart: forward gives 1, whereas backward would
    // have wrapped to 2.
    other.ProcessClick(&menu, 0, MouseState::RightClick);
    EXPECT_EQ(other.selected, 1) << "without rightClickGoesBack a right click steps forward";
    // Three accepted clicks on the first cycle and one on the second.
    EXPECT_EQ(clicks, 4);

    // The clicks left index 1, so the caption is joined to "Green".
    colour.PreDisplay(0, 0, false);
    EXPECT_EQ(colour.cycleText, "Colour : Green");
    EXPECT_EQ(colour.GetLabel(0, 0), "Colour : Green");

    // A refused click shows in three ways: the return value is false, the index stays at 1, and no
    // event is raised, so the count remains 4.
    menu.ignoreMouseClicks = true;
    EXPECT_FALSE(colour.ProcessClick(&menu, 0, MouseState::SingleClick));
    EXPECT_EQ(colour.selected, 1) << "a menu that takes no clicks leaves the cycle alone";
    EXPECT_EQ(clicks, 4);
}

TEST_F(MenuValueElementsTest, ALanguageCycleNeverChoosesTheOriginalLanguageWhenAskedNotTo) {
    auto cycle = Declared<Kel::MenuCycle>("Language");
    cycle->cycleType = Kel::Kel_CycleType::Language;
    cycle->rightClickGoesBack = true;
    Menu& menu = StartWith({cycle});
    auto& language = ElementOf<Kel::MenuCycle>(menu, 0);
    // The names are set after the game has started and before PreDisplay, which fills the cycle's
    // empty optionsArray from them. Index 0 is the original language.
    UseLanguages({"Original", "English", "Deutsch"}, true);

    Kel::Options::SetLanguage(2);
    language.PreDisplay(0, 0, false);
    EXPECT_EQ(language.optionsArray, (std::vector<std::string>{"Original", "English", "Deutsch"}));
    EXPECT_EQ(language.selected, 2) << "read back from the options";
    // Forward from 2 wraps to 0, which is barred here, so the step goes on to 1.
    language.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(Kel::Options::GetLanguage(), 1) << "forward from the last language skips the original";

    // Brings the cycle in line with language 1 before stepping back; from there 0 is barred again
    // and the step ends at 2.
    language.PreDisplay(0, 0, false);
    language.ProcessClick(&menu, 0, MouseState::RightClick);
    EXPECT_EQ(Kel::Options::GetLanguage(), 2)
        << "back from language 1 wraps to the last, as forward wraps to 1";

    // With the flag off, 0 is a valid starting point, and one step back from it wraps to the last
    // index, 2.
    UseLanguages({"Original", "English", "Deutsch"}, false);
    Kel::Options::SetLanguage(0);
    language.PreDisplay(0, 0, false);
    language.ProcessClick(&menu, 0, MouseState::RightClick);
    EXPECT_EQ(Kel::Options::GetLanguage(), 2) << "the original language is an ordinary option otherwise";
}

TEST_F(MenuValueElementsTest, AVariableCycleShowsTheClampedValueAndWritesTheChoice) {
    auto cycle = Declared<Kel::MenuCycle>("Mood");
    cycle->label = "Mood";
    cycle->cycleType = Kel::Kel_CycleType::Variable;
    cycle->varID = 40;
    cycle->optionsArray = {"Calm", "Cross", "Furious"};
    auto wrongType = Declared<Kel::MenuCycle>("NameCycle");
    // This cycle points at a String variable and the next one at an ID that is never added, so
    // each should produce its own warning.
    wrongType->cycleType = Kel::Kel_CycleType::Variable;
    wrongType->varID = 41;
    auto missing = Declared<Kel::MenuCycle>("Missing");
    missing->cycleType = Kel::Kel_CycleType::Variable;
    missing->varID = 99;
    missing->optionsArray = {"A", "B"};
    Kel::GVar mood(Variable(40, Kel::VariableType::Integer, "Mood"));
    // Three options allow indexes 0 to 2, so 7 is out of range and must be clamped for display.
    mood.SetIntegerValue(7);
    Menu& menu =
        StartWith({cycle, wrongType, missing}, {mood, Variable(41, Kel::VariableType::String, "Name")});
    auto& moodCycle = ElementOf<Kel::MenuCycle>(menu, 0);

    moodCycle.PreDisplay(0, 0, false);
    EXPECT_EQ(moodCycle.selected, 2);
    EXPECT_EQ(moodCycle.cycleText, "Mood : Furious");
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(40), 7) << "showing the value does not change it";
    // The step starts from the clamped index 2, not from the stored 7, so it wraps to 0, and only
    // now is the variable written.
    moodCycle.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(40), 0);

    // Neither of the badly linked elements has been touched by the test yet; both warnings come
    // from the preparation inside StartWith.
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Cannot link the variable 'Name' to Cycle element 'NameCycle' because it is not an "
                     "Integer or PopUp."));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot find the variable with ID=99 to link to the Cycle element 'Missing'"));
    // Without a variable the cycle falls back on its own index, which moves from 0 to 1.
    auto& lost = ElementOf<Kel::MenuCycle>(menu, 2);
    EXPECT_TRUE(lost.ProcessClick(&menu, 0, MouseState::SingleClick)) << "still clicks without a variable";
    EXPECT_EQ(lost.selected, 1);
    // Index 5 lies outside the two options, so the result is an empty label and a log entry rather
    // than a read past the array.
    EXPECT_EQ(lost.GetOptionLabel(5), "");
    EXPECT_TRUE(log.Contains("Could not gather options for MenuCycle Cycle"));
}

TEST_F(MenuValueElementsTest, ASubtitlesToggleFollowsAndSetsTheOptions) {
    auto toggle = Declared<Kel::MenuToggle>("Subtitles");
    toggle->toggleType = Kel::Kel_ToggleType::Subtitles;
    toggle->label = "Subtitles";
    Menu& menu = StartWith({toggle});
    auto& subtitles = ElementOf<Kel::MenuToggle>(menu, 0);

    // The option is set after the menu is already on, so isOn can be right only if PreDisplay
    // reads it back.
    Kel::Options::SetSubtitles(true);
    subtitles.PreDisplay(0, 0, false);
    EXPECT_TRUE(subtitles.isOn);
    EXPECT_EQ(subtitles.fullText, "Subtitles : On");
    EXPECT_TRUE(subtitles.ProcessClick(&menu, 0, MouseState::SingleClick));
    EXPECT_FALSE(Kel::Options::AreSubtitlesOn());
    subtitles.PreDisplay(0, 0, false);
    EXPECT_EQ(subtitles.fullText, "Subtitles : Off");
    subtitles.label.clear();
    subtitles.PreDisplay(0, 0, false);
    EXPECT_EQ(subtitles.fullText, "Off") << "no separator after an empty caption";
    EXPECT_EQ(subtitles.GetLabel(0, 0), " : Off") << "the label keeps it";
    // Only the one ProcessClick counts; preparing the toggle and asking for its label raise no
    // click event.
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuValueElementsTest, AToggleOfAVariableThatIsNotBooleanWarnsEachTimeAndChangesNothing) {
    auto wrong = Declared<Kel::MenuToggle>("Wrong");
    wrong->toggleType = Kel::Kel_ToggleType::Variable;
    wrong->varID = 42;
    auto lamp = Declared<Kel::MenuToggle>("Lamp");
    lamp->toggleType = Kel::Kel_ToggleType::Variable;
    lamp->varID = 43;
    Kel::GVar count(Variable(42, Kel::VariableType::Integer, "Count"));
    count.SetIntegerValue(5);
    Menu& menu = StartWith({wrong, lamp}, {count, Variable(43, Kel::VariableType::Boolean, "Lamp")});
    const std::string warning = "Cannot link MenuToggle Wrong to Variable 42 as it is not a Boolean.";
    // The frame run by StartWith may already have logged this warning, so the test compares
    // against a baseline instead of an absolute count.
    const int before = log.Count(Ostra::LogType::Warning, warning);
    ElementOf<Kel::MenuToggle>(menu, 0).PreDisplay(0, 0, false);
    ElementOf<Kel::MenuToggle>(menu, 0).PreDisplay(0, 0, false);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, warning), before + 2);
    // Clicking a toggle linked to an Integer must not write to it: the 5 would be lost if the
    // click stored an on or off value.
    ElementOf<Kel::MenuToggle>(menu, 0).ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(42), 5);

    ElementOf<Kel::MenuToggle>(menu, 1).ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_TRUE(Kel::GlobalVariables::GetBooleanValue(43));
    // The click left the variable true. Changing it behind the toggle's back shows that the
    // variable, not the element, holds the state.
    Kel::GlobalVariables::SetBooleanValue(43, false);
    ElementOf<Kel::MenuToggle>(menu, 1).PreDisplay(0, 0, false);
    EXPECT_FALSE(ElementOf<Kel::MenuToggle>(menu, 1).isOn) << "read back at each preparation";
}

// Each step is 25 pixels, and the position is rounded to a whole number of steps with ties going
// to the even one. 37.5 is 1.5 steps and becomes 2, or 0.5; 62.5 is 2.5 steps and also becomes 2;
// 12.5 is half a step and becomes 0. Positions beyond either end, -20 and 140, are held to 0 and
// 1.
TEST_F(MenuValueElementsTest, ASliderWithStepsSnapsHalfwayToTheEvenStep) {
    struct Case {
        float position;
        float snapped;
    };
    // The bar spans the whole element, 100 pixels from x 0, in four steps.
    const std::vector<Case> cases = {{30.0f, 0.25f}, {37.5f, 0.5f},  {12.5f, 0.0f},  {62.5f, 0.5f},
                                     {87.5f, 1.0f},  {-20.0f, 0.0f}, {140.0f, 1.0f}, {60.0f, 0.5f}};
    auto slider = Declared<Kel::MenuSlider>("Steps");
    slider->useFullWidth = true;
    slider->numberOfSteps = 4;
    // A range that differs from 0..1 keeps the two results apart: visualAmount is the fraction
    // along the bar, while amount is mapped into the range. At 30 pixels they are 0.25 and 12.5.
    slider->minValue = 10.0f;
    slider->maxValue = 20.0f;
    Menu& menu = StartWith({slider});
    auto& steps = ElementOf<Kel::MenuSlider>(menu, 0);
    for (const Case& c : cases) {
        steps.Change(c.position);
        EXPECT_FLOAT_EQ(steps.visualAmount, c.snapped) << c.position;
        EXPECT_FLOAT_EQ(steps.amount, 10.0f + 10.0f * c.snapped) << c.position;
    }
}

// Without useFullWidth the bar covers pixels 50 to 100, so 75 gives (75 - 50) / 50 = 0.5, and
// everything left of 50 counts as 0.
TEST_F(MenuValueElementsTest, AHalfWidthBarStartsAtTheElementsMiddle) {
    struct Case {
        float position;
        float value;
    };
    const std::vector<Case> cases = {{10.0f, 0.0f}, {50.0f, 0.0f}, {75.0f, 0.5f}, {100.0f, 1.0f}};
    auto slider = Declared<Kel::MenuSlider>("Music");
    slider->sliderType = Kel::Kel_SliderType::Music;
    auto vertical = Declared<Kel::MenuSlider>("Up");
    vertical->sliderOrientation = Kel::SliderOrientation::Vertical;
    Menu& menu = StartWith({slider, vertical});
    auto& music = ElementOf<Kel::MenuSlider>(menu, 0);
    for (const Case& c : cases) {
        // The result is read from the options rather than from the slider, which proves that
        // Change also writes the volume.
        music.Change(c.position);
        EXPECT_FLOAT_EQ(Kel::Options::GetMusicVolume(), c.value) << c.position;
    }
    auto& up = ElementOf<Kel::MenuSlider>(menu, 1);
    // A vertical bar uses the full height of 40 and is measured from the bottom: (40 - 30) / 40 =
    // 0.25.
    up.Change(30.0f);
    EXPECT_FLOAT_EQ(up.amount, 0.25f) << "a vertical bar is 0 at its bottom";
}

// An accepted push moves the amount by 0.02, so 0.5 goes to 0.52 and two pushes back give 0.48. A
// push across the bar returns false and changes nothing.
TEST_F(MenuValueElementsTest, KeyboardControlMovesTheBarOnlyAlongIt) {
    auto slider = Declared<Kel::MenuSlider>("Across");
    slider->amount = 0.5f;
    auto vertical = Declared<Kel::MenuSlider>("Up");
    vertical->sliderOrientation = Kel::SliderOrientation::Vertical;
    vertical->amount = 0.5f;
    Menu& menu = StartWith({slider, vertical});
    auto& across = ElementOf<Kel::MenuSlider>(menu, 0);
    across.PreDisplay(0, 0, false);
    EXPECT_FALSE(across.KeyboardControl(Ostra::Vector2(0.0f, -1.0f)));
    EXPECT_FLOAT_EQ(across.amount, 0.5f);
    EXPECT_TRUE(across.KeyboardControl(Ostra::Vector2(1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(across.amount, 0.52f);
    EXPECT_TRUE(across.KeyboardControl(Ostra::Vector2(-1.0f, 0.0f)));
    EXPECT_TRUE(across.KeyboardControl(Ostra::Vector2(-1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(across.amount, 0.48f);
    auto& up = ElementOf<Kel::MenuSlider>(menu, 1);
    up.PreDisplay(0, 0, false);
    // Menu navigation gives an upward push as (0, -1): y grows down the screen.
    EXPECT_TRUE(up.KeyboardControl(Ostra::Vector2(0.0f, -1.0f)));
    EXPECT_FLOAT_EQ(up.amount, 0.52f);
    EXPECT_FALSE(up.KeyboardControl(Ostra::Vector2(1.0f, 0.0f)));
}

// Unlike a variable cycle, which leaves an out-of-range value stored until it is clicked, a
// variable slider writes the clamped value back as soon as it is prepared.
TEST_F(MenuValueElementsTest, AFloatVariableOutsideTheRangeIsRewrittenAtTheFirstPreparation) {
    auto slider = Declared<Kel::MenuSlider>("Brightness");
    slider->sliderType = Kel::Kel_SliderType::FloatVariable;
    slider->varID = 44;
    auto wrong = Declared<Kel::MenuSlider>("Wrong");
    wrong->sliderType = Kel::Kel_SliderType::FloatVariable;
    wrong->varID = 45;
    auto missing = Declared<Kel::MenuSlider>("Missing");
    missing->sliderType = Kel::Kel_SliderType::FloatVariable;
    missing->varID = 98;
    Kel::GVar brightness(Variable(44, Kel::VariableType::Float, "Brightness"));
    brightness.SetFloatValue(5.0f);
    Menu& menu =
        StartWith({slider, wrong, missing}, {brightness, Variable(45, Kel::VariableType::Integer, "Count")});
    // The 5 has become 1, the top of the range, during StartWith's frame.
    EXPECT_FLOAT_EQ(Kel::GlobalVariables::GetFloatValue(44), 1.0f);
    EXPECT_FLOAT_EQ(ElementOf<Kel::MenuSlider>(menu, 0).visualAmount, 1.0f);
    // This is a half-width bar, so pixel 75 is its midpoint.
    ElementOf<Kel::MenuSlider>(menu, 0).Change(75.0f);
    EXPECT_FLOAT_EQ(Kel::GlobalVariables::GetFloatValue(44), 0.5f);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot link MenuSlider Wrong to Variable 45 as it is not a Float."));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Slider Slider is referencing Gloval Variable 98, which does not exist."));
}

// Dividing by a range of zero would give no usable fraction, so the bar has to settle at 0. Moving
// it is harmless too, since any fraction of a zero range still yields 3.
TEST_F(MenuValueElementsTest, ARangeOfNoWidthPutsTheBarAtItsStart) {
    auto slider = Declared<Kel::MenuSlider>("Flat");
    slider->minValue = 3.0f;
    slider->maxValue = 3.0f;
    slider->amount = 3.0f;
    Menu& menu = StartWith({slider});
    auto& flat = ElementOf<Kel::MenuSlider>(menu, 0);
    flat.PreDisplay(0, 0, false);
    EXPECT_FLOAT_EQ(flat.visualAmount, 0.0f);
    flat.Change(80.0f);
    EXPECT_FLOAT_EQ(flat.amount, 3.0f);
}

TEST_F(MenuValueElementsTest, AUISliderOfAWiderRangeSetsItsOwnValueButNoVolumeAboveOne) {
    auto music = Declared<Kel::MenuSlider>("Music");
    music->sliderType = Kel::Kel_SliderType::Music;
    music->minValue = 0.0f;
    music->maxValue = 0.5f;
    auto speed = Declared<Kel::MenuSlider>("Speed");
    speed->sliderType = Kel::Kel_SliderType::FloatVariable;
    speed->varID = 46;
    speed->maxValue = 100.0f;
    Menu& menu = StartWith({music, speed}, {Variable(46, Kel::VariableType::Float, "Speed")});
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
    canvas->AddComponent<Ostra::UI::Canvas>();
    std::vector<Ostra::UI::Slider*> sliders;
    // The IDs 71 and 72 are matched by linkedUiID in the loop below, in the same order as the
    // elements.
    for (int id : {71, 72}) {
        auto* control = UIChild(*canvas, "Slider" + std::to_string(id), id, Ostra::Vector2(100.0f, 20.0f))
                            ->AddComponent<Ostra::UI::Slider>();
        // The maximum is raised first, so that 7 is within the control's range when it is set.
        control->SetMaxValue(10.0f);
        control->SetValueWithoutNotify(7.0f);
        sliders.push_back(control);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        auto& slider = ElementOf<Kel::MenuSlider>(menu, i);
        // The ID must be in place before LoadOstraUI, which uses it to find the control.
        slider.linkedUiID = 71 + static_cast<int>(i);
        slider.LoadOstraUI(&menu, canvas->GetComponent<Ostra::UI::Canvas>(), false);
        EXPECT_TRUE(slider.ProcessClick(&menu, 0, MouseState::SingleClick));
        EXPECT_FLOAT_EQ(slider.amount, 7.0f) << "the UI slider's own range, not the element's";
    }
    // Both elements hold 7, but the destinations differ: the volume is clamped to 1, while the
    // Float variable takes 7 as it is.
    EXPECT_FLOAT_EQ(Kel::Options::GetMusicVolume(), 1.0f) << "a volume stays within 0..1";
    EXPECT_FLOAT_EQ(Kel::GlobalVariables::GetFloatValue(46), 7.0f);
    // 0.3 is a valid volume, so it must pass through unscaled by the control's maximum of 10 or
    // the element's of 0.5, and come back the same in PreDisplay.
    sliders[0]->SetValueWithoutNotify(0.3f);
    ElementOf<Kel::MenuSlider>(menu, 0).ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_FLOAT_EQ(Kel::Options::GetMusicVolume(), 0.3f);
    ElementOf<Kel::MenuSlider>(menu, 0).PreDisplay(0, 0, false);
    EXPECT_FLOAT_EQ(sliders[0]->value(), 0.3f) << "the UI slider shows the volume";
}

TEST_F(MenuValueElementsTest, AHeldSliderMovesWithoutAClickUnlessInACutscene) {
    auto slider = Declared<Kel::MenuSlider>("Held");
    slider->useFullWidth = true;
    Menu& menu = StartWith({slider});
    auto& held = ElementOf<Kel::MenuSlider>(menu, 0);
    const Ostra::Rect rect = menu.GetRect();
    // The point is 40 pixels into the element and halfway down its height of 40.
    // ProcessContinuousClick receives no position, so the amount of 0.4 has to come from the
    // pointer.
    PointAt(Ostra::Vector2(rect.x + 40.0f, rect.y + 20.0f));
    RunFrames(1);
    EXPECT_TRUE(held.ProcessContinuousClick(&menu, MouseState::HeldDown));
    EXPECT_FLOAT_EQ(held.amount, 0.4f);
    EXPECT_EQ(clicks, 0) << "a held press announces no click";
}

TEST_F(MenuValueElementsTest, ADropdownCycleGetsAnOptionForEachOfItsOwn) {
    auto cycle = Declared<Kel::MenuCycle>("Difficulty");
    cycle->label = "Difficulty";
    cycle->cycleUIBasis = Kel::CycleUIBasis::Dropdown;
    cycle->optionsArray = {"Easy", "Normal", "Hard"};
    cycle->linkedUiID = 61;
    Menu& menu = StartWith({cycle});
    auto& difficulty = ElementOf<Kel::MenuCycle>(menu, 0);
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
    canvas->AddComponent<Ostra::UI::Canvas>();
    auto* dropdown =
        UIChild(*canvas, "Dropdown", 61, Ostra::Vector2(100.0f, 20.0f))->AddComponent<Ostra::UI::Dropdown>();
    // One option against the cycle's three makes the linked dropdown too short, which triggers the
    // filling-in.
    dropdown->AddOptions({"One"});
    difficulty.LoadOstraUI(&menu, canvas->GetComponent<Ostra::UI::Canvas>(), false);
    difficulty.RecalculateSize(Kel::MenuSource::OstraUiInScene);
    // An ASSERT, because the next line indexes the third option and must not run on a shorter
    // list.
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->options()[2].text, "Hard");
    EXPECT_TRUE(
        log.Contains("Cycle element 'Difficulty is linked to a UI Dropdown with fewer options - adding them "
                     "in automatically."));

    // A plain step from index 0 would give 1, so ending at 2 shows that the click took the
    // dropdown's value.
    dropdown->SetValueWithoutNotify(2);
    difficulty.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(difficulty.selected, 2) << "the dropdown's choice, not a step";
    difficulty.PreDisplay(0, 0, false);
    EXPECT_EQ(difficulty.cycleText, "Hard") << "a dropdown shows the option alone";
}

} // namespace
} // namespace MenusTest
