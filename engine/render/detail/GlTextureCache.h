// GlTextureCache: GPU copies of Textures, uploaded on first use (with mipmaps) and keyed
// by the texture's process-unique id, so a dead texture's id is never mistaken for a
// new one. Copies unused for a while are deleted at the end of a frame.
#pragma once

#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"

#include <cstdint>
#include <unordered_map>

namespace zr
{
class GlTextureCache
{
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name for `texture` (plain white for nullptr), uploading it if needed.
    GLuint Get(const Texture* texture);
    // Deletes copies not used in the last `kKeepFrames` frames.
    void EndFrame();

    static constexpr uint64_t kKeepFrames = 300;

private:
    struct Entry
    {
        GLuint name;
        uint64_t lastUsed;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
};
} // namespace zr
