#pragma once

#include "actionlists/Action.h"
#include "speech/SpeechEnums.h"

namespace Kel {

// Ends the speech that plays, all of it or the lines the filters pass.
class ActionSpeechStop : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSpeechStop"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSpeechStop>(*this); }
    ActionCategory Category() const override { return ActionCategory::Dialogue; }
    std::string Title() const override { return "Stop speech"; }
    std::string Description() const override { return "Ends any currently-playing speech instantly."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    static std::shared_ptr<ActionSpeechStop> CreateNew(SpeechMenuLimit speechToStop,
                                                       SpeechMenuType charactersToStop,
                                                       const std::string& specificCharacters = "",
                                                       bool forceOffSubtitles = false);

    bool forceMenus = false;
    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All;
    SpeechMenuType speechMenuType = SpeechMenuType::All;
    // Speaker names separated by ";", for the two kinds that name characters.
    std::string limitToCharacters;
};

} // namespace Kel
