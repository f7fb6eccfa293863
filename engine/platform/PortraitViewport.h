// PortraitViewport: where the game's picture goes in a window's drawable. The game is
// made for a portrait screen of `kAspectWidth` : `kAspectHeight`; on a wider drawable (a
// landscape monitor, a fullscreen desktop) the picture keeps that aspect, centred, with
// bars at both sides. A drawable as narrow as that or narrower (a tall phone) is used
// whole.
#pragma once

#include <glm/glm.hpp>

namespace zr
{
struct ViewportRect
{
    glm::ivec2 origin{0, 0}; // pixels from the drawable's bottom-left corner
    glm::ivec2 size{0, 0};
};

class PortraitViewport
{
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    static ViewportRect Fit(glm::ivec2 drawable);
};
} // namespace zr
