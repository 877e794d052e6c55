#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// Geometry shared by mesh colliders and (skinned) mesh renderers.
class Mesh : public Object {
public:
    using Object::Object;
    std::string_view TypeName() const override { return "Ostra.Mesh"; }

    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
    std::vector<Vector2> uv;    // one per vertex, or empty
    std::vector<std::string> blendShapeNames;

    int blendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
    std::string GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(std::string_view name) const; // -1 when absent
    Bounds bounds() const;
};

} // namespace Ostra
