#pragma once

#include <memory>
#include <string>

namespace Ostra {
class Texture2D;
}

namespace Kel {

// One cursor graphic, optionally animated from a sprite sheet.
class CursorIconBase {
public:
    virtual ~CursorIconBase() = default;

    // Takes the other graphic's look.
    void Copy(const CursorIconBase& icon);

    std::shared_ptr<Ostra::Texture2D> texture;
    bool isAnimated = false;
    int numFrames = 1;
    int numRows = 1;
    int numCols = 1;
    float size = 0.015f;
    float animSpeed = 4.0f;
};

// An interaction icon: a graphic with an ID and a translatable label.
class CursorIcon : public CursorIconBase {
public:
    CursorIcon() { size = 0.04f; }

    // The label in the language, with its tokens replaced.
    std::string GetLabel(int languageNumber) const;

    bool dontCycle = false;
    std::string label;
    int lineID = -1;
    int id = 0;
};

} // namespace Kel
