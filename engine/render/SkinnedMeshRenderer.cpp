/*
 * Draws a body as separate shapes, one mesh per part, each placed by its bone and then bent by one
 * morph shared by the whole body. The codecs read parts and blend shapes from JSON: Check decides
 * whether a value is acceptable, and Build relies on that. Weights live apart from the shapes they
 * drive, and Morph pairs the two by index when Collect runs.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace zr
{
namespace
{
// Refuses unknown keys, so a misspelt one is an error and not silently ignored. Missing keys pass;
// callers test for required ones.
bool KeysAre(const Json& v, std::initializer_list<std::string_view> allowed)
{
    if (!v.is_object())
        return false;
    for (const auto& [key, value] : v.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return false;
    return true;
}

bool OptionalVec3(const Json& v, const char* key, const FieldCheckContext& context)
{
    return !v.contains(key) || FieldCodec<glm::vec3>::Check(v[key], context);
}

void ReadVec3(const Json& v, const char* key, glm::vec3& out, const FieldBuildContext& context)
{
    if (v.contains(key))
        FieldCodec<glm::vec3>::Build(v[key], out, context);
}
} // namespace

bool FieldCodec<SkinnedPart>::Check(const Json& v, const FieldCheckContext& context)
{
    // The order of the tests matters: v["bone"] is read only once the key is known to exist.
    return KeysAre(v, {"bone", "shape", "size", "offset"}) && v.contains("bone") && !IsNullRef(v["bone"]) &&
           FieldCodec<Ref<Transform>>::Check(v["bone"], context) &&
           (!v.contains("shape") || FieldCodec<MeshShape>::Check(v["shape"], context)) &&
           OptionalVec3(v, "size", context) && OptionalVec3(v, "offset", context);
}

void FieldCodec<SkinnedPart>::Build(const Json& v, SkinnedPart& out, const FieldBuildContext& context)
{
    // Starting from defaults makes each omitted key mean its default, whatever out held before.
    // The bone is read without a test because Check requires it.
    out = {};
    FieldCodec<Ref<Transform>>::Build(v["bone"], out.bone, context);
    if (v.contains("shape"))
        FieldCodec<MeshShape>::Build(v["shape"], out.shape, context);
    ReadVec3(v, "size", out.size, context);
    ReadVec3(v, "offset", out.offset, context);
}

bool FieldCodec<BlendShape>::Check(const Json& v, const FieldCheckContext& context)
{
    return KeysAre(v, {"scale", "offset"}) && OptionalVec3(v, "scale", context) && OptionalVec3(v, "offset", context);
}

void FieldCodec<BlendShape>::Build(const Json& v, BlendShape& out, const FieldBuildContext& context)
{
    out = {};
    ReadVec3(v, "scale", out.scale, context);
    ReadVec3(v, "offset", out.offset, context);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || index >= kMaxBlendShapes)
    {
        Log::Warning(Path() + ": blend shape index " + std::to_string(index) + " is out of range");
        return;
    }
    // Grows on demand and fills the gap with zeros: setting index 3 on an empty list makes four
    // weights, the first three 0.
    if (size_t(index) >= weights_.size())
        weights_.resize(size_t(index) + 1, 0.0f);
    weights_[size_t(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    return index >= 0 && size_t(index) < weights_.size() ? weights_[size_t(index)] : 0.0f;
}

glm::mat4 SkinnedMeshRenderer::Morph() const
{
    glm::vec3 scale(1.0f), offset(0.0f);
    bool any = false;
    // Stops at the shorter list, so a weight without a shape has no effect, nor has a shape whose
    // weight was never set.
    for (size_t i = 0; i < blendShapes.size() && i < weights_.size(); ++i)
    {
        float t = weights_[i] / kFullWeight;
        if (t == 0.0f)
            continue;
        any = true;
        // Scales multiply across shapes while offsets add. A scale of 2 at weight 50 gives 1.5,
        // and two such shapes give 2.25. Weights are not clamped, so 200 would give 3.
        scale *= glm::vec3(1.0f) + (blendShapes[i].scale - glm::vec3(1.0f)) * t;
        offset += blendShapes[i].offset * t;
    }
    if (!any)
        return glm::mat4(1.0f);
    // The renderer's frame without its scale, so a zero scale cannot make it singular.
    const Transform& self = GetTransform();
    glm::mat4 frame = glm::translate(glm::mat4(1.0f), self.Position()) * glm::mat4_cast(self.Rotation());
    glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) * glm::scale(glm::mat4(1.0f), scale);
    // Read from right to left: a world point goes into the renderer's frame, is scaled about its
    // origin, then offset, and returns to world space.
    return frame * local * glm::inverse(frame);
}

void SkinnedMeshRenderer::Collect(DrawList& list) const
{
    glm::mat4 morph = Morph();
    const Material& material = *SharedMaterial();
    for (const SkinnedPart& part : parts)
    {
        const Transform* bone = part.bone.get();
        // A part whose bone is gone or inactive is left out; the rest of the body is still drawn.
        if (bone == nullptr || !bone->GetGameObject().ActiveInHierarchy())
            continue;
        // The size applies before the offset, so the offset is not stretched by it: with size 2
        // and offset 1, a point at x = 0.5 lands at 2 in the bone's frame. The morph comes last
        // because it works on world positions.
        glm::mat4 model = morph * bone->LocalToWorld() * glm::translate(glm::mat4(1.0f), part.offset) *
                          glm::scale(glm::mat4(1.0f), part.size);
        list.AddMesh(part.shape, model, material);
    }
}
} // namespace zr
