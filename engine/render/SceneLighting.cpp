/*
 * Finds the light of a scene and turns it into a plain LightingState that the renderer can use
 * without touching the component again. Current walks the object tree, FirstLightFrom picks a
 * component and State copies its fields, taking the direction from the transform. Shade is the
 * lighting formula itself, computed on the CPU.
 */
#include "engine/render/SceneLighting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace zr
{
glm::vec3 LightingState::Shade(const glm::vec3& albedo, const glm::vec3& normal, const glm::vec3& emission,
                               float distance) const
{
    // Maps normal.y from [-1, 1] to [0, 1]: a face pointing up gets the sky colour, one pointing
    // down the ground colour, and a wall (0) an even mix.
    glm::vec3 ambient = glm::mix(groundColor, skyColor, normal.y * 0.5f + 0.5f);
    float diffuse = std::max(0.0f, glm::dot(normal, -direction));
    glm::vec3 lit = albedo * (ambient + lightColor * lightIntensity * diffuse) + emission;
    if (!fog)
        return lit;
    // Keeps the division below valid when fogEnd equals or precedes fogStart; fog then becomes a
    // hard edge at fogStart. With the defaults, a distance of 57.5 gives 32.5 / 65, half fog.
    float range = std::max(fogEnd - fogStart, 1e-4f);
    return glm::mix(lit, fogColor, std::clamp((distance - fogStart) / range, 0.0f, 1.0f));
}

void SceneLighting::Describe(ComponentType<SceneLighting>& type)
{
    type.Field("lightColor", &SceneLighting::lightColor);
    type.Field("lightIntensity", &SceneLighting::lightIntensity);
    type.Field("skyColor", &SceneLighting::skyColor);
    type.Field("groundColor", &SceneLighting::groundColor);
    type.Field("fog", &SceneLighting::fog);
    type.Field("fogColor", &SceneLighting::fogColor);
    type.Field("fogStart", &SceneLighting::fogStart);
    type.Field("fogEnd", &SceneLighting::fogEnd);
}

LightingState SceneLighting::State() const
{
    LightingState state;
    glm::vec3 forward = GetTransform().Forward();
    // A forward vector of almost no length cannot be normalised, so the default direction is kept.
    state.direction = glm::length(forward) > 1e-6f ? glm::normalize(forward) : state.direction;
    state.lightColor = glm::vec3(lightColor);
    state.lightIntensity = lightIntensity;
    state.skyColor = glm::vec3(skyColor);
    state.groundColor = glm::vec3(groundColor);
    state.fog = fog;
    state.fogColor = glm::vec3(fogColor);
    state.fogStart = fogStart;
    state.fogEnd = fogEnd;
    return state;
}

LightingState SceneLighting::Current(World& world)
{
    std::vector<GameObject*> roots;
    return Current(world, roots);
}

namespace
{
// Depth first, each node before its children, the last child first and inactive subtrees
// skipped: the order in which scenes have always picked their light.
const SceneLighting* FirstLightFrom(const Transform& node)
{
    const GameObject& object = node.GetGameObject();
    if (!object.ActiveInHierarchy())
        return nullptr;
    // A disabled component is passed over, but the search still goes on into this object's
    // children.
    if (const auto* lighting = object.GetComponent<SceneLighting>(); lighting != nullptr && lighting->IsEnabled())
        return lighting;
    const auto& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (const SceneLighting* found = FirstLightFrom(**child))
            return found;
    return nullptr;
}
} // namespace

LightingState SceneLighting::Current(World& world, std::vector<GameObject*>& roots)
{
    world.Roots(roots);
    // Roots are also tried last to first, so with several lights in a scene the last root that
    // holds one wins.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        if (const SceneLighting* found = FirstLightFrom((*root)->GetTransform()))
            return found->State();
    return {};
}
} // namespace zr
