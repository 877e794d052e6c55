#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {

class Font;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Text drawn in the world by the MeshRenderer beside it, in its object's x-y plane: the anchor
// places the block of lines at the object's position and the alignment lines them up in it.
class TextMesh : public Component {
public:
    // A character's size in world units is characterSize times its font size times this.
    static constexpr float unitsPerFontSize = 0.1f;

    std::string_view TypeName() const override { return "Ostra.TextMesh"; }

    std::string text;
    std::shared_ptr<Font> font;
    Color color = Color::white();
    int fontSize = 0; // 0: the font's own size
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
};

} // namespace Ostra
