#include "persistence/Serializer.h"

#include "characters/Paths.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"

namespace Kel {

int Serializer::GetConstantID(const Ostra::SceneObject* sceneObject, bool reportMissing) {
    if (sceneObject == nullptr) return 0;
    const ConstantID* identity = sceneObject->GetComponent<ConstantID>();
    if (identity != nullptr && identity->constantID != 0) return identity->constantID;
    if (reportMissing) {
        if (identity == nullptr)
            KelDebug::LogWarning(
                "SceneObject " + sceneObject->name() +
                    " was not saved because it does not have a 'Constant ID' script - please "
                    "exit Play mode and attach one to it.",
                sceneObject);
        else
            KelDebug::LogWarning("SceneObject " + sceneObject->name() +
                                     " was not saved because it does not have a Constant ID number.",
                                 sceneObject);
    }
    return 0;
}

std::string Serializer::CreatePathData(const Paths& path) {
    std::string text;
    for (std::size_t i = 0; i < path.nodes.size(); ++i) {
        const Ostra::Vector3& node = path.nodes[i];
        if (i > 0) text += "|";
        text += Ostra::StringUtil::FloatToString(node.x) + ":" + Ostra::StringUtil::FloatToString(node.y) +
                ":" + Ostra::StringUtil::FloatToString(node.z);
    }
    return text;
}

Paths& Serializer::RestorePathData(Paths& path, const std::string& pathData) {
    path.pathType = Kel_PathType::ForwardOnly;
    path.affectY = true;
    path.nodePause = 0.0f;
    path.nodes.clear();
    if (pathData.empty()) return path;
    for (const std::string& node : Ostra::StringUtil::Split(pathData, "|")) {
        const std::vector<std::string> parts = Ostra::StringUtil::Split(node, ":");
        const auto part = [&parts](std::size_t i) {
            return i < parts.size() ? Ostra::StringUtil::ParseFloat(parts[i], 0.0f) : 0.0f;
        };
        path.nodes.emplace_back(part(0), part(1), part(2));
    }
    return path;
}

} // namespace Kel
