// HandsFit: the held guns sit lower and smaller on a narrow screen, so that none covers
// much of a phone's picture or any of the track straight ahead. The object (the grip that
// holds every gun) keeps its scene pose on a screen `kWideAspect` wide (width / height) or
// wider; toward `kNarrowAspect` and narrower it moves by up to `_narrowOffset` (local
// units) and shrinks to `_narrowScale` of its scene scale. Each frame follows the screen,
// so a window turned or resized fits at once. Only the drawn guns move: the rig's shot
// points hang under a sibling of the grip that keeps the scene pose ("Aim" in the rig),
// so bullets start where they always did and play is the same on every screen.
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

namespace game
{
class HandsFit final : public zr::Component
{
    ZR_COMPONENT(HandsFit)
public:
    static constexpr float kWideAspect = 0.75f;     // 3:4 and wider: the scene pose
    static constexpr float kNarrowAspect = 0.5625f; // 9:16 and narrower: the whole fit
    // 0 on a wide screen, 1 on a narrow one, linear between.
    static float Narrowness(int width, int height);

    void Awake() override;
    void Update() override;

    static void Describe(zr::ComponentType<HandsFit>& type);

private:
    glm::vec3 _narrowOffset{0.0f};
    float _narrowScale = 1.0f;
    glm::vec3 restPosition_{0.0f};
    glm::vec3 restScale_{1.0f};
    float applied_ = -1.0f; // the narrowness last applied
};
} // namespace game
