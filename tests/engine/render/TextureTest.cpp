// Pictures named in scene files: found under the assets folder's resources/, read into
// pixels (rows from the top), and refused when missing.
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

namespace zr
{
namespace
{
// An assets folder on disk, as the scene loader's contexts see it.
class AssetFolder final : public FieldCheckContext, public FieldBuildContext
{
public:
    // The root is the assets folder itself, not the resources folder inside it.
    explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}
    bool HasObject(std::string_view) const override { return false; }
    bool HasComponent(std::string_view, std::string_view) const override { return false; }
    bool HasTemplate(std::string_view) const override { return false; }
    // The path is joined to the root as it comes, so the codec has to put resources/ in front of
    // the name from the scene file. Only a regular file counts; a folder does not.
    bool HasResource(std::string_view path) const override { return std::filesystem::is_regular_file(root_ / path); }
    void AddCauses(const ProblemList&) const override {}
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    Component* FindComponent(std::string_view, std::string_view) const override { return nullptr; }
    TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    // Gives a full path on disk that the build step can open, and does not test whether the file
    // exists.
    std::string ResolveResource(std::string_view path) const override { return (root_ / path).string(); }

private:
    std::filesystem::path root_;
};

TEST(TextureTest, SceneFilePictureIsReadFromResources)
{
    std::filesystem::path root = std::filesystem::temp_directory_path() / "zr_texture_test";
    // The PNG writer does not create folders, so they must exist first. A folder left from an
    // earlier run is no error.
    std::filesystem::create_directories(root / "resources/Sprites");
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128}; // red, then half-clear blue
    // Two pixels of four channels make a row stride of 8 bytes. The writer returns 0 on failure.
    ASSERT_NE(stbi_write_png((root / "resources/Sprites/Coin.png").c_str(), 2, 1, 4, pixels, 8), 0);
    AssetFolder assets(root);

    EXPECT_TRUE(FieldCodec<TexturePtr>::Check(Json("Sprites/Coin.png"), assets));
    // Null is accepted for a picture field, though a file name must lead to an existing file.
    EXPECT_TRUE(FieldCodec<TexturePtr>::Check(Json(nullptr), assets));
    EXPECT_FALSE(FieldCodec<TexturePtr>::Check(Json("Sprites/Missing.png"), assets));
    EXPECT_FALSE(FieldCodec<TexturePtr>::Check(Json(""), assets));
    EXPECT_FALSE(FieldCodec<TexturePtr>::Check(Json(3), assets));

    TexturePtr texture;
    FieldCodec<TexturePtr>::Build(Json("Sprites/Coin.png"), texture, assets);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);
    // PNG is lossless, so the bytes must match exactly. The blue stays 255 beside alpha 128, which
    // shows that loading does not multiply colour by alpha.
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), texture->Pixels());
    std::filesystem::remove_all(root);
}

TEST(TextureTest, UnreadableFileGivesAClearError)
{
    // Load is called directly, without the codec's check before it, so it must report the missing
    // file itself.
    Result<TexturePtr> missing = Texture::Load("/nonexistent/picture.png");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error(), "cannot read picture \"/nonexistent/picture.png\": it does not exist");
}
} // namespace
} // namespace zr
