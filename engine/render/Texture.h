// Texture: an RGBA8 picture held in memory, rows from the top. The renderer uploads it
// to the GPU on first use and keeps its copy for as long as the Texture lives, so game
// code never sees a GPU handle and textures work the same headless (they are just
// pixels there). Built-in textures: plain white and a soft round dot for particles.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zr
{
class Texture
{
public:
    // `rgba` holds width × height × 4 bytes.
    Texture(int width, int height, std::vector<uint8_t> rgba);

    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

    // Reads a PNG (or any format stb_image reads), or says why it cannot.
    static Result<std::shared_ptr<const Texture>> Load(const std::string& path);
    static const std::shared_ptr<const Texture>& White();
    static const std::shared_ptr<const Texture>& SoftDot();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }
    // Distinct for every texture ever made in this process; keys GPU copies.
    uint64_t Id() const { return id_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

// "Folder/Picture.png": a picture file under assets/resources, with its extension.
// null leaves it empty; a missing file is a load error.
template <>
struct FieldCodec<TexturePtr>
{
    static std::string Expected() { return "a picture file under resources/ (\"Folder/Picture.png\")"; }
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, TexturePtr& out, const FieldBuildContext& context);
};
} // namespace zr
