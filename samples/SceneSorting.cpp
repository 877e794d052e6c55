/*
 * Creates a sorting map and stores it in the engine's SceneSettings; an engine without that
 * component gets none.
 */
#include "samples/SceneSorting.h"

#include "characters/SortingMap.h"
#include "core/SceneSettings.h"
#include "platform/SceneObject.h"

namespace Samples {

void AddSortingMap(Ostra::SceneObject& engine) {
    if (auto* scene = engine.GetComponent<Kel::SceneSettings>())
        scene->sortingMap = Ostra::SceneObject::Create("SortingMap")->AddComponent<Kel::SortingMap>();
}

} // namespace Samples
