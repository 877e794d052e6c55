/*
 * Builds small menus and UI objects for the menu tests and plays the user on them. Start hands the
 * authored menus to the menu manager, loads a scene and runs it for a few frames, after which
 * RuntimeMenu reads the copies the player menus hold. PointAt and Click feed the input driver, and
 * the frames run by Click carry the input to the menus.
 */
#include "tests/menus/MenusFixture.h"

#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

namespace MenusTest {

TestElement::TestElement() {
    isClickable = true;
    numSlots = 1;
    sizeType = Kel::Kel_SizeType::AbsolutePixels;
}

std::shared_ptr<Kel::MenuElement> TestElement::DuplicateSelf(bool, bool) {
    // The copy starts with zero clicks, because clicks is not passed on here. Read the count from
    // the run-time element, not from the authored one.
    auto copy = std::make_shared<TestElement>();
    copy->Copy(*this);
    return copy;
}

bool TestElement::ProcessClick(Kel::Menu* menu, int slot, Kel::MouseState mouseState) {
    ++clicks;
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

float CountAction::Run() {
    // The second call ends the wait and does not count again. With seconds at 0.5 the first call
    // adds one and returns 0.5, and the next returns 0.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    ++*runs;
    if (seconds <= 0.0f) return 0.0f;
    isRunning = true;
    return seconds;
}

std::shared_ptr<Kel::Menu> MakeMenu(int id, const std::string& title, Kel::AppearType appearType,
                                    float size) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->id = id;
    menu->title = title;
    menu->appearType = appearType;
    menu->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu->manualSize = Ostra::Vector2(size, size);
    menu->positionType = Kel::Kel_PositionType::Centred;
    auto element = std::make_shared<TestElement>();
    element->title = "Slot";
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    element->slotSize = Ostra::Vector2(size, size);
    // The slot starts at the menu's corner and fills it, so a point inside the menu is also inside
    // the slot.
    element->relativeRect = Ostra::Rect(0.0f, 0.0f, size, size);
    menu->elements = {element};
    return menu;
}

Ostra::SceneObject* UIChild(Ostra::SceneObject& parent, const std::string& name, int constantID,
                            Ostra::Vector2 size) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    object->AddComponent<Ostra::UI::RectTransform>()->SetSizeDelta(size);
    object->AddComponent<Kel::ConstantID>()->constantID = constantID;
    return object;
}

Ostra::SceneObject* UIButton(Ostra::SceneObject& parent, const std::string& name, int constantID) {
    Ostra::SceneObject* object = UIChild(parent, name, constantID, Ostra::Vector2(80.0f, 30.0f));
    object->AddComponent<Ostra::UI::Button>();
    UIChild(*object, name + " text", 0, Ostra::Vector2(80.0f, 30.0f))->AddComponent<Ostra::UI::Text>();
    UIChild(*object, name + " image", 0, Ostra::Vector2(30.0f, 30.0f))->AddComponent<Ostra::UI::Image>();
    return object;
}

void MenusTest::Start(std::vector<std::shared_ptr<Kel::Menu>> authored) {
    RegisterManagers()->menuManager->menus = std::move(authored);
    AddGameScene("Room");
    LoadAndRun("Room");
    RunFrames(8);
}

Kel::Menu& MenusTest::RuntimeMenu(std::size_t index) const {
    return *Kel::KickStarter::playerMenus()->menus.at(index);
}

void MenusTest::PointAt(Ostra::Vector2 point) {
    // The input driver counts y from the bottom. On a screen 1080 pixels high, y = 20 becomes
    // 1060.
    Ostra::InputDriver::SetMousePosition(
        Ostra::Vector2(point.x, static_cast<float>(Ostra::Screen::height()) - point.y));
}

void MenusTest::Click(Ostra::Vector2 point) {
    PointAt(point);
    Ostra::InputDriver::PressMouse(0);
    // A frame has to run between press and release for the press to be seen as held.
    RunFrames(1);
    Ostra::InputDriver::ReleaseMouse(0);
    // Past the click timer, so that the next click counts.
    RunFrames(5);
}

} // namespace MenusTest
