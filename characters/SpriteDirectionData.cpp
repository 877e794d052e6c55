/*
 * Turns eight direction flags into a list of angle sectors and picks the sprite suffix for a given
 * angle from it. Both constructors here and SetDirections end in CalcDirections, which rebuilds
 * the list; GetDirectionalSuffix reads that list alone. Code that writes the public flags or the
 * mode directly must therefore call CalcDirections before the next lookup. Saved text holds the
 * flags only, and loading passes them through SetDirections, which works out the mode again.
 */
#include "characters/SpriteDirectionData.h"

namespace Kel {

SpriteDirectionData::SpriteDirectionData(bool doDirections, bool doDiagonals)
    : directions(!doDirections ? Directions::None
                 : doDiagonals ? Directions::Eight
                               : Directions::Four),
      isUpgraded(true) {
    CalcDirections();
}

// Rebuilds the sectors from the copied mode and flags, and marks the copy as upgraded even if the
// source was not. The defaulted assignment differs: it copies the list and the mark as they are.
SpriteDirectionData::SpriteDirectionData(const SpriteDirectionData& other)
    : directions(other.directions), down(other.down), left(other.left), right(other.right), up(other.up),
      downLeft(other.downLeft), upLeft(other.upLeft), upRight(other.upRight), downRight(other.downRight),
      isUpgraded(true) {
    CalcDirections();
}

void SpriteDirectionData::CalcDirections() {
    switch (directions) {
    case Directions::Eight:
        down = left = right = up = downLeft = upLeft = upRight = downRight = true;
        break;
    case Directions::Four:
        down = left = right = up = true;
        downLeft = upLeft = upRight = downRight = false;
        break;
    case Directions::None:
        down = left = right = up = downLeft = upLeft = upRight = downRight = false;
        spriteDirections.clear();
        return;
    // Custom keeps the flags as set; the other modes overwrite them.
    case Directions::Custom:
        break;
    }

    // The rows must stay in rising angle order, since each sector's end is found from the row that
    // follows it.
    const struct {
        bool on;
        const char* suffix;
        float angle;
    } table[] = {{down, "D", 0.0f}, {downLeft, "DL", 45.0f}, {left, "L", 90.0f},   {upLeft, "UL", 135.0f},
                 {up, "U", 180.0f}, {upRight, "UR", 225.0f}, {right, "R", 270.0f}, {downRight, "DR", 315.0f}};
    spriteDirections.clear();
    for (const auto& entry : table)
        if (entry.on) spriteDirections.push_back({entry.suffix, entry.angle, 0.0f});
    // A single direction has no neighbour to share a border with; the lookup returns it without
    // reading maxAngle.
    if (spriteDirections.size() < 2) return;
    for (size_t i = 0; i < spriteDirections.size(); ++i) {
        const float angle = spriteDirections[i].angle;
        // Each sector ends halfway to the next enabled direction, and the last one pairs with the
        // first across 360. With four directions, right (270) meets down (0, taken as 360) and
        // ends at 315.
        float next = spriteDirections[(i + 1) % spriteDirections.size()].angle;
        if (next < angle) next += 360.0f;
        float mid = (angle + next) / 2.0f;
        if (mid > 360.0f) mid -= 360.0f;
        spriteDirections[i].maxAngle = mid;
    }
}

void SpriteDirectionData::SetDirections(bool down_, bool left_, bool right_, bool up_, bool downLeft_,
                                        bool upLeft_, bool upRight_, bool downRight_) {
    down = down_;
    left = left_;
    right = right_;
    up = up_;
    downLeft = downLeft_;
    upLeft = upLeft_;
    upRight = upRight_;
    downRight = downRight_;
    // Four and Eight make CalcDirections overwrite the flags, so they are chosen only when the
    // flags already match exactly. All four straight ones plus downLeft give Custom.
    const bool anyDiagonal = downLeft || upLeft || upRight || downRight;
    const bool allDiagonals = downLeft && upLeft && upRight && downRight;
    const bool allStraight = down && left && right && up;
    if (!anyDiagonal && !down && !left && !right && !up)
        directions = Directions::None;
    else if (allStraight && !anyDiagonal)
        directions = Directions::Four;
    else if (allStraight && allDiagonals)
        directions = Directions::Eight;
    else
        directions = Directions::Custom;
    CalcDirections();
}

std::string SpriteDirectionData::GetDirectionalSuffix(float angle) const {
    const auto& e = spriteDirections;
    if (e.empty()) return "";
    // One turn at most is added or taken, so the angle should lie between -360 and 720; -45
    // becomes 315.
    if (angle > 360.0f)
        angle -= 360.0f;
    else if (angle < 0.0f)
        angle += 360.0f;
    if (e.size() == 1) return e[0].suffix;

    const size_t n = e.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // A smaller end than the one before means that the sector wraps past 360. With only up and
        // right, the ends are 225 and 45, so 30 belongs to right.
        if (e[i + 1].maxAngle < e[i].maxAngle && angle < e[i + 1].maxAngle) return e[i + 1].suffix;
        if (e[i].maxAngle < angle) continue;
        return e[i].suffix;
    }
    // Past the last end, the angle falls to the first sector again: with four directions, 330
    // exceeds 315 and gives "D".
    if (e[n - 1].maxAngle < angle && e[0].maxAngle + 180.0f < angle) return e[0].suffix;
    return e[n - 1].suffix;
}

std::string SpriteDirectionData::SaveData() const {
    std::string data;
    // LoadData reads the flags by position, so this order is part of the saved format. "11110000"
    // loads as Four.
    for (bool flag : {down, left, right, up, downLeft, upLeft, upRight, downRight})
        data += flag ? '1' : '0';
    return data;
}

void SpriteDirectionData::LoadData(const std::string& data) {
    if (data.size() != 8) return;
    isUpgraded = true;
    SetDirections(data[0] == '1', data[1] == '1', data[2] == '1', data[3] == '1', data[4] == '1',
                  data[5] == '1', data[6] == '1', data[7] == '1');
}

} // namespace Kel
