/*
 * Checks how the game view is fitted to the screen: bars that enforce an aspect ratio, black
 * margins outside the safe area, split views and a box laid over another view. A test sets the
 * screen size and perhaps a safe area, starts the scene, changes the shared settings or calls the
 * main camera, then reads back rectangles, points or the GUI draw list. With a main camera,
 * changed settings take effect through RecalculateRects or the next frame, so one of these has to
 * come before the checks. Viewports are fractions measured from the bottom, while bars are in
 * pixels measured from the top.
 */
#include "tests/cameras/CameraFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/ScreenGeometry.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "interaction/CursorManager.h"
#include "platform/Engine.h"
#include "platform/Screen.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::AspectRatioEnforcement;
using Kel::CameraSplitOrientation;
using Kel::MenuOrientation;

constexpr float sixteenByNine = 16.0f / 9.0f;

// Compares side by side within 1e-4, for fractions and pixels alike. Near 1000 pixels neighbouring
// floats lie about 6e-5 apart, so a pixel value there has room for hardly more than one rounding
// step. A failure is reported at a line in this helper, so the text in what is needed to find the
// rectangle that differed.
void ExpectRect(const Ostra::Rect& actual, const Ostra::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-4f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4f) << what;
}

class ScreenAreas : public CameraTest {
protected:
    // The settings are written after the scene has started, so the rectangles must be recalculated
    // here before a test reads them without running a frame. The max argument matters to the Range
    // rule; for Fixed cases the default is just a filler.
    void StartOnScreen(int width, int height, AspectRatioEnforcement rule, float wanted, float max = 2.39f) {
        Ostra::Screen::SetSize(width, height);
        StartScene();
        settings->aspectRatioEnforcement = rule;
        settings->wantedAspectRatio = wanted;
        settings->maxAspectRatio = max;
        mainCamera->RecalculateRects();
    }

    static int BorderCameras() {
        int count = 0;
        for (Ostra::Camera* camera : Ostra::FindObjectsOfType<Ostra::Camera>())
            if (camera->name() == "BorderCamera") ++count;
        return count;
    }
};

TEST_F(ScreenAreas, TheScreenIsMeasuredWithoutAMainCamera) {
    // Registering the managers without starting a scene leaves the settings usable while no main
    // camera exists. The ASSERT below guards that condition, because with a camera present the
    // test would no longer cover the fallback.
    RegisterManagers();
    Ostra::Screen::SetSize(1024, 768);
    settings->aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings->wantedAspectRatio = sixteenByNine;
    ASSERT_EQ(Kel::KickStarter::mainCamera(), nullptr);
    Kel::ScreenGeometry& screen = Kel::ScreenGeometry::Main();
    ExpectRect(screen.GetPlayableScreenArea(false, false), {0.0f, 96.0f, 1024.0f, 576.0f},
               "measured when asked");
    // The screen is 1.333:1 and 1.778:1 is wanted, so 0.75 of the height stays in use and each bar
    // takes (1 - 0.75) / 2 = 0.125 of it, which is 96 of 768 pixels.
    EXPECT_FLOAT_EQ(screen.BorderWidth(), 0.125f);
    ExpectRect(screen.LimitMenuToAspect({0.0f, 0.0f, 100.0f, 50.0f}), {0.0f, 96.0f, 100.0f, 50.0f},
               "below the bar");
    // The y axis is flipped on the way to the UI: 0.25 from the bottom is 0.75 from the top, and
    // 0.75 * 768 = 576.
    EXPECT_EQ(screen.ConvertRelativeScreenSpaceToUI({0.5f, 0.25f}), Ostra::Vector2(512.0f, 576.0f))
        << "no camera shows the game, so the safe area stands in";
}

TEST_F(ScreenAreas, AFixedWideRatioOnAFourByThreeScreenLetterboxes) {
    StartOnScreen(1024, 768, AspectRatioEnforcement::Fixed, sixteenByNine);
    EXPECT_FLOAT_EQ(mainCamera->BorderWidth(), 0.125f);
    EXPECT_EQ(mainCamera->BorderOrientation(), MenuOrientation::Horizontal);
    ExpectRect(engineCamera->rect(), {0.0f, 0.125f, 1.0f, 0.75f}, "viewport");
    ExpectRect(mainCamera->GetPlayableScreenArea(false, false), {0.0f, 96.0f, 1024.0f, 576.0f}, "playable");
    // The same area as the one before, divided by the screen size: 96 / 768 = 0.125 and 576 / 768
    // = 0.75.
    ExpectRect(mainCamera->GetPlayableScreenArea(true, true), {0.0f, 0.125f, 1.0f, 0.75f}, "relative");
    ExpectRect(mainCamera->BorderRect1(), {0.0f, 0.0f, 1024.0f, 96.0f}, "top bar");
    ExpectRect(mainCamera->BorderRect2(), {0.0f, 672.0f, 1024.0f, 96.0f}, "bottom bar");
    EXPECT_FLOAT_EQ(mainCamera->PlayableScreenDiagonalLength(),
                    std::sqrt(1024.0f * 1024.0f + 576.0f * 576.0f));
    EXPECT_EQ(mainCamera->GetMainGameViewOffset(), Ostra::Vector2(0.0f, 96.0f));
    EXPECT_EQ(BorderCameras(), 1);

    // The rectangles above come from the calculation alone. Running a frame shows that the bars
    // also reach the GUI draw list, where they are recognised by the black texture.
    RunFrames(1);
    const auto& list = Ostra::GUI::DrawList();
    std::vector<Ostra::Rect> bars;
    for (const Ostra::GUIDrawRecord& record : list)
        if (record.texture == black) {
            bars.push_back(record.rect);
            EXPECT_EQ(record.depth, 10);
        }
    ASSERT_EQ(bars.size(), 2u) << "the safe area is the whole screen: no margins";
    ExpectRect(bars[0], {0.0f, 0.0f, 1024.0f, 96.0f}, "drawn top bar");

    settings->aspectRatioEnforcement = AspectRatioEnforcement::NoneEnforced;
    mainCamera->RecalculateRects();
    RunFrames(1);
    EXPECT_EQ(BorderCameras(), 0) << "the border camera goes when no bars are needed";
    ExpectRect(engineCamera->rect(), {0.0f, 0.0f, 1.0f, 1.0f}, "full viewport");
}

TEST_F(ScreenAreas, BarWidthsForFixedAndRangedRatios) {
    struct Case {
        std::string name;
        int width;
        int height;
        AspectRatioEnforcement rule;
        float wanted;
        float max;
        bool needed;
        float borderWidth;
        MenuOrientation orientation;
    };
    // Border widths are a fraction of the side the bars eat into. For 16:9 on a 2:1 screen, 1.778
    // / 2 = 0.889 of the width stays, so each bar is about 0.056, or 111 of 2000 pixels. A ratio
    // inside the range still reports that correction is needed, with a width of 0, whereas an
    // exact match with a fixed ratio reports that none is.
    const std::vector<Case> cases = {
        {"a range on a 2:1 screen narrows to its maximum", 2000, 1000, AspectRatioEnforcement::Range,
         4.0f / 3.0f, sixteenByNine, true, (1.0f - sixteenByNine / 2.0f) * 0.5f, MenuOrientation::Vertical},
        {"a 3:2 screen lies inside the range: bars of width 0", 1500, 1000, AspectRatioEnforcement::Range,
         4.0f / 3.0f, sixteenByNine, true, 0.0f, MenuOrientation::Vertical},
        {"a fixed ratio on a wider screen gives vertical bars", 2000, 1000, AspectRatioEnforcement::Fixed,
         sixteenByNine, 2.39f, true, (1.0f - sixteenByNine / 2.0f) * 0.5f, MenuOrientation::Vertical},
        {"the wanted ratio itself needs none", 1600, 900, AspectRatioEnforcement::Fixed, sixteenByNine, 2.39f,
         false, 0.0f, MenuOrientation::Horizontal},
        {"nothing enforced", 1024, 768, AspectRatioEnforcement::NoneEnforced, sixteenByNine, 2.39f, false,
         0.0f, MenuOrientation::Horizontal},
    };
    for (const Case& c : cases) {
        // The engine and the statics are cleared before the scene is started again, so that
        // cameras, settings and managers of the previous case cannot affect this one.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartOnScreen(c.width, c.height, c.rule, c.wanted, c.max);
        EXPECT_EQ(mainCamera->SetAspectRatio(), c.needed) << c.name;
        EXPECT_NEAR(mainCamera->BorderWidth(), c.borderWidth, 1e-5f) << c.name;
        EXPECT_EQ(mainCamera->BorderOrientation(), c.orientation) << c.name;
    }
}

TEST_F(ScreenAreas, AChangedRatioOrSafeAreaIsPickedUpByTheLateStep) {
    Ostra::Screen::SetSize(1024, 768);
    StartScene();
    int updates = 0;
    Kel::EventManager::OnUpdatePlayableScreenArea.Add([&] { ++updates; });
    // An unchanged screen must not raise the event. The later steps leave out RecalculateRects on
    // purpose: the frame itself has to notice the change, and has to report it once.
    RunFrames(1);
    EXPECT_EQ(updates, 0);
    settings->aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings->wantedAspectRatio = sixteenByNine;
    RunFrames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(mainCamera->BorderWidth(), 0.125f);
    // The lowest 48 pixels are cut off here. Each bar is then 0.1 * 720 = 72 pixels, so the
    // playable area starts at 48 + 72 = 120 and keeps a height of 576.
    Ostra::Screen::SetSafeArea({0.0f, 48.0f, 1024.0f, 720.0f});
    RunFrames(1);
    EXPECT_EQ(updates, 2);
    // 1024 x 720 is 1.42:1, so bars of a tenth of the safe area's height each.
    ExpectRect(mainCamera->GetPlayableScreenArea(false, false), {0.0f, 120.0f, 1024.0f, 576.0f},
               "bars inside the safe area");
}

TEST_F(ScreenAreas, AnEmptySafeAreaHasNoRatioToCorrect) {
    StartOnScreen(1024, 768, AspectRatioEnforcement::Fixed, sixteenByNine);
    // A height of 0 would make width / height a division by zero. The start above has already
    // produced bars of 0.125, so the width of 0 expected below also shows that the old value is
    // replaced and not kept.
    Ostra::Screen::SetSafeArea({0.0f, 0.0f, 1024.0f, 0.0f});
    mainCamera->RecalculateRects();
    EXPECT_FALSE(mainCamera->SetAspectRatio());
    EXPECT_FLOAT_EQ(mainCamera->BorderWidth(), 0.0f);
    // Each axis is converted separately: x is still divided by 1024, while the axis without any
    // length yields 0.
    EXPECT_EQ(Kel::MainCamera::ConvertToMenuSpace({10.0f, 10.0f}), Ostra::Vector2(10.0f / 1024.0f, 0.0f));
}

TEST_F(ScreenAreas, MarginsOutsideTheSafeAreaAreDrawnBlack) {
    Ostra::Screen::SetSize(1000, 500);
    Ostra::Screen::SetSafeArea({50.0f, 20.0f, 900.0f, 460.0f});
    StartScene();
    // No frame is run here, so the list holds what starting the scene has drawn. With no ratio
    // enforced, the black records are the margins alone, in a fixed order that the indexes below
    // depend on.
    const auto& list = Ostra::GUI::DrawList();
    std::vector<Ostra::Rect> margins;
    for (const Ostra::GUIDrawRecord& record : list)
        if (record.texture == black) margins.push_back(record.rect);
    ASSERT_EQ(margins.size(), 4u);
    ExpectRect(margins[0], {0.0f, 0.0f, 50.0f, 500.0f}, "left");
    ExpectRect(margins[1], {0.0f, 480.0f, 1000.0f, 20.0f}, "bottom");
    ExpectRect(margins[3], {0.0f, 0.0f, 1000.0f, 20.0f}, "top");
    // The safe area divided by the screen size: 50 / 1000, 20 / 500, 900 / 1000 and 460 / 500.
    ExpectRect(engineCamera->rect(), {0.05f, 0.04f, 0.9f, 0.92f}, "the view fills the safe area");
    EXPECT_EQ(Kel::MainCamera::ConvertToMenuSpace({500.0f, 250.0f}),
              Ostra::Vector2(450.0f / 900.0f, 230.0f / 460.0f));
    // The point is taken relative to the safe area and then flipped: x is 50 + 0.5 * 900 = 500,
    // and y is 500 - (20 + 0.25 * 460) = 365.
    EXPECT_EQ(Kel::MainCamera::ConvertRelativeScreenSpaceToUI({0.5f, 0.25f}), Ostra::Vector2(500.0f, 365.0f));
}

TEST_F(ScreenAreas, TheCursorIsKeptInsideThePlayableArea) {
    Ostra::Screen::SetSize(1000, 500);
    StartScene();
    // A border of 0.1 on a width of 1000 leaves 100 to 900, and the cursor is held one pixel
    // inside that, from 101 to 899. A point exactly on the edge of a bar is therefore moved as
    // well.
    const std::vector<std::pair<float, float>> xs = {{0.0f, 101.0f},   {100.0f, 101.0f}, {101.0f, 101.0f},
                                                     {500.0f, 500.0f}, {900.0f, 899.0f}, {1000.0f, 899.0f}};
    for (const auto& [x, expected] : xs)
        EXPECT_FLOAT_EQ(mainCamera->LimitVector({x, 250.0f}, 0.1f, 0.0f).x, expected) << x;

    settings->aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings->wantedAspectRatio = 1.0f;
    mainCamera->RecalculateRects();
    // A square ratio on a 2:1 screen uses half the width, so the bars end at 250 and x becomes
    // 251. The bars are vertical, so y stays at 10.
    EXPECT_EQ(mainCamera->LimitToAspect({10.0f, 10.0f}), Ostra::Vector2(251.0f, 10.0f))
        << "vertical bars of 250";
    // This flag releases the cursor only. The menu limits checked next still hold while it is off.
    Kel::KickStarter::cursorManager()->keepCursorWithinScreen = false;
    EXPECT_EQ(mainCamera->LimitToAspect({10.0f, 10.0f}), Ostra::Vector2(10.0f, 10.0f));
    EXPECT_EQ(mainCamera->LimitMenuToAspect({100.0f, 0.0f, 800.0f, 60.0f}),
              Ostra::Rect(250.0f, 0.0f, 500.0f, 60.0f))
        << "moved past the left bar and cut to the area between the bars";
    // The right edge would be at 800, past the area's end at 750. The menu fits between the bars,
    // so it is shifted left by 50 and keeps its width.
    EXPECT_EQ(mainCamera->LimitMenuToAspect({700.0f, 0.0f, 100.0f, 60.0f}),
              Ostra::Rect(650.0f, 0.0f, 100.0f, 60.0f));
}

TEST_F(ScreenAreas, SplitScreensShareThePlayableArea) {
    Ostra::Screen::SetSize(1000, 500);
    StartScene();
    auto* left = MakeCamera("Left", {-5.0f, 0.0f, 0.0f});
    auto* right = MakeCamera("Right", {5.0f, 0.0f, 0.0f});
    struct Case {
        std::string name;
        CameraSplitOrientation orientation;
        bool isTopLeft;
        float amountMain;
        float amountOther;
        Ostra::Rect mainRect;
        Ostra::Rect otherRect;
        Ostra::Rect midBorder;
    };
    // The two amounts are fractions of the screen, and whatever they leave over becomes the middle
    // bar. With 0.49 each, 0.02 of 500 pixels is left, a bar 10 high starting at 245. Amounts of
    // 0.6 and 0.4 add up to 1 and leave an empty rectangle. The main view on top has y = 0.51
    // because viewports count from the bottom.
    const std::vector<Case> cases = {
        {"horizontal, main on top",
         CameraSplitOrientation::Horizontal,
         true,
         0.49f,
         0.49f,
         {0.0f, 0.51f, 1.0f, 0.49f},
         {0.0f, 0.0f, 1.0f, 0.49f},
         {0.0f, 245.0f, 1000.0f, 10.0f}},
        {"horizontal, main below",
         CameraSplitOrientation::Horizontal,
         false,
         0.49f,
         0.49f,
         {0.0f, 0.0f, 1.0f, 0.49f},
         {0.0f, 0.51f, 1.0f, 0.49f},
         {0.0f, 245.0f, 1000.0f, 10.0f}},
        {"vertical, main on the left, no gap",
         CameraSplitOrientation::Vertical,
         true,
         0.6f,
         0.4f,
         {0.0f, 0.0f, 0.6f, 1.0f},
         {0.6f, 0.0f, 0.4f, 1.0f},
         {}},
        {"vertical, main on the right",
         CameraSplitOrientation::Vertical,
         false,
         0.45f,
         0.45f,
         {0.55f, 0.0f, 0.45f, 1.0f},
         {0.0f, 0.0f, 0.45f, 1.0f},
         {450.0f, 0.0f, 100.0f, 500.0f}},
    };
    for (const Case& c : cases) {
        // The split is not removed between cases, so each call must fully replace the rectangles
        // set by the one before.
        mainCamera->SetSplitScreen(left, right, c.orientation, c.isTopLeft, c.amountMain, c.amountOther);
        EXPECT_EQ(mainCamera->attachedCamera(), left) << c.name;
        ExpectRect(engineCamera->rect(), c.mainRect, c.name + ": main");
        Ostra::Camera* other = right->GetComponent<Ostra::Camera>();
        EXPECT_TRUE(other->enabled()) << c.name;
        ExpectRect(other->rect(), c.otherRect, c.name + ": other");
        ExpectRect(mainCamera->MidBorderRect(), c.midBorder, c.name + ": middle bar");
    }
    // The last case is still in force: the main view covers x from 0.55 to 1, so 900 of 1000
    // pixels lies inside it and 100 lies outside.
    EXPECT_TRUE(mainCamera->IsPointInCamera({900.0f, 100.0f})) << "the right half is the main camera's";
    EXPECT_FALSE(mainCamera->IsPointInCamera({100.0f, 100.0f}));

    mainCamera->RemoveSplitScreen();
    EXPECT_FALSE(mainCamera->IsSplitScreen());
    ExpectRect(engineCamera->rect(), {0.0f, 0.0f, 1.0f, 1.0f}, "whole view again");
    EXPECT_FALSE(right->GetComponent<Ostra::Camera>()->enabled());
    EXPECT_TRUE(mainCamera->IsPointInCamera({100.0f, 100.0f}));
}

TEST_F(ScreenAreas, ABoxOverlayDrawsOneCameraInABoxOverAnother) {
    Ostra::Screen::SetSize(1000, 500);
    StartScene();
    auto* room = MakeCamera("Room");
    auto* closeUp = MakeCamera("CloseUp");
    room->GetComponent<Ostra::Camera>()->SetDepth(3.0f);
    engineCamera->SetDepth(-1.0f);

    // Both calls lack one of the two cameras. Each must be refused with its own warning and leave
    // no split behind.
    mainCamera->SetBoxOverlay(nullptr, closeUp, {0.5f, 0.5f, 0.2f, 0.2f}, true);
    mainCamera->SetBoxOverlay(room, nullptr, {0.5f, 0.5f, 0.2f, 0.2f}, true);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Cannot set box overlay because no underlay camera was set."));
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Cannot set box overlay because no overlay camera was set."));
    EXPECT_FALSE(mainCamera->IsSplitScreen());

    mainCamera->SetBoxOverlay(room, closeUp, {0.5f, 0.5f, 0.2f, 0.2f}, true);
    EXPECT_EQ(mainCamera->attachedCamera(), closeUp);
    // The box has to be drawn after the underlay, so the main camera moves to one above the room's
    // depth, 3 + 1 = 4. Its own depth of -1 would have put it behind.
    EXPECT_FLOAT_EQ(engineCamera->depth(), 4.0f);
    // The first two numbers give the centre and the last two the size, so the corner is 0.5 - 0.2
    // / 2 = 0.4.
    ExpectRect(engineCamera->rect(), {0.4f, 0.4f, 0.2f, 0.2f}, "the box, centred on the point");
    ExpectRect(room->GetComponent<Ostra::Camera>()->rect(), {0.0f, 0.0f, 1.0f, 1.0f}, "the underlay");
    RunFrames(1);
    EXPECT_EQ(CountDrawn(black), 0) << "a box overlay has no middle bar";

    // Removal must restore the depth that the overlay changed, or the main camera would keep
    // drawing above cameras it used to lie below.
    mainCamera->RemoveSplitScreen();
    EXPECT_FLOAT_EQ(engineCamera->depth(), -1.0f);
    EXPECT_EQ(mainCamera->attachedCamera(), room) << "the underlay is shown again";
}

} // namespace
} // namespace KelTest
