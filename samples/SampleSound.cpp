/*
 * Stores two music tracks and one voiced line in the managers, makes the list step that starts a
 * track, and logs the volumes of the music's sources. The IDs given to PlayMusic refer to the
 * tracks ConfigureSound stores. PlayMusic also puts a hook into the scene, and the hook's handler
 * attaches the reporter to the music player when the play-music event comes. From then on the
 * reporter compares the sources it finds on each pass with those of the pass before.
 */
#include "samples/SampleSound.h"

#include "actions/ActionMusic.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/MusicStorage.h"
#include "core/SettingsManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/Soundtrack.h"
#include "speech/SpeechLine.h"
#include "speech/SpeechManager.h"

#include <cstdio>
#include <map>

namespace Samples {

namespace {

// Joins the music reporter to the music player once music starts in this scene.
class MusicReporterHook : public Ostra::ScriptBehaviour {
public:
    // The handler is added with this object as its owner, which is what lets OnDisable take it off
    // again by owner. The event's arguments are ignored, as the reporter reads the sources itself.
    void OnEnable() override {
        Kel::EventManager::OnPlayMusic.Add([](int, bool, float, int) { AddMusicReporter(); }, this);
    }
    void OnDisable() override { Kel::EventManager::OnPlayMusic.RemoveOwner(this); }
};

} // namespace

// The hook is made when the step is built, not when it runs, so it is in place before the track
// starts. The search first keeps a second step from adding a second hook.
std::shared_ptr<Kel::Action> PlayMusic(int trackID, float fadeTime, bool crossfade) {
    if (Ostra::FindObjectsOfType<MusicReporterHook>(true).empty())
        Ostra::SceneObject::Create("MusicReporterHook")->AddComponent<MusicReporterHook>();
    return Kel::ActionMusic::CreateNew_Play(trackID, true, false, fadeTime, crossfade, false);
}

namespace {

constexpr int frequency = 44100;

// Turns seconds into a count of samples at the shared rate: 2.0f gives 88200 and 60.0f gives
// 2646000.
std::shared_ptr<Ostra::AudioClip> Clip(const std::string& name, float seconds) {
    return Ostra::AudioClip::Create(name, static_cast<int>(seconds * frequency), 2, frequency, false);
}

std::string Tenths(float volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(volume));
    return text;
}

// Every source under the music player: the player's own, and its crossfade copies.
class MusicReporter : public Ostra::ScriptBehaviour {
public:
    // Keys join the source's name and its clip's name, so a source that changes clips counts as
    // new and is logged even at the same volume. Volumes are compared as rounded text: a fade from
    // 0.62 to 0.58 reads "0.6" throughout and logs nothing.
    void LateUpdate() override {
        std::map<std::string, std::string> now;
        for (Ostra::AudioSource* source : GetComponentsInChildren<Ostra::AudioSource>()) {
            const std::string who =
                source->sceneObject().name() == "_Music" ? "Music" : source->sceneObject().name();
            const std::string what = source->clip() ? source->clip()->name() : "nothing";
            // A stopped source keeps its volume setting, so without this case the end of a
            // fade-out or a stop would not show as a change.
            const std::string volume = source->isPlaying() ? Tenths(source->volume()) : "silent";
            now[who + ": " + what] = volume;
        }
        for (const auto& [source, volume] : now) {
            const auto before = last.find(source);
            if (before == last.end() || before->second != volume)
                Kel::KelDebug::Log(source + " at volume " + volume + ".", this);
        }
        // The whole map is replaced, so a source that has gone is forgotten without a line and is
        // logged afresh if it returns.
        last = std::move(now);
    }

private:
    std::map<std::string, std::string> last;
};

} // namespace

void ConfigureSound() {
    if (const auto settings = Kel::KickStarter::settingsManager()) {
        for (auto [id, name] : {std::pair<int, const char*>{1, "Study theme"}, {2, "Hall theme"}}) {
            auto track = std::make_shared<Kel::MusicStorage>();
            track->ID = id;
            track->audioClip = Clip(name, 60.0f);
            settings->musicStorages.push_back(track);
        }
    }
    if (const auto speech = Kel::KickStarter::speechManager()) {
        // A voice takes a quarter off the music.
        speech->musicDucking = 0.25f;
        // Voice files are found by name: "Speech/" + speaker + line ID.
        speech->referenceSpeechFiles = Kel::ReferenceSpeechFiles::ByNamingConvention;
        // Only the lines stored as speech are voiced, named after their speaker; the sample's other
        // translated texts have no file to look for.
        speech->GetAutoAssetPathAndNameOverride = [](const Kel::SpeechLine& line, const std::string& language,
                                                     bool forLipsync) {
            return line.textType == Kel::Kel_TextType::Speech
                       ? line.GetAutoAssetPathAndName(language, forLipsync)
                       : std::string();
        };
        // AddSampleTranslations finds this line by its English text and fills in its translations,
        // so it has to be stored first and match the table there to the letter. Otherwise that
        // function would add a line of its own for the text.
        speech->lines.emplace_back(
            detectiveLineID, "Study", "Detective", "The hall should be just through here.",
            static_cast<int>(speech->languages.size()), Kel::Kel_TextType::Speech, false);
    }
    // The path has to equal what the naming convention builds: "Speech/" + "Detective" + 1 gives
    // "Speech/Detective1".
    Ostra::Resources::Add("Speech/Detective" + std::to_string(detectiveLineID), Clip("Detective1", 2.0f));
}

// Does nothing without a music player or when it already has a reporter, so the hook may call it
// for every track without doubling the log.
void AddMusicReporter() {
    Kel::Music* music = Kel::KickStarter::music();
    if (music != nullptr && music->GetComponent<MusicReporter>() == nullptr)
        music->sceneObject().AddComponent<MusicReporter>();
}

} // namespace Samples
