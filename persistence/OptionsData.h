#pragma once

#include "persistence/SaveText.h"
#include "platform/Serializable.h"

#include <string>
#include <vector>

namespace Kel {

// One profile's options: languages, subtitles, volumes, the options-linked variables, the save
// slots' custom labels and the save history.
class OptionsData : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.OptionsData";

    OptionsData() : OptionsData(0) {}
    explicit OptionsData(int ID);
    OptionsData(int language, int voiceLanguage, bool showSubtitles, float sfxVolume, float musicVolume,
                float speechVolume, int ID);
    // Another profile's choices, linked variables and labels, with a fresh history and label.
    OptionsData(const OptionsData& optionsData, int ID);
    OptionsData(const OptionsData&) = default;
    OptionsData& operator=(const OptionsData&) = default;

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // The IDs joined by ";".
    void SetPreviousSaveIDs(const std::vector<int>& ids);
    // The parts that read as whole numbers, in order.
    std::vector<int> GetPreviousSaveIDs() const;
    static std::string DefaultLabel(int ID);

    int language = 0;
    int voiceLanguage = 0;
    bool showSubtitles = false;
    float sfxVolume = 0.9f;
    float musicVolume = 0.6f;
    float speechVolume = 1.0f;
    std::string linkedVariables;
    std::string saveFileNames;
    int lastSaveID = -1;
    std::string previousSaveIDs;
    std::string label;
    int ID = 0;

private:
    FieldScratch scratch;
};

} // namespace Kel
