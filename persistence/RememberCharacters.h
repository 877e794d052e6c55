#pragma once

#include "persistence/MoveableData.h"
#include "persistence/NPCData.h"
#include "persistence/Remember.h"

#include <string>

namespace Kel {

class Container;
class Conversation;
class FootstepSounds;
class Hotspot;
class Variables;

// Records of characters, movables and data holders, each after objectID and savePrevented.

class TrackData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.TrackData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isOn = false;
    std::string enabledStates;
};

class NavMesh2DData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.NavMesh2DData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string _linkedIDs;
};

class ShapeableData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.ShapeableData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string _activeKeyIDs;
    std::string _values;
};

class FootstepSoundData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.FootstepSoundData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string walkSounds;
    std::string runSounds;
};

class ContainerData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.ContainerData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string _linkedIDs;
    std::string _counts;
    std::string _IDs;
    std::string collectionData;
};

class ConversationData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.ConversationData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string _optionStates;
    std::string _optionLocks;
    std::string _optionChosens;
    int lastOption = 0;
    std::string _optionLabels;
    std::string _optionLineIDs;
};

class VariablesData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.VariablesData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string variablesData;
};

class ActionListParamData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.ActionListParamData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    std::string paramData;
};

// A non-player character: its hotspot's state and placement, and what the character saves itself.
class RememberNPC : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberNPC"; }

    void Awake() override;
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Kel_OnOff startState = Kel_OnOff::On;
    bool loadedData = false;

private:
    Hotspot* OwnHotspot();

    Ostra::Ref<Hotspot> ownHotspot;
};

// A draggable or moving object: on/off, its place on a track and its placement.
class RememberMoveable : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberMoveable"; }

    void Awake() override;
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Kel_OnOff startState = Kel_OnOff::On;
    bool loadedData = false;
};

// Which snap points of a track are enabled, matched by ID.
class RememberTrack : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberTrack"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

// The holes of a navigation mesh, by their colliders' constant IDs.
class RememberNavMesh2D : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberNavMesh2D"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

// Each blend-shape group's active key and its value.
class RememberShapeable : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberShapeable"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

// The walking and running clips of the object's footstep sounds.
class RememberFootstepSounds : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberFootstepSounds"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
    void LoadDataFromResources(const FootstepSoundData& data);

private:
    FootstepSounds* OwnFootstepSounds();

    Ostra::Ref<FootstepSounds> footstepSounds;
};

// The items of the object's container.
class RememberContainer : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberContainer"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

private:
    Container* OwnContainer();

    Ostra::Ref<Container> container;
};

// The options of the object's conversation: on, locked, chosen, label and line, by position.
class RememberConversation : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberConversation"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

private:
    Conversation* OwnConversation();

    Ostra::Ref<Conversation> conversation;
};

// The values of the object's component variables. Its record carries neither objectID nor
// savePrevented.
class RememberVariables : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberVariables"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    bool LoadedData() const { return loadedData; }

private:
    Variables* OwnVariables();

    bool loadedData = false;
    Ostra::Ref<Variables> variables;
};

// The parameter values of the object's action list; the empty text without a list.
class RememberActionListParameters : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberActionListParameters"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

} // namespace Kel
