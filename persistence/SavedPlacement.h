/*
 * Copies a position, rotation and scale into nine separate members of a record, and shows those
 * members to a field visitor one after another.
 */
#pragma once

#include "platform/Serializable.h"
#include "platform/Vector.h"

namespace Kel {

// Records that keep an object's placement as LocX..ScaleZ members, saved under those names in
// that order.
template <class Data>
void SetPlacement(Data& data, Ostra::Vector3 location, Ostra::Vector3 rotation, Ostra::Vector3 scale) {
    data.LocX = location.x;
    data.LocY = location.y;
    data.LocZ = location.z;
    data.RotX = rotation.x;
    data.RotY = rotation.y;
    data.RotZ = rotation.z;
    data.ScaleX = scale.x;
    data.ScaleY = scale.y;
    data.ScaleZ = scale.z;
}

// The record is taken non-const because a reading visitor stores into the same members that a
// writing one takes its values from.
template <class Data> void VisitPlacement(Ostra::FieldVisitor& visitor, Data& data) {
    visitor.Field("LocX", data.LocX);
    visitor.Field("LocY", data.LocY);
    visitor.Field("LocZ", data.LocZ);
    visitor.Field("RotX", data.RotX);
    visitor.Field("RotY", data.RotY);
    visitor.Field("RotZ", data.RotZ);
    visitor.Field("ScaleX", data.ScaleX);
    visitor.Field("ScaleY", data.ScaleY);
    visitor.Field("ScaleZ", data.ScaleZ);
}

} // namespace Kel
