/*
 * Defines the static events through which the framework announces what happens, and the Call_
 * methods that raise them. A caller reports a fact; the method may drop it when a required object
 * is null, pick one event of a pair from a flag or state, or derive extra values, and then invokes
 * the subscribers. Where a plain event and its _Alt twin are both raised, the plain one goes
 * first. Request methods return the subscribers' answer, or a neutral default when there are none.
 * Subscriptions are shared static state until ClearAllHandlers empties them.
 */
#include "core/EventManager.h"

#include "core/Statics.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/ObjectiveInstance.h"
#include "menus/MenuElement.h"
#include "speech/Speech.h"

#include <algorithm>

namespace Kel {

// This macro and the clearing one below expand the same KEL_EVENT_LIST, so an event added to the
// list gets both its definition and its clearing without further edits here.
#define KEL_DEFINE_EVENT(name, signature) Event<signature> EventManager::name;
KEL_EVENT_LIST(KEL_DEFINE_EVENT)
#undef KEL_DEFINE_EVENT

void EventManager::ClearAllHandlers() {
// The signature is unused, but the list hands over two arguments, so the macro has to accept both.
#define KEL_CLEAR_EVENT(name, signature) name.Clear();
    KEL_EVENT_LIST(KEL_CLEAR_EVENT)
#undef KEL_CLEAR_EVENT
}

// The events are static and can outlive the objects that subscribed to them. Registering the clear
// lets a reset drop handlers that would otherwise carry over.
KEL_REGISTER_RESET(&EventManager::ClearAllHandlers)

// Speech

void EventManager::Call_OnStartSpeech(Speech* speech, Char* speakingCharacter, const std::string& speechText,
                                      int lineID) {
    // Two views of one moment: first the speaker, text and line ID as the caller gave them, then
    // the Speech object itself. Nothing is checked for null here.
    OnStartSpeech.Invoke(speakingCharacter, speechText, lineID);
    OnStartSpeech_Alt.Invoke(speech);
}

void EventManager::Call_OnStopSpeech(Speech* speech, Char* speakingCharacter) {
    // The plain stop event carries just the speaker. A subscriber that needs the line ID can read
    // it from the Speech in the _Alt event.
    OnStopSpeech.Invoke(speakingCharacter);
    OnStopSpeech_Alt.Invoke(speech);
}

void EventManager::Call_OnStartSpeechScroll(Speech* speech, Char* speakingCharacter,
                                            const std::string& speechText, int lineID) {
    // The scroll events follow the same pairing, so a subscriber needs one event of the pair;
    // hooking both would handle the same scroll twice.
    OnStartSpeechScroll.Invoke(speakingCharacter, speechText, lineID);
    OnStartSpeechScroll_Alt.Invoke(speech);
}

void EventManager::Call_OnEndSpeechScroll(Speech* speech, Char* speakingCharacter,
                                          const std::string& speechText, int lineID) {
    OnEndSpeechScroll.Invoke(speakingCharacter, speechText, lineID);
    OnEndSpeechScroll_Alt.Invoke(speech);
}

void EventManager::Call_OnCompleteSpeechScroll(Speech* speech, Char* speakingCharacter,
                                               const std::string& speechText, int lineID) {
    // Completion has its own pair, and the end-of-scroll pair above is not raised from here. A
    // caller that wants both reported must make both calls.
    OnCompleteSpeechScroll.Invoke(speakingCharacter, speechText, lineID);
    OnCompleteSpeechScroll_Alt.Invoke(speech);
}

void EventManager::Call_OnSpeechToken(Speech* speech, const std::string& tokenKey,
                                      const std::string& tokenValue) {
    // The speaker and line ID are taken from the speech rather than from the caller. A null speech
    // still reports the token, with a null speaker and line ID -1.
    Char* speaker = speech != nullptr ? speech->GetSpeakingCharacter() : nullptr;
    const int lineID = speech != nullptr ? speech->LineID() : -1;
    OnSpeechToken.Invoke(speaker, lineID, tokenKey, tokenValue);
    OnSpeechToken_Alt.Invoke(speech, tokenKey, tokenValue);
}

std::string EventManager::Call_OnRequestSpeechTokenReplacement(Speech* speech, const std::string& tokenKey,
                                                               const std::string& tokenValue) {
    // With no subscriber there is nobody to supply a replacement, so the result is an empty string
    // and Invoke is not reached.
    if (OnRequestSpeechTokenReplacement.Empty()) return "";
    return OnRequestSpeechTokenReplacement.Invoke(speech, tokenKey, tokenValue);
}

std::string EventManager::Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                             const std::string& tokenValue) {
    // The same empty default applies here. This variant has no Speech to hand over, so handlers
    // decide from the key and value alone.
    if (OnRequestTextTokenReplacement.Empty()) return "";
    return OnRequestTextTokenReplacement.Invoke(tokenKey, tokenValue);
}

void EventManager::Call_OnLoadSpeechAssetBundle(int language) {
    OnLoadSpeechAssetBundle.Invoke(language);
}

void EventManager::Call_OnSkipSpeech(Speech* speech, bool justCompletingScroll) {
    OnSkipSpeech.Invoke(speech, justCompletingScroll);
}

// Game state

void EventManager::Call_OnChangeGameState(GameState oldGameState, GameState newGameState) {
    // Exit goes out before enter, so handlers can wind up the old state before others set up the
    // new one. A change from Normal to Paused raises exit with Normal, then enter with Paused. The
    // two states are not compared, so passing the same one twice still raises both events.
    OnExitGameState.Invoke(oldGameState);
    OnEnterGameState.Invoke(newGameState);
}

// Conversations

void EventManager::Call_OnStartConversation(Conversation* conversation) {
    // A null conversation is dropped, so subscribers to the start and end events can use the
    // pointer without testing it.
    if (conversation != nullptr) OnStartConversation.Invoke(conversation);
}

void EventManager::Call_OnEndConversation(Conversation* conversation) {
    if (conversation != nullptr) OnEndConversation.Invoke(conversation);
}

void EventManager::Call_OnClickConversation(Conversation* conversation, int optionID) {
    // Unlike start and end, a click is forwarded without a null check, so handlers have to allow
    // for a null conversation.
    OnClickConversation.Invoke(conversation, optionID);
}

// Hotspots

void EventManager::Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected) {
    // Tested before the branch, so that neither the select nor the deselect event can carry a null
    // hotspot.
    if (hotspot == nullptr) return;
    if (wasSelected)
        OnHotspotSelect.Invoke(hotspot);
    else
        OnHotspotDeselect.Invoke(hotspot);
}

void EventManager::Call_OnInteractHotspot(Hotspot* hotspot, Button* button) {
    // Only the hotspot is required. The button is passed on even when null, so handlers must test
    // it before use.
    if (hotspot != nullptr) OnHotspotInteract.Invoke(hotspot, button);
}

void EventManager::Call_OnDoubleClickHotspot(Hotspot* hotspot) {
    if (hotspot != nullptr) OnDoubleClickHotspot.Invoke(hotspot);
}

void EventManager::Call_OnTurnHotspot(Hotspot* hotspot, bool isOn) {
    if (hotspot == nullptr) return;
    // The flag is the new state. It is not compared with the previous one, so repeated calls with
    // the same value repeat the event.
    if (isOn)
        OnHotspotTurnOn.Invoke(hotspot);
    else
        OnHotspotTurnOff.Invoke(hotspot);
}

void EventManager::Call_OnHotspotStopMovingTo(Hotspot* hotspot) {
    if (hotspot != nullptr) OnHotspotStopMovingTo.Invoke(hotspot);
}

void EventManager::Call_OnHotspotReach(Hotspot* hotspot, Button* button) {
    if (hotspot != nullptr) OnHotspotReach.Invoke(hotspot, button);
}

void EventManager::Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn) {
    // The button is the thing whose state is reported, so here it is required as well as the
    // hotspot.
    if (hotspot != nullptr && button != nullptr) OnHotspotSetInteractionState.Invoke(hotspot, button, isOn);
}

std::optional<std::vector<Hotspot*>>
EventManager::Call_OnModifyHotspotDetectorCollection(DetectHotspots* hotspotDetector,
                                                     const std::vector<Hotspot*>* hotspots) {
    // No list at all gives nullopt, which a caller can tell apart from an empty list. An empty
    // list still reaches the subscribers, who may return hotspots for it.
    if (hotspots == nullptr) return std::nullopt;
    // Without subscribers the caller gets an unchanged copy of its list; otherwise their result
    // replaces it.
    if (OnModifyHotspotDetectorCollection.Empty()) return *hotspots;
    return OnModifyHotspotDetectorCollection.Invoke(hotspotDetector, *hotspots);
}

void EventManager::Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered) {
    // The flag tells whether the hotspot was added or removed. The pointer is not checked on
    // either path.
    if (wasRegistered)
        OnRegisterHotspot.Invoke(hotspot);
    else
        OnUnregisterHotspot.Invoke(hotspot);
}

// Triggers and teleports

void EventManager::Call_OnRunTrigger(Kel_Trigger* trigger, Ostra::SceneObject* collidingObject) {
    // The trigger is required, but the colliding object is not, so handlers have to allow for null
    // there.
    if (trigger != nullptr) OnRunTrigger.Invoke(trigger, collidingObject);
}

void EventManager::Call_OnTeleport(Ostra::SceneObject* _object) {
    if (_object != nullptr) OnTeleport.Invoke(_object);
}

// Variables

void EventManager::Call_OnVariableChange(GVar* _variable) {
    // Old and new values are not compared here, so it is up to the caller to report only real
    // changes.
    OnVariableChange.Invoke(_variable);
}

void EventManager::Call_OnUploadVariable(GVar* _variable, Variables* variables) {
    // Upload and download forward both pointers unchecked, so a handler has to test the Variables
    // pointer before using it.
    OnUploadVariable.Invoke(_variable, variables);
}

void EventManager::Call_OnDownloadVariable(GVar* _variable, Variables* variables) {
    OnDownloadVariable.Invoke(_variable, variables);
}

// Menus

void EventManager::Call_OnMenuElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed) {
    OnMenuElementClick.Invoke(menu, element, slot, buttonPressed);
}

void EventManager::Call_OnMouseOverMenuElement(Menu* menu, MenuElement* element, int slot) {
    // The event is named OnMouseOverMenu, without the "Element" of this method's name; that is the
    // one to subscribe to.
    OnMouseOverMenu.Invoke(menu, element, slot);
}

void EventManager::Call_OnMenuElementChangeVisibility(MenuElement* element) {
    // Visibility is read from the element at this moment, so call this after the element has been
    // updated, or the opposite event goes out. A null element takes the hide branch.
    if (element != nullptr && element->IsVisible())
        OnMenuElementShow.Invoke(element);
    else
        OnMenuElementHide.Invoke(element);
}

void EventManager::Call_OnMenuElementShift(MenuElement* element, Kel_ShiftInventory shiftType) {
    OnMenuElementShift.Invoke(element, shiftType);
}

void EventManager::Call_OnGenerateMenus() {
    OnGenerateMenus.Invoke();
}

void EventManager::Call_OnMenuTurnOn(Menu* menu, bool isInstant) {
    OnMenuTurnOn.Invoke(menu, isInstant);
}

void EventManager::Call_OnMenuTurnOff(Menu* menu, bool isInstant) {
    OnMenuTurnOff.Invoke(menu, isInstant);
}

void EventManager::Call_OnUpdateDragLine(Ostra::Vector2 startScreenPosition,
                                         Ostra::Vector2 endScreenPosition) {
    OnUpdateDragLine.Invoke(startScreenPosition, endScreenPosition);
}

void EventManager::Call_OnEnableInteractionMenus(Hotspot* hotspot, InvInstance* invInstance) {
    // The item is read only from a valid instance; otherwise handlers get a null item, which is
    // the normal case when the menus concern just a hotspot.
    OnEnableInteractionMenus.Invoke(hotspot,
                                    InvInstance::IsValid(invInstance) ? invInstance->GetInvItem() : nullptr);
}

void EventManager::Call_OnModifyJournalPage(MenuJournal* journal, JournalPage* page, int index,
                                            bool wasAdded) {
    // The page is handed over on removal too, so subscribers can still read it. The caller must
    // therefore keep it alive until this returns.
    if (wasAdded)
        OnJournalPageAdd.Invoke(journal, page, index);
    else
        OnJournalPageRemove.Invoke(journal, page, index);
}

std::string EventManager::Call_OnRequestMenuElementHotspotLabel(Menu* _menu, MenuElement* _element, int _slot,
                                                                int language) {
    // The default is an empty string, so a caller cannot tell the lack of subscribers from a
    // subscriber that returned an empty label.
    if (OnRequestMenuElementHotspotLabel.Empty()) return "";
    return OnRequestMenuElementHotspotLabel.Invoke(_menu, _element, _slot, language);
}

// Cursor

void EventManager::Call_OnChangeCursorMode(int cursorID) {
    OnChangeCursorMode.Invoke(cursorID);
}

void EventManager::Call_OnSetHardwareCursor(Ostra::Texture2D* cursorTexture, Ostra::Vector2 clickOffset) {
    OnSetHardwareCursor.Invoke(cursorTexture, clickOffset);
}

// Saving, loading, importing, profiles, restart

void EventManager::Call_OnSave(FileAccessState fileAccessState, int saveID, SaveFile* saveFile) {
    // The payload depends on the phase: Before and Fail carry the save ID, while After carries the
    // SaveFile. The argument that a phase does not use is ignored, so callers need not have a file
    // for Before or Fail.
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeSaving.Invoke(saveID);
        break;
    case FileAccessState::After:
        OnFinishSaving.Invoke(saveFile);
        break;
    case FileAccessState::Fail:
        OnFailSaving.Invoke(saveID);
        break;
    }
}

void EventManager::Call_OnLoad(FileAccessState fileAccessState, int saveID, SaveFile* saveFile) {
    // The payloads differ from those of saving: Before carries the SaveFile, After carries nothing
    // and Fail carries the ID. A subscriber that needs the file once loading has finished has to
    // remember it from OnBeforeLoading.
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeLoading.Invoke(saveFile);
        break;
    case FileAccessState::After:
        OnFinishLoading.Invoke();
        break;
    case FileAccessState::Fail:
        OnFailLoading.Invoke(saveID);
        break;
    }
}

void EventManager::Call_OnImport(FileAccessState fileAccessState) {
    // Import events carry no arguments in any phase, so subscribers learn only that the phase was
    // reached.
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeImporting.Invoke();
        break;
    case FileAccessState::After:
        OnFinishImporting.Invoke();
        break;
    case FileAccessState::Fail:
        OnFailImporting.Invoke();
        break;
    }
}

void EventManager::Call_OnSwitchProfile(int profileID) {
    OnSwitchProfile.Invoke(profileID);
}

void EventManager::Call_OnRestartGame() {
    OnRestartGame.Invoke();
}

// Players and characters

void EventManager::Call_OnSetPlayer(Player* player) {
    // Set, spawn and removal are dropped for a null player, so their subscribers can use the
    // pointer directly.
    if (player != nullptr) OnSetPlayer.Invoke(player);
}

void EventManager::Call_OnPlayerSpawn(Player* player) {
    if (player != nullptr) OnPlayerSpawn.Invoke(player);
}

void EventManager::Call_OnPlayerRemove(Player* player) {
    // The player itself is passed, so removal has to be reported while the object still exists.
    if (player != nullptr) OnPlayerRemove.Invoke(player);
}

void EventManager::Call_OnPlayerJump(Player* player) {
    // A jump is not filtered, unlike the three events above, so its handlers may receive null.
    OnPlayerJump.Invoke(player);
}

void EventManager::Call_OnCharacterTimeline(Char* character, Ostra::PlayableDirector* director,
                                            int trackIndex, bool isEntering) {
    // Only the character is required; the director and track index reach both the enter and the
    // exit event as given.
    if (character == nullptr) return;
    if (isEntering)
        OnCharacterEnterTimeline.Invoke(character, director, trackIndex);
    else
        OnCharacterExitTimeline.Invoke(character, director, trackIndex);
}

void EventManager::Call_OnCharacterEndPath(Char* character, Paths* path) {
    // The path events forward their pointers unchecked, so handlers have to allow for a null
    // character or path.
    OnCharacterEndPath.Invoke(character, path);
}

void EventManager::Call_OnCharacterSetPath(Char* character, Paths* path) {
    OnCharacterSetPath.Invoke(character, path);
}

void EventManager::Call_OnCharacterReachNode(Char* character, Paths* path, int node) {
    OnCharacterReachNode.Invoke(character, path, node);
}

void EventManager::Call_OnSetHeadTurnTarget(Char* character, Ostra::Transform* headTurnTarget,
                                            Ostra::Vector3 targetOffset, bool isInstant) {
    OnSetHeadTurnTarget.Invoke(character, headTurnTarget, targetOffset, isInstant);
}

void EventManager::Call_OnClearHeadTurnTarget(Char* character, bool isInstant) {
    OnClearHeadTurnTarget.Invoke(character, isInstant);
}

void EventManager::Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart) {
    // The player is required, while the start point may be null and is passed on as it is.
    if (player != nullptr) OnOccupyPlayerStart.Invoke(player, playerStart);
}

void EventManager::Call_OnPointAndClick(const std::vector<Ostra::Vector3>& pointArray, bool run) {
    OnPointAndClick.Invoke(pointArray, run);
}

void EventManager::Call_OnSetLookDirection(Char* character, Ostra::Vector3 direction, bool isInstant) {
    OnSetLookDirection.Invoke(character, direction, isInstant);
}

void EventManager::Call_OnCharacterSetExpression(Char* character, Expression* expression) {
    OnCharacterSetExpression.Invoke(character, expression);
}

// Inventory and containers

void EventManager::Call_OnChangeInventory(InvCollection* invCollection, InvInstance* invInstance,
                                          InventoryEventType inventoryEventType, int amountOverride) {
    // The item, the count and the fallback collection are all read from the instance, so nothing
    // can be reported without it.
    if (invInstance == nullptr) return;

    // An explicit collection wins, which lets a caller name one other than the instance's current
    // source. The source is only a fallback, and the result may still be null.
    InvCollection* collection = invCollection != nullptr ? invCollection : invInstance->GetSource();
    bool isPlayerInventory = false;
    Container* container = nullptr;
    if (collection != nullptr) {
        isPlayerInventory = collection->IsPlayerInventory();
        // The container is looked up only for collections that are not the player's, so the add
        // and remove cases below raise at most one plain event.
        if (!isPlayerInventory) container = collection->GetSourceContainer();
    }
    // A negative override means "use the instance's count". With a count of 3, an override of -1
    // reports 3, 0 reports 0 and 2 reports 2.
    const int amount = amountOverride < 0 ? invInstance->Count() : amountOverride;

    switch (inventoryEventType) {
    case InventoryEventType::Add:
        if (isPlayerInventory)
            OnInventoryAdd.Invoke(invInstance->GetInvItem(), amount);
        else if (container != nullptr)
            OnContainerAdd.Invoke(container, invInstance);
        // Raised for any known collection, including one that belongs to neither the player nor a
        // container. It also carries the amount, which the container event lacks.
        if (collection != nullptr) OnInventoryAdd_Alt.Invoke(collection, invInstance, amount);
        break;
    // Removal mirrors adding. If the instance's count was already reduced before the call, the
    // caller has to pass the removed amount as the override, or the reduced count is reported.
    case InventoryEventType::Remove:
        if (isPlayerInventory)
            OnInventoryRemove.Invoke(invInstance->GetInvItem(), amount);
        else if (container != nullptr)
            OnContainerRemove.Invoke(container, invInstance);
        if (collection != nullptr) OnInventoryRemove_Alt.Invoke(collection, invInstance, amount);
        break;
    // Selection makes no distinction between player and container collections, and the amount
    // plays no part.
    case InventoryEventType::Select:
        OnInventorySelect.Invoke(invInstance->GetInvItem());
        if (collection != nullptr) OnInventorySelect_Alt.Invoke(collection, invInstance);
        break;
    case InventoryEventType::Deselect:
        OnInventoryDeselect.Invoke(invInstance->GetInvItem());
        // The collection is passed on unchecked here, so handlers must allow for null.
        OnInventoryDeselect_Alt.Invoke(collection, invInstance);
        break;
    }
}

void EventManager::Call_OnUseInventory(InvInstance* invInstance, int iconID) {
    // An invalid instance is dropped before its item is read. Plain subscribers then get the item,
    // and _Alt subscribers get the instance.
    if (!InvInstance::IsValid(invInstance)) return;
    OnInventoryInteract.Invoke(invInstance->GetInvItem(), iconID);
    OnInventoryInteract_Alt.Invoke(invInstance, iconID);
}

void EventManager::Call_OnCombineInventory(InvInstance* invInstanceA, InvInstance* invInstanceB) {
    // Both instances must be valid; one invalid side is enough to suppress both events. The order
    // of A and B is kept for handlers.
    if (!InvInstance::IsValid(invInstanceA) || !InvInstance::IsValid(invInstanceB)) return;
    OnInventoryCombine.Invoke(invInstanceA->GetInvItem(), invInstanceB->GetInvItem());
    OnInventoryCombine_Alt.Invoke(invInstanceA, invInstanceB);
}

void EventManager::Call_OnUseContainerFail(Container* container, InvInstance* invInstance) {
    // The failed removal is reported only when there is both a valid instance and a container to
    // name.
    if (InvInstance::IsValid(invInstance) && container != nullptr)
        OnContainerRemoveFail.Invoke(container, invInstance);
}

void EventManager::Call_OnCraftingSucceed(Recipe* recipe) {
    OnCraftingSucceed.Invoke(recipe);
}

void EventManager::Call_OnInventoryHighlight(InvInstance* invInstance, HighlightType highlightType) {
    if (!InvInstance::IsValid(invInstance)) return;
    OnInventoryHighlight.Invoke(invInstance->GetInvItem(), highlightType);
    OnInventoryHighlight_Alt.Invoke(invInstance, highlightType);
}

// Draggables

void EventManager::Call_OnGrabMoveable(DragBase* dragBase) {
    OnGrabMoveable.Invoke(dragBase);
}

void EventManager::Call_OnDropMoveable(DragBase* dragBase) {
    OnDropMoveable.Invoke(dragBase);
}

void EventManager::Call_OnDraggableSnap(DragBase* dragBase, DragTrack* track, TrackSnapData* trackSnapData) {
    OnDraggableSnap.Invoke(dragBase, track, trackSnapData);
}

// Cameras

void EventManager::Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime) {
    // Only the destination camera is required. The source may be null, so handlers must test it
    // before use.
    if (toCamera != nullptr) OnSwitchCamera.Invoke(fromCamera, toCamera, transitionTime);
}

void EventManager::Call_OnShakeCamera(float intensity, float duration) {
    OnShakeCamera.Invoke(intensity, duration);
}

void EventManager::Call_OnUpdatePlayableScreenArea() {
    OnUpdatePlayableScreenArea.Invoke();
}

// Languages and volume

void EventManager::Call_OnChangeLanguage(int language) {
    OnChangeLanguage.Invoke(language);
}

void EventManager::Call_OnChangeVoiceLanguage(int voiceLanguage) {
    OnChangeVoiceLanguage.Invoke(voiceLanguage);
}

void EventManager::Call_OnChangeVolume(SoundType soundType, float volume) {
    // The volume is forwarded without a range check, so subscribers see exactly what the caller
    // passed.
    OnChangeVolume.Invoke(soundType, volume);
}

void EventManager::Call_OnChangeSubtitles(bool showSubtitles) {
    OnChangeSubtitles.Invoke(showSubtitles);
}

// Scenes

void EventManager::Call_OnBeforeChangeScene(const std::string& nextSceneName) {
    OnBeforeChangeScene.Invoke(nextSceneName);
}

void EventManager::Call_OnAfterChangeScene(LoadingGame loadingGame) {
    OnAfterChangeScene.Invoke(loadingGame);
}

void EventManager::Call_OnStartScene() {
    OnStartScene.Invoke();
}

void EventManager::Call_OnCompleteScenePreload(const std::string& preloadedSceneName) {
    OnCompleteScenePreload.Invoke(preloadedSceneName);
}

void EventManager::Call_OnAwaitSceneActivation(const std::string& nextSceneName) {
    OnAwaitSceneActivation.Invoke(nextSceneName);
}

void EventManager::Call_OnAddSubScene(SubScene* subScene) {
    OnAddSubScene.Invoke(subScene);
}

// Framework switch, scene initialisation, logging

void EventManager::Call_OnManuallySwitchKel(bool turnOn) {
    if (turnOn)
        OnManuallyTurnKelOn.Invoke();
    else
        OnManuallyTurnKelOff.Invoke();
}

void EventManager::Call_OnInitialiseScene() {
    OnInitialiseScene.Invoke();
}

std::string EventManager::Call_OnDebugLog(std::string message, DebugLogType debugLogType,
                                          const Ostra::Object* context, bool isDisplayed) {
    // Without subscribers the message comes back unchanged. With them, their return value replaces
    // it, so a handler that only listens still has to return the message to preserve it.
    if (OnDebugLog.Empty()) return message;
    return OnDebugLog.Invoke(message, debugLogType, context, isDisplayed);
}

// Documents and objectives

void EventManager::Call_OnHandleDocument(Document* document, bool isOpening) {
    if (isOpening)
        OnOpenDocument.Invoke(document);
    else
        OnCloseDocument.Invoke(document);
}

void EventManager::Call_OnObjectiveUpdate(ObjectiveInstance* objectiveInstance) {
    // Subscribers receive the objective and its state at the time of the call rather than the
    // instance, so the state must be updated before this is called.
    if (objectiveInstance != nullptr)
        OnObjectiveUpdate.Invoke(objectiveInstance->GetObjective(), objectiveInstance->CurrentState());
}

void EventManager::Call_OnObjectiveSelect(ObjectiveInstance* objectiveInstance) {
    if (objectiveInstance != nullptr)
        OnObjectiveSelect.Invoke(objectiveInstance->GetObjective(), objectiveInstance->CurrentState());
}

// Sound

void EventManager::Call_OnPlaySoundtrack(int trackID, bool isMusic, bool loop, float fadeTime,
                                         int startingSample) {
    // Negative fade times are raised to zero, so -1 is reported as 0 while 0.5 stays 0.5. Both the
    // music and the ambience event use the clamped value.
    const float fade = std::max(fadeTime, 0.0f);
    if (isMusic)
        OnPlayMusic.Invoke(trackID, loop, fade, startingSample);
    else
        OnPlayAmbience.Invoke(trackID, loop, fade, startingSample);
}

void EventManager::Call_OnStopSoundtrack(bool isMusic, float fadeTime) {
    // The same lower limit applies when stopping, so subscribers to the stop events need not
    // handle negative fades.
    const float fade = std::max(fadeTime, 0.0f);
    if (isMusic)
        OnStopMusic.Invoke(fade);
    else
        OnStopAmbience.Invoke(fade);
}

void EventManager::Call_OnPlayFootstepSound(Char* character, FootstepSounds* footstepSounds,
                                            bool isWalkingSound, Ostra::AudioSource* audioSource,
                                            Ostra::AudioClip* audioClip) {
    OnPlayFootstepSound.Invoke(character, footstepSounds, isWalkingSound, audioSource, audioClip);
}

void EventManager::Call_OnPlaySound(Sound* sound, Ostra::AudioSource* _audioSource,
                                    Ostra::AudioClip* audioClip, float fadeInTime) {
    // Unlike the soundtrack methods, this does not clamp the fade time; a negative value reaches
    // subscribers as given.
    OnPlaySound.Invoke(sound, _audioSource, audioClip, fadeInTime);
}

void EventManager::Call_OnStopSound(Sound* sound, Ostra::AudioSource* _audioSource,
                                    Ostra::AudioClip* audioClip, float fadeOutTime) {
    OnStopSound.Invoke(sound, _audioSource, audioClip, fadeOutTime);
}

// Action lists

void EventManager::Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                          int startingIndex, bool isSkipping) {
    OnBeginActionList.Invoke(actionList, actionListAsset, startingIndex, isSkipping);
}

void EventManager::Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                        bool isSkipping) {
    OnEndActionList.Invoke(actionList, actionListAsset, isSkipping);
}

void EventManager::Call_OnPauseActionList(ActionList* actionList) {
    // Pause and resume carry no asset, unlike begin and end, so subscribers have to identify the
    // run by its ActionList.
    OnPauseActionList.Invoke(actionList);
}

void EventManager::Call_OnResumeActionList(ActionList* actionList) {
    OnResumeActionList.Invoke(actionList);
}

void EventManager::Call_OnSkipCutscene() {
    OnSkipCutscene.Invoke();
}

// Quick-time events

void EventManager::Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration) {
    OnQTEBegin.Invoke(qteType, inputName, duration);
}

void EventManager::Call_OnQTEEnd(QTEType qteType, bool wasWon) {
    // The input name and duration are not repeated at the end. A subscriber that needs them for
    // the win or lose event has to keep them from OnQTEBegin.
    if (wasWon)
        OnQTEWin.Invoke(qteType);
    else
        OnQTELose.Invoke(qteType);
}

} // namespace Kel
