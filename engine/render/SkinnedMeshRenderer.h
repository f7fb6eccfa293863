// SkinnedMeshRenderer: a body made of shapes that follow bone objects (an enemy's limbs,
// moved by its animator and ragdoll), all drawn with the renderer's one material, so a
// material swap recolours the whole body. Blend shapes are whole-body morphs: at weight
// `kFullWeight` shape i scales the body by `scale` and moves it by `offset`, both in the
// renderer's own frame; weights in between blend linearly.
#pragma once

#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace zr
{
struct SkinnedPart
{
    Ref<Transform> bone;
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};   // the shape's scale in the bone's frame
    glm::vec3 offset{0.0f}; // the shape's centre in the bone's frame
};

struct BlendShape
{
    glm::vec3 scale{1.0f};
    glm::vec3 offset{0.0f};
};

// {"bone": "#Path", "shape": "Capsule", "size": [x, y, z], "offset": [x, y, z]}; bone required.
template <>
struct FieldCodec<SkinnedPart>
{
    static std::string Expected() { return "a body part ({\"bone\": \"#Path\", \"shape\", \"size\", \"offset\"})"; }
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, SkinnedPart& out, const FieldBuildContext& context);
};

// {"scale": [x, y, z], "offset": [x, y, z]}, both optional.
template <>
struct FieldCodec<BlendShape>
{
    static std::string Expected() { return "a blend shape ({\"scale\": [x, y, z], \"offset\": [x, y, z]})"; }
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, BlendShape& out, const FieldBuildContext& context);
};

class SkinnedMeshRenderer final : public Renderer
{
    ZR_COMPONENT(SkinnedMeshRenderer)
public:
    static constexpr int kMaxBlendShapes = 64;
    static constexpr float kFullWeight = 100.0f; // a shape's whole effect, as weights usually count

    std::vector<SkinnedPart> parts;
    std::vector<BlendShape> blendShapes;

    static void Describe(ComponentType<SkinnedMeshRenderer>& type)
    {
        type.Inherit<Renderer>();
        type.Field("parts", &SkinnedMeshRenderer::parts);
        type.Field("blendShapes", &SkinnedMeshRenderer::blendShapes);
    }

    // Any index in [0, kMaxBlendShapes) keeps its weight, defined shape or not; others
    // are refused with a warning.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    void Collect(DrawList& list) const override;

private:
    glm::mat4 Morph() const; // world-space blend of the weighted shapes

    std::vector<float> weights_;
};
} // namespace zr
