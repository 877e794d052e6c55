#pragma once

#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <memory>

namespace Kel {

class MainCamera;
class _Camera;

// A snapshot of a camera state, taken from a game camera or the main camera. Transitions,
// timeline blends and saving mix and apply these; they are shared, because a mix at either end
// is one of its two states itself.
class GameCameraData : public std::enable_shared_from_this<GameCameraData> {
public:
    GameCameraData() = default;
    explicit GameCameraData(MainCamera& mainCamera);
    explicit GameCameraData(_Camera& camera);

    // This state at weight 0 or less, the other at 1 or more, else a new state between them.
    std::shared_ptr<GameCameraData> CreateMix(const std::shared_ptr<GameCameraData>& otherData,
                                              float otherDataWeight, bool slerpRotation);
    // The same as a value, for the states a camera renews every frame.
    GameCameraData Mix(const GameCameraData& otherData, float otherDataWeight, bool slerpRotation) const;

    Ostra::Vector3 position;
    Ostra::Quaternion rotation = Ostra::Quaternion::identity();
    bool isOrthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float focalDistance = 10.0f;
    // From a 2D camera, which pans by shifting the lens.
    bool is2D = false;
    Ostra::Vector2 perspectiveOffset;
    bool usePhysicalProperties = false;
    Ostra::Vector2 sensorSize{36.0f, 24.0f};
    Ostra::Vector2 lensShift;
};

} // namespace Kel
