/*
 * Places a drawer, a lamp and a chair in the scene and gives a play script four commands to store,
 * upset, restore and report their state. The commands hold no pointers to the objects: each looks
 * them up again by constant ID when its action runs. Stored state sits in two function-local
 * statics, strings for the drawer and lamp and a transform for the chair, which "remember" fills
 * and "recall" reads. A recall leaves the records in place, so it can be repeated after another
 * "disturb".
 */
#include "samples/StudyKeepsakes.h"

#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "persistence/RememberSwitches.h"
#include "persistence/RememberTransform.h"
#include "platform/Collider2D.h"
#include "platform/Light.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "samples/PlayScript.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Samples {

namespace {

using Arguments = std::vector<std::string>;

constexpr int drawerID = 7101;
constexpr int lampID = 7102;
constexpr int chairID = 7103;

// What the study would store of each remembered object, by constant ID; the chair's record is
// none until the study has remembered it, so that a recall before then cannot move it.
std::map<int, std::string>& Records() {
    static std::map<int, std::string> records;
    return records;
}
std::optional<Kel::TransformData>& ChairRecord() {
    static std::optional<Kel::TransformData> record;
    return record;
}

// Rounds to two decimals, so -2.5 reads "-2.50"; snprintf cuts the text at the buffer's 32 bytes.
std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Reads the live objects, not the records, so the line shows what a command really changed. If one
// of the three is not found, a single message replaces the whole report.
void ReportStudy(const std::string& when) {
    auto* drawer = Kel::ConstantID::GetComponent<Kel::Hotspot>(drawerID);
    auto* lamp = Kel::ConstantID::GetComponent<Ostra::Light>(lampID);
    auto* chair = Kel::ConstantID::GetComponent<Kel::RememberTransform>(chairID);
    if (drawer == nullptr || lamp == nullptr || chair == nullptr) {
        Kel::KelDebug::Log("The study's keepsakes are not here.");
        return;
    }
    const Ostra::Vector3 at = chair->transform().position();
    Kel::KelDebug::Log(when + ": the drawer is " + (drawer->IsOn() ? "open to use" : "shut") +
                       ", the desk lamp is " + (lamp->enabled() ? "lit" : "dark") +
                       ", the chair stands at (" + Fixed(at.x) + ", " + Fixed(at.y) + ") turned " +
                       Fixed(chair->transform().eulerAngles().z) + " degrees.");
}

} // namespace

void MakeStudyKeepsakes() {
    Ostra::SceneObject* drawer = Ostra::SceneObject::Create("StudyDrawer");
    drawer->transform().SetPosition({-8.0f, -2.0f, 0.0f});
    drawer->AddComponent<Ostra::BoxCollider2D>()->SetSize({2.0f, 1.0f});
    auto* hotspot = drawer->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {std::make_shared<Kel::Button>()};
    drawer->AddComponent<Kel::RememberHotspot>()->constantID = drawerID;

    Ostra::SceneObject* lamp = Ostra::SceneObject::Create("DeskLamp");
    lamp->transform().SetPosition({-7.0f, -1.0f, 0.0f});
    lamp->AddComponent<Ostra::Light>();
    lamp->AddComponent<Kel::RememberLight>()->constantID = lampID;

    Ostra::SceneObject* chair = Ostra::SceneObject::Create("Chair");
    chair->transform().SetPosition({-5.0f, -3.0f, 0.0f});
    chair->AddComponent<Kel::RememberTransform>()->constantID = chairID;
}

void RegisterStudyMemoryCommands(PlayScript& script) {
    // The outer function only checks that no arguments follow and hands back the work; with
    // arguments it returns an empty action. Nothing is stored until the returned action runs. The
    // other three commands follow the same pattern.
    script.Define("remember", "remember", [](const Arguments& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        return [] {
            // Cleared first, so that a drawer or lamp that is no longer found leaves no older
            // record for a recall to use.
            Records().clear();
            for (int id : {drawerID, lampID})
                if (auto* remember = Kel::ConstantID::GetComponent<Kel::Remember>(id))
                    Records()[id] = remember->SaveData();
            if (auto* chair = Kel::ConstantID::GetComponent<Kel::RememberTransform>(chairID))
                ChairRecord() = chair->SaveTransformData();
            ReportStudy("The study remembers");
        };
    });
    script.Define("disturb", "disturb", [](const Arguments& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        return [] {
            // Each object is looked up by itself, so a missing one does not keep the others from
            // being disturbed. The records are not touched here.
            if (auto* drawer = Kel::ConstantID::GetComponent<Kel::Hotspot>(drawerID)) drawer->TurnOff();
            if (auto* lamp = Kel::ConstantID::GetComponent<Ostra::Light>(lampID)) lamp->SetEnabled(false);
            if (auto* chair = Kel::ConstantID::GetComponent<Kel::RememberTransform>(chairID)) {
                // The chair was built at (-5, -3), so this shifts it 2.5 right and 0.5 down; with
                // the turn below, a recall has both position and rotation to bring back.
                chair->transform().SetPosition({-2.5f, -3.5f, 0.0f});
                chair->transform().SetEulerAngles({0.0f, 0.0f, 15.0f});
            }
            ReportStudy("The study is disturbed");
        };
    });
    script.Define("look", "look", [](const Arguments& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        return [] { ReportStudy("The study stands"); };
    });
    script.Define("recall", "recall", [](const Arguments& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        return [] {
            // Both stores are tested, because a remember may have found only the chair, or only
            // the drawer or lamp.
            if (Records().empty() && !ChairRecord()) {
                Kel::KelDebug::Log("The study has remembered nothing yet, so nothing is restored.");
                return;
            }
            // The map is ordered by ID, so the drawer (7101) is restored before the lamp (7102).
            for (const auto& [id, record] : Records())
                if (auto* remember = Kel::ConstantID::GetComponent<Kel::Remember>(id))
                    remember->LoadData(record);
            // The record is tested before it is dereferenced, since the chair may exist without
            // ever having been remembered. The pointer passed on refers to the value inside the
            // static optional.
            if (auto* chair = Kel::ConstantID::GetComponent<Kel::RememberTransform>(chairID);
                chair && ChairRecord())
                chair->LoadTransformData(&*ChairRecord());
            ReportStudy("The study is restored");
        };
    });
}

} // namespace Samples
