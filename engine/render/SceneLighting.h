// SceneLighting: the scene's one directional light, its soft sky/ground ambient and its
// distance fog. The light shines along its object's Forward(). The first enabled
// SceneLighting on an active object lights the scene; without one the defaults below
// apply. Fog blends a surface toward `fogColor` linearly from `fogStart` to `fogEnd`
// (world units from the camera), so the track fades into the horizon; keep `fogColor`
// near the camera's clear colour for a seamless horizon.
//
// The defaults light a face turned to the sun at about its authored colour and shade the
// others down from there, so flat colours stay readable. Shading (the shader mirrors
// Shade() exactly, which tests use as the reference):
//   ambient = mix(groundColor, skyColor, normal.y * 0.5 + 0.5)
//   lit     = albedo * (ambient + lightColor * lightIntensity * max(0, dot(normal, -dir)))
//             + emission
//   result  = mix(lit, fogColor, clamp((distance - fogStart) / (fogEnd - fogStart), 0, 1))
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

#include <vector>

namespace zr
{
struct LightingState
{
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -0.8f, 0.48f)); // unit, the way the light travels
    glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
    float lightIntensity = 0.6f;
    glm::vec3 skyColor{0.45f, 0.48f, 0.55f};
    glm::vec3 groundColor{0.27f, 0.24f, 0.22f};
    bool fog = true;
    glm::vec3 fogColor{0.62f, 0.78f, 0.93f};
    float fogStart = 25.0f;
    float fogEnd = 90.0f;

    glm::vec3 Shade(const glm::vec3& albedo, const glm::vec3& normal, const glm::vec3& emission, float distance) const;
};

class SceneLighting final : public Component
{
    ZR_COMPONENT(SceneLighting)
public:
    glm::vec4 lightColor{1.0f, 0.97f, 0.9f, 1.0f};
    float lightIntensity = 0.6f;
    glm::vec4 skyColor{0.45f, 0.48f, 0.55f, 1.0f};
    glm::vec4 groundColor{0.27f, 0.24f, 0.22f, 1.0f};
    bool fog = true;
    glm::vec4 fogColor{0.62f, 0.78f, 0.93f, 1.0f};
    float fogStart = 25.0f;
    float fogEnd = 90.0f;

    static void Describe(ComponentType<SceneLighting>& type);

    LightingState State() const;
    // The lighting of the current scene: the first active SceneLighting, or the defaults.
    static LightingState Current(World& world);
    // The same with `roots` as working storage, which a caller drawing every frame keeps.
    static LightingState Current(World& world, std::vector<GameObject*>& roots);
};
} // namespace zr
