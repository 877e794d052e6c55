/*
 * Keeps the list of speech lines now showing, and builds the timed lip sync shapes for a line.
 * Both StartDialog overloads lead to StartLine, which ends the speaker's previous line before it
 * adds the new one. On each frame _Update feeds input to the lines, and _LateUpdate refreshes
 * their display and drops a finished one. Lines leave the list through EndSpeech, which also
 * tidies the menus, the speaker, the volumes and the stop event. The list owns its lines together
 * with whoever else holds a shared pointer, and the queries hand out raw pointers into it, so code
 * that may end a line while walking the list works on a copy or stops at once.
 */
#include "speech/Dialog.h"

#include "actionlists/ActionListManager.h"
#include "characters/Char.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/SceneSettings.h"
#include "gamedata/RuntimeVariables.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Sound.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <cmath>

namespace Kel {

using Ostra::StringUtil;

// Lines

std::shared_ptr<Speech> Dialog::StartDialog(Char* speaker, const std::string& text, bool isBackground,
                                            int lineID, bool noAnimation, bool preventSkipping,
                                            std::shared_ptr<Ostra::AudioClip> audioOverride,
                                            std::shared_ptr<Ostra::TextAsset> lipsyncOverride) {
    // The refusal comes before anything else is touched, so a line that MarkLineAsSpoken turns
    // down leaves the speaker's current line running. Callers must expect a null result.
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        languages != nullptr && !languages->MarkLineAsSpoken(lineID))
        return nullptr;
    const ActionListManager* lists = KickStarter::actionListManager();
    const StateHandler* stateHandler = KickStarter::stateHandler();
    // With a manager absent its test counts as false, so with neither present the line becomes a
    // background one.
    const bool blocked = lists != nullptr && lists->IsGameplayBlocked();
    const bool scripted = stateHandler != nullptr && stateHandler->EnforceCutsceneMode();
    // A line that starts in gameplay does not block it.
    if (!blocked && !scripted) isBackground = true;
    return StartLine(speaker, text, isBackground, lineID, noAnimation, preventSkipping,
                     std::move(audioOverride), std::move(lipsyncOverride));
}

// Takes the text from the speech manager by ID. Unlike the other overload it passes isBackground
// on as given, so a line started here during gameplay can be a non-background one.
std::shared_ptr<Speech> Dialog::StartDialog(Char* speaker, int lineID, bool isBackground, bool noAnimation) {
    const auto speechManager = KickStarter::speechManager();
    const SpeechLine* line = speechManager ? speechManager->GetLine(lineID) : nullptr;
    // The lookup is done before the line is marked as spoken, so an unknown ID is only reported
    // and never marked.
    if (line == nullptr) {
        KelDebug::LogWarning("Cannot start dialog because the line ID " + std::to_string(lineID) +
                             " was not found in the Speech Manager.");
        return nullptr;
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        languages != nullptr && !languages->MarkLineAsSpoken(lineID))
        return nullptr;
    return StartLine(speaker, line->text, isBackground, lineID, noAnimation, false, nullptr, nullptr);
}

std::shared_ptr<Speech> Dialog::StartLine(Char* speaker, const std::string& text, bool isBackground,
                                          int lineID, bool noAnimation, bool preventSkipping,
                                          std::shared_ptr<Ostra::AudioClip> audioOverride,
                                          std::shared_ptr<Ostra::TextAsset> lipsyncOverride) {
    // One line per speaker, and one narration line, at a time.
    std::vector<std::shared_ptr<Speech>> previous;
    // The lines are gathered first because EndSpeech erases from speechList, which would
    // invalidate this loop. A null speaker matches the earlier narration line, since narration has
    // no character.
    for (const auto& line : speechList)
        if (line->GetSpeakingCharacter() == speaker) previous.push_back(line);
    // False leaves the character itself alone: StopSpeaking is not called on a speaker who is
    // about to start the next line.
    for (const auto& line : previous)
        EndSpeech(*line, false);

    auto line = std::make_shared<Speech>(speaker, text, lineID, isBackground, noAnimation, preventSkipping,
                                         std::move(audioOverride), std::move(lipsyncOverride));
    // The line is listed and made the speaker's active one before the log and the menus hear of
    // it, so a query made from there, such as GetLatestSpeech, already finds it.
    speechList.push_back(line);
    if (speaker != nullptr) speaker->activeSpeech = line;
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) variables->AddToSpeechLog(line->log);
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->AssignSpeechToMenu(line.get());
    if (line->hasAudio) {
        const auto speechManager = KickStarter::speechManager();
        // The new line is in the list by now, hence the test that leaves it out; only the older
        // lines are told to give up their background audio.
        if (speechManager && speechManager->relegateBackgroundSpeechAudio)
            for (const auto& other : speechList)
                if (other != line) other->EndBackgroundSpeechAudio(speaker);
        UpdateAllMaxVolumes();
    }
    return line;
}

void Dialog::_Update() {
    const StateHandler* stateHandler = KickStarter::stateHandler();
    // Only input stops here while the game is paused; _LateUpdate has no such test.
    if (stateHandler != nullptr && stateHandler->gameState() == GameState::Paused) return;
    // A skip may end lines and start others: the lines of this frame are those live now.
    const std::vector<std::shared_ptr<Speech>> lines = speechList;
    // The copy also keeps each line alive until the loop is over, so a line ended by an earlier
    // one in the same frame can still be called.
    for (const auto& line : lines)
        line->UpdateInput();
    // The state is read again after the lines have had their input, so a change they caused counts
    // at once.
    if (stateHandler != nullptr && stateHandler->gameState() == GameState::DialogOptions)
        if (PlayerInput* input = KickStarter::playerInput();
            input != nullptr && input->InputGetButtonDown("EndConversation"))
            input->EndConversation();
}

void Dialog::_LateUpdate() {
    // An index and an own shared pointer are used because UpdateDisplay may change the list; an
    // iterator or a reference into it could be left dangling.
    for (std::size_t i = 0; i < speechList.size(); ++i) {
        const std::shared_ptr<Speech> line = speechList[i];
        line->UpdateDisplay();
        // One line leaves per frame; those behind it wait for the next frame.
        if (!line->isAlive) {
            EndSpeech(*line, false);
            // The erase has moved the later lines down by one, so going on with the next index
            // would pass over a line.
            return;
        }
    }
}

// Takes one line out of the list and tells everyone concerned. The speaker or the narration audio
// is stopped only when stopCharacter is true.
void Dialog::EndSpeech(Speech& speech, bool stopCharacter) {
    const auto found = std::find_if(speechList.begin(), speechList.end(),
                                    [&speech](const auto& line) { return line.get() == &speech; });
    // A line no longer listed has been ended already, so a second or nested call does nothing and
    // the stop event is not raised twice.
    if (found == speechList.end()) return;
    // This copy keeps the line alive past the erase, up to the event at the end, even if the list
    // held the last other reference.
    const std::shared_ptr<Speech> line = *found;
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->RemoveSpeechFromMenu(line.get());
    Char* speaker = line->GetSpeakingCharacter();
    if (stopCharacter) {
        if (speaker != nullptr)
            speaker->StopSpeaking();
        else
            line->EndSpeechAudio();
    }
    // Anyone still holding the line can see from this flag that it has ended.
    line->isAlive = false;
    // The calls above may have changed the list already.
    if (const auto at = std::find(speechList.begin(), speechList.end(), line); at != speechList.end())
        speechList.erase(at);
    // The speaker may have been given another line in the meantime; only a link that still points
    // to this one is cleared.
    if (speaker != nullptr && speaker->activeSpeech.lock() == line) speaker->activeSpeech.reset();
    // Done after the erase, so that FoundAudio and AudioIsPlaying no longer count this line if
    // they are asked during the update.
    if (line->hasAudio) UpdateAllMaxVolumes();
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnStopSpeech(line.get(), speaker);
}

void Dialog::KillDialog(bool stopCharacter, bool forceMenusOff, SpeechMenuLimit speechMenuLimit,
                        SpeechMenuType speechMenuType, const std::string& limitToCharacters) {
    // Matches are collected before any is ended, as EndSpeech changes speechList. The proximity
    // limit is switched off, so distance plays no part in the choice.
    std::vector<std::shared_ptr<Speech>> ended;
    for (const auto& line : speechList)
        if (line->HasConditions(speechMenuLimit, speechMenuType, limitToCharacters,
                                SpeechProximityLimit::NoLimit, 0.0f))
            ended.push_back(line);
    for (const auto& line : ended)
        EndSpeech(*line, stopCharacter);
    // When nothing matched, the subtitles are not forced off, even if forceMenusOff is set.
    if (ended.empty()) return;
    UpdateAllMaxVolumes();
    if (forceMenusOff)
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->ForceOffSubtitles(speechMenuLimit);
}

void Dialog::KillDialog(Speech* speech) {
    // The search compares addresses only, so a null pointer is simply not found and is logged with
    // an empty text.
    const bool listed = std::any_of(speechList.begin(), speechList.end(),
                                    [speech](const auto& line) { return line.get() == speech; });
    if (listed)
        EndSpeech(*speech, true);
    else
        KelDebug::Log("Cannot kill dialog '" + (speech != nullptr ? speech->FullText() : std::string()) +
                      "' because it is not in the speech list.");
    UpdateAllMaxVolumes();
}

// Ends the character's line and stops the character; null ends the narration line.
void Dialog::EndSpeechByCharacter(Char* character) {
    for (const auto& line : speechList) {
        if (line->GetSpeakingCharacter() != character) continue;
        const std::shared_ptr<Speech> kept = line;
        EndSpeech(*kept, true);
        // The loop must stop here because the erase has invalidated its iterators. One line is
        // enough, as StartLine keeps no more than one per speaker.
        return;
    }
}

void Dialog::KillAll() {
    KillDialog(true, true, SpeechMenuLimit::All, SpeechMenuType::All, "");
}

void Dialog::UpdateAllMaxVolumes() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->UpdateAllMaxVolumes();
}

// Events

void Dialog::OnEnable() {
    // Each handler captures this and is registered with this as its owner. OnDisable removes them
    // by that owner, so a handler added here needs its counterpart there or it would outlive the
    // component.
    EventManager::OnInitialiseScene.Add([this] { KillAll(); }, this);
    EventManager::OnManuallyTurnKelOff.Add([this] { KillAll(); }, this);
    EventManager::OnChangeVolume.Add(
        [this](SoundType soundType, float volume) { OnChangeVolume(soundType, volume); }, this);
}

void Dialog::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnManuallyTurnKelOff.RemoveOwner(this);
    EventManager::OnChangeVolume.RemoveOwner(this);
}

void Dialog::OnDestroy() {
    defaultAudioSource = nullptr;
    narratorAudioSource = nullptr;
}

// The new volume is ignored; the lines are only told to update their own.
void Dialog::OnChangeVolume(SoundType soundType, float) {
    if (soundType != SoundType::Speech) return;
    for (const auto& line : speechList)
        line->UpdateVolume();
}

// Queries

Speech* Dialog::GetLatestSpeech() const {
    // StartLine appends, so the last entry is the newest. The pointer belongs to the list and
    // should not be kept beyond the line's end.
    return speechList.empty() ? nullptr : speechList.back().get();
}

Speech* Dialog::GetLiveSpeechWithID(int lineID) const {
    // Live means being in the list: a line whose isAlive is already false is still found until
    // _LateUpdate or another caller ends it.
    for (const auto& line : speechList)
        if (line->LineID() == lineID) return line.get();
    return nullptr;
}

bool Dialog::LineIsPlaying(int lineID) const {
    return GetLiveSpeechWithID(lineID) != nullptr;
}

bool Dialog::CharacterIsSpeaking(const Char* character) const {
    // Null is a valid argument and stands for narration, which is what NarrationIsPlaying relies
    // on.
    return std::any_of(speechList.begin(), speechList.end(),
                       [character](const auto& line) { return line->GetSpeakingCharacter() == character; });
}

bool Dialog::NarrationIsPlaying() const {
    return CharacterIsSpeaking(nullptr);
}

Char* Dialog::GetSpeakingCharacter() const {
    const Speech* latest = GetLatestSpeech();
    // Null can mean that there is no speech or that the latest line is narration;
    // NarrationIsPlaying helps to tell them apart.
    return latest != nullptr ? latest->GetSpeakingCharacter() : nullptr;
}

std::string Dialog::GetSpeaker(int languageNumber) const {
    const Speech* latest = GetLatestSpeech();
    return latest != nullptr ? latest->GetSpeaker(languageNumber) : "";
}

bool Dialog::FoundAudio() const {
    return std::any_of(speechList.begin(), speechList.end(), [](const auto& line) { return line->hasAudio; });
}

bool Dialog::AudioIsPlaying() const {
    // With a speech volume of 0 or no options the answer is false, whatever lines are listed.
    // Otherwise a line counts while it has audio and is alive; its audio source is not asked.
    if (KickStarter::options() == nullptr || Options::GetSpeechVolume() <= 0.0f) return false;
    return std::any_of(speechList.begin(), speechList.end(),
                       [](const auto& line) { return line->hasAudio && line->isAlive; });
}

bool Dialog::IsAnySpeechPlaying(bool ignoreBackgroundSpeech) const {
    if (!ignoreBackgroundSpeech) return !speechList.empty();
    const StateHandler* stateHandler = KickStarter::stateHandler();
    // During gameplay the answer is false without a look at the list, so even a non-background
    // line started by ID is not reported then.
    if (stateHandler != nullptr && stateHandler->IsInGameplay()) return false;
    return std::any_of(speechList.begin(), speechList.end(),
                       [](const auto& line) { return !line->isBackground; });
}

// Audio

Ostra::AudioSource* Dialog::GetNarratorAudioSource() {
    // The source is found or built on first use and then reused. An existing narrator sound is
    // preferred; a "Narrator" object is created only when there is none.
    if (!narratorAudioSource) {
        if (Sound* sound = narratorSound.Get()) {
            narratorAudioSource = sound->GetComponent<Ostra::AudioSource>();
        } else {
            Ostra::SceneObject* narrator = Ostra::SceneObject::Create("Narrator");
            OstraVersionHandler::PutInFolder(narrator, "_Sounds");
            auto* source = narrator->AddComponent<Ostra::AudioSource>();
            KelGame::AssignMixerGroup(source, SoundType::Speech);
            source->spatialBlend = 0.0f;
            auto* created = narrator->AddComponent<Sound>();
            created->soundType = SoundType::Speech;
            narratorSound = created;
            narratorAudioSource = source;
        }
    }
    // Runs on each call, not just on creation, so the volume is refreshed whenever the source is
    // asked for.
    if (Sound* sound = narratorSound.Get()) sound->SetMaxVolume();
    return narratorAudioSource.Get();
}

void Dialog::PlayScrollAudio(Char* speaker) {
    const auto speechManager = KickStarter::speechManager();
    if (!speechManager) return;
    std::shared_ptr<Ostra::AudioClip> clip =
        speaker != nullptr ? speechManager->textScrollCLip : speechManager->narrationTextScrollCLip;
    // The character's own clip wins over the shared one. For narration only the shared narration
    // clip is considered.
    if (speaker != nullptr && speaker->textScrollClip) clip = speaker->textScrollClip;
    if (!clip) return;

    const bool speakersOwn =
        speaker != nullptr && speechManager->speechScrollAudioSource == SpeechScrollAudioSource::Speech;
    Ostra::AudioSource* source = nullptr;
    if (speakersOwn) {
        source = speaker->speechAudioSource.Get();
    } else {
        // Looked up once per scene sound and then cached; while the scene has no default sound the
        // lookup is repeated on each call.
        if (!defaultAudioSource)
            if (const SceneSettings* sceneSettings = KickStarter::sceneSettings())
                if (const Sound* sound = sceneSettings->defaultSound.Get())
                    defaultAudioSource = sound->GetComponent<Ostra::AudioSource>();
        source = defaultAudioSource.Get();
    }
    if (source == nullptr) {
        if (speakersOwn)
            KelDebug::LogWarning("Cannot play text scroll audio clip as the speaking character, " +
                                     speaker->name() + " has no Speech AudioSource defined",
                                 speaker);
        else
            KelDebug::LogWarning("Cannot play text scroll audio clip as no 'Default sound' has been defined "
                                 "in the Scene Manager");
        return;
    }
    // Unless a sound is wanted for every character, a source that is busy with anything is left to
    // finish, so fast scrolling does not pile up clips.
    if (!speechManager->playScrollAudioEveryCharacter && source->isPlaying()) return;
    source->PlayOneShot(clip, 1.0f);
}

// Lip sync

namespace {

// One entry of the phoneme settings. Spellings are UTF-32 so that their size counts characters,
// not bytes; lowered keeps the whole entry with its slashes.
struct Phoneme {
    std::vector<std::u32string> spellings;
    std::string lowered;
};

std::vector<Phoneme> ReadPhonemes(const std::vector<std::string>& phonemes) {
    std::vector<Phoneme> entries;
    for (const std::string& phoneme : phonemes) {
        Phoneme entry;
        entry.lowered = StringUtil::ToLower(phoneme);
        for (const std::string& spelling : StringUtil::Split(entry.lowered, "/"))
            if (!spelling.empty()) entry.spellings.push_back(StringUtil::ToUtf32(spelling));
        // An entry without spellings is added too, because an entry's position is its frame
        // number: dropping one would shift all the frames after it. "B/M/P" as the third entry
        // gives frame 2 for "b", "m" and "p".
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The frame of the first entry that spells the phoneme this way; none when no entry does.
std::optional<int> FindPhoneme(const std::vector<Phoneme>& entries, const std::string& phoneme,
                               bool mustContain) {
    // The phoneme must already be in lower case, like the entries it is compared with.
    const std::u32string wanted = StringUtil::ToUtf32(phoneme);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // A quick rejection only; a whole spelling must still be equal. "a" is contained in
        // "ae/ah" but matches neither spelling, so the search moves on.
        if (mustContain && !StringUtil::Contains(entries[k].lowered, phoneme)) continue;
        for (const std::u32string& spelling : entries[k].spellings)
            if (spelling == wanted) return static_cast<int>(k);
    }
    return std::nullopt;
}

std::vector<std::string> FileLines(const std::string& text) {
    // "\r\n" has to be replaced before the lone "\r", or each Windows line end would become two
    // breaks and add an empty line, which would also upset the row numbers in warnings.
    return StringUtil::Split(StringUtil::Replace(StringUtil::Replace(text, "\r\n", "\n"), "\r", "\n"), "\n");
}

float ReadNumber(const std::string& text) {
    float value = 0.0f;
    // Unreadable text gives 0, and so do infinity and NaN; a NaN time would break the ordering
    // that the final sort depends on.
    if (!StringUtil::TryParseFloat(StringUtil::Trim(text), value) || !std::isfinite(value)) return 0.0f;
    return value;
}

bool IsFileBased(LipSyncMode mode) {
    return mode == LipSyncMode::ReadPamelaFile || mode == LipSyncMode::ReadSapiFile ||
           mode == LipSyncMode::ReadPapagayoFile || mode == LipSyncMode::RiloLipSync;
}

} // namespace

std::vector<LipSyncShape> Dialog::GenerateLipSyncShapes(LipSyncMode lipSyncMode, int lineID, Char* speaker,
                                                        const std::string&, const std::string& message,
                                                        const Ostra::TextAsset* lipsyncOverride) {
    // Default settings stand in when there is no speech manager, so the rest needs no null checks.
    static const SpeechManager defaults;
    const auto speechManager = KickStarter::speechManager();
    const SpeechManager& settings = speechManager ? *speechManager : defaults;
    // A speed that is not above 0 would place every shape at an infinite time.
    const float speed = settings.lipSyncSpeed > 0.0f ? settings.lipSyncSpeed : 1.0f;
    const float now = Ostra::Time::time();
    std::vector<LipSyncShape> shapes;
    const auto add = [&](int frame, float time, float frameRate) {
        // Turns a frame number into an absolute game time. Frame 30 at 15 frames per second and a
        // speed of 2 is (30 / 2) / 15 = 1 second from now.
        shapes.push_back(LipSyncShape{frame, (time / speed) / frameRate + now});
    };
    // The result is never empty: frame 0 at the present moment comes first, and it is all that is
    // returned when no file is found or nothing matches.
    add(0, 0.0f, 15.0f);
    if (lipSyncMode == LipSyncMode::Vesko2D) return shapes;

    const std::vector<Phoneme> entries = ReadPhonemes(settings.phonemes);
    std::shared_ptr<Ostra::TextAsset> looked;
    const Ostra::TextAsset* file = nullptr;
    // The override is subject to the same conditions as a looked-up file, so narration, a negative
    // line ID or a disabled file search leaves file null.
    if (lineID >= 0 && speaker != nullptr && settings.searchAudioFiles && IsFileBased(lipSyncMode)) {
        file = lipsyncOverride;
        if (file == nullptr)
            if (const RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
                // looked holds the asset for the rest of the method, since file is only a raw
                // pointer to it.
                looked = languages->GetSpeechLipsyncFile(lineID, speaker);
                file = looked.get();
            }
    }

    if (lipSyncMode == LipSyncMode::FromSpeechText) {
        const std::u32string text = StringUtil::ToUtf32(StringUtil::ToLower(message));
        std::size_t i = 0;
        while (i < text.size()) {
            // Longer spellings are tried before shorter ones, so "th" is tested before "t". The
            // length is capped at 5 characters and at what is left of the text; a spelling of more
            // than 5 is never matched.
            int n = static_cast<int>(std::min<std::size_t>(5, text.size() - i));
            while (n > 0) {
                for (std::size_t k = 0; k < entries.size(); ++k) {
                    for (const std::u32string& spelling : entries[k].spellings) {
                        // When a match uses up the text, n becomes 0 and this test skips the
                        // remaining entries. The length test also keeps the comparison within the
                        // text.
                        if (n <= 0 || spelling.size() != static_cast<std::size_t>(n) ||
                            text.compare(i, spelling.size(), spelling) != 0)
                            continue;
                        // A character's position serves as its frame at 15 per second, so one at
                        // index 30 is shown 2 seconds in at a speed of 1.
                        add(static_cast<int>(k), static_cast<float>(i), 15.0f);
                        i += spelling.size();
                        n = static_cast<int>(std::min<std::size_t>(5, text.size() - i));
                        break;
                    }
                }
                --n;
            }
            // Reached when no length matches at i, or just past the last match at the end of the
            // text. Frame 0 is set there, so the mouth does not hold the previous shape.
            add(0, static_cast<float>(i), 15.0f);
            ++i;
        }
    } else if (lipSyncMode == LipSyncMode::ReadPamelaFile && file != nullptr) {
        float frameRate = 24.0f;
        bool inSpeech = false;
        // Two phases: up to the "[Speech]" line only the frame rate is looked for, and after it
        // each line with a colon is a shape. A rate given later is not applied.
        for (const std::string& line : FileLines(file->text())) {
            if (!inSpeech) {
                if (StringUtil::Contains(line, "framespersecond:")) {
                    const std::string value = line.substr(line.find(':') + 1);
                    const float rate = ReadNumber(value);
                    // A rate that cannot be read, or is not above 0, would put every shape at no time.
                    if (rate > 0.0f)
                        frameRate = rate;
                    else
                        KelDebug::LogWarning("The lipsync file '" + file->name() +
                                             "' gives the frame rate '" + StringUtil::Trim(value) +
                                             "', which is not above 0; it stays at " +
                                             StringUtil::FloatToString(frameRate) + ".");
                } else if (StringUtil::Contains(line, "[Speech]")) {
                    inSpeech = true;
                }
                continue;
            }
            if (!StringUtil::Contains(line, ":")) continue;
            const std::vector<std::string> parts = StringUtil::Split(line, ":");
            const float frame = ReadNumber(parts[0]);
            // The last character is dropped before the lookup, so "48:AY1" is searched as "ay"
            // and, at 24 frames per second and a speed of 1, falls 2 seconds in. An unknown
            // phoneme gives frame 0.
            const std::string spoken =
                StringUtil::Utf8Substring(parts[1], 0, StringUtil::Utf8Length(parts[1]) - 1);
            const std::optional<int> phoneme = FindPhoneme(entries, StringUtil::ToLower(spoken), false);
            add(phoneme.value_or(0), frame, frameRate);
        }
    } else if (lipSyncMode == LipSyncMode::ReadSapiFile && file != nullptr) {
        const std::vector<std::string> lines = FileLines(file->text());
        for (std::size_t row = 0; row < lines.size(); ++row) {
            if (!StringUtil::StartsWith(lines[row], "phn ")) continue;
            const std::vector<std::string> fields = StringUtil::Split(lines[row], " ");
            // Fields 1 and 4 are read below, so a row needs at least five.
            if (fields.size() < 5) {
                KelDebug::LogWarning("Cannot read the lipsync file '" + file->name() + "': its line " +
                                     std::to_string(row + 1) + " has no phoneme.");
                // One bad row discards all the shapes read so far and leaves just the opening one,
                // rather than a track that breaks off midway.
                shapes.resize(1);
                return shapes;
            }
            const std::optional<int> phoneme = FindPhoneme(entries, StringUtil::ToLower(fields[4]), true);
            // Times count 60 to the second: in "phn 30 x x ah" the 30 gives half a second at a
            // speed of 1.
            add(phoneme.value_or(0), ReadNumber(fields[1]), 60.0f);
        }
    } else if (lipSyncMode == LipSyncMode::ReadPapagayoFile && file != nullptr) {
        for (const std::string& line : FileLines(file->text())) {
            if (line.empty() || StringUtil::Contains(line, "MohoSwitch")) continue;
            const std::vector<std::string> fields = StringUtil::Split(line, " ");
            float frame = 0.0f;
            // ReadNumber is not used here because its 0 would turn an unreadable row into a shape
            // at the start; such a row is skipped instead.
            if (fields.size() != 2 || !StringUtil::TryParseFloat(fields[0], frame) || !std::isfinite(frame))
                continue;
            const std::string spoken = StringUtil::ToLower(fields[1]);
            // A rest adds no shape, so the one before it stays in place.
            if (StringUtil::Contains(spoken, "rest")) continue;
            // The optional result matters here: a match on frame 0 is kept, while no match falls
            // through. An unmatched "etc" is then skipped and other unknown phonemes give frame 0.
            if (const std::optional<int> phoneme = FindPhoneme(entries, spoken, false))
                add(*phoneme, frame, 24.0f);
            else if (!StringUtil::Contains(spoken, "etc"))
                add(0, frame, 24.0f);
        }
    }

    // File rows may come in any order. The stable sort keeps shapes of equal time in the order
    // they were added, so the opening shape stays ahead of a file's shape at frame 0.
    if (shapes.size() >= 2)
        std::stable_sort(shapes.begin(), shapes.end(), [](const LipSyncShape& a, const LipSyncShape& b) {
            return a.timeIndex < b.timeIndex;
        });
    return shapes;
}

} // namespace Kel
