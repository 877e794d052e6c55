/*
 * Adds the Boolean variable the example reads, then builds the example's object and lets two keys
 * run its lists. ConfigureScriptedExample must come before MakeScriptedExample, which copies the
 * new variable's ID into the example. The keys component sits on the same object as the example
 * and looks it up there.
 */
#include "samples/ScriptedExample.h"

#include "actions/ScriptedActionListExample.h"
#include "characters/Marker.h"
#include "core/FirstFreeID.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/VariablesManager.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <vector>

namespace Samples {

namespace {

// The ID of the "CaseClosed" variable, once the variables are made.
int caseClosedVariableID = 0;
// The fuse the detective finds in the hearth.
constexpr int fuseItemID = 3;

// X and Y run the example's two lists.
class ExampleKeys : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.ExampleKeys"; }

    void Update() override {
        Kel::ScriptedActionListExample* example = GetComponent<Kel::ScriptedActionListExample>();
        if (example == nullptr) return;
        if (Ostra::Input::GetKeyDown(Ostra::KeyCode::X)) example->RunExampleOne();
        if (Ostra::Input::GetKeyDown(Ostra::KeyCode::Y)) example->RunExampleTwo();
    }
};

} // namespace

void ConfigureScriptedExample() {
    const auto variables = Kel::KickStarter::variablesManager();
    // Without a variables manager nothing is added and the ID stays at 0.
    if (!variables) return;
    std::vector<int> ids;
    for (const Kel::GVar& variable : variables->vars)
        ids.push_back(variable.id);
    // The IDs in use are gathered first, so that the new variable does not share one.
    Kel::GVar caseClosed(Kel::FirstFreeID(ids), Kel::VariableType::Boolean);
    caseClosed.label = "CaseClosed";
    caseClosedVariableID = caseClosed.id;
    variables->vars.push_back(caseClosed);
}

void MakeScriptedExample() {
    Ostra::SceneObject* hearth = Ostra::SceneObject::Create("HearthMarker");
    hearth->transform().SetPosition(Ostra::Vector3(-3.0f, 0.5f, 0.0f));
    auto* marker = hearth->AddComponent<Kel::Marker>();

    Ostra::SceneObject* object = Ostra::SceneObject::Create("ScriptedExample");
    auto* example = object->AddComponent<Kel::ScriptedActionListExample>();
    example->markerToMoveTo = marker;
    example->inventoryItemIDToAdd = fuseItemID;
    example->playerSpeechText = "Ashes, and a fuse among them.";
    example->globalBoolVariableID = caseClosedVariableID;
    // Has to be on this object: ExampleKeys finds the example with GetComponent and does nothing
    // if it is elsewhere.
    object->AddComponent<ExampleKeys>();
}

} // namespace Samples
