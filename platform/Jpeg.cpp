/*
 * Turns bottom-up RGBA images into JPEG bytes and back through libjpeg. Encode and Decode check
 * their input, set up an ErrorManager with Install, and hand the work to Compress or Decompress. A
 * fatal library error jumps back into those two helpers, which destroy the codec state and return
 * false; the public method then logs the stored message. The error state lives on the caller's
 * stack, so calls share nothing.
 */
#include "platform/Jpeg.h"

#include "platform/Debug.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace Ostra {

namespace {

// The library reports fatal errors by calling error_exit, which must not return; it jumps back
// to the call that started the work, which then cleans up and fails.
struct ErrorManager {
    // Must stay the first member: the callbacks get a pointer to this base and cast it back to the
    // whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // An empty string means that no warning has been kept yet.
    char warning[JMSG_LENGTH_MAX];
};

// Formats the text before jumping, because the codec state it is built from is destroyed after the
// jump. The value 1 is what setjmp then returns, which selects the cleanup branch.
void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    // Level -1 is a warning about corrupt data; higher levels are traces. Keep the first warning.
    if (level == -1 && manager->warning[0] == '\0') manager->base.format_message(info, manager->warning);
}

// jpeg_std_error fills in all the default handlers, so the two replacements must come after it.
// Both texts start empty because OnMessage and Decode test the first character of the warning.
void Install(ErrorManager& manager) {
    jpeg_std_error(&manager.base);
    manager.base.error_exit = OnError;
    manager.base.emit_message = OnMessage;
    manager.message[0] = '\0';
    manager.warning[0] = '\0';
}

// The setjmp frames below hold no objects with destructors between setjmp and the library calls,
// so a jump back skips nothing that needs cleaning up.
bool Compress(const ImageRGBA& image, int quality, unsigned char** buffer, unsigned long* size,
              ErrorManager& errors) {
    jpeg_compress_struct info;
    info.err = &errors.base;
    // Set before the codec is created, since creation can already report an error and OnError
    // needs a valid place to jump to.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // The caller passes a null buffer and size 0, which makes the library allocate the output
    // itself and grow it as needed.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality tables, so the quality is set afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    while (info.next_scanline < info.image_height) {
        // JPEG rows run from the top; ours from the bottom.
        size_t row = static_cast<size_t>(image.height) - 1 - info.next_scanline;
        // The library's row type is not const, but compression only reads the row. With a height
        // of 4, scanline 0 takes row 3 and scanline 3 takes row 0.
        JSAMPROW rowPointer = const_cast<JSAMPLE*>(image.pixels.data() + row * stride);
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Fills `problem` only when the size is refused; after a library error it stays empty and the text
// is in errors.message.
bool Decompress(std::span<const uint8_t> bytes, ImageRGBA& image, ErrorManager& errors,
                std::string& problem) {
    jpeg_decompress_struct info;
    info.err = &errors.base;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output colour space, so this choice must follow it and
    // precede the start of decompression.
    info.out_color_space = JCS_EXT_RGBA;
    // Gives the output size before decompression starts, so that the limit is checked before any
    // pixel memory is allocated.
    jpeg_calc_output_dimensions(&info);
    // Multiplied in 64 bits, as 65500 x 65500 would not fit in 32-bit int. The limit is 67108864
    // pixels: 8192 x 8192 is just accepted, 8193 x 8192 is refused.
    int64_t pixels = int64_t{info.output_width} * info.output_height;
    if (pixels <= 0 || pixels > Jpeg::maxPixels) {
        problem = "the image is " + std::to_string(info.output_width) + " x " +
                  std::to_string(info.output_height) + " pixels, more than the decoder accepts";
        jpeg_destroy_decompress(&info);
        return false;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.assign(static_cast<size_t>(pixels) * 4, 0);
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // The library advances output_scanline with the rows it delivers, and the row index is flipped
    // as in Compress.
    while (info.output_scanline < info.output_height) {
        size_t row = static_cast<size_t>(image.height) - 1 - info.output_scanline;
        JSAMPROW rowPointer = image.pixels.data() + row * stride;
        jpeg_read_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

// The pixel count is computed in size_t so that large dimensions do not overflow int. Compress
// relies on this check when it forms row pointers without bounds tests.
std::vector<uint8_t> Jpeg::Encode(const ImageRGBA& image, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Debug::LogError("Jpeg: cannot encode an image of " + std::to_string(image.width) + " x " +
                        std::to_string(image.height) + " pixels with " + std::to_string(image.pixels.size()) +
                        " bytes of pixel data.");
        return {};
    }
    ErrorManager errors;
    Install(errors);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = Compress(image, std::clamp(quality, 1, 100), &buffer, &size, errors);
    std::vector<uint8_t> bytes;
    if (ok) bytes.assign(buffer, buffer + size);
    // The library allocates with malloc, so the buffer is released with free, after its bytes have
    // been copied.
    std::free(buffer);
    if (!ok) Debug::LogError("Jpeg: encoding failed: " + std::string(errors.message) + ".");
    return bytes;
}

// Decodes into a local image and moves it to `out` only at the end, which is what keeps `out`
// unchanged on failure.
bool Jpeg::Decode(std::span<const uint8_t> bytes, ImageRGBA& out) {
    if (bytes.empty()) {
        Debug::LogError("Jpeg: cannot decode empty data.");
        return false;
    }
    ErrorManager errors;
    Install(errors);
    ImageRGBA image;
    std::string problem;
    if (!Decompress(bytes, image, errors, problem)) {
        Debug::LogError("Jpeg: the data is not a readable JPEG image: " +
                        (problem.empty() ? std::string(errors.message) : problem) + ".");
        return false;
    }
    // Damage the library can work around does not fail the call: the image is still returned, with
    // a warning in the log.
    if (errors.warning[0] != '\0')
        Debug::LogWarning("Jpeg: the image data is damaged: " + std::string(errors.warning) + ".");
    out = std::move(image);
    return true;
}

} // namespace Ostra
