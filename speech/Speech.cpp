#include "speech/Speech.h"

#include "characters/Char.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "persistence/Options.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Kel {

using Ostra::StringUtil;

namespace {

using U32 = std::u32string;

U32 ToU32(std::string_view text) {
    return StringUtil::ToUtf32(text);
}

std::string ToU8(const U32& text) {
    return StringUtil::FromUtf32(text);
}

int Length(std::string_view text) {
    return static_cast<int>(StringUtil::Utf8Length(text));
}

bool StartsAt(const U32& text, std::size_t i, const U32& token) {
    return i <= text.size() && text.compare(i, token.size(), token) == 0;
}

// Default settings stand in when no speech settings are assigned.
const SpeechManager& Settings() {
    static const SpeechManager defaults;
    const auto speechManager = KickStarter::speechManager();
    return speechManager ? *speechManager : defaults;
}

// The length a line's display time is worked out from: only these token openings are taken out.
int GetLengthWithoutRichText(const std::string& text) {
    std::string stripped = text;
    for (const char* prefix :
         {"[var:", "[localvar:", "[wait:", "[continue:", "[expression:", "[paramlabel:", "[param:"})
        stripped = StringUtil::Replace(stripped, prefix, "");
    return Length(stripped);
}

std::string Tail(const U32& text, std::size_t index) {
    return ToU8(text.substr(std::min(index, text.size())));
}

void InsertAt(U32& text, std::size_t position, const U32& piece) {
    text.insert(std::min(position, text.size()), piece);
}

} // namespace

// Gaps

SpeechGap::SpeechGap(int index) : characterIndex(index), pauseIsIndefinite(true) {}

SpeechGap::SpeechGap(int index, float wait) : characterIndex(index), waitTime(wait) {}

SpeechGap::SpeechGap(int index, int expression) : characterIndex(index), expressionID(expression) {}

SpeechGap::SpeechGap(int index, std::string key, std::string value)
    : characterIndex(index), waitTime(0.0f), tokenKey(std::move(key)), tokenValue(std::move(value)) {}

void SpeechGap::CallEvent(Speech* speech) const {
    if (tokenValue.empty()) return;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnSpeechToken(speech, tokenKey, tokenValue);
}

RichTextTag::RichTextTag(const std::string& tagName) {
    if (StringUtil::Contains(tagName, "=")) {
        usesParameters = true;
        openTag = "<" + tagName;
        closeTag = "</" + tagName.substr(0, tagName.size() - 1) + ">";
        return;
    }
    openTag = "<" + tagName + ">";
    closeTag = "</" + tagName + ">";
}

// Construction

Speech::Speech(Char* speakingCharacter, const std::string& text, int lineID, bool background, bool noAnim,
               bool prevent, std::shared_ptr<Ostra::AudioClip> audioOverride,
               std::shared_ptr<Ostra::TextAsset> lipsyncOverride)
    : isBackground(background), preventSkipping(prevent), speaker(speakingCharacter) {
    SetSpeakerNames(text, lineID);
    const SpeechManager& settings = Settings();
    if (Char* character = speaker.Get()) {
        noAnimation = noAnim;
        if (settings.resetExpressionsEachLine) character->ClearExpression();
    }
    if (CanScroll() && settings.textScrollSpeed <= 0.0f)
        KelDebug::LogWarning(
            "Text Scroll Speed must be greater than zero - please amend your Speech Manager");

    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (audioOverride)
        AssignAudioClip(audioOverride);
    else if (lineID >= 0 && !log.speakerName.empty() && settings.searchAudioFiles && languages != nullptr)
        AssignAudioClip(languages->GetSpeechAudioClip(lineID, speaker.Get()));

    InitSpeech(text, true);

    if (Char* character = speaker.Get(); character != nullptr && !noAnimation) {
        switch (settings.lipSyncMode) {
        case LipSyncMode::FromSpeechText:
        case LipSyncMode::ReadPamelaFile:
        case LipSyncMode::ReadSapiFile:
        case LipSyncMode::ReadPapagayoFile:
        case LipSyncMode::Vesko2D:
            if (Dialog* dialog = KickStarter::dialog())
                character->StartLipSync(dialog->GenerateLipSyncShapes(settings.lipSyncMode, lineID, character,
                                                                      Options::GetVoiceLanguageName(),
                                                                      log.fullText, lipsyncOverride.get()));
            break;
        case LipSyncMode::RiloLipSync:
            break;
        default:
            character->isLipSyncing = false;
            break;
        }
    }

    if (EventManager* eventManager = KickStarter::eventManager()) {
        eventManager->Call_OnStartSpeech(this, speaker.Get(), log.fullText, lineID);
        if (CanScroll()) eventManager->Call_OnStartSpeechScroll(this, speaker.Get(), log.fullText, lineID);
    }
}

Speech::Speech(const std::string& text) {
    SetSpeakerNames(text, -1);
    displayText = ProcessText(text);
}

Speech::Speech(Char* speakingCharacter, const std::string& text) : speaker(speakingCharacter) {
    SetSpeakerNames(text, -1);
    displayText = ProcessText(text);
}

void Speech::SetSpeakerNames(const std::string& text, int lineID) {
    gapIndex = -1;
    continueIndex = -1;
    speechGaps.clear();
    richTextTagInstances.clear();
    log.Clear();
    log.fullText = text;
    log.lineID = lineID;
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        isRTL = languages->LanguageReadsRightToLeft(Options::GetLanguage());

    Char* character = speaker.Get();
    if (character == nullptr) {
        log.speakerName = realName = "Narrator";
        return;
    }
    log.speakerName = realName = character->name();
    const auto* player = dynamic_cast<const Player*>(character);
    if (player != nullptr && player->IsActivePlayer() && !Settings().usePlayerRealName)
        log.speakerName = "Player";
    if (const Hotspot* hotspot = character->GetComponent<Hotspot>(); hotspot && !hotspot->hotspotName.empty())
        log.speakerName = realName = hotspot->hotspotName;
}

bool Speech::HasSpeaker() const {
    return speaker.Get() != nullptr;
}

bool Speech::CanScroll() const {
    const SpeechManager& settings = Settings();
    return HasSpeaker() ? settings.scrollSubtitles : settings.scrollNarration;
}

std::string Speech::ProcessText(const std::string& input) {
    if (!Ostra::Application::isPlaying()) return input;
    std::string text = DetermineGaps(FindSpeakerTag(input));
    log.textWithRichTextTags = text;
    if (CanScroll()) {
        static const std::vector<std::string> defaultTags{"b", "i", "size=", "color="};
        const Dialog* dialog = KickStarter::dialog();
        text = DetermineRichTextTags(text, dialog != nullptr ? dialog->richTextTags : defaultTags);
    }
    return text;
}

void Speech::InitSpeech(const std::string& text, bool resetScrollAmount) {
    gapIndex = -1;
    continueIndex = -1;
    speechGaps.clear();
    endTime = continueTime = minSkipTime = 0.0f;
    usingRichText = isSkippable = pauseGap = holdForever = false;
    if (resetScrollAmount) scrollAmount = 0.0f;
    pauseIsIndefinite = false;
    pauseEndTime = 0.0f;
    richTextTagInstances.clear();
    currentCharIndex = 0;
    minDisplayTime = 0.0f;

    const std::string processed = ProcessText(text);
    gapIndex = speechGaps.empty() ? -1 : 0;

    const SpeechManager& settings = Settings();
    float length = static_cast<float>(GetLengthWithoutRichText(processed));
    for (const SpeechGap& gap : speechGaps)
        if (gap.waitTime > 0.0f) length -= gap.waitTime;
    if (length < 0.0f) length = 0.1f;
    if (hasAudio || (CanScroll() && !settings.scrollingTextFactorsLength))
        endTime = std::max(5.0f * settings.screenTimeFactor, 0.1f);
    else
        endTime = std::max(length * settings.screenTimeFactor, 0.1f);

    log.fullText = processed;
    if (CanScroll()) {
        displayText = " ";
    } else {
        const int fullLength = Length(log.fullText);
        if (continueIndex > 0 && fullLength > 0)
            continueTime = endTime * static_cast<float>(continueIndex) / static_cast<float>(fullLength);
        displayText = speechGaps.empty()
                          ? log.fullText
                          : StringUtil::Utf8Substring(
                                log.fullText, 0, static_cast<std::size_t>(speechGaps.front().characterIndex));
    }

    isAlive = true;
    isSkippable = true;
    pauseGap = false;
    minSkipTime = settings.skipThresholdTime;
    minDisplayTime = std::max(0.0f, settings.minimumDisplayTime);
    if (hasAudio && settings.syncSubtitlesToAudio && !settings.displayForever &&
        !(!HasSpeaker() && settings.displayNarrationForever)) {
        endTime = 0.1f;
        minDisplayTime = 0.0f;
    }
}

void Speech::ReplaceDisplayText(const std::string& newDisplayText, bool resetScrollAmount) {
    if (!newDisplayText.empty()) InitSpeech(newDisplayText, resetScrollAmount);
}

void Speech::AssignAudioClip(const std::shared_ptr<Ostra::AudioClip>& clip) {
    if (!clip) return;
    audioSource = nullptr;
    if (Char* character = speaker.Get()) {
        if (Ostra::AudioSource* source = character->speechAudioSource.Get()) {
            audioSource = source;
            character->SetSpeechVolume(Options::GetSpeechVolume());
        } else {
            KelDebug::LogWarning(character->name() + " has no audio source component!", character);
        }
    } else {
        Dialog* dialog = KickStarter::dialog();
        audioSource = dialog != nullptr ? dialog->GetNarratorAudioSource() : nullptr;
        if (!audioSource)
            KelDebug::LogWarning(
                "Cannot play audio for speech line '" + log.fullText +
                "' as there is no AudioSource - assign a new 'Default Sound' in the Scene Manager.");
    }
    if (Ostra::AudioSource* source = audioSource.Get()) {
        source->SetClip(clip);
        source->loop = false;
        source->Play();
        hasAudio = true;
    }
}

// Tokens

std::string Speech::FindSpeakerTag(const std::string& text) const {
    return StringUtil::Replace(text, "[speaker]", realName);
}

void Speech::MoveGapsBeyond(int position, int removed, int inserted) {
    // A gap inside the changed span goes to its start, so that no index falls below the
    // position or leaves the text.
    const auto move = [&](int& index) {
        if (index <= position) return;
        index = index >= position + removed ? index - removed + inserted : position;
    };
    for (SpeechGap& gap : speechGaps)
        move(gap.characterIndex);
    move(continueIndex);
}

std::string Speech::DetermineGaps(const std::string& input) {
    speechGaps.clear();
    continueIndex = -1;
    if (input.empty()) return input;

    const Dialog* dialog = KickStarter::dialog();
    const std::vector<std::string> keys =
        dialog != nullptr ? dialog->SpeechEventTokenKeys() : std::vector<std::string>{};
    EventManager* eventManager = KickStarter::eventManager();
    Char* character = speaker.Get();

    U32 text = ToU32(input);
    int replacements = 0;
    bool warned = false;
    // Each token found is taken out and the scan starts again from the first character.
    std::size_t i = 0;
    const auto take = [&](std::size_t length, const U32& replacement = U32()) {
        text.replace(i, length, replacement);
        MoveGapsBeyond(static_cast<int>(i), static_cast<int>(length), static_cast<int>(replacement.size()));
        i = 0;
    };
    while (i < text.size()) {
        const int position = static_cast<int>(i);
        if (StartsAt(text, i, U"[continue]")) {
            continueIndex = position;
            take(10);
            continue;
        }
        if (StartsAt(text, i, U"[hold]")) {
            if (continueIndex == -1) continueIndex = position;
            holdForever = true;
            take(6);
            continue;
        }
        if (character != nullptr && StartsAt(text, i, U"[expression:")) {
            const std::size_t close = text.find(U']', i);
            if (close != U32::npos) {
                const std::string name = ToU8(text.substr(i + 12, close - i - 12));
                speechGaps.emplace_back(position, character->GetExpressionID(name));
                take(close - i + 1);
                continue;
            }
        }
        if (StartsAt(text, i, U"[wait]")) {
            speechGaps.emplace_back(position);
            take(6);
            continue;
        }
        if (StartsAt(text, i, U"[wait:")) {
            const std::size_t close = text.find(U']', i);
            if (close != U32::npos) {
                const float wait = StringUtil::ParseFloat(ToU8(text.substr(i + 6, close - i - 6)), 0.0f);
                // A wait that is not a finite number of seconds of 0 or more cannot be read.
                speechGaps.emplace_back(position, std::isfinite(wait) && wait > 0.0f ? wait : 0.0f);
                take(close - i + 1);
                continue;
            }
        }
        bool replaced = false;
        for (const std::string& key : keys) {
            if (key.empty()) continue;
            const U32 opening = U"[" + ToU32(key) + U":";
            if (!StartsAt(text, i, opening)) continue;
            const std::size_t close = text.find(U']', i + opening.size());
            if (close == U32::npos) continue;
            const std::string value = ToU8(text.substr(i + opening.size(), close - i - opening.size()));
            // An answer that holds its own token again would never stop being replaced.
            if (replacements >= KelGame::maxTokenPasses) {
                if (!warned)
                    KelDebug::LogWarning("The speech token [" + key + ":" + value +
                                         "] still gives tokens after " +
                                         std::to_string(KelGame::maxTokenPasses) +
                                         " replacements, so it is left in the text as it stands.");
                warned = true;
                continue;
            }
            speechGaps.emplace_back(position, key, value);
            const std::string answer =
                eventManager != nullptr ? eventManager->Call_OnRequestSpeechTokenReplacement(this, key, value)
                                        : "";
            ++replacements;
            take(close - i + 1, ToU32(answer));
            replaced = true;
            break;
        }
        if (!replaced) ++i;
    }

    if (speechGaps.size() >= 2) {
        std::stable_sort(
            speechGaps.begin(), speechGaps.end(), [this](const SpeechGap& a, const SpeechGap& b) {
                return isRTL ? a.characterIndex > b.characterIndex : a.characterIndex < b.characterIndex;
            });
    }
    return ToU8(text);
}

std::string Speech::DetermineRichTextTags(const std::string& input,
                                          const std::vector<std::string>& tagNames) {
    std::vector<RichTextTag> tags;
    std::set<std::string> seen;
    for (const std::string& name : tagNames)
        if (!name.empty() && seen.insert(name).second) tags.emplace_back(name);
    richTextTagInstances.clear();

    U32 text = ToU32(input);
    std::size_t i = 0;
    while (i < text.size()) {
        bool changed = false;
        for (const RichTextTag& tag : tags) {
            const U32 open = ToU32(tag.openTag);
            const U32 close = ToU32(tag.closeTag);
            if (StartsAt(text, i, open)) {
                const std::size_t end = text.find(U'>', i);
                if (end != U32::npos && end - i >= 1) {
                    const std::size_t length = end - i + 1;
                    RichTextTagInstance instance;
                    instance.startIndex = static_cast<int>(i);
                    instance.openText = ToU8(text.substr(i, length));
                    instance.closeText = tag.closeTag;
                    text.erase(i, length);
                    MoveGapsBeyond(static_cast<int>(i), static_cast<int>(length), 0);
                    richTextTagInstances.push_back(std::move(instance));
                    usingRichText = true;
                    changed = true;
                    break;
                }
            } else if (StartsAt(text, i, close)) {
                text.erase(i, close.size());
                MoveGapsBeyond(static_cast<int>(i), static_cast<int>(close.size()), 0);
                for (RichTextTagInstance& instance : richTextTagInstances)
                    if (!instance.IsValid() && instance.closeText == tag.closeTag)
                        instance.endIndex = static_cast<int>(i);
                changed = true;
                break;
            }
        }
        i = changed ? 0 : i + 1;
    }
    return ToU8(text);
}

std::string Speech::GetTextPortion(const std::string& input, int index) const {
    if (index <= 0 && !isRTL) return "";
    const U32 text = ToU32(input);
    const int length = static_cast<int>(text.size());
    index = std::clamp(index, 0, length);
    const auto start = static_cast<std::size_t>(index);
    if (!usingRichText) return isRTL ? Tail(text, start) : ToU8(text.substr(0, start));

    std::vector<const RichTextTagInstance*> valid;
    for (const RichTextTagInstance& instance : richTextTagInstances)
        if (instance.IsValid()) valid.push_back(&instance);

    if (!isRTL) {
        U32 part = text.substr(0, start);
        for (int p = index; p >= 0; --p) {
            std::size_t offset = 0;
            for (auto it = valid.rbegin(); it != valid.rend(); ++it) {
                const RichTextTagInstance& instance = **it;
                if (instance.endIndex == p) {
                    const U32 close = ToU32(instance.closeText);
                    InsertAt(part, static_cast<std::size_t>(p) + offset, close);
                    offset += close.size();
                } else if (instance.startIndex == p) {
                    if (instance.endIndex > index) part += ToU32(instance.closeText);
                    InsertAt(part, static_cast<std::size_t>(p), ToU32(instance.openText));
                }
            }
        }
        return ToU8(part);
    }

    U32 part = text.substr(start);
    U32 prefix;
    for (int p = length; p >= index; --p) {
        std::size_t offset = 0;
        const auto at = static_cast<std::size_t>(p - index);
        for (auto it = valid.rbegin(); it != valid.rend(); ++it) {
            const RichTextTagInstance& instance = **it;
            if (instance.startIndex == p) {
                InsertAt(part, at, ToU32(instance.openText));
            } else if (instance.endIndex == p) {
                const U32 close = ToU32(instance.closeText);
                InsertAt(part, at + offset, close);
                if (instance.startIndex < index)
                    prefix += ToU32(instance.openText);
                else
                    offset += close.size();
            }
        }
    }
    return ToU8(prefix + part);
}

// Each frame

bool Speech::HasNextGap() const {
    return gapIndex >= 0 && static_cast<std::size_t>(gapIndex) < speechGaps.size();
}

void Speech::UpdateDisplay() {
    const float delta = Ostra::Time::deltaTime();
    if (minSkipTime > 0.0f) minSkipTime -= delta;
    if (minDisplayTime > 0.0f) minDisplayTime -= delta;
    if (pauseEndTime > 0.0f) pauseEndTime -= delta;

    if (pauseGap) {
        if (pauseIsIndefinite || pauseEndTime > 0.0f) return;
        EndPause();
    } else if (hasAudio) {
        const Ostra::AudioSource* source = audioSource.Get();
        if (source == nullptr || !source->isPlaying()) {
            if (endTime > 0.0f) endTime -= delta;
            if (source == nullptr)
                KelDebug::LogWarning("No AudioSource found to play speech for " + realName +
                                         " - has their Speech AudioSource been assigned?",
                                     speaker.Get());
        }
    } else if (!CanScroll() || scrollAmount >= 1.0f) {
        if (endTime > 0.0f) endTime -= delta;
    }

    if (hasAudio && !IsPlayingAudio() && Ostra::Time::timeScale() > 0.0f) {
        if (Char* character = speaker.Get()) {
            const std::shared_ptr<Speech> active = character->activeSpeech.lock();
            if (active && active->IsAnimating()) {
                character->StopSpeaking();
                noAnimation = true;
            }
        }
    }

    const SpeechManager& settings = Settings();
    const int length = Length(log.fullText);
    if (CanScroll()) {
        if (scrollAmount < 1.0f) {
            if (pauseGap) return;
            // An empty text, or a speed that would never reveal it, is shown whole at once.
            if (length == 0 || settings.textScrollSpeed <= 0.0f) {
                StopScrolling();
            } else {
                scrollAmount += settings.textScrollSpeed * delta * 0.5f / static_cast<float>(length);
                if (scrollAmount >= 1.0f) StopScrolling();
            }
            const float revealed = isRTL ? 1.0f - scrollAmount : scrollAmount;
            const int index = static_cast<int>(revealed * static_cast<float>(length));
            if (index == 0 || index != currentCharIndex) {
                currentCharIndex = index;
                const std::string shown = GetTextPortion(log.fullText, index);
                const bool changed = shown != displayText;
                displayText = shown;
                if (!hasAudio && changed)
                    if (Dialog* dialog = KickStarter::dialog()) dialog->PlayScrollAudio(speaker.Get());
            }
            if (HasNextGap() &&
                HasPassedIndex(speechGaps[static_cast<std::size_t>(gapIndex)].characterIndex)) {
                SetPauseGap(true);
                return;
            }
            if (continueIndex >= 0 && HasPassedIndex(continueIndex)) {
                continueState = ContinueState::Pending;
                continueIndex = -1;
            }
            return;
        }
        displayText = GetTextPortion(log.fullText, isRTL ? 0 : length);
    } else {
        if (HasNextGap()) {
            const SpeechGap gap = speechGaps[static_cast<std::size_t>(gapIndex)];
            ShowUpToGap();
            if (gap.waitTime >= 0.0f) {
                pauseGap = true;
                pauseEndTime = gap.waitTime;
                gap.CallEvent(this);
            } else if (!gap.pauseIsIndefinite) {
                SetSpeakerExpression(gap.expressionID);
                ++gapIndex;
            } else {
                pauseGap = true;
                pauseIsIndefinite = true;
                // An indefinite pause waits for the player, so the player must be able to end it.
                isSkippable = true;
            }
        } else {
            displayText = log.fullText;
        }
        if (continueIndex >= 0 && continueTime > 0.0f) {
            continueTime -= delta;
            if (continueTime <= 0.0f) continueState = ContinueState::Pending;
        }
    }

    if (endTime > 0.0f || minDisplayTime > 0.0f) return;
    if (pauseGap && pauseIsIndefinite) return;
    if (!settings.displayForever) {
        if (HasSpeaker() || !settings.displayNarrationForever) EndMessage(false);
    } else if (isBackground) {
        EndMessage(false);
    } else if (!IsPlayingAudio() && !settings.playAnimationForever) {
        StopSpeaker();
        noAnimation = true;
    }
}

void Speech::ShowUpToGap() {
    const int index = speechGaps[static_cast<std::size_t>(gapIndex)].characterIndex;
    if (CanScroll())
        displayText = GetTextPortion(log.fullText, index);
    else if (isRTL)
        displayText = StringUtil::Utf8Substring(log.fullText, static_cast<std::size_t>(std::max(index, 0)));
    else
        displayText =
            StringUtil::Utf8Substring(log.fullText, 0, static_cast<std::size_t>(std::max(index, 0)));
    currentCharIndex = index;
}

bool Speech::HasPassedIndex(int index) const {
    return isRTL ? currentCharIndex <= index : currentCharIndex >= index;
}

void Speech::SetPauseGap(bool raiseGapEvent) {
    const SpeechGap gap = speechGaps[static_cast<std::size_t>(gapIndex)];
    const int length = Length(log.fullText);
    if (length == 0) {
        scrollAmount = 1.0f;
    } else {
        scrollAmount = static_cast<float>(gap.characterIndex) / static_cast<float>(length);
        if (isRTL) scrollAmount = 1.0f - scrollAmount;
    }
    pauseIsIndefinite = false;
    pauseGap = true;
    EventManager* eventManager = KickStarter::eventManager();
    if (gap.pauseIsIndefinite) {
        pauseIsIndefinite = true;
        pauseEndTime = 0.0f;
        isSkippable = true;
        if (eventManager != nullptr)
            eventManager->Call_OnEndSpeechScroll(this, speaker.Get(), log.fullText, LineID());
    } else if (gap.waitTime >= 0.0f) {
        pauseEndTime = gap.waitTime;
        if (raiseGapEvent) gap.CallEvent(this);
        if (gap.waitTime > 0.0f && eventManager != nullptr)
            eventManager->Call_OnEndSpeechScroll(this, speaker.Get(), log.fullText, LineID());
    } else {
        pauseEndTime = 0.0f;
        SetSpeakerExpression(gap.expressionID);
    }
}

void Speech::EndPause() {
    pauseGap = false;
    pauseEndTime = 0.0f;
    pauseIsIndefinite = false;
    ++gapIndex;
    if (CanScroll())
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnStartSpeechScroll(this, speaker.Get(), log.fullText, LineID());
}

void Speech::StopScrolling() {
    scrollAmount = 1.0f;
    displayText = log.textWithRichTextTags;
    currentCharIndex = Length(log.fullText);
    if (holdForever) continueState = ContinueState::Pending;
    if (EventManager* eventManager = KickStarter::eventManager()) {
        eventManager->Call_OnEndSpeechScroll(this, speaker.Get(), log.fullText, LineID());
        eventManager->Call_OnCompleteSpeechScroll(this, speaker.Get(), log.fullText, LineID());
    }
}

void Speech::ExtendTime() {
    const SpeechManager& settings = Settings();
    if (CanScroll() && !hasAudio && !settings.scrollingTextFactorsLength)
        endTime = std::max(endTime, (1.0f - scrollAmount) * settings.screenTimeFactor *
                                        static_cast<float>(GetLengthWithoutRichText(log.fullText)));
}

void Speech::EndMessage(bool forceOff) {
    if (holdForever) {
        continueState = ContinueState::Pending;
        return;
    }
    isSkippable = false;
    endTime = 0.0f;
    StopSpeaker();
    EndSpeechAudio();
    if (!forceOff && HasNextGap()) {
        ++gapIndex;
        return;
    }
    isAlive = false;
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->UpdateAllMaxVolumes();
}

// Skipping

bool Speech::SkipSpeechInput() const {
    if (minSkipTime > 0.0f) return false;
    // A pause that waits for the player always gives way to the player.
    if (preventSkipping && !(pauseGap && pauseIsIndefinite)) return false;
    if (holdForever && displayText == log.textWithRichTextTags) return false;
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return false;
    const MouseState mouse = input->GetMouseState();
    if (Settings().canSkipWithMouseClicks &&
        (mouse == MouseState::SingleClick || mouse == MouseState::RightClick))
        return true;
    return input->InputGetButtonDown("SkipSpeech");
}

bool Speech::IsStillScrolling() const {
    return CanScroll() && displayText != log.textWithRichTextTags;
}

void Speech::UpdateInput() {
    if (!isSkippable) return;
    const SpeechManager& settings = Settings();
    PlayerInput* input = KickStarter::playerInput();
    const StateHandler* stateHandler = KickStarter::stateHandler();
    EventManager* eventManager = KickStarter::eventManager();
    const bool inCutscene = stateHandler != nullptr && stateHandler->gameState() == GameState::Cutscene;

    if (pauseGap && !isBackground) {
        if (!SkipSpeechInput()) return;
        const bool timed = !pauseIsIndefinite && HasNextGap() &&
                           speechGaps[static_cast<std::size_t>(gapIndex)].waitTime >= 0.0f;
        if (timed && !settings.allowSpeechSkipping) return;
        if (input != nullptr) input->ResetMouseClick();
        EndPause();
        return;
    }

    const bool waitsForPlayer =
        !isBackground && (settings.displayForever || (!HasSpeaker() && settings.displayNarrationForever));
    if (waitsForPlayer) {
        if (!SkipSpeechInput()) return;
        if (input != nullptr) input->ResetMouseClick();
        if (!inCutscene) {
            KelDebug::LogWarning(
                "Cannot skip the line " + log.fullText +
                " because it is not background speech but the gameState is not a Cutscene! Either "
                "mark it as background speech, or initiate a scripted cutscene with "
                "Kel.KickStarter.stateHandler.StartCutscene ();");
            return;
        }
        if (IsStillScrolling() && settings.ifSkipWhileScrolling != IfSkipWhileScrolling::EndLine) {
            switch (settings.ifSkipWhileScrolling) {
            case IfSkipWhileScrolling::DisplayFullText: {
                StopScrolling();
                int expression = -1;
                bool hasExpression = false;
                for (std::size_t g = static_cast<std::size_t>(gapIndex);
                     gapIndex >= 0 && g < speechGaps.size(); ++g) {
                    speechGaps[g].CallEvent(this);
                    if (speechGaps[g].waitTime < 0.0f && !speechGaps[g].pauseIsIndefinite) {
                        expression = speechGaps[g].expressionID;
                        hasExpression = true;
                    }
                }
                if (hasExpression) SetSpeakerExpression(expression);
                if (continueIndex >= 0) {
                    continueState = ContinueState::Pending;
                    continueIndex = -1;
                }
                if (eventManager != nullptr) eventManager->Call_OnSkipSpeech(this, true);
                break;
            }
            case IfSkipWhileScrolling::SkipToNextWaitToken:
                if (!HasNextGap()) {
                    ExtendTime();
                    StopScrolling();
                } else {
                    const SpeechGap& gap = speechGaps[static_cast<std::size_t>(gapIndex)];
                    if (gap.waitTime >= 0.0f) gap.CallEvent(this);
                    ShowUpToGap();
                    SetPauseGap(false);
                }
                break;
            default:
                break;
            }
            return;
        }
        EndMessage(true);
        if (eventManager != nullptr) eventManager->Call_OnSkipSpeech(this, false);
        return;
    }

    if (!SkipSpeechInput()) return;
    const bool allowed = !isBackground ? settings.allowSpeechSkipping
                                       : settings.allowGameplaySpeechSkipping &&
                                             (settings.allowSpeechSkipping || settings.displayForever ||
                                              (!HasSpeaker() && settings.displayNarrationForever));
    if (!allowed) return;
    if (input != nullptr) input->ResetMouseClick();
    if (!inCutscene &&
        !(settings.allowGameplaySpeechSkipping && stateHandler != nullptr && stateHandler->IsInGameplay()))
        return;
    if (!IsStillScrolling() || settings.ifSkipWhileScrolling == IfSkipWhileScrolling::EndLine) {
        EndMessage(true);
        return;
    }
    if (settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DoNothing) return;
    if (settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DisplayFullText) {
        while (HasNextGap() && speechGaps[static_cast<std::size_t>(gapIndex)].waitTime >= 0.0f) {
            speechGaps[static_cast<std::size_t>(gapIndex)].CallEvent(this);
            ++gapIndex;
        }
    } else if (HasNextGap() && speechGaps[static_cast<std::size_t>(gapIndex)].waitTime >= 0.0f) {
        speechGaps[static_cast<std::size_t>(gapIndex)].CallEvent(this);
    }
    if (HasNextGap()) {
        ShowUpToGap();
        SetPauseGap(false);
    } else {
        ExtendTime();
        StopScrolling();
    }
}

// Subtitle menus

bool Speech::MenuCanShow(const Menu* menu) const {
    if (log.fullText.empty() || menu == nullptr) return false;
    if (continueState == ContinueState::Continued && !menu->GetsDuplicated()) return false;
    return HasConditions(menu->speechMenuLimit, menu->speechMenuType, menu->limitToCharacters,
                         menu->speechProximityLimit, menu->speechProximityDistance);
}

bool Speech::HasConditions(SpeechMenuLimit speechMenuLimit, SpeechMenuType speechMenuType,
                           std::string limitToCharacters, SpeechProximityLimit speechProximityLimit,
                           float speechProximityDistance) const {
    const Char* character = speaker.Get();
    if (speechProximityDistance > 0.0f && character != nullptr) {
        const Ostra::Vector3 position = character->transform().position();
        if (speechProximityLimit == SpeechProximityLimit::LimitByDistanceToPlayer) {
            if (const Player* player = KickStarter::player();
                player != nullptr &&
                Ostra::Vector3::Distance(position, player->transform().position()) > speechProximityDistance)
                return false;
        } else if (speechProximityLimit == SpeechProximityLimit::LimitByDistanceToCamera) {
            if (const Ostra::Transform* camera = KickStarter::CameraMainTransform();
                camera != nullptr &&
                Ostra::Vector3::Distance(position, camera->position()) > speechProximityDistance)
                return false;
        }
    }

    if (!StringUtil::StartsWith(limitToCharacters, ";")) limitToCharacters = ";" + limitToCharacters;
    if (!StringUtil::EndsWith(limitToCharacters, ";")) limitToCharacters += ";";

    switch (speechMenuLimit) {
    case SpeechMenuLimit::All:
        break;
    case SpeechMenuLimit::BlockingOnly:
        if (isBackground) return false;
        break;
    case SpeechMenuLimit::BackgroundOnly:
        if (!isBackground) return false;
        break;
    default:
        return false;
    }

    const bool listed =
        character != nullptr && StringUtil::Contains(limitToCharacters, ";" + GetSpeaker(0) + ";");
    const bool playerListed =
        character != nullptr && character->IsPlayer() && StringUtil::Contains(limitToCharacters, ";Player;");
    switch (speechMenuType) {
    case SpeechMenuType::All:
        return true;
    case SpeechMenuType::CharactersOnly:
        return character != nullptr;
    case SpeechMenuType::NarrationOnly:
        return character == nullptr;
    case SpeechMenuType::SpecificCharactersOnly:
        return listed || playerListed;
    case SpeechMenuType::AllExceptSpecificCharacters:
        return character != nullptr && !listed && !playerListed;
    }
    return false;
}

// Queries

const SpeechLine* Speech::GetSpeechLine() const {
    const auto speechManager = KickStarter::speechManager();
    return speechManager ? speechManager->GetLine(log.lineID) : nullptr;
}

Char* Speech::GetSpeakingCharacter() const {
    return speaker.Get();
}

bool Speech::IsScrolling() const {
    return CanScroll() && scrollAmount < 1.0f;
}

bool Speech::IsPlayingAudio() const {
    const Ostra::AudioSource* source = audioSource.Get();
    return hasAudio && source != nullptr && source->isPlaying();
}

Ostra::Color Speech::GetColour() const {
    const Char* character = speaker.Get();
    return character != nullptr ? character->speechColor : Ostra::Color::white();
}

std::shared_ptr<Ostra::Texture2D> Speech::GetPortrait() const {
    Char* character = speaker.Get();
    return character != nullptr ? character->GetPortrait()->texture : nullptr;
}

std::string Speech::GetSpeaker(int languageNumber) const {
    const Char* character = speaker.Get();
    if (character == nullptr) return "";
    if (character->speechLabel.empty()) return character->name();
    if (languageNumber <= 0) return character->speechLabel;
    return RuntimeLanguages::Translate(character->speechLabel, character->displayLineID, languageNumber,
                                       Kel_TextType::Character);
}

bool Speech::IsAnimating() const {
    if (noAnimation) return false;
    if (pauseGap && StringUtil::Trim(displayText).empty()) return false;
    if (!CanScroll()) return true;
    const LipSyncMode mode = Settings().lipSyncMode;
    if (mode == LipSyncMode::Off || mode == LipSyncMode::FromSpeechText) return !pauseGap;
    return true;
}

void Speech::EndSpeechAudio() {
    if (Ostra::AudioSource* source = audioSource.Get()) source->Stop();
}

void Speech::EndBackgroundSpeechAudio(Char* newSpeaker) {
    Char* character = speaker.Get();
    if (!isBackground || !hasAudio || character == nullptr || character == newSpeaker) return;
    if (Ostra::AudioSource* source = character->speechAudioSource.Get()) source->Stop();
}

void Speech::UpdateVolume() {
    if (Char* character = speaker.Get()) character->SetSpeechVolume(Options::GetSpeechVolume());
}

void Speech::SetSpeakerExpression(int expressionID) {
    if (Char* character = speaker.Get()) character->SetExpression(expressionID);
}

void Speech::StopSpeaker() {
    if (Char* character = speaker.Get()) character->StopSpeaking();
}

} // namespace Kel
