/*
 * Marks its object to outlive scene loads, then destroys it if another Sound exists.
 */
#include "game/Sound.h"

#include "platform/SceneObject.h"

void Sound::Awake() {
    Ostra::DontDestroyOnLoad(&sceneObject());
    if (Ostra::FindObjectsOfType<Sound>().size() > 1) Ostra::Destroy(&sceneObject());
}
