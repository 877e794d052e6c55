#pragma once

#include "persistence/SingleLevelData.h"
#include "platform/Serializable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kel {

using LevelDataList = std::vector<Ostra::RecordPtr<SingleLevelData>>;

// Turns records into save text and back. Readers give nothing for a text that does not hold a
// record of the expected class; they never throw.
class iFileFormatHandler {
public:
    virtual ~iFileFormatHandler() = default;

    // The method name that prefixes a main half.
    virtual std::string GetSaveMethod() const = 0;
    virtual std::string GetSaveExtension() const = 0;
    virtual std::string SerializeObject(const Ostra::Record& dataObject) = 0;
    virtual std::unique_ptr<Ostra::Record> DeserializeObject(std::string_view className,
                                                             std::string_view dataString) = 0;
    virtual std::string SerializeAllRoomData(const LevelDataList& dataObjects) = 0;
    virtual std::optional<LevelDataList> DeserializeAllRoomData(std::string_view dataString) = 0;
    // A remembered component's record, nested in a scene record.
    virtual std::unique_ptr<Ostra::Record> LoadScriptData(std::string_view className,
                                                          std::string_view dataString) = 0;
};

// The binary object graph (MS-NRBF) as Base64 text.
class FileFormatHandler_Binary : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "Binary"; }
    std::string GetSaveExtension() const override { return ".save"; }
    std::string SerializeObject(const Ostra::Record& dataObject) override;
    std::unique_ptr<Ostra::Record> DeserializeObject(std::string_view className,
                                                     std::string_view dataString) override;
    std::string SerializeAllRoomData(const LevelDataList& dataObjects) override;
    std::optional<LevelDataList> DeserializeAllRoomData(std::string_view dataString) override;
    std::unique_ptr<Ostra::Record> LoadScriptData(std::string_view className,
                                                  std::string_view dataString) override;
};

// Records as the engine's JSON, whose kind is told by their member names: a text is read as a record
// only when each of its names is one of the record's. Scene records are joined by "|ROOMDELIMITER|".
// The text never holds "|", "*", "<" or "xml version", which the save text's dividers and the XML
// test look for: those characters are written as JSON escapes.
class FileFormatHandler_Json : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "Json"; }
    std::string GetSaveExtension() const override { return ".savj"; }
    std::string SerializeObject(const Ostra::Record& dataObject) override;
    // Asked for a remembered component's record of no particular kind, gives the kind whose
    // member names the text holds.
    std::unique_ptr<Ostra::Record> DeserializeObject(std::string_view className,
                                                     std::string_view dataString) override;
    std::string SerializeAllRoomData(const LevelDataList& dataObjects) override;
    std::optional<LevelDataList> DeserializeAllRoomData(std::string_view dataString) override;
    std::unique_ptr<Ostra::Record> LoadScriptData(std::string_view className,
                                                  std::string_view dataString) override;
};

// Records as XML; read only from texts that hold an XML declaration and the record's closing tag.
// Scene records are joined by "|ROOMDELIMITER|".
class FileFormatHandler_Xml : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "XML"; }
    std::string GetSaveExtension() const override { return ".savx"; }
    std::string SerializeObject(const Ostra::Record& dataObject) override;
    std::unique_ptr<Ostra::Record> DeserializeObject(std::string_view className,
                                                     std::string_view dataString) override;
    std::string SerializeAllRoomData(const LevelDataList& dataObjects) override;
    std::optional<LevelDataList> DeserializeAllRoomData(std::string_view dataString) override;
    std::unique_ptr<Ostra::Record> LoadScriptData(std::string_view className,
                                                  std::string_view dataString) override;
};

} // namespace Kel
