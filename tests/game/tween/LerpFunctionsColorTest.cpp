// The colour, alpha, material, shape, fill and volume routines, on a headless World at 60
// frames per second. Every fixture steps one frame first, so that the frame time seen
// inside a start call is 1/60 s.
#include "game/tween/LerpFunctions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include "tests/game/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace game
{
using namespace zr;

namespace
{
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LerpFunctionsColorTest : public tweentest::TweenFixture
{
};

// Tints r, g and b a little every frame, counting its steps, and leaves the alpha alone.
Routine TintEveryFrame(Ref<Image> image, int* steps)
{
    // The count goes up when the routine resumes, not when it first runs. A counter that begins at
    // 1 therefore equals the number of tints written so far.
    for (;; ++*steps)
    {
        // Read afresh each frame and written back with the same alpha, so a fade running beside
        // this routine keeps its progress.
        glm::vec4 c = image->Color();
        image->SetColor({c.x * 0.9f, c.y + 0.01f, 0.25f, c.w});
        co_await NextFrame{};
    }
}
} // namespace

TEST_F(LerpFunctionsColorTest, AlphaToZeroOnATransparentImageWritesNothing)
{
    Image& image = NewComponent<Image>("Image");
    image.SetColor({0.2f, 0.4f, 0.6f, 0.0f});
    RoutineHandle handle = Start(LerpFunctions::alphaToZero(image, 1.0f));
    // The alpha is already at its target, so there is no frame to wait for and the handle is
    // finished when Start returns.
    EXPECT_FALSE(Running(handle)) << "ends inside the start call";
    EXPECT_EQ(image.Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(LerpFunctionsColorTest, AlphaToFloatSpriteFadesUpOnly)
{
    struct Case
    {
        float startAlpha, endAlpha;
        int minFrames, maxFrames;
    };
    const Case cases[] = {
        {0.8f, 0.8f, 0, 0},   // already above 0.5: ends inside the start call, untouched
        {0.2f, 0.5f, 60, 61}, // about 1 second, ending exactly on 0.5
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startAlpha);
        SpriteRenderer& sprite = NewComponent<SpriteRenderer>("Sprite");
        sprite.SetColor({1.0f, 1.0f, 1.0f, c.startAlpha});
        RoutineHandle handle = Start(LerpFunctions::alphaToFloatSprite(sprite, 0.5f, 1.0f));
        // Gives 0 for a routine that ended inside Start, which is what the first case expects.
        const int frames = FramesUntilDone(handle);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        // Compared without tolerance: the faded sprite must land on 0.5 itself, and the untouched
        // one must still hold its 0.8.
        EXPECT_EQ(sprite.Color().w, c.endAlpha);
    }
}

TEST_F(LerpFunctionsColorTest, FadeKeepsTheColourThatAnotherRoutineChanges)
{
    Image& image = NewComponent<Image>("Image");
    image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Starts at 1 because the first tint is written inside Start, before the routine has advanced
    // the count.
    int tints = 1;
    RoutineHandle tint = Start(TintEveryFrame(image, &tints)); // stepped before the fade
    RoutineHandle fade = Start(LerpFunctions::alphaToZero(image, 0.5f));
    // Half a second is 30 frames, so one step takes 1/30, or 2/60, off the alpha. That first step
    // happens inside Start.
    EXPECT_NEAR(image.Color().w, 1.0f - 2.0f / 60.0f, 1e-6f);
    FramesUntilDone(fade);
    // The tint loop has no end of its own and has to be stopped before its result is compared with
    // the count.
    owner.StopRoutine(tint);
    const glm::vec4 tinted = image.Color();
    EXPECT_GT(tints, 30);
    EXPECT_EQ(tinted.w, 0.0f);
    // Each tint multiplies red by 0.9, giving 0.9 to the power of the count. A fade that wrote
    // back a colour remembered from its start would undo the tints and leave red near 1.
    EXPECT_NEAR(tinted.x, std::pow(0.9f, float(tints)), 1e-5f) << "every tint survived the fade's writes";
    EXPECT_NEAR(tinted.y, 0.01f * float(tints), 1e-5f);
    EXPECT_EQ(tinted.z, 0.25f);
}

TEST_F(LerpFunctionsColorTest, FromAlphaToAlphaStartsFromItsArgumentAfterAFrame)
{
    Image& image = NewComponent<Image>("Image");
    image.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    RoutineHandle handle = Start(LerpFunctions::fromAlphaToAlpha(image, 0.0f, 1.0f, 2.0f));
    EXPECT_EQ(image.Color().w, 0.5f) << "the default delay of 0 still waits one frame";

    world.Step();
    // One frame of 1/60 s out of 2 s is 1/120 of the way from 0 to 1. The image's own alpha of 0.5
    // plays no part, hence the visible drop.
    EXPECT_NEAR(image.Color().w, 1.0f / 120.0f, 1e-6f) << "drops to a small alpha in its first step";
    float previous = image.Color().w;
    int frames = 1;
    // The cap of 300 frames makes a routine that never ends fail the checks below instead of
    // hanging the test.
    for (; Running(handle) && frames < 300; ++frames)
    {
        world.Step();
        EXPECT_GE(image.Color().w, previous);
        previous = image.Color().w;
    }
    EXPECT_LE(std::abs(1.0f - image.Color().w), 0.01f);
    EXPECT_LT(image.Color().w, 1.0f) << "ends as soon as it is within 0.01, short of 1";
    // The full 2 s would be 120 frames. Alpha comes within 0.01 of 1 at 0.99 * 120 = 118.8, so at
    // about the 119th.
    EXPECT_LT(frames, 121);
}

TEST_F(LerpFunctionsColorTest, FadesReachTheirTargetAlphaExactly)
{
    // Each case adds its target with the start alpha and builds the fade (0.25 s).
    struct Case
    {
        const char* name;
        float target;
        // Adds the component, sets its start colour and builds the routine, which is then handed
        // to Start by the loop.
        std::function<Routine(GameObject&, glm::vec4)> make;
        std::function<float(GameObject&)> alpha;
    };
    // Image, RawImage and Text are all found as Graphic, so one reader serves the three; sprites
    // and text labels need their own.
    auto graphic = [](GameObject& g) { return g.GetComponent<Graphic>()->Color().w; };
    auto sprite = [](GameObject& g) { return g.GetComponent<SpriteRenderer>()->Color().w; };
    auto label = [](GameObject& g) { return g.GetComponent<TextLabel>()->Color().w; };
    // Sets the colour and hands the same component back, so adding, colouring and passing it on
    // fit in one expression. The `auto&` return keeps the concrete type that the fade functions
    // take, without a copy.
    auto with = [](auto& component, glm::vec4 colour) -> auto&
    {
        component.SetColor(colour);
        return component;
    };
    const Case cases[] = {
        {"ImageAlphaToZero", 0.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::ImageAlphaToZero(with(g.AddComponent<Image>(), c), 0.25f, 0.1f);
         },
         graphic},
        {"alphaToOne", 1.0f,
         [&](GameObject& g, glm::vec4 c) { return LerpFunctions::alphaToOne(with(g.AddComponent<Image>(), c), 0.25f); },
         graphic},
        // 0.7 + (0.1 - 0.7) * 1 rounds to 0.100000024: only an exact last write ends this one.
        {"alphaToZeroRaw", 0.1f,
         [&](GameObject& g, glm::vec4 c) {
             // The last argument is the target alpha here, whereas in alphaToZeroTextDelay the
             // same 0.1 is a delay.
             return LerpFunctions::alphaToZeroRaw(with(g.AddComponent<RawImage>(), c), 0.25f, 0.1f);
         },
         graphic},
        {"alphaToOneRaw", 1.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::alphaToOneRaw(with(g.AddComponent<RawImage>(), c), 0.25f);
         },
         graphic},
        {"alphaToZeroSprite", 0.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::alphaToZeroSprite(with(g.AddComponent<SpriteRenderer>(), c), 0.25f);
         },
         sprite},
        {"alphaToOneSprite", 1.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::alphaToOneSprite(with(g.AddComponent<SpriteRenderer>(), c), 0.25f);
         },
         sprite},
        {"alphaToZeroTextDelay", 0.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::alphaToZeroTextDelay(with(g.AddComponent<Text>(), c), 0.25f, 0.1f);
         },
         graphic},
        {"alphaToOneText", 1.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::alphaToOneText(with(g.AddComponent<Text>(), c), 0.25f);
         },
         graphic},
        {"AlphaToZeroTextMesh", 0.0f,
         [&](GameObject& g, glm::vec4 c) {
             return LerpFunctions::AlphaToZeroTextMesh(with(g.AddComponent<TextLabel>(), c), 0.25f);
         },
         label},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& target = world.CreateObject(c.name);
        // Starts on the far side of its target: 0.6 above the lower targets, 0.6 below 1.
        const float start = c.target < 1.0f ? c.target + 0.6f : 0.4f;
        // The start alpha is 0.6 for a target of 0, 0.7 for 0.1 and 0.4 for 1, so no case begins
        // at its goal and ends at once.
        RoutineHandle handle = Start(c.make(target, {0.1f, 0.2f, 0.3f, start}));
        const int frames = FramesUntilDone(handle);
        // No tolerance is allowed: the final write must be the target itself, not the result of
        // the interpolation.
        EXPECT_EQ(c.alpha(target), c.target);
        // 0.25 s is 15 frames. The upper bound leaves room for a delay of 0.1 s, which is 6
        // frames, and one frame more.
        EXPECT_GE(frames, 15);
        EXPECT_LE(frames, 22);
    }
}

TEST_F(LerpFunctionsColorTest, GuardedColourMembersEndQuietlyWhenTheirTargetIsGone)
{
    struct Case
    {
        const char* name;
        std::function<Routine(GameObject&)> make;
    };
    // Each fade lasts 1 s and starts away from its goal, so it is still under way when its object
    // is destroyed after two frames.
    const Case cases[] = {
        {"alphaToZeroSprite",
         [](GameObject& g) { return LerpFunctions::alphaToZeroSprite(g.AddComponent<SpriteRenderer>(), 1.0f); }},
        {"alphaToOneSprite",
         [](GameObject& g) {
             SpriteRenderer& s = g.AddComponent<SpriteRenderer>();
             // With the alpha at 0 there is something left to fade up to; a sprite already at its
             // target could end the routine before the object goes.
             s.SetColor(glm::vec4(0.0f));
             return LerpFunctions::alphaToOneSprite(s, 1.0f);
         }},
        {"alphaToFloatSprite",
         [](GameObject& g) {
             SpriteRenderer& s = g.AddComponent<SpriteRenderer>();
             s.SetColor(glm::vec4(0.0f));
             return LerpFunctions::alphaToFloatSprite(s, 0.9f, 1.0f);
         }},
        {"fromAlphaToAlpha",
         [](GameObject& g) { return LerpFunctions::fromAlphaToAlpha(g.AddComponent<Image>(), 1.0f, 0.0f, 1.0f); }},
        {"ColorToColor",
         [](GameObject& g) {
             return LerpFunctions::ColorToColor(g.AddComponent<Image>(), glm::vec4(1.0f), glm::vec4(0.0f), 1.0f, 0.0f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& doomed = world.CreateObject(c.name);
        RoutineHandle handle = Start(c.make(doomed));
        // Two frames take the routine past its start and into its loop, so the loss of the target
        // is met in mid-motion.
        world.Step();
        world.Step();
        world.Destroy(doomed);
        // The routine was started apart from the doomed object, so it has to notice the loss
        // itself. 120 frames is twice the fade's length, enough to tell an ended routine from a
        // stuck one.
        ASSERT_NO_THROW(FramesUntilDone(handle, 120));
        EXPECT_FALSE(Running(handle));
    }
}

TEST_F(LerpFunctionsColorTest, ColorToColorRunsFromItsArgumentAfterItsDelay)
{
    Image& image = NewComponent<Image>("Image");
    const glm::vec4 from(1.0f, 0.0f, 0.0f, 1.0f), to(0.0f, 0.0f, 1.0f, 0.5f);
    // Both the duration and the delay are 0.1 s, which is 6 frames each.
    RoutineHandle handle = Start(LerpFunctions::ColorToColor(image, from, to, 0.1f, 0.1f));
    for (int i = 0; i < 5; ++i)
        world.Step();
    // Still the white of a new image: `from` is not written while the delay runs.
    EXPECT_EQ(image.Color(), glm::vec4(1.0f)) << "nothing before the delay has passed";
    // The sixth frame completes the delay and also makes the first step of the motion, so red has
    // already lost 1/6.
    world.Step();
    EXPECT_NEAR(image.Color().x, 1.0f - 1.0f / 6.0f, 1e-5f) << "from the argument, one frame on";
    FramesUntilDone(handle);
    EXPECT_EQ(image.Color(), to);
}

TEST_F(LerpFunctionsColorTest, MaterialColourMembersTintTheRenderersOwnInstanceAndItsEmission)
{
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    struct Case
    {
        const char* name;
        // The two functions work on different renderer types, so each case supplies the one its
        // function looks for.
        std::function<Renderer&(GameObject&)> add;
        std::function<Routine(GameObject&)> make;
    };
    const Case cases[] = {
        {"ChangeMaterialColor", [](GameObject& g) -> Renderer& { return g.AddComponent<SkinnedMeshRenderer>(); },
         [&](GameObject& g) { return LerpFunctions::ChangeMaterialColor(g, red, 0.2f); }},
        {"ChangeMaterialMeshColor", [](GameObject& g) -> Renderer& { return g.AddComponent<MeshRenderer>(); },
         [&](GameObject& g) { return LerpFunctions::ChangeMaterialMeshColor(g, red, 0.2f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Green and held by two objects, so that a tint written to the shared material, not to the
        // renderer's own copy, would show up in the last check.
        auto shared = std::make_shared<Material>();
        shared->color = {0.0f, 1.0f, 0.0f, 1.0f};
        GameObject& tinted = world.CreateObject("Tinted");
        GameObject& other = world.CreateObject("Other");
        Renderer& renderer = c.add(tinted);
        c.add(other).SetSharedMaterial(shared);
        renderer.SetSharedMaterial(shared);

        RoutineHandle handle = Start(c.make(tinted));
        EXPECT_TRUE(renderer.HasOwnMaterial()) << "the instance is taken when the motion begins";
        const glm::vec4 first = renderer.GetMaterial().color;
        // 0.2 s is 12 frames, and the first step runs inside Start: red has gone 1/12 of the way
        // from 0 to 1.
        EXPECT_NEAR(first.x, 1.0f / 12.0f, 1e-5f);
        EXPECT_EQ(renderer.GetMaterial().emissionColor, first) << "it glows in the colour it is tinted";
        FramesUntilDone(handle);
        EXPECT_EQ(renderer.GetMaterial().color, red);
        // The emission colour is read by its property name as well, which must give the same value
        // as the emissionColor field.
        EXPECT_EQ(renderer.GetMaterial().GetColor("_EmissionColor"), red);
        EXPECT_EQ(shared->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << "the shared material is untouched";
    }
}

TEST_F(LerpFunctionsColorTest, ChangeBlendshapeSetsItsStartWeightWhenTheMotionBegins)
{
    SkinnedMeshRenderer& body = NewComponent<SkinnedMeshRenderer>("Body");
    // 70 is neither the start weight 0 nor the end weight 100, so a write made too early would be
    // seen.
    body.SetBlendShapeWeight(0, 70.0f);
    RoutineHandle handle = Start(LerpFunctions::ChangeBlendshape(body, 0.0f, 100.0f, 0.1f, 0.1f));
    for (int i = 0; i < 5; ++i)
        world.Step();
    EXPECT_EQ(body.GetBlendShapeWeight(0), 70.0f) << "still waiting";
    world.Step();
    // 100 over 6 frames is about 16.7 for the first step. A motion that set out from the current
    // 70 would be at 75 instead.
    EXPECT_NEAR(body.GetBlendShapeWeight(0), 100.0f / 6.0f, 1e-4f) << "from `from`, one frame on";
    FramesUntilDone(handle);
    EXPECT_EQ(body.GetBlendShapeWeight(0), 100.0f);
}

TEST_F(LerpFunctionsColorTest, OneShotColourActionsActOnceTheirDelayHasPassed)
{
    // The cases capture these two by reference and compare against them later, so they must
    // outlive the table.
    auto material = std::make_shared<Material>();
    const auto sprite = Texture::White();
    struct Case
    {
        const char* name;
        std::function<Routine(GameObject&)> make; // delay 0.1 s
        // Must be false before the delay ends, so `make` has to leave the object in a state that
        // differs from the result.
        std::function<bool(GameObject&)> acted;
    };
    const Case cases[] = {
        {"ChangeMaterialDelay",
         [&](GameObject& g) {
             g.AddComponent<MeshRenderer>();
             return LerpFunctions::ChangeMaterialDelay(g, material, 0.1f);
         },
         [&](GameObject& g) { return g.GetComponent<MeshRenderer>()->SharedMaterial() == material; }},
        {"ChangeSpriteDelay",
         [&](GameObject& g) {
             g.AddComponent<SpriteRenderer>();
             return LerpFunctions::ChangeSpriteDelay(g, sprite, 0.1f);
         },
         [&](GameObject& g) { return g.GetComponent<SpriteRenderer>()->Sprite() == sprite; }},
        {"ActivateBuildingButton",
         [](GameObject& g) {
             // Area, fill and colour all start off their final values, because `acted` wants the
             // three changed together: area enabled, fill 1, colour opaque white.
             g.AddComponent<PointerArea>().SetEnabled(false);
             Image& image = g.AddComponent<Image>();
             image.SetFillAmount(0.3f);
             image.SetColor({0.5f, 0.5f, 0.5f, 0.2f});
             return LerpFunctions::ActivateBuildingButton(g, 0.1f);
         },
         [](GameObject& g) {
             const Image& image = *g.GetComponent<Image>();
             return g.GetComponent<PointerArea>()->IsEnabled() && image.FillAmount() == 1.0f &&
                    image.Color() == glm::vec4(1.0f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& target = world.CreateObject(c.name);
        RoutineHandle handle = Start(c.make(target));
        // Five frames are 5/60 s, just short of the 0.1 s delay; the sixth reaches it.
        for (int i = 0; i < 5; ++i)
            world.Step();
        EXPECT_FALSE(c.acted(target)) << "before the delay";
        world.Step();
        EXPECT_TRUE(c.acted(target)) << "in the frame the delay ends";
        // A one-shot action has nothing more to wait for and ends in the same frame in which it
        // acts.
        EXPECT_FALSE(Running(handle));
    }
}

TEST_F(LerpFunctionsColorTest, SmoothFillAmountStopsWithinItsToleranceOrRunsOnForAnUnreachableFill)
{
    Image& image = NewComponent<Image>("Bar");
    image.SetFillAmount(0.2f);
    RoutineHandle handle = Start(LerpFunctions::SmoothFillAmount(image, 0.8f, 0.5f));
    FramesUntilDone(handle);
    // This routine ends on closeness, not on time, so the final fill may be off the target by up
    // to 0.001.
    EXPECT_LE(std::abs(image.FillAmount() - 0.8f), 0.001f);

    // The fill is held at 1.0, so the distance to 1.5 stays 0.5, far above the tolerance, and the
    // end condition is never met.
    handle = Start(LerpFunctions::SmoothFillAmount(image, 1.5f, 0.1f));
    // 300 is the frame limit passed in, so getting it back means the routine was still running.
    EXPECT_EQ(FramesUntilDone(handle, 300), 300) << "the image keeps its fill within 0..1";
    EXPECT_EQ(image.FillAmount(), 1.0f);
    // Nothing else would end this routine, so it is stopped before the test leaves.
    owner.StopRoutine(handle);
}

TEST_F(LerpFunctionsColorTest, SmoothFillerAmountWritesItsStartAndTestsItsImageOnlyAsItBegins)
{
    Image& image = NewComponent<Image>("Bar");
    // Set away from `from`, so the result tells whether the motion began at its argument or at the
    // current fill.
    image.SetFillAmount(0.9f);
    RoutineHandle handle = Start(LerpFunctions::SmoothFillerAmount(image, 0.0f, 1.0f, 0.1f));
    // 0.1 s is 6 frames, so the step made inside Start brings the fill from 0 to 1/6; from 0.9 it
    // would have risen further.
    EXPECT_NEAR(image.FillAmount(), 1.0f / 6.0f, 1e-6f) << "from `from`, written before its first step";
    EXPECT_EQ(FramesUntilDone(handle), 6);
    EXPECT_EQ(image.FillAmount(), 1.0f);

    // The delayed twin neither writes its start nor tests the image.
    image.SetFillAmount(0.9f);
    handle = Start(LerpFunctions::SmoothFillerAmountWithDelay(image, 0.0f, 0.6f, 0.1f, 0.0f));
    // Even a delay of 0 waits one frame, and the old fill stays in place meanwhile.
    EXPECT_EQ(image.FillAmount(), 0.9f);
    world.Step();
    // The first step from 0 towards 0.6 is 0.6 / 6 = 0.1, so the motion does use `from` although
    // it never wrote it.
    EXPECT_NEAR(image.FillAmount(), 0.1f, 1e-6f);
    FramesUntilDone(handle);
    EXPECT_NEAR(image.FillAmount(), 0.6f, 1e-6f);

    GameObject& doomed = world.CreateObject("Doomed");
    Image& gone = doomed.AddComponent<Image>();
    // The object goes before the routine is started, because the test of the image is made once,
    // as the routine begins.
    world.Destroy(doomed);
    // The assignment sits inside the macro, so an exception thrown while starting is reported as a
    // failure of this check.
    EXPECT_NO_THROW(handle = Start(LerpFunctions::SmoothFillerAmount(gone, 0.0f, 1.0f, 0.1f)));
    EXPECT_FALSE(Running(handle));
}

TEST_F(LerpFunctionsColorTest, SmoothAudioFloatEndsWithinOneHundredthOfItsVolume)
{
    AudioSource& music = NewComponent<AudioSource>("Music");
    music.SetVolume(1.0f);
    RoutineHandle handle = Start(LerpFunctions::smoothAudioFloat(music, 0.25f, 0.5f));
    // The volume has 0.75 to fall over 30 frames, 0.025 a frame, so it stands at 0.975 once Start
    // returns.
    EXPECT_NEAR(music.Volume(), 1.0f - 0.75f / 30.0f, 1e-6f);
    const int frames = FramesUntilDone(handle);
    EXPECT_LE(std::abs(music.Volume() - 0.25f), 0.01f);
    // A step of 0.025 is larger than the tolerance of 0.01, so the routine cannot stop a step
    // early. Of the 30 steps one is made inside Start, which leaves 29 frames, or 30 if rounding
    // costs one more.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 30);
}
} // namespace game
