#pragma once

#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {

// An element kind of the tests: one slot of a fixed size in pixels, counting its clicks.
class TestElement : public Kel::MenuElement {
public:
    TestElement();
    std::shared_ptr<Kel::MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    bool ProcessClick(Kel::Menu* menu, int slot, Kel::MouseState mouseState) override;

    int clicks = 0;
};

// Counts its runs in a shared counter, then waits `seconds` of game time before it ends.
class CountAction : public Kel::Action {
public:
    CountAction(std::shared_ptr<int> counter, float wait) : runs(std::move(counter)), seconds(wait) {}
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<CountAction>(*this); }
    float Run() override;

    std::shared_ptr<int> runs;
    float seconds = 0.0f;
};

// A framework menu of one clickable element, `size` pixels square, centred on (x, y) (pixels
// from the top left) when placed by hand.
std::shared_ptr<Kel::Menu> MakeMenu(int id, const std::string& title, Kel::AppearType appearType,
                                    float size = 100.0f);

// A child of an engine UI canvas with its rectangle, found by the menus through its persistent ID.
Ostra::SceneObject* UIChild(Ostra::SceneObject& parent, const std::string& name, int constantID,
                            Ostra::Vector2 size);
// A UI button with a text and an image among its children.
Ostra::SceneObject* UIButton(Ostra::SceneObject& parent, const std::string& name, int constantID);

// A started scene whose menu manager holds the given menus; the runtime works on copies.
class MenusTest : public KelTest::KelTest {
protected:
    void Start(std::vector<std::shared_ptr<Kel::Menu>> authored);
    // The run-time copy of an authored menu, by position.
    Kel::Menu& RuntimeMenu(std::size_t index) const;
    // The pointer, in pixels from the top left.
    void PointAt(Ostra::Vector2 point);
    void Click(Ostra::Vector2 point);
};

} // namespace MenusTest
