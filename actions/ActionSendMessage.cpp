/*
 * Delivers a named message to one scene object, or to it and its children. AssignValues first
 * settles who receives it and with what text and number, then Run turns the chosen message into a
 * name and sends it. Run reads the receiver from runtimeLinkedObject alone, so AssignValues must
 * come before it. The whole job is done in one call: Run returns zero on each path and keeps no
 * waiting state.
 */
#include "actions/ActionSendMessage.h"

#include "actionlists/ActionFields.h"
#include "characters/Player.h"
#include "platform/SceneObject.h"

#include <any>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSendMessage, "ActionSendMessage")

namespace {

// Custom leaves the switch and returns the caller's text, as does a number outside the enum, which
// may come from a stored field. The built-in names are matched as text by the receiver, so
// changing one here changes which message is sent.
std::string MessageName(MessageToSend message, const std::string& custom) {
    switch (message) {
    case MessageToSend::TurnOn:
        return "TurnOn";
    case MessageToSend::TurnOff:
        return "TurnOff";
    case MessageToSend::Interact:
        return "Interact";
    case MessageToSend::Kill:
        return "Kill";
    case MessageToSend::Custom:
        break;
    }
    return custom;
}

} // namespace

std::string ActionSendMessage::Description() const {
    return "Sends a given message to a SceneObject. Can be either a message commonly-used by Kel (Interact, "
           "TurnOn, "
           "etc) or a custom one, with an integer argument.";
}

void ActionSendMessage::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Object(visitor, "linkedObject", linkedObject);
    visitor.Field("affectChildren", affectChildren);
    ActionFields::Enum(visitor, "messageToSend", messageToSend);
    visitor.Field("customMessageParameterID", customMessageParameterID);
    ActionFields::Text(visitor, "customMessage", customMessage);
    visitor.Field("sendValue", sendValue);
    visitor.Field("customValueParameterID", customValueParameterID);
    visitor.Field("customValue", customValue);
    visitor.Field("ignoreWhenSkipping", ignoreWhenSkipping);
}

// The player switch decides the source: either a player's scene object or the linked object, never
// both. A missing player gives a null receiver, which Run reports. The custom text and value are
// written back over their own fields, so a resolved value stays in this action for later runs.
void ActionSendMessage::AssignValues(std::vector<ActionParameter>* parameters) {
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, playerParameterID);
        runtimeLinkedObject = player != nullptr ? &player->sceneObject() : nullptr;
    } else {
        runtimeLinkedObject = AssignFile(parameters, parameterID, constantID, linkedObject.Get());
    }
    customMessage = AssignString(parameters, customMessageParameterID, customMessage);
    customValue = AssignInteger(parameters, customValueParameterID, customValue);
}

float ActionSendMessage::Run() {
    Ostra::SceneObject* receiver = runtimeLinkedObject.Get();
    if (receiver == nullptr) {
        LogWarning("Cannot send message - no receiving object set!");
        return 0.0f;
    }
    const std::string message = MessageName(messageToSend, customMessage);
    // An argument goes along only with a custom message that asks for one, and it is held as an
    // int. With sendValue set and customValue 5, Custom sends 5, while TurnOn sends an empty
    // std::any.
    const std::any argument =
        messageToSend == MessageToSend::Custom && sendValue ? std::any(customValue) : std::any();
    if (affectChildren)
        receiver->BroadcastMessage(message, argument);
    else
        receiver->SendMessage(message, argument);
    return 0.0f;
}

// Sending takes no time, so skipping does the same as running, unless the action is marked to be
// left out of a skip.
void ActionSendMessage::Skip() {
    if (!ignoreWhenSkipping) Run();
}

std::shared_ptr<ActionSendMessage> ActionSendMessage::CreateNew(Ostra::SceneObject* receivingObject,
                                                                const std::string& messageName,
                                                                bool affectChildren,
                                                                bool ignoreWhenSkipping) {
    auto action = Action::CreateNew<ActionSendMessage>();
    action->linkedObject = receivingObject;
    action->messageToSend = MessageToSend::Custom;
    action->customMessage = messageName;
    action->affectChildren = affectChildren;
    action->ignoreWhenSkipping = ignoreWhenSkipping;
    return action;
}

// Builds on the overload without a value, which has already set the message to Custom; without
// that, Run would drop the number.
std::shared_ptr<ActionSendMessage> ActionSendMessage::CreateNew(Ostra::SceneObject* receivingObject,
                                                                const std::string& messageName,
                                                                int parameterValue, bool affectChildren,
                                                                bool ignoreWhenSkipping) {
    auto action = CreateNew(receivingObject, messageName, affectChildren, ignoreWhenSkipping);
    action->sendValue = true;
    action->customValue = parameterValue;
    return action;
}

} // namespace Kel
