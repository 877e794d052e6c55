#pragma once

#include "platform/Serializable.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class SceneObject;
class Transform;
} // namespace Ostra

namespace Kel {

class ConstantID;
class Paths;
class iFileFormatHandler;
class OptionsData;

// Every record text passes through here: the save's halves, remembered components' records and
// the options record. Without a format given, the save format is used.
class Serializer {
public:
    // The record's text, with the format's method name in front when asked (and not empty).
    static std::string SerializeObject(const Ostra::Record& dataObject, bool addMethodName = true,
                                       iFileFormatHandler* fileFormatHandler = nullptr);
    // The record of that class, or nothing. A text holding an XML declaration is read as XML
    // whatever format is given; a leading method name of the format is skipped.
    static std::unique_ptr<Ostra::Record> DeserializeObject(std::string_view className,
                                                            std::string_view dataString,
                                                            iFileFormatHandler* fileFormatHandler = nullptr);
    template <Ostra::RecordClass T>
    static std::unique_ptr<T> DeserializeObject(std::string_view dataString,
                                                iFileFormatHandler* fileFormatHandler = nullptr) {
        return Cast<T>(DeserializeObject(T::recordClassName, dataString, fileFormatHandler));
    }

    // A remembered component's record, without method name.
    static std::string SaveScriptData(const Ostra::Record& dataObject);
    static std::unique_ptr<Ostra::Record> LoadScriptData(std::string_view className,
                                                         std::string_view dataString);
    template <Ostra::RecordClass T> static std::unique_ptr<T> LoadScriptData(std::string_view dataString) {
        return Cast<T>(LoadScriptData(T::recordClassName, dataString));
    }

    // The options record of a stored text; the defaults for a text of another format; nothing when
    // the text cannot be read.
    static std::unique_ptr<OptionsData> DeserializeOptionsData(std::string_view dataString);

    // The object's constant ID, 0 when it has none (reported when asked).
    static int GetConstantID(const Ostra::SceneObject* sceneObject, bool reportMissing = true);
    static int GetConstantID(const Ostra::Transform* transform);
    static ConstantID* returnConstantID(int constantID);

    // A path's nodes as text: each node's x, y and z joined by ":", the nodes by "|".
    static std::string CreatePathData(const Paths& path);
    // Makes the path a forward-only one that moves vertically with no pauses and the text's nodes
    // (unreadable numbers read as 0); nothing for an absent text.
    static Paths* RestorePathData(Paths* path, const Ostra::NullableString& pathData);

private:
    template <class T> static std::unique_ptr<T> Cast(std::unique_ptr<Ostra::Record> record) {
        if (dynamic_cast<T*>(record.get()) == nullptr) return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(record.release()));
    }
};

} // namespace Kel
