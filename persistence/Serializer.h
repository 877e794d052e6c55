#pragma once

#include <string>

namespace Ostra {
class SceneObject;
}

namespace Kel {

class Paths;

// Helpers of save records: persistent identities of objects and the text form of routes.
class Serializer {
public:
    // The object's persistent identity, 0 for no object or one without an identity (warned of
    // when asked).
    static int GetConstantID(const Ostra::SceneObject* sceneObject, bool reportMissing = true);
    // Each node as its x, y and z joined by ":", the nodes joined by "|".
    static std::string CreatePathData(const Paths& path);
    // The route becomes a forward-only route in all three axes with the text's nodes (a part that
    // is not a number reads as 0).
    static Paths& RestorePathData(Paths& path, const std::string& pathData);
};

} // namespace Kel
