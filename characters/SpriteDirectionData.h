#pragma once

#include <string>
#include <vector>

namespace Kel {

// The facing directions a 2D character has sprites for, as angle sectors. Angles are in degrees:
// 0 faces the camera, 90 left, 180 away, 270 right.
class SpriteDirectionData {
public:
    enum class Directions { None = 0, Four = 1, Eight = 2, Custom = 3 };

    struct SpriteDirection {
        std::string suffix;
        float angle = 0.0f;
        // The upper end of the sector; 0 until computed.
        float maxAngle = 0.0f;
    };

    // An old record, not yet filled by a constructor or by loading.
    SpriteDirectionData() = default;
    SpriteDirectionData(bool doDirections, bool doDiagonals);
    SpriteDirectionData(const SpriteDirectionData& spriteDirectionData);
    SpriteDirectionData& operator=(const SpriteDirectionData&) = default;

    void CalcDirections();
    void SetDirections(bool down, bool left, bool right, bool up, bool downLeft, bool upLeft, bool upRight,
                       bool downRight);
    bool HasDirections() const { return !spriteDirections.empty(); }
    std::string GetDirectionalSuffix(float angle) const;

    // Eight "1"/"0" characters in the order D, L, R, U, DL, UL, UR, DR.
    std::string SaveData() const;
    // A text of any other length is ignored.
    void LoadData(const std::string& data);

    bool IsUpgraded() const { return isUpgraded; }
    const std::vector<SpriteDirection>& SpriteDirections() const { return spriteDirections; }

    Directions directions = Directions::Four;
    bool down = true;
    bool left = true;
    bool right = true;
    bool up = true;
    bool downLeft = false;
    bool upLeft = false;
    bool upRight = false;
    bool downRight = false;

private:
    std::vector<SpriteDirection> spriteDirections;
    bool isUpgraded = false;
};

} // namespace Kel
