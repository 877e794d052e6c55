#pragma once

// Enumerations of speech, subtitles and lip sync.
namespace Kel {

enum class LipSyncMode {
    Off = 0,
    FromSpeechText = 1,
    ReadPamelaFile = 2,
    ReadSapiFile = 3,
    ReadPapagayoFile = 4,
    Lipra = 5,
    Vesko2D = 6,
    RiloLipSync = 7
};
enum class LipSyncOutput { Portrait = 0, PortraitAndSceneObject = 1, SceneObjectTexture = 2 };
// Which source plays the scroll sound: the scene's default sound, or the speaker's own.
enum class SpeechScrollAudioSource { SFX = 0, Speech = 1 };
enum class IfSkipWhileScrolling { DisplayFullText = 0, SkipToNextWaitToken = 1, EndLine = 2, DoNothing = 3 };
enum class ReferenceSpeechFiles {
    ByDirectReference = 0,
    ByNamingConvention = 1,
    ByAssetBundle = 2,
    ByAddressable = 3
};

// The filters by which subtitle menus choose the lines they show.
enum class SpeechMenuType {
    All = 0,
    CharactersOnly = 1,
    NarrationOnly = 2,
    SpecificCharactersOnly = 3,
    AllExceptSpecificCharacters = 4
};
enum class SpeechMenuLimit { All = 0, BlockingOnly = 1, BackgroundOnly = 2 };
enum class SpeechProximityLimit { NoLimit = 0, LimitByDistanceToPlayer = 1, LimitByDistanceToCamera = 2 };

} // namespace Kel
