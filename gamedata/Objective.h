#pragma once

#include "gamedata/ITranslatable.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

enum class ObjectiveStateType { Active = 1, Complete = 2, Fail = 3 };
enum class ObjectiveDisplayType { All = 0, ActiveOnly = 1, CompleteOnly = 2, FailedOnly = 3 };

// One named state an objective can be in.
class ObjectiveState : public ITranslatable {
public:
    ObjectiveState(int stateID, std::string stateLabel, ObjectiveStateType type);
    // The first free ID of the array, of type Active.
    explicit ObjectiveState(const std::vector<int>& idArray);

    // "(Untitled)" for an empty label, which it then keeps.
    const std::string& Label();
    void SetLabel(std::string value) { label = std::move(value); }
    std::string GetLabel(int languageNumber) const;
    std::string GetDescription(int languageNumber) const;
    bool DisplayTypeMatches(ObjectiveDisplayType displayType) const;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Objective; }

    int ID = 0;
    std::string label;
    int labelLineID = -1;
    std::string description;
    int descriptionLineID = -1;
    ObjectiveStateType stateType = ObjectiveStateType::Active;
};

// A task of the game, with its possible states.
class Objective : public ITranslatable {
public:
    // The first free ID of the array, with the states 0 "Started" and 1 "Completed".
    explicit Objective(const std::vector<int>& idArray);

    ObjectiveState* GetState(int stateID);
    int NumStates() const { return static_cast<int>(states.size()); }
    // "(Untitled)" for an empty title, which it then keeps.
    const std::string& Title();
    void SetTitle(std::string value) { title = std::move(value); }
    std::string GetTitle(int languageNumber) const;
    std::string GetDescription(int languageNumber) const;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Objective; }

    int ID = 0;
    std::string title;
    int titleLineID = -1;
    std::string description;
    int descriptionLineID = -1;
    bool perPlayer = false;
    std::shared_ptr<Ostra::Texture2D> texture;
    std::vector<ObjectiveState> states;
    bool lockStateWhenComplete = true;
    bool lockStateWhenFail = true;
};

} // namespace Kel
