/*
 * Holds pictures as RGBA bytes in memory, whether decoded from a file or made in code, and gives
 * each constructed texture its own id. Load reports problems as a failed Result; the field codec,
 * which scenes go through, logs them and goes on without a picture.
 */
#include "engine/render/Texture.h"

#include "engine/core/Assert.h"
#include "engine/core/InputFile.h"
#include "engine/core/Log.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
uint64_t NextTextureId()
{
    // Counts from 1, so no texture is given the id 0.
    static uint64_t next = 0;
    return ++next;
}

TexturePtr MakeSoftDot()
{
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba(size_t(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Takes the pixel's centre into [-1, 1]: x = 0 gives 0.5 / 64 * 2 - 1, about -0.98,
            // which keeps the dot symmetric.
            float dx = (float(x) + 0.5f) / kSize * 2.0f - 1.0f;
            float dy = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
            float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Only alpha varies; the colour stays white for tinting. The dot is solid out to
            // radius 0.6, where edge is 0.4, then fades to nothing at 1; at 0.8 it is about half.
            rgba[size_t((y * kSize + x) * 4 + 3)] = uint8_t(std::lround(255.0f * std::min(1.0f, edge * 2.5f)));
        }
    return std::make_shared<const Texture>(kSize, kSize, std::move(rgba));
}
} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(NextTextureId())
{
    ZR_ASSERT(width > 0 && height > 0, "a texture has at least one pixel");
    // Tests rgba_, since the parameter has already been moved from.
    ZR_ASSERT(rgba_.size() == size_t(width) * size_t(height) * 4, "texture pixels must be width × height × 4 bytes");
}

Result<TexturePtr> Texture::Load(const std::string& path)
{
    Result<std::string> file = InputFile::Read(path, kMaxFileBytes);
    if (!file)
        return Result<TexturePtr>::Failure("cannot read picture \"" + path + "\": it " + file.Error());
    const std::string& bytes = file.Value();
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below counts 4 bytes per pixel and does not use channels.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &width,
                                          &height, &channels, 4);
    if (data == nullptr)
        return Result<TexturePtr>::Failure("cannot read picture \"" + path + "\": " + stbi_failure_reason());
    // The pixels are copied out first because stb's buffer must be given back with
    // stbi_image_free.
    std::vector<uint8_t> rgba(data, data + size_t(width) * size_t(height) * 4);
    stbi_image_free(data);
    return std::make_shared<const Texture>(width, height, std::move(rgba));
}

const TexturePtr& Texture::White()
{
    static const TexturePtr white = std::make_shared<const Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return white;
}

const TexturePtr& Texture::SoftDot()
{
    static const TexturePtr dot = MakeSoftDot();
    return dot;
}

namespace
{
// Scene contexts resolve paths against the assets folder; pictures live in resources/.
std::string AssetPath(const Json& v) { return "resources/" + v.get<std::string>(); }
} // namespace

bool FieldCodec<TexturePtr>::Check(const Json& v, const FieldCheckContext& context)
{
    // Null is a valid value and means no picture; an empty name is refused.
    if (v.is_null())
        return true;
    return v.is_string() && !v.get<std::string>().empty() && context.HasResource(AssetPath(v));
}

void FieldCodec<TexturePtr>::Build(const Json& v, TexturePtr& out, const FieldBuildContext& context)
{
    // Cleared first, so a failed load leaves null and not the previous picture.
    out = nullptr;
    if (v.is_null())
        return;
    Result<TexturePtr> loaded = Texture::Load(context.ResolveResource(AssetPath(v)));
    if (loaded)
        out = std::move(loaded.Value());
    else
        Log::Error(loaded.Error());
}
} // namespace zr
