/*
 * Waits for speech to end without affecting it. speechWaitMethod picks which of the other fields
 * count: those for the speaker, those for the line, or none. In Speaker mode AssignValues must
 * come before Run, because Run looks at runtimeSpeaker and not at speaker.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

class Char;

enum class SpeechWaitMethod { Speaker = 0, LineID = 1, AnySpeech = 2 };

// Waits while a character, narration, a line or any speech is playing.
class ActionSpeechWait : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSpeechWait"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSpeechWait>(*this); }
    ActionCategory Category() const override { return ActionCategory::Dialogue; }
    std::string Title() const override { return "Wait for speech"; }
    std::string Description() const override {
        return "Waits until a particular character has stopped speaking.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    // A skip has nothing to complete, as the action changes no speech.
    void Skip() override {}

    static std::shared_ptr<ActionSpeechWait> CreateNew(Char* speakingCharacter);

    SpeechWaitMethod speechWaitMethod = SpeechWaitMethod::Speaker;
    int lineID = 0;
    int lineIDParameterID = -1;
    int constantID = 0;
    int parameterID = -1;
    // When true, playerID and playerParameterID pick the speaker, and speaker, constantID and
    // parameterID are ignored.
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Ostra::Ref<Char> speaker;
    Ostra::Ref<Char> runtimeSpeaker;

private:
    bool LineIsPlaying() const;
};

} // namespace Kel
