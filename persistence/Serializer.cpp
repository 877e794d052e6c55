/*
 * Turns records into text and back through a format handler, looks up constant IDs and packs path
 * nodes into a string. Writing can put the format's method name in front of the text, and the
 * reading functions strip it before the handler parses the rest. Nothing is kept between calls:
 * when no handler is passed, SaveSystem is asked for one each time. Text therefore has to be read
 * under the format that wrote it, unless DeserializeObject recognises it as XML.
 */
#include "persistence/Serializer.h"

#include "characters/Paths.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveSystem.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"

namespace Kel {

namespace {

// Searches the whole text rather than its start, so a method name in front does not hide the
// declaration.
bool LooksLikeXml(std::string_view text) {
    return text.find("<?xml") != std::string_view::npos || text.find("xml version") != std::string_view::npos;
}

// Returns a view into the caller's text, valid only as long as that text is. Text without the
// prefix comes back unchanged, so records written with or without it can both be read.
std::string_view WithoutMethodName(std::string_view text, const iFileFormatHandler& format) {
    const std::string method = format.GetSaveMethod();
    if (Ostra::StringUtil::StartsWith(text, method)) text.remove_prefix(method.size());
    return text;
}

} // namespace

std::string Serializer::SerializeObject(const Ostra::Record& dataObject, bool addMethodName,
                                        iFileFormatHandler* fileFormatHandler) {
    // Keeps the fetched handler alive until the return, because fileFormatHandler is only a raw
    // pointer to it.
    std::shared_ptr<iFileFormatHandler> saveFormat;
    if (fileFormatHandler == nullptr) {
        saveFormat = SaveSystem::FileFormatHandler();
        fileFormatHandler = saveFormat.get();
    }
    std::string text = fileFormatHandler->SerializeObject(dataObject);
    // An empty result stays empty; with a method name added, the empty check in DeserializeObject
    // would no longer catch it.
    if (text.empty() || !addMethodName) return text;
    return fileFormatHandler->GetSaveMethod() + text;
}

std::unique_ptr<Ostra::Record> Serializer::DeserializeObject(std::string_view className,
                                                             std::string_view dataString,
                                                             iFileFormatHandler* fileFormatHandler) {
    if (dataString.empty()) return nullptr;
    std::shared_ptr<iFileFormatHandler> chosen;
    // This test comes first and overrides even a handler the caller passed. The method name is
    // stripped only after the choice, since it has to be the chosen handler's own.
    if (LooksLikeXml(dataString)) {
        chosen = std::make_shared<FileFormatHandler_Xml>();
        fileFormatHandler = chosen.get();
    } else if (fileFormatHandler == nullptr) {
        chosen = SaveSystem::FileFormatHandler();
        fileFormatHandler = chosen.get();
    }
    return fileFormatHandler->DeserializeObject(className, WithoutMethodName(dataString, *fileFormatHandler));
}

std::string Serializer::SaveScriptData(const Ostra::Record& dataObject) {
    return SerializeObject(dataObject, false);
}

// Uses the current save format without the XML test or the early return for empty text that
// DeserializeObject has.
std::unique_ptr<Ostra::Record> Serializer::LoadScriptData(std::string_view className,
                                                          std::string_view dataString) {
    const auto format = SaveSystem::FileFormatHandler();
    return format->LoadScriptData(className, WithoutMethodName(dataString, *format));
}

std::unique_ptr<OptionsData> Serializer::DeserializeOptionsData(std::string_view dataString) {
    const auto optionsFormat = SaveSystem::OptionsFileFormatHandler();
    const std::string method = optionsFormat->GetSaveMethod();
    if (Ostra::StringUtil::StartsWith(dataString, method)) {
        dataString.remove_prefix(method.size());
        return DeserializeObject<OptionsData>(dataString);
    }
    // The options format's own name was tested above, so a match here marks text of another
    // format, which is not parsed. Text with no known name in front goes on to be read as it is.
    for (std::string_view other : {"XML", "Json", "Binary"})
        if (Ostra::StringUtil::StartsWith(dataString, other)) return std::make_unique<OptionsData>();
    return DeserializeObject<OptionsData>(dataString);
}

int Serializer::GetConstantID(const Ostra::SceneObject* sceneObject, bool reportMissing) {
    if (sceneObject == nullptr) return 0;
    const ConstantID* constantID = sceneObject->GetComponent<ConstantID>();
    // A component whose number is still 0 counts as having no ID and gets its own warning below.
    if (constantID != nullptr && constantID->constantID != 0) return constantID->constantID;
    if (reportMissing) {
        KelDebug::LogWarning(constantID == nullptr
                                 ? "SceneObject " + sceneObject->name() +
                                       " was not saved because it does not have a 'Constant ID' script - "
                                       "please exit Play mode "
                                       "and attach one to it."
                                 : "SceneObject " + sceneObject->name() +
                                       " was not saved because it does not have a Constant ID number.",
                             sceneObject);
    }
    return 0;
}

int Serializer::GetConstantID(const Ostra::Transform* transform) {
    return transform != nullptr ? GetConstantID(&transform->sceneObject(), true) : 0;
}

ConstantID* Serializer::returnConstantID(int constantID) {
    return ConstantID::GetComponent(constantID);
}

// Nodes (1, 2, 3) and (4, 5, 6) become two pieces in path order. The path type, pause and vertical
// setting are not written, so RestorePathData gives them fixed values.
std::string Serializer::CreatePathData(const Paths& path) {
    std::vector<std::string> nodes;
    for (const Ostra::Vector3& node : path.nodes)
        nodes.push_back(Ostra::StringUtil::FloatToString(node.x) + ":" +
                        Ostra::StringUtil::FloatToString(node.y) + ":" +
                        Ostra::StringUtil::FloatToString(node.z));
    return Ostra::StringUtil::Join(nodes, "|");
}

Paths* Serializer::RestorePathData(Paths* path, const Ostra::NullableString& pathData) {
    // Returns before the path is touched, so absent text keeps the old nodes while empty text
    // clears them.
    if (!pathData || path == nullptr) return nullptr;
    path->pathType = Kel_PathType::ForwardOnly;
    path->affectY = true;
    path->nodePause = 0.0f;
    path->nodes.clear();
    // Without this return, an empty piece from the split would become a node at the origin.
    if (pathData->empty()) return path;
    for (const std::string& node : Ostra::StringUtil::Split(*pathData, "|")) {
        const std::vector<std::string> xyz = Ostra::StringUtil::Split(node, ":");
        // Missing coordinates read as 0, so "1:2" gives (1, 2, 0); parts after the third are
        // ignored.
        auto at = [&](size_t i) {
            return i < xyz.size() ? Ostra::StringUtil::ParseFloat(xyz[i], 0.0f) : 0.0f;
        };
        path->nodes.emplace_back(at(0), at(1), at(2));
    }
    return path;
}

} // namespace Kel
