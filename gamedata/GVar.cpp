#include "gamedata/GVar.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "platform/Application.h"
#include "platform/Mathf.h"
#include "platform/StringUtil.h"

namespace Kel {

std::string GVar::GetValue(int) const {
    switch (type) {
    case VariableType::Boolean:
        return val == 1 ? "True" : "False";
    case VariableType::Integer:
        return Ostra::StringUtil::IntToString(val);
    case VariableType::Float:
        return Ostra::StringUtil::FloatToString(floatVal);
    case VariableType::String:
        return textVal;
    case VariableType::PopUp:
        return val >= 0 && val < static_cast<int>(popUps.size()) ? popUps[static_cast<std::size_t>(val)] : "";
    default:
        return "";
    }
}

// Values change silently outside play.
void GVar::AnnounceChange() {
    if (!Ostra::Application::isPlaying()) return;
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnVariableChange(this);
}

int GVar::GetNumPopUpValues() const {
    return static_cast<int>(popUps.size());
}

void GVar::SetIntegerValue(int value) {
    if (type == VariableType::PopUp) {
        const int count = GetNumPopUpValues();
        if (value < 0) value = 0;
        if (value > count - 1) value = count - 1;
    }
    const int old = val;
    val = value;
    if (old != val) AnnounceChange();
}

void GVar::SetBooleanValue(bool value) {
    const int old = val;
    val = value ? 1 : 0;
    if (old != val) AnnounceChange();
}

void GVar::SetTextValue(const std::string& value) {
    if (textVal == value) return;
    textVal = value;
    AnnounceChange();
}

void GVar::SetFloatValue(float value) {
    const float old = floatVal;
    floatVal = value;
    if (!Ostra::Mathf::Approximately(old, value)) AnnounceChange();
}

void GVar::SetVector3Value(Ostra::Vector3 value) {
    const Ostra::Vector3 old = vector3Val;
    vector3Val = value;
    if (!(old == value)) AnnounceChange();
}

void GVar::SetSceneObjectValue(Ostra::SceneObject* value) {
    const Ostra::SceneObject* old = sceneObjectVal.Get();
    sceneObjectVal = value;
    textVal = value != nullptr ? value->name() : "";
    if (old != value) AnnounceChange();
}

void GVar::SetOstraObjectValue(Ostra::Object* value) {
    const Ostra::Object* old = objectVal.Get();
    objectVal = value;
    textVal = value != nullptr ? value->name() : "";
    if (old != value) AnnounceChange();
}

void GVar::BackupValue() {
    backupFloatVal = floatVal;
    backupVal = val;
}

void GVar::RestoreBackupValue() {
    floatVal = backupFloatVal;
    val = backupVal;
}

} // namespace Kel
