// Prints the colours of a PNG picture at the given points, so a test can check what a snapped
// frame shows: png-colours <file.png> <x> <y> [<x> <y>...] prints "(x, y) #rrggbb" per point, with
// x and y in pixels from the picture's top left. Exit code 1 when the picture cannot be read or a
// point is outside it, 2 for wrong arguments.

#include <cairo.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

bool ParseInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fputs("usage: png-colours <file.png> <x> <y> [<x> <y>...]\n", stderr);
        return 2;
    }
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
        cairo_image_surface_create_from_png(argv[1]), cairo_surface_destroy);
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "png-colours: cannot read the picture '%s'.\n", argv[1]);
        return 1;
    }
    cairo_surface_flush(picture.get());
    const int width = cairo_image_surface_get_width(picture.get());
    const int height = cairo_image_surface_get_height(picture.get());
    const int stride = cairo_image_surface_get_stride(picture.get());
    const unsigned char* data = cairo_image_surface_get_data(picture.get());
    const cairo_format_t format = cairo_image_surface_get_format(picture.get());
    int status = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        int x = 0;
        int y = 0;
        if (!ParseInt(argv[i], x) || !ParseInt(argv[i + 1], y)) {
            std::fprintf(stderr, "png-colours: the point '%s %s' must be two whole numbers.\n", argv[i],
                         argv[i + 1]);
            return 2;
        }
        if (x < 0 || y < 0 || x >= width || y >= height) {
            std::fprintf(stderr, "png-colours: (%d, %d) is outside the %dx%d picture.\n", x, y, width,
                         height);
            status = 1;
            continue;
        }
        uint32_t p = 0;
        std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                    4);
        // Cairo keeps colours multiplied by their alpha; RGB24 pictures are opaque.
        const unsigned a = format == CAIRO_FORMAT_ARGB32 ? (p >> 24) & 0xff : 0xff;
        const auto un = [a](unsigned v) { return a == 0 ? 0u : (v * 255 + a / 2) / a; };
        std::printf("(%d, %d) #%02x%02x%02x\n", x, y, un((p >> 16) & 0xff), un((p >> 8) & 0xff),
                    un(p & 0xff));
    }
    return status;
}
