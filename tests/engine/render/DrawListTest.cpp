// What a frame gathers for drawing, headless: opaque meshes grouped by shape whatever
// their materials, blended ones apart, nothing from disabled or inactive renderers, and
// a skinned body drawn from its bones with its one material and its blend shapes.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/RenderList.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Runs the world's RenderList into a fresh DrawList, with no Step and no window. The tests build
// objects, gather, and read the result by shape, as blended meshes or as quads. Since each call
// starts from an empty list, a test can change a renderer, gather again and see just the effect of
// that change.
DrawList Gather(World& world)
{
    DrawList list;
    world.GetSystem<RenderList>().Collect(list);
    return list;
}

TEST(DrawListTest, OpaqueMeshesGroupByShapeWhateverTheirMaterial)
{
    World world;
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder};
    for (int i = 0; i < 300; ++i)
    {
        auto& renderer = world.CreateObject("Prop" + std::to_string(i)).AddComponent<MeshRenderer>();
        // 300 props over three shapes give 100 of each.
        renderer.shape = shapes[i % 3];
        renderer.GetMaterial().color = {float(i) / 300.0f, 0.5f, 0.2f, 1.0f}; // 300 distinct materials
    }
    auto& glass = world.CreateObject("Glass").AddComponent<MeshRenderer>();
    // The glass keeps the default shape, which is Box, so the box count below stays at 100 only
    // because alpha 0.5 moves it to the blended list.
    glass.GetMaterial().color.w = 0.5f;

    DrawList list = Gather(world);
    EXPECT_EQ(list.Opaque(MeshShape::Box).size(), 100u);
    EXPECT_EQ(list.Opaque(MeshShape::Sphere).size(), 100u);
    EXPECT_EQ(list.Opaque(MeshShape::Cylinder).size(), 100u);
    EXPECT_EQ(list.Blended().size(), 1u);
    // Spheres are props 1, 4, 7 and so on, so index 1 is prop 4. This also needs creation order to
    // hold within a shape.
    EXPECT_FLOAT_EQ(list.Opaque(MeshShape::Sphere)[1].color.x, 4.0f / 300.0f) << "colour travels per instance";
}

TEST(DrawListTest, DisabledInactiveAndDestroyedRenderersDrawNothing)
{
    World world;
    auto& shown = world.CreateObject("Shown").AddComponent<MeshRenderer>();
    auto& disabled = world.CreateObject("Disabled").AddComponent<MeshRenderer>();
    GameObject& hiddenParent = world.CreateObject("Hidden");
    // The child itself stays active; its renderer must drop out because its parent is inactive.
    world.CreateObject("Child", &hiddenParent.GetTransform()).AddComponent<MeshRenderer>();
    GameObject& doomed = world.CreateObject("Doomed");
    doomed.AddComponent<SpriteRenderer>();

    disabled.SetEnabled(false);
    hiddenParent.SetActive(false);
    // No Step runs between here and Gather, so the sprite must be gone from drawing at once, not
    // at the end of a frame.
    world.Destroy(doomed);

    DrawList list = Gather(world);
    ASSERT_EQ(list.Opaque(MeshShape::Box).size(), 1u);
    // Column 3 of a glm model matrix is the translation, here the object's world position.
    EXPECT_EQ(glm::vec3(list.Opaque(MeshShape::Box)[0].model[3]), shown.GetTransform().Position());
    EXPECT_TRUE(list.Quads().empty());

    disabled.SetEnabled(true);
    EXPECT_EQ(Gather(world).Opaque(MeshShape::Box).size(), 2u);
}

TEST(DrawListTest, SkinnedBodyDrawsItsBonesWithOneMaterialAndMorphs)
{
    World world;
    GameObject& enemy = world.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({0, 0, 10});
    GameObject& torso = world.CreateObject("Torso", &enemy.GetTransform());
    torso.GetTransform().SetLocalPosition({0, 1, 0});
    GameObject& head = world.CreateObject("Head", &torso.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1, 0});
    auto& body = enemy.AddComponent<SkinnedMeshRenderer>();
    // Each part ties a bone's transform to a shape and its size. The bones carry no renderers of
    // their own.
    body.parts = {{Ref<Transform>(torso.GetTransform()), MeshShape::Capsule, {0.6f, 0.5f, 0.4f}, {}},
                  {Ref<Transform>(head.GetTransform()), MeshShape::Sphere, {0.4f, 0.4f, 0.4f}, {}}};
    body.blendShapes = {{{2.0f, 1.0f, 2.0f}, {}}}; // "fat": twice as wide at weight 100
    body.GetMaterial().color = {1, 0, 0, 1};

    DrawList list = Gather(world);
    ASSERT_EQ(list.Opaque(MeshShape::Capsule).size(), 1u);
    ASSERT_EQ(list.Opaque(MeshShape::Sphere).size(), 1u);
    EXPECT_EQ(list.Opaque(MeshShape::Sphere)[0].color, glm::vec4(1, 0, 0, 1));
    // Bone offsets add up along the hierarchy: y is 0 + 1 + 1, and z comes from the enemy's 10.
    EXPECT_EQ(glm::vec3(list.Opaque(MeshShape::Sphere)[0].model[3]), glm::vec3(0, 2, 10));

    body.SetBlendShapeWeight(0, 50.0f);
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 50.0f);
    glm::mat4 torsoModel = Gather(world).Opaque(MeshShape::Capsule)[0].model;
    // Weight 50 gives an x scale of 1 + (2 - 1) * 0.5 = 1.5, so the width is 0.9. The y scale is 1
    // at every weight and the height stays 0.5.
    EXPECT_NEAR(glm::length(glm::vec3(torsoModel[0])), 0.6f * 1.5f, 1e-4f) << "half way to twice as wide";
    EXPECT_NEAR(glm::length(glm::vec3(torsoModel[1])), 0.5f, 1e-4f);
    // The shape scales z by 1.5 as well; scaling about the world origin would push the torso from
    // 10 to 15.
    EXPECT_NEAR(torsoModel[3].z, 10.0f, 1e-4f) << "the morph is centred on the body";

    world.Destroy(head); // a bone gone: the rest still draws
    EXPECT_EQ(Gather(world).Opaque(MeshShape::Sphere).size(), 0u);
    EXPECT_EQ(Gather(world).Opaque(MeshShape::Capsule).size(), 1u);
}

TEST(DrawListTest, BlendShapeIndexOutOfRangeIsRefusedWithAWarning)
{
    World world;
    auto& body = world.CreateObject("Body").AddComponent<SkinnedMeshRenderer>();
    MemoryLogSink log;
    body.SetBlendShapeWeight(-1, 10.0f);
    // Valid indices end at kMaxBlendShapes - 1, so this is the first one past the end, as -1 is
    // the first one before the start.
    body.SetBlendShapeWeight(SkinnedMeshRenderer::kMaxBlendShapes, 10.0f);
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_EQ(body.GetBlendShapeWeight(-1), 0.0f);
    body.SetBlendShapeWeight(3, 25.0f); // kept even without a defined shape
    EXPECT_EQ(body.GetBlendShapeWeight(3), 25.0f);
}
} // namespace
} // namespace zr
