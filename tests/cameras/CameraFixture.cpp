/*
 * Builds the scene that camera tests run in and finds textures among the GUI draw records.
 * StartScene registers the managers, describes a room, loads it and keeps pointers to the camera
 * found there. The two lookups read the draw list as it stands, so a frame has to run between a
 * change and its check.
 */
#include "tests/cameras/CameraFixture.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"

#include <algorithm>

namespace KelTest {

void CameraTest::StartScene(std::function<void()> extra, bool blackOut) {
    RegisterManagers();
    settings->blackOutWhenInitialising = blackOut;
    black = std::make_shared<Ostra::Texture2D>(2, 2);
    auto fade = black;
    AddGameScene("Room", [extra, fade] {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("MainCamera");
        object->SetTag("MainCamera");
        object->AddComponent<Ostra::Camera>();
        object->AddComponent<Kel::MainCamera>()->fadeTexture = fade;
        if (extra) extra();
    });
    // The drawing passes run once the GUI module exists.
    Ostra::GUI::DrawList();
    LoadAndRun("Room");
    mainCamera = Kel::KickStarter::mainCamera();
    // A failed assertion leaves this function alone, with engineCamera still null.
    ASSERT_NE(mainCamera, nullptr);
    engineCamera = mainCamera->GetComponent<Ostra::Camera>();
}

int CameraTest::CountDrawn(const std::shared_ptr<Ostra::Texture>& texture) {
    const auto& list = Ostra::GUI::DrawList();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Ostra::GUIDrawRecord& record) {
        return record.kind == Ostra::GUIDrawKind::Texture && record.texture == texture;
    }));
}

const Ostra::GUIDrawRecord* CameraTest::FindDrawn(const std::shared_ptr<Ostra::Texture>& texture) {
    const auto& list = Ostra::GUI::DrawList();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Ostra::GUIDrawRecord& record) {
        return record.kind == Ostra::GUIDrawKind::Texture && record.texture == texture;
    });
    // The result points into the draw list itself, so read it before another frame runs; null
    // means not drawn.
    return it != list.end() ? &*it : nullptr;
}

} // namespace KelTest
