/*
 * Paints one frame in software with Cairo, and writes pixel buffers out as PNG files. Compose
 * fills the buffer with the background, copies it to a Cairo surface, and paints sprites, the 3D
 * world, UI graphics and GUI records in that order, so each stage covers the ones before it. The
 * scene is searched anew on every call. Pixel buffers start at the bottom row and Cairo's surfaces
 * at the top one, so rows are flipped on the way in and again on the way out, and screen points
 * from a camera have their y subtracted from the screen height.
 */
#include "platform/FrameComposer.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/Font.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Ostra {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo's ARGB32 pixel is one 32-bit word with alpha in the top byte and the colours already
// multiplied by it. Adding 127 before the division rounds to the nearest value: 200 at alpha 128
// gives (25600 + 127) / 255 = 100.
uint32_t Premultiplied(Color32 c) {
    const auto scale = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
    return (uint32_t{c.a} << 24) | (scale(c.r) << 16) | (scale(c.g) << 8) | scale(c.b);
}

// Each tint channel is held to 0..1, so a tint can darken a pixel or thin it out but never
// brighten it. 200 under a tint of 0.5 becomes 100, and white leaves the pixel as it was.
Color32 Tinted(Color32 c, const Color& tint) {
    const auto mul = [](uint8_t v, float t) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * std::clamp(t, 0.0f, 1.0f)), 0L, 255L));
    };
    return Color32(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a));
}

// The rows from the bottom of a pixel block become a picture from the top, tinted.
SurfacePtr Picture(const std::vector<Color32>& bottomUp, int width, int height, const Color& tint) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Cairo must finish its own work before the pixels are written directly, and must be told
    // afterwards, by the mark_dirty call below, that they changed behind its back.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may be larger than the width times four, so the row is found
        // on the byte pointer before the cast. In a picture 4 rows high, block row 0 goes to
        // surface row 3.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(height - 1 - y) * stride);
        for (int x = 0; x < width; ++x)
            row[x] = Premultiplied(Tinted(bottomUp[static_cast<size_t>(y) * width + x], tint));
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// A rectangle of a texture in texture pixels (y from the bottom); none for a texture without pixels.
SurfacePtr TexturePicture(const Texture* texture, Rect area, const Color& tint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    std::vector<Color32> block;
    int width = 0;
    int height = 0;
    // A null texture fails both casts and ends in the last branch, so callers get an empty pointer
    // for it, just as for a texture whose pixels cannot be read.
    if (const auto* t2d = dynamic_cast<const Texture2D*>(texture); t2d != nullptr && t2d->isReadable()) {
        // The size is rounded to whole pixels and cut at the texture's edge: 10 pixels from x 60
        // of a texture 64 wide leave 4. When nothing is left, no surface is made.
        width = std::min(static_cast<int>(std::lround(area.width)), t2d->width() - x0);
        height = std::min(static_cast<int>(std::lround(area.height)), t2d->height() - y0);
        if (width <= 0 || height <= 0) return SurfacePtr(nullptr, cairo_surface_destroy);
        for (const Color& c : t2d->GetPixels(x0, y0, width, height))
            block.push_back(Color32(c));
    } else if (const auto* render = dynamic_cast<const RenderTexture*>(texture)) {
        width = std::min(static_cast<int>(std::lround(area.width)), render->width() - x0);
        height = std::min(static_cast<int>(std::lround(area.height)), render->height() - y0);
        if (width <= 0 || height <= 0) return SurfacePtr(nullptr, cairo_surface_destroy);
        // Rows are added from the lowest y upwards, because Picture expects the bottom row first.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                block.push_back(render->pixels().Get(x0 + x, y0 + y));
    } else {
        return SurfacePtr(nullptr, cairo_surface_destroy);
    }
    return Picture(block, width, height, tint);
}

// A position on the Cairo surface: x runs to the right and y down from the top.
struct Point {
    double x, y;
};

// Draws the picture so that its top-left, top-right and bottom-left corners land on the points.
void DrawPicture(cairo_t* cr, cairo_surface_t* picture, Point topLeft, Point topRight, Point bottomLeft) {
    // TexturePicture answers with null when it has nothing to show, so callers pass its result on
    // unchecked.
    if (picture == nullptr) return;
    const double w = cairo_image_surface_get_width(picture);
    const double h = cairo_image_surface_get_height(picture);
    cairo_matrix_t m;
    // One picture pixel across moves by (topRight - topLeft) / w and one pixel down by (bottomLeft
    // - topLeft) / h. A picture 32 pixels wide between x 100 and x 164 is thus scaled by 2. The
    // fourth corner follows as that of a parallelogram, and swapped corners mirror the picture.
    cairo_matrix_init(&m, (topRight.x - topLeft.x) / w, (topRight.y - topLeft.y) / w,
                      (bottomLeft.x - topLeft.x) / h, (bottomLeft.y - topLeft.y) / h, topLeft.x, topLeft.y);
    const double det = m.xx * m.yy - m.xy * m.yx;
    // Corners that fall on one line give a matrix without an inverse. Cairo would put the context
    // into an error state and ignore all later drawing on it, so such a picture is skipped, as is
    // one with infinite or NaN corners.
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return;
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, picture, 0, 0);
    // Filter and extend belong to the source pattern, which setting the source surface has just
    // created, so they have to be set after it. The nearest filter keeps enlarged pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // Pixels that the edge only partly covers take the picture's edge colour, not a transparent
    // one from outside it: a one-pixel line between two rows still shows.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, const Color& color) {
    if (color.a <= 0.0f || w <= 0 || h <= 0) return;
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// The font caches that Cairo's text fills (its own and fontconfig's) live until the process
// ends; they are released then, so a leak check sees only real leaks.
void ReleaseFontCaches() {
    // Cairo's data goes first, because its cached fonts may still refer to fontconfig's.
    cairo_debug_reset_static_data();
    FcFini();
}

// WidestLine and DrawText both select this face, so a width measured by one holds for what the
// other draws.
constexpr const char* textFace = "monospace";

struct TextBox {
    double x, y, width, height;
};

// Lines of text in the box, placed as the anchor says; each line is 1.25 sizes high.
void DrawText(cairo_t* cr, const std::vector<std::string>& lines, TextBox box, double size, TextAnchor anchor,
              const Color& color) {
    if (lines.empty() || color.a <= 0.0f || size <= 0) return;
    FrameComposer::ReleaseFontCachesAtExit();
    // Anchors count in rows of three, from left to right and from top to bottom: value 5 is column
    // 2 of row 1, the right edge at middle height.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const double lineHeight = size * 1.25;
    // The height the lines leave unused. Two lines of size 20 take 50 of a box 100 high, so a
    // middle anchor starts them 25 down. When the lines are taller than the box this is negative,
    // and centred text sticks out equally at both ends.
    const double spare = box.height - lineHeight * static_cast<double>(lines.size());
    // Cairo places text by its baseline, so the first line sits one size below the top of the
    // block: at 25 + 20 = 45 in the same example.
    double lineY = box.y + (row == 0 ? 0.0 : row == 1 ? spare / 2 : spare) + size;
    cairo_save(cr);
    cairo_select_font_face(cr, textFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    for (const std::string& line : lines) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        // The advance is used instead of the inked width, so spaces at the end of a line count
        // when it is centred or set to the right.
        const double free = box.width - extents.x_advance;
        cairo_move_to(cr, box.x + (column == 0 ? 0.0 : column == 1 ? free / 2 : free), lineY);
        cairo_show_text(cr, line.c_str());
        lineY += lineHeight;
    }
    cairo_restore(cr);
}

// The widest of the lines at a size, as the text face draws them.
double WidestLine(cairo_t* cr, const std::vector<std::string>& lines, double size) {
    FrameComposer::ReleaseFontCachesAtExit();
    cairo_save(cr);
    cairo_select_font_face(cr, textFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    double widest = 0.0;
    for (const std::string& line : lines) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        widest = std::max(widest, extents.x_advance);
    }
    cairo_restore(cr);
    return widest;
}

// The largest whole size from min to max at which each line fits the box across and all lines fit
// it down; min when none does. Text widths grow with the size, so one measure gives them all.
double BestFitSize(cairo_t* cr, const std::vector<std::string>& lines, TextBox box, double minSize,
                   double maxSize) {
    // Without this the height below would be divided by zero lines.
    if (lines.empty()) return minSize;
    constexpr double probe = 100.0;
    const double widest = WidestLine(cr, lines, probe);
    // Example: two lines in a box of 200 by 60, the widest measuring 500 at the probe size. The
    // height allows 60 / 2.5 = 24 and the width 200 * 100 / 500 = 40, so the size is 24. Lines
    // without any width leave the height as the sole limit.
    double fit = box.height / (1.25 * static_cast<double>(lines.size()));
    if (widest > 0.0) fit = std::min(fit, box.width * probe / widest);
    // Rounding down keeps the text inside the box. A maximum below the minimum is raised to it,
    // since std::clamp needs its bounds in order.
    return std::clamp(std::floor(fit), minSize, std::max(minSize, maxSize));
}

// Empty lines are kept, so "a\n" gives "a" and an empty line that still takes up height. Empty
// text gives no lines at all, which the drawing functions take as nothing to draw.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// A control's text inside its padding, broken into lines as its style measured it.
void DrawControlText(cairo_t* cr, const GUIDrawRecord& record) {
    if (record.text.empty()) return;
    // A temporary style with the record's font size and rich text flag does the line breaking, so
    // the record need not keep the style it came from.
    GUIStyle layout;
    layout.fontSize = record.fontSize;
    layout.richText = record.richText;
    const Rect area = record.padding.Remove(record.rect);
    // Without word wrap the width is infinite, so no line is ever too long for it.
    const auto lines =
        layout.WrapLines(record.text, record.wordWrap ? area.width : std::numeric_limits<float>::infinity());
    DrawText(cr, lines, {area.x, area.y, area.width, area.height}, layout.EffectiveFontSize(),
             record.alignment, record.textColor);
}

void DrawSprites(cairo_t* cr, const Camera& camera, int screenHeight) {
    struct Drawn {
        const SpriteRenderer* renderer;
        int layer;
        float depth;
    };
    const Transform& view = camera.transform();
    const Vector3 eye = view.position();
    const Vector3 forward = view.forward();
    std::vector<Drawn> drawn;
    // Sprites that are inactive or have no texture are dropped here, so the loop that draws can
    // use both pointers unchecked. The depth is measured along the camera's forward direction, not
    // straight to the eye, so sprites side by side in one plane in front of the camera tie.
    for (SpriteRenderer* renderer : FindObjectsOfType<SpriteRenderer>())
        if (renderer->isActiveAndEnabled() && renderer->sprite && renderer->sprite->texture())
            drawn.push_back({renderer, SortingLayer::GetLayerValueFromID(renderer->sortingLayerID()),
                             Vector3::Dot(renderer->transform().position() - eye, forward)});
    // Within a sorting layer and order the farther picture is drawn first, whenever it was made.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        // The layer's value decides first, then the order within it, then the depth. Complete ties
        // keep the order in which the sprites were found, as the sort is stable.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.depth > b.depth;
    });
    for (const Drawn& entry : drawn) {
        const SpriteRenderer* renderer = entry.renderer;
        const Sprite& sprite = *renderer->sprite;
        const Rect rect = sprite.rect();
        // Sliced and tiled sprites stretch their picture over their own size.
        const bool simple = renderer->drawMode == SpriteDrawMode::Simple;
        // A sprite 64 pixels wide at 32 pixels per unit is 2 units wide; with a pivot of 0.5 its
        // edges lie at -1 and 1 around the object's position.
        const float w = simple ? rect.width / sprite.pixelsPerUnit() : renderer->size.x;
        const float h = simple ? rect.height / sprite.pixelsPerUnit() : renderer->size.y;
        float left = -sprite.pivot().x * w;
        float right = left + w;
        float bottom = -sprite.pivot().y * h;
        float top = bottom + h;
        // Swapping the edges hands DrawPicture mirrored corners. The sprite turns over inside its
        // own rectangle, which stays in place even when the pivot is off centre.
        if (renderer->flipX) std::swap(left, right);
        if (renderer->flipY) std::swap(top, bottom);
        const Transform& transform = renderer->sceneObject().transform();
        // Takes a corner from the object's space through the world to the screen, then turns y
        // over, as the camera counts it from the bottom and Cairo from the top.
        auto screen = [&](float x, float y) {
            const Vector3 p = camera.WorldToScreenPoint(transform.TransformPoint(Vector3(x, y, 0.0f)));
            return Point{p.x, screenHeight - p.y};
        };
        const SurfacePtr picture = TexturePicture(sprite.texture().get(), rect, renderer->color);
        DrawPicture(cr, picture.get(), screen(left, top), screen(right, top), screen(left, bottom));
    }
}

// The mesh a renderer draws: its filter's, or a skinned renderer's own.
const Mesh* MeshOf(const Renderer& renderer) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        return skinned->sharedMesh().get();
    // Other kinds of renderer have no mesh here; CollectTriangles passes over a null result.
    if (dynamic_cast<const MeshRenderer*>(&renderer) == nullptr) return nullptr;
    const auto* filter = renderer.GetComponent<MeshFilter>();
    return filter != nullptr ? filter->mesh.get() : nullptr;
}

bool CameraSees(const Camera& camera, const SceneObject& object) {
    // Layer n is bit n of the mask: an object on layer 5 is seen when the bit worth 32 is set.
    return (camera.cullingMask() & (1 << object.layer())) != 0;
}

// One flat piece of the 3D world, painted far to near: a triangle of a mesh or a block of 3D text.
struct WorldPiece {
    // The z that the camera's projection gives, the same value that is held against the near and
    // far planes; larger is farther.
    float depth;
    // Holds copies of the corners, colours and lines it needs, so it stays valid after the loop
    // that made it has moved on to the next object.
    std::function<void(cairo_t*)> paint;
};

// A face turned towards the camera shows its material's colour; one seen edge-on is darker.
Color Lit(Color colour, Vector3 a, Vector3 b, Vector3 c, Vector3 viewDirection) {
    const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    // The absolute value makes both sides of a face equally bright, so the winding of a triangle
    // does not matter. A face turned 60 degrees away has a dot product of 0.5 and a shade of 0.4 +
    // 0.3 = 0.7.
    const float facing = std::abs(Vector3::Dot(normal, viewDirection));
    const float shade = 0.4f + 0.6f * facing;
    return Color(colour.r * shade, colour.g * shade, colour.b * shade, colour.a);
}

void CollectTriangles(std::vector<WorldPiece>& pieces, const Camera& camera, int screenHeight) {
    const Vector3 viewDirection = camera.transform().forward();
    for (const Renderer* renderer : FindObjectsOfType<Renderer>()) {
        if (!renderer->isActiveAndEnabled() || !CameraSees(camera, renderer->sceneObject())) continue;
        const Mesh* mesh = MeshOf(*renderer);
        if (mesh == nullptr) continue;
        const std::shared_ptr<Material> material = renderer->sharedMaterial();
        const Color colour = material ? material->color() : Color::white();
        if (colour.a <= 0.0f) continue;
        const Transform& transform = renderer->transform();
        const auto count = static_cast<int>(mesh->vertices.size());
        // Writing the bound as i + 2 avoids an unsigned underflow on an empty list and leaves out
        // an incomplete last triangle: 7 indices give the triangles at 0 and 3.
        for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            std::array<Vector3, 3> world{};
            std::array<Point, 3> corners{};
            float depth = 0.0f;
            bool drawn = true;
            for (std::size_t k = 0; k < 3 && drawn; ++k) {
                const int index = mesh->triangles[i + k];
                // An index outside the vertex list costs only its own triangle; the rest of the
                // mesh is still drawn.
                if (index < 0 || index >= count) {
                    drawn = false;
                    break;
                }
                world[k] = transform.TransformPoint(mesh->vertices[static_cast<std::size_t>(index)]);
                const Vector3 p = camera.WorldToScreenPoint(world[k]);
                // A corner behind the lens cannot be projected onto the screen.
                drawn = p.z >= camera.nearClipPlane() && p.z <= camera.farClipPlane();
                corners[k] = Point{p.x, screenHeight - p.y};
                // The mean of the three corners is the sorting key: corners at 4, 5 and 9 give 6.
                // Triangles are painted whole in that order, without a depth test for each pixel.
                depth += p.z / 3.0f;
            }
            if (!drawn) continue;
            const Color lit = Lit(colour, world[0], world[1], world[2], viewDirection);
            pieces.push_back({depth, [corners, lit](cairo_t* cr) {
                                  cairo_set_source_rgba(cr, lit.r, lit.g, lit.b, lit.a);
                                  cairo_move_to(cr, corners[0].x, corners[0].y);
                                  cairo_line_to(cr, corners[1].x, corners[1].y);
                                  cairo_line_to(cr, corners[2].x, corners[2].y);
                                  cairo_close_path(cr);
                                  cairo_fill(cr);
                              }});
        }
    }
}

// 3D text lies in its object's x-y plane, placed by its anchor at the object's position and its
// lines aligned within the block.
void CollectTexts(std::vector<WorldPiece>& pieces, const Camera& camera, int screenHeight) {
    for (const TextMesh* mesh : FindObjectsOfType<TextMesh>()) {
        const auto* renderer = mesh->GetComponent<MeshRenderer>();
        if (renderer == nullptr || !renderer->isActiveAndEnabled() ||
            !CameraSees(camera, mesh->sceneObject()) || mesh->text.empty() || mesh->color.a <= 0.0f)
            continue;
        const Transform& transform = mesh->transform();
        const Vector3 origin = camera.WorldToScreenPoint(transform.position());
        // Only the object's position is tested against the near and far planes, and the whole text
        // is kept or dropped by it.
        if (origin.z < camera.nearClipPlane() || origin.z > camera.farClipPlane()) continue;
        // Projecting one unit to the right and one unit down gives the two axes of a matrix from
        // the object's units to screen pixels, with y running down as Cairo's text needs. For an
        // object facing the camera at 50 pixels per unit both scales are 50. The scale at the
        // origin serves the whole block.
        const Vector3 right = camera.WorldToScreenPoint(transform.TransformPoint(Vector3::right()));
        const Vector3 down = camera.WorldToScreenPoint(transform.TransformPoint(Vector3::down()));
        cairo_matrix_t toScreen;
        cairo_matrix_init(&toScreen, right.x - origin.x, origin.y - right.y, down.x - origin.x,
                          origin.y - down.y, origin.x, screenHeight - origin.y);
        const double det = toScreen.xx * toScreen.yy - toScreen.xy * toScreen.yx;
        if (!std::isfinite(det) || std::abs(det) < 1e-12) continue;
        // The text's own size comes first, then that of its font, then the default when it has no
        // font either.
        const int size = mesh->fontSize > 0 ? mesh->fontSize
                         : mesh->font       ? mesh->font->fontSize()
                                            : Font::defaultFontSize;
        const double em = mesh->characterSize * size * TextMesh::unitsPerFontSize;
        pieces.push_back({origin.z, [toScreen, em, lines = Lines(mesh->text), anchor = mesh->anchor,
                                     alignment = mesh->alignment, colour = mesh->color](cairo_t* cr) {
                              cairo_save(cr);
                              cairo_transform(cr, &toScreen);
                              // Measured while painting, because measuring needs a context. The
                              // transform is already set, so the width comes out in the object's
                              // units, like em.
                              const double width = WidestLine(cr, lines, em);
                              const double height = em * 1.25 * static_cast<double>(lines.size());
                              const int column = static_cast<int>(anchor) % 3;
                              const int row = static_cast<int>(anchor) / 3;
                              // Moves the block so that its anchor lies on the object's position:
                              // a block of 4 by 2 with column 1 and row 1 starts at (-2, -1).
                              const TextBox box{-width * column / 2.0, -height * row / 2.0, width, height};
                              // The alignment's value is taken as an anchor of the top row, so it
                              // picks just the column. The box is exactly as high as its lines, so
                              // the row makes no difference.
                              DrawText(cr, lines, box, em,
                                       static_cast<TextAnchor>(static_cast<int>(alignment)), colour);
                              cairo_restore(cr);
                          }});
    }
}

// Mesh renderers' triangles and 3D texts through the camera, flat lit, far to near.
void DrawWorld(cairo_t* cr, const Camera& camera, int screenHeight) {
    std::vector<WorldPiece> pieces;
    CollectTriangles(pieces, camera, screenHeight);
    CollectTexts(pieces, camera, screenHeight);
    // The sort is stable and triangles are collected first, so a text at the same depth as a
    // triangle is painted over it.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const WorldPiece& a, const WorldPiece& b) { return a.depth > b.depth; });
    cairo_save(cr);
    // Triangles that share an edge meet without a seam of the background between them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const WorldPiece& piece : pieces) {
        // Each piece changes the colour, and texts the matrix too; restoring keeps that from
        // reaching the next piece.
        cairo_save(cr);
        piece.paint(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// An engine UI graphic over the screen points of its corners, in its colour times the tint.
void DrawGraphic(cairo_t* cr, const UI::Graphic& graphic, Color tint, Point topLeft, Point topRight,
                 Point bottomLeft) {
    const Color color = graphic.color * tint;
    if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) {
        if (image->sprite && image->sprite->texture()) {
            const SurfacePtr picture =
                TexturePicture(image->sprite->texture().get(), image->sprite->rect(), color);
            DrawPicture(cr, picture.get(), topLeft, topRight, bottomLeft);
        } else {
            FillRect(cr, topLeft.x, topLeft.y, topRight.x - topLeft.x, bottomLeft.y - topLeft.y, color);
        }
    } else if (const auto* raw = dynamic_cast<const UI::RawImage*>(&graphic)) {
        if (!raw->texture) return;
        const Rect uv = raw->uvRect;
        // The uv rectangle is in fractions of the texture: x 0.25 and width 0.5 of a texture 256
        // wide cover pixels 64 to 192.
        const Rect area(uv.x * raw->texture->width(), uv.y * raw->texture->height(),
                        uv.width * raw->texture->width(), uv.height * raw->texture->height());
        const SurfacePtr picture = TexturePicture(raw->texture.get(), area, color);
        DrawPicture(cr, picture.get(), topLeft, topRight, bottomLeft);
    } else if (const auto* text = dynamic_cast<const UI::Text*>(&graphic)) {
        // The size is in the canvas's units: as many pixels as a unit of the rectangle's height shows.
        const double pixelHeight = std::hypot(bottomLeft.x - topLeft.x, bottomLeft.y - topLeft.y);
        const double unitHeight = graphic.rectTransform()->rect().height;
        const double scale = unitHeight > 0.0 ? pixelHeight / unitHeight : 1.0;
        const std::vector<std::string> lines = Lines(text->text);
        const TextBox box{topLeft.x, topLeft.y, topRight.x - topLeft.x, bottomLeft.y - topLeft.y};
        // The limits for the best fit are in canvas units as well, so they are scaled before being
        // compared with a box in pixels.
        const double size = text->resizeTextForBestFit
                                ? BestFitSize(cr, lines, box, text->resizeTextMinSize * scale,
                                              text->resizeTextMaxSize * scale)
                                : text->fontSize * scale;
        DrawText(cr, lines, box, size, text->alignment, color);
    }
}

void DrawUI(cairo_t* cr, int screenHeight) {
    struct Drawn {
        UI::Graphic* graphic;
        int sortingOrder;
        std::vector<int> order;
    };
    std::vector<Drawn> drawn;
    // Graphics without a canvas or a rect transform are left out here, because the loop that draws
    // uses both without a check.
    for (UI::Graphic* graphic : FindObjectsOfType<UI::Graphic>())
        if (graphic->isActiveAndEnabled() && graphic->canvas() != nullptr &&
            graphic->rectTransform() != nullptr)
            drawn.push_back(
                {graphic, graphic->canvas()->EffectiveSortingOrder(), UI::DrawOrder(graphic->sceneObject())});
    // By canvas, then as the hierarchy lists them: a child over its parent, a later sibling over
    // an earlier one, whenever each was made.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        // Vectors compare element by element and a prefix comes before the longer one, so {0} is
        // drawn before {0, 1}, and that before {1}.
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
    });
    // A control tints its target graphic by the colour of its state.
    std::unordered_map<const UI::Graphic*, Color> tints;
    // When several controls share one target graphic, the last one found sets its tint. Graphics
    // that are no control's target are drawn with white, which changes nothing.
    for (const UI::Selectable* control : FindObjectsOfType<UI::Selectable>())
        if (const UI::Graphic* target = control->targetGraphic.Get())
            tints[target] = control->CurrentStateColor();
    for (const Drawn& entry : drawn) {
        UI::Graphic* graphic = entry.graphic;
        UI::Canvas& canvas = graphic->canvas()->rootCanvas();
        const Camera* camera =
            canvas.renderMode() == UI::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.worldCamera();
        // A null camera means that the corners are taken as screen pixels already. A world-space
        // canvas cannot be read that way, so it falls back to the main camera.
        if (canvas.renderMode() == UI::RenderMode::WorldSpace && camera == nullptr) camera = Camera::main();
        const std::array<Vector3, 4> corners = graphic->rectTransform()->GetWorldCorners();
        auto screen = [&](const Vector3& corner) {
            const Vector3 p = camera != nullptr ? camera->WorldToScreenPoint(corner) : corner;
            return Point{p.x, screenHeight - p.y};
        };
        // Corners run bottom-left, top-left, top-right, bottom-right.
        const Point topLeft = screen(corners[1]);
        const Point topRight = screen(corners[2]);
        const Point bottomLeft = screen(corners[0]);
        cairo_save(cr);
        // A clip in Cairo can only shrink, so it is set between the save and the restore, which
        // gives the next graphic the full surface again.
        if (const auto visible = UI::RectMask2D::VisibleArea(graphic->sceneObject(), camera, screenHeight)) {
            cairo_rectangle(cr, visible->x, visible->y, visible->width, visible->height);
            cairo_clip(cr);
        }
        const auto tint = tints.find(graphic);
        DrawGraphic(cr, *graphic, tint != tints.end() ? tint->second : Color::white(), topLeft, topRight,
                    bottomLeft);
        cairo_restore(cr);
    }
}

void DrawGUI(cairo_t* cr) {
    for (const GUIDrawRecord& record : GUI::DrawList()) {
        cairo_save(cr);
        // An empty clip rectangle means that the record is not clipped, not that it is hidden.
        if (record.clipRect.width > 0 && record.clipRect.height > 0) {
            cairo_rectangle(cr, record.clipRect.x, record.clipRect.y, record.clipRect.width,
                            record.clipRect.height);
            cairo_clip(cr);
        }
        const Rect& r = record.rect;
        if (record.kind == GUIDrawKind::Texture) {
            if (record.texture) {
                const Rect area(record.uv.x * record.texture->width(), record.uv.y * record.texture->height(),
                                record.uv.width * record.texture->width(),
                                record.uv.height * record.texture->height());
                const SurfacePtr picture = TexturePicture(record.texture.get(), area, record.color);
                // Through the GUI matrix, so that a turned or stretched texture (a line) keeps its shape.
                const Rect& local = record.localRect;
                // GUI coordinates already run down from the top, so y is not turned over here as
                // it is for points from a camera.
                auto screen = [&](float x, float y) {
                    const Vector3 p = record.matrix.MultiplyPoint3x4(Vector3(x, y, 0.0f));
                    return Point{p.x, p.y};
                };
                DrawPicture(cr, picture.get(), screen(local.xMin(), local.yMin()),
                            screen(local.xMax(), local.yMin()), screen(local.xMin(), local.yMax()));
            }
        } else {
            // A label is text alone; the other kinds get a filled background first, so that their
            // text lies over it.
            if (record.kind != GUIDrawKind::Label) FillRect(cr, r.x, r.y, r.width, r.height, record.color);
            DrawControlText(cr, record);
        }
        cairo_restore(cr);
    }
}

SurfacePtr Surface(const PixelBuffer& pixels) {
    return Picture(pixels.data(), pixels.width(), pixels.height(), Color::white());
}

} // namespace

void FrameComposer::Compose(PixelBuffer& out, Color background) {
    // The screen shows no window behind it: the clear colour is opaque under everything.
    background.a = 1.0f;
    out.Fill(Color32(background));
    const int width = out.width();
    const int height = out.height();
    if (width <= 0 || height <= 0) return;
    // The surface is a copy, so the buffer keeps the plain background until the finished picture
    // is read back below.
    const SurfacePtr surface = Surface(out);
    const ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    // Without a main camera sprites and meshes are left out, while the UI and the GUI are still
    // drawn.
    if (const Camera* camera = Camera::main()) {
        DrawSprites(cr.get(), *camera, height);
        DrawWorld(cr.get(), *camera, height);
    }
    DrawUI(cr.get(), height);
    DrawGUI(cr.get());
    // Drawing may still be pending inside Cairo; the flush puts it into the pixels before they are
    // read.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(height - 1 - y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint8_t a = static_cast<uint8_t>(p >> 24);
            const auto un = [&](uint32_t v) {
                // Undoes the multiplication by alpha, rounding by half of it: 100 at alpha 128
                // gives (25500 + 64) / 128 = 199. At alpha 255 the value comes back unchanged, and
                // at alpha 0 the division is avoided.
                return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
            };
            out.Set(x, y, Color32(un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a));
        }
    }
}

void FrameComposer::ReleaseFontCachesAtExit() {
    // A static local is initialised once, even with several threads, so the handler is registered
    // a single time however often text is drawn.
    static const bool releasedAtExit = std::atexit(ReleaseFontCaches) == 0;
    static_cast<void>(releasedAtExit);
}

bool FrameComposer::WritePng(const PixelBuffer& pixels, const std::string& path) {
    if (pixels.width() <= 0 || pixels.height() <= 0) {
        Debug::LogError("Cannot write '" + path + "': the picture is empty.");
        return false;
    }
    const SurfacePtr surface = Surface(pixels);
    // The status covers a surface that could not be created as well as a file that could not be
    // written, so one test handles both.
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("Cannot write the picture '" + path + "'.");
        return false;
    }
    return true;
}

} // namespace Ostra
