/*
 * Checks the user interface from layout to events: which graphics a screen point hits and in what
 * order, how rectangles follow anchors, scale and cameras, and how mouse, touch and keys reach the
 * controls. The fixture sets up one event system with its input module and has helpers that build
 * canvases and rectangles. Hit tests ask the event system directly and need no frame, while tests
 * of input set a simulated device state and then run a frame for the module to act on it.
 * Positions are screen pixels from the lower left corner, on a screen of 1920 x 1080 unless a test
 * resizes it.
 */
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace Ostra;
using namespace Ostra::UI;

namespace {

// Notes the pointer events that reach its object.
class PointerLog : public ScriptBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // Not owned. It has to be set before the first event arrives, since Note uses it unchecked,
    // and the vector has to last as long as events can come.
    std::vector<std::string>* log = nullptr;
    // Puts the object's name in front, as in "Panel.Down", so one log could serve several objects.
    void Note(const std::string& what) { log->push_back(name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
};

class UITest : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Touches must not act as the mouse as well, because the tests drive the two apart and
        // would otherwise see pointers they did not move.
        Input::SetSimulateMouseWithTouches(false);
        SceneObject* es = SceneObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
    }

    // Makes a root canvas, or a nested one when a parent is given.
    static Canvas* MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        if (parent) o->transform().SetParent(parent, false);
        o->AddComponent<RectTransform>();
        Canvas* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        // A nested canvas sorts by its own order only while it overrides the sorting; otherwise
        // its graphics are drawn among its parent canvas's.
        if (parent) c->SetOverrideSorting(true);
        return c;
    }

    // A child rectangle centred at `position` (from its parent's centre).
    static RectTransform* MakeRect(const std::string& name, Component& parent, Vector2 position,
                                   Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        // Joins the parent before the rectangle is added and keeps the local values, so that size
        // and position are then set relative to this parent.
        o->transform().SetParent(&parent.transform(), false);
        RectTransform* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return r;
    }

    // With the default position and size, images made on the same canvas all cover its centre,
    // which makes their order at that point testable.
    static Image* MakeImage(const std::string& name, Component& parent, Vector2 position = {},
                            Vector2 size = {200, 200}) {
        return MakeRect(name, parent, position, size)->sceneObject().AddComponent<Image>();
    }

    // Returns the names of the objects hit, frontmost first. It raycasts at once without running a
    // frame, so it sees a change made on the line before.
    std::vector<std::string> HitsAt(Vector2 screen) {
        PointerEventData data;
        data.position = screen;
        std::vector<RaycastResult> results;
        events->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results)
            names.push_back(r.sceneObject->name());
        return names;
    }

    // Press and release get a frame each, so the input module sees them as separate steps and the
    // pointer can move in between.
    void Click(Vector2 press, Vector2 release) {
        InputDriver::SetMousePosition(press);
        InputDriver::PressMouse(0);
        RunFrames(1);
        InputDriver::SetMousePosition(release);
        InputDriver::ReleaseMouse(0);
        RunFrames(1);
    }

    // The middle of the default 1920 x 1080 screen.
    const Vector2 centre{960, 540};
    EventSystem* events = nullptr;
};

TEST_F(UITest, RaycastsSortByCanvasOrderThenHierarchyAndHonourGroups) {
    Canvas* low = MakeCanvas("LowCanvas", 0);
    Canvas* high = MakeCanvas("HighCanvas", 5);
    // Created before the images, so it is the low canvas's first child; the second case below
    // relies on this.
    Canvas* nested = MakeCanvas("NestedCanvas", 10, &low->transform());
    MakeImage("back", *low);
    MakeImage("front", *low);
    Image* onHigh = MakeImage("onHigh", *high);
    Image* onNested = MakeImage("onNested", *nested);
    // Its centre is at x = 960 + 600 = 1560, so it is not hit at the screen centre and is used for
    // the checks at the end.
    MakeImage("elsewhere", *low, {600, 0});

    struct Case {
        std::string name;
        std::function<void()> change;
        std::vector<std::string> hits;
    };
    // The changes add up: each case starts from the state the one before left, so their order
    // matters. At first the canvas orders 10, 5 and 0 decide, and within the low canvas the later
    // sibling comes first.
    const std::vector<Case> cases = {
        {"all", [] {}, {"onNested", "onHigh", "front", "back"}},
        // It is then drawn in hierarchy order: it is the low canvas's first child, so under the rest.
        {"nested canvas no longer overrides",
         [nested] { nested->SetOverrideSorting(false); },
         {"onHigh", "front", "back", "onNested"}},
        {"disabled object",
         [onNested] { onNested->sceneObject().SetActive(false); },
         {"onHigh", "front", "back"}},
        {"not a raycast target", [onHigh] { onHigh->raycastTarget = false; }, {"front", "back"}},
        {"group blocks nothing",
         [low] { low->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {}},
        {"group that ignores its parents",
         [low] {
             // The group on the low canvas still blocks "back". The new group cuts "front" off
             // from it and lets raycasts through by its own default setting.
             auto* g = low->transform().Find("front")->sceneObject().AddComponent<CanvasGroup>();
             g->ignoreParentGroups = true;
         },
         {"front"}},
        {"disabled canvas", [low] { low->SetEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(HitsAt(centre), c.hits) << c.name;
    }
    EXPECT_EQ(HitsAt({1560, 540}), (std::vector<std::string>{})) << "the canvas is off";
    // Turning the canvas on again is not enough: "elsewhere" has no group of its own and is still
    // governed by the one that blocks nothing.
    low->SetEnabled(true);
    EXPECT_EQ(HitsAt({1560, 540}), (std::vector<std::string>{})) << "still under the blocking group";
}

TEST_F(UITest, MasksLetThePointerReachOnlyWhatTheyShow) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeImage("behind", *canvas, {}, {1600, 800});
    // A 400 x 200 window whose content is wider than it, and an inner window at its right end.
    RectTransform* window = MakeRect("window", *canvas, {}, {400, 200});
    auto* outer = window->sceneObject().AddComponent<RectMask2D>();
    MakeImage("content", *window, {}, {1000, 200});
    // The inner window covers x from 100 to 300, so half of it lies outside the outer one. Its
    // content reaches from -100 to 500.
    RectTransform* inner = MakeRect("inner", *window, {200, 0}, {200, 200});
    inner->sceneObject().AddComponent<RectMask2D>();
    MakeImage("innerContent", *inner, {}, {600, 200});

    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        Vector2 at;
        Names hits;
    };
    // A graphic is hit only where the masks above it all show it. At 250 the point is inside the
    // inner window but past the outer one's edge at 200, so neither content is hit and the image
    // behind, which has no mask, remains.
    const Case cases[] = {
        {"inside the window", centre + Vector2(-100, 0), {"content", "behind"}},
        {"inside both windows", centre + Vector2(150, 0), {"innerContent", "content", "behind"}},
        {"inside the inner window, outside the outer", centre + Vector2(250, 0), {"behind"}},
        {"beside the window, over its content", centre + Vector2(-300, 0), {"behind"}},
        {"above the window", centre + Vector2(0, 150), {"behind"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitsAt(c.at), c.hits) << c.name;
    // With the outer mask off, the content is hit at -300 again. At 250 the inner content comes
    // back too, as the inner mask still on reaches to 300.
    outer->SetEnabled(false);
    EXPECT_EQ(HitsAt(centre + Vector2(-300, 0)), (Names{"content", "behind"})) << "a disabled mask";
    EXPECT_EQ(HitsAt(centre + Vector2(250, 0)), (Names{"innerContent", "content", "behind"}));
}

// Each change comes after a first raycast has laid everything out, so a kept layout that missed
// the change would still answer from where things were.
TEST_F(UITest, RaycastsFollowChangesMadeAfterTheFirstRaycast) {
    // The objects of one case, built afresh for each. The pointers are not owned, and a case may
    // destroy what one of them points to.
    struct Scene {
        Canvas* canvas;
        RectTransform* panel;
        RectTransform* other;
        RectTransform* image;
    };
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        Vector2 hit;                             // the image is found here after the change
        Vector2 miss;                            // and no longer here
        std::function<void(Scene&)> before = {}; // a set-up before the first raycast, when needed
    };
    const std::vector<Case> cases = {
        {"the image moved under its kept panel",
         [](Scene& s) {
             // Set through the Transform, not the rectangle. The image is 100 wide, so it now
             // covers 100 to 200 and has left the centre.
             s.image->transform().SetLocalPosition({150, 0, 0});
         },
         centre + Vector2(150, 0), centre},
        {"the panel moved",
         [](Scene& s) {
             s.panel->SetAnchoredPosition({-300, 0});
         },
         centre - Vector2(300, 0), centre},
        {"the panel's Transform moved",
         [](Scene& s) {
             // A world position. For this canvas one world unit is one pixel, so y = 840 is 300
             // above the centre.
             s.panel->transform().SetPosition({960, 840, 0});
         },
         centre + Vector2(0, 300), centre},
        {"the panel scaled",
         [](Scene& s) {
             // The image inherits the scale: its half width grows from 50 to 150, so 120 is inside
             // and 160 outside.
             s.panel->transform().SetLocalScale({3, 3, 1});
         },
         centre + Vector2(120, 0), centre + Vector2(160, 0)},
        {"the panel rotated a quarter turn",
         [](Scene& s) {
             // A long, flat image makes the turn visible: 300 x 20 becomes 20 wide and 300 high,
             // so the point 120 above is hit and the one 120 to the right is not.
             s.image->SetSizeDelta({300, 20});
             s.panel->transform().SetLocalEulerAngles({0, 0, 90});
         },
         centre + Vector2(0, 120), centre + Vector2(120, 0)},
        {"the image resized",
         [](Scene& s) {
             // Half of 400 is 200, so 180 to the side is inside; half of 100 is 50, so 60 above is
             // outside.
             s.image->SetSizeDelta({400, 100});
         },
         centre + Vector2(180, 0), centre + Vector2(0, 60)},
        {"the image's pivot moved",
         [](Scene& s) {
             // The position now places the lower left corner instead of the middle, so the image
             // covers 0 to 100 from the centre in both directions.
             s.image->SetPivot({0, 0});
         },
         centre + Vector2(80, 80), centre - Vector2(20, 20)},
        {"the panel grew under a stretched image",
         [](Scene& s) {
             // The image follows without being touched itself: it becomes 1000 x 100, which takes
             // in 450 to the side and no longer reaches 150 up.
             s.panel->SetSizeDelta({1000, 100});
         },
         centre + Vector2(450, 0), centre + Vector2(0, 150),
         [](Scene& s) {
             // Anchors at opposite corners and no extra size make the image exactly as large as
             // the panel, 400 x 400 at this point.
             s.image->SetAnchorMin({0, 0});
             s.image->SetAnchorMax({1, 1});
             s.image->SetSizeDelta({0, 0});
         }},
        {"the image moved to another parent",
         [](Scene& s) { s.image->transform().SetParent(&s.other->transform(), false); },
         centre + Vector2(600, 0), centre},
        {"the panel moved to another parent",
         [](Scene& s) { s.panel->transform().SetParent(&s.other->transform(), false); },
         centre + Vector2(600, 0), centre},
        {"a plain parent between it and the canvas moved",
         [](Scene& s) {
             // The group has a plain Transform and no rectangle, so a move of it has to be noticed
             // through a parent that takes no part in the layout.
             s.canvas->transform().Find("Group")->SetLocalPosition({0, -200, 0});
         },
         centre - Vector2(0, 200), centre,
         [](Scene& s) {
             SceneObject* group = SceneObject::Create("Group");
             group->transform().SetParent(&s.canvas->transform(), false);
             // Moved over with its local values, so the image stays at the centre until the group
             // is moved.
             s.image->transform().SetParent(&group->transform(), false);
         }},
        {"the screen shrank", [](Scene&) { Screen::SetSize(1000, 500); }, {500, 250}, centre},
        {"the canvas scaler doubled the scale",
         [](Scene& s) {
             auto* scaler = s.canvas->sceneObject().AddComponent<CanvasScaler>();
             scaler->scaleFactor = 2;
             // Applies the new factor at once, since no frame is run before the next raycast. The
             // image's half width doubles to 100 pixels, which puts 90 inside and 110 outside.
             scaler->Refresh();
         },
         centre + Vector2(90, 0), centre + Vector2(110, 0)},
        {"the canvas's scale factor set", [](Scene& s) { s.canvas->SetScaleFactor(4); },
         centre + Vector2(150, 0), centre + Vector2(250, 0)},
        {"the panel's rectangle destroyed", [](Scene& s) { DestroyImmediate(s.panel); }, centre,
         centre + Vector2(200, 200),
         [](Scene& s) {
             // At the panel's top right corner; with no parent rectangle, where the panel is.
             s.image->SetAnchorMin({1, 1});
             s.image->SetAnchorMax({1, 1});
             // With the panel reaching 200 up and right of the centre, the image first covers 150
             // to 250 in both directions. Once the panel's rectangle is gone it sits at the
             // centre.
             s.image->SetAnchoredPosition({0, 0});
         }},
    };
    for (const Case& c : cases) {
        // One of the cases shrinks the screen, so the size is set again for each.
        Screen::SetSize(1920, 1080);
        Scene s;
        s.canvas = MakeCanvas("Canvas", 0);
        s.panel = MakeRect("Panel", *s.canvas, {}, {400, 400});
        s.other = MakeRect("Other", *s.canvas, {600, 0}, {200, 200});
        s.image = MakeImage("Image", *s.panel, {}, {100, 100})->rectTransform();
        if (c.before) c.before(s);
        // This raycast does two jobs: it shows that the point was empty, and it makes the layout
        // that the change then has to outdate.
        ASSERT_EQ(HitsAt(c.hit), (std::vector<std::string>{})) << c.name << ": not there before";
        c.change(s);
        EXPECT_EQ(HitsAt(c.hit), (std::vector<std::string>{"Image"})) << c.name;
        EXPECT_EQ(HitsAt(c.miss), (std::vector<std::string>{})) << c.name;
        // Takes the whole scene along, so the next case cannot hit an image left from this one. It
        // goes through the canvas because a case may have destroyed the panel's rectangle.
        DestroyImmediate(&s.canvas->sceneObject());
    }
}

TEST_F(UITest, GraphicsAddedOrSwitchedOffAfterTheFirstRaycast) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* a = MakeImage("A", *canvas);
    ASSERT_EQ(HitsAt(centre), (std::vector<std::string>{"A"}));
    Image* b = MakeImage("B", *canvas);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"B", "A"})) << "added";
    b->SetEnabled(false);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"A"})) << "disabled";
    b->SetEnabled(true);
    // Off and on again would put A last in a list kept in order of enabling, and so in front; B is
    // still hit first.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"B", "A"}))
        << "the order is the hierarchy's, not the enabling's";
    b->sceneObject().SetActive(false);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"A"})) << "its object deactivated";
    b->sceneObject().SetActive(true);
    // Destroys at the end of the frame, not at once, so the object can still be hit until a frame
    // has run.
    Destroy(&b->sceneObject());
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"B", "A"})) << "found until the destruction point";
    RunFrames(1);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"A"})) << "destroyed";
    // Removes the graphic alone; its object stays on the canvas but has nothing left to hit.
    DestroyImmediate(a);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{})) << "the component destroyed";

    // A nested canvas that overrides the sorting, added after the first raycast, lifts its graphics.
    Image* low = MakeImage("Low", *canvas);
    // Created after "Low" and so in front of it by sibling order, until "Low" is made the last
    // sibling.
    RectTransform* holder = MakeRect("Holder", *canvas, {}, {200, 200});
    MakeImage("Raised", *holder);
    ASSERT_EQ(HitsAt(centre), (std::vector<std::string>{"Raised", "Low"}));
    low->transform().SetAsLastSibling();
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"Low", "Raised"})) << "sibling order";
    Canvas* raised = holder->sceneObject().AddComponent<Canvas>();
    raised->SetOverrideSorting(true);
    // The holder is the earlier sibling by now, so only the order 3 against the root canvas's 0
    // can bring its image to the front.
    raised->SetSortingOrder(3);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"Raised", "Low"})) << "a canvas added above it";
    // Only the canvas component goes. The holder and its image stay and are sorted as part of the
    // root canvas again.
    DestroyImmediate(raised);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"Low", "Raised"})) << "that canvas destroyed";
}

TEST_F(UITest, TheCurrentEventSystemIsTheFirstStillEnabled) {
    SceneObject* second = SceneObject::Create("Second");
    EventSystem* other = second->AddComponent<EventSystem>();
    // The fixture's event system was enabled first, so it stays current when a second one appears.
    EXPECT_EQ(EventSystem::current(), events);
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), other);
    events->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), other) << "enabled again, it comes after the other";
    DestroyImmediate(second);
    EXPECT_EQ(EventSystem::current(), events);
    // An inactive object takes its event system out just as disabling does, and with no other left
    // there is no current one.
    events->sceneObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(UITest, TheMouseButtonsShareOneRaycastAFrame) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeImage("Panel", *canvas);
    InputDriver::SetMousePosition(centre);
    // The module fills its pointer data while a frame runs, so moving the mouse alone would leave
    // nothing to read.
    RunFrames(1);
    auto* module = events->GetComponent<StandaloneInputModule>();
    // The ids of the three mouse buttons. None is pressed, yet all have to hold the same position
    // and hit object.
    for (int pointer : {-1, -2, -3}) {
        PointerEventData* data = module->GetPointerData(pointer);
        ASSERT_NE(data, nullptr) << pointer;
        EXPECT_EQ(data->pointerCurrentRaycast.sceneObject.Get(), SceneObject::Find("Panel")) << pointer;
        EXPECT_EQ(data->position, centre) << pointer;
    }
}

TEST_F(UITest, ClickOnlyWhenReleasedOverThePressedObject) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* buttonRect = MakeRect("OK", *canvas, {}, {200, 80});
    // The rectangle has no graphic of its own, so a pointer reaches the button through the label
    // alone.
    Button* button = buttonRect->sceneObject().AddComponent<Button>();
    // The graphic under the pointer is a child; the button on its parent handles the click.
    Text* label = MakeRect("Label", *buttonRect, {}, {200, 80})->sceneObject().AddComponent<Text>();
    label->text = "OK";
    // A second target centred at x = 960 + 500 = 1460, well clear of the button, which ends at
    // 1060.
    MakeImage("Other", *canvas, {500, 0});
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });

    struct Case {
        const char* name;
        Vector2 press;
        Vector2 release;
        int clicks;
    };
    // A click needs both ends over the button. The release may be at another point of it: (50, 10)
    // off the centre is still inside its half size of 100 x 40.
    const std::vector<Case> cases = {
        {"press and release on it", centre, centre + Vector2(50, 10), 1},
        {"released elsewhere", centre, {1460, 540}, 0},
        {"pressed elsewhere", {1460, 540}, centre, 0},
        {"released over nothing", centre, {10, 10}, 0},
    };
    for (const Case& c : cases) {
        // The handler counts into this one variable across the cases, so it starts from zero for
        // each.
        clicks = 0;
        Click(c.press, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    button->SetInteractable(false);
    clicks = 0;
    Click(centre, centre);
    EXPECT_EQ(clicks, 0) << "not interactable";
}

TEST_F(UITest, PointerEventsReachHandlersInOrder) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* image = MakeImage("Panel", *canvas);
    std::vector<std::string> log;
    // Handed over before the first frame, as the pointer is already going to enter the panel in
    // that one.
    image->sceneObject().AddComponent<PointerLog>()->log = &log;
    InputDriver::SetMousePosition(centre);
    RunFrames(1);
    InputDriver::PressMouse(0);
    RunFrames(1);
    InputDriver::ReleaseMouse(0);
    // The release frame yields two entries, Up and then Click, because the pointer is still over
    // the pressed object.
    RunFrames(1);
    InputDriver::SetMousePosition({10, 10});
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click",
                                             "Panel.Exit"}));
}

TEST_F(UITest, PointerOverUIPerFingerAndForTheMouse) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeImage("Panel", *canvas);
    // Finger 3 is on the panel and finger 4 on an empty corner, so the answers must differ by
    // finger and not just say whether some pointer is over the interface.
    InputDriver::BeginTouch(3, centre);
    InputDriver::BeginTouch(4, {10, 10});
    RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverSceneObject(3));
    EXPECT_FALSE(events->IsPointerOverSceneObject(4));
    EXPECT_FALSE(events->IsPointerOverSceneObject(9)) << "no such finger";
    InputDriver::EndTouch(3);
    RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverSceneObject(3)) << "an ended touch is still seen in its end frame";
    InputDriver::SetMousePosition(centre);
    RunFrames(1);
    // Without an id the question is about the mouse, which had not been on the panel before.
    EXPECT_TRUE(events->IsPointerOverSceneObject());
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(UITest, TouchTapClicksAndSelects) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rect = MakeRect("OK", *canvas, {}, {200, 80});
    // Gives the pointer something to hit; the button on the same object then handles the press.
    rect->sceneObject().AddComponent<Image>();
    Button* button = rect->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    // Selection comes with the press, one frame before the release makes it a click.
    InputDriver::BeginTouch(0, centre);
    RunFrames(1);
    EXPECT_EQ(events->currentSelectedSceneObject(), &rect->sceneObject()) << "a press selects";
    EXPECT_TRUE(button->isSelected());
    InputDriver::EndTouch(0);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // No pointer takes part here: the key goes to the object that the touch left selected, and the
    // button counts it as another click.
    InputDriver::PressKey(KeyCode::Return);
    RunFrames(1);
    EXPECT_EQ(clicks, 2) << "return submits the selection";
    // The empty corner has nothing to select, and the press still takes the selection away from
    // the button.
    InputDriver::BeginTouch(1, {10, 10});
    RunFrames(1);
    EXPECT_EQ(events->currentSelectedSceneObject(), nullptr) << "pressing nothing deselects";
    EXPECT_FALSE(button->isSelected());
}

TEST_F(UITest, EventTriggerEntriesAndArrowNavigation) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* top = MakeRect("Top", *canvas, {0, 100}, {100, 50});
    RectTransform* bottom = MakeRect("Bottom", *canvas, {0, -100}, {100, 50});
    top->sceneObject().AddComponent<Image>();
    Button* topButton = top->sceneObject().AddComponent<Button>();
    Button* bottomButton = bottom->sceneObject().AddComponent<Button>();
    auto* trigger = top->sceneObject().AddComponent<EventTrigger>();
    int entered = 0;
    // The entry is asked for by event type, and its callback runs when the pointer comes over the
    // object that carries the trigger.
    trigger->EntryFor(EventTriggerType::PointerEnter).callback.Add([&entered](BaseEventData&) { ++entered; });
    InputDriver::SetMousePosition(centre + Vector2(0, 100));
    RunFrames(1);
    EXPECT_EQ(entered, 1);

    // An arrow key moves on from the current selection, so there has to be one first.
    topButton->Select();
    // Without any set-up the neighbours are found by position: the other button lies 200 below
    // this one, and there is nothing above.
    EXPECT_EQ(topButton->FindSelectableOnDown(), bottomButton);
    EXPECT_EQ(topButton->FindSelectableOnUp(), nullptr);
    InputDriver::PressKey(KeyCode::DownArrow);
    RunFrames(1);
    EXPECT_EQ(events->currentSelectedSceneObject(), &bottom->sceneObject());
    // In this mode the neighbours are those assigned by hand: the top button is returned as the
    // left one although it is placed straight above.
    bottomButton->navigation.mode = Navigation::Mode::Explicit;
    bottomButton->navigation.selectOnLeft = topButton;
    EXPECT_EQ(bottomButton->FindSelectableOnLeft(), topButton);
}

TEST_F(UITest, RectTransformsFollowAnchorsAndTheCanvasScale) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    // The negative size takes effect with the stretched anchors below: it is added to the space
    // between them, giving 1920 - 20 = 1900 and 1080 - 20 = 1060.
    RectTransform* fill = MakeRect("Fill", *canvas, {}, {-20, -20});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    EXPECT_EQ(fill->rect(), Rect(-950, -530, 1900, 1060));
    // Corner 0 is the lower left and corner 2 the upper right. The 20 missing units are shared by
    // both sides, which leaves a margin of 10.
    EXPECT_EQ(fill->GetWorldCorners()[0], Vector3(10, 10, 0));
    EXPECT_EQ(fill->GetWorldCorners()[2], Vector3(1910, 1070, 0));

    RectTransform* corner = MakeRect("Corner", *canvas, {}, {100, 50});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    // With anchor and pivot both at the top right, the position is the gap to the canvas corner.
    // The right edge is at 1910 and the left at 1810; the top is at 1070 and the bottom at 1020.
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(corner->GetScreenRect(nullptr), Rect(1810, 1020, 100, 50));
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*corner, {1860, 1045}, nullptr, local));
    // Measured from the pivot at (1910, 1070): 1860 - 1910 = -50 and 1045 - 1070 = -25.
    EXPECT_EQ(local, Vector2(-50, -25));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {1900, 1060}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {1800, 1060}, nullptr));

    // The screen grows: anchored elements keep their place against their anchors.
    Screen::SetSize(1000, 500);
    // The gap of 10 is kept from the new corner: 1000 - 10 - 100 = 890 and 500 - 10 - 50 = 440.
    EXPECT_EQ(corner->GetScreenRect(nullptr), Rect(890, 440, 100, 50));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));

    // Moving the Transform moves the anchored position.
    corner->transform().SetLocalPosition(corner->transform().localPosition() + Vector3(-5, 0, 0));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-15, -10));

    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {500, 250};
    scaler->Refresh();
    // Width and height both give 2, as 1000 / 500 and 500 / 250, so the result does not depend on
    // how the two are matched.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(fill->rect().size(), Vector2(480, 230)) << "the canvas is 500x250 units at scale 2";
    // The gaps are scaled along with the size. The right edge is at 1000 - 15 * 2 = 970 and the
    // left 200 before it; the top is at 500 - 10 * 2 = 480 and the bottom 100 below.
    EXPECT_EQ(corner->GetScreenRect(nullptr), Rect(770, 380, 200, 100));
}

TEST_F(UITest, CanvasScalerModes) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    // Against the reference the width ratio is 2 and the height ratio 1, so matching by width and
    // matching by height give different answers.
    Screen::SetSize(1600, 600);
    Screen::SetDpi(192);
    struct Case {
        ScaleMode mode;
        ScreenMatchMode match;
        // Blends from width at 0 to height at 1. Halfway the result is the geometric mean, the
        // root of 2 * 1 = 1.41421356, and not 1.5. Expand takes the smaller ratio and Shrink the
        // larger.
        float weight;
        float expected;
    };
    // Reference 800x600: the screen is twice as wide and as high.
    const std::vector<Case> cases = {
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 2},
        {ScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
    };
    for (const Case& c : cases) {
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.weight;
        // The fields were changed directly and Refresh is not called, so the scaler picks them up
        // while the frame runs.
        RunFrames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << static_cast<int>(c.mode) << "/" << c.weight;
    }
}

TEST_F(UITest, ScreenSpaceCameraCanvasIsHitThroughItsCamera) {
    SceneObject* cameraObject = SceneObject::Create("Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->transform().SetPosition({3, 4, -10});
    Canvas* canvas = MakeCanvas("Canvas", 0);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The canvas stands this far in front of the camera, which looks along +z from z = -10, so it
    // ends up at (3, 4, 0).
    canvas->SetPlaneDistance(10);
    MakeImage("Panel", *canvas, {0, 0}, {200, 200});
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"Panel"}));
    // The canvas is scaled to fill the camera's view, so its units still match screen pixels and
    // the panel ends 100 from the centre: 99 hits and 101 misses.
    EXPECT_EQ(HitsAt(centre + Vector2(99, 99)), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(HitsAt(centre + Vector2(101, 0)), (std::vector<std::string>{}));
    RectTransform* rect = canvas->GetComponent<RectTransform>();
    EXPECT_EQ(rect->transform().position(), Vector3(3, 4, 0));

    // The canvas follows the camera; on the screen nothing moves.
    camera->transform().SetPosition({-7, 2, -10});
    EXPECT_EQ(HitsAt(centre + Vector2(99, 99)), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(rect->transform().position(), Vector3(-7, 2, 0));
    // Twice as far away, from z = -10 to z = 10. The orthographic view shows it at the same size.
    canvas->SetPlaneDistance(20);
    EXPECT_EQ(HitsAt(centre + Vector2(99, 99)), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(rect->transform().position(), Vector3(-7, 2, 10));
    // The camera draws to the right half of the screen: the canvas covers that half.
    camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
    // The canvas now spans x from 960 to 1920, with its middle at 1440. The panel covers 1340 to
    // 1540, so the old centre is empty.
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{}));
    EXPECT_EQ(HitsAt({1440, 540}), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(rect->sizeDelta(), Vector2(960, 1080));
    // The size is half the height of the view, so 20 world units cover 1080 pixels and the canvas
    // is scaled by 20 / 1080. On the screen the panel keeps its width.
    camera->SetOrthographicSize(10);
    EXPECT_EQ(HitsAt({1440 + 99, 540}), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(rect->transform().localScale(), Vector3(20.0f / 1080, 20.0f / 1080, 20.0f / 1080));
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"Panel"})) << "over the whole screen again";
    EXPECT_EQ(rect->transform().position(), Vector3(960, 540, 0));
}

TEST_F(UITest, ControlsClampAndNotify) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Slider* slider = MakeRect("Slider", *canvas, {}, {100, 20})->sceneObject().AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.Add([&heard](float v) { heard.push_back(v); });
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Rounded to 4. The next value, 25, is cut to the maximum of 10, and setting 10 after that
    // changes nothing and so is not reported.
    slider->SetValue(3.6f);
    slider->SetValue(25);
    slider->SetValue(10);
    // The value changes to 2 without a call to the handler, and 2 / 10 gives the normalized 0.2.
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);

    auto* group = canvas->sceneObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeRect("A", *canvas, {}, {10, 10})->sceneObject().AddComponent<Toggle>();
    Toggle* b = MakeRect("B", *canvas, {}, {10, 10})->sceneObject().AddComponent<Toggle>();
    a->SetGroup(group);
    // Both toggles were on when they joined. The newcomer keeps its state and the one already in
    // the group gives way.
    b->SetGroup(group);
    EXPECT_FALSE(a->isOn()) << "joining a group with one on turns the others off";
    EXPECT_TRUE(b->isOn());
    a->SetIsOn(true);
    EXPECT_FALSE(b->isOn());
    // Refused, since no other toggle in the group is on.
    a->SetIsOn(false);
    EXPECT_TRUE(a->isOn()) << "the group keeps one on";

    Dropdown* dropdown = MakeRect("Dropdown", *canvas, {}, {10, 10})->sceneObject().AddComponent<Dropdown>();
    Text* caption = MakeRect("Caption", *canvas, {}, {10, 10})->sceneObject().AddComponent<Text>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"Low", "Medium", "High"});
    int chosen = -1;
    dropdown->onValueChanged.Add([&chosen](int v) { chosen = v; });
    // Beyond the three options, so it is cut to the last index, 2, and the handler and the caption
    // both get the corrected choice.
    dropdown->SetValue(7);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text, "High");

    Image* image = MakeImage("Bar", *canvas);
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UITest, InputFieldTakesTypedTextWhileFocused) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rect = MakeRect("Field", *canvas, {}, {300, 40});
    rect->sceneObject().AddComponent<Image>();
    InputField* field = rect->sceneObject().AddComponent<InputField>();
    field->contentType = InputContentType::IntegerNumber;
    field->SetCharacterLimit(4);
    std::string ended;
    field->onEndEdit.Add([&ended](const std::string& t) { ended = t; });

    // Text typed without focus is dropped and not saved for later: the "12" does not turn up after
    // the click either.
    InputDriver::TypeText("12");
    RunFrames(1);
    EXPECT_EQ(field->text(), "") << "not focused";
    Click(centre, centre);
    EXPECT_TRUE(field->isFocused());
    // Characters are judged one by one: the leading minus and the digits are taken, "a" and "."
    // are skipped, and after "-123" the limit of four shuts out the rest.
    InputDriver::TypeText("-1a2.345");
    RunFrames(1);
    EXPECT_EQ(field->text(), "-123") << "only an integer, at most four characters";
    // Two backspaces leave "-1" and the 7 makes it "-17". The newline is not inserted; it ends the
    // edit, which drops the focus and hands the final text to the handler.
    InputDriver::TypeText("\b\b7\n");
    RunFrames(1);
    EXPECT_EQ(field->text(), "-17");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "-17");
}

} // namespace
