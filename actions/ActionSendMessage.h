/*
 * Declares the message-sending action, its choice of messages and two ways to build one in code.
 * Fields that name a parameter use -1 as their unset default. The stored receiver and the one
 * found for the current run are kept apart.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

// The numbers are written out so that reordering the names does not change what a stored number
// means.
enum class MessageToSend { TurnOn = 0, TurnOff = 1, Interact = 2, Kill = 3, Custom = 4 };

// Sends a message by name to an object's components, and optionally its children.
class ActionSendMessage : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSendMessage"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSendMessage>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Send message"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionSendMessage> CreateNew(Ostra::SceneObject* receivingObject,
                                                        const std::string& messageName,
                                                        bool affectChildren = false,
                                                        bool ignoreWhenSkipping = false);
    // The type of the third argument picks the overload: passing 1 sends the number 1, while
    // passing true sends no number and includes the children.
    static std::shared_ptr<ActionSendMessage> CreateNew(Ostra::SceneObject* receivingObject,
                                                        const std::string& messageName, int parameterValue,
                                                        bool affectChildren = false,
                                                        bool ignoreWhenSkipping = false);

    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Ostra::Ref<Ostra::SceneObject> linkedObject;
    // Set by AssignValues and read by Run; it is not among the visited fields.
    Ostra::Ref<Ostra::SceneObject> runtimeLinkedObject;
    bool affectChildren = false;
    MessageToSend messageToSend = MessageToSend::TurnOn;
    int customMessageParameterID = -1;
    std::string customMessage;
    // Has an effect only when messageToSend is Custom.
    bool sendValue = false;
    int customValueParameterID = -1;
    int customValue = 0;
    bool ignoreWhenSkipping = false;
};

} // namespace Kel
