#pragma once

#include "core/ConstantID.h"
#include "persistence/TransformData.h"

namespace Kel {

enum class GlobalLocal { Global = 0, Local = 1 };

// Remembers an object's placement, its parent (or the character's hand holding it) and its
// presence in the scene. The level storage handles it apart from the other save components.
class RememberTransform : public ConstantID {
public:
    std::string_view TypeName() const override { return "Kel.RememberTransform"; }

    bool SavePrevented() const { return savePrevented; }
    void SetSavePrevented(bool value) { savePrevented = value; }

    TransformData SaveTransformData();
    void LoadTransformData(const TransformData* data);

    // For an object just made from a template: every identity on it takes one new number, unused
    // by any live identity and by any record the level storage holds.
    void OnSpawn();

    bool saveParent = false;
    bool saveScenePresence = false;
    int linkedTemplateID = 0;
    GlobalLocal transformSpace = GlobalLocal::Global;
    bool savePrevented = false;

private:
    void SaveParent(TransformData& data);
    void LoadParent(const TransformData& data);
    static int NewSpawnID(int preferred);
};

} // namespace Kel
