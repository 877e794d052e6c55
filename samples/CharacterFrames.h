#pragma once

#include "platform/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Sprite;
}

namespace Samples {

// On a character's sprite child: shows the painted frame of the animator's state (idle, walk,
// run or talk, in each of four directions), stepping between its two frames as time goes.
class CharacterFrames : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.CharacterFrames"; }
    void Start() override;
    void LateUpdate() override;

    // "Detective", "Assistant" or "Constable".
    std::string who;

private:
    std::map<std::string, std::vector<std::shared_ptr<Ostra::Sprite>>, std::less<>> frames;
};

} // namespace Samples
