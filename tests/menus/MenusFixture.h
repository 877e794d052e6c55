#pragma once

#include "tests/support/kel/KelFixture.h"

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

// A framework menu of one clickable element, `size` pixels square, centred on (x, y) (pixels
// from the top left) when placed by hand.
std::shared_ptr<Kel::Menu> MakeMenu(int id, const std::string& title, Kel::AppearType appearType,
                                    float size = 100.0f);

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
