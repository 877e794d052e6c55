#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Vector.h"

namespace Zarnet_Varrows {

// The axes a drag moves the camera along.
enum class DragAxes { XY = 0, X = 1, Y = 2 };

// The main camera, dragged by the first touch and kept inside an area.
class CameraControls : public Ostra::ScriptBehaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    float dragSpeed = 10.0f;
    Ostra::Vector2 sizeX{-15.0f, -10.0f}; // lower-left corner of the area
    Ostra::Vector2 sizeY{15.0f, 10.0f};   // upper-right corner of the area
    DragAxes dragAxes = DragAxes::XY;
    // Its size as the scene sets it is the area's size; Start moves its corners to sizeX, sizeY.
    Ostra::Bounds bounds;
    Ostra::Vector3 defaultPosition;
    Ostra::Vector3 touchPos;
    Ostra::Vector3 moveDir;
    float mapX = 0.0f;
    float mapY = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float vertExtent = 0.0f;
    float horzExtent = 0.0f;
};

} // namespace Zarnet_Varrows
