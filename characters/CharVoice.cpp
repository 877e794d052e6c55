/*
 * Covers a character's name, the place and volume of its speech, its lip sync, and its expression
 * and portrait. Lip sync runs as a queue: StartLipSync fills lipSyncShapes, ProcessLipSync takes
 * shapes off the front as their times come, and StopSpeaking empties it and resets the face. The
 * current expression is kept as an index into expressions, where -1 means none, while callers
 * choose one by ID or label. The portrait methods combine both, using the expression's icon and
 * the lip sync frame when there are any.
 */
#include "characters/Char.h"

#include "characters/AnimEngine.h"
#include "characters/LipSyncTexture.h"
#include "characters/RiloLipSyncIntegration.h"
#include "characters/Shapeable.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/LipraIntegration.h"
#include "core/SceneSettings.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CharacterController.h"
#include "platform/Debug.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Sound.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <utility>

namespace Kel {

namespace {

LipSyncOutput Output() {
    const auto speechManager = KickStarter::speechManager();
    // Without a speech manager the output is Portrait, so the methods below leave the scene
    // object's shapes and texture alone.
    return speechManager ? speechManager->lipSyncOutput : LipSyncOutput::Portrait;
}

LipSyncMode Mode() {
    const auto speechManager = KickStarter::speechManager();
    return speechManager ? speechManager->lipSyncMode : LipSyncMode::Off;
}

// The legacy layer of the face clips that a line plays.
constexpr int talkingClipLayer = 7;

} // namespace

// Name and speech

std::string Char::GetName(int languageNumber) const {
    // The object's own name is the fallback and is never translated. Language 0 or below gives the
    // label as written.
    if (speechLabel.empty()) return sceneObject().name();
    if (languageNumber <= 0) return speechLabel;
    return RuntimeLanguages::Translate(speechLabel, displayLineID, languageNumber, Kel_TextType::Character);
}

void Char::SetName(const std::string& newName, int _lineID) {
    if (newName.empty()) {
        Ostra::Debug::Log("Character " + sceneObject().name() + " cannot have a blank name.", this);
        return;
    }
    speechLabel = newName;
    // A negative ID falls back to the character's own lineID. Only displayLineID changes, so
    // GetTranslationID keeps returning the original ID.
    displayLineID = _lineID >= 0 ? _lineID : lineID;
}

std::string Char::GetTranslatableString(int) const {
    return speechLabel;
}

int Char::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType Char::GetTranslationType(int) const {
    return Kel_TextType::Character;
}

bool Char::isTalking() const {
    // The speech is held weakly, so one that has already been destroyed counts as not talking.
    const std::shared_ptr<Speech> speech = activeSpeech.lock();
    return speech && speech->IsAnimating();
}

Ostra::Vector3 Char::GetSpeechWorldPosition() const {
    // An explicit placement wins over any height worked out below.
    if (const Ostra::Transform* placement = speechMenuPlacement.Get()) return placement->position();
    Ostra::Vector3 position = transform().position();
    // Negative means that no collider gave a height; a height of 0 still counts as found.
    float height = -1.0f;
    if (const Ostra::CapsuleCollider* capsule =
            dynamic_cast<const Ostra::CapsuleCollider*>(_collider.Get())) {
        // The full height is added to the root's position, which suits a root at the feet. A
        // capsule of height 2 with a root scale of 1.5 and a sprite child scale of 0.5 gives 1.5.
        height = capsule->height() * transform().localScale().y;
        if (_spriteRenderer && spriteChild) height *= spriteChild->localScale().y;
    } else if (const Ostra::CharacterController* controller = _characterController.Get()) {
        height = controller->height() * transform().localScale().y;
    }
    if (height >= 0.0f) {
        // In a top-down scene the screen's upward direction is z, not y.
        if (SceneSettings::IsTopDown())
            position.z += height;
        else
            position.y += height;
        return position;
    }
    if (const Ostra::Transform* child = spriteChild.Get()) {
        const Ostra::SpriteRenderer* renderer = _spriteRenderer.Get();
        if (renderer == nullptr) renderer = child->sceneObject().GetComponent<Ostra::SpriteRenderer>();
        if (renderer != nullptr) {
            const Ostra::Bounds bounds = renderer->bounds();
            // With no collider the top edge of the sprite is used. This replaces y rather than
            // adding to it, because bounds are in world space.
            position.y = bounds.center.y + bounds.extents.y;
        }
    }
    return position;
}

Ostra::Vector2 Char::GetSpeechScreenPosition(bool keepWithinScreen) const {
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return Ostra::Vector2();
    const Ostra::Vector3 v = camera->WorldToViewportPoint(GetSpeechWorldPosition());
    // Viewport y grows upwards and the result grows downwards, so 0.9 becomes 0.1.
    Ostra::Vector2 result(v.x, 1.0f - v.y);
    // Negative z means the point is behind the camera. Unless it must stay on screen, x is set to
    // 5, far outside the visible range of 0 to 1.
    if (v.z < 0.0f) result.x = keepWithinScreen ? 0.5f - v.x : 5.0f;
    return result;
}

void Char::StopSpeaking() {
    // Face clips are wound to their end only when lip sync was not driving the mouth. The test
    // needs the old isLipSyncing, so the flag is cleared further down.
    if (Ostra::Animation* animation = GetAnimation(); animation != nullptr && !isLipSyncing)
        for (Ostra::AnimationState* state : animation->states()) {
            if (state->layer != talkingClipLayer) continue;
            state->SetNormalizedTime(1.0f);
            state->weight = 0.0f;
        }
    const LipSyncOutput output = Output();
    if (output == LipSyncOutput::PortraitAndSceneObject) {
        if (Shapeable* shapes = GetShapeable())
            shapes->DisableAllKeys(lipSyncGroupID, 0.1f, MoveMethod::Curved, nullptr);
    } else if (output == LipSyncOutput::SceneObjectTexture) {
        if (LipSyncTexture* texture = lipSyncTexture.Get()) texture->SetFrame(0);
    }
    const LipSyncMode mode = Mode();
    if (mode == LipSyncMode::RiloLipSync)
        RiloLipSyncIntegration::Stop(this);
    else if (mode == LipSyncMode::Lipra)
        LipraIntegration::Stop(this);
    // Shapes left over from an interrupted line would otherwise still be played by ProcessLipSync.
    lipSyncShapes.clear();
    isLipSyncing = false;
    if (Ostra::AudioSource* source = speechAudioSource.Get()) source->Stop();
}

void Char::SetSpeechVolume(float volume) {
    Sound* sound = speechSound.Get();
    if (sound == nullptr) return;
    // The mixer group carries the option's volume.
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->volumeControl == VolumeControl::AudioMixerGroups) volume = 1.0f;
    sound->SetVolume(volume);
}

void Char::StartLipSync(std::vector<LipSyncShape> shapes) {
    // Replaces whatever was queued. The shapes must be sorted by timeIndex, since ProcessLipSync
    // tests only the front one.
    isLipSyncing = true;
    lipSyncShapes = std::move(shapes);
}

void Char::ProcessLipSync() {
    // At most one shape is used up per call, so shapes that fall due together are worked off over
    // several calls.
    if (lipSyncShapes.empty() || Ostra::Time::time() < lipSyncShapes.front().timeIndex) return;
    const LipSyncOutput output = Output();
    if (output == LipSyncOutput::PortraitAndSceneObject) {
        // The mouth blends towards the next shape, arriving as that shape comes due.
        if (Shapeable* shapes = GetShapeable()) {
            // Shapes at 1.0 and 1.2 give a blend lasting 0.2 times the speed factor. The last
            // shape has no successor, so the mouth goes to key 0 over a fixed 0.2.
            if (lipSyncShapes.size() >= 2)
                shapes->SetActiveKey(lipSyncGroupID, lipSyncShapes[1].frame, 100.0f,
                                     (lipSyncShapes[1].timeIndex - lipSyncShapes[0].timeIndex) *
                                         lipSyncBlendShapeSpeedFactor,
                                     MoveMethod::Smooth, nullptr);
            else
                shapes->SetActiveKey(lipSyncGroupID, 0, 100.0f, 0.2f, MoveMethod::Smooth, nullptr);
        }
    } else if (output == LipSyncOutput::SceneObjectTexture) {
        if (LipSyncTexture* texture = lipSyncTexture.Get()) texture->SetFrame(lipSyncShapes.front().frame);
    }
    // Removed only after its frame and time were read above. From here on the front is the next
    // shape still to come, which is what GetLipSyncFrame reports.
    lipSyncShapes.erase(lipSyncShapes.begin());
}

int Char::GetLipSyncFrame() const {
    // Frame 0 is the resting value, given also when shapes remain but the speech has stopped
    // animating.
    if (isTalking() && !lipSyncShapes.empty()) return lipSyncShapes.front().frame;
    return 0;
}

float Char::GetLipSyncNormalised() const {
    const auto speechManager = KickStarter::speechManager();
    // A missing speech manager counts as no phonemes, which makes the result 0.
    return GetLipSyncNormalised(speechManager ? static_cast<int>(speechManager->phonemes.size()) : 0);
}

bool Char::LipSyncSceneObject() const {
    return isLipSyncing && Output() == LipSyncOutput::PortraitAndSceneObject;
}

float Char::GetLipSyncNormalised(int numPhonemes) const {
    // One phoneme (or none) leaves no range to spread the frames over.
    if (lipSyncShapes.empty() || numPhonemes <= 1) return 0.0f;
    // Dividing by one less than the count puts the last frame at 1: with 5 phonemes, frame 2 gives
    // 0.5 and frame 4 gives 1.
    return static_cast<float>(lipSyncShapes.front().frame) / static_cast<float>(numPhonemes - 1);
}

// Expressions and portraits

int Char::GetExpressionID(const std::string& expressionLabel) const {
    // 99 asks for no expression, while -1 below reports an unknown label; SetExpression treats the
    // two differently. When labels repeat, the first match wins.
    if (expressionLabel == "None" || expressionLabel == "none") return 99;
    for (const Expression& expression : expressions)
        if (expression.label == expressionLabel) return expression.ID;
    return -1;
}

int Char::GetExpressionID() const {
    // The result is 0 when nothing is selected, which an expression may also have as its ID.
    // CurrentExpression returns null instead and tells the two apart.
    if (currentExpressionIndex < 0 || currentExpressionIndex >= static_cast<int>(expressions.size()))
        return 0;
    return expressions[static_cast<std::size_t>(currentExpressionIndex)].ID;
}

Expression* Char::CurrentExpression() {
    if (currentExpressionIndex < 0 || currentExpressionIndex >= static_cast<int>(expressions.size()))
        return nullptr;
    // Points into the vector, so it must not be kept across a change to expressions.
    return &expressions[static_cast<std::size_t>(currentExpressionIndex)];
}

void Char::SetExpression(int ID) {
    const Expression* before = CurrentExpression();
    // Taken before the index is reset, so the event below can be limited to real changes. An index
    // out of range counts as no expression.
    const int beforeIndex = before != nullptr ? currentExpressionIndex : -1;
    currentExpressionIndex = -1;
    EventManager* events = KickStarter::eventManager();
    if (ID == 99) {
        if (animEngine) animEngine->OnSetExpression();
        if (beforeIndex >= 0 && events != nullptr) events->Call_OnCharacterSetExpression(this, nullptr);
        return;
    }
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        if (expressions[i].ID != ID) continue;
        currentExpressionIndex = static_cast<int>(i);
        // The engine is told even when the same expression is set again; the event is raised only
        // when the index differs.
        if (animEngine) animEngine->OnSetExpression();
        if (beforeIndex != currentExpressionIndex && events != nullptr)
            events->Call_OnCharacterSetExpression(this, &expressions[i]);
        return;
    }
    KelDebug::LogWarning("Cannot find expression with ID = " + std::to_string(ID) + " on character " +
                             sceneObject().name(),
                         this);
}

void Char::SetExpression(const std::string& _name) {
    const int ID = GetExpressionID(_name);
    // "None" passes this test as 99 and clears the expression. An unknown name stops here and
    // leaves the current one in place.
    if (ID < 0) {
        KelDebug::LogWarning(
            "Cannot find expression with name = " + _name + " on character " + sceneObject().name(), this);
        return;
    }
    SetExpression(ID);
}

void Char::ClearExpression() {
    // Engine and listeners hear of it only when an expression was showing, but the icons below are
    // reset in either case.
    if (CurrentExpression() != nullptr) {
        currentExpressionIndex = -1;
        if (animEngine) animEngine->OnSetExpression();
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnCharacterSetExpression(this, nullptr);
    }
    portraitIcon.Reset();
    for (Expression& expression : expressions)
        expression.portraitIcon.Reset();
}

CursorIconBase* Char::GetPortrait() {
    if (useExpressions)
        if (Expression* expression = CurrentExpression();
            expression != nullptr && expression->portraitIcon.texture)
            return &expression->portraitIcon;
    return &portraitIcon;
}

std::shared_ptr<Ostra::Sprite> Char::GetPortraitSprite() {
    CursorIconBase* portrait = GetPortrait();
    if (portrait == nullptr || !portrait->texture) return nullptr;
    // A still portrait needs no frame choice. For an animated one, lip sync picks the exact frame
    // and otherwise the talking state picks the animation.
    if (!portrait->isAnimated) return portrait->GetAnimatedSprite(false);
    if (isLipSyncing) return portrait->GetFrameSprite(GetLipSyncFrame());
    return portrait->GetAnimatedSprite(isTalking());
}

} // namespace Kel
