// Pictures: a small fixture scene drawn offscreen through a real OpenGL context and read
// back. The centre pixel must show the cube's lit colour (per SceneLighting's shading
// model), a UI image must sit where its anchor puts it, and a level's worth of objects
// must draw in one call per shape; a scene file drawn by the window loop comes out as a
// PNG (build/.../fixture.png, worth a look); once warm, a frame of the fixture through the
// whole render path allocates nothing (a replaced operator new counts in this binary).
// Without a GL context the tests fail and say why.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "engine/platform/detail/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/common/AllocationCounter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

// Mesa's driver unloads at SDL_Quit and takes its allocations' records with it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace zr
{
namespace
{
constexpr glm::ivec2 kSize{540, 960};
const glm::vec3 kCubeAlbedo{0.85f, 0.3f, 0.25f};
const glm::vec4 kBadgeColor{0.1f, 0.8f, 0.3f, 1.0f};

class PictureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = kSize.x;
        options.height = kSize.y;
        options.vsync = false;
        Result<std::unique_ptr<Window>> opened = Window::Open(options);
        if (opened)
            window = opened.Value().release();
        else
            error = opened.Error();
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(window, nullptr) << "no OpenGL 3.3 context could be created offscreen: " << error;
    }

    static ScreenshotPixels Draw(World& world)
    {
        world.SetPointerSource(window);
        world.GetSystem<RenderSystem>();
        world.Step();
        ScreenshotPixels pixels = Screenshot::Capture(window->DrawableSize());
        world.SetPointerSource(nullptr);
        return pixels;
    }

    static Window* window;
    static std::string error;
};
Window* PictureTest::window = nullptr;
std::string PictureTest::error;

WorldSettings Windowed()
{
    WorldSettings settings;
    settings.headless = false;
    return settings;
}

GameObject& Box(World& world, const std::string& name, glm::vec3 position, glm::vec3 scale, glm::vec3 albedo)
{
    GameObject& box = world.CreateObject(name);
    box.GetTransform().SetPosition(position);
    box.GetTransform().SetLocalScale(scale);
    box.AddComponent<MeshRenderer>().GetMaterial().color = glm::vec4(albedo, 1.0f);
    return box;
}

// The fixture: a raised camera looking down the track at a cube on its centre line,
// more boxes fading into the fog, a ground plane, a top-right badge and a bottom panel.
struct Fixture
{
    explicit Fixture(World& world)
    {
        GameObject& cameraObject = world.CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
        cameraObject.GetTransform().SetPosition({0, 3, -6});
        cameraObject.GetTransform().SetEulerAngles({15, 0, 0}); // pitched down
        camera->clearColor = {0.62f, 0.78f, 0.93f, 1.0f};

        GameObject& sun = world.CreateObject("Sun");
        lighting = &sun.AddComponent<SceneLighting>();
        lighting->fogStart = 12.0f;
        lighting->fogEnd = 70.0f;
        sun.GetTransform().LookAt(glm::normalize(glm::vec3(0.35f, -0.8f, 0.48f)));

        const glm::vec3 forward = cameraObject.GetTransform().Forward();
        cubeCentre = cameraObject.GetTransform().Position() + forward * 7.0f;
        Box(world, "Cube", cubeCentre, glm::vec3(1.5f), kCubeAlbedo);
        GameObject& ground = Box(world, "Ground", {0, -0.01f, 40}, {12, 1, 120}, {0.55f, 0.7f, 0.45f});
        ground.GetComponent<MeshRenderer>()->shape = MeshShape::Plane;
        for (int i = 0; i < 8; ++i)
            Box(world, "Crate" + std::to_string(i), {i % 2 == 0 ? -3.0f : 3.0f, 0.75f, 6.0f + 7.0f * float(i)},
                glm::vec3(1.5f), {0.95f, 0.75f, 0.3f});
        AddUi(world);
    }

    void AddUi(World& world)
    {
        GameObject& canvas = world.CreateObject("UI");
        canvas.AddComponent<Canvas>();
        badge = &world.CreateObject("Badge", &canvas.GetTransform());
        auto& rect = badge->AddComponent<RectTransform>();
        rect.anchor = Anchor::TopRight;
        rect.pivot = {1, 1};
        rect.size = {200, 100}; // 100 × 50 pixels at this window's scale of 0.5
        badge->AddComponent<Image>().SetColor(kBadgeColor);

        GameObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
        auto& panelRect = panel.AddComponent<RectTransform>();
        panelRect.anchor = Anchor::StretchBottom;
        panelRect.pivot = {0.5f, 0};
        panelRect.size = {-120, 260};
        panel.GetTransform().SetLocalPosition({0, 60, 0});
        auto& panelImage = panel.AddComponent<Image>();
        panelImage.SetColor({0.1f, 0.12f, 0.2f, 0.75f});
        panelImage.cornerRadius = 40;
        GameObject& caption = world.CreateObject("Caption", &panel.GetTransform());
        auto& text = caption.AddComponent<Text>();
        text.SetText("Level 3");
        text.fontSize = 110;
        text.outlineWidth = 3;
    }

    Camera* camera = nullptr;
    SceneLighting* lighting = nullptr;
    GameObject* badge = nullptr;
    glm::vec3 cubeCentre{0.0f};
};

void ExpectColour(glm::u8vec4 pixel, glm::vec3 expected, int tolerance, const char* what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(int(pixel[c]), int(std::lround(expected[c] * 255.0f)), tolerance)
            << what << ", channel " << c << " (pixel " << int(pixel.x) << ", " << int(pixel.y) << ", " << int(pixel.z)
            << ")";
}

bool IsColour(glm::u8vec4 pixel, glm::vec3 colour, int tolerance = 2)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255.0f))) > tolerance)
            return false;
    return true;
}

TEST_F(PictureTest, CentrePixelHasTheCubesLitColour)
{
    World world(Windowed());
    Fixture scene(world);
    ScreenshotPixels pixels = Draw(world);
    ASSERT_EQ(pixels.width, kSize.x);

    // The centre ray meets the cube's face toward the camera (normal -z).
    const Transform& eye = scene.camera->GetTransform();
    float faceZ = scene.cubeCentre.z - 0.75f;
    float distance = (faceZ - eye.Position().z) / eye.Forward().z;
    glm::vec3 expected = scene.lighting->State().Shade(kCubeAlbedo, {0, 0, -1}, glm::vec3(0.0f), distance);
    ExpectColour(pixels.At(kSize.x / 2, kSize.y / 2), expected, 3, "cube face");

    // The sky shows the camera's clear colour where nothing is drawn (top-left corner).
    ExpectColour(pixels.At(2, kSize.y - 120), glm::vec3(scene.camera->clearColor), 3, "sky");
}

TEST_F(PictureTest, UiImageSitsWhereItsAnchorPutsIt)
{
    World world(Windowed());
    Fixture scene(world);
    ScreenshotPixels pixels = Draw(world);

    // Top-right anchor, 100 × 50 pixels: x 440..539, y 910..959.
    ExpectColour(pixels.At(kSize.x - 1, kSize.y - 1), glm::vec3(kBadgeColor), 2, "badge corner");
    ExpectColour(pixels.At(441, 911), glm::vec3(kBadgeColor), 2, "badge far corner");
    EXPECT_FALSE(IsColour(pixels.At(438, 935), glm::vec3(kBadgeColor))) << "left of the badge";
    EXPECT_FALSE(IsColour(pixels.At(490, 907), glm::vec3(kBadgeColor))) << "below the badge";

    // Moving the badge's transform moves it on screen (by 100 units = 50 pixels left).
    scene.badge->GetTransform().SetLocalPosition({-100, 0, 0});
    pixels = Draw(world);
    ExpectColour(pixels.At(441 - 50, 911), glm::vec3(kBadgeColor), 2, "moved badge");
}

TEST_F(PictureTest, HundredsOfObjectsDrawInOneCallPerShape)
{
    World world(Windowed());
    GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    for (int i = 0; i < 400; ++i)
    {
        GameObject& prop = Box(world, "Prop" + std::to_string(i), {float(i % 20) - 10.0f, float(i / 20) - 10.0f, 30},
                               glm::vec3(0.5f), {float(i) / 400.0f, 0.4f, 0.6f});
        prop.GetComponent<MeshRenderer>()->shape = i % 2 == 0 ? MeshShape::Box : MeshShape::Sphere;
    }
    Draw(world);
    const RenderStats& stats = world.GetSystem<RenderSystem>().LastFrame();
    EXPECT_EQ(stats.meshInstances, 400u);
    EXPECT_EQ(stats.drawCalls, 2);
}

TEST_F(PictureTest, SteadyFramesThroughTheRenderPathAllocateNothing)
{
    World world(Windowed());
    Fixture scene(world);
    // Beside the fixture's opaque boxes, badge and captioned panel: a see-through box
    // and two health numbers in the world, sorted far to near, and a panel that slides.
    Box(world, "Glass", {1, 1, 4}, glm::vec3(1.0f), kCubeAlbedo).GetComponent<MeshRenderer>()->GetMaterial().color.w =
        0.5f;
    for (int i = 0; i < 2; ++i)
    {
        GameObject& number = world.CreateObject("Health" + std::to_string(i));
        number.GetTransform().SetPosition({float(i) - 0.5f, 2.5f, 6.0f + float(i)});
        number.AddComponent<TextLabel>().SetText("60");
    }
    Transform& panel = world.Find("UI/Panel")->GetTransform();
    const Text& caption = *world.Find("UI/Panel/Caption")->GetComponent<Text>();
    world.SetPointerSource(window);
    world.GetSystem<RenderSystem>();
    auto frame = [&](int i) {
        panel.SetLocalPosition({float(i % 40) * 5.0f, 60, 0});
        world.Step();
    };
    for (int i = 0; i < 30; ++i)
        frame(i); // warm-up: lists and caches reach their steady size
    test::AllocationCounter::Start();
    for (int i = 0; i < 120; ++i)
        frame(i);
    EXPECT_EQ(test::AllocationCounter::Stop(), 0u);
    EXPECT_EQ(caption.GlyphLayouts(), 1u) << "sliding the panel moves its caption without laying it out again";
    const RenderStats& stats = world.GetSystem<RenderSystem>().LastFrame();
    EXPECT_GT(stats.uiQuads, 9u) << "the caption and its outline were drawn";
    EXPECT_GT(stats.worldQuads, 0u) << "the health numbers were drawn";
    world.SetPointerSource(nullptr);
}

TEST_F(PictureTest, WindowLoopWritesTheRequestedFrameOfASceneFileAsPng)
{
    RegisterEngineComponents(ComponentRegistry::Instance());
    World world(Windowed());
    AssetSceneProvider provider(ZIPRUN_RENDER_FIXTURES);
    world.SetSceneProvider(&provider);
    world.Pointer().screen = kSize;
    ASSERT_TRUE(world.LoadSceneNow("Track")) << "the fixture scene loads";

    const std::string path = std::string(ZIPRUN_TEST_OUTPUT_DIR) + "/fixture.png";
    std::filesystem::remove(path);
    WindowLoopOptions options;
    options.screenshotPath = path;
    options.screenshotFrame = 10;
    WindowLoopResult result = WindowLoop::Run(world, *window, options);
    ASSERT_TRUE(result.screenshotWritten) << result.error;
    EXPECT_EQ(result.frames, 10u);
    EXPECT_GT(result.meanFrameSeconds, 0.0);

    int width = 0, height = 0, channels = 0;
    stbi_uc* png = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr) << "the PNG reads back";
    EXPECT_EQ(width, kSize.x);
    EXPECT_EQ(height, kSize.y);
    // File rows run top first: the scene's top-right badge is at the first row's end.
    const stbi_uc* topRight = png + (size_t(width) - 1) * 4;
    EXPECT_TRUE(IsColour({topRight[0], topRight[1], topRight[2], topRight[3]}, glm::vec3(kBadgeColor)));
    stbi_image_free(png);
}
} // namespace
} // namespace zr
