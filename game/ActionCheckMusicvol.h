#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Whether the music, or the sound effects, are muted: output 0 means muted.
class ActionCheckMusicvol : public ActionCheck {
public:
    enum class MusicSound { Music = 0, Sound = 1 };

    ActionCheckMusicvol();
    std::string_view TypeName() const override { return "Kel.ActionCheckMusicvol"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckMusicvol>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool CheckCondition() override;

    MusicSound myChecked = MusicSound::Music;
};

} // namespace Kel
