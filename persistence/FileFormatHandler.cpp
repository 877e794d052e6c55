/*
 * Turns records and lists of room data into text and back, as base64 binary, XML or JSON. The
 * binary handler writes a room list as one piece, while the other two write each room as its own
 * text and join them with a divider. Reading reports failure as a null record or an empty
 * optional. JSON text is matched to a class by its member names, which also lets a request for the
 * remembered base kind yield a more specific one.
 */
#include "persistence/FileFormatHandler.h"

#include "persistence/MoveableData.h"
#include "persistence/NPCData.h"
#include "persistence/Remember.h"
#include "persistence/RememberCharacters.h"
#include "persistence/RememberMedia.h"
#include "persistence/RememberSwitches.h"
#include "platform/JsonUtility.h"
#include "platform/Nrbf.h"
#include "platform/StringUtil.h"
#include "platform/XmlSerializer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <set>

namespace Kel {

namespace {

constexpr std::string_view roomDelimiter = "|ROOMDELIMITER|";

// Passes a null record through and drops one whose class name isn't exactly the one asked for, so
// a record of another class never reaches the caller.
std::unique_ptr<Ostra::Record> OfClass(std::unique_ptr<Ostra::Record> record, std::string_view className) {
    if (record && record->ClassName() != className) return nullptr;
    return record;
}

// Scene records one after another, each as its own text.
std::string JoinRooms(iFileFormatHandler& format, const LevelDataList& dataObjects) {
    std::string text;
    for (const auto& levelData : dataObjects) {
        if (!levelData) continue;
        // Tests the text and not the index, so skipped null entries leave no stray divider. A list
        // of A, null, B is written as A, divider, B and reads back as two rooms.
        if (!text.empty()) text += roomDelimiter;
        text += format.SerializeObject(*levelData);
    }
    return text;
}

// Nothing when any one of them cannot be read.
std::optional<LevelDataList> SplitRooms(iFileFormatHandler& format, std::string_view dataString) {
    LevelDataList list;
    // JoinRooms gives empty text for an empty list, so this is a valid result and not a failure.
    if (dataString.empty()) return list;
    for (const std::string& part :
         Ostra::StringUtil::Split(std::string(dataString), std::string(roomDelimiter))) {
        auto record = format.DeserializeObject(SingleLevelData::recordClassName, part);
        if (!record) return std::nullopt;
        // The cast relies on DeserializeObject returning the class it was asked for, or null.
        // release() hands ownership to the shared pointer.
        list.push_back(std::shared_ptr<SingleLevelData>(static_cast<SingleLevelData*>(record.release())));
    }
    return list;
}

using Json = nlohmann::json;
using Names = std::set<std::string, std::less<>>;

class MemberNames : public Ostra::FieldVisitor {
public:
    Names names;
    void Visit(std::string_view name, const Ostra::FieldRef&) override { names.emplace(name); }
};

// Collects the names by letting the record visit its own fields, so the result follows VisitFields
// without a second list to maintain.
Names NamesOf(Ostra::Record& record) {
    MemberNames visitor;
    record.VisitFields(visitor);
    return std::move(visitor.names);
}

// Checks one direction only: text may leave members out but may not add any. For a record with
// members a and b, text with just a passes, and text with a and c fails. Only the outermost names
// are checked.
bool HoldsOnlyMembersOf(const Json& object, Ostra::Record& record) {
    const Names names = NamesOf(record);
    for (const auto& [key, value] : object.items())
        if (!names.contains(key)) return false;
    return true;
}

// A remembered kind missing from this list can't be recognised from JSON. Order matters only
// between kinds of equal size, where the earlier one wins.
constexpr std::array rememberedKinds = {
    NPCData::recordClassName,         MoveableData::recordClassName,
    TrackData::recordClassName,       NavMesh2DData::recordClassName,
    ShapeableData::recordClassName,   FootstepSoundData::recordClassName,
    ContainerData::recordClassName,   ConversationData::recordClassName,
    VariablesData::recordClassName,   ActionListParamData::recordClassName,
    AnimatorData::recordClassName,    TimelineData::recordClassName,
    VideoPlayerData::recordClassName, SoundData::recordClassName,
    MaterialData::recordClassName,    TriggerData::recordClassName,
    ColliderData::recordClassName,    LightData::recordClassName,
    NameData::recordClassName,        ParticleSystemData::recordClassName,
    HotspotData::recordClassName,     VisibilityData::recordClassName,
};

// The remembered kind with the fewest members that has every name of the text; the base kind
// when none has.
std::string_view RememberedKind(const Json& object) {
    std::string_view best = RememberData::recordClassName;
    size_t bestSize = 0;
    for (std::string_view kind : rememberedKinds) {
        const auto record = Ostra::RecordRegistry::Create(kind);
        if (!record || !HoldsOnlyMembersOf(object, *record)) continue;
        const size_t size = NamesOf(*record).size();
        // While best is still the base kind nothing has matched yet, so the first match is taken
        // whatever its size; compared with the initial bestSize of 0 it would never win. If kinds
        // of 5 and then 3 members both fit, the second replaces the first.
        if (best == RememberData::recordClassName || size < bestSize) {
            best = kind;
            bestSize = size;
        }
    }
    return best;
}

// These only ever stand inside JSON strings, where an escape reads back the same.
std::string WithoutDividers(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (char c : json) {
        if (c == '|')
            out += "\\u007c";
        else if (c == '*')
            out += "\\u002a";
        else if (c == '<')
            out += "\\u003c";
        else
            out += c;
    }
    return Ostra::StringUtil::Replace(out, "xml version", "xml\\u0020version");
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
    // Fails both when the text can't be decoded and when it decodes to a null list.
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
    // Keeps what follows the last dot, so "A.B" gives "B". Without a dot, rfind returns npos, and
    // adding 1 wraps to 0, which keeps the whole name.
    const std::string_view shortName = className.substr(className.rfind('.') + 1);
    // The closing tag has to name the requested class, so XML without it is turned away before the
    // serializer sees it. Empty text fails here too.
    if (!hasDeclaration || dataString.find("</" + std::string(shortName) + ">") == std::string_view::npos)
        return nullptr;
    return Ostra::XmlSerializer::Deserialize(className, dataString);
}

std::string FileFormatHandler_Xml::SerializeAllRoomData(const LevelDataList& dataObjects) {
    return JoinRooms(*this, dataObjects);
}

std::optional<LevelDataList> FileFormatHandler_Xml::DeserializeAllRoomData(std::string_view dataString) {
    return SplitRooms(*this, dataString);
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Xml::LoadScriptData(std::string_view className,
                                                                     std::string_view dataString) {
    return DeserializeObject(className, dataString);
}

std::string FileFormatHandler_Json::SerializeObject(const Ostra::Record& dataObject) {
    return WithoutDividers(Ostra::JsonUtility::ToJson(dataObject));
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Json::DeserializeObject(std::string_view className,
                                                                         std::string_view dataString) {
    if (dataString.empty()) return nullptr;
    // With exceptions off, malformed text gives a discarded value that is not an object. The name
    // checks below are then skipped and FromJsonOverwrite has to refuse the text.
    const Json parsed = Json::parse(dataString.begin(), dataString.end(), nullptr, false);
    const bool isObject = parsed.is_object();
    // Only a request for the base kind is resolved by member names, so the record returned can be
    // of another class than className.
    const std::string_view kind =
        isObject && className == RememberData::recordClassName ? RememberedKind(parsed) : className;
    std::unique_ptr<Ostra::Record> record = Ostra::RecordRegistry::Create(kind);
    // Refusing unknown names before the overwrite keeps text of one class from loading as another
    // with the unmatched members lost.
    if (!record || (isObject && !HoldsOnlyMembersOf(parsed, *record))) return nullptr;
    // Malformed text is reported there.
    if (!Ostra::JsonUtility::FromJsonOverwrite(dataString, *record)) return nullptr;
    return record;
}

std::string FileFormatHandler_Json::SerializeAllRoomData(const LevelDataList& dataObjects) {
    // Each room passes through this handler's SerializeObject, so its bars are escaped before the
    // divider is added between rooms.
    return JoinRooms(*this, dataObjects);
}

std::optional<LevelDataList> FileFormatHandler_Json::DeserializeAllRoomData(std::string_view dataString) {
    return SplitRooms(*this, dataString);
}

std::unique_ptr<Ostra::Record> FileFormatHandler_Json::LoadScriptData(std::string_view className,
                                                                      std::string_view dataString) {
    return DeserializeObject(className, dataString);
}

} // namespace Kel
