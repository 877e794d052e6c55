#pragma once

#include "actionlists/Action.h"
#include "core/SettingsManager.h"

#include <optional>
#include <string>

namespace Kel {

class Marker;

// A scene in the form the scene changer works with: by name when saves refer to scenes by name,
// else by build number.
struct SceneTarget {
    bool byName = false;
    int number = -1;
    std::string name;

    // None for an empty name or a negative number, given or converted.
    static std::optional<SceneTarget> Resolve(ChooseSceneBy chooseSceneBy, int sceneNumber,
                                              const std::string& sceneName);
    static bool ByName();
};

// Moves the player to another scene, or preloads one.
class ActionScene : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionScene"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionScene>(*this); }
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string Title() const override { return "Switch"; }
    std::string Description() const override;
    // A switch ends the scene's lists.
    int NumSockets() const override { return onlyPreload || isAssetFile ? 1 : 0; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionScene> CreateNew_Switch(int newSceneIndex, bool forceReload = false,
                                                         bool overlayCurrentScreen = false);
    static std::shared_ptr<ActionScene> CreateNew_Switch(const std::string& newSceneName,
                                                         bool forceReload = false,
                                                         bool overlayCurrentScreen = false);
    static std::shared_ptr<ActionScene> CreateNew_PreloadOnly(int preloadSceneIndex);
    static std::shared_ptr<ActionScene> CreateNew_PreloadOnly(const std::string& preloadSceneName);

    // The preload warning for settings that do not load asynchronously.
    static void WarnCannotPreload(const Action& action, bool mentionLoadingScreen);

    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    bool relativePosition = false;
    Ostra::Ref<Marker> relativeMarker;
    Ostra::Ref<Marker> runtimeRelativeMarker;
    int relativeMarkerID = 0;
    int relativeMarkerParameterID = -1;
    bool forceReload = false;
};

} // namespace Kel
