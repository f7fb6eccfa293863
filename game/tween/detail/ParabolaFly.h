// ParabolaFly: the chain of arcs through the markers below a root. The markers are the
// root's active descendants at any depth, sorted by name as text in the device's locale
// (so "Point10" comes before "Point2"); their number must be odd, or construction fails
// with std::runtime_error "ParabolaRoot needs odd number of points". Marker positions are
// read only by RefreshTransforms, which times every arc at its Length / speed.
#pragma once

#include "game/tween/ParabolaController.h"
#include "game/tween/detail/Parabola3D.h"

#include <vector>

namespace game
{
class ParabolaController::ParabolaFly
{
public:
    std::vector<zr::Ref<zr::Transform>> Points;
    std::vector<Parabola3D> parabolas; // (markers - 1) / 2 arcs
    std::vector<float> partDuration;   // seconds per arc at the last speed
    float completeDuration = 0.0f;

    explicit ParabolaFly(const zr::Transform& root);

    // Units per second assumed for a speed of 0 or less.
    static constexpr float kFallbackSpeed = 1.0f;

    // Sets every arc from the markers' world positions now; a speed of 0 or less counts as
    // `kFallbackSpeed`.
    void RefreshTransforms(float speed);
    // Times beyond the end stay on the last arc and extrapolate it. Needs an arc.
    glm::vec3 GetPositionAtTime(float time) const;
    void GetParabolaIndexAtTime(float time, int& parabolaIndex, float& timeInParabola) const;
    void GetParabolaIndexAtTime(float time, int& parabolaIndex) const;
    float GetDuration() const { return completeDuration; }
    glm::vec3 getHighestPoint(int parabolaIndex) const;
};
} // namespace game
