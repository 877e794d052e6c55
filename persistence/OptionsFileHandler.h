#pragma once

#include <string>

namespace Kel {

// Keeps each profile's options record as text, and the active profile's number.
class iOptionsFileHandler {
public:
    virtual ~iOptionsFileHandler() = default;

    virtual void SaveOptions(int profileID, const std::string& dataString, bool showLog) = 0;
    virtual std::string LoadOptions(int profileID, bool showLog) = 0;
    virtual void DeleteOptions(int profileID) = 0;
    virtual int GetActiveProfile() = 0;
    virtual void SetActiveProfile(int profileID) = 0;
    virtual bool DoesProfileExist(int profileID) = 0;
};

// Options records in the engine's preference store: "Kel_" + save prefix + "_" + profile ID, and
// the active profile under "Kel_ActiveProfile".
class OptionsFileHandler_Ferrow : public iOptionsFileHandler {
public:
    static constexpr const char* activeProfileKey = "Kel_ActiveProfile";

    void SaveOptions(int profileID, const std::string& dataString, bool showLog) override;
    std::string LoadOptions(int profileID, bool showLog) override;
    void DeleteOptions(int profileID) override;
    int GetActiveProfile() override;
    void SetActiveProfile(int profileID) override;
    bool DoesProfileExist(int profileID) override;

    static std::string GetPrefKeyName(int profileID);
};

} // namespace Kel
