/*
 * Maps texture ids to GL names, uploading on a miss and stamping each entry with the current frame
 * when it is asked for. EndFrame compares those stamps with the frame counter to drop old copies,
 * so it should run once per frame, after drawing.
 */
#include "engine/render/detail/GlTextureCache.h"

namespace zr
{
namespace
{
GLuint Upload(const Texture& texture)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending in the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}
} // namespace

GlTextureCache::~GlTextureCache()
{
    for (auto& [id, entry] : entries_)
        glDeleteTextures(1, &entry.name);
}

GLuint GlTextureCache::Get(const Texture* texture)
{
    if (texture == nullptr)
        texture = Texture::White().get();
    // One lookup both finds and inserts; the placeholder name 0 is replaced at once by the upload.
    auto [at, inserted] = entries_.try_emplace(texture->Id(), Entry{0, frame_});
    if (inserted)
        at->second.name = Upload(*texture);
    at->second.lastUsed = frame_;
    return at->second.name;
}

void GlTextureCache::EndFrame()
{
    std::erase_if(entries_, [&](auto& item) {
        // A copy last used in frame 10 survives the end of frame 310 and goes at the end of frame
        // 311, when the difference is 301. The white texture is exempt, as it stands in for null.
        bool stale = frame_ - item.second.lastUsed > kKeepFrames && item.first != Texture::White()->Id();
        if (stale)
            glDeleteTextures(1, &item.second.name);
        return stale;
    });
    ++frame_;
}
} // namespace zr
