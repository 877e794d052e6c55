/*
 * Draws a line by stretching, turning and moving a unit rectangle through the GUI matrix, and a
 * box as four such lines. The two textures are made on first use and kept in function statics
 * until the registered reset drops them, after which the next draw makes them again. Draw changes
 * the global GUI matrix and colour and puts both back before it returns.
 */
#include "menus/DrawStraightLine.h"

#include "core/Statics.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/Matrix4x4.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Kel {

namespace {

std::shared_ptr<Ostra::Texture2D>& PlainTexture() {
    static std::shared_ptr<Ostra::Texture2D> texture;
    return texture;
}

std::shared_ptr<Ostra::Texture2D>& AntiAliasedTexture() {
    static std::shared_ptr<Ostra::Texture2D> texture;
    return texture;
}

KEL_REGISTER_RESET([] {
    PlainTexture().reset();
    AntiAliasedTexture().reset();
})

// A white texture for plain lines (1 x 1), or one that is white only in its middle row (1 x 3).
const std::shared_ptr<Ostra::Texture2D>& LineTexture(bool antiAlias) {
    std::shared_ptr<Ostra::Texture2D>& texture = antiAlias ? AntiAliasedTexture() : PlainTexture();
    if (texture) return texture;
    // White with no opacity, so that blending towards the edge fades the line without darkening
    // its colour.
    const Ostra::Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    if (antiAlias) {
        texture = std::make_shared<Ostra::Texture2D>(1, 3, Ostra::TextureFormat::ARGB32, false);
        texture->SetPixels({clear, Ostra::Color::white(), clear});
    } else {
        texture = std::make_shared<Ostra::Texture2D>(1, 1, Ostra::TextureFormat::ARGB32, false);
        texture->SetPixel(0, 0, Ostra::Color::white());
    }
    texture->wrapMode = Ostra::TextureWrapMode::Clamp;
    texture->Apply();
    return texture;
}

} // namespace

void DrawStraightLine::Draw(Ostra::Vector2 pointA, Ostra::Vector2 pointB, Ostra::Color colour, float width,
                            bool antiAlias) {
    const Ostra::Vector2 d = pointB - pointA;
    const float length = d.magnitude();
    if (length <= 0.01f) return;
    // The angle from the x axis towards B, turning towards +y (downwards on the screen).
    float angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * Ostra::Mathf::Rad2Deg;
    // acos gives 0 to 180 and cannot tell up from down: for A (0, 0) and B (0, -10) it gives 90,
    // which becomes -90 here.
    if (pointB.y < pointA.y) angle = -angle;
    // The solid middle row is a third of the texture, so three times the width leaves that row as
    // wide as asked.
    const float thickness = antiAlias ? 3.0f * width : width;

    const Ostra::Matrix4x4 savedMatrix = Ostra::GUI::matrix();
    const Ostra::Color savedColour = Ostra::GUI::color();
    Ostra::GUI::SetColor(colour);
    // The unit rectangle becomes the line: stretched to its length and thickness, turned towards
    // B, and moved so that its middle runs through A.
    const float radians = angle * Ostra::Mathf::Deg2Rad;
    // Half the thickness, at right angles to the line: with thickness 4 it is (0, -2) at 0 degrees
    // and (2, 0) at 90 degrees.
    const Ostra::Vector2 centring(0.5f * thickness * std::sin(radians),
                                  -0.5f * thickness * std::cos(radians));
    Ostra::GUIUtility::ScaleAroundPivot({length, thickness}, Ostra::Vector2::zero());
    Ostra::GUIUtility::RotateAroundPivot(angle, Ostra::Vector2::zero());
    Ostra::GUI::SetMatrix(Ostra::Matrix4x4::Translate(Ostra::Vector3(pointA + centring)) *
                          Ostra::GUI::matrix());
    Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, 1.0f, 1.0f), LineTexture(antiAlias));
    Ostra::GUI::SetMatrix(savedMatrix);
    Ostra::GUI::SetColor(savedColour);
}

// For a rectangle at (10, 10) of 100 x 50 with offset 2, the top runs at y = 8 from x = 10 to 110,
// and the left side at x = 8 from y = 6 to 64.
void DrawStraightLine::DrawBox(const Ostra::Rect& rect, Ostra::Color colour, float width, bool antiAlias,
                               float offset) {
    const float x = rect.x;
    const float y = rect.y;
    const float w = rect.width;
    const float h = rect.height;
    const float o = offset;
    Draw({x, y - o}, {x + w, y - o}, colour, width, antiAlias);
    Draw({x - o, y - 2 * o}, {x - o, y + h + 2 * o}, colour, width, antiAlias);
    Draw({x + w + o, y - 2 * o}, {x + w + o, y + h + 2 * o}, colour, width, antiAlias);
    Draw({x, y + h + o}, {x + w, y + h + o}, colour, width, antiAlias);
}

} // namespace Kel
