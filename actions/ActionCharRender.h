/*
 * Holds the settings of a rendering change as four independent groups, for sorting, scale,
 * direction and sorting map, each governed by its own RenderLock. Run applies the sorting group
 * and passes the action itself to the animation engine, which is why the fields are public and the
 * resolved map has an accessor. AssignValues must come before Run, since the runtime references
 * are empty until then.
 */
#pragma once

#include "actionlists/Action.h"
#include "characters/SortingMap.h"
#include "characters/SpriteDirectionData.h"
#include "core/KelEnums.h"

#include <memory>
#include <string>

namespace Kel {

class Char;

// NoChange is the zero value and the default of each lock below, so a fresh action alters nothing
// until a lock is set. Set applies a value and Release gives up an earlier override.
enum class RenderLock { NoChange = 0, Set = 1, Release = 2 };

// Overrides or releases a character's sorting, scale, sprite direction and sorting map.
class ActionCharRender : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharRender"; }
    // Copies settings and runtime references alike, so a clone made after AssignValues already has
    // a resolved target.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharRender>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Change rendering"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // Lets the engine that receives this action reach the resolved map. It is null before
    // AssignValues or when no map was found.
    SortingMap* RuntimeSortingMap() const { return runtimeSortingMap.Get(); }

    // The two overloads differ in their third argument, and its type also fixes mapType: an int
    // means order, a string means layer.
    static std::shared_ptr<ActionCharRender> CreateNew_Animo(Char* character, RenderLock sortingLock,
                                                             int newSortingOrder, RenderLock scaleLock,
                                                             int newScale);
    static std::shared_ptr<ActionCharRender> CreateNew_Animo(Char* character, RenderLock sortingLock,
                                                             const std::string& newSortingLayer,
                                                             RenderLock scaleLock, int newScale);
    static std::shared_ptr<ActionCharRender>
    CreateNew_Sprites(Char* character, RenderLock sortingLock, int newSortingOrder, RenderLock scaleLock,
                      int newScale, RenderLock directionLock, CharDirection newDirection,
                      RenderLock sortingMapLock, SortingMap* newSortingMap);
    static std::shared_ptr<ActionCharRender>
    CreateNew_Sprites(Char* character, RenderLock sortingLock, const std::string& newSortingLayer,
                      RenderLock scaleLock, int newScale, RenderLock directionLock,
                      CharDirection newDirection, RenderLock sortingMapLock, SortingMap* newSortingMap);

    int parameterID = -1;
    int constantID = 0;
    bool isPlayer = false;
    int playerID = -1;
    Ostra::Ref<Char> _char;
    Ostra::Ref<Char> runtimeChar;
    RenderLock renderLock_sorting = RenderLock::NoChange;
    // Decides which of sortingOrder and sortingLayer Run uses; it matters only while
    // renderLock_sorting is Set.
    SortingMapType mapType = SortingMapType::SortingLayer;
    int sortingOrder = 0;
    int sortingOrderParameterID = -1;
    std::string sortingLayer;
    int sortingLayerParameterID = -1;
    RenderLock renderLock_scale = RenderLock::NoChange;
    // A whole number, so that an integer parameter can replace it in AssignValues.
    int scale = 100;
    int scaleParameterID = -1;
    RenderLock renderLock_direction = RenderLock::NoChange;
    // Any value from 0 up counts as linked; -1 keeps the configured direction.
    int directionParameterID = -1;
    CharDirection direction = CharDirection::Up;
    RenderLock renderLock_sortingMap = RenderLock::NoChange;
    Ostra::Ref<SortingMap> sortingMap;
    int sortingMapConstantID = 0;
    int sortingMapParameterID = -1;
    // Filled by AssignValues from the parameter, the constant ID or sortingMap.
    Ostra::Ref<SortingMap> runtimeSortingMap;
    bool setNewDirections = false;
    SpriteDirectionData spriteDirectionData{true, true};

private:
    // Private because its result is incomplete: the public factories still have to choose between
    // order and layer.
    static std::shared_ptr<ActionCharRender> Make(Char* character, RenderLock sortingLock,
                                                  RenderLock scaleLock, int newScale);
};

} // namespace Kel
