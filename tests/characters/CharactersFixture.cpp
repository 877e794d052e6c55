/*
 * Starts a 2D scene for the character tests and builds a polygon floor for them to walk on.
 * Start2D writes the settings before it loads the scene.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/NavigationMesh.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"

namespace KelTest {

void CharactersTest::Start2D(std::function<void()> build) {
    RegisterManagers();
    settings->cameraPerspective = Kel::CameraPerspective::TwoD;
    settings->movingTurning = Kel::MovingTurning::Ostra2D;
    Ostra::LayerMask::SetLayerName(8, "NavMesh");
    AddGameScene("Room", std::move(build));
    LoadAndRun("Room");
}

// Call this once a scene with a SceneSettings object exists, as the new mesh is assigned to it.
// The path count is set before the paths, which are then filled in by index. Evasion is off, so
// other characters don't affect routes.
Kel::NavigationMesh* CharactersTest::MakeFloor(const std::vector<Ostra::Path2D>& paths) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Floor");
    auto* polygon = object->AddComponent<Ostra::PolygonCollider2D>();
    polygon->SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        polygon->SetPath(static_cast<int>(i), paths[i]);
    polygon->SetIsTrigger(true);
    auto* mesh = object->AddComponent<Kel::NavigationMesh>();
    mesh->characterEvasion = Kel::CharacterEvasion::None;
    auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
    scene->navigationMethod = Kel::Kel_NavigationMethod::PolygonCollider;
    scene->navMesh = mesh;
    return mesh;
}

} // namespace KelTest
