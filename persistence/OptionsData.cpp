/*
 * Registers the options record with the engine's registry, builds it from an ID, explicit choices
 * or another record, and passes its fields by name to a visitor. The save history is kept as one
 * joined string, which a setter and getter turn from and into a list of IDs.
 */
#include "persistence/OptionsData.h"

#include "platform/StringUtil.h"

namespace Kel {

namespace {

// Gives the registration call a place to run, during this unit's static initialisation.
const bool registered = Ostra::RecordRegistry::Register<OptionsData>();

} // namespace

OptionsData::OptionsData(int ID) : label(DefaultLabel(ID)), ID(ID) {}

OptionsData::OptionsData(int language, int voiceLanguage, bool showSubtitles, float sfxVolume,
                         float musicVolume, float speechVolume, int ID)
    : language(language), voiceLanguage(voiceLanguage), showSubtitles(showSubtitles), sfxVolume(sfxVolume),
      musicVolume(musicVolume), speechVolume(speechVolume), label(DefaultLabel(ID)), ID(ID) {}

// lastSaveID and previousSaveIDs are absent from the list, so they take the header's defaults of
// -1 and empty.
OptionsData::OptionsData(const OptionsData& optionsData, int ID)
    : language(optionsData.language), voiceLanguage(optionsData.voiceLanguage),
      showSubtitles(optionsData.showSubtitles), sfxVolume(optionsData.sfxVolume),
      musicVolume(optionsData.musicVolume), speechVolume(optionsData.speechVolume),
      linkedVariables(optionsData.linkedVariables), saveFileNames(optionsData.saveFileNames),
      label(DefaultLabel(ID)), ID(ID) {}

std::string OptionsData::DefaultLabel(int ID) {
    // IDs count from 0 but labels from 1, so ID 0 reads "Profile 1".
    return "Profile " + std::to_string(ID + 1);
}

void OptionsData::VisitFields(Ostra::FieldVisitor& visitor) {
    scratch.Clear();
    visitor.Field("language", language);
    visitor.Field("voiceLanguage", voiceLanguage);
    visitor.Field("showSubtitles", showSubtitles);
    visitor.Field("sfxVolume", sfxVolume);
    visitor.Field("musicVolume", musicVolume);
    visitor.Field("speechVolume", speechVolume);
    VisitText(visitor, scratch, "linkedVariables", linkedVariables);
    VisitText(visitor, scratch, "saveFileNames", saveFileNames);
    visitor.Field("lastSaveID", lastSaveID);
    VisitText(visitor, scratch, "previousSaveIDs", previousSaveIDs);
    VisitText(visitor, scratch, "label", label);
    visitor.Field("ID", ID);
}

void OptionsData::SetPreviousSaveIDs(const std::vector<int>& ids) {
    std::vector<std::string> parts;
    for (int id : ids)
        parts.push_back(std::to_string(id));
    // IDs 3 and 1 are stored as "3;1", in the order given.
    previousSaveIDs = Ostra::StringUtil::Join(parts, ";");
}

std::vector<int> OptionsData::GetPreviousSaveIDs() const {
    std::vector<int> ids;
    if (previousSaveIDs.empty()) return ids;
    for (const std::string& part : Ostra::StringUtil::Split(previousSaveIDs, ";")) {
        int value = 0;
        // Parts that fail to parse are dropped, so "4;x;7" gives 4 and 7.
        if (Ostra::StringUtil::TryParseInt(part, value)) ids.push_back(value);
    }
    return ids;
}

} // namespace Kel
