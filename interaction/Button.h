#pragma once

#include "gamedata/InvInstance.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"

#include <memory>
#include <string>

namespace Kel {

class Interaction;
class ActionListAsset;
class Hotspot;

enum class PlayerAction { DoNothing = 0, TurnToFace = 1, WalkTo = 2, WalkToMarker = 3 };

// One interaction record of a hotspot: what runs, and how the player approaches first.
class Button {
public:
    Button() = default;
    Button(const Button& button) = default;
    Button& operator=(const Button& button) = default;

    // Every field but the item mode.
    void CopyButton(const Button& button);
    // False while the record still has all its defaults.
    bool IsButtonModified() const;
    // The label of the record being approached: its prefix and the hotspot's name.
    std::string GetFullLabel(const Hotspot* hotspot, const InvInstance* invInstance, int language) const;

    Ostra::Ref<Interaction> interaction;
    std::shared_ptr<ActionListAsset> assetFile;
    Ostra::Ref<Ostra::SceneObject> customScriptObject;
    std::string customScriptFunction;
    bool isDisabled = false;
    int invID = 0;
    int iconID = -1;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    PlayerAction playerAction = PlayerAction::DoNothing;
    bool setProximity = false;
    float proximity = 1.0f;
    bool faceAfter = false;
    bool isBlocking = false;
    int parameterID = -1;
    int invParameterID = -1;
};

} // namespace Kel
