/*
 * Keeps the screen's pixels and puts off drawing the frame until they are needed. After the late
 * update the buffer is sized, filled and marked as not composed. The first pixel read or write
 * then goes through EnsureComposed, which draws the picture once and sets the mark.
 */
#include "platform/Framebuffer.h"

#include "platform/Camera.h"
#include "platform/FrameComposer.h"
#include "platform/Screen.h"

#include <string>

namespace Ostra {

FramebufferModule::FramebufferModule() {
    Refresh();
}

void FramebufferModule::AfterLateUpdate() {
    Refresh();
    composed = false;
}

void FramebufferModule::Refresh() {
    if (pixels.width() != Screen::width() || pixels.height() != Screen::height())
        pixels.Resize(Screen::width(), Screen::height());
    const Camera* camera = Camera::main();
    pixels.Fill(Color32(camera != nullptr ? camera->backgroundColor() : clearColor));
}

void FramebufferModule::EnsureComposed() {
    if (composed) return;
    // Set before composing, so a pixel read made during the drawing returns at the check above
    // instead of starting again.
    composed = true;
    const Camera* camera = Camera::main();
    FrameComposer::Compose(pixels, camera != nullptr ? camera->backgroundColor() : clearColor);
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

Color Framebuffer::clearColor() {
    return Module().clearColor;
}
void Framebuffer::SetClearColor(Color color) {
    Module().clearColor = color;
}
void Framebuffer::Clear() {
    Module().Refresh();
    // Marks the plain fill as the finished picture, so a following read does not draw the frame
    // over it.
    Module().composed = true;
}

Color Framebuffer::GetPixel(int x, int y) {
    Module().EnsureComposed();
    const PixelBuffer& p = Module().pixels;
    return p.Contains(x, y) ? Color(p.Get(x, y)) : Color::clear();
}

void Framebuffer::SetPixel(int x, int y, Color color) {
    // Composing first keeps the written pixel, which a later composition would paint over.
    Module().EnsureComposed();
    PixelBuffer& p = Module().pixels;
    if (p.Contains(x, y)) p.Set(x, y, Color32(color));
}

const PixelBuffer& Framebuffer::pixels() {
    Module().EnsureComposed();
    return Module().pixels;
}

bool Framebuffer::WritePng(const std::string& path) {
    return FrameComposer::WritePng(pixels(), path);
}

} // namespace Ostra
