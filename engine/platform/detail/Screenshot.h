// Screenshot: reads back what the renderer drew into the current framebuffer (call it
// after the frame's render and before presenting) and writes it as a PNG. Pixels are
// kept bottom row first, like the pointer's coordinates, so At(x, y) and a pointer
// position name the same pixel.
#pragma once

#include "engine/core/Result.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zr
{
struct ScreenshotPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // bottom row first

    glm::u8vec4 At(int x, int y) const;
};

class Screenshot
{
public:
    // Needs the window's GL context current.
    static ScreenshotPixels Capture(glm::ivec2 size);
    // Fails, saying why, when the file cannot be written.
    static Status WritePng(const std::string& path, const ScreenshotPixels& pixels);
};
} // namespace zr
