#pragma once

#include "actionlists/Action.h"

namespace Kel {

enum class OptionSetMethod { Language = 0, Subtitles = 1, SFXVolume = 2, SpeechVolume = 3, MusicVolume = 4 };
enum class SplitLanguageType { TextAndVoice = 0, TextOnly = 1, VoiceOnly = 2 };

// Sets the language, the subtitles or a volume of the player's options.
class ActionOptionSet : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionOptionSet"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionOptionSet>(*this); }
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string Title() const override { return "Set Option"; }
    std::string Description() const override { return "Set an Options variable to a specific value"; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionOptionSet> CreateNew_Language(int languageIndex,
                                                               SplitLanguageType splitLanguageType);
    static std::shared_ptr<ActionOptionSet> CreateNew_Subtitles(bool newState);
    static std::shared_ptr<ActionOptionSet> CreateNew_SFXVolume(float newVolume);
    static std::shared_ptr<ActionOptionSet> CreateNew_MusicVolume(float newVolume);
    static std::shared_ptr<ActionOptionSet> CreateNew_SpeechVolume(float newVolume);

    int indexParameterID = -1;
    // The language index, or 1 and 0 for subtitles on and off.
    int index = 0;
    int volumeParameterID = -1;
    float volume = 0.0f;
    OptionSetMethod method = OptionSetMethod::Language;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;

private:
    // A volume from a parameter that is not a number: nothing is set.
    bool refused = false;
    static std::shared_ptr<ActionOptionSet> CreateNew_Volume(OptionSetMethod method, float newVolume);
};

} // namespace Kel
