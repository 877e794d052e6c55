/*
 * Speaks a character's line, or shows a message when there is no speaker, and holds the list until
 * it is over. AssignParentList and AssignValues gather the variables, parameters and speaker that
 * StartSpeech needs later. Run is a small state machine, called again after each pause: splitIndex
 * is the current part, splitDelay a pause between parts, and stopAction the final pass. When the
 * speech manager separates lines, one text becomes several speeches, each with its own line ID.
 */
#include "actions/ActionSpeech.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actions/ListLocalVariables.h"
#include "characters/AnimEngine.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/SpeechLog.h"
#include "persistence/Options.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSpeech, "ActionSpeech")

const std::array<std::string, 2> ActionSpeech::stringSeparators = {"\n", "\\n"};

namespace {

// Turns a typed backslash and n into a real newline. The four characters a, backslash, n, b become
// three, and the search resumes just after the replacement.
std::string WithNewlines(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Returns at least one part, since the tail is added even when empty. Two newlines in a row, or
// one at the end, give an empty part, which keeps part numbers in step with the line IDs.
std::vector<std::string> SplitAtNewlines(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::string ActionSpeech::Description() const {
    return "Makes a Character talk, or – if no Character is specified – displays a message.Subtitles only "
           "appear if they are enabled from the Options menu.A 'thinking' effect can be produced by opting "
           "to "
           "not play any animation.";
}

void ActionSpeech::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("messageParameterID", messageParameterID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Object(visitor, "speaker", speaker);
    ActionFields::Text(visitor, "messageText", messageText);
    visitor.Field("lineID", lineID);
    ActionFields::Ints(visitor, "multiLineIDs", multiLineIDs);
    visitor.Field("isBackground", isBackground);
    visitor.Field("noAnimation", noAnimation);
    ActionFields::Asset(visitor, "headClip", headClip);
    ActionFields::Asset(visitor, "mouthClip", mouthClip);
    visitor.Field("play2DHeadAnim", play2DHeadAnim);
    ActionFields::Text(visitor, "headClip2D", headClip2D);
    visitor.Field("headLayer", headLayer);
    visitor.Field("play2DMouthAnim", play2DMouthAnim);
    ActionFields::Text(visitor, "mouthClip2D", mouthClip2D);
    visitor.Field("mouthLayer", mouthLayer);
    visitor.Field("waitTimeOffset", waitTimeOffset);
}

// Remembers whether the list itself runs in the background. StartSpeech hands this on to the
// dialog, but Run still waits for the speech unless isBackground is set.
void ActionSpeech::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
    runActionListInBackground =
        actionList != nullptr && actionList->actionListType == ActionListType::RunInBackground;
}

void ActionSpeech::AssignValues(std::vector<ActionParameter>* parameters) {
    // Copied because StartSpeech needs the parameters for text tokens during Run, which is not
    // given them. A null list leaves the earlier copy in place.
    if (parameters != nullptr) ownParameters = *parameters;
    messageText = AssignString(parameters, messageParameterID, messageText);
    if (isPlayer)
        runtimeSpeaker = AssignPlayer(playerID, parameters, parameterID);
    else
        runtimeSpeaker = AssignFile<Char>(parameters, parameterID, constantID, speaker.Get(), false);
    Char* who = runtimeSpeaker.Get();
    // For an inactive speaker, the display line ID is filled from its line ID, but only if still
    // unset at -1 and the line ID is valid.
    if (who != nullptr && !who->sceneObject().activeInHierarchy() && who->displayLineID == -1 &&
        who->lineID >= 0)
        who->displayLineID = who->lineID;
}

bool ActionSpeech::SplitsLines() {
    const auto speechManager = KickStarter::speechManager();
    return speechManager && speechManager->separateLines;
}

// Works on the untranslated text and gives at least one part. Without line separation the text
// stays whole, typed newlines included.
std::vector<std::string> ActionSpeech::Parts() const {
    if (!SplitsLines()) return {messageText};
    return SplitAtNewlines(WithNewlines(messageText));
}

void ActionSpeech::StartSpeech(std::shared_ptr<Ostra::AudioClip> audioOverride,
                               std::shared_ptr<Ostra::TextAsset> lipsyncOverride) {
    // Cleared first, so that every early return leaves no speech behind. Run's next call then sees
    // nothing alive and moves on instead of waiting on an old line.
    speech = nullptr;
    Dialog* dialog = KickStarter::dialog();
    if (dialog == nullptr) return;
    const int language = Options::GetLanguage();
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    std::string text = messageText;
    if (language > 0 && languages != nullptr) text = languages->GetTranslation(text, lineID, language);
    text = WithNewlines(text);
    int partLineID = lineID;
    const std::vector<std::string> parts = Parts();
    // For separated lines, the whole-text translation above is replaced: the part is taken from
    // the original text and translated under its own ID.
    if (SplitsLines() && parts.size() >= 2) {
        if (splitIndex < 0 || splitIndex >= static_cast<int>(parts.size())) return;
        text = parts[static_cast<std::size_t>(splitIndex)];
        if (splitIndex > 0) {
            // Part 0 uses lineID, and the others are shifted by one: part 2 reads multiLineIDs[1].
            // A part with no stored ID gets -1.
            const auto index = static_cast<std::size_t>(splitIndex - 1);
            partLineID = index < multiLineIDs.size() ? multiLineIDs[index] : -1;
        }
        if (language > 0 && languages != nullptr)
            text = languages->GetTranslation(text, partLineID, language);
    }
    if (text.empty()) return;
    // Tokens are converted after translation, so tokens inside a translated text are filled in
    // too.
    text = KelGame::ConvertTokens(text, language, localVariables.Get(), &ownParameters);
    Char* who = Speaker();
    speech = dialog->StartDialog(who, text, isBackground || runActionListInBackground, partLineID,
                                 noAnimation, false, std::move(audioOverride), std::move(lipsyncOverride));
    // The animation engine is told only once a speech really exists, and not for a line meant to
    // have no animation.
    if (who != nullptr && !noAnimation && speech)
        if (AnimEngine* engine = who->GetAnimEngine()) engine->ActionSpeechRun(this);
}

float ActionSpeech::Run() {
    const auto speechManager = KickStarter::speechManager();
    if (KickStarter::dialog() == nullptr || KickStarter::stateHandler() == nullptr) return 0.0f;
    // Run is called many times for one speech, so the warning flag is cleared only at a fresh
    // start, giving one warning per run.
    if (!isRunning) warnedAddressable = false;
    if (speechManager && speechManager->referenceSpeechFiles == ReferenceSpeechFiles::ByAddressable &&
        lineID >= 0 && !warnedAddressable) {
        warnedAddressable = true;
        LogWarning(
            "Speech audio cannot be loaded by address, as this build has no addressable-asset loader.");
    }

    if (!isRunning) {
        isRunning = true;
        stopAction = false;
        splitDelay = false;
        splitIndex = 0;
        StartSpeech();
        // A background line is not waited for, so its later parts would have no call to start
        // them; only the first is played.
        if (!isBackground) return defaultPauseTime;
        const std::vector<std::string> parts = Parts();
        if (SplitsLines() && parts.size() >= 2)
            LogWarning(
                "Cannot separate multiple speech lines when 'Is Background?' is checked - will only play '" +
                parts.front() + "'");
        isRunning = false;
        return 0.0f;
    }

    if (!stopAction) {
        // A pending continue ends the action in this same call: stopAction skips the waiting, and
        // the code below marks the speech as continued. Remaining parts are then not spoken.
        if (speech && speech->continueState == Speech::ContinueState::Pending) {
            stopAction = true;
        } else if (speech && speech->isAlive) {
            return defaultPauseTime;
        } else {
            if (SplitsLines()) {
                // The index was already advanced before the pause, so this call only starts the
                // part. With three parts and a pause of 0.5, the calls start part 0, return 0.5,
                // start part 1, return 0.5, then start part 2.
                if (splitDelay) {
                    splitDelay = false;
                    StartSpeech();
                    return defaultPauseTime;
                }
                // An empty part produces no speech, so the next call comes straight back here and
                // goes on to the following part.
                ++splitIndex;
                if (splitIndex < static_cast<int>(Parts().size())) {
                    const float pause = speechManager ? speechManager->separateLinePause : 0.0f;
                    if (pause > 0.0f) {
                        splitDelay = true;
                        return pause;
                    }
                    StartSpeech();
                    return defaultPauseTime;
                }
            }
            // The action's own offset and the manager's are added, so 0.5 and -0.5 cancel out and
            // the action ends at once. A positive sum is waited once, and stopAction sends the
            // next call to the final lines.
            const float offset = waitTimeOffset + (speechManager ? speechManager->waitTimeOffset : 0.0f);
            if (offset > 0.0f) {
                stopAction = true;
                return offset;
            }
            isRunning = false;
            return 0.0f;
        }
    }

    if (speech) speech->continueState = Speech::ContinueState::Continued;
    stopAction = false;
    isRunning = false;
    return 0.0f;
}

// The line is not spoken but still goes into the speech log, as one entry with the whole
// untranslated text under lineID, even when lines are separated. With no speaker the name is
// empty.
void ActionSpeech::Skip() {
    if (Dialog* dialog = KickStarter::dialog()) dialog->KillDialog(true, true);
    Char* who = Speaker();
    if (who != nullptr && !noAnimation)
        if (AnimEngine* engine = who->GetAnimEngine()) engine->ActionSpeechSkip(this);
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        SpeechLog line;
        line.fullText = messageText;
        line.speakerName = who != nullptr ? who->sceneObject().name() : "";
        line.lineID = lineID;
        variables->AddToSpeechLog(line);
    }
}

std::string ActionSpeech::GetTranslatableString(int index) const {
    const std::vector<std::string> parts = Parts();
    if (index < 0 || index >= static_cast<int>(parts.size())) return "";
    return parts[static_cast<std::size_t>(index)];
}

int ActionSpeech::GetTranslationID(int index) const {
    if (index == 0) return lineID;
    // For index 0 the ID has been returned already. A negative index wraps to a huge number here,
    // but the test below rejects it before the list is read.
    const auto i = static_cast<std::size_t>(index - 1);
    return index > 0 && i < multiLineIDs.size() ? multiLineIDs[i] : -1;
}

std::shared_ptr<ActionSpeech> ActionSpeech::CreateNew(Char* charToSpeak, const std::string& subtitleText,
                                                      int translationID, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionSpeech>();
    action->speaker = charToSpeak;
    action->messageText = subtitleText;
    action->lineID = translationID;
    action->isBackground = !waitUntilFinish;
    return action;
}

// Spreads the IDs over the parts: 10, 11, 12 gives lineID 10 and multiLineIDs 11 and 12. An empty
// list gives lineID -1.
std::shared_ptr<ActionSpeech> ActionSpeech::CreateNew(Char* charToSpeak, const std::string& subtitleText,
                                                      const std::vector<int>& translationIDs,
                                                      bool waitUntilFinish) {
    auto action = CreateNew(charToSpeak, subtitleText, translationIDs.empty() ? -1 : translationIDs.front(),
                            waitUntilFinish);
    if (translationIDs.size() > 1)
        action->multiLineIDs.assign(translationIDs.begin() + 1, translationIDs.end());
    return action;
}

Char* ActionSpeech::Speaker() const {
    return runtimeSpeaker.Get();
}

} // namespace Kel
