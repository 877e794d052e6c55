#include "persistence/FileFormatHandler.h"

#include "platform/Nrbf.h"
#include "platform/StringUtil.h"
#include "platform/XmlSerializer.h"

namespace Kel {

namespace {

constexpr std::string_view roomDelimiter = "|ROOMDELIMITER|";

std::unique_ptr<Ostra::Record> OfClass(std::unique_ptr<Ostra::Record> record, std::string_view className) {
    if (record && record->ClassName() != className) return nullptr;
    return record;
}

} // namespace

std::string FileFormatHandler_Binary::SerializeObject(const Ostra::Record& dataObject) {
    return Ostra::BinaryFormatter::SerializeToBase64(dataObject);
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Binary::DeserializeObject(std::string_view className,
                                                                           std::string_view dataString) {
    if (dataString.empty()) return nullptr;
    return OfClass(Ostra::BinaryFormatter::DeserializeFromBase64(dataString), className);
}

std::string FileFormatHandler_Binary::SerializeAllRoomData(const LevelDataList& dataObjects) {
    Ostra::NullableList<Ostra::RecordPtr<SingleLevelData>> list(dataObjects);
    return Ostra::BinaryFormatter::SerializeListToBase64(Ostra::RecordListRef(list));
}

std::optional<LevelDataList> FileFormatHandler_Binary::DeserializeAllRoomData(std::string_view dataString) {
    Ostra::NullableList<Ostra::RecordPtr<SingleLevelData>> list;
    if (!Ostra::BinaryFormatter::DeserializeListFromBase64(dataString, Ostra::RecordListRef(list)) || !list)
        return std::nullopt;
    return std::move(*list);
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Binary::LoadScriptData(std::string_view className,
                                                                        std::string_view dataString) {
    return DeserializeObject(className, dataString);
}

std::string FileFormatHandler_Xml::SerializeObject(const Ostra::Record& dataObject) {
    return Ostra::XmlSerializer::Serialize(dataObject);
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Xml::DeserializeObject(std::string_view className,
                                                                        std::string_view dataString) {
    const bool hasDeclaration = dataString.find("<?xml") != std::string_view::npos ||
                                dataString.find("xml version") != std::string_view::npos;
    const std::string_view shortName = className.substr(className.rfind('.') + 1);
    if (!hasDeclaration || dataString.find("</" + std::string(shortName) + ">") == std::string_view::npos)
        return nullptr;
    return Ostra::XmlSerializer::Deserialize(className, dataString);
}

std::string FileFormatHandler_Xml::SerializeAllRoomData(const LevelDataList& dataObjects) {
    std::string text;
    for (const auto& levelData : dataObjects) {
        if (!levelData) continue;
        if (!text.empty()) text += roomDelimiter;
        text += SerializeObject(*levelData);
    }
    return text;
}

std::optional<LevelDataList> FileFormatHandler_Xml::DeserializeAllRoomData(std::string_view dataString) {
    LevelDataList list;
    if (dataString.empty()) return list;
    for (const std::string& part :
         Ostra::StringUtil::Split(std::string(dataString), std::string(roomDelimiter))) {
        auto record = DeserializeObject(SingleLevelData::recordClassName, part);
        if (!record) return std::nullopt;
        list.push_back(std::shared_ptr<SingleLevelData>(static_cast<SingleLevelData*>(record.release())));
    }
    return list;
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Xml::LoadScriptData(std::string_view className,
                                                                     std::string_view dataString) {
    return DeserializeObject(className, dataString);
}

} // namespace Kel
