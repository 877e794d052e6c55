#include "platform/Framebuffer.h"

#include "platform/Debug.h"

#include <string>

namespace Ostra {

FramebufferModule::FramebufferModule()
    : pixels(Framebuffer::defaultWidth, Framebuffer::defaultHeight, Color32(Color::black())) {}

void FramebufferModule::AfterLateUpdate() {
    pixels.Fill(Color32(clearColor));
}

FramebufferModule& Framebuffer::Module() {
    return Engine::Instance().Module<FramebufferModule>();
}

int Framebuffer::width() {
    return Module().pixels.width();
}
int Framebuffer::height() {
    return Module().pixels.height();
}

void Framebuffer::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Framebuffer size must be positive, got " + std::to_string(width) + " x " +
                        std::to_string(height) + ".");
        return;
    }
    FramebufferModule& m = Module();
    m.pixels.Resize(width, height, Color32(m.clearColor));
}

Color Framebuffer::clearColor() {
    return Module().clearColor;
}
void Framebuffer::SetClearColor(Color color) {
    Module().clearColor = color;
}
void Framebuffer::Clear() {
    Module().AfterLateUpdate();
}

Color Framebuffer::GetPixel(int x, int y) {
    const PixelBuffer& p = Module().pixels;
    return p.Contains(x, y) ? Color(p.Get(x, y)) : Color::clear();
}

void Framebuffer::SetPixel(int x, int y, Color color) {
    PixelBuffer& p = Module().pixels;
    if (p.Contains(x, y)) p.Set(x, y, Color32(color));
}

const PixelBuffer& Framebuffer::pixels() {
    return Module().pixels;
}

} // namespace Ostra
