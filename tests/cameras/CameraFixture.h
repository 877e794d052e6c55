#pragma once

#include "tests/support/kel/KelFixture.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "platform/Camera.h"
#include "platform/GUI.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

#include <functional>
#include <memory>
#include <string>

namespace KelTest {

// A started scene with a tagged main camera (engine camera and fade texture) and helpers that
// make game cameras. The scene starts uncovered unless a test asks for the start-up black-out.
class CameraTest : public KelTest {
protected:
    void StartScene(std::function<void()> extra = {}, bool blackOut = false);

    // A game camera of type T with an engine camera, at a position.
    template <class T = Kel::_Camera>
    T* MakeCamera(const std::string& name, Ostra::Vector3 position = {}, bool orthographic = false) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Ostra::Camera>()->SetOrthographic(orthographic);
        return object->AddComponent<T>();
    }

    // The drawn textures of this frame that are the given texture.
    static int CountDrawn(const std::shared_ptr<Ostra::Texture>& texture);
    static const Ostra::GUIDrawRecord* FindDrawn(const std::shared_ptr<Ostra::Texture>& texture);

    Kel::MainCamera* mainCamera = nullptr;
    Ostra::Camera* engineCamera = nullptr;
    std::shared_ptr<Ostra::Texture2D> black;
};

} // namespace KelTest
