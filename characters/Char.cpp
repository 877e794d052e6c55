#include "characters/Char.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "platform/AudioSource.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

void Char::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void Char::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
}

void Char::EndPath() {
    activePath.clear();
}

void Char::EndPath(bool) {
    activePath.clear();
}

void Char::MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool) {
    activePath = pointData;
    pathIsRun = run;
}

void Char::MoveToPoint(Ostra::Vector3 point, bool run, bool) {
    activePath = {point};
    pathIsRun = run;
}

void Char::Teleport(Ostra::Vector3 position) {
    transform().SetPosition(position);
}

void Char::SetLookDirection(Ostra::Vector3 direction, bool) {
    lookDirection = direction;
}

bool Char::IsTurning() const {
    return false;
}

void Char::StartDecelerating() {}
void Char::SetHeadTurnTarget(Ostra::Transform*, Ostra::Vector3, bool, HeadFacing) {}
void Char::ClearHeadTurnTarget(bool, HeadFacing) {}

void Char::Halt(bool) {}

Ostra::Vector3 Char::TransformForward() const {
    return transform().forward();
}

Ostra::Vector3 Char::TransformRight() const {
    return transform().right();
}

void Char::ClearExpression() {
    if (!currentExpression) return;
    currentExpression = nullptr;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnCharacterSetExpression(this, nullptr);
}

int Char::GetExpressionID() const {
    return currentExpression ? currentExpression->ID : 0;
}

int Char::GetExpressionID(const std::string& label) const {
    if (label == "None" || label == "none") return 99;
    for (const auto& expression : expressions)
        if (expression && expression->label == label) return expression->ID;
    return -1;
}

void Char::SetExpression(int ID) {
    std::shared_ptr<Expression> next;
    for (const auto& expression : expressions)
        if (ID != 99 && expression && expression->ID == ID) {
            next = expression;
            break;
        }
    if (next == currentExpression) return;
    currentExpression = next;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnCharacterSetExpression(this, currentExpression.get());
}

void Char::StartLipSync(const std::vector<LipSyncShape>& shapes) {
    lipSyncShapes = shapes;
    isLipSyncing = true;
}

void Char::StopSpeaking() {
    lipSyncShapes.clear();
    isLipSyncing = false;
    if (Ostra::AudioSource* source = speechAudioSource.Get()) source->Stop();
}

void Char::SetSpeechVolume(float volume) {
    if (Ostra::AudioSource* source = speechAudioSource.Get()) source->SetVolume(volume);
}

const CursorIconBase& Char::GetPortrait() const {
    if (currentExpression && currentExpression->portraitIcon.texture) return currentExpression->portraitIcon;
    return portraitIcon;
}

} // namespace Kel
