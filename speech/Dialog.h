#pragma once

#include "platform/Component.h"
#include "speech/LipSyncShape.h"
#include "speech/SpeechEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioSource;
class TextAsset;
} // namespace Ostra

namespace Kel {

class Char;
class Sound;
class Speech;
enum class SoundType;

// The speech runtime: starts lines, keeps the live ones and drives them each frame, removes them
// when they end, answers what is being said, plays the scroll sound and the narrator's voice, and
// turns a line's text or phoneme file into timed mouth shapes.
class Dialog : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Dialog"; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A new line; none when it is a speak-once line already spoken. The text is already
    // translated and its text tokens converted.
    std::shared_ptr<Speech> StartDialog(Char* speaker, const std::string& text, bool isBackground, int lineID,
                                        bool noAnimation, bool preventSkipping = false,
                                        std::shared_ptr<Ostra::AudioClip> audioOverride = nullptr,
                                        std::shared_ptr<Ostra::TextAsset> lipsyncOverride = nullptr);
    // The stored line of that ID, in the base language; none, with a warning, for an unknown ID.
    std::shared_ptr<Speech> StartDialog(Char* speaker, int lineID, bool isBackground, bool noAnimation);

    void _Update();
    void _LateUpdate();

    // Ends every live line that the filters pass.
    void KillDialog(bool stopCharacter, bool forceMenusOff,
                    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All,
                    SpeechMenuType speechMenuType = SpeechMenuType::All,
                    const std::string& limitToCharacters = "");
    void KillDialog(Speech* speech);
    void EndSpeechByCharacter(Char* character);

    // The line started last; none while no line is live.
    Speech* GetLatestSpeech() const;
    Speech* GetLiveSpeechWithID(int lineID) const;
    bool LineIsPlaying(int lineID) const;
    bool CharacterIsSpeaking(const Char* character) const;
    bool NarrationIsPlaying() const;
    Char* GetSpeakingCharacter() const;
    std::string GetSpeaker(int languageNumber) const;
    // Some live line plays audio.
    bool FoundAudio() const;
    bool AudioIsPlaying() const;
    bool IsAnySpeechPlaying(bool ignoreBackgroundSpeech) const;

    // Made on first use when no narrator sound is set.
    Ostra::AudioSource* GetNarratorAudioSource();

    virtual void PlayScrollAudio(Char* speaker);
    // Always begins with the rest shape.
    virtual std::vector<LipSyncShape>
    GenerateLipSyncShapes(LipSyncMode lipSyncMode, int lineID, Char* speaker, const std::string& language,
                          const std::string& message, const Ostra::TextAsset* lipsyncOverride = nullptr);

    const std::vector<std::string>& SpeechEventTokenKeys() const { return speechEventTokenKeys; }
    void SetSpeechEventTokenKeys(std::vector<std::string> keys) { speechEventTokenKeys = std::move(keys); }

    // The live lines, oldest first.
    std::vector<std::shared_ptr<Speech>> speechList;
    Ostra::Ref<Sound> narratorSound;
    // The pause before a chosen conversation option runs.
    float conversationDelay = 0.3f;
    // Tag names taken out of scrolling text.
    std::vector<std::string> richTextTags{"b", "i", "size=", "color="};
    Ostra::Ref<Ostra::AudioSource> defaultAudioSource;
    Ostra::Ref<Ostra::AudioSource> narratorAudioSource;
    std::vector<std::string> speechEventTokenKeys;

private:
    std::shared_ptr<Speech> StartLine(Char* speaker, const std::string& text, bool isBackground, int lineID,
                                      bool noAnimation, bool preventSkipping,
                                      std::shared_ptr<Ostra::AudioClip> audioOverride,
                                      std::shared_ptr<Ostra::TextAsset> lipsyncOverride);
    // Takes the line out of the list, ends it and tells the hub.
    void EndSpeech(Speech& speech, bool stopCharacter);
    void KillAll();
    void OnChangeVolume(SoundType soundType, float newVolume);
    static void UpdateAllMaxVolumes();
};

} // namespace Kel
