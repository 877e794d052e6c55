/*
 * Works out which way a character's sprite faces, whether its frames are mirrored, and how the
 * sprite child is turned, scaled and sorted. PrepareSpriteChild turns the root's forward vector
 * into an angle, a direction suffix and a mirror flag, and UpdateSpriteChild then applies the flag
 * and a rotation to the child, so the two run in that order. Once UpdateFrameFlipping has swapped
 * a side, spriteDirection names the frames that are drawn and no longer the side the character
 * faces; flipFrames records that difference.
 */
#include "characters/Char.h"

#include "characters/AnimEngine.h"
#include "characters/FollowSortingMap.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Mathf.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

#include <cmath>

namespace Kel {

// Sprites

SpriteDirectionData& Char::spriteDirectionData() {
    // Built on demand from doDirections and doDiagonals. Once IsUpgraded is true, later changes to
    // those two flags are not picked up here.
    if (!_spriteDirectionData.IsUpgraded())
        _spriteDirectionData = SpriteDirectionData(doDirections, doDiagonals);
    return _spriteDirectionData;
}

std::string Char::GetSpriteDirectionSuffix(bool ignoreFrameFlipping) const {
    std::string suffix = spriteDirection;
    // Undoes the swap made by UpdateFrameFlipping: a stored "UR" with flipFrames set comes back as
    // "UL". The else keeps a letter that was just changed from being changed back.
    if (ignoreFrameFlipping && flipFrames) {
        if (const size_t at = suffix.find('L'); at != std::string::npos)
            suffix[at] = 'R';
        else if (const size_t r = suffix.find('R'); r != std::string::npos)
            suffix[r] = 'L';
    }
    return suffix;
}

std::string Char::GetSpriteDirection(bool ignoreFrameFlipping) const {
    return "_" + GetSpriteDirectionSuffix(ignoreFrameFlipping);
}

int Char::GetSpriteDirectionInt(bool ignoreFrameFlipping) const {
    const std::string suffix = GetSpriteDirectionSuffix(ignoreFrameFlipping);
    // The position in this table is the number returned, so the order matters to callers: "DR"
    // gives 5. A suffix that is not listed gives 0, the same as "D".
    static const char* const order[] = {"D", "L", "R", "U", "DL", "DR", "UL", "UR"};
    for (int i = 0; i < 8; ++i)
        if (suffix == order[i]) return i;
    return 0;
}

void Char::SetSpriteDirection(CharDirection direction) {
    // The lock makes PrepareSpriteChild keep this direction instead of deriving one from the
    // angle.
    lockDirection = true;
    switch (direction) {
    case CharDirection::Up:
        spriteDirection = "U";
        break;
    case CharDirection::Down:
        spriteDirection = "D";
        break;
    case CharDirection::Left:
        spriteDirection = "L";
        break;
    case CharDirection::Right:
        spriteDirection = "R";
        break;
    case CharDirection::UpLeft:
        spriteDirection = "UL";
        break;
    case CharDirection::DownLeft:
        spriteDirection = "DL";
        break;
    case CharDirection::UpRight:
        spriteDirection = "UR";
        break;
    case CharDirection::DownRight:
        spriteDirection = "DR";
        break;
    }
    // Passing true gets past the lock set above. With LeftMirrorsRight, Left becomes "R" with
    // flipFrames on.
    UpdateFrameFlipping(true);
}

std::string Char::GetSpriteDirectionToSave() const {
    // The whole direction is kept: only the mirrored side changes back.
    std::string saved = spriteDirection;
    // With LeftMirrorsRight, a locked "UR" that is drawn flipped is saved as "UL". An unlocked
    // direction is returned as stored.
    if (lockDirection && flipFrames) {
        if (frameFlipping == Kel_2DFrameFlipping::LeftMirrorsRight) {
            if (const size_t at = saved.find('R'); at != std::string::npos) saved[at] = 'L';
        } else if (frameFlipping == Kel_2DFrameFlipping::RightMirrorsLeft) {
            if (const size_t at = saved.find('L'); at != std::string::npos) saved[at] = 'R';
        }
    }
    return saved;
}

void Char::UpdateFrameFlipping(bool ignoreLockDirectionOption) {
    // A second pass over a suffix already swapped would find no side left to swap and clear
    // flipFrames. A locked direction is therefore skipped unless the caller has just written a
    // fresh one.
    if (lockDirection && !ignoreLockDirectionOption) return;
    if (!spriteDirectionData().HasDirections()) return;
    if (frameFlipping == Kel_2DFrameFlipping::LeftMirrorsRight &&
        spriteDirection.find('L') != std::string::npos) {
        spriteDirection[spriteDirection.find('L')] = 'R';
        flipFrames = true;
    } else if (frameFlipping == Kel_2DFrameFlipping::RightMirrorsLeft &&
               spriteDirection.find('R') != std::string::npos) {
        spriteDirection[spriteDirection.find('R')] = 'L';
        flipFrames = true;
    } else {
        flipFrames = false;
    }
}

// Rounds to the middle of a band, and an angle exactly on an edge falls into the lower band. With
// ninety degree steps 300 gives 270, while anything above 315 gives 360 rather than 0.
float Char::FlattenSpriteAngle(float angle, AngleSnapping snapping) {
    switch (snapping) {
    case AngleSnapping::NinetyDegrees:
        if (angle > 315.0f) return 360.0f;
        if (angle > 225.0f) return 270.0f;
        if (angle > 135.0f) return 180.0f;
        if (angle > 45.0f) return 90.0f;
        return 0.0f;
    case AngleSnapping::FortyFiveDegrees:
        // The edges run 337.5, 292.5 and so on down to 22.5. An angle of 100 first exceeds 67.5
        // and becomes 90.
        for (float edge = 337.5f; edge > 0.0f; edge -= 45.0f)
            if (angle > edge) return edge + 22.5f;
        return 0.0f;
    case AngleSnapping::None:
        break;
    }
    return angle;
}

void Char::SetSorting(int order) {
    // The follower comes first because it also locks itself; an order written straight to the
    // renderer would be overwritten by its next update.
    if (FollowSortingMap* follower = followSortingMap.Get()) {
        follower->LockSortingOrder(order);
    } else if (auto* renderer = GetComponentInChildren<Ostra::Renderer>(true)) {
        renderer->sortingOrder = order;
    }
}

void Char::SetSorting(const std::string& layer) {
    if (FollowSortingMap* follower = followSortingMap.Get()) {
        follower->LockSortingLayer(layer);
    } else if (auto* renderer = GetComponentInChildren<Ostra::Renderer>(true)) {
        renderer->SetSortingLayerName(layer);
    }
}

void Char::ReleaseSorting() {
    // Only the lock is lifted. The follower writes its own values again on its next update, but
    // without a follower the last order or layer stays.
    if (FollowSortingMap* follower = followSortingMap.Get()) follower->lockSorting = false;
}

void Char::InitSpriteChild() {
    GetAnimEngine();
    PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
    UpdateSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
}

void Char::PrepareSpriteChild(bool isTopDown, bool is2D) {
    Ostra::Vector3 referenceForward = Ostra::Vector3::forward();
    Ostra::Vector3 referenceRight = Ostra::Vector3::right();
    // Only a 3D scene measures the facing against the camera; top-down and 2D scenes use the world
    // axes.
    if (!isTopDown && !is2D)
        if (const Ostra::Transform* camera = KickStarter::CameraMainTransform()) {
            referenceForward = camera->forward();
            referenceRight = camera->right();
        }
    const Ostra::Vector3 f = TransformForward().normalized();
    const float a = Ostra::Vector3::Dot(referenceForward.normalized(), f);
    const float b = Ostra::Vector3::Dot(referenceRight.normalized(), f);
    float angle;
    // Handled apart because the division below needs a nonzero a. Facing exactly right gives 270,
    // exactly left 90.
    if (a == 0.0f) {
        angle = b < 0.0f ? 90.0f : 270.0f;
    } else {
        // The arctangent covers only half a turn, so the signs of a and b pick the half. Facing
        // the viewer (a = -1, b = 0) gives 0, facing away (a = 1, b = 0) gives 180, and a = -1
        // with b = 1 gives -45 + 360 = 315.
        angle = std::atan(b / a) * 180.0f / Ostra::Mathf::PI;
        if (a > 0.0f)
            angle += 180.0f;
        else if (b > 0.0f)
            angle += 360.0f;
    }
    if (Ostra::Mathf::Approximately(angle, 360.0f)) angle = 0.0f;
    spriteAngle = angle;

    // A custom animation that must not be flipped also keeps the direction it had.
    if (charState == CharState::Custom && !flipCustomAnims) {
        flipFrames = false;
    } else {
        if (!lockDirection) spriteDirection = spriteDirectionData().GetDirectionalSuffix(spriteAngle);
        UpdateFrameFlipping(false);
    }
    // Snapping comes last, so the suffix above is chosen from the exact angle.
    if (angleSnapping != AngleSnapping::None) spriteAngle = FlattenSpriteAngle(spriteAngle, angleSnapping);
}

void Char::UpdateSpriteChild(bool isTopDown, bool is2D) {
    Ostra::Transform* child = spriteChild.Get();
    if (child == nullptr) return;
    if (frameFlipping != Kel_2DFrameFlipping::None) {
        Ostra::Vector3 scale = child->localScale();
        // The sign is changed only when it disagrees with flipFrames, so repeated calls do not
        // flip the sprite back and forth.
        if ((flipFrames && scale.x > 0.0f) || (!flipFrames && scale.x < 0.0f)) {
            scale.x = -scale.x;
            child->SetLocalScale(scale);
        }
    }
    const Ostra::Vector3 local = child->localEulerAngles();
    if (isTopDown) {
        if (animEngine && !animEngine->isSpriteBased) {
            child->SetRotation(TransformRotation());
            // A model takes the root's rotation and is then tipped a quarter turn about the root's
            // position; a sprite is simply laid flat, keeping its own z angle.
            child->RotateAround(transform().position(), Ostra::Vector3::right(), 90.0f);
        } else {
            child->SetRotation(Ostra::Quaternion::Euler(90.0f, 0.0f, local.z));
        }
    } else if (is2D) {
        child->SetRotation(Ostra::Quaternion::Euler(0.0f, 0.0f, local.z));
    } else if (const Ostra::Transform* camera = KickStarter::CameraMainTransform()) {
        switch (rotateSprite3D) {
        case RotateSprite3D::CameraFacingDirection:
            // Follows only the camera's turn about the vertical axis; the sprite's own x and z
            // tilt are kept.
            child->SetRotation(Ostra::Quaternion::Euler(local.x, camera->eulerAngles().y, local.z));
            break;
        case RotateSprite3D::RelativePositionToCamera:
            child->SetForward((transform().position() - camera->position()).normalized());
            break;
        case RotateSprite3D::FullCameraRotation:
            child->SetRotation(Ostra::Quaternion::Euler(camera->eulerAngles()));
            break;
        }
    }
}

void Char::UpdateScale() {
    FollowSortingMap* follower = followSortingMap.Get();
    if (follower == nullptr) return;
    if (!lockScale) spriteScale = follower->GetLocalScale();
    // GetLocalScale returns 0 when the map does not scale, and the transform is then left alone.
    // Scaling starts from originalScale, so the factor does not build up over repeated calls.
    if (spriteScale > 0.0f) transform().SetLocalScale(originalScale * spriteScale);
    // A locked scale also stands in for the map's speed factor.
    sortingMapScale = lockScale ? spriteScale : follower->GetLocalSpeed();
}

} // namespace Kel
