/*
 * Looks up blend shapes by index or name, and computes the bounding box afresh from the vertices
 * on each call.
 */
#include "platform/Mesh.h"

namespace Ostra {

std::string Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return "";
    return blendShapeNames[static_cast<std::size_t>(index)];
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapeNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds();
    // Starting at the first vertex keeps the origin out unless the vertices span it.
    Bounds b(vertices.front(), Vector3::zero());
    for (const Vector3& v : vertices)
        b.Encapsulate(v);
    return b;
}

} // namespace Ostra
