/*
 * Compares the running platform with the configured platformType, which may name a single system
 * or a whole family such as Desktop.
 */
#include "actions/ActionPlatformCheck.h"

#include "actionlists/ActionFields.h"
#include "platform/Application.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPlatformCheck, "ActionPlatformCheck")

void ActionPlatformCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Enum(visitor, "platformType", platformType);
}

bool ActionPlatformCheck::CheckCondition() {
    // Each case accepts two answers, the family and the system itself. On Android, for example,
    // TouchScreen and Android both give true, while Desktop and iOS give false.
    switch (Ostra::Application::platform()) {
    case Ostra::RuntimePlatform::Android:
        return platformType == PlatformType::TouchScreen || platformType == PlatformType::Android;
    case Ostra::RuntimePlatform::IPhonePlayer:
        return platformType == PlatformType::TouchScreen || platformType == PlatformType::iOS;
    case Ostra::RuntimePlatform::WindowsPlayer:
        return platformType == PlatformType::Desktop || platformType == PlatformType::Windows;
    case Ostra::RuntimePlatform::OSXPlayer:
        return platformType == PlatformType::Desktop || platformType == PlatformType::Mac;
    case Ostra::RuntimePlatform::LinuxPlayer:
        return platformType == PlatformType::Desktop || platformType == PlatformType::Linux;
    }
    // A platform without a case of its own ends up here, so the check fails and doesn't guess a
    // family.
    return false;
}

std::shared_ptr<ActionPlatformCheck> ActionPlatformCheck::CreateNew(PlatformType platformToCheck) {
    auto action = Action::CreateNew<ActionPlatformCheck>();
    action->platformType = platformToCheck;
    return action;
}

} // namespace Kel
