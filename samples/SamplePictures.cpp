/*
 * Draws the sample's artwork with Cairo at run time. A public function picks a size and a paint
 * routine and hands both to Painted, which runs the routine on a fresh surface and converts the
 * result into a texture; several then wrap the texture in a sprite with a pivot and a scale. The
 * paint routines work in pixels with y down, but the room and the hall give positions in world
 * units and pass them through RoomX and RoomY. Nothing is cached here, so a repeated call paints
 * anew, and an unknown name gets a fallback picture.
 */
#include "samples/SamplePictures.h"

#include "platform/Color.h"
#include "platform/FrameComposer.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace Samples {

namespace {

using Paint = std::function<void(cairo_t*)>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double pi = 3.14159265358979323846;

// Paints a picture with y down, as Cairo does, into a texture whose rows run from the bottom.
std::shared_ptr<Ostra::Texture2D> Painted(const std::string& name, int width, int height,
                                          const Paint& paint) {
    // The surface is freed by its pointer on the way out, after its pixels have been copied into
    // the texture.
    const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                             cairo_surface_destroy);
    {
        // The context lives in a scope of its own, so that it is gone before the surface is read.
        const ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
        paint(cr.get());
    }
    // Cairo may still hold drawing back; the flush has to come before the bytes are read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<Ostra::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Row 0 of the texture is the surface's last row, so for a height of 64 y = 0 reads row
        // 63. The stride is in bytes and may be longer than the width's four bytes a pixel, so
        // rows are found by it and not by the width.
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(height - 1 - y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            // ARGB32 is a 32-bit number in the machine's own byte order with alpha in the top
            // eight bits. Reading it as a number and shifting gives the right channels whatever
            // that order is.
            const auto a = static_cast<uint8_t>(p >> 24);
            // Cairo keeps colours multiplied by their alpha; a clear pixel has none to restore.
            const auto un = [a](uint32_t v) {
                // Adding half of alpha rounds to the nearest value: a stored 64 at alpha 128 gives
                // (64 * 255 + 64) / 128 = 128. The cap at 255 keeps the result within a byte
                // should a channel be larger than its alpha.
                return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
            };
            pixels[static_cast<std::size_t>(y) * width + x] =
                Ostra::Color32(un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a);
        }
    }
    auto texture = std::make_shared<Ostra::Texture2D>(width, height);
    texture->SetName(name);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// The colour is written as 0xRRGGBB, so 0x7a4a26 is red 122, green 74 and blue 38, scaled to the 0
// to 1 range Cairo wants. It stays the context's source until the next call.
void Colour(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

void Box(cairo_t* cr, double x, double y, double w, double h, unsigned rgb, double alpha = 1.0) {
    Colour(cr, rgb, alpha);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Leaves the path in place for the caller to fill or outline. The arcs run clockwise from the top
// right corner and Cairo joins them with the straight sides. The new sub-path keeps a line from
// being drawn from an earlier point, and the radius should be no more than half the shorter side.
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Counts on the path being empty, because cairo_arc draws a line from any current point to the
// start of the arc. The fills and strokes here consume their path, so this holds when one shape
// follows another.
void Disc(cairo_t* cr, double x, double y, double r, unsigned rgb, double alpha = 1.0) {
    Colour(cr, rgb, alpha);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    cairo_fill(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, unsigned rgb,
          double alpha = 1.0) {
    Colour(cr, rgb, alpha);
    cairo_set_line_width(cr, width);
    // Round caps reach half the width past both ends. The setting also stays on the context, so
    // open arcs stroked after a call to this function get round ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

struct Corner {
    double x;
    double y;
};

// Fills the polygon through the corners, in order.
void FillPolygon(cairo_t* cr, std::initializer_list<Corner> corners, unsigned rgb, double alpha = 1.0) {
    Colour(cr, rgb, alpha);
    // With no current point the first cairo_line_to acts as a move, so the loop needs no special
    // case for the first corner.
    cairo_new_sub_path(cr);
    for (const Corner& corner : corners)
        cairo_line_to(cr, corner.x, corner.y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Fills the current path, then outlines it.
void FillAndOutline(cairo_t* cr, unsigned fill, unsigned outline, double width, double fillAlpha = 1.0) {
    Colour(cr, fill, fillAlpha);
    // A plain fill would clear the path and leave nothing to outline. The stroke is centred on the
    // path, so half its width falls outside the shape and needs room within the picture. The alpha
    // applies to the fill; the outline is opaque.
    cairo_fill_preserve(cr);
    Colour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Items, drawn on a 64-pixel square.
void PaintItem(cairo_t* cr, std::string_view label) {
    // Labels are compared exactly, and one that matches no branch ends in the grey square of the
    // last one. Within a branch the shapes are painted from back to front, so their order matters.
    if (label == "Notebook") {
        RoundedPath(cr, 14, 8, 36, 48, 4);
        Colour(cr, 0x7a4a26);
        cairo_fill(cr);
        Box(cr, 18, 8, 4, 48, 0x4e2c14);
        Box(cr, 40, 8, 3, 48, 0x2a2a2a);
        Box(cr, 26, 18, 18, 10, 0xefe3c4);
    } else if (label == "Matches") {
        Box(cr, 10, 26, 44, 26, 0xb3261e);
        Box(cr, 10, 26, 44, 6, 0xe8c65a);
        // Sticks stand at x = 16, 25, 34 and 43, and the head's centre is 1.5 further on, the
        // middle of a stick 3 wide.
        for (int i = 0; i < 4; ++i) {
            Box(cr, 16 + i * 9, 10, 3, 18, 0xe6c79c);
            Disc(cr, 17.5 + i * 9, 11, 3, 0x7a1410);
        }
    } else if (label == "Bulb") {
        Disc(cr, 32, 24, 16, 0xf6eeb4);
        Colour(cr, 0xa8a070);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, 32, 24, 16, 0, 2 * pi);
        cairo_stroke(cr);
        Box(cr, 24, 40, 16, 14, 0x9a9a9a);
        for (int i = 0; i < 3; ++i)
            Line(cr, 24, 43 + i * 4, 40, 43 + i * 4, 1.5, 0x5a5a5a);
    } else if (label == "Fuse") {
        Box(cr, 18, 20, 28, 24, 0xdcd6c8);
        Box(cr, 10, 18, 10, 28, 0xb08d3c);
        Box(cr, 44, 18, 10, 28, 0xb08d3c);
        Line(cr, 20, 32, 44, 32, 1.5, 0x6a6a6a);
    } else if (label == "Lit desk lamp") {
        // The glow is painted first so that the lamp stands in front of it.
        Disc(cr, 32, 30, 22, 0xfff3a0, 0.35);
        FillPolygon(cr, {{18, 26}, {46, 26}, {40, 12}, {24, 12}}, 0x2f6b3a);
        Disc(cr, 32, 28, 5, 0xfff6c0);
        Box(cr, 30, 26, 4, 22, 0xb08d3c);
        Box(cr, 20, 48, 24, 6, 0xb08d3c);
    } else if (label == "Brass key") {
        Colour(cr, 0xc9a227);
        cairo_set_line_width(cr, 6);
        // The ring's stroke of 6 about radius 9 reaches x = 32, so the shaft that starts at 28
        // overlaps it and leaves no gap.
        cairo_arc(cr, 20, 32, 9, 0, 2 * pi);
        cairo_stroke(cr);
        Box(cr, 28, 29, 28, 6, 0xc9a227);
        Box(cr, 46, 35, 4, 9, 0xc9a227);
        Box(cr, 52, 35, 4, 6, 0xc9a227);
    } else if (label == "Magnifying glass") {
        // The glass goes under the rim, which hides its edge. The handle starts at (37, 37), just
        // about where the rim passes on the diagonal from (26, 26).
        Disc(cr, 26, 26, 15, 0xbfe3f0, 0.6);
        Colour(cr, 0x3a3a3a);
        cairo_set_line_width(cr, 5);
        cairo_arc(cr, 26, 26, 15, 0, 2 * pi);
        cairo_stroke(cr);
        Line(cr, 37, 37, 54, 54, 8, 0x5a3418);
    } else {
        RoundedPath(cr, 10, 10, 44, 44, 8);
        Colour(cr, 0x8c8c8c);
        cairo_fill(cr);
    }
}

// The room on its plane, as seen by its camera: 20.6 by 11.6 units about (0, 1.5).
constexpr double roomWidth = 20.6;
constexpr double roomHeight = 11.6;
// The top edge is at 1.5 + 5.8 = 7.3 and the bottom edge at -4.3, the limits that PaintRoom and
// PaintFrontHall paint to.
constexpr double roomTop = 1.5 + roomHeight / 2;
// Used both for painting and as the sprite's scale, so that a unit painted is a unit in the scene.
// The pictures come out 824 by 464 pixels.
constexpr double roomPixelsPerUnit = 40.0;

// The left edge, -10.3, maps to 0, the middle to 412 and the right edge to 824.
double RoomX(double x) {
    return (x + roomWidth / 2) * roomPixelsPerUnit;
}
// Turns the axis round: 7.3 maps to 0, 1.5 to 232 and -4.3 to 464.
double RoomY(double y) {
    return (roomTop - y) * roomPixelsPerUnit;
}
// A box given in room units: left, bottom, right, top.
void RoomBox(cairo_t* cr, double left, double bottom, double right, double top, unsigned rgb,
             double alpha = 1.0) {
    // The top edge gives the pixel y because y runs down here. The outer door frame, -4.8, 4.0,
    // -3.2, 6.6, becomes a box at (220, 28) that is 64 wide and 104 high.
    Box(cr, RoomX(left), RoomY(top), RoomX(right) - RoomX(left), RoomY(bottom) - RoomY(top), rgb, alpha);
}

// Things are painted from back to front, and what comes later covers what came before; a new piece
// has to be put in after whatever it stands in front of. Places are in room units, while radii and
// line widths are in pixels.
void PaintRoom(cairo_t* cr) {
    // Wallpaper above the floor, darker side walls, the floorboards.
    RoomBox(cr, -10.3, 4.0, 10.3, roomTop, 0x34463a);
    for (double x = -10.0; x < 10.3; x += 0.8)
        RoomBox(cr, x, 4.0, x + 0.12, roomTop, 0x3e5445);
    RoomBox(cr, -10.3, -4.3, 10.3, 4.0, 0x6b4a2b);
    for (double y = -4.0; y < 4.0; y += 0.5)
        RoomBox(cr, -10.3, y, 10.3, y + 0.04, 0x553a21);
    // At 0.85 alpha the wallpaper stripes and the boards still show faintly through, so the side
    // walls have to follow them.
    RoomBox(cr, -10.3, -4.3, -6.0, roomTop, 0x26332a, 0.85);
    RoomBox(cr, 6.0, -4.3, 10.3, roomTop, 0x26332a, 0.85);
    RoomBox(cr, -10.3, 3.9, 10.3, 4.1, 0x2a1c10);
    // A rug in the middle of the floor.
    Colour(cr, 0x7d2430);
    // The rug's upper edge is 0.2 and its lower edge -2.2; the height is taken as the lower pixel
    // row minus the upper, which keeps it positive.
    RoundedPath(cr, RoomX(-3.0), RoomY(0.2), RoomX(3.0) - RoomX(-3.0), RoomY(-2.2) - RoomY(0.2), 12);
    cairo_fill(cr);
    // The entrance door and its bell; the window with rain on it; the clock.
    RoomBox(cr, -4.8, 4.0, -3.2, 6.6, 0x5a341b);
    RoomBox(cr, -4.6, 4.2, -3.4, 6.4, 0x6e4224);
    Disc(cr, RoomX(-3.55), RoomY(5.2), 5, 0xc9a227);
    Disc(cr, RoomX(-5.2), RoomY(4.8), 8, 0xc9a227);
    Disc(cr, RoomX(-5.2), RoomY(4.8), 4, 0x7a1410);
    RoomBox(cr, 1.6, 4.6, 4.4, 6.8, 0x2a1c10);
    RoomBox(cr, 1.75, 4.75, 4.25, 6.65, 0x5d7a94);
    for (int i = 0; i < 9; ++i) {
        const double x = 1.9 + i * 0.27;
        // The remainder of i by 3 sets the streaks at three heights. Each falls 0.4 units and
        // drifts 0.1 to the left.
        Line(cr, RoomX(x), RoomY(6.5 - (i % 3) * 0.3), RoomX(x - 0.1), RoomY(6.1 - (i % 3) * 0.3), 2,
             0xc8d8e6);
    }
    // The window's middle bar follows the rain so that no streak crosses it.
    RoomBox(cr, 2.95, 4.75, 3.05, 6.65, 0x2a1c10);
    Disc(cr, RoomX(0.0), RoomY(5.9), 22, 0x2a1c10);
    Disc(cr, RoomX(0.0), RoomY(5.9), 18, 0xefe3c4);
    // The hands' lengths are in pixels: the long one, 13, points up and the short one, 9, to the
    // right, so the clock reads three.
    Line(cr, RoomX(0.0), RoomY(5.9), RoomX(0.0), RoomY(5.9) - 13, 2.5, 0x1a1a1a);
    Line(cr, RoomX(0.0), RoomY(5.9), RoomX(0.0) + 9, RoomY(5.9), 2.5, 0x1a1a1a);
    // The telephone on its small table.
    RoomBox(cr, -2.0, 3.0, -1.0, 3.5, 0x4e2c14);
    RoomBox(cr, -1.9, 2.4, -1.8, 3.0, 0x3a200c);
    RoomBox(cr, -1.2, 2.4, -1.1, 3.0, 0x3a200c);
    RoomBox(cr, -1.8, 3.5, -1.2, 3.8, 0x151515);
    RoomBox(cr, -1.9, 3.8, -1.1, 3.95, 0x151515);
    // The fireplace on the left.
    RoomBox(cr, -6.0, -0.6, -4.0, 1.4, 0x7a7468);
    RoomBox(cr, -5.6, -0.6, -4.4, 0.8, 0x1c1410);
    RoomBox(cr, -6.2, 1.4, -3.8, 1.6, 0x5c564c);
    // Three flames with radii 7, 6 and 5, the middle one lighter.
    for (int i = 0; i < 3; ++i)
        Disc(cr, RoomX(-5.3 + i * 0.3), RoomY(-0.35), 7 - i, i == 1 ? 0xf2b33d : 0xd9622b);
    // The desk, its drawer with a brass handle, and the lamp on it.
    RoomBox(cr, -1.5, 0.5, 1.5, 2.2, 0x4e2c14);
    RoomBox(cr, -1.65, 2.1, 1.65, 2.5, 0x7a4a26);
    RoomBox(cr, -0.6, 0.9, 0.6, 1.6, 0x5d361a);
    RoomBox(cr, -0.2, 1.2, 0.2, 1.3, 0xc9a227);
    RoomBox(cr, 0.95, 2.5, 1.05, 3.1, 0xb08d3c);
    RoomBox(cr, 0.7, 3.1, 1.3, 3.4, 0x2f6b3a);
    // The bookcase right of the desk, full of books.
    RoomBox(cr, 2.45, 0.9, 3.55, 3.4, 0x3a200c);
    const unsigned books[] = {0x8c1c13, 0x1f4e79, 0x2f6b3a, 0xb08d3c, 0x5e2a6e};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The shelves start at 1.0, 1.8 and 2.6. The tallest book adds 0.55, so the top row ends
        // at 3.15, below the case's 3.4.
        const double bottom = 1.0 + shelf * 0.8;
        RoomBox(cr, 2.5, bottom - 0.05, 3.5, bottom, 0x2a1c10);
        // Six books at a spacing of 0.15 run from 2.55 to 3.42, inside the shelf's 2.5 to 3.5. Odd
        // ones are 0.1 shorter, and adding the shelf number to the colour index keeps a colour
        // from standing above itself on the next shelf.
        for (int b = 0; b < 6; ++b)
            RoomBox(cr, 2.55 + b * 0.15, bottom, 2.67 + b * 0.15, bottom + 0.55 - (b % 2) * 0.1,
                    books[(shelf + b) % 5]);
    }
    // The door to the hall, on the right.
    RoomBox(cr, 4.45, -2.55, 5.55, -0.45, 0x3a200c);
    RoomBox(cr, 4.55, -2.5, 5.45, -0.55, 0x7a3b22);
    Disc(cr, RoomX(4.7), RoomY(-1.5), 4, 0xc9a227);
}

void PaintFrontHall(cairo_t* cr) {
    // Panelled walls, a chequered stone floor, a staircase on the right.
    RoomBox(cr, -10.3, 3.0, 10.3, roomTop, 0x4a3a52);
    for (double x = -10.0; x < 10.3; x += 1.6)
        RoomBox(cr, x + 0.1, 3.3, x + 1.4, 6.8, 0x56445f);
    // Twenty-one columns of one unit start at -10.3, and the last runs past the picture's right
    // edge, where Cairo cuts it off.
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 21; ++column) {
            const double x = -10.3 + column;
            const double y = -4.3 + row * 0.5;
            if (y >= 3.0) continue;
            // The top row starts at 2.7 and would end at 3.2, so it is cut to 3.0, where the wall
            // begins. Tiles whose row and column add up to an even number are the light ones.
            RoomBox(cr, x, y, x + 1.0, std::min(y + 0.5, 3.0), (row + column) % 2 == 0 ? 0xd8d2c4 : 0x4a4640);
        }
    RoomBox(cr, -10.3, 2.9, 10.3, 3.1, 0x2a1c10);
    // Each step starts 0.5 further right and 0.6 higher than the one before and runs on to the
    // right edge, which gives a solid flight: step 0 starts at 5.0 and step 7 at 8.5.
    for (int step = 0; step < 8; ++step)
        RoomBox(cr, 5.0 + step * 0.5, -1.0 + step * 0.6, 10.3, -0.4 + step * 0.6,
                step % 2 == 0 ? 0x5a341b : 0x6e4224);
    // The rug just inside the door, and the door back to the study.
    Colour(cr, 0x2f4f7a);
    RoundedPath(cr, RoomX(-2.0), RoomY(1.0), RoomX(0.0) - RoomX(-2.0), RoomY(-1.0) - RoomY(1.0), 10);
    cairo_fill(cr);
    RoomBox(cr, -5.55, -1.05, -4.45, 1.05, 0x3a200c);
    RoomBox(cr, -5.45, -1.0, -4.55, 0.95, 0x7a3b22);
    Disc(cr, RoomX(-4.7), RoomY(0.0), 4, 0xc9a227);
    // A chandelier's glow.
    Disc(cr, RoomX(0.0), RoomY(6.3), 40, 0xfff3a0, 0.25);
    Disc(cr, RoomX(0.0), RoomY(6.3), 12, 0xf2d35a);
}

// The study's pieces, each on its own picture: the window onto the rainy garden, seen past the
// wall as the camera moves, and the armchair before it.
void PaintStudyWindow(cairo_t* cr, int width, int height) {
    // The whole picture is filled with the frame's colour first and the glass is laid 8 pixels
    // inside it, so what stays uncovered is the frame.
    Box(cr, 0, 0, width, height, 0x2a1c10);
    Box(cr, 8, 8, width - 16, height - 16, 0x4d6a84);
    for (int i = 0; i < 14; ++i) {
        const double x = 14 + i * (width - 28) / 14.0;
        Line(cr, x, 14 + (i % 4) * 14, x - 6, 40 + (i % 4) * 14, 2, 0xc8d8e6);
    }
    // The crossbars follow the rain, so that they stand before it.
    Box(cr, width / 2.0 - 3, 8, 6, height - 16, 0x2a1c10);
    Box(cr, 8, height / 2.0 - 3, width - 16, 6, 0x2a1c10);
}

void PaintArmchair(cairo_t* cr, int width, int height) {
    // What is not painted stays clear, so the scene shows round the chair. Heights are fractions
    // of the picture, while the arms are a fixed 28 pixels wide.
    Colour(cr, 0x6e1e24);
    RoundedPath(cr, 8, 4, width - 16, height * 0.6, 14);
    cairo_fill(cr);
    RoundedPath(cr, 0, height * 0.35, 28, height * 0.5, 10);
    cairo_fill(cr);
    RoundedPath(cr, width - 28, height * 0.35, 28, height * 0.5, 10);
    cairo_fill(cr);
    // The seat starts at 24, 4 pixels under the inner edge of the left arm's 28, and does the same
    // on the right, so no gap opens between them. It follows the arms and covers that overlap.
    Box(cr, 24, height * 0.55, width - 48, height * 0.25, 0x8a2a30);
    Box(cr, 16, height * 0.85, 8, height * 0.15, 0x2a1c10);
    Box(cr, width - 24, height * 0.85, 8, height * 0.15, 0x2a1c10);
}

// The study's long wall: striped paper over a panelled dado, pictures hung along it, and the
// floorboards the detective walks on along the bottom.
void PaintStudyWall(cairo_t* cr, int width, int height) {
    // At the 240 pixels StudyPicture asks for, the floor starts at 196.8 and the dado at 132.
    const double floorTop = height * 0.82;
    const double dadoTop = height * 0.55;
    Box(cr, 0, 0, width, dadoTop, 0x6b4f36);
    for (double x = 0; x < width; x += 20)
        Box(cr, x, 0, 6, dadoTop, 0x7a5c40);
    Box(cr, 0, dadoTop, width, floorTop - dadoTop, 0x4e2c14);
    // The test on x + 60 stops before a panel that would be cut by the right edge. In a wall 1600
    // wide the last one starts at 1530 and ends at 1590.
    for (double x = 10; x + 60 < width; x += 80)
        Box(cr, x, dadoTop + 10, 60, floorTop - dadoTop - 20, 0x5d361a);
    // The rail is laid over the line where paper and dado meet, 4 pixels to either side.
    Box(cr, 0, dadoTop - 4, width, 8, 0x3a200c);
    Box(cr, 0, floorTop, width, height - floorTop, 0x6b4a2b);
    for (double y = floorTop + 12; y < height; y += 12)
        Box(cr, 0, y, width, 2, 0x553a21);
    Box(cr, 0, floorTop - 6, width, 6, 0x2a1c10);
    // Framed pictures, one every ten units of wall.
    const unsigned paintings[] = {0x5d7a94, 0x7d2430, 0x2f6b3a, 0xb08d3c};
    for (int i = 0; i < 4; ++i) {
        // In a wall of 1600 pixels the frames start at 192, 592, 992 and 1392. The loop's count
        // has to stay equal to the number of colours in the list above.
        const double x = width * (0.12 + i * 0.25);
        Box(cr, x, height * 0.12, 90, 70, 0xc9a227);
        Box(cr, x + 6, height * 0.12 + 6, 78, 58, paintings[i]);
    }
}

// The workshop on a plane behind its furniture: a brick wall with a shelf and a lamp, and the
// boards of the floor below the line where it meets the wall.
void PaintWorkshopBackdrop(cairo_t* cr, int width, int height, double floorLine) {
    // The floor line is in pixels from the top, 300 as WorkshopPicture passes it.
    Box(cr, 0, 0, width, floorLine, 0x7a3b2a);
    for (int row = 0; row * 16 < floorLine; ++row) {
        Box(cr, 0, row * 16.0, width, 2, 0x5a2a1e);
        // Odd courses are shifted by 20, half of a 40 pixel brick, so that the upright joints do
        // not line up.
        for (double x = (row % 2) * 20.0; x < width; x += 40)
            Box(cr, x, row * 16.0, 2, 16, 0x5a2a1e);
    }
    // The floor has to follow the bricks: with the line at 300 the last course starts at 288 and
    // its joints run to 304, and the floor covers what sticks out below.
    Box(cr, 0, floorLine, width, height - floorLine, 0x5d4a36);
    for (double y = floorLine + 20; y < height; y += 24)
        Box(cr, 0, y, width, 3, 0x4a3a2a);
    Box(cr, 0, floorLine - 8, width, 10, 0x2a1c10);
    // A shelf of tools on the right, a lamp hanging over the safe.
    Box(cr, width * 0.68, floorLine * 0.6, width * 0.2, 8, 0x3a200c);
    // The tools' tops are set back by their own height, 40 here and 26 for the next, so that both
    // rest on the shelf.
    Box(cr, width * 0.70, floorLine * 0.6 - 40, 14, 40, 0x8a8a8a);
    Box(cr, width * 0.75, floorLine * 0.6 - 26, 40, 26, 0x2f6b3a);
    Line(cr, width * 0.82, floorLine * 0.6 - 4, width * 0.85, floorLine * 0.6 - 50, 5, 0x5a3418);
    Line(cr, width * 0.5, 0, width * 0.5, floorLine * 0.5, 2, 0x1a1a1a);
    Disc(cr, width * 0.5, floorLine * 0.5 + 10, 60, 0xfff3a0, 0.2);
    Disc(cr, width * 0.5, floorLine * 0.5 + 10, 12, 0xf2d35a);
}

void PaintWorkshopPiece(cairo_t* cr, std::string_view name, int width, int height) {
    // Sizes follow from the picture handed in, which WorkshopPicture chooses from the same names.
    // Adding a piece takes a branch here and an entry in its table; a name without a branch is
    // painted as the crate at the end.
    if (name == "desk") {
        Box(cr, 0, 0, width, 8, 0x7a4a26);
        Box(cr, 4, 8, width - 8, height - 8, 0x4e2c14);
        Box(cr, 8, height * 0.35, width - 16, height * 0.5, 0x1c120a);
    } else if (name == "drawer") {
        Box(cr, 0, 0, width, height, 0x6e4224);
        Box(cr, 3, 3, width - 6, height - 6, 0x7a4a26);
        Box(cr, width / 2.0 - 8, height / 2.0 - 2, 16, 4, 0xc9a227);
    } else if (name == "safe") {
        RoundedPath(cr, 0, 0, width, height, 8);
        Colour(cr, 0x3a4a44);
        cairo_fill(cr);
        RoundedPath(cr, 8, 8, width - 16, height - 16, 6);
        Colour(cr, 0x4e605a);
        cairo_fill(cr);
        // The mark the dial's numbers are read against, above the dial's centre.
        Box(cr, width / 2.0 - 2, 10, 4, 10, 0xd93a2b);
        Box(cr, width - 24, height * 0.55, 10, 30, 0xb08d3c);
    } else if (name == "dial") {
        Disc(cr, width / 2.0, height / 2.0, width / 2.0, 0x1a1a1a);
        Disc(cr, width / 2.0, height / 2.0, width / 2.0 - 3, 0xb8b8b0);
        for (int number = 0; number < 10; ++number) {
            // Minus a quarter turn points up, and as y runs down a growing angle goes clockwise.
            // Number 0 is thus at the top under the safe's mark, and 1 is 36 degrees clockwise
            // from it.
            const double angle = -pi / 2 + number * 2 * pi / 10;
            // On a dial 48 pixels wide the ticks run from radius 20 in to 12, clear of the rim and
            // of the knob's 9.6.
            const double r = width / 2.0 - 4;
            Line(cr, width / 2.0 + std::cos(angle) * r, height / 2.0 + std::sin(angle) * r,
                 width / 2.0 + std::cos(angle) * (r - 8), height / 2.0 + std::sin(angle) * (r - 8), 2,
                 number == 0 ? 0xd93a2b : 0x1a1a1a);
        }
        Disc(cr, width / 2.0, height / 2.0, width / 5.0, 0x5a5a5a);
    } else {
        Box(cr, 0, 0, width, height, 0x8a6a3a);
        Box(cr, 2, 2, width - 4, height - 4, 0xb08d5a);
        Line(cr, 2, 2, width - 2, height - 2, 2, 0x6e4224);
        Line(cr, width - 2, 2, 2, height - 2, 2, 0x6e4224);
    }
}

struct Look {
    unsigned coat, trousers, hat;
    bool helmet;
    // The detective's mouth is a picture of its own, which his lip sync changes.
    bool paintedMouth;
};

// Spawned copies carry a suffix to their name.
Look LookOf(const std::string& who) {
    // Prefixes are compared, so "Constable" followed by anything still gets the helmet. A name
    // that matches neither line gets the detective's clothes and no painted mouth.
    if (who.starts_with("Assistant")) return {0x3f7a4a, 0x2a2a2a, 0x7a4a26, false, true};
    if (who.starts_with("Constable")) return {0x1d2a52, 0x141a33, 0x141a33, true, true};
    return {0x8a6a3a, 0x3a3026, 0x4a3a26, false, false};
}

// Shared by the separate mouth pictures and the mouths painted on characters, so that the two look
// alike.
constexpr unsigned lips = 0x5a1a1a;

// A mouth on a 10 by 8 square, centred where a character's mouth goes: 0 closed, 1 open wide,
// 2 rounded, 3 pressed shut.
void PaintMouth(cairo_t* cr, int frame) {
    switch (frame) {
    case 1:
        // A unit circle is stretched into an ellipse 7 wide and 6 high. The path keeps the shape
        // it had when it was built, so the scale can be undone before the fill; the restore also
        // keeps the scale off the teeth painted next.
        cairo_save(cr);
        cairo_translate(cr, 5, 4);
        cairo_scale(cr, 3.5, 3.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
        cairo_restore(cr);
        Colour(cr, lips);
        cairo_fill(cr);
        Box(cr, 3, 1.5, 4, 1, 0xf2f2ea);
        break;
    case 2:
        Disc(cr, 5, 4, 2.6, lips);
        Disc(cr, 5, 4, 1.2, 0x2a0a0a);
        break;
    case 3:
        Line(cr, 2, 4, 8, 4, 2.2, 0x7a3a3a);
        break;
    // Frame 0 and any number without a case of its own come here and show the mouth closed.
    default:
        Line(cr, 2, 4, 8, 4, 1.5, lips);
        break;
    }
}

// A character 40 by 92 pixels, feet at the bottom; `facing` is 'D', 'U', 'L' or 'R'.
void PaintCharacter(cairo_t* cr, const Look& look, char facing, std::string_view clip, int frame) {
    const bool moving = clip == "walk" || clip == "run";
    // Two frames make the step: frame 0 has a positive stride and any other a negative one.
    // Walking at frame 0 puts the feet at x = 11 and 29, and at frame 1 they have crossed to 21
    // and 19. For clips other than walk and run the stride is zero.
    const double stride = !moving ? 0.0 : (clip == "run" ? 8.0 : 5.0) * (frame == 0 ? 1.0 : -1.0);
    // Legs, then the coat over them, the arms and the head.
    Line(cr, 16, 60, 16 - stride, 90, 7, look.trousers);
    Line(cr, 24, 60, 24 + stride, 90, 7, look.trousers);
    Disc(cr, 16 - stride, 90, 3.5, 0x151515);
    Disc(cr, 24 + stride, 90, 3.5, 0x151515);
    // The coat covers the tops of the legs, so it follows them.
    FillPolygon(cr, {{10, 30}, {30, 30}, {34, 70}, {6, 70}}, look.coat);
    // Arms move against the legs on their own side: as the left foot goes 5 to the left, the left
    // hand goes 4 to the right.
    const double swing = moving ? stride * 0.8 : 0.0;
    Line(cr, 10, 34, 7 + swing, 60, 5, look.coat);
    Line(cr, 30, 34, 33 - swing, 60, 5, look.coat);
    Disc(cr, 20, 20, 10, 0xe8c3a0);
    if (look.helmet) {
        Colour(cr, look.hat);
        // With y down, half a turn to a full turn is the upper half of the circle. The fill closes
        // it along the straight edge, where the brim is then laid.
        cairo_arc(cr, 20, 14, 11, pi, 2 * pi);
        cairo_fill(cr);
        Box(cr, 9, 12, 22, 3, look.hat);
        Disc(cr, 20, 4, 2.5, 0xc9c9c9);
    } else {
        Box(cr, 7, 10, 26, 3, look.hat);
        Box(cr, 11, 2, 18, 9, look.hat);
    }
    if (facing == 'U') {
        // Seen from behind, the lower part of the head is covered in the hat's colour, and the
        // return leaves out eyes, nose and mouth.
        Box(cr, 11, 14, 18, 10, look.hat);
        return;
    }
    const double offset = facing == 'L' ? -4.0 : facing == 'R' ? 4.0 : 0.0;
    if (facing == 'D') {
        Disc(cr, 16, 19, 1.6, 0x1a1a1a);
        Disc(cr, 24, 19, 1.6, 0x1a1a1a);
    } else {
        Disc(cr, 20 + offset, 19, 1.6, 0x1a1a1a);
        // The nose sits 9.6 pixels from the middle of a head with radius 10, so it sticks out past
        // the outline on the side faced.
        Disc(cr, 20 + offset * 2.4, 22, 2, 0xd9a888);
    }
    // The detective stops here. His mouth comes from MouthPicture instead, and one painted here
    // would show beneath it.
    if (!look.paintedMouth) return;
    // The mouth opens on frame 1 of the talk clip; on other frames and clips it is a plain line.
    const bool open = clip == "talk" && frame == 1;
    if (open)
        Disc(cr, 20 + offset, 26, 2.2, lips);
    else
        Line(cr, 17 + offset, 26, 23 + offset, 26, 1.5, lips);
}

// A cursor or prompt on a 32-pixel square; the pointer's tip is its top-left corner.
void PaintCursor(cairo_t* cr, std::string_view name) {
    if (name == "Pointer") {
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, 2, 26);
        cairo_line_to(cr, 9, 20);
        cairo_line_to(cr, 14, 30);
        cairo_line_to(cr, 18, 28);
        cairo_line_to(cr, 13, 18);
        cairo_line_to(cr, 22, 18);
        cairo_close_path(cr);
        FillAndOutline(cr, 0xffffff, 0x000000, 1.5);
    } else if (name == "Magnifier") {
        Disc(cr, 13, 13, 9, 0xbfe3f0, 0.5);
        Colour(cr, 0xffffff);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, 13, 13, 9, 0, 2 * pi);
        cairo_stroke(cr);
        Line(cr, 20, 20, 29, 29, 5, 0xffffff);
    } else if (name == "ArrowUp" || name == "ArrowDown") {
        const bool up = name == "ArrowUp";
        // The two arrows are mirror images about the middle row, 16: the tip is at 3 or 29 and the
        // base at 26 or 6.
        cairo_move_to(cr, 16, up ? 3 : 29);
        cairo_line_to(cr, 29, up ? 26 : 6);
        cairo_line_to(cr, 3, up ? 26 : 6);
        cairo_close_path(cr);
        FillAndOutline(cr, 0xf2d35a, 0x3a2a00, 2);
    } else {
        // Any other name gets a plain white dot.
        Disc(cr, 16, 16, 6, 0xffffff);
    }
}

// Text centred on a point, in a bold face.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size, unsigned rgb) {
    Ostra::FrameComposer::ReleaseFontCachesAtExit();
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    Colour(cr, rgb);
    // The bearings lead from the pen's start to the ink's corner, so taking them away centres the
    // ink itself and not the line of type. If the ink is 13 high with a bearing of -13, a centre
    // at y = 20 puts the baseline at 20 + 13 - 6.5 = 26.5.
    cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, text.c_str());
}

// Ten corners, 36 degrees apart and starting at the top, alternate between the outer and the inner
// radius. The path is left for the caller to fill and outline, and any older path is dropped
// first.
void Star(cairo_t* cr, double x, double y, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double angle = -pi / 2 + i * pi / 5;
        cairo_line_to(cr, x + r * std::cos(angle), y + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

// The tile puzzle's picture, 300 pixels square: a cabin in the woods under the moon, each tile's
// number in a badge at its top-left corner.
void PaintTilePicture(cairo_t* cr) {
    // Six bands of 30 pixels end at 180, where the ground starts. A band adds 6, 8 and 4 to red,
    // green and blue; at band 5 that makes 0x3a525e, so no channel spills into the next.
    for (int band = 0; band < 6; ++band)
        Box(cr, 0, band * 30, 300, 30, 0x1c2a4a + static_cast<unsigned>(band) * 0x060804);
    Disc(cr, 232, 58, 30, 0xf2eccf);
    // A disc in a sky colour, set off to the upper right, bites into the moon and leaves a
    // crescent.
    Disc(cr, 246, 50, 26, 0x263658);
    Box(cr, 0, 180, 300, 120, 0x2f5a34);
    // The trees go in before the cabin, which hides the parts behind it.
    for (int tree = 0; tree < 5; ++tree) {
        const double x = 20 + tree * 62;
        FillPolygon(cr, {{x, 120.0 + (tree % 2) * 20}, {x + 26, 200}, {x - 26, 200}}, 0x1f3f24);
        Box(cr, x - 4, 200, 8, 16, 0x4e2c14);
    }
    // The cabin, its roof, door and lit window.
    Box(cr, 92, 150, 120, 100, 0x7a4a26);
    for (int log = 0; log < 5; ++log)
        Box(cr, 92, 156 + log * 20, 120, 3, 0x5d361a);
    FillPolygon(cr, {{80, 154}, {152, 100}, {224, 154}}, 0x8c1c13);
    Box(cr, 140, 196, 26, 54, 0x3a200c);
    Box(cr, 104, 176, 26, 24, 0xf2d35a);
    Box(cr, 178, 176, 26, 24, 0xf2d35a);
    FillPolygon(cr, {{146, 250}, {160, 250}, {200, 300}, {120, 300}}, 0xb08d5a);
    // Each tile's edge and number.
    for (int tile = 0; tile < 9; ++tile) {
        // Tile 5 lies in column 2 of row 1, at (200, 100), and wears the number 6. TilePictures
        // cuts the picture in the same order, so number and place agree.
        const double x = (tile % 3) * 100.0;
        const double y = (tile / 3) * 100.0;
        Colour(cr, 0x000000, 0.6);
        cairo_set_line_width(cr, 4);
        // The frame is set in by 2 and stroked 4 wide, so it fills the tile's outer 4 pixels and
        // never crosses into the neighbour's sprite.
        cairo_rectangle(cr, x + 2, y + 2, 96, 96);
        cairo_stroke(cr);
        Disc(cr, x + 20, y + 20, 14, 0xefe3c4);
        CentredText(cr, std::to_string(tile + 1), x + 20, y + 20, 18, 0x2a1c10);
    }
}

// The ball kit's and the tile puzzle's pieces, each on a picture of its own.
void PaintPuzzlePiece(cairo_t* cr, std::string_view name, int width, int height) {
    // Kept as doubles so that fractions such as w / 2 and w / 5 are not cut to whole numbers.
    const double w = width;
    const double h = height;
    if (name == "tray") {
        RoundedPath(cr, 0, 0, w, h, 12);
        Colour(cr, 0x4e2c14);
        cairo_fill(cr);
        Box(cr, 16, 16, w - 32, h - 32, 0x1c1410);
    } else if (name == "block") {
        RoundedPath(cr, 4, 4, w - 8, h - 8, 14);
        FillAndOutline(cr, 0x3a5a8c, 0x9fb8dc, 3);
        // A clockwise turn round the block's four tiles.
        Colour(cr, 0xefe3c4);
        cairo_set_line_width(cr, 7);
        // The arc runs clockwise from -162 to 72 degrees, 234 in all, and the arrowhead goes at
        // the end reached last.
        cairo_arc(cr, w / 2, h / 2, w * 0.3, -pi * 0.9, pi * 0.4);
        cairo_stroke(cr);
        const double tipX = w / 2 + w * 0.3 * std::cos(pi * 0.4);
        const double tipY = h / 2 + h * 0.3 * std::sin(pi * 0.4);
        // The head is placed from the arc's end with offsets in pixels, so it does not grow with
        // the picture; the numbers suit the block's 100 pixels.
        cairo_move_to(cr, tipX - 12, tipY + 6);
        cairo_line_to(cr, tipX + 10, tipY - 10);
        cairo_line_to(cr, tipX + 8, tipY + 16);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "ball") {
        Disc(cr, w / 2, h / 2, w / 2 - 1, 0xc0392b);
        Disc(cr, w * 0.38, h * 0.36, w * 0.14, 0xf5b7b1);
    } else if (name == "floor" || name == "wall") {
        Box(cr, 0, 0, w, h, 0x8a5a2b);
        for (double x = 0; x < w; x += 50)
            Box(cr, x, 0, 3, h, 0x5d3a1a);
        for (double y = 0; y < h; y += 50)
            Box(cr, 0, y, w, 3, 0x5d3a1a);
        // A lighter strip along the top edge, laid over the planks' lines.
        Box(cr, 0, 0, w, 5, 0xb07a43);
    } else if (name == "goal") {
        Disc(cr, w / 2, h / 2, w / 2 - 2, 0x1e6b3a);
        Disc(cr, w / 2, h / 2, w / 2 - 14, 0x0d2a18);
        Box(cr, w / 2 - 3, 6, 6, h / 2, 0xefe3c4);
        // The flag starts at the pole's right edge, 3 pixels from the middle.
        FillPolygon(cr, {{w / 2 + 3, 6}, {w / 2 + 40, 20}, {w / 2 + 3, 34}}, 0xf2d35a);
    } else if (name == "backdrop") {
        // The extra pixel lets a band reach under the next, which closes the seam when h / 10 is
        // not whole. The colour steps stay within their channels: band 9 adds 0x2d1b12 and gives
        // 0x8aaad6.
        for (int band = 0; band < 10; ++band)
            Box(cr, 0, band * h / 10, w, h / 10 + 1, 0x5d8fc4 + static_cast<unsigned>(band) * 0x050302);
        Colour(cr, 0x4f8a4a);
        cairo_move_to(cr, 0, h * 0.75);
        // Each hill starts and ends at 0.75 of the height. Its control points are at 0.62, but a
        // curve does not reach them, and the crests lie at about 0.65.
        for (int hill = 0; hill <= 8; ++hill)
            cairo_curve_to(cr, w * (hill + 0.3) / 8, h * 0.62, w * (hill + 0.7) / 8, h * 0.62,
                           w * (hill + 1) / 8, h * 0.75);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "wheel") {
        // A ring to turn, open in the middle so that the tray shows through.
        Colour(cr, 0x2a2a2a, 0.85);
        cairo_set_line_width(cr, 34);
        // In the 400 pixel picture the ring's middle is at radius 180, and the stroke of 34 covers
        // 163 to 197.
        cairo_arc(cr, w / 2, h / 2, w / 2 - 20, 0, 2 * pi);
        cairo_stroke(cr);
        Colour(cr, 0xc9a227, 0.9);
        cairo_set_line_width(cr, 6);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 20, 0, 2 * pi);
        cairo_stroke(cr);
        for (int spoke = 0; spoke < 3; ++spoke) {
            // The first spoke points straight down and the others follow at thirds of a turn. They
            // run from the hub's radius, 40, to 164, where the ring begins.
            const double angle = pi / 2 + spoke * 2 * pi / 3;
            Line(cr, w / 2 + 40 * std::cos(angle), h / 2 + 40 * std::sin(angle),
                 w / 2 + (w / 2 - 36) * std::cos(angle), h / 2 + (h / 2 - 36) * std::sin(angle), 10, 0x2a2a2a,
                 0.6);
        }
        Disc(cr, w / 2, h / 2, 40, 0x2a2a2a, 0.6);
    } else if (name == "star") {
        Star(cr, w / 2, h / 2 + 2, w / 2 - 2, w / 5);
        FillAndOutline(cr, 0xf5c518, 0x8a6a00, 3);
    } else if (name == "glow") {
        Disc(cr, w / 2, h / 2, w / 2, 0xfff3a0, 0.35);
    } else if (name == "panel") {
        RoundedPath(cr, 2, 2, w - 4, h - 4, 28);
        FillAndOutline(cr, 0x1f2f4a, 0xc9a227, 6, 0.95);
    } else if (name == "lock") {
        Colour(cr, 0xefe3c4);
        cairo_set_line_width(cr, 8);
        // The shackle is the upper half of a circle whose ends rest on the line where the lock's
        // body starts; the body is painted after it and covers them.
        cairo_arc(cr, w / 2, h * 0.42, w * 0.22, pi, 2 * pi);
        cairo_stroke(cr);
        RoundedPath(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.48, 6);
        cairo_fill(cr);
        Disc(cr, w / 2, h * 0.62, 6, 0x2a2a2a);
    } else if (name == "pause") {
        Disc(cr, w / 2, h / 2, w / 2 - 2, 0x1f2f4a, 0.9);
        Box(cr, w * 0.32, h * 0.28, w * 0.12, h * 0.44, 0xefe3c4);
        Box(cr, w * 0.56, h * 0.28, w * 0.12, h * 0.44, 0xefe3c4);
    } else if (name == "soundoff") {
        FillPolygon(cr,
                    {{w * 0.15, h * 0.38},
                     {w * 0.35, h * 0.38},
                     {w * 0.55, h * 0.18},
                     {w * 0.55, h * 0.82},
                     {w * 0.35, h * 0.62},
                     {w * 0.15, h * 0.62}},
                    0xefe3c4);
        Line(cr, w * 0.65, h * 0.35, w * 0.9, h * 0.65, 5, 0xc0392b);
        Line(cr, w * 0.65, h * 0.65, w * 0.9, h * 0.35, 5, 0xc0392b);
    } else {
        // A button's face: "button" and "levelbutton".
        RoundedPath(cr, 3, 3, w - 6, h - 6, std::min(w, h) / 5);
        // A name without a branch above ends here as well and gets the blue face. The corner
        // radius is a fifth of the shorter side, 24 for the 300 by 120 button.
        FillAndOutline(cr, name == "button" ? 0x2e8b57 : 0x3a5a8c, 0xefe3c4, 4);
    }
}

} // namespace

std::shared_ptr<Ostra::Texture2D> ItemPicture(std::string_view label) {
    // The lambda holds a view of the label and not a copy. That is enough because Painted runs it
    // before returning; a painter kept for later would need its own string.
    return Painted(std::string(label), 64, 64, [label](cairo_t* cr) { PaintItem(cr, label); });
}

std::shared_ptr<Ostra::Texture2D> EmptySlotPicture() {
    return Painted("EmptySlot", 64, 64, [](cairo_t* cr) {
        RoundedPath(cr, 4, 4, 56, 56, 8);
        Colour(cr, 0x000000, 0.35);
        cairo_fill(cr);
    });
}

std::shared_ptr<Ostra::Texture2D> ButtonPicture() {
    return Painted("Button", 96, 32, [](cairo_t* cr) {
        RoundedPath(cr, 1, 1, 94, 30, 8);
        FillAndOutline(cr, 0x3a5a8c, 0x9fb8dc, 2);
    });
}

std::shared_ptr<Ostra::Texture2D> SliderTrackPicture() {
    return Painted("SliderTrack", 152, 12, [](cairo_t* cr) {
        // The left half stays clear for the slider's label. The half-pixel offsets put the one
        // pixel outline on whole pixels, so it stays sharp. At 152 by 12 the picture has the
        // proportions of the options menu's 760 by 60 slider.
        cairo_rectangle(cr, 76.5, 0.5, 75, 11);
        FillAndOutline(cr, 0x202430, 0x9fb8dc, 1);
    });
}

std::shared_ptr<Ostra::Texture2D> TextBoxPicture() {
    return Painted("TextBox", 100, 12, [](cairo_t* cr) {
        // The 100 by 12 picture is a fifth of the 500 by 60 text box in the options menu, so the
        // outline scales evenly.
        cairo_rectangle(cr, 0.5, 0.5, 99, 11);
        FillAndOutline(cr, 0x14141e, 0xc8c8d8, 1);
    });
}

std::shared_ptr<Ostra::Texture2D> CursorPicture(std::string_view name) {
    return Painted(std::string(name), 32, 32, [name](cairo_t* cr) { PaintCursor(cr, name); });
}

std::shared_ptr<Ostra::Sprite> SampleRoomPicture() {
    const int width = static_cast<int>(roomWidth * roomPixelsPerUnit);
    const int height = static_cast<int>(roomHeight * roomPixelsPerUnit);
    // The pivot is the picture's centre, which RoomX and RoomY take to be (0, 1.5). The sprite has
    // to stand there for the painted places to agree with the scene's coordinates.
    return Ostra::Sprite::Create(
        Painted("SampleRoom", width, height, PaintRoom),
        Ostra::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f},
        static_cast<float>(roomPixelsPerUnit));
}

std::shared_ptr<Ostra::Sprite> FrontHallPicture() {
    const int width = static_cast<int>(roomWidth * roomPixelsPerUnit);
    const int height = static_cast<int>(roomHeight * roomPixelsPerUnit);
    return Ostra::Sprite::Create(
        Painted("FrontHall", width, height, PaintFrontHall),
        Ostra::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f},
        static_cast<float>(roomPixelsPerUnit));
}

std::shared_ptr<Ostra::Texture2D> StudyPicture(std::string_view name) {
    constexpr int width = 160;
    constexpr int height = 120;
    // The wall is ten times as wide and twice as high as the other pieces, 1600 by 240.
    if (name == "wall")
        return Painted("wall", width * 10, height * 2,
                       [](cairo_t* cr) { PaintStudyWall(cr, width * 10, height * 2); });
    return Painted(std::string(name), width, height, [name](cairo_t* cr) {
        // Any name but "wall" and "window" gets the armchair.
        if (name == "window")
            PaintStudyWindow(cr, width, height);
        else
            PaintArmchair(cr, width, height);
    });
}

std::shared_ptr<Ostra::Sprite> WorkshopPicture(std::string_view name) {
    struct Piece {
        std::string_view name;
        float width, height;
    };
    // Each piece's size in units; the floor meets the wall 6.5 units up the backdrop.
    static constexpr Piece pieces[] = {{"backdrop", 26.0f, 14.0f}, {"desk", 2.2f, 1.1f},
                                       {"drawer", 1.2f, 0.4f},     {"safe", 2.2f, 2.6f},
                                       {"dial", 1.2f, 1.2f},       {"box", 0.5f, 0.5f}};
    // The last entry is the fallback for a name not in the table, so the box has to stay last.
    // PaintWorkshopPiece falls back to the crate in the same way, which keeps size and picture
    // matched.
    const Piece* piece = &pieces[std::size(pieces) - 1];
    for (const Piece& p : pieces)
        if (p.name == name) piece = &p;
    constexpr float pixelsPerUnit = 40.0f;
    // Sizes such as 2.2 have no exact float, so the product is rounded; cutting it could lose a
    // pixel. The desk comes to 88 by 44.
    const int width = static_cast<int>(std::lround(piece->width * pixelsPerUnit));
    const int height = static_cast<int>(std::lround(piece->height * pixelsPerUnit));
    const bool backdrop = name == "backdrop";
    auto texture = Painted("Workshop_" + std::string(name), width, height, [&](cairo_t* cr) {
        // The painter wants the floor line from the top, so the 6.5 units are taken from the
        // height: (14 - 6.5) * 40 = 300 pixels.
        if (backdrop)
            PaintWorkshopBackdrop(cr, width, height, (piece->height - 6.5) * pixelsPerUnit);
        else
            PaintWorkshopPiece(cr, name, width, height);
    });
    return Ostra::Sprite::Create(
        texture, Ostra::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f},
        pixelsPerUnit);
}

std::shared_ptr<Ostra::Sprite> MouthPicture(int frame) {
    auto texture =
        Painted("Mouth_" + std::to_string(frame), 10, 8, [frame](cairo_t* cr) { PaintMouth(cr, frame); });
    // Uses the same 40 pixels to a unit as CharacterPicture, so the mouth is in scale with the
    // face, at 0.25 by 0.2 units.
    return Ostra::Sprite::Create(texture, Ostra::Rect(0.0f, 0.0f, 10.0f, 8.0f), {0.5f, 0.5f}, 40.0f);
}

std::shared_ptr<Ostra::Sprite> CharacterPicture(const std::string& who, std::string_view state, int frame) {
    // "walk_L": the clip, then the direction faced.
    const auto underscore = state.find('_');
    // Without an underscore the position is npos, and substr then returns the whole state. "idle"
    // thus gives the clip "idle" facing 'D', as does "idle_" with nothing after the underscore.
    const std::string_view clip = state.substr(0, underscore);
    const char facing =
        underscore != std::string_view::npos && underscore + 1 < state.size() ? state[underscore + 1] : 'D';
    const Look look = LookOf(who);
    auto texture = Painted(who + "_" + std::string(state) + "_" + std::to_string(frame), 40, 92,
                           [&](cairo_t* cr) { PaintCharacter(cr, look, facing, clip, frame); });
    // The pivot is the middle of the bottom edge, so the sprite's position is where the feet
    // stand. The figure is 92 / 40 = 2.3 units tall.
    return Ostra::Sprite::Create(texture, Ostra::Rect(0.0f, 0.0f, 40.0f, 92.0f), {0.5f, 0.0f}, 40.0f);
}

std::vector<std::shared_ptr<Ostra::Sprite>> TilePictures() {
    constexpr int tile = 100;
    // Painted once and shared by all nine sprites, each of which shows its own square of it.
    const auto texture = Painted("TilePuzzle", 3 * tile, 3 * tile, PaintTilePicture);
    std::vector<std::shared_ptr<Ostra::Sprite>> tiles;
    for (int home = 1; home <= 9; ++home) {
        // Rows of the texture run from the bottom; tile 1 is the picture's top left.
        const float x = static_cast<float>(((home - 1) % 3) * tile);
        // Tile 1 is cut at (0, 200), tile 6 at (200, 100) and tile 9 at (200, 0).
        const float y = static_cast<float>((2 - (home - 1) / 3) * tile);
        // At 100 pixels to a unit a tile is one unit square. The tile numbered home ends up at
        // index home - 1.
        tiles.push_back(Ostra::Sprite::Create(texture, Ostra::Rect(x, y, tile, tile), {0.5f, 0.5f}, tile));
    }
    return tiles;
}

std::shared_ptr<Ostra::Sprite> PuzzlePicture(std::string_view name) {
    struct Piece {
        std::string_view name;
        int width, height;
    };
    // In pixels, a hundred to a unit where the piece stands in the world.
    static constexpr Piece pieces[] = {
        {"tray", 340, 340}, {"block", 100, 100},  {"ball", 60, 60},         {"floor", 1000, 40},
        {"wall", 40, 440},  {"goal", 120, 120},   {"backdrop", 1780, 1000}, {"wheel", 400, 400},
        {"star", 80, 80},   {"glow", 100, 100},   {"panel", 800, 500},      {"lock", 80, 80},
        {"pause", 80, 80},  {"soundoff", 60, 60}, {"button", 300, 120},     {"levelbutton", 200, 200}};
    // An unknown name takes the last entry, the level button, whose face is also what
    // PaintPuzzlePiece paints when no branch matches. Keep that entry last.
    const Piece* piece = &pieces[std::size(pieces) - 1];
    for (const Piece& p : pieces)
        if (p.name == name) piece = &p;
    auto texture = Painted("Puzzle_" + std::string(name), piece->width, piece->height,
                           [&](cairo_t* cr) { PaintPuzzlePiece(cr, name, piece->width, piece->height); });
    // The ball, for example, is 60 pixels and so 0.6 units across, turning about its centre.
    return Ostra::Sprite::Create(
        texture, Ostra::Rect(0.0f, 0.0f, static_cast<float>(piece->width), static_cast<float>(piece->height)),
        {0.5f, 0.5f}, 100.0f);
}

} // namespace Samples
