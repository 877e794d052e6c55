#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <memory>
#include <string_view>

namespace Kel {

class InvItem;
class Marker;
class Menu;

// When an item is deselected, moves up to two objects to a marker and closes the "Document" menu.
class CloseDocument : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.CloseDocument"; }
    void OnEnable() override;
    void OnDisable() override;

    std::weak_ptr<Menu> mymenu;
    Ostra::Ref<Ostra::SceneObject> movableGO;
    Ostra::Ref<Ostra::SceneObject> movableGO2;
    Ostra::Ref<Marker> MyMarker;
    Ostra::Vector3 newPosition;

private:
    void OnInventoryDeselect(InvItem* item);
};

} // namespace Kel
