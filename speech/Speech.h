#pragma once

#include "gamedata/SpeechLog.h"
#include "platform/Color.h"
#include "platform/Object.h"
#include "speech/SpeechEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioSource;
class TextAsset;
class Texture2D;
} // namespace Ostra

namespace Kel {

class Char;
class CursorIconBase;
class Menu;
class SpeechLine;

// A pause, expression or event point of a line's text.
class SpeechGap {
public:
    // An indefinite pause.
    explicit SpeechGap(int characterIndex);
    // A timed pause of waitTime seconds.
    SpeechGap(int characterIndex, float waitTime);
    // An expression change.
    SpeechGap(int characterIndex, int expressionID);
    // A custom event token.
    SpeechGap(int characterIndex, std::string tokenKey, std::string tokenValue);

    // Raises the speech token event when the gap carries a value.
    void CallEvent(class Speech* speech) const;

    int characterIndex = 0;
    // Seconds of a timed pause; -1 for none.
    float waitTime = -1.0f;
    bool pauseIsIndefinite = false;
    // -1 for none.
    int expressionID = -1;
    std::string tokenKey;
    std::string tokenValue;
};

// A rich-text tag that scrolling text takes out and puts back around the shown part.
class RichTextTag {
public:
    // A name with "=" ("color=") takes a parameter: "<color=" ... "</color>".
    explicit RichTextTag(const std::string& tagName);

    std::string openTag;
    std::string closeTag;
    bool usesParameters = false;
};

// Where one tag of a scrolling text opened and closed, by character index.
class RichTextTagInstance {
public:
    bool IsValid() const { return !openText.empty() && !closeText.empty() && startIndex < endIndex; }

    int startIndex = 0;
    int endIndex = 0;
    // The whole opening tag as written, its parameter included.
    std::string openText;
    std::string closeText;
};

// One line being spoken or shown as a subtitle: a character's line, or narration without a
// speaker. The speech runtime makes it, drives it each frame and removes it when it ends.
class Speech {
public:
    enum class ContinueState { None = 0, Pending = 1, Continued = 2 };

    // A line that plays: its voice, lip sync and timing start at once.
    Speech(Char* speaker, const std::string& text, int lineID, bool isBackground, bool noAnimation,
           bool preventSkipping, std::shared_ptr<Ostra::AudioClip> audioOverride,
           std::shared_ptr<Ostra::TextAsset> lipsyncOverride);
    // The text with its tokens processed, in displayText; nothing plays.
    explicit Speech(const std::string& text);
    Speech(Char* speaker, const std::string& text);

    // Called by the speech runtime: each frame while not paused, and at the end of each frame.
    void UpdateInput();
    void UpdateDisplay();

    void EndMessage(bool forceOff);
    // Restarts the text and its timing on a new, non-empty text.
    void ReplaceDisplayText(const std::string& newDisplayText, bool resetScrollAmount);
    // The speaker's speech volume follows the options.
    void UpdateVolume();

    // Whether a subtitle menu may show this line.
    bool MenuCanShow(const Menu* menu) const;
    bool HasConditions(SpeechMenuLimit speechMenuLimit, SpeechMenuType speechMenuType,
                       std::string limitToCharacters, SpeechProximityLimit speechProximityLimit,
                       float speechProximityDistance) const;

    const std::string& FullText() const { return log.fullText; }
    const std::string& SpeakerName() const { return log.speakerName; }
    int LineID() const { return log.lineID; }
    // The stored line with this line's ID; none when it is not stored.
    const SpeechLine* GetSpeechLine() const;
    int CurrentCharIndex() const { return currentCharIndex; }
    // None for narration or a speaker that no longer exists.
    Char* GetSpeakingCharacter() const;
    bool IsBackgroundSpeech() const { return isBackground; }
    bool IsPaused() const { return pauseGap; }
    bool IsScrolling() const;
    bool IsPlayingAudio() const;
    bool HasPassedIndex(int index) const;
    Ostra::Color GetColour() const;
    // The texture of the speaker's portrait; none for narration.
    std::shared_ptr<Ostra::Texture2D> GetPortrait() const;
    // The name subtitles show; "" for narration.
    std::string GetSpeaker(int languageNumber) const;
    // The speaker plays its talking animation.
    bool IsAnimating() const;
    void EndSpeechAudio();
    // Stops this background line's voice when another speaker's voiced line starts.
    void EndBackgroundSpeechAudio(Char* newSpeaker);

    SpeechLog log;
    std::string displayText;
    bool isBackground = false;
    bool isAlive = false;
    bool hasAudio = false;
    ContinueState continueState = ContinueState::None;
    bool noAnimation = false;
    int gapIndex = -1;
    int continueIndex = -1;
    std::vector<SpeechGap> speechGaps;
    float endTime = 0.0f;
    float continueTime = 0.0f;
    float minSkipTime = 0.0f;
    bool preventSkipping = false;
    bool usingRichText = false;
    bool isSkippable = false;
    bool pauseGap = false;
    bool holdForever = false;
    float scrollAmount = 0.0f;
    float pauseEndTime = 0.0f;
    bool pauseIsIndefinite = false;
    Ostra::Ref<Ostra::AudioSource> audioSource;
    bool isRTL = false;
    std::vector<RichTextTagInstance> richTextTagInstances;
    int currentCharIndex = 0;
    float minDisplayTime = 0.0f;
    std::string realName;

private:
    bool CanScroll() const;
    // Narration is shown as it is; only characters' lines take expression tokens.
    bool HasSpeaker() const;
    void SetSpeakerNames(const std::string& text, int lineID);
    std::string ProcessText(const std::string& text);
    void InitSpeech(const std::string& text, bool resetScrollAmount);
    void AssignAudioClip(const std::shared_ptr<Ostra::AudioClip>& clip);
    std::string FindSpeakerTag(const std::string& text) const;
    std::string DetermineGaps(const std::string& text);
    std::string DetermineRichTextTags(const std::string& text, const std::vector<std::string>& tagNames);
    std::string GetTextPortion(const std::string& text, int index) const;
    void MoveGapsBeyond(int position, int removed, int inserted);
    bool HasNextGap() const;
    void SetPauseGap(bool raiseGapEvent);
    void EndPause();
    void StopScrolling();
    void ExtendTime();
    bool SkipSpeechInput() const;
    bool IsStillScrolling() const;
    void ShowUpToGap();
    void SetSpeakerExpression(int expressionID);
    void StopSpeaker();

    Ostra::Ref<Char> speaker;
};

} // namespace Kel
