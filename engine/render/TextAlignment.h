// TextAlignment: where a block of text sits in its box (UI text) or around its origin
// (3D labels): one of nine places, rows top to bottom.
#pragma once

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace zr
{
enum class TextAlignment
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

template <>
struct EnumNames<TextAlignment>
{
    static constexpr std::array<std::string_view, 9> names{"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                           "Right",   "BottomLeft", "Bottom",   "BottomRight"};
};

// (0, 0) for bottom-left … (1, 1) for top-right: the block's point that meets the box's.
inline glm::vec2 AlignmentFraction(TextAlignment alignment)
{
    int index = int(alignment);
    return {float(index % 3) * 0.5f, 1.0f - float(index / 3) * 0.5f};
}
} // namespace zr
