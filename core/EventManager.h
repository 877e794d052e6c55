/*
 * Builds a central announcement hub: one macro table lists every event with its handler signature,
 * and the class expands that table into static handler lists. Subscribers reach those lists
 * without an object, while announcers need a live component, because the raisers are ordinary
 * member functions. A raiser takes the arguments of one announcement, and where a flag or a state
 * tells variants apart it stands for several events. Some events have an _Alt twin with other
 * parameter types, such as the whole speech instead of its character and text. A few events return
 * a string or a list, so there data flows back from the handlers through the raiser to the
 * announcer.
 */
#pragma once

#include "core/Event.h"
#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Ostra {
// These platform types occur below only as pointers, so forward declarations are enough and their
// headers stay out of every file that includes this one. Vector2 and Vector3 are passed by value,
// which needs the full type as soon as a call is made, hence the include of platform/Vector.h.
class Object;
class SceneObject;
class Transform;
class Texture2D;
class AudioSource;
class AudioClip;
class PlayableDirector;
} // namespace Ostra

namespace Kel {

// The game types are likewise used only as pointers, also inside std::vector<Hotspot*>. A handler
// or announcer that touches their members has to include the real headers itself. Types passed by
// value, such as GameState or SoundType, cannot be handled this way and come in through the
// includes above.
class Char;
class Player;
class Speech;
class Conversation;
class Hotspot;
class Button;
class DetectHotspots;
class Kel_Trigger;
class GVar;
class Variables;
class Menu;
class MenuElement;
class MenuJournal;
class JournalPage;
class SaveFile;
class Paths;
class PlayerStart;
class Expression;
class InvItem;
class InvInstance;
class InvCollection;
class Container;
class Recipe;
class DragBase;
class DragTrack;
class TrackSnapData;
class _Camera;
class SubScene;
class Document;
class Objective;
class ObjectiveState;
class ObjectiveInstance;
class FootstepSounds;
class Sound;
class ActionList;
class ActionListAsset;

// Every event of the hub: name and handler signature. The lists are static so that
// subscriptions survive the change of scene although the component does not.
#define KEL_EVENT_LIST(X)                                                                                    \
    /* Speech */                                                                                             \
    X(OnStartSpeech, void(Char*, const std::string&, int))                                                   \
    X(OnStartSpeech_Alt, void(Speech*))                                                                      \
    X(OnStopSpeech, void(Char*))                                                                             \
    X(OnStopSpeech_Alt, void(Speech*))                                                                       \
    X(OnStartSpeechScroll, void(Char*, const std::string&, int))                                             \
    X(OnStartSpeechScroll_Alt, void(Speech*))                                                                \
    X(OnEndSpeechScroll, void(Char*, const std::string&, int))                                               \
    X(OnEndSpeechScroll_Alt, void(Speech*))                                                                  \
    X(OnCompleteSpeechScroll, void(Char*, const std::string&, int))                                          \
    X(OnCompleteSpeechScroll_Alt, void(Speech*))                                                             \
    X(OnSpeechToken, void(Char*, int, const std::string&, const std::string&))                               \
    X(OnSpeechToken_Alt, void(Speech*, const std::string&, const std::string&))                              \
    X(OnRequestSpeechTokenReplacement, std::string(Speech*, const std::string&, const std::string&))         \
    X(OnRequestTextTokenReplacement, std::string(const std::string&, const std::string&))                    \
    X(OnLoadSpeechAssetBundle, void(int))                                                                    \
    X(OnSkipSpeech, void(Speech*, bool))                                                                     \
    /* Game state */                                                                                         \
    X(OnExitGameState, void(GameState))                                                                      \
    X(OnEnterGameState, void(GameState))                                                                     \
    /* Conversations */                                                                                      \
    X(OnStartConversation, void(Conversation*))                                                              \
    X(OnEndConversation, void(Conversation*))                                                                \
    X(OnClickConversation, void(Conversation*, int))                                                         \
    /* Hotspots */                                                                                           \
    X(OnHotspotSelect, void(Hotspot*))                                                                       \
    X(OnHotspotDeselect, void(Hotspot*))                                                                     \
    X(OnHotspotInteract, void(Hotspot*, Button*))                                                            \
    X(OnDoubleClickHotspot, void(Hotspot*))                                                                  \
    X(OnHotspotTurnOn, void(Hotspot*))                                                                       \
    X(OnHotspotTurnOff, void(Hotspot*))                                                                      \
    X(OnHotspotStopMovingTo, void(Hotspot*))                                                                 \
    X(OnHotspotReach, void(Hotspot*, Button*))                                                               \
    X(OnHotspotSetInteractionState, void(Hotspot*, Button*, bool))                                           \
    X(OnModifyHotspotDetectorCollection,                                                                     \
      std::vector<Hotspot*>(DetectHotspots*, const std::vector<Hotspot*>&))                                  \
    X(OnRegisterHotspot, void(Hotspot*))                                                                     \
    X(OnUnregisterHotspot, void(Hotspot*))                                                                   \
    /* Triggers and teleports */                                                                             \
    X(OnRunTrigger, void(Kel_Trigger*, Ostra::SceneObject*))                                                 \
    X(OnTeleport, void(Ostra::SceneObject*))                                                                 \
    /* Variables */                                                                                          \
    X(OnVariableChange, void(GVar*))                                                                         \
    X(OnUploadVariable, void(GVar*, Variables*))                                                             \
    X(OnDownloadVariable, void(GVar*, Variables*))                                                           \
    /* Menus */                                                                                              \
    X(OnMenuElementClick, void(Menu*, MenuElement*, int, int))                                               \
    X(OnMouseOverMenu, void(Menu*, MenuElement*, int))                                                       \
    X(OnMenuElementShow, void(MenuElement*))                                                                 \
    X(OnMenuElementHide, void(MenuElement*))                                                                 \
    X(OnMenuElementShift, void(MenuElement*, Kel_ShiftInventory))                                            \
    X(OnGenerateMenus, void())                                                                               \
    X(OnMenuTurnOn, void(Menu*, bool))                                                                       \
    X(OnMenuTurnOff, void(Menu*, bool))                                                                      \
    X(OnUpdateDragLine, void(Ostra::Vector2, Ostra::Vector2))                                                \
    X(OnEnableInteractionMenus, void(Hotspot*, InvItem*))                                                    \
    X(OnJournalPageAdd, void(MenuJournal*, JournalPage*, int))                                               \
    X(OnJournalPageRemove, void(MenuJournal*, JournalPage*, int))                                            \
    X(OnRequestMenuElementHotspotLabel, std::string(Menu*, MenuElement*, int, int))                          \
    /* Cursor */                                                                                             \
    X(OnChangeCursorMode, void(int))                                                                         \
    X(OnSetHardwareCursor, void(Ostra::Texture2D*, Ostra::Vector2))                                          \
    /* Saving, loading, importing, profiles, restart */                                                      \
    X(OnBeforeSaving, void(int))                                                                             \
    X(OnFinishSaving, void(SaveFile*))                                                                       \
    X(OnFailSaving, void(int))                                                                               \
    X(OnBeforeLoading, void(SaveFile*))                                                                      \
    X(OnFinishLoading, void())                                                                               \
    X(OnFailLoading, void(int))                                                                              \
    X(OnBeforeImporting, void())                                                                             \
    X(OnFinishImporting, void())                                                                             \
    X(OnFailImporting, void())                                                                               \
    X(OnSwitchProfile, void(int))                                                                            \
    X(OnRestartGame, void())                                                                                 \
    /* Players and characters */                                                                             \
    X(OnSetPlayer, void(Player*))                                                                            \
    X(OnPlayerSpawn, void(Player*))                                                                          \
    X(OnPlayerRemove, void(Player*))                                                                         \
    X(OnPlayerJump, void(Player*))                                                                           \
    X(OnCharacterEnterTimeline, void(Char*, Ostra::PlayableDirector*, int))                                  \
    X(OnCharacterExitTimeline, void(Char*, Ostra::PlayableDirector*, int))                                   \
    X(OnCharacterEndPath, void(Char*, Paths*))                                                               \
    X(OnCharacterSetPath, void(Char*, Paths*))                                                               \
    X(OnCharacterReachNode, void(Char*, Paths*, int))                                                        \
    X(OnSetHeadTurnTarget, void(Char*, Ostra::Transform*, Ostra::Vector3, bool))                             \
    X(OnClearHeadTurnTarget, void(Char*, bool))                                                              \
    X(OnOccupyPlayerStart, void(Player*, PlayerStart*))                                                      \
    X(OnPointAndClick, void(const std::vector<Ostra::Vector3>&, bool))                                       \
    X(OnSetLookDirection, void(Char*, Ostra::Vector3, bool))                                                 \
    X(OnCharacterSetExpression, void(Char*, Expression*))                                                    \
    /* Inventory and containers */                                                                           \
    X(OnInventoryAdd, void(InvItem*, int))                                                                   \
    X(OnInventoryAdd_Alt, void(InvCollection*, InvInstance*, int))                                           \
    X(OnInventoryRemove, void(InvItem*, int))                                                                \
    X(OnInventoryRemove_Alt, void(InvCollection*, InvInstance*, int))                                        \
    X(OnInventorySelect, void(InvItem*))                                                                     \
    X(OnInventorySelect_Alt, void(InvCollection*, InvInstance*))                                             \
    X(OnInventoryDeselect, void(InvItem*))                                                                   \
    X(OnInventoryDeselect_Alt, void(InvCollection*, InvInstance*))                                           \
    X(OnContainerAdd, void(Container*, InvInstance*))                                                        \
    X(OnContainerRemove, void(Container*, InvInstance*))                                                     \
    X(OnInventoryInteract, void(InvItem*, int))                                                              \
    X(OnInventoryInteract_Alt, void(InvInstance*, int))                                                      \
    X(OnInventoryCombine, void(InvItem*, InvItem*))                                                          \
    X(OnInventoryCombine_Alt, void(InvInstance*, InvInstance*))                                              \
    X(OnContainerRemoveFail, void(Container*, InvInstance*))                                                 \
    X(OnCraftingSucceed, void(Recipe*))                                                                      \
    X(OnInventoryHighlight, void(InvItem*, HighlightType))                                                   \
    X(OnInventoryHighlight_Alt, void(InvInstance*, HighlightType))                                           \
    /* Draggables */                                                                                         \
    X(OnGrabMoveable, void(DragBase*))                                                                       \
    X(OnDropMoveable, void(DragBase*))                                                                       \
    X(OnDraggableSnap, void(DragBase*, DragTrack*, TrackSnapData*))                                          \
    /* Cameras */                                                                                            \
    X(OnSwitchCamera, void(_Camera*, _Camera*, float))                                                       \
    X(OnShakeCamera, void(float, float))                                                                     \
    X(OnUpdatePlayableScreenArea, void())                                                                    \
    /* Languages and volume */                                                                               \
    X(OnChangeLanguage, void(int))                                                                           \
    X(OnChangeVoiceLanguage, void(int))                                                                      \
    X(OnChangeVolume, void(SoundType, float))                                                                \
    X(OnChangeSubtitles, void(bool))                                                                         \
    /* Scenes */                                                                                             \
    X(OnBeforeChangeScene, void(const std::string&))                                                         \
    X(OnAfterChangeScene, void(LoadingGame))                                                                 \
    X(OnStartScene, void())                                                                                  \
    X(OnCompleteScenePreload, void(const std::string&))                                                      \
    X(OnAwaitSceneActivation, void(const std::string&))                                                      \
    X(OnAddSubScene, void(SubScene*))                                                                        \
    /* Framework switch, scene initialisation, logging */                                                    \
    X(OnManuallyTurnKelOn, void())                                                                           \
    X(OnManuallyTurnKelOff, void())                                                                          \
    X(OnInitialiseScene, void())                                                                             \
    X(OnDebugLog, std::string(const std::string&, DebugLogType, const Ostra::Object*, bool))                 \
    /* Documents and objectives */                                                                           \
    X(OnOpenDocument, void(Document*))                                                                       \
    X(OnCloseDocument, void(Document*))                                                                      \
    X(OnObjectiveUpdate, void(Objective*, ObjectiveState*))                                                  \
    X(OnObjectiveSelect, void(Objective*, ObjectiveState*))                                                  \
    /* Sound */                                                                                              \
    X(OnPlayMusic, void(int, bool, float, int))                                                              \
    X(OnPlayAmbience, void(int, bool, float, int))                                                           \
    X(OnStopMusic, void(float))                                                                              \
    X(OnStopAmbience, void(float))                                                                           \
    X(OnPlayFootstepSound, void(Char*, FootstepSounds*, bool, Ostra::AudioSource*, Ostra::AudioClip*))       \
    X(OnPlaySound, void(Sound*, Ostra::AudioSource*, Ostra::AudioClip*, float))                              \
    X(OnStopSound, void(Sound*, Ostra::AudioSource*, Ostra::AudioClip*, float))                              \
    /* Action lists */                                                                                       \
    X(OnBeginActionList, void(ActionList*, ActionListAsset*, int, bool))                                     \
    X(OnEndActionList, void(ActionList*, ActionListAsset*, bool))                                            \
    X(OnPauseActionList, void(ActionList*))                                                                  \
    X(OnResumeActionList, void(ActionList*))                                                                 \
    X(OnSkipCutscene, void())                                                                                \
    /* Quick-time events */                                                                                  \
    X(OnQTEBegin, void(QTEType, const std::string&, float))                                                  \
    X(OnQTEWin, void(QTEType))                                                                               \
    X(OnQTELose, void(QTEType))

// The publish-and-subscribe hub. Subscribers use the static events directly
// (EventManager::OnStartScene.Add(handler, owner)); announcers call the Call_ raisers on the
// scene's component, reached through KickStarter::eventManager().
class EventManager : public Ostra::ScriptBehaviour {
public:
    // The view is made from a string literal, which lives as long as the program, so it cannot
    // dangle. Building the name in a local std::string here would leave callers with a view of
    // freed memory.
    std::string_view TypeName() const override { return "Kel.EventManager"; }

// Turns one row of the table into one member: X(OnStartScene, void()) becomes static Event<void()>
// OnStartScene;. The commas of a longer signature sit inside its parentheses, so the preprocessor
// still sees two arguments; a comma inside angle brackets alone, as in a std::map return type,
// would split the row into three. The table's section labels are block comments because its lines
// are joined first, and a // would then swallow all the rows behind it.
#define KEL_DECLARE_EVENT(name, signature) static Event<signature> name;
    // Being static, each list is shared by all instances of the class. These are declarations, and
    // a static member also needs a definition outside the class; the table macro stays defined
    // after this header, so the same rows can be expanded again without names and types drifting
    // apart. A new row yields the event only: its raiser has to be declared by hand below.
    KEL_EVENT_LIST(KEL_DECLARE_EVENT)
#undef KEL_DECLARE_EVENT

    // Empties every handler list (program start).
    static void ClearAllHandlers();

    // Speech.
    void Call_OnStartSpeech(Speech* speech, Char* speakingCharacter, const std::string& speechText,
                            int lineID);
    // The character suits OnStopSpeech and the speech suits OnStopSpeech_Alt, so one call has what
    // both kinds of listener need. Text and line ID are absent because neither event has a place
    // for them.
    void Call_OnStopSpeech(Speech* speech, Char* speakingCharacter);
    // The text is handed to handlers as const std::string&, so a handler that wants to keep it
    // past the call must copy the string and not hold on to the reference.
    void Call_OnStartSpeechScroll(Speech* speech, Char* speakingCharacter, const std::string& speechText,
                                  int lineID);
    // The start, end and completion events of scrolling share one signature. The same function can
    // therefore be added to all three, but it cannot tell from its arguments which phase it is
    // hearing about.
    void Call_OnEndSpeechScroll(Speech* speech, Char* speakingCharacter, const std::string& speechText,
                                int lineID);
    // Has the same parameter list as Call_OnEndSpeechScroll, so the compiler will not notice if
    // one is called in place of the other; only the wrong listeners would hear it.
    void Call_OnCompleteSpeechScroll(Speech* speech, Char* speakingCharacter, const std::string& speechText,
                                     int lineID);
    // OnSpeechToken wants a Char* and an int that are not parameters here, so they have to be
    // worked out inside, with the speech as the only object at hand. OnSpeechToken_Alt takes
    // exactly the three arguments given.
    void Call_OnSpeechToken(Speech* speech, const std::string& tokenKey, const std::string& tokenValue);
    // A question and not just a notice: each handler returns a std::string, yet the caller gets a
    // single string back, however many handlers are subscribed. Key and value have the same type,
    // so swapping them compiles.
    std::string Call_OnRequestSpeechTokenReplacement(Speech* speech, const std::string& tokenKey,
                                                     const std::string& tokenValue);
    // The counterpart for text that has no Speech. Handlers see only the key and the value, so
    // they cannot learn from the arguments where the text is going to be shown.
    std::string Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                   const std::string& tokenValue);
    void Call_OnLoadSpeechAssetBundle(int language);
    // The flag is passed on to the handlers and does not choose between events, so a listener that
    // cares about only one of the two cases has to test its bool.
    void Call_OnSkipSpeech(Speech* speech, bool justCompletingScroll);

    // Game state.
    void Call_OnChangeGameState(GameState oldGameState, GameState newGameState);

    // Conversations.
    void Call_OnStartConversation(Conversation* conversation);
    void Call_OnEndConversation(Conversation* conversation);
    void Call_OnClickConversation(Conversation* conversation, int optionID);

    // Hotspots.
    void Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected);
    // Belongs to the event OnHotspotInteract, with the words in another order. Search for both
    // names when tracing who announces and who listens.
    void Call_OnInteractHotspot(Hotspot* hotspot, Button* button);
    void Call_OnDoubleClickHotspot(Hotspot* hotspot);
    // Covers two events, OnHotspotTurnOn and OnHotspotTurnOff. Neither signature has a bool, so
    // isOn can only select the event and never reaches a handler: true is meant for the first
    // list, false for the second.
    void Call_OnTurnHotspot(Hotspot* hotspot, bool isOn);
    void Call_OnHotspotStopMovingTo(Hotspot* hotspot);
    void Call_OnHotspotReach(Hotspot* hotspot, Button* button);
    // Unlike in Call_OnTurnHotspot, the flag is an argument of the event here. One list hears both
    // enabling and disabling, and a handler must look at the bool to tell them apart.
    void Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn);
    // Nothing for no list; the given list when nobody handles it.
    std::optional<std::vector<Hotspot*>>
    Call_OnModifyHotspotDetectorCollection(DetectHotspots* hotspotDetector,
                                           const std::vector<Hotspot*>* hotspots);
    // Despite its name this also covers removal: wasRegistered tells OnRegisterHotspot from
    // OnUnregisterHotspot, and both events pass nothing but the hotspot.
    void Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered);

    // Triggers and teleports.
    void Call_OnRunTrigger(Kel_Trigger* trigger, Ostra::SceneObject* collidingObject);
    // Handlers get the object but neither the old nor the new position. One that needs to know
    // where the object came from must have stored that beforehand.
    void Call_OnTeleport(Ostra::SceneObject* _object);

    // Variables.
    void Call_OnVariableChange(GVar* _variable);
    // Upload and download take the same parameter types, so the compiler cannot catch a mix-up of
    // the two. Both pass the Variables object as well, which OnVariableChange does not.
    void Call_OnUploadVariable(GVar* _variable, Variables* variables);
    void Call_OnDownloadVariable(GVar* _variable, Variables* variables);

    // Menus.
    void Call_OnMenuElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed);
    // Feeds the event OnMouseOverMenu, whose name lacks the word Element although the element is
    // one of its arguments.
    void Call_OnMouseOverMenuElement(Menu* menu, MenuElement* element, int slot);
    // There is no flag to tell OnMenuElementShow from OnMenuElementHide, so the choice has to rest
    // on the state of the element itself. Change its visibility first and call this afterwards, or
    // the state read would be the old one.
    void Call_OnMenuElementChangeVisibility(MenuElement* element);
    void Call_OnMenuElementShift(MenuElement* element, Kel_ShiftInventory shiftType);
    void Call_OnGenerateMenus();
    // Menus have one raiser for each direction, where hotspots share one with a flag. The bool
    // here is isInstant, which goes on to the handlers; reading it as an on/off switch would be a
    // mistake.
    void Call_OnMenuTurnOn(Menu* menu, bool isInstant);
    void Call_OnMenuTurnOff(Menu* menu, bool isInstant);
    // Both points have the same type, start first and end second. Swapping them compiles and gives
    // the handlers a line that runs backwards.
    void Call_OnUpdateDragLine(Ostra::Vector2 startScreenPosition, Ostra::Vector2 endScreenPosition);
    // Takes an InvInstance*, but handlers of OnEnableInteractionMenus receive an InvItem*, so the
    // item has to be derived from the instance on the way.
    void Call_OnEnableInteractionMenus(Hotspot* hotspot, InvInstance* invInstance);
    // wasAdded tells OnJournalPageAdd from OnJournalPageRemove. Their signatures are alike and
    // hold no flag, so a handler added to both cannot tell which change took place.
    void Call_OnModifyJournalPage(MenuJournal* journal, JournalPage* page, int index, bool wasAdded);
    // Asks the handlers for a label and returns one string. In the event's signature slot and
    // language are two bare ints side by side, so a handler must keep to the order given here;
    // reversed, slot 2 in language 0 would be read as slot 0 in language 2.
    std::string Call_OnRequestMenuElementHotspotLabel(Menu* _menu, MenuElement* _element, int _slot,
                                                      int language);

    // Cursor.
    void Call_OnChangeCursorMode(int cursorID);
    // The offset is copied to each handler, while the texture is only pointed to. A handler that
    // keeps the pointer depends on the texture staying alive.
    void Call_OnSetHardwareCursor(Ostra::Texture2D* cursorTexture, Ostra::Vector2 clickOffset);

    // Saving, loading, importing, profiles, restart.
    void Call_OnSave(FileAccessState fileAccessState, int saveID, SaveFile* saveFile = nullptr);
    // The file is needed at a different stage than in saving. OnBeforeLoading takes a SaveFile*,
    // OnFinishLoading takes nothing and OnFailLoading takes the ID; when saving, only
    // OnFinishSaving takes the file and the other two take the ID. The nullptr default therefore
    // suits the stages whose event has no file.
    void Call_OnLoad(FileAccessState fileAccessState, int saveID, SaveFile* saveFile = nullptr);
    // The three import events have no parameters, so the state does nothing but select the event.
    // Handlers cannot learn from the call which file was imported.
    void Call_OnImport(FileAccessState fileAccessState);
    void Call_OnSwitchProfile(int profileID);
    void Call_OnRestartGame();

    // Players and characters.
    void Call_OnSetPlayer(Player* player);
    void Call_OnPlayerSpawn(Player* player);
    // Must be called while the player still exists, because handlers receive the pointer and may
    // read from it.
    void Call_OnPlayerRemove(Player* player);
    void Call_OnPlayerJump(Player* player);
    // isEntering tells OnCharacterEnterTimeline from OnCharacterExitTimeline. The track index
    // accompanies the director in both, so a listener can match an exit to the entry it saw
    // before.
    void Call_OnCharacterTimeline(Char* character, Ostra::PlayableDirector* director, int trackIndex,
                                  bool isEntering);
    void Call_OnCharacterEndPath(Char* character, Paths* path);
    void Call_OnCharacterSetPath(Char* character, Paths* path);
    // The node is a plain int and means something only together with the path, which is why both
    // are passed.
    void Call_OnCharacterReachNode(Char* character, Paths* path, int node);
    // The target is a pointer to a Transform and the offset a separate value, so a handler can
    // follow a moving target and add the offset each time, where a single position would be out of
    // date once the target moves.
    void Call_OnSetHeadTurnTarget(Char* character, Ostra::Transform* headTurnTarget,
                                  Ostra::Vector3 targetOffset, bool isInstant);
    // Clearing is an event of its own. A listener that mirrors head turning has to subscribe to
    // this one as well as to OnSetHeadTurnTarget, or it will never hear from this list that the
    // turn has ended.
    void Call_OnClearHeadTurnTarget(Char* character, bool isInstant);
    void Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart);
    // The whole route goes out at once as a const reference: a route of three points is one vector
    // of size 3. A handler that walks it over later frames must copy the vector. No character is
    // passed along.
    void Call_OnPointAndClick(const std::vector<Ostra::Vector3>& pointArray, bool run);
    // In contrast to the head-turn target, the direction is a value fixed at the time of the call,
    // so nothing can be followed afterwards.
    void Call_OnSetLookDirection(Char* character, Ostra::Vector3 direction, bool isInstant);
    void Call_OnCharacterSetExpression(Char* character, Expression* expression);

    // Inventory and containers.
    void Call_OnChangeInventory(InvCollection* invCollection, InvInstance* invInstance,
                                InventoryEventType inventoryEventType, int amountOverride = -1);
    // OnInventoryInteract passes an InvItem* and its _Alt twin an InvInstance*. Only the instance
    // is given here, so the item has to come from it. The same holds for Call_OnChangeInventory
    // above, whose amount defaults to -1: no count of items is negative, so an omitted amount can
    // be told from a real 0.
    void Call_OnUseInventory(InvInstance* invInstance, int iconID);
    // The order of the two is visible to the handlers. A listener waiting for the pair 1 and 2 in
    // either order has to accept both (1, 2) and (2, 1).
    void Call_OnCombineInventory(InvInstance* invInstanceA, InvInstance* invInstanceB);
    // The matching event is OnContainerRemoveFail, narrower than the name of this raiser: its
    // listeners are told of a removal that failed.
    void Call_OnUseContainerFail(Container* container, InvInstance* invInstance);
    void Call_OnCraftingSucceed(Recipe* recipe);
    // The highlight type is handed on to the handlers of both events, unlike the event type of
    // Call_OnChangeInventory, which has no place in any handler's signature.
    void Call_OnInventoryHighlight(InvInstance* invInstance, HighlightType highlightType);

    // Draggables.
    void Call_OnGrabMoveable(DragBase* dragBase);
    void Call_OnDropMoveable(DragBase* dragBase);
    void Call_OnDraggableSnap(DragBase* dragBase, DragTrack* track, TrackSnapData* trackSnapData);

    // Cameras.
    void Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    // OnShakeCamera is declared with two bare floats, so the parameter names here are what tells
    // them apart. Swapping intensity and duration compiles.
    void Call_OnShakeCamera(float intensity, float duration);
    // Carries no data, so handlers have to read the new area for themselves. Call it only after
    // the change has been applied.
    void Call_OnUpdatePlayableScreenArea();

    // Languages and volume.
    void Call_OnChangeLanguage(int language);
    // Text and voice languages are announced separately, each as one int. A listener that depends
    // on both has to subscribe to OnChangeLanguage too.
    void Call_OnChangeVoiceLanguage(int voiceLanguage);
    // One event serves all sound types. A handler interested in a single type must compare the
    // first argument before it uses the volume.
    void Call_OnChangeVolume(SoundType soundType, float volume);
    void Call_OnChangeSubtitles(bool showSubtitles);

    // Scenes.
    void Call_OnBeforeChangeScene(const std::string& nextSceneName);
    // The component that announced the departure does not outlive the old scene, so this call goes
    // through the one in the new scene. Handlers added earlier are still reached because the lists
    // are static. The scene's name is not passed here, unlike before the change.
    void Call_OnAfterChangeScene(LoadingGame loadingGame);
    void Call_OnStartScene();
    void Call_OnCompleteScenePreload(const std::string& preloadedSceneName);
    // Shares its signature, one scene name, with the preload event above, so a handler added to
    // the wrong one of the two still compiles.
    void Call_OnAwaitSceneActivation(const std::string& nextSceneName);
    void Call_OnAddSubScene(SubScene* subScene);

    // Framework switch, scene initialisation, logging.
    void Call_OnManuallySwitchKel(bool turnOn);
    // Both this event and OnStartScene are plain void(), so the compiler accepts a handler on
    // either. The choice depends purely on the moment the listener needs.
    void Call_OnInitialiseScene();
    // The message unchanged when nobody handles it, else the last handler's replacement.
    std::string Call_OnDebugLog(std::string message, DebugLogType debugLogType, const Ostra::Object* context,
                                bool isDisplayed);

    // Documents and objectives.
    void Call_OnHandleDocument(Document* document, bool isOpening);
    // Handlers receive an Objective* and an ObjectiveState*, both of which have to be taken from
    // the instance. Set the new state before calling, otherwise the listeners are told the old
    // one.
    void Call_OnObjectiveUpdate(ObjectiveInstance* objectiveInstance);
    void Call_OnObjectiveSelect(ObjectiveInstance* objectiveInstance);

    // Sound.
    void Call_OnPlaySoundtrack(int trackID, bool isMusic, bool loop, float fadeTime, int startingSample);
    // isMusic tells OnStopMusic from OnStopAmbience and does not reach the handlers, which get
    // only the fade time. In Call_OnPlaySoundtrack it stands right before loop, another bool, so
    // swapping the two compiles and would announce the wrong kind of track.
    void Call_OnStopSoundtrack(bool isMusic, float fadeTime);
    // Source and clip are passed beside the FootstepSounds object, so a handler knows which clip
    // is meant and need not choose one from the set.
    void Call_OnPlayFootstepSound(Char* character, FootstepSounds* footstepSounds, bool isWalkingSound,
                                  Ostra::AudioSource* audioSource, Ostra::AudioClip* audioClip);
    // The events for playing and stopping have identical signatures. The last float is a fade-in
    // time in this one and a fade-out time in the other, so a handler shared by both cannot tell
    // which it was given.
    void Call_OnPlaySound(Sound* sound, Ostra::AudioSource* _audioSource, Ostra::AudioClip* audioClip,
                          float fadeInTime);
    void Call_OnStopSound(Sound* sound, Ostra::AudioSource* _audioSource, Ostra::AudioClip* audioClip,
                          float fadeOutTime);

    // Action lists.
    void Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset, int startingIndex,
                                bool isSkipping);
    // isSkipping is reported at the end as well as at the beginning, so a listener can ignore
    // skipped lists at both points without remembering anything. The starting index is given only
    // at the beginning.
    void Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset, bool isSkipping);
    // Pausing and resuming pass the list without its asset. A listener that identifies lists by
    // asset has to remember the pairing it received from OnBeginActionList.
    void Call_OnPauseActionList(ActionList* actionList);
    void Call_OnResumeActionList(ActionList* actionList);
    void Call_OnSkipCutscene();

    // Quick-time events.
    void Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration);
    // wasWon tells OnQTEWin from OnQTELose, and both pass only the type. The input name and
    // duration are not repeated, so a handler that needs them at the end must store them when
    // OnQTEBegin arrives.
    void Call_OnQTEEnd(QTEType qteType, bool wasWon);
};

} // namespace Kel
