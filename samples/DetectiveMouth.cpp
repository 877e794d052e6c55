/*
 * Draws a talking mouth as a sprite over a character's face. Lip sync taken from the speech text
 * changes the texture of a material on the mouth's object; Mouth looks that texture up among its
 * pictures, and the index gives both the sprite to show and the name to report. The lookup works
 * because the pictures and the lip-sync textures are filled in one loop. A scene script starts the
 * spoken list on a key press and logs each change of shape while it runs.
 */
#include "samples/DetectiveMouth.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionCharFaceDirection.h"
#include "actions/ActionSpeech.h"
#include "characters/LipSyncTexture.h"
#include "characters/Player.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "samples/SamplePictures.h"
#include "speech/SpeechManager.h"

#include <array>
#include <string_view>

namespace Samples {

namespace {

// By the frames of the speech settings' phonemes.
constexpr std::array<std::string_view, 4> shapes = {"closed", "open", "rounded", "pressed"};
// Where the mouth sits on a character's frame, 40 pixels to the unit: 66 pixels above the feet,
// and 4 to the side the face is turned to.
constexpr float mouthHeight = 66.0f / 40.0f;
constexpr float turnedAside = 4.0f / 40.0f;

// While the scene plays: each new shape of the speaker's mouth, as the player sees it change.
class MouthScene : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.MouthScene"; }

    // S is ignored while the list runs. Clearing reported makes the first shape of each run count
    // as new, even when it equals the last one logged in the run before.
    void Update() override {
        Kel::Cutscene* scene = list.Get();
        if (scene == nullptr || !Ostra::Input::GetKeyDown(Ostra::KeyCode::S) ||
            Kel::ActionListManager::IsListRunning(scene))
            return;
        Kel::KelDebug::Log("The detective thinks aloud.", this);
        reported.clear();
        scene->Interact();
    }

    void LateUpdate() override {
        Kel::Cutscene* scene = list.Get();
        const Kel::Player* player = Kel::KickStarter::player();
        if (scene == nullptr || player == nullptr || !Kel::ActionListManager::IsListRunning(scene)) return;
        const Mouth* mouth = player->GetComponentInChildren<Mouth>();
        if (mouth == nullptr || mouth->Shape() == reported) return;
        reported = mouth->Shape();
        Kel::KelDebug::Log("The detective's mouth is " + reported + ".", this);
    }

    Ostra::Ref<Kel::Cutscene> list;

private:
    std::string reported;
};

} // namespace

// Works back from the texture to its index. It compares texture objects, not pixels, so the
// pictures must share their textures with the lip sync, as GiveMouth arranges.
int Mouth::Frame() const {
    const auto* face = GetComponent<Ostra::SkinnedMeshRenderer>();
    if (face == nullptr || face->sharedMaterials().empty()) return 0;
    const std::shared_ptr<Ostra::Texture> texture = face->sharedMaterials().front()->GetTexture("_MainTex");
    for (std::size_t frame = 0; frame < pictures.size(); ++frame)
        if (texture != nullptr && pictures[frame]->texture().get() == texture.get())
            return static_cast<int>(frame);
    return 0;
}

// An index past the four names falls back to the first, which keeps the array access in range.
std::string Mouth::Shape() const {
    const int frame = Frame();
    return std::string(frame < static_cast<int>(shapes.size()) ? shapes[static_cast<std::size_t>(frame)]
                                                               : shapes.front());
}

void Mouth::LateUpdate() {
    auto* renderer = GetComponent<Ostra::SpriteRenderer>();
    const auto* character = GetComponentInParent<Kel::Char>();
    // The check for no pictures matters because Frame returns 0 even for an empty list, and index
    // 0 would then be out of range.
    if (renderer == nullptr || character == nullptr || pictures.empty()) return;
    const std::string facing = character->GetSpriteDirection();
    // Seen from behind, the face shows no mouth.
    renderer->sprite = facing == "_U" ? nullptr : pictures[static_cast<std::size_t>(Frame())];
    // 4 pixels at 40 to the unit is 0.1, so x is -0.1 for "_L", 0.1 for "_R" and 0 for other
    // directions.
    const float aside = facing == "_L" ? -turnedAside : facing == "_R" ? turnedAside : 0.0f;
    transform().SetLocalPosition(Ostra::Vector3(aside, mouthHeight, 0.0f));
}

void GiveMouth(Ostra::SceneObject& spriteChild) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(spriteChild.name() + "Mouth");
    object->transform().SetParent(&spriteChild.transform(), false);
    object->transform().SetLocalPosition(Ostra::Vector3(0.0f, mouthHeight, 0.0f));
    // The lip sync changes the texture of this material; the mouth shows it.
    auto* face = object->AddComponent<Ostra::SkinnedMeshRenderer>();
    // A material made for this mouth alone, so a texture put on it changes no other face.
    face->SetMaterials({std::make_shared<Ostra::Material>("Mouth")});
    auto* lipSync = object->AddComponent<Kel::LipSyncTexture>();
    lipSync->skinnedMeshRenderer = face;
    auto* mouth = object->AddComponent<Mouth>();
    for (int frame = 0; frame < static_cast<int>(shapes.size()); ++frame) {
        // Both lists get the same texture object at the same index, which is what Frame relies on.
        mouth->pictures.push_back(MouthPicture(frame));
        lipSync->textures.push_back(mouth->pictures.back()->texture());
    }
    // Gives the renderer the closed mouth to show until LateUpdate first picks a picture.
    object->AddComponent<Ostra::SpriteRenderer>()->sprite = mouth->pictures.front();
}

void ConfigureLipSync() {
    const auto speech = Kel::KickStarter::speechManager();
    if (!speech) return;
    speech->lipSyncMode = Kel::LipSyncMode::FromSpeechText;
    speech->lipSyncOutput = Kel::LipSyncOutput::SceneObjectTexture;
    // An entry's position is its frame number, so the order must match shapes: "o/u" at index 2 is
    // shown as "rounded".
    speech->phonemes = {"rest", "a/e/i", "o/u", "m/b/p"};
}

void MakeMouthScene() {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("ThinkingAloud");
    auto* list = object->AddComponent<Kel::Cutscene>();
    auto turn = Kel::ActionCharFaceDirection::CreateNew(nullptr, Kel::CharDirection::Down,
                                                        Kel::RelativeTo::Camera, true, false);
    // No character is passed to the action; this flag points it at the player instead, as it does
    // for both speeches below.
    turn->isPlayer = true;
    // A pause in the middle, then a line said without moving the lips.
    auto words = Kel::ActionSpeech::CreateNew(nullptr, "Aaah... [wait:1]so that is it.");
    words->isPlayer = true;
    auto murmur = Kel::ActionSpeech::CreateNew(nullptr, "Hmm.");
    murmur->isPlayer = true;
    murmur->noAnimation = true;
    list->actions = {turn, words, murmur};
    // The list is only prepared here; MouthScene runs it when S is pressed.
    object->AddComponent<MouthScene>()->list = list;
}

} // namespace Samples
