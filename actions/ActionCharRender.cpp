/*
 * Applies overrides to how a character is drawn, or releases them. AssignValues first resolves the
 * character, the sorting map and the values that parameters may replace. Run then handles sorting
 * itself and hands the whole action to the character's AnimEngine, which can read the scale,
 * direction and sorting map settings from it. The factories build on one another: Make sets what
 * all of them share, CreateNew_Animo adds the sorting value, and CreateNew_Sprites adds direction
 * and map.
 */
#include "actions/ActionCharRender.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/AnimEngine.h"
#include "characters/Char.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharRender, "ActionCharRender")

std::string ActionCharRender::Description() const {
    return "Overrides a Character's scale, sorting order, sprite direction or Sorting Map. This is intended "
           "mainly "
           "for 2D games.";
}

void ActionCharRender::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Object(visitor, "_char", _char);
    ActionFields::Enum(visitor, "renderLock_sorting", renderLock_sorting);
    ActionFields::Enum(visitor, "mapType", mapType);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("sortingOrderParameterID", sortingOrderParameterID);
    ActionFields::Text(visitor, "sortingLayer", sortingLayer);
    visitor.Field("sortingLayerParameterID", sortingLayerParameterID);
    ActionFields::Enum(visitor, "renderLock_scale", renderLock_scale);
    visitor.Field("scale", scale);
    visitor.Field("scaleParameterID", scaleParameterID);
    ActionFields::Enum(visitor, "renderLock_direction", renderLock_direction);
    visitor.Field("directionParameterID", directionParameterID);
    ActionFields::Enum(visitor, "direction", direction);
    ActionFields::Enum(visitor, "renderLock_sortingMap", renderLock_sortingMap);
    ActionFields::Object(visitor, "sortingMap", sortingMap);
    visitor.Field("sortingMapConstantID", sortingMapConstantID);
    visitor.Field("sortingMapParameterID", sortingMapParameterID);
    visitor.Field("setNewDirections", setNewDirections);
    // The direction data passes through the visitor as one string. It is saved to text first, so
    // that a visitor which only reads the field sees the current state, and is loaded back
    // afterwards, so that a visitor which changes the text changes the data. Both steps run on
    // every visit, so SaveData and LoadData must be able to read each other's format.
    std::string directions = spriteDirectionData.SaveData();
    ActionFields::Text(visitor, "spriteDirectionData", directions);
    spriteDirectionData.LoadData(directions);
}

void ActionCharRender::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeChar =
        ActionLookup::Character(parameters, isPlayer, playerID, -1, parameterID, constantID, _char.Get());
    // These results overwrite the configured fields, and each field is also passed in as the
    // fallback. A later call therefore starts from the last assigned value.
    sortingOrder = AssignInteger(parameters, sortingOrderParameterID, sortingOrder);
    sortingLayer = AssignString(parameters, sortingLayerParameterID, sortingLayer);
    scale = AssignInteger(parameters, scaleParameterID, scale);
    // The map goes into a separate runtime reference, unlike the values above, so the configured
    // sortingMap is kept.
    runtimeSortingMap = AssignFile<SortingMap>(parameters, sortingMapParameterID, sortingMapConstantID,
                                               sortingMap.Get(), true);
    // Without a linked parameter the configured direction stands. With one, the parameter decides
    // entirely, even when it cannot be used.
    if (directionParameterID >= 0) {
        const ActionParameter* parameter = GetParameterWithID(parameters, directionParameterID);
        // The range check keeps the cast below within 0 to 7. An integer parameter of 3 becomes
        // the direction numbered 3, whereas 8, -1, a parameter of another type or a missing one
        // all give Up.
        const bool isInteger = parameter != nullptr && parameter->parameterType == ParameterType::Integer &&
                               parameter->intValue >= 0 && parameter->intValue <= 7;
        direction = isInteger ? static_cast<CharDirection>(parameter->intValue) : CharDirection::Up;
    }
}

float ActionCharRender::Run() {
    Char* character = runtimeChar.Get();
    // Without a character there is neither sorting nor an engine to work on, so the action ends at
    // once.
    if (character == nullptr) return 0.0f;
    // NoChange matches neither branch and leaves the sorting as it is.
    if (renderLock_sorting == RenderLock::Release) {
        character->ReleaseSorting();
    } else if (renderLock_sorting == RenderLock::Set) {
        // mapType picks the overload: the layer is passed as a string, the order as an integer.
        // The value not chosen is ignored.
        if (mapType == SortingMapType::SortingLayer)
            character->SetSorting(sortingLayer);
        else
            character->SetSorting(sortingOrder);
    }
    // The engine's return value becomes that of Run, so the engine decides what the caller gets
    // back. Sorting has already been applied by then, and a character without an engine still gets
    // that part.
    if (AnimEngine* engine = character->GetAnimEngine()) return engine->ActionCharRenderRun(this);
    return 0.0f;
}

// Sets only what every factory has in common. mapType is left at its default, so each caller must
// set it together with the matching sorting value.
std::shared_ptr<ActionCharRender> ActionCharRender::Make(Char* character, RenderLock sortingLock,
                                                         RenderLock scaleLock, int newScale) {
    auto action = Action::CreateNew<ActionCharRender>();
    action->_char = character;
    action->renderLock_sorting = sortingLock;
    action->renderLock_scale = scaleLock;
    action->scale = newScale;
    return action;
}

// An integer argument selects sorting by order. The mode and its value are set together, because
// Run looks only at the field that mapType names.
std::shared_ptr<ActionCharRender> ActionCharRender::CreateNew_Animo(Char* character, RenderLock sortingLock,
                                                                    int newSortingOrder, RenderLock scaleLock,
                                                                    int newScale) {
    auto action = Make(character, sortingLock, scaleLock, newScale);
    action->mapType = SortingMapType::OrderInLayer;
    action->sortingOrder = newSortingOrder;
    return action;
}

// The string overload is the counterpart for sorting by layer name.
std::shared_ptr<ActionCharRender> ActionCharRender::CreateNew_Animo(Char* character, RenderLock sortingLock,
                                                                    const std::string& newSortingLayer,
                                                                    RenderLock scaleLock, int newScale) {
    auto action = Make(character, sortingLock, scaleLock, newScale);
    action->mapType = SortingMapType::SortingLayer;
    action->sortingLayer = newSortingLayer;
    return action;
}

// Builds on the integer form of CreateNew_Animo, so sorting and scale are set in one place only.
// The newSortingMap argument becomes the configured map; AssignValues still has to run before
// RuntimeSortingMap returns it.
std::shared_ptr<ActionCharRender>
ActionCharRender::CreateNew_Sprites(Char* character, RenderLock sortingLock, int newSortingOrder,
                                    RenderLock scaleLock, int newScale, RenderLock directionLock,
                                    CharDirection newDirection, RenderLock sortingMapLock,
                                    SortingMap* newSortingMap) {
    auto action = CreateNew_Animo(character, sortingLock, newSortingOrder, scaleLock, newScale);
    action->renderLock_direction = directionLock;
    action->direction = newDirection;
    action->renderLock_sortingMap = sortingMapLock;
    action->sortingMap = newSortingMap;
    return action;
}

// The type of newSortingLayer leads to the string form of CreateNew_Animo; the direction and map
// settings are the same as in the overload above.
std::shared_ptr<ActionCharRender>
ActionCharRender::CreateNew_Sprites(Char* character, RenderLock sortingLock,
                                    const std::string& newSortingLayer, RenderLock scaleLock, int newScale,
                                    RenderLock directionLock, CharDirection newDirection,
                                    RenderLock sortingMapLock, SortingMap* newSortingMap) {
    auto action = CreateNew_Animo(character, sortingLock, newSortingLayer, scaleLock, newScale);
    action->renderLock_direction = directionLock;
    action->direction = newDirection;
    action->renderLock_sortingMap = sortingMapLock;
    action->sortingMap = newSortingMap;
    return action;
}

} // namespace Kel
