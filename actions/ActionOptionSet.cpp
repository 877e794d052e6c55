/*
 * Changes one player option, chosen by method. AssignValues takes the value from a parameter or
 * the stored field, and Run then checks it and passes it to Options. The two share the refused
 * flag, which carries a bad volume from the first step to the second. A value that fails its check
 * is logged and leaves the option as it was.
 */
#include "actions/ActionOptionSet.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "persistence/Options.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionOptionSet, "ActionOptionSet")

void ActionOptionSet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("indexParameterID", indexParameterID);
    visitor.Field("index", index);
    visitor.Field("volumeParameterID", volumeParameterID);
    visitor.Field("volume", volume);
    ActionFields::Enum(visitor, "method", method);
    ActionFields::Enum(visitor, "splitLanguageType", splitLanguageType);
}

void ActionOptionSet::AssignValues(std::vector<ActionParameter>* parameters) {
    refused = false;
    switch (method) {
    case OptionSetMethod::SFXVolume:
    case OptionSetMethod::SpeechVolume:
    case OptionSetMethod::MusicVolume: {
        const float value = AssignFloat(parameters, volumeParameterID, volume);
        // A refused value is not copied to volume, which keeps its earlier number. Run therefore
        // has to look at the flag, as volume alone would seem usable.
        refused = !std::isfinite(value);
        if (!refused) volume = value;
        break;
    }
    case OptionSetMethod::Subtitles:
        // The index goes through BoolValue and back, so it is 0 or 1 afterwards. A stored index of
        // 2, for example, is handed over as False.
        index = AssignBoolean(parameters, indexParameterID,
                              index == 1 ? BoolValue::True : BoolValue::False) == BoolValue::True
                    ? 1
                    : 0;
        break;
    case OptionSetMethod::Language:
        index = AssignInteger(parameters, indexParameterID, index);
        break;
    }
}

float ActionOptionSet::Run() {
    // The number check applies to volume methods only, so a bad stored volume does not stop a
    // language or subtitle change.
    const bool setsVolume = method == OptionSetMethod::SFXVolume || method == OptionSetMethod::SpeechVolume ||
                            method == OptionSetMethod::MusicVolume;
    // This comes before the clamp because std::clamp does not repair NaN: its comparisons are
    // false and NaN comes back out.
    if (setsVolume && (refused || !std::isfinite(volume))) {
        LogWarning("Cannot set a volume that is not a number.");
        return 0.0f;
    }
    // A stored volume outside 0 to 1 is clamped too, not only one from a parameter.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    switch (method) {
    case OptionSetMethod::Language: {
        const auto speechManager = KickStarter::speechManager();
        // The index must name an entry of the language list. With three languages 0 to 2 pass,
        // while -1 and 3 are logged and skipped.
        if (index < 0 || !speechManager || static_cast<int>(speechManager->languages.size()) <= index) {
            LogWarning("Could not set language to index: " + std::to_string(index) +
                       " - does this language exist?");
            break;
        }
        // With one language for both text and voice, splitLanguageType has no effect.
        if (!speechManager->separateVoiceAndTextLanguages) {
            Options::SetLanguage(index);
        } else {
            // Each test excludes only the opposite choice, so TextAndVoice passes both and sets
            // the two languages to the same index.
            if (splitLanguageType != SplitLanguageType::VoiceOnly) Options::SetLanguage(index);
            if (splitLanguageType != SplitLanguageType::TextOnly) Options::SetVoiceLanguage(index);
        }
        break;
    }
    case OptionSetMethod::Subtitles:
        Options::SetSubtitles(index == 1);
        break;
    case OptionSetMethod::SFXVolume:
        Options::SetSFXVolume(clamped);
        break;
    case OptionSetMethod::SpeechVolume:
        Options::SetSpeechVolume(clamped);
        break;
    case OptionSetMethod::MusicVolume:
        Options::SetMusicVolume(clamped);
        break;
    }
    return 0.0f;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_Language(int languageIndex,
                                                                     SplitLanguageType splitLanguageType) {
    auto action = Action::CreateNew<ActionOptionSet>();
    action->method = OptionSetMethod::Language;
    action->index = languageIndex;
    action->splitLanguageType = splitLanguageType;
    return action;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_Subtitles(bool newState) {
    auto action = Action::CreateNew<ActionOptionSet>();
    action->method = OptionSetMethod::Subtitles;
    action->index = newState ? 1 : 0;
    return action;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_Volume(OptionSetMethod method, float newVolume) {
    auto action = Action::CreateNew<ActionOptionSet>();
    action->method = method;
    action->volume = newVolume;
    return action;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_SFXVolume(float newVolume) {
    return CreateNew_Volume(OptionSetMethod::SFXVolume, newVolume);
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_MusicVolume(float newVolume) {
    return CreateNew_Volume(OptionSetMethod::MusicVolume, newVolume);
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_SpeechVolume(float newVolume) {
    return CreateNew_Volume(OptionSetMethod::SpeechVolume, newVolume);
}

} // namespace Kel
