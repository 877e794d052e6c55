/*
 * Holds the game-wide options as public fields with their defaults, plus the methods that
 * interpret them. A field states what was chosen; a derived rule states what applies once the
 * input, movement and interaction methods are taken into account, so callers should ask the rule
 * where one exists. SceneSettings carries its own perspective and vertical reduction fields with
 * override flags, and ScreenGeometry builds its bars from the aspect-ratio fields. SavePrefix,
 * AspectRatio and AspectRatioEnforcementRule can write to the object, so they are not const.
 */
#pragma once

#include "core/ActiveInput.h"
#include "core/KelEnums.h"
#include "platform/Color.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Template;
class Texture2D;
class AudioMixerGroup;
} // namespace Ostra

namespace Kel {

// Forward declarations are enough for the shared pointers and for declaring the vectors, but code
// that copies, resizes or walks a vector of InvVar or PlayerTemplate must include the full type.
class InvVar;
class PlayerTemplate;
class ActionListAsset;
class SaveLabels;
class MusicStorage;
class CursorIconBase;

// With DoNotAllow the single player template is used and the queries for a default or empty ID
// answer 0; with Allow the players list takes over.
enum class PlayerSwitching { Allow = 0, DoNotAllow = 1 };
// FirstPerson has effects beyond walking: on a touch screen it rules out the offset cursor, and it
// lets the player reverse as tank controls do.
enum class MovementMethod {
    PointAndClick = 0,
    Direct = 1,
    FirstPerson = 2,
    Drag = 3,
    None = 4,
    StraightToCursor = 5
};
// TouchScreen replaces some stored choices: SelectInteractionMethod then gives ClickingMenu, and
// without an offset cursor SeeInteractionsRule gives ClickOnHotspot.
enum class InputMethod { MouseAndKeyboard = 0, KeyboardOrController = 1, TouchScreen = 2 };
// ContextSensitive forces Single inventory interactions and rules out giving items.
// ChooseHotspotThenInteraction is the one method under which the rules here consult
// selectInteractions.
enum class Kel_InteractionMethod {
    ContextSensitive = 0,
    ChooseInteractionThenHotspot = 1,
    ChooseHotspotThenInteraction = 2,
    CustomScript = 3
};
enum class SelectInteractions {
    ClickingMenu = 0,
    CyclingMenuAndClickingHotspot = 1,
    CyclingCursorAndClickingHotspot = 2
};
enum class CancelInteractions {
    CursorLeavesMenuOrHotspot = 0,
    CursorLeavesMenu = 1,
    // CanClickOffInteractionMenu also answers true for touch without an offset cursor, whichever
    // value is stored.
    ClickOffMenu = 2,
    ViaScriptOnly = 3
};
enum class SeeInteractions { ClickOnHotspot = 0, CursorOverHotspot = 1, ViaScriptOnly = 2 };
enum class WhenReselectHotspot { RestoreHotspotIcon = 0, ResetIcon = 1 };
enum class InventoryInteractions { Multiple = 0, Single = 1 };
enum class InventoryActiveEffect { None = 0, Simple = 1, Pulse = 2 };
enum class SelectInventoryDisplay {
    NoChange = 0,
    ShowSelectedGraphic = 1,
    ShowHoverGraphic = 2,
    HideFromMenu = 3
};
// DoesNothing is also what RightClickInventoryRule returns when items cannot be selected or drag
// and drop is on, so a stored value may not take effect.
enum class RightClickInventory { DeselectsItem = 0, ExaminesItem = 1, DoesNothing = 2, ExaminesHotspot = 3 };
enum class ClickMarkerPosition { ColliderContactPoint = 0, PlayerDestination = 1 };
enum class NavMeshSearchDirection { StraightDownFromCursor = 0, RadiallyOutwardsFromCursor = 1 };
enum class DoubleClickMovement { MakesPlayerRun = 0, RequiredToWalk = 1, Disabled = 2 };
enum class DirectMovementType { RelativeToCamera = 0, TankControls = 1 };
enum class LimitDirectMovement { NoLimit = 0, FourDirections = 1, EightDirections = 2 };
// CustomInput matches none of the three first-person drag tests.
enum class FirstPersonTouchScreen {
    TouchControlsTurningOnly = 0,
    OneTouchToMoveAndTurn = 1,
    OneTouchToTurnAndTwoTouchesToMove = 2,
    CustomInput = 3
};
enum class DirectTouchScreen { DragBased = 0, CustomInput = 1 };
// Fixed holds the view at wantedAspectRatio. Range takes wantedAspectRatio as its lower limit and
// maxAspectRatio as its upper one, and adds no bars between them.
enum class AspectRatioEnforcement { NoneEnforced = 0, Fixed = 1, Range = 2 };
enum class CameraPerspective { TwoD = 0, TwoPointFiveD = 1, ThreeD = 2 };
enum class MovingTurning { WorldSpace = 0, ScreenSpace = 1, TopDown = 2, Ostra2D = 3 };
enum class HotspotDetection { MouseOver = 0, PlayerVicinity = 1, CustomScript = 2 };
enum class HotspotsInVicinity { NearestOnly = 0, CycleMultiple = 1, ShowAll = 2 };
enum class HotspotIconDisplay {
    Never = 0,
    Always = 1,
    OnlyWhenHighlighting = 2,
    OnlyWhenFlashing = 3,
    ViaScriptOnly = 4
};
enum class HotspotIcon { Texture = 0, UseIcon = 1 };
enum class ScreenWorld { ScreenSpace = 0, WorldSpace = 1 };
enum class ChooseSceneBy { Number = 0, Name = 1 };
enum class VolumeControl { AudioSources = 0, AudioMixerGroups = 1 };
enum class SaveTimeDisplay { DateOnly = 0, TimeAndDate = 1, None = 2, CustomFormat = 3 };
enum class SaveScreenshots { Never = 0, Always = 1, ExceptWhenAutosaving = 2 };
enum class ShowDebugLogs { Always = 0, OnlyWarningsOrErrors = 1, Never = 2 };
enum class ActionCommentLogging { Never = 0, OnlyIfVisible = 1, Always = 2 };
enum class DebugWindowDisplays { Never = 0, EditorOnly = 1, EditorAndBuild = 2 };

// The game-wide settings asset. The run time reads it and never changes it, except that the save
// prefix is filled in once and the legacy aspect-ratio flag is upgraded.
class SettingsManager : public Ostra::Object {
public:
    SettingsManager();
    ~SettingsManager() override;
    std::string_view TypeName() const override { return "Kel.SettingsManager"; }

    // The names the engine layer writes: the product (which also names its default data folder),
    // the assembly of saved records, which a .NET reader of the saves must match, and the start
    // of the preference file's header.
    std::string productName = "Kel";
    std::string saveAssemblyName = "Kel";
    std::string saveAssemblyVersion = "0.0.0.0";
    std::string preferencesHeaderName = "Kel";

    // Save files.
    std::string saveFileName;
    SaveTimeDisplay saveTimeDisplay = SaveTimeDisplay::DateOnly;
    // A .NET date pattern: full month name, two-digit day, four-digit year.
    std::string customSaveFormat = "MMMM dd, yyyy";
    bool takeSaveScreenshots = false;
    SaveScreenshots saveScreenshots = SaveScreenshots::Never;
    float screenshotResolutionFactor = 1.0f;
    bool useProfiles = false;
    int maxSaves = 5;
    bool orderSavesByUpdateTime = false;
    bool reloadSceneWhenLoading = false;
    bool saveWithThreading = false;
    bool saveAssetReferencesByAddress = false;
    std::shared_ptr<SaveLabels> saveLabels;
    ChooseSceneBy referenceScenesInSave = ChooseSceneBy::Number;

    // Scene attributes and game start.
    std::vector<InvVar> sceneAttributes;
    std::shared_ptr<ActionListAsset> actionListOnStart;
    bool blackOutWhenSkipping = false;

    // Players.
    PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
    // What GetDefaultPlayer returns while switching is off; the list is not looked at then.
    std::shared_ptr<Ostra::Template> player;
    // Order matters: where several entries are marked as default, or share an ID, the first is
    // taken. The template lookups hand out pointers into this vector, which become invalid when it
    // reallocates.
    std::vector<PlayerTemplate> players;

    // Movement, input and interaction methods.
    MovementMethod movementMethod = MovementMethod::PointAndClick;
    InputMethod inputMethod = InputMethod::MouseAndKeyboard;
    Kel_InteractionMethod interactionMethod = Kel_InteractionMethod::ContextSensitive;
    SelectInteractions selectInteractions = SelectInteractions::ClickingMenu;
    bool autoHideInteractionIcons = true;
    CancelInteractions cancelInteractions = CancelInteractions::CursorLeavesMenuOrHotspot;
    SeeInteractions seeInteractions = SeeInteractions::ClickOnHotspot;
    bool closeInteractionMenuIfTapHotspot = true;
    bool stopPlayerOnClickHotspot = false;
    // On by default, so choosing CyclingCursorAndClickingHotspot with ChooseHotspotThenInteraction
    // blocks item selection until this is turned off. With ChooseInteractionThenHotspot it stops
    // dragging.
    bool cycleInventoryCursors = true;
    bool scaleCursorSpeedWithScreen = true;
    bool autoCycleWhenInteract = false;
    // Takes effect only with ChooseInteractionThenHotspot; the method of nearly the same name
    // applies that check.
    bool showHoverInteractionInHotspotLabel = false;
    bool allowDefaultinteractions = false;
    bool alwaysCloseInteractionMenus = true;
    WhenReselectHotspot whenReselectHotspot = WhenReselectHotspot::RestoreHotspotIcon;
    bool lockCursorOnStart = false;
    bool hideLockedCursor = false;
    bool disableFreeAimWhenDragging = false;
    bool runConversationsWithKeys = false;
    bool clickUpInteractions = false;
    bool defaultMouseClicks = true;
    bool allowGameplayDuringConversations = false;

    // Inventory.
    bool shareInventory = false;
    // A wish, not a permission: InventoryDragDrop can still answer false. RightClickInventoryRule
    // reads this field directly.
    bool inventoryDragDrop = false;
    float dragDropThreshold = 0.0f;
    bool allowInventoryInteractionsDuringConversations = false;
    bool inventoryDropLook = false;
    bool inventoryDropLookNoDrag = false;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    bool inventoryDisableLeft = true;
    bool allowDefaultInventoryInteractions = false;
    bool inventoryDisableUnhandled = true;
    bool inventoryDisableDefined = true;
    bool inventoryInteractionsHaltPlayer = false;
    bool activeWhenHover = false;
    InventoryActiveEffect inventoryActiveEffect = InventoryActiveEffect::Simple;
    float inventoryPulseSpeed = 1.0f;
    bool activeWhenUnhandled = true;
    bool canReorderItems = false;
    SelectInventoryDisplay selectInventoryDisplay = SelectInventoryDisplay::NoChange;
    RightClickInventory rightClickInventory = RightClickInventory::DeselectsItem;
    bool reverseInventoryCombinations = false;
    bool canMoveWhenActive = true;
    bool selectInvWithUnhandled = false;
    int selectInvWithIconID = 0;
    bool giveInvWithUnhandled = false;
    int giveInvWithIconID = 0;
    // Has no effect through AutoDisableUnhandledHotspots while items cannot be selected.
    bool autoDisableUnhandledHotspots = false;

    // Movement details and direct control.
    std::shared_ptr<Ostra::Template> clickTemplate;
    ClickMarkerPosition clickMarkerPosition = ClickMarkerPosition::ColliderContactPoint;
    float walkableClickRange = 0.5f;
    NavMeshSearchDirection navMeshSearchDirection = NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    bool ignoreOffScreenNavMesh = true;
    DoubleClickMovement doubleClickMovement = DoubleClickMovement::MakesPlayerRun;
    bool magnitudeAffectsDirect = false;
    bool directTurnsInstantly = false;
    bool stopTurningWhenReleaseInput = false;
    bool disableMovementWhenInterationMenusAreOpen = false;
    // Counts towards PlayerCanReverse only while the movement method is Direct.
    DirectMovementType directMovementType = DirectMovementType::RelativeToCamera;
    LimitDirectMovement limitDirectMovement = LimitDirectMovement::NoLimit;
    bool directMovementPerspective = false;
    // At 1.0 the default offset gives a threshold of 0.1; lowering this to 0.5 widens it to 0.6.
    float destinationAccuracy = 0.8f;
    bool experimentalAccuracy = false;
    bool ostraUIClicksAlwaysBlocks = false;
    float pathfindUpdateFrequency = 0.0f;
    // SceneSettings carries a factor of its own, with a flag to override this one.
    float verticalReductionFactor = 0.7f;
    bool rotationsAffectedByVerticalReduction = true;
    float jumpSpeed = 4.0f;
    bool singleTapStraight = false;
    bool singleTapStraightPathfind = false;
    float clickHoldSeparationStraight = 0.3f;
    bool useFPCamDuringConversations = true;
    bool onlyInteractWhenCursorUnlocked = false;
    float freeAimSmoothSpeed = 50.0f;
    bool firstPersonMovementSmoothing = true;
    bool assumeInputsDefined = false;
    std::vector<ActiveInput> activeInputs;
    float freeAimTouchSpeed = 0.01f;
    float dragWalkThreshold = 5.0f;
    float dragRunThreshold = 20.0f;
    bool drawDragLine = false;
    float dragLineWidth = 3.0f;
    Ostra::Color dragLineColor = Ostra::Color::white();

    // Touch screen.
    bool offsetTouchCursor = false;
    bool doubleTapHotspots = true;
    FirstPersonTouchScreen firstPersonTouchScreen = FirstPersonTouchScreen::OneTouchToMoveAndTurn;
    DirectTouchScreen directTouchScreen = DirectTouchScreen::DragBased;
    bool touchUpWhenPaused = false;
    bool touchUpInteractScene = false;

    // Screen and camera.
    bool forceAspectRatio = false;
    // Reading this directly may give the value from before a set forceAspectRatio is applied;
    // AspectRatioEnforcementRule applies it first.
    AspectRatioEnforcement aspectRatioEnforcement = AspectRatioEnforcement::NoneEnforced;
    // Width divided by height. Under Range with 1.5 here and 2.39 below, a screen of 2.0 gets no
    // bars, while one of 1.2 gets bars of a tenth of its height above and below.
    float wantedAspectRatio = 1.5f;
    // Used only under Range. It needs to be at least wantedAspectRatio, or there is no span of
    // ratios left without bars.
    float maxAspectRatio = 2.39f;
    bool renderBorderCamera = true;
    bool landscapeModeOnly = true;
    // A scene can replace this through the override in SceneSettings, which pairs it with a
    // movingTurning of its own.
    CameraPerspective cameraPerspective = CameraPerspective::ThreeD;
    bool cacheCameraMain = false;
    bool linearColorTextures = false;
    int cameraPerspective_int = 0;
    bool relyOnSafeArea = true;
    MovingTurning movingTurning = MovingTurning::Ostra2D;

    // Hotspots.
    HotspotDetection hotspotDetection = HotspotDetection::MouseOver;
    bool closeInteractionMenusIfPlayerLeavesVicinity = false;
    bool placeDistantHotspotsOnSeparateLayer = true;
    HotspotsInVicinity hotspotsInVicinity = HotspotsInVicinity::NearestOnly;
    HotspotIconDisplay hotspotIconDisplay = HotspotIconDisplay::Never;
    HotspotIcon hotspotIcon = HotspotIcon::Texture;
    std::shared_ptr<Ostra::Texture2D> hotspotIconTexture;
    std::shared_ptr<CursorIconBase> hotspotIconGraphic;
    float hotspotIconSize = 0.04f;
    bool playerFacesHotspots = false;
    bool onlyFaceHotspotOnSelect = false;
    bool scaleHighlightWithMouseProximity = false;
    float highlightProximityFactor = 4.0f;
    bool occludeIcons = false;
    bool hideIconUnderInteractionMenu = false;
    ScreenWorld hotspotDrawing = ScreenWorld::ScreenSpace;
    bool hideUnhandledHotspots = false;

    // Ray casts and layers.
    float navMeshRaycastLength = 100.0f;
    float hotspotRaycastLength = 100.0f;
    float moveableRaycastLength = 30.0f;
    std::string hotspotLayer = "Default";
    std::string distantHotspotLayer = "DistantHotspot";
    std::string navMeshLayer = "NavMesh";
    std::string backgroundImageLayer = "BackgroundImage";
    std::string deactivatedLayer = "Ignore Raycast";

    // Scene loading and start-up.
    bool useLoadingScreen = false;
    bool manualSceneActivation = false;
    // Decides whether loadingScene or loadingSceneName identifies the loading scene, so the chosen
    // one must be filled in when useLoadingScreen is on.
    ChooseSceneBy loadingSceneIs = ChooseSceneBy::Number;
    bool loadScenesByAddress = false;
    std::string loadingSceneName;
    int loadingScene = 0;
    bool useAsyncLoading = false;
    float loadingDelay = 0.0f;
    bool blackOutWhenInitialising = true;
    bool spawnPersistentEngineTemplate = true;

    // Audio.
    bool playMusicWhilePaused = false;
    bool playAmbienceWhilePaused = false;
    std::vector<std::shared_ptr<MusicStorage>> musicStorages;
    std::vector<std::shared_ptr<MusicStorage>> ambienceStorages;
    float loadAmbienceFadeTime = 0.0f;
    bool crossfadeAmbienceWhenLoading = false;
    bool restartAmbienceTrackWhenLoading = false;
    float loadMusicFadeTime = 0.0f;
    bool crossfadeMusicWhenLoading = false;
    bool restartMusicTrackWhenLoading = false;
    bool autoEndOtherMusicWhenPlayed = true;
    VolumeControl volumeControl = VolumeControl::AudioSources;
    std::shared_ptr<Ostra::AudioMixerGroup> musicMixerGroup;
    std::shared_ptr<Ostra::AudioMixerGroup> sfxMixerGroup;
    std::shared_ptr<Ostra::AudioMixerGroup> speechMixerGroup;
    std::string musicAttentuationParameter = "musicVolume";
    std::string sfxAttentuationParameter = "sfxVolume";
    std::string speechAttentuationParameter = "speechVolume";

    // Languages and default options.
    int defaultLanguage = 0;
    int defaultVoiceLanguage = 0;
    bool defaultShowSubtitles = false;
    float defaultSfxVolume = 0.9f;
    float defaultMusicVolume = 0.6f;
    float defaultSpeechVolume = 1.0f;

    // Debugging.
    ShowDebugLogs showDebugLogs = ShowDebugLogs::Always;
    bool printActionCommentsInConsole = false;
    ActionCommentLogging actionCommentLogging = ActionCommentLogging::Never;
    DebugWindowDisplays showActiveActionLists = DebugWindowDisplays::Never;

    // Derived rules.
    // The save-file prefix; when none is set, the folder that holds the data path's last part,
    // written back so that it is worked out once.
    const std::string& SavePrefix();
    bool IsInLoadingScene() const;
    float GetDestinationThreshold(float offset = 0.1f) const;
    // With showError a refusal is logged as a warning. The other rules pass false, so that asking
    // them stays silent.
    bool CanSelectItems(bool showError) const;
    // Stricter than CanSelectItems: with ContextSensitive, items can be selected but not given.
    bool CanGiveItems() const;
    InventoryInteractions InventoryInteractionsRule() const;
    bool AutoDisableUnhandledHotspots() const;
    RightClickInventory RightClickInventoryRule() const;
    bool InventoryDragDrop() const;
    SeeInteractions SeeInteractionsRule() const;
    bool CanUseCursor() const;
    // Meant for touch alone, unlike CanUseCursor: with a mouse that one is true and this one
    // false.
    bool CanDragCursor() const;
    bool CanClickOffInteractionMenu() const;
    // Gives the same answer as testing SeeInteractionsRule for CursorOverHotspot, because touch
    // without a cursor cannot hover.
    bool MouseOverForInteractionMenu() const;
    // The stored choice counts only for ChooseHotspotThenInteraction without touch input;
    // otherwise the answer is ClickingMenu.
    SelectInteractions SelectInteractionMethod() const;
    // Touch input follows clickUpInteractions under each interaction method. Other inputs follow
    // it only when interactions are picked by clicking a menu, and get false elsewhere.
    bool ReleaseClickInteractions() const;
    bool ShowHoverInteractionInHotspotLabel() const;
    bool PlayerCanReverse() const;
    bool IsFirstPersonDragRotation() const;
    bool IsFirstPersonDragMovement() const;
    bool IsFirstPersonDragComplex() const;
    bool IsInFirstPerson() const;
    // Returns -1 when no ratio is enforced, so test for that before calculating with it. Under
    // Range it gives the lower limit only.
    float AspectRatio();
    AspectRatioEnforcement AspectRatioEnforcementRule();

    // Player entries.
    PlayerTemplate* GetPlayerTemplate(int ID);
    int GetDefaultPlayerID() const;
    // Searches the list even when player switching is off, unlike GetPlayerTemplate and
    // GetDefaultPlayerID; null when no entry is marked.
    PlayerTemplate* GetDefaultPlayerTemplate();
    // With showError, a list without a default entry and a default entry without a template each
    // log their own warning. With switching off, an unset player gives null without one.
    std::shared_ptr<Ostra::Template> GetDefaultPlayer(bool showError = true) const;
    // The ID of the first entry without a template. 0 can also mean that each entry has one or
    // that switching is off.
    int GetEmptyPlayerID() const;
    std::vector<int> GetPlayerIDArray() const;

private:
    bool TouchWithoutOffsetCursor() const;
    // Has to run before aspectRatioEnforcement is read, which is why both aspect-ratio getters
    // call it first.
    void UpgradeAspectRatio();
};

} // namespace Kel
