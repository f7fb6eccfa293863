/*
 * Copies the current framebuffer into memory and writes such a copy to a PNG file. A size with a
 * zero or negative side gives an empty copy without any GL call, and WritePng refuses it.
 */
#include "engine/platform/detail/Screenshot.h"

#include "engine/core/Assert.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace zr
{
glm::u8vec4 ScreenshotPixels::At(int x, int y) const
{
    ZR_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel outside the screenshot");
    // Widening to size_t before multiplying keeps large images from overflowing int. With width
    // 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

ScreenshotPixels Screenshot::Capture(glm::ivec2 size)
{
    ScreenshotPixels pixels;
    pixels.width = std::max(size.x, 0);
    pixels.height = std::max(size.y, 0);
    pixels.rgba.resize(size_t(pixels.width) * size_t(pixels.height) * 4);
    if (pixels.rgba.empty())
        return pixels;
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    return pixels;
}

Status Screenshot::WritePng(const std::string& path, const ScreenshotPixels& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return Status::Failure("nothing to write: the screenshot is empty");
    // PNG rows run top first; ours bottom first.
    stbi_flip_vertically_on_write(1);
    int written = stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4);
    // The flip flag is global to stb, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (written == 0)
        return Status::Failure("cannot write the screenshot to \"" + path + "\"");
    return Done{};
}
} // namespace zr
