#pragma once

#include "actionlists/Action.h"
#include "gamedata/ITranslatable.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AnimationClip;
class AudioClip;
class TextAsset;
} // namespace Ostra

namespace Kel {

class Char;
class LocalVariables;
class Speech;

// Makes a character say a line, or shows it as narration, and waits for it unless it plays in the
// background. A message of several lines can play as separate lines one after another.
class ActionSpeech : public Action, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.ActionSpeech"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSpeech>(*this); }
    ActionCategory Category() const override { return ActionCategory::Dialogue; }
    std::string Title() const override { return "Play speech"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Speech; }

    Char* Speaker() const;

    static std::shared_ptr<ActionSpeech> CreateNew(Char* charToSpeak, const std::string& subtitleText,
                                                   int translationID = -1, bool waitUntilFinish = true);
    static std::shared_ptr<ActionSpeech> CreateNew(Char* charToSpeak, const std::string& subtitleText,
                                                   const std::vector<int>& translationIDs,
                                                   bool waitUntilFinish = true);

    // The separators of split lines: a newline, and the text backslash-n.
    static const std::array<std::string, 2> stringSeparators;

    int constantID = 0;
    int parameterID = -1;
    int messageParameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    Ostra::Ref<Char> speaker;
    std::string messageText;
    int lineID = -1;
    std::vector<int> multiLineIDs;
    bool isBackground = false;
    bool noAnimation = false;
    std::shared_ptr<Ostra::AnimationClip> headClip;
    std::shared_ptr<Ostra::AnimationClip> mouthClip;
    bool play2DHeadAnim = false;
    std::string headClip2D;
    int headLayer = 0;
    bool play2DMouthAnim = false;
    std::string mouthClip2D;
    int mouthLayer = 0;
    float waitTimeOffset = 0.0f;

    bool stopAction = false;
    int splitIndex = 0;
    bool splitDelay = false;
    Ostra::Ref<Char> runtimeSpeaker;
    std::shared_ptr<Speech> speech;
    Ostra::Ref<LocalVariables> localVariables;
    bool runActionListInBackground = false;
    std::vector<ActionParameter> ownParameters;

private:
    // The parts of a split message; the message alone when lines are not split.
    std::vector<std::string> Parts() const;
    static bool SplitsLines();
    void StartSpeech(std::shared_ptr<Ostra::AudioClip> audioOverride = nullptr,
                     std::shared_ptr<Ostra::TextAsset> lipsyncOverride = nullptr);

    bool warnedAddressable = false;
};

} // namespace Kel
